#pragma once
// Records and document objects for the tests: procedures with tasks and flows, projects
// with procedures, groups and roles, and an application-services double that keeps the
// recent-file list.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/objects/app_services.h"
#include "model/objects/cvtr_workspace.h"

namespace vtr {
inline std::ostream& operator<<(std::ostream& os, const LPoint& p) { return os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace vtr

namespace vtr::test {

VTRTask* AddTask(VTRProcedure& proc, int nKind, std::int32_t nID, LPoint pos, const std::string& name = "t");
VTRFlow* AddFlow(VTRProcedure& proc, std::int32_t nPrev, std::int32_t nNext, const std::vector<LPoint>& points = {});
VTRLabel* AddLabel(VTRProcedure& proc, const std::string& text, LPoint pos);

// Start (1) -> straight (10) -> end (0x40000000), the nodes 2000 twips apart, the flows
// with no route points.
std::unique_ptr<VTRProcedure> ThreeTaskProcedure(const std::string& name = "P");

// Every attribute of the record set to a value of its own (texts and numbers by slot).
void FillAttributes(VTRDBase& record, int nSeed);
// The attribute values side by side, for comparing two records.
std::vector<std::string> AttributeDump(const VTRDBase& record);

std::vector<LPoint> RoutePoints(const CNodeConn& conn);

class RecentFiles : public CAppServices {
 public:
  RecentFiles() { m_pPrevious = SetAppServices(this); }
  ~RecentFiles() override { SetAppServices(m_pPrevious); }
  void AddToRecentFileList(const std::string& strPath) override { m_arrPaths.push_back(strPath); }
  std::vector<std::string> m_arrPaths;

 private:
  CAppServices* m_pPrevious = nullptr;
};

}  // namespace vtr::test
