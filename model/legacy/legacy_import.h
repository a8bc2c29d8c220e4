#pragma once
// The older designer's procedure files and project containers, turned into records.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/records/vtr_project.h"

// Maps the older designer's node pictures to node kinds and forward types.
struct LegacyIconEntry {
  std::string_view name;
  std::int32_t nNodeKind;
  std::int32_t nForwardType;
};

// In lookup order. Review (SGroup, BGroup) and countersign (SMeet, BMeet) pictures become
// the matching variants of 直流 and 分流; all three parallel pictures become the fork.
inline constexpr std::array<LegacyIconEntry, 20> LegacyIconTable = {{
    {"Serial", kNodeStraight, ForwardStraight},
    {"Serial.bmp", kNodeStraight, ForwardStraight},
    {"SGroup", kNodeStraightReview, ForwardStraight},
    {"SGroup.bmp", kNodeStraightReview, ForwardStraight},
    {"SMeet", kNodeStraightCountersign, ForwardStraight},
    {"Branch", kNodeBranch, ForwardBranch},
    {"BMeet", kNodeBranchCountersign, ForwardBranch},
    {"BMeet.bmp", kNodeBranchCountersign, ForwardBranch},
    {"BGroup", kNodeBranchReview, ForwardBranch},
    {"BGroup.bmp", kNodeBranchReview, ForwardBranch},
    {"Parallel", kNodeFork, ForwardFork},
    {"PGroup", kNodeFork, ForwardFork},
    {"PMeet", kNodeFork, ForwardFork},
    {"supplement", kNodeAuxFlow, ForwardSupplement},
    {"Supplement.bmp", kNodeAuxFlow, ForwardSupplement},
    {"subflow", kNodeSubFlow, ForwardSubFlow},
    {"Start.bmp", kNodeStart, ForwardNone},
    {"Start", kNodeStart, ForwardNone},
    {"Stop.bmp", kNodeEnd, ForwardNone},
    {"Stop", kNodeEnd, ForwardNone},
}};

// The first row whose name equals `name` ignoring ASCII case sets both outputs; with no
// match both are left as they were.
void LookupLegacyIcon(std::string_view name, std::int32_t& nNodeKind, std::int32_t& nForwardType);

// A procedure from a procedure file's bytes (a sequence of component streams); null when
// not one stream could be read.
std::unique_ptr<VTRProcedure> ImportLegacyProcedure(std::string_view bytes);

// A project from a container's bytes; null when its header or directory is cut, when no
// entry is "Available", or when a group or role list cannot be read.
std::unique_ptr<VTRProject> ImportLegacyProject(std::string_view bytes);

// The same, reading the whole file first; null when it cannot be read.
std::unique_ptr<VTRProcedure> ImportLegacyProcedureFile(const std::string& path);
std::unique_ptr<VTRProject> ImportLegacyProjectFile(const std::string& path);
