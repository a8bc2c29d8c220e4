#pragma once
// One schema row and one value slot of an attribute record.
#include <cstdint>
#include <string>

enum AttrType : std::int32_t { AttrInt = 0, AttrString = 1 };

struct VTRAttrDef {
  std::string key;
  std::int32_t type = AttrInt;
  std::int32_t defInt = 0;
  std::string defStr;

  VTRAttrDef(std::string k, std::int32_t t) : key(std::move(k)), type(t) {}
  VTRAttrDef(std::string k, std::int32_t t, std::int32_t def) : key(std::move(k)), type(t), defInt(def) {}
  VTRAttrDef(std::string k, std::int32_t t, std::string def)
      : key(std::move(k)), type(t), defStr(std::move(def)) {}
};

struct VTRAttrValue {
  std::int32_t nValue = 0;
  std::string strValue;
};

// A class's schema: its rows in slot order.
struct VTRSchema {
  const VTRAttrDef* rows = nullptr;
  std::int32_t count = 0;
};
