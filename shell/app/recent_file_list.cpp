/*
 * Keeps a list of paths in memory, newest first, and copies it to and from registry values File1,
 * File2 and so on under one key. Add and Remove change memory alone, so a change lasts only once
 * WriteList has run. A separate function shortens a long path by dropping middle folders.
 */
#include "shell/app/recent_file_list.h"

#include <algorithm>

#include "platform/registry.h"

namespace {

std::string EntryName(int n) { return "File" + std::to_string(n + 1); }

}  // namespace

CRecentFileList::CRecentFileList(std::string strKey, int nSize)
    : m_strKey(std::move(strKey)), m_nSize(nSize) {}

void CRecentFileList::ReadList() {
  m_arrNames.clear();
  // Gaps close up: with File2 missing, File3 lands at index 1.
  for (int i = 0; i < m_nSize; ++i) {
    std::optional<std::string> value = vtr::RegQueryValue(m_strKey, EntryName(i), 4096);
    if (value && !value->empty()) m_arrNames.push_back(*value);
  }
}

bool CRecentFileList::WriteList() const {
  bool bOk = true;
  // One failed write does not stop the others, and slots past the end are deleted so that removed
  // paths do not return.
  for (int i = 0; i < m_nSize; ++i) {
    if (i < GetCount())
      bOk = vtr::RegSetValue(m_strKey, EntryName(i), m_arrNames[i]) && bOk;
    else
      vtr::RegDeleteValue(m_strKey, EntryName(i));  // a missing key stays missing
  }
  return bOk;
}

void CRecentFileList::Add(const std::string& strPath) {
  auto it = std::find(m_arrNames.begin(), m_arrNames.end(), strPath);
  if (it != m_arrNames.end()) m_arrNames.erase(it);
  m_arrNames.insert(m_arrNames.begin(), strPath);
  if (GetCount() > m_nSize) m_arrNames.resize(m_nSize);
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_arrNames.erase(m_arrNames.begin() + nIndex);
}

std::string CRecentFileList::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_arrNames[nIndex] : std::string();
}

// The first folder and the last name are kept even when the result exceeds the limit. With limit
// 20, "/home/ann/work/docs/a.txt" becomes "/home/.../docs/a.txt", exactly 20; adding "/work" would
// make 25.
std::string AbbreviatePath(const std::string& strPath, std::size_t nMaxChars) {
  if (strPath.size() <= nMaxChars) return strPath;
  std::size_t nFirst = strPath.find('/', strPath[0] == '/' ? 1 : 0);
  std::size_t nLast = strPath.rfind('/');
  if (nFirst == std::string::npos || nFirst >= nLast) return strPath;
  const std::string strHead = strPath.substr(0, nFirst + 1) + "...";
  std::string strTail = strPath.substr(nLast);
  // Whole folders from the end, while they fit.
  std::size_t nCut = nLast;
  while (nCut > nFirst) {
    std::size_t nPrev = strPath.rfind('/', nCut - 1);
    if (nPrev == std::string::npos || nPrev <= nFirst) break;
    if (strHead.size() + strPath.size() - nPrev > nMaxChars) break;
    strTail = strPath.substr(nPrev);
    nCut = nPrev;
  }
  return strHead + strTail;
}
