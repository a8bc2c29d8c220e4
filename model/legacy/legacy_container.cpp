/*
 * Reads the container's head and its directory entries as && chains, so the first field that fails
 * stops the rest and later members keep their earlier values.
 */
#include "model/legacy/legacy_container.h"

bool LegacyContainerHeader::Read(LegacyStream& in) {
  // ImportLegacyProject reads one more byte after this closing signature.
  return ReadTpfSignature(in) && ReadStringValue(in, m_strName) && ReadTpfSignature(in) &&
         ReadWord(in, m_nNumber) && ReadTpfSignature(in);
}

bool LegacyDirEntry::Read(LegacyStream& in) {
  return ReadTpfSignature(in) && ReadStringValue(in, m_strName) && ReadTpfSignature(in) &&
         ReadWord(in, m_nFirst) && ReadTpfSignature(in) && ReadWord(in, m_nSecond) &&
         ReadTpfSignature(in) && ReadStringValue(in, m_strStatus) && ReadTpfSignature(in) &&
         ReadDword(in, m_nOffset) && ReadTpfSignature(in) && ReadDword(in, m_nSize) &&
         ReadTpfSignature(in);
}
