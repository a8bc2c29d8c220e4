#pragma once
// The task pages' test of a typed group path against the project's groups. Unlike the
// validity check it compares with regard to case.
#include <string_view>

class VTRProject;

// An empty path is accepted. Otherwise some group of the project, in the project's order,
// must have the path as its "Name" exactly, or as many segments with every path segment
// equal or a wildcard. Without a project, or in a project without groups, a non-empty
// path is refused.
bool IsProjectGroupPath(const VTRProject* pProject, std::string_view path);
