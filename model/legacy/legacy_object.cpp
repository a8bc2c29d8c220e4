/*
 * Parses one component of a TPF0 stream into named properties, each a number or a text, and looks
 * them up by name. LegacyObject::Read checks the signature, takes two names, then lets
 * LegacyProperty::Read pull entries until one returns false. ReadValue picks the reader from the
 * type byte and records the result through SetNumber or SetText, whose flags GetString and GetInt
 * filter on.
 */
#include "model/legacy/legacy_object.h"

#include "platform/codepage.h"

namespace {

// Byte and word values arrive unsigned, so 0xFF is stored as 255 and 0xFFFF as 65535; only the
// four-byte form can give a negative number.
bool SetNumber(LegacyProperty& prop, std::int32_t n) {
  prop.m_bHasValue = true;
  prop.m_bText = false;
  prop.m_nValue = n;
  return true;
}

bool SetText(LegacyProperty& prop, bool bRead) {
  prop.m_bHasValue = bRead;
  prop.m_bText = true;
  return bRead;
}

bool ReadValue(LegacyStream& in, std::uint8_t nType, LegacyProperty& prop) {
  switch (nType) {
    case LegacyByteValue: {
      std::uint8_t b = 0;
      return ReadByte(in, b) && SetNumber(prop, b);
    }
    case LegacyWordValue: {
      std::uint16_t w = 0;
      return ReadWord(in, w) && SetNumber(prop, w);
    }
    case LegacyDwordValue: {
      std::int32_t d = 0;
      return ReadDword(in, d) && SetNumber(prop, d);
    }
    case LegacyShortText:
    case LegacyIdentText:
      return SetText(prop, ReadShortString(in, prop.m_strValue));
    case LegacyFalseValue:
      return SetNumber(prop, 0);
    case LegacyTrueValue:
      return SetNumber(prop, 1);
    case LegacyLongText:
      return SetText(prop, ReadLongString(in, prop.m_strValue));
    default:
      // A two-zero-byte end marker passes through here: type 0 matches no case, and
      // LegacyProperty::Read then stops on the empty name.
      return true;
  }
}

}  // namespace

bool LegacyProperty::Read(LegacyStream& in) {
  std::uint8_t nType = 0;
  if (!ReadShortString(in, m_strName) || !ReadByte(in, nType)) return false;
  // The end marker's value-type byte is read like any other, so an object's properties
  // end with two bytes.
  if (!ReadValue(in, nType, *this)) return false;
  return !m_strName.empty();
}

bool LegacyObject::Read(LegacyStream& in) {
  if (!ReadTpfSignature(in) || !ReadShortString(in, m_strClassName) ||
      !ReadShortString(in, m_strObjectName))
    return false;
  for (;;) {
    LegacyProperty prop;
    if (!prop.Read(in)) break;
    m_properties.push_back(std::move(prop));
  }
  return true;
}

std::string LegacyObject::GetString(std::string_view name) const {
  for (const LegacyProperty& p : m_properties)
    if (p.m_bHasValue && p.m_bText && vtr::StrEqualNoCase(p.m_strName, name)) return p.m_strValue;
  return std::string();
}

// A result of 0 may be a stored 0, a stored false or no such number. A text of the same name is
// skipped and the search goes on.
std::int32_t LegacyObject::GetInt(std::string_view name) const {
  for (const LegacyProperty& p : m_properties)
    if (p.m_bHasValue && !p.m_bText && vtr::StrEqualNoCase(p.m_strName, name)) return p.m_nValue;
  return 0;
}
