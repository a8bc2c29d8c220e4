#pragma once
// The validity check's helpers. Every record's Check appends its block to a report text
// of lines joined by "\r\n" (no line ending after the last line): a failing record adds
// its header ("任务：" and its name, ...) and then the lines of its own rules and the
// blocks of its failing children; a passing record adds nothing.
#include <string>
#include <string_view>

#include "model/records/vtr_array.h"

// "\r\n" before the line unless the report is empty; an empty line is appended too.
void AppendReportLine(std::string& strReport, std::string_view line);

// ',', ';' or a line feed: the separators of multi-valued fields.
bool HasMultiValueSeparator(std::string_view text);

// Appends the text's dotted segments; always at least one, possibly empty ones.
void SplitByDot(std::string_view text, VTRStringArray& segments);

// A group's dotted name against a task's pattern: the same number of segments, each equal
// (ignoring ASCII case unless bMatchCase) or one of the wildcards. Wildcards count only in
// the pattern, never in the group's name.
bool MatchGroupName(std::string_view groupName, const VTRStringArray& pattern, bool bMatchCase = false);
