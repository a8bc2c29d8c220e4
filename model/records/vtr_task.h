#pragma once
#include "model/records/vtr_point.h"
#include "model/records/vtr_schemas.h"

class VTRProcedure;

// A task: one node of a procedure's graph.
class VTRTask : public VTRDBase {
 public:
  VTRTask() { SetSchema(TaskSchema()); }
  bool Check(std::string& strReport) override;
  bool Read(std::FILE* fp) override;
  bool Write(std::FILE* fp) override;

  VTRProcedure* m_pParent = nullptr;
  VTRPoint m_pos;   // where the node was placed; carried in files only
  VTRSize m_size;
};
