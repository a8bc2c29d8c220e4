// Every record's Read and Write on a stdio stream, and the primitives they share.
// Readers never size anything from a count or a length: each child is read whole before
// the next one is made, and a text is read into a bounded buffer before it is stored.
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "model/files/vtr_record_file.h"
#include "model/records/vtr_workspace.h"
#include "platform/codepage.h"

namespace {

bool PutBytes(std::FILE* fp, const void* p, std::size_t n) {
  return n == 0 || fwrite_unlocked(p, 1, n, fp) == n;
}

bool GetBytes(std::FILE* fp, void* p, std::size_t n) { return fread_unlocked(p, 1, n, fp) == n; }

void AppendInt32(std::string& out, std::int32_t n) {
  const auto u = static_cast<std::uint32_t>(n);
  const char b[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                     static_cast<char>(u >> 24)};
  out.append(b, 4);
}

// A text no reader would take back is refused rather than written.
bool AppendText(std::string& out, const std::string& s) {
  if (s.size() > static_cast<std::size_t>(kMaxFileTextLength)) return false;
  AppendInt32(out, static_cast<std::int32_t>(s.size()));
  out.append(s);
  return true;
}

// A text into a caller's buffer of kMaxFileTextLength bytes; `len` is cut at the first
// zero byte, as the text would be.
bool ReadText(std::FILE* fp, char* buf, std::size_t& len) {
  std::int32_t n = 0;
  if (!VTRDBase::ReadInt32(fp, n) || n < 0 || n > kMaxFileTextLength) return false;
  if (n > 0 && !GetBytes(fp, buf, static_cast<std::size_t>(n))) return false;
  const void* zero = n > 0 ? std::memchr(buf, 0, static_cast<std::size_t>(n)) : nullptr;
  len = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - buf) : static_cast<std::size_t>(n);
  return true;
}

void TrimInPlace(std::string& s) {
  if (!s.empty() && (vtr::IsTrimSpace(static_cast<unsigned char>(s.front())) ||
                     vtr::IsTrimSpace(static_cast<unsigned char>(s.back()))))
    s = vtr::StrTrim(s);
}

bool KeyMatches(const VTRAttrDef& row, std::string_view key, std::int32_t type) {
  return row.type == type && vtr::StrEqualNoCase(row.key, key);
}

template <class Child>
bool WriteChildren(std::FILE* fp, const VTRPtrArray<Child>& children) {
  if (!VTRDBase::WriteInt32(fp, children.GetSize())) return false;
  for (Child* p : children)
    if (!p->Write(fp)) return false;
  return true;
}

// Reads the count and that many children, handing each to `attach` once it is whole; a
// count of 0 or below means none. A child that fails is deleted and ends the list; those
// before it stay attached. Every child takes bytes of its own, so a count larger than
// the file ends at the file's end.
template <class Child, class Attach>
bool ReadChildren(std::FILE* fp, Attach attach) {
  std::int32_t n = 0;
  if (!VTRDBase::ReadInt32(fp, n)) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    auto p = std::make_unique<Child>();
    if (!p->Read(fp)) return false;
    attach(p.release());
  }
  return true;
}

bool IsCallTask(const VTRTask& task) {
  std::int32_t kind = task.GetInt("DIBID");
  return kind == kNodeSubFlow || kind == kNodeAuxFlow;
}

}  // namespace

// ---- primitives and the header ----

bool VTRDBase::WriteInt32(std::FILE* fp, std::int32_t n) {
  std::string b;
  AppendInt32(b, n);
  return PutBytes(fp, b.data(), 4);
}

bool VTRDBase::ReadInt32(std::FILE* fp, std::int32_t& n) {
  unsigned char b[4];
  if (!GetBytes(fp, b, 4)) return false;
  n = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
  return true;
}

bool VTRDBase::WriteLString(std::FILE* fp, const std::string& str) {
  std::string b;
  return AppendText(b, str) && PutBytes(fp, b.data(), b.size());
}

bool VTRDBase::ReadLString(std::FILE* fp, std::string& str) {
  char buf[kMaxFileTextLength];
  std::size_t len = 0;
  if (!ReadText(fp, buf, len)) return false;
  str.assign(buf, len);
  return true;
}

