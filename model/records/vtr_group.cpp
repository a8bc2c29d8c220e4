/*
 * Cuts dotted group names at their last point and joins them again, working on the text alone, and
 * looks roles up by name. Replacing a segment builds on the parent path: "A.B" with "C" gives
 * "A.C", while "A" gives just "C".
 */
#include "model/records/vtr_group.h"

#include "platform/codepage.h"

bool IsGroupWildcard(std::string_view seg) {
  for (const char* pszWildcard : kGroupWildcards)
    if (seg == pszWildcard) return true;
  return false;
}

std::string LastGroupSegment(std::string_view name) {
  const std::size_t nDot = vtr::StrFindLast(name, '.');
  return std::string(nDot == std::string_view::npos ? name : name.substr(nDot + 1));
}

std::string ParentGroupPath(std::string_view name) {
  const std::size_t nDot = vtr::StrFindLast(name, '.');
  return nDot == std::string_view::npos ? std::string() : std::string(name.substr(0, nDot));
}

std::string ReplaceLastGroupSegment(std::string_view name, std::string_view segment) {
  const std::string strParent = ParentGroupPath(name);
  return strParent.empty() ? std::string(segment) : strParent + "." + std::string(segment);
}

// The size test comes first because it guards the index; "AB" is not below "A", nor is "A" below
// itself.
bool IsGroupBelow(std::string_view name, std::string_view parent) {
  // A point is never the second byte of a character, so the prefix ends on a boundary.
  return name.size() > parent.size() && name[parent.size()] == '.' && name.substr(0, parent.size()) == parent;
}

VTRRole* VTRRoles::FindByName(std::string_view name) const {
  for (VTRRole* p : m_items)
    if (vtr::StrEqualNoCase(p->GetString("Name"), name)) return p;
  return nullptr;
}
