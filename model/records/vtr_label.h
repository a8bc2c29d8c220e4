#pragma once
#include "model/records/vtr_point.h"
#include "model/records/vtr_schemas.h"

class VTRProcedure;

// A free text label of a procedure's graph.
class VTRLabel : public VTRDBase {
 public:
  VTRLabel() { SetSchema(LabelSchema()); }
  bool Read(std::FILE* fp) override;
  bool Write(std::FILE* fp) override;

  VTRProcedure* m_pParent = nullptr;
  VTRPoint m_pos;  // carried in files; the drawn position is "ptAtX"/"ptAtY"
};
