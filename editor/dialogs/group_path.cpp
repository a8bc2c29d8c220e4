/*
 * Splits the typed path at its dots once, then compares it with each group's name until one fits.
 */
#include "editor/dialogs/group_path.h"

#include "model/check/vtr_check.h"
#include "model/records/vtr_project.h"

bool IsProjectGroupPath(const VTRProject* pProject, std::string_view path) {
  // Tested before the project, so an empty path passes even without one.
  if (path.empty()) return true;
  if (!pProject) return false;
  VTRStringArray segments;
  SplitByDot(path, segments);
  for (const VTRGroup* pGroup : pProject->m_groupList.m_items) {
    const std::string name = pGroup->GetString("Name");
    if (name == path || MatchGroupName(name, segments, true)) return true;
  }
  return false;
}
