#pragma once
// One object of the older designer: a component stream of named, typed property values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/legacy/legacy_stream.h"

// Value types of a property entry; the value bytes that follow depend on them.
enum LegacyValueType : std::uint8_t {
  LegacyByteValue = 2,
  LegacyWordValue = 3,
  LegacyDwordValue = 4,
  LegacyShortText = 6,
  LegacyIdentText = 7,
  LegacyFalseValue = 8,
  LegacyTrueValue = 9,
  LegacyLongText = 12,
};

struct LegacyProperty {
  // One entry: name, value type, value. False for the empty name that ends an object's
  // properties, and for an entry cut short.
  bool Read(LegacyStream& in);

  // A value type this reader does not know carries no value bytes and leaves
  // m_bHasValue false: such a property is found by neither lookup.
  bool m_bHasValue = false;
  bool m_bText = false;
  std::string m_strName;
  std::int32_t m_nValue = 0;
  std::string m_strValue;
};

class LegacyObject {
 public:
  // Signature, class name, object name, then properties up to the end marker. A property
  // list cut short still gives the object with the properties before the break.
  bool Read(LegacyStream& in);

  // The first property of that name (ASCII case ignored) holding a text, or a number.
  std::string GetString(std::string_view name) const;
  std::int32_t GetInt(std::string_view name) const;

  std::string m_strClassName;
  std::string m_strObjectName;
  std::vector<LegacyProperty> m_properties;  // in stream order
};
