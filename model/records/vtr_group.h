#pragma once
// Groups, roles and users of a project, and their lists.
#include <string>
#include <string_view>

#include "model/records/vtr_record_list.h"
#include "model/records/vtr_schemas.h"

class VTRGroup : public VTRDBase {
 public:
  VTRGroup() { SetSchema(GroupSchema()); }
  bool Check(std::string& strReport) override;
};

class VTRRole : public VTRDBase {
 public:
  VTRRole() { SetSchema(RoleSchema()); }
  bool Check(std::string& strReport) override;
};

// "*", "***", "+" and "+++": each stands for exactly one segment of a group pattern, and
// the four are every new project's predefined groups.
inline constexpr const char* kGroupWildcards[] = {"*", "***", "+", "+++"};
bool IsGroupWildcard(std::string_view segment);

// A group's name is its dotted path, "A.B" a sub-group of "A".
// The part after the last point; the whole name when it has none.
std::string LastGroupSegment(std::string_view name);
// The part before the last point; empty when there is none.
std::string ParentGroupPath(std::string_view name);
// The name with its last segment replaced, under the same parent.
std::string ReplaceLastGroupSegment(std::string_view name, std::string_view segment);
// Whether the group of the name lies below the parent, at any depth.
bool IsGroupBelow(std::string_view name, std::string_view parent);

// Users are only carried: read from a project file and written back as they were.
class VTRUser : public VTRDBase {
 public:
  VTRUser() { SetSchema(UserSchema()); }
};

class VTRGroups : public VTRRecordList<VTRGroup> {
 public:
  bool Check(std::string& strReport) override;
  bool Read(std::FILE* fp) override;
};

class VTRRoles : public VTRRecordList<VTRRole> {
 public:
  bool Check(std::string& strReport) override;
  bool Read(std::FILE* fp) override;
  // First role whose "Name" equals the name ignoring ASCII case; null when none.
  VTRRole* FindByName(std::string_view name) const;
};

class VTRUsers : public VTRRecordList<VTRUser> {
 public:
  bool Read(std::FILE* fp) override;
};
