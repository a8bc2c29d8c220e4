/*
 * Builds procedure records for the tests one attribute at a time and reads them back in comparable
 * form. The Add helpers each put a filled record into the procedure and return that same pointer,
 * so a test can set further attributes before the procedure is built into a graph. The two
 * attribute helpers walk a record's schema and values by the same slot index.
 */
#include "tests/model/objects/object_fixtures.h"

namespace vtr::test {

VTRTask* AddTask(VTRProcedure& proc, int nKind, std::int32_t nID, LPoint pos, const std::string& name) {
  auto* p = new VTRTask;
  p->SetInt("DIBID", nKind);
  p->SetInt("TaskID", nID);
  p->SetInt("ptAtX", pos.x);
  p->SetInt("ptAtY", pos.y);
  p->SetString("Name", name);
  proc.AddTask(p);
  return p;
}

VTRFlow* AddFlow(VTRProcedure& proc, std::int32_t nPrev, std::int32_t nNext, const std::vector<LPoint>& points) {
  auto* p = new VTRFlow;
  p->SetInt("PrevTaskID", nPrev);
  p->SetInt("NextTaskID", nNext);
  for (const LPoint& pt : points) p->AddPoint(new VTRPoint(pt.x, pt.y));
  proc.AddFlow(p);
  return p;
}

VTRLabel* AddLabel(VTRProcedure& proc, const std::string& text, LPoint pos) {
  auto* p = new VTRLabel;
  p->SetString("Label", text);
  p->SetInt("ptAtX", pos.x);
  p->SetInt("ptAtY", pos.y);
  proc.AddLabel(p);
  return p;
}

std::unique_ptr<VTRProcedure> ThreeTaskProcedure(const std::string& name) {
  auto p = std::make_unique<VTRProcedure>();
  p->SetString("Name", name);
  AddTask(*p, 133, 1, {1000, -1000});
  AddTask(*p, 136, 10, {3000, -1000}, "work");
  AddTask(*p, 134, 0x40000000, {5000, -1000});
  // Flows name their ends by TaskID, so these numbers must match the tasks added above.
  AddFlow(*p, 1, 10);
  AddFlow(*p, 10, 0x40000000);
  return p;
}

// Seed 3 puts 3016 into a number in slot 16, and "Label-3" into a text whose key is Label.
void FillAttributes(VTRDBase& record, int nSeed) {
  for (std::int32_t i = 0; i < record.m_nAttrCount; ++i) {
    if (record.m_pSchema[i].type == AttrInt)
      record.m_pValues[i].nValue = nSeed * 1000 + i;
    else
      record.m_pValues[i].strValue = record.m_pSchema[i].key + "-" + std::to_string(nSeed);
  }
}

// Each entry carries its key, so a failed comparison names the attribute that differs.
std::vector<std::string> AttributeDump(const VTRDBase& record) {
  std::vector<std::string> out;
  for (std::int32_t i = 0; i < record.m_nAttrCount; ++i)
    out.push_back(record.m_pSchema[i].key + "=" +
                  (record.m_pSchema[i].type == AttrInt ? std::to_string(record.m_pValues[i].nValue)
                                                       : record.m_pValues[i].strValue));
  return out;
}

std::vector<LPoint> RoutePoints(const CNodeConn& conn) {
  std::vector<LPoint> out;
  for (int i = 0; i < conn.GetPointCount(); ++i) out.push_back(*conn.GetPoint(i));
  return out;
}

}  // namespace vtr::test