bool VTRDBase::WriteFileHeader(std::FILE* fp, std::int32_t nKind, std::int32_t nMajor, std::int32_t nMinor) {
  if (nKind < FileWorkspace || nKind > FileRoles) return false;
  return WriteLString(fp, FileTypeSignatures()[nKind - 1]) && WriteInt32(fp, nMajor) &&
         WriteInt32(fp, nMinor);
}

bool VTRDBase::ReadFileHeader(std::FILE* fp, std::int32_t& nKind, std::int32_t& nMajor, std::int32_t& nMinor) {
  nKind = 0;
  std::string tag;
  if (!ReadLString(fp, tag) || !ReadInt32(fp, nMajor) || !ReadInt32(fp, nMinor)) return false;
  const std::vector<std::string>& tags = FileTypeSignatures();
  for (std::size_t i = 0; i < tags.size() && nKind == 0; ++i)
    if (tags[i] == tag) nKind = static_cast<std::int32_t>(i + 1);
  if (nKind == 0) return false;
  return nMajor < 4 || (nMajor == 4 && nMinor <= 0);
}

// ---- the attribute block ----

// The block is put together in memory and written at once: a stream call per field
// would cost more than the fields themselves.
bool VTRDBase::Write(std::FILE* fp) {
  thread_local std::string block;
  block.clear();
  AppendInt32(block, m_nAttrCount);
  for (std::int32_t i = 0; i < m_nAttrCount; ++i) {
    const VTRAttrDef& row = m_pSchema[i];
    VTRAttrValue& value = m_pValues[i];
    if (!AppendText(block, row.key)) return false;
    AppendInt32(block, row.type);
    if (row.type == AttrInt) {
      AppendInt32(block, value.nValue);
    } else if (row.type == AttrString) {
      TrimInPlace(value.strValue);
      if (!AppendText(block, value.strValue)) return false;
    }
  }
  return PutBytes(fp, block.data(), block.size());
}

bool VTRDBase::Read(std::FILE* fp) {
  std::int32_t count = 0;
  if (!ReadInt32(fp, count)) return false;  // a count of 0 or below: no entries
  char buf[kMaxFileTextLength];
  for (std::int32_t i = 0; i < count; ++i) {
    std::size_t keyLen = 0;
    std::int32_t type = 0;
    if (!ReadText(fp, buf, keyLen) || !ReadInt32(fp, type)) return false;
    const std::string_view key(buf, keyLen);  // buf is reused for the value below

    // Keys are unique within a schema even ignoring case, so the row at the entry's own
    // position, which is where writers put it, is the only one that can match.
    std::int32_t slot = -1;
    if (i < m_nAttrCount && KeyMatches(m_pSchema[i], key, type)) {
      slot = i;
    } else {
      for (std::int32_t r = 0; r < m_nAttrCount && slot < 0; ++r)
        if (KeyMatches(m_pSchema[r], key, type)) slot = r;
    }

    if (type == AttrInt) {
      std::int32_t n = 0;
      if (!ReadInt32(fp, n)) return false;
      if (slot >= 0) m_pValues[slot].nValue = n;
    } else if (type == AttrString) {
      std::size_t len = 0;
      if (!ReadText(fp, buf, len)) return false;
      if (slot >= 0) m_pValues[slot].strValue.assign(buf, len);
    }
  }
  return true;
}

// ---- geometry ----

bool VTRPoint::Write(std::FILE* fp) { return VTRDBase::Write(fp) && WriteInt32(fp, x) && WriteInt32(fp, y); }
bool VTRPoint::Read(std::FILE* fp) { return VTRDBase::Read(fp) && ReadInt32(fp, x) && ReadInt32(fp, y); }
bool VTRSize::Write(std::FILE* fp) { return VTRDBase::Write(fp) && WriteInt32(fp, cx) && WriteInt32(fp, cy); }
bool VTRSize::Read(std::FILE* fp) { return VTRDBase::Read(fp) && ReadInt32(fp, cx) && ReadInt32(fp, cy); }

// ---- lists of groups, roles and users ----

