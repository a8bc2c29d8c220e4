#include "server/xml_reply.h"

#include <pugixml.hpp>

#include "platform/codepage.h"
#include "server/reply_charset.h"

namespace vtr {
namespace {

// The encoding the declaration names, lower-cased; empty without one. A declaration
// written in UTF-16 names UTF-16 by its bytes; one read byte by byte cannot be in UTF-16 or
// UTF-32, whatever it says.
std::string DeclaredEncoding(std::string_view body) {
  using namespace std::string_view_literals;
  if (body.starts_with("<\0?\0x\0m\0l\0"sv)) return "utf-16le";
  if (body.starts_with("\0<\0?\0x\0m\0l"sv)) return "utf-16be";
  if (!body.starts_with("<?xml")) return {};
  std::string_view decl = body.substr(0, body.find("?>"));
  std::size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return {};
  std::size_t quote = decl.find_first_of("\"'", at);
  if (quote == std::string_view::npos) return {};
  std::size_t end = decl.find(decl[quote], quote + 1);
  if (end == std::string_view::npos) return {};
  std::string out(decl.substr(quote + 1, end - quote - 1));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  static constexpr std::string_view kWide[] = {"utf-16", "utf16", "utf-32", "utf32",
                                                "ucs-2",  "ucs2",  "ucs-4",  "ucs4"};
  for (std::string_view wide : kWide) {
    if (out.starts_with(wide)) return {};
  }
  return out;
}

// White space is kept as sent, since the texts are compared exactly; no document type,
// so nothing outside the reply is ever read. The declaration's encoding comes before the
// reply's charset; both are read by the rule of every reply's charset.
bool LoadXmlDocument(pugi::xml_document& doc, std::string_view body, std::string_view charset) {
  constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata;
  const std::string declared = DeclaredEncoding(body);
  if (!declared.empty()) charset = declared;
  const std::string utf8 = ReplyBytesToUtf8(body, charset, TextEnd::Whole);
  const pugi::xml_parse_result result =
      doc.load_buffer(utf8.data(), utf8.size(), kOptions, pugi::encoding_utf8);
  return result && doc.document_element();
}

// The name without its namespace prefix.
std::string_view BaseName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// All the text inside a node, as a DOM's text property gives it, in code page 936.
std::string NodeText(const pugi::xml_node& node) {
  std::string utf8;
  if (node.type() == pugi::node_pi) {
    utf8 = node.value();
  } else {
    for (pugi::xml_node n = node.first_child(); n;) {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) utf8 += n.value();
      if (n.first_child()) {
        n = n.first_child();
        continue;
      }
      while (n && n != node && !n.next_sibling()) n = n.parent();
      if (!n || n == node) break;
      n = n.next_sibling();
    }
  }
  return Utf8ToCp936(utf8);
}

// The text directly inside an element, in UTF-8, without that of the elements in it.
std::string OwnTextUtf8(const pugi::xml_node& node) {
  std::string utf8;
  for (pugi::xml_node n : node.children())
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) utf8 += n.value();
  return utf8;
}

}  // namespace

int ParseValidateReply(std::string_view body, std::string_view charset) {
  pugi::xml_document doc;
  if (!LoadXmlDocument(doc, body, charset)) return 2;
  for (pugi::xml_node child : doc.document_element().children()) {
    bool named = child.type() == pugi::node_element || child.type() == pugi::node_pi;
    if (named && BaseName(child) == "result") return NodeText(child) == "true" ? 1 : 0;
  }
  return 2;
}

const std::array<std::string_view, kProjectColumns>& ProjectColumnKeys() {
  static const std::array<std::string_view, kProjectColumns> s_keys = {
      "name", "projectversion", "ModifyDate", "EffectiveDate", "Modifyuser", "URL"};
  return s_keys;
}

bool ParseProjectList(std::string_view body, std::vector<ProjectRow>& arrRows,
                      std::string_view charset) {
  arrRows.clear();
  pugi::xml_document doc;
  if (!LoadXmlDocument(doc, body, charset)) return false;
  const auto& keys = ProjectColumnKeys();
  // Rows go in at the current index, as in a list control, so a second "name" child puts
  // its row before the one made so far. The rows from the current index on are kept
  // as a stack, last inserted on top, so that no insertion moves the rows after it.
  std::vector<ProjectRow> arrAfter;
  // Every element child of a "projects" element, in document order: "//projects/*".
  for (pugi::xml_node node = doc.first_child(); node;) {
    const pugi::xml_node parent = node.parent();
    if (node.type() == pugi::node_element && parent.type() == pugi::node_element &&
        std::string_view(parent.name()) == "projects" &&
        StrEqualNoCase(BaseName(node), "project")) {
      int k = 0;
      for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view key = child.attribute("name").value();
        if (key.empty()) continue;
        std::size_t c = 0;
        while (c < keys.size() && !StrEqualNoCase(keys[c], key)) ++c;
        if (c == keys.size()) continue;
        std::string utf8 = OwnTextUtf8(child);
        if (c == 0 || k == 0) arrAfter.emplace_back();
        ProjectRow& row = arrAfter.back();
        row.arrColumns[c] = Utf8ToCp936(utf8);
        if (c == 0) row.strUtf8Name = std::move(utf8);
        ++k;
      }
      if (k != 0) {
        arrRows.push_back(std::move(arrAfter.back()));
        arrAfter.pop_back();
      }
    }
    // Depth first, without recursion: nesting costs no stack.
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  arrRows.insert(arrRows.end(), std::make_move_iterator(arrAfter.rbegin()),
                 std::make_move_iterator(arrAfter.rend()));
  return true;
}

}  // namespace vtr
