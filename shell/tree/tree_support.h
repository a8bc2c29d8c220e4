#pragma once
// What the tree's files share: the messages of its edits, and whether a name has a point,
// which separates the levels of a group's path. Texts are UTF-8 here and shown as model
// text.
#include <string>

#include "platform/codepage.h"

namespace vtr::tree {

inline constexpr const char* kMsgSameProject = "已经有同名的工程！";
inline constexpr const char* kMsgSameProcedure = "已经有同名的作业程序";
inline constexpr const char* kMsgDotInGroupName = "组别名中不能有“.”！";

inline bool HasDot(const std::string& strName) { return vtr::StrFind(strName, '.') != std::string::npos; }

}  // namespace vtr::tree
