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
    {"Serial", 136, 1},
    {"Serial.bmp", 136, 1},
    {"SGroup", 158, 1},
    {"SGroup.bmp", 158, 1},
    {"SMeet", 159, 1},
    {"Branch", 137, 2},
    {"BMeet", 156, 2},
    {"BMeet.bmp", 156, 2},
    {"BGroup", 155, 2},
    {"BGroup.bmp", 155, 2},
    {"Parallel", 170, 7},
    {"PGroup", 170, 7},
    {"PMeet", 170, 7},
    {"supplement", 140, 5},
    {"Supplement.bmp", 140, 5},
    {"subflow", 139, 4},
    {"Start.bmp", 133, 0},
    {"Start", 133, 0},
    {"Stop.bmp", 134, 0},
    {"Stop", 134, 0},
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
