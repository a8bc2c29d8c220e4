#pragma once
// The base of every persistent record: a fixed schema and one value slot per row.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "model/records/vtr_attr.h"

class VTRDBase {
 public:
  VTRDBase() = default;
  virtual ~VTRDBase() = default;
  VTRDBase(const VTRDBase&) = delete;
  VTRDBase& operator=(const VTRDBase&) = delete;

  // Validity check: appends lines to the report; the base adds nothing.
  virtual bool Check(std::string& strReport);
  // The attribute block from and to a record file; classes add their members.
  virtual bool Read(std::FILE* fp);
  virtual bool Write(std::FILE* fp);

  // Reads match the key ignoring ASCII case and show a missing key in a message;
  // writes match it exactly and ignore a missing key.
  std::int32_t GetInt(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetString(std::string_view key, std::string value);

  // Slot of the first row whose key matches exactly, or -1.
  std::int32_t FindAttr(std::string_view key) const;

  // Record-file primitives (little-endian int32, length-prefixed texts).
  static bool WriteFileHeader(std::FILE* fp, std::int32_t nKind, std::int32_t nMajor, std::int32_t nMinor);
  static bool ReadFileHeader(std::FILE* fp, std::int32_t& nKind, std::int32_t& nMajor, std::int32_t& nMinor);
  static bool WriteInt32(std::FILE* fp, std::int32_t n);
  static bool ReadInt32(std::FILE* fp, std::int32_t& n);
  static bool WriteLString(std::FILE* fp, const std::string& str);
  static bool ReadLString(std::FILE* fp, std::string& str);

  const VTRAttrDef* m_pSchema = nullptr;
  std::int32_t m_nAttrCount = 0;
  std::unique_ptr<VTRAttrValue[]> m_pValues;

 protected:
  // Called by the constructors of the attribute classes.
  void SetSchema(const VTRSchema& schema);
  void InitValues();

 private:
  const VTRAttrValue* FindForRead(std::string_view key) const;
};
