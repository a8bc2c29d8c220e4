#include "model/records/vtr_group.h"

#include "platform/codepage.h"

bool IsGroupWildcard(std::string_view seg) {
  return seg == "*" || seg == "***" || seg == "+" || seg == "+++";
}

VTRRole* VTRRoles::FindByName(std::string_view name) const {
  for (VTRRole* p : m_items)
    if (vtr::StrEqualNoCase(p->GetString("Name"), name)) return p;
  return nullptr;
}
