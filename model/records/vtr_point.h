#pragma once
// Geometry records without attributes: a route point or position, and a size.
#include <cstdint>

#include "model/records/vtr_dbase.h"

class VTRPoint : public VTRDBase {
 public:
  VTRPoint() = default;
  VTRPoint(std::int32_t nx, std::int32_t ny) : x(nx), y(ny) {}
  bool Read(std::FILE* fp) override;
  bool Write(std::FILE* fp) override;

  std::int32_t x = 0;
  std::int32_t y = 0;
};

class VTRSize : public VTRDBase {
 public:
  bool Read(std::FILE* fp) override;
  bool Write(std::FILE* fp) override;

  std::int32_t cx = 0;
  std::int32_t cy = 0;
};
