#pragma once
// The recent-file list of the File menu: the newest path first, a fixed number of entries,
// kept in the settings store as the values "File1", "File2", ... of one key.
#include <string>
#include <vector>

class CRecentFileList {
 public:
  CRecentFileList(std::string strKey, int nSize);

  // Replaces the entries with those the store holds (missing or empty values skipped).
  void ReadList();
  // Writes every entry and removes the values of the empty places.
  bool WriteList() const;

  // Puts the path first; an equal entry moves up instead of being doubled, and the
  // oldest entry falls off past the size.
  void Add(const std::string& strPath);
  void Remove(int nIndex);

  int GetCount() const { return static_cast<int>(m_arrNames.size()); }
  // Empty past the last entry.
  std::string GetAt(int nIndex) const;
  const std::vector<std::string>& Entries() const { return m_arrNames; }

 private:
  std::string m_strKey;
  int m_nSize;
  std::vector<std::string> m_arrNames;
};

// A path shortened for a menu: whole when it has at most nMaxChars characters, else its
// first folder, "...", and as many of its last parts as fit (the file name always).
std::string AbbreviatePath(const std::string& strPath, std::size_t nMaxChars);
