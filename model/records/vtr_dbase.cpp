/*
 * Stores a record's attributes as an array of value slots, where slot i belongs to schema row i,
 * and finds them by a linear search over the keys. Setting the schema creates the slots, which the
 * getters and setters then reach by key.
 */
#include "model/records/vtr_dbase.h"

#include "platform/codepage.h"
#include "platform/prompts.h"

bool VTRDBase::Check(std::string&) { return true; }

void VTRDBase::SetSchema(const VTRSchema& schema) {
  // Only the pointer is kept, so the rows must outlive the record.
  m_pSchema = schema.rows;
  m_nAttrCount = schema.count;
  InitValues();
}

void VTRDBase::InitValues() {
  if (m_nAttrCount == 0) return;
  // A repeated call replaces the whole array, which resets values to their defaults and
  // invalidates pointers from FindForRead.
  m_pValues = std::make_unique<VTRAttrValue[]>(m_nAttrCount);
  for (std::int32_t i = 0; i < m_nAttrCount; ++i) {
    if (m_pSchema[i].type == AttrInt)
      m_pValues[i].nValue = m_pSchema[i].defInt;
    else if (m_pSchema[i].type == AttrString)
      m_pValues[i].strValue = m_pSchema[i].defStr;
  }
}

const VTRAttrValue* VTRDBase::FindForRead(std::string_view key) const {
  // No schema has two keys that differ only in case, so an exact match is the match.
  std::int32_t exact = FindAttr(key);
  // Tried first, so the slower case-blind pass runs only for keys written differently, such as
  // "name" for "Name".
  if (exact >= 0) return &m_pValues[exact];
  for (std::int32_t i = 0; i < m_nAttrCount; ++i)
    if (vtr::StrEqualNoCase(m_pSchema[i].key, key)) return &m_pValues[i];
  // A caller's misspelt key: shown as it is, with an empty caption.
  vtr::ShowMessage(std::string(key), std::string());
  return nullptr;
}

std::int32_t VTRDBase::FindAttr(std::string_view key) const {
  for (std::int32_t i = 0; i < m_nAttrCount; ++i)
    if (m_pSchema[i].key == key) return i;
  return -1;
}

std::int32_t VTRDBase::GetInt(std::string_view key) const {
  const VTRAttrValue* v = FindForRead(key);
  // The row's type is not checked: on a string row this gives the slot's number, 0 unless SetInt
  // has changed it.
  return v ? v->nValue : 0;
}

std::string VTRDBase::GetString(std::string_view key) const {
  const VTRAttrValue* v = FindForRead(key);
  return v ? v->strValue : std::string();
}

void VTRDBase::SetInt(std::string_view key, std::int32_t value) {
  std::int32_t i = FindAttr(key);
  if (i >= 0) m_pValues[i].nValue = value;
}

void VTRDBase::SetString(std::string_view key, std::string value) {
  std::int32_t i = FindAttr(key);
  if (i >= 0) m_pValues[i].strValue = std::move(value);
}
