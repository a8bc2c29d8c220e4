#pragma once
// The application server's XML replies, read with pugixml, by the rule of every reply's
// charset (server/reply_charset.h), the encoding their declaration names standing before
// the charset their reply declares (the parsers' `charset`); texts come out as code page 936.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vtr {

// The user check's reply: 1 when the document element has a child named "result" (any
// prefix) whose text is exactly "true", 0 for any other text, 2 when the reply is not
// XML or has no such child.
int ParseValidateReply(std::string_view body, std::string_view charset = {});

// One row of the project list, in column order.
inline constexpr std::size_t kProjectColumns = 6;
struct ProjectRow {
  std::array<std::string, kProjectColumns> arrColumns;
  std::string strUtf8Name;  // the name as the server listed it
};
// The keys of the columns: "name", "projectversion", "ModifyDate", "EffectiveDate",
// "Modifyuser", "URL".
const std::array<std::string_view, kProjectColumns>& ProjectColumnKeys();

// The project list reply: every element child of every "projects" element whose name is
// "project" (any case) is a project; its children carry the column key (any case) in
// their attribute "name" and the value as their own text (not that of elements inside
// them). A "name" child, and the first child recognised, insert a row at the current
// index; later ones fill that row. False when the reply is not XML. Time and memory
// go with the reply's size.
bool ParseProjectList(std::string_view body, std::vector<ProjectRow>& arrRows,
                      std::string_view charset = {});

}  // namespace vtr
