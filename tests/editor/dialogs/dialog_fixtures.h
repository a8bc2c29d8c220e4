#pragma once
// Records for the dialog tests: a project with groups and roles, and a record's every
// value as text, so that "the record is unchanged" is one comparison.
#include <memory>
#include <string>
#include <vector>

#include "model/records/vtr_project.h"
#include "platform/codepage.h"

namespace vtr::test {

// "Key=number" or "Key=text" (UTF-8) for every slot, in slot order.
inline std::vector<std::string> Values(const VTRDBase& record) {
  std::vector<std::string> out;
  for (std::int32_t i = 0; i < record.m_nAttrCount; ++i) {
    const VTRAttrDef& def = record.m_pSchema[i];
    const VTRAttrValue& v = record.m_pValues[i];
    out.push_back(def.key + "=" + (def.type == AttrInt ? std::to_string(v.nValue) : Cp936ToUtf8(v.strValue)));
  }
  return out;
}

// The four predefined groups, then the groups given, and the roles given (UTF-8 names).
inline std::unique_ptr<VTRProject> MakeProject(const std::vector<std::string>& groups,
                                               const std::vector<std::string>& roles) {
  auto pProject = std::make_unique<VTRProject>();
  pProject->SetString("Name", "P");
  std::vector<std::string> all = {"*", "***", "+", "+++"};
  all.insert(all.end(), groups.begin(), groups.end());
  for (const std::string& name : all) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", Cp(name));
    pProject->m_groupList.Add(pGroup);
  }
  for (const std::string& name : roles) {
    auto* pRole = new VTRRole;
    pRole->SetString("Name", Cp(name));
    pProject->m_roleList.Add(pRole);
  }
  return pProject;
}

}  // namespace vtr::test