template <class Item>
bool VTRRecordList<Item>::Write(std::FILE* fp) {
  return VTRDBase::Write(fp) && WriteChildren(fp, m_items);
}
template class VTRRecordList<VTRGroup>;
template class VTRRecordList<VTRRole>;
template class VTRRecordList<VTRUser>;

bool VTRGroups::Read(std::FILE* fp) {
  return VTRDBase::Read(fp) && ReadChildren<VTRGroup>(fp, [this](VTRGroup* p) { Add(p); });
}

bool VTRRoles::Read(std::FILE* fp) {
  return VTRDBase::Read(fp) && ReadChildren<VTRRole>(fp, [this](VTRRole* p) { Add(p); });
}

bool VTRUsers::Read(std::FILE* fp) {
  return VTRDBase::Read(fp) && ReadChildren<VTRUser>(fp, [this](VTRUser* p) { Add(p); });
}

// ---- tasks, flows, labels ----

bool VTRTask::Write(std::FILE* fp) { return VTRDBase::Write(fp) && m_pos.Write(fp) && m_size.Write(fp); }
bool VTRTask::Read(std::FILE* fp) { return VTRDBase::Read(fp) && m_pos.Read(fp) && m_size.Read(fp); }

bool VTRFlow::Write(std::FILE* fp) { return VTRDBase::Write(fp) && WriteChildren(fp, m_points); }
bool VTRFlow::Read(std::FILE* fp) {
  return VTRDBase::Read(fp) && ReadChildren<VTRPoint>(fp, [this](VTRPoint* p) { AddPoint(p); });
}

bool VTRLabel::Write(std::FILE* fp) { return VTRDBase::Write(fp) && m_pos.Write(fp); }
bool VTRLabel::Read(std::FILE* fp) { return VTRDBase::Read(fp) && m_pos.Read(fp); }

// ---- procedures, projects, workspaces ----

bool VTRProcedure::Write(std::FILE* fp) {
  return VTRDBase::Write(fp) && WriteChildren(fp, m_tasks) && WriteChildren(fp, m_flows) &&
         WriteChildren(fp, m_labels);
}

// The called-name list is not stored: it is rebuilt here, one entry per calling task.
bool VTRProcedure::Read(std::FILE* fp) {
  return VTRDBase::Read(fp) && ReadChildren<VTRTask>(fp,
                                                     [this](VTRTask* p) {
                                                       AddTask(p);
                                                       if (IsCallTask(*p)) m_subProcNames.Add(p->GetString("Name"));
                                                     }) &&
         ReadChildren<VTRFlow>(fp, [this](VTRFlow* p) { AddFlow(p); }) &&
         ReadChildren<VTRLabel>(fp, [this](VTRLabel* p) { AddLabel(p); });
}

bool VTRProject::Write(std::FILE* fp) {
  return VTRDBase::Write(fp) && m_groupList.Write(fp) && m_roleList.Write(fp) && m_userList.Write(fp) &&
         WriteChildren(fp, m_procedures);
}

// Once every procedure is in, the called ones are marked as sub procedures (never
// unmarked) and the list is put in name order.
bool VTRProject::Read(std::FILE* fp) {
  if (!VTRDBase::Read(fp) || !m_groupList.Read(fp) || !m_roleList.Read(fp) || !m_userList.Read(fp) ||
      !ReadChildren<VTRProcedure>(fp, [this](VTRProcedure* p) { AddProcedure(p); }))
    return false;
  // The first procedure of each name, as FindProcedure would find it.
  std::unordered_map<std::string, VTRProcedure*> byName;
  byName.reserve(static_cast<std::size_t>(m_procedures.GetSize()));
  for (VTRProcedure* p : m_procedures) byName.emplace(p->GetString("Name"), p);
  for (const VTRProcedure* p : m_procedures)
    for (const std::string& called : p->m_subProcNames)
      if (auto it = byName.find(called); it != byName.end()) it->second->SetInt("isSub", 1);
  SortProcedures();
  return true;
}

bool VTRWorkspace::Write(std::FILE* fp) { return VTRDBase::Write(fp) && WriteChildren(fp, m_projects); }
bool VTRWorkspace::Read(std::FILE* fp) {
  return VTRDBase::Read(fp) && ReadChildren<VTRProject>(fp, [this](VTRProject* p) { AddProject(p); });
}
