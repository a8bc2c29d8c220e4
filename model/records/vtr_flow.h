#pragma once
#include "model/records/vtr_array.h"
#include "model/records/vtr_point.h"
#include "model/records/vtr_schemas.h"

class VTRProcedure;

// A flow: a directed connection between two tasks, with its route points.
class VTRFlow : public VTRDBase {
 public:
  VTRFlow() { SetSchema(FlowSchema()); }
  ~VTRFlow() override { DeletePoints(); }
  bool Check(std::string& strReport) override;
  bool Read(std::FILE* fp) override;
  bool Write(std::FILE* fp) override;

  std::int32_t GetPointCount() const { return m_points.GetSize(); }
  VTRPoint* GetPoint(std::int32_t nIndex) const { return m_points[nIndex]; }
  void AddPoint(VTRPoint* pPoint) { m_points.Add(pPoint); }
  void DeletePoints() {
    for (VTRPoint* p : m_points) delete p;
    m_points.Free();
  }

  VTRProcedure* m_pParent = nullptr;
  VTRPtrArray<VTRPoint> m_points;  // owned, in drawing order
};
