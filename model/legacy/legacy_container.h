#pragma once
// The head and directory of the older designer's project container. Every field is
// preceded by the signature "TPF0", and a directory entry ends with one.
#include <cstdint>
#include <string>

#include "model/legacy/legacy_stream.h"

// The head of a project container: a name and a number nothing uses.
struct LegacyContainerHeader {
  bool Read(LegacyStream& in);

  std::string m_strName;
  std::uint16_t m_nNumber = 0;
};

// One of the container's 100 directory entries; only "Available" ones name a block.
struct LegacyDirEntry {
  bool Read(LegacyStream& in);

  std::string m_strName;
  std::uint16_t m_nFirst = 0;
  std::uint16_t m_nSecond = 0;
  std::string m_strStatus;
  std::int32_t m_nOffset = 0;  // from the start of the file
  std::int32_t m_nSize = 0;
};
