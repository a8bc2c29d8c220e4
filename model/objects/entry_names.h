#pragma once
// How the names of a workspace's entries are kept and told apart, wherever a name is made,
// refused or looked up: a name is stored trimmed, as saving trims every text anyway, and
// calls find their procedure, and group patterns their group, ignoring case, so that two
// procedures or two groups whose names differ only in case could not be told apart. Roles
// and projects go by their exact bytes.
#include <string>
#include <string_view>
#include <unordered_set>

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

}  // namespace vtr
