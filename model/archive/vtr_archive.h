#pragma once
// The archive form's codec: the byte conventions of the undo snapshots and the clipboard
// payloads, over memory. Never written to a file.
//
//   number  4 bytes, two's complement, little-endian
//   text    its length, then its bytes (code page 936, no terminator); the length is
//           one byte below 255; else 0xFF and a 16-bit length up to 0xFFFD; else 0xFF,
//           0xFFFF and a 32-bit length. All lengths little-endian.
//
// One class serves both directions, so that a form is written once:
//   void Serialize(VTRArchive& ar) { ar.Serialize(n); ar.Serialize(str); ... }
// stores when ar.IsStoring() and loads otherwise. A loading archive never trusts the
// bytes: every length and count is checked against the bytes that remain before anything
// is made from it, and every failure throws VTRArchiveError, the codec's one error type.
// Callers load into fresh objects and keep them only when the whole load succeeded.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/records/vtr_dbase.h"

class VTRArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VTRArchive {
 public:
  // A storing archive that collects its bytes.
  VTRArchive() = default;
  // A loading archive over a copy of the bytes (move them in to avoid the copy).
  explicit VTRArchive(std::string bytes) : m_bytes(std::move(bytes)), m_bStoring(false) {}

  bool IsStoring() const { return m_bStoring; }
  bool IsLoading() const { return !m_bStoring; }

  // Storing only; on a loading archive they throw.
  VTRArchive& operator<<(std::int32_t n);
  VTRArchive& operator<<(std::string_view s);
  // Loading only; on a storing archive they throw.
  VTRArchive& operator>>(std::int32_t& n);
  VTRArchive& operator>>(std::string& s);

  // Stores the value or loads into it, as the archive goes.
  void Serialize(std::int32_t& n);
  void Serialize(std::string& s);

  // Loading: a count of items of at least `nMinItemBytes` bytes each. A negative count,
  // or one that the bytes left cannot hold, throws.
  std::int32_t ReadCount(std::size_t nMinItemBytes);
  // Loading: throws unless at least `nBytes` remain (for several counts read together).
  void RequireLeft(std::uint64_t nBytes) const;
  std::size_t BytesLeft() const { return m_bStoring ? 0 : m_bytes.size() - m_nPos; }

  // Storing: room for that many bytes, so that a form of a known size grows in one step.
  void Reserve(std::size_t nBytes) { m_bytes.reserve(nBytes); }
  // Storing: the bytes so far. Loading: the whole input.
  const std::string& Bytes() const { return m_bytes; }
  std::string TakeBytes() { return std::move(m_bytes); }

 private:
  void RequireStoring() const;
  void RequireLoading() const;
  const char* Take(std::size_t n);
  std::uint32_t TakeLE(std::size_t nBytes);
  void PutLE(std::uint32_t v, std::size_t nBytes);

  std::string m_bytes;
  std::size_t m_nPos = 0;  // loading: the next byte to read
  bool m_bStoring = true;
};

// Every attribute of the record in schema order, each a number or a text by its row's
// type: the form of tasks, flows, labels, procedures, groups and roles.
void SerializeAttributes(VTRArchive& ar, VTRDBase& record);
// Only the named attributes, in the order given (keys spelt as the schema spells them).
void SerializeAttributes(VTRArchive& ar, VTRDBase& record, std::initializer_list<std::string_view> keys);
// The fewest bytes the whole-schema form of a record of the schema can take, for
// checking a count of such forms.
std::size_t MinAttributeBytes(const VTRSchema& schema);
