#include "model/records/vtr_project.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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

// Ascending by name; equal names keep their order, as the adjacent swaps of a bubble sort
// would leave them (a stable sort by the same comparison gives the same order).
void VTRProject::SortProcedures() {
  std::int32_t count = m_procedures.GetSize();
  if (count < 2) return;
  std::vector<std::pair<std::string, VTRProcedure*>> named;
  named.reserve(static_cast<std::size_t>(count));
  for (VTRProcedure* p : m_procedures) named.emplace_back(p->GetString("Name"), p);
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& a, const auto& b) { return NameLess(a.first, b.first); });
  for (std::int32_t i = 0; i < count; ++i) m_procedures[i] = named[static_cast<std::size_t>(i)].second;
}

void VTRProject::DeleteProcedures() {
  for (VTRProcedure* p : m_procedures) delete p;
  m_procedures.Free();
}
