#pragma once
// What the tree's files share: the messages of its edits and the two halves of a dotted
// group name. Texts are UTF-8 here and shown as model text.
#include <string>

#include "platform/codepage.h"

namespace vtr::tree {

inline constexpr const char* kMsgSameProject = "已经有同名的工程！";
inline constexpr const char* kMsgSameProcedure = "已经有同名的作业程序";
inline constexpr const char* kMsgDotInGroupName = "组别名中不能有“.”！";

// The part after the last point; the whole name when it has none.
inline std::string LastSegment(const std::string& strName) {
  const std::size_t nDot = vtr::StrFindLast(strName, '.');
  return nDot == std::string::npos ? strName : strName.substr(nDot + 1);
}

// The part before the last point; empty when there is none.
inline std::string ParentPath(const std::string& strName) {
  const std::size_t nDot = vtr::StrFindLast(strName, '.');
  return nDot == std::string::npos ? std::string() : strName.substr(0, nDot);
}

inline bool HasDot(const std::string& strName) { return vtr::StrFind(strName, '.') != std::string::npos; }

}  // namespace vtr::tree
