#pragma once
// How the names of a workspace's entries are kept and told apart, wherever a name is made,
// refused or looked up: a name is stored trimmed, as saving trims every text anyway, and
// calls find their procedure, and group patterns their group, ignoring case, so that two
// procedures or two groups whose names differ only in case could not be told apart. Roles
// and projects go by their exact bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "model/files/vtr_record_file.h"
#include "platform/codepage.h"

namespace vtr {

enum class NameRule { Exact, IgnoreCase };

inline constexpr NameRule kProcedureNames = NameRule::IgnoreCase;
inline constexpr NameRule kGroupNames = NameRule::IgnoreCase;
inline constexpr NameRule kRoleNames = NameRule::Exact;
inline constexpr NameRule kProjectNames = NameRule::Exact;

// A typed, read or pasted name as it is stored.
inline std::string EntryName(std::string_view strTyped) { return StrTrim(strTyped); }

inline bool SameName(NameRule rule, std::string_view a, std::string_view b) {
  return rule == NameRule::Exact ? a == b : StrEqualNoCase(a, b);
}

// One key for all the names that are the same by the rule, for finding them by hash.
inline std::string NameKey(NameRule rule, std::string_view strName) {
  return rule == NameRule::Exact ? std::string(strName) : StrNoCaseKey(strName);
}

// The names of a list, for many lookups in a row (an import of thousands).
class NameSet {
 public:
  explicit NameSet(NameRule rule) : m_rule(rule) {}
  bool Contains(std::string_view strName) const { return m_names.contains(Key(strName)); }
  void Insert(std::string_view strName) { m_names.insert(Key(strName)); }

 private:
  std::string Key(std::string_view s) const { return NameKey(m_rule, s); }
  NameRule m_rule;
  std::unordered_set<std::string> m_names;
};

// The step-th name the " Copy" rule gives a (stored) name: " Copy" added step times. A
// name no file could store takes the step's number after one " Copy" instead, the name
// cut at a whole character to make room, so that thousands of twins in a hostile file
// neither grow without end nor make the file unsavable.
inline std::string CopyName(std::string_view strName, std::size_t nStep) {
  constexpr std::string_view kCopy = " Copy";
  if (nStep == 0) return EntryName(strName);
  std::string strCopy(strName);
  if (strName.size() + nStep * kCopy.size() <= static_cast<std::size_t>(kMaxFileTextLength)) {
    for (std::size_t i = 0; i < nStep; ++i) strCopy += kCopy;
  } else {
    const std::string strSuffix = std::string(kCopy) + ' ' + std::to_string(nStep);
    strCopy.resize(StrCharPrefix(strName, static_cast<std::size_t>(kMaxFileTextLength) - strSuffix.size()));
    strCopy += strSuffix;
  }
  return EntryName(strCopy);
}

// The name a pasted, imported or twin entry takes in its list: " Copy" is added for as long
// as the list has the name, so that no two entries share one. nStep is where the search
// starts and ends where it found the name: many entries of one name in a row go on from
// the last one's step, each of those names being taken still.
template <class Taken>
std::string FreeCopyName(std::string_view strName, Taken&& fnTaken, std::size_t& nStep) {
  std::string strFree = CopyName(strName, nStep);
  while (fnTaken(strFree)) strFree = CopyName(strName, ++nStep);
  return strFree;
}
template <class Taken>
std::string FreeCopyName(std::string_view strName, Taken&& fnTaken) {
  std::size_t nStep = 0;
  return FreeCopyName(strName, fnTaken, nStep);
}

}  // namespace vtr
