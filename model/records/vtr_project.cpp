#include "model/records/vtr_project.h"

#include <cstring>

#include "platform/codepage.h"

namespace {

// Byte order of the code-page-936 bytes as unsigned; a prefix sorts first.
bool NameLess(const std::string& a, const std::string& b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  int d = std::memcmp(a.data(), b.data(), n);
  return d < 0 || (d == 0 && a.size() < b.size());
}

}  // namespace

VTRProject::~VTRProject() { DeleteProcedures(); }

void VTRProject::AddProcedure(VTRProcedure* pProcedure) {
  pProcedure->m_pParent = this;
  m_procedures.Add(pProcedure);
}

VTRProcedure* VTRProject::FindProcedure(std::string_view strName) const {
  for (VTRProcedure* p : m_procedures)
    if (p->GetString("Name") == strName) return p;
  return nullptr;
}

bool VTRProject::IsSubProcedureName(std::string_view strName) const {
  for (const VTRProcedure* p : m_procedures)
    for (const std::string& called : p->m_subProcNames)
      if (vtr::StrEqualNoCase(called, strName)) return true;
  return false;
}

// A stable bubble sort: equal names keep their order.
void VTRProject::SortProcedures() {
  std::int32_t count = m_procedures.GetSize();
  if (count < 2) return;
  for (std::int32_t n = count; n >= 2; --n)
    for (std::int32_t i = 1; i <= n - 1; ++i)
      if (NameLess(m_procedures[i]->GetString("Name"), m_procedures[i - 1]->GetString("Name")))
        std::swap(m_procedures[i], m_procedures[i - 1]);
}

void VTRProject::DeleteProcedures() {
  for (VTRProcedure* p : m_procedures) delete p;
  m_procedures.Free();
}
