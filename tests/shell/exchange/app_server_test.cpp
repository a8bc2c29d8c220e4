#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "server/app_server.h"
#include "server/xml_reply.h"

namespace {

using vtr::Cp;

// One base for every route: the scheme typed in any case, else "http://"; what follows
// the host and port is carried as typed.
TEST(ServerUrls, BaseUrlFromTheAddressAsTyped) {
  const std::pair<std::string, std::string> rows[] = {
      {"appserver:8080", "http://appserver:8080"},
      {"10.0.0.7", "http://10.0.0.7"},
      {"/host", "http://host"},
      {"//host", "http://host"},
      {"http://host", "http://host"},
      {"HTTP://host/ctx", "http://host/ctx"},
      {"HtTp://host:1/Ctx", "http://host:1/Ctx"},
      {"https://host", "https://host"},
      {"HTTPS://host:8443/ctx", "https://host:8443/ctx"},
      {"host/HTTP", "http://host/HTTP"},
      // Exactly one "/" joins the base and a service path: the ones a browser leaves at
      // the end go.
      {"host/ctx/", "http://host/ctx"},
      {"http://host:8080/", "http://host:8080"},
      {"host:8080/Ctx//", "http://host:8080/Ctx"},
      {"//host/", "http://host"},
      // The path goes percent-encoded, Chinese as its UTF-8 bytes; an escape stays as typed.
      {"host/my ctx", "http://host/my%20ctx"},
      {"host" + Cp("/流程"), "http://host/%E6%B5%81%E7%A8%8B"},
      {"host/a%20b%2f/c", "http://host/a%20b%2f/c"},
      {"host/100%/%4g/%", "http://host/100%25/%254g/%25"},
      {"host/a?b#c;d&e=f'g", "http://host/a%3Fb%23c%3Bd%26e%3Df%27g"},
      {"host/-._~AZaz09", "http://host/-._~AZaz09"},
  };
  for (const auto& [typed, base] : rows) EXPECT_EQ(vtr::MakeBaseUrl(typed), base) << typed;

  // Every service starts from that base.
  const std::string typed = "HTTPS://h:1/Ctx";
  EXPECT_EQ(vtr::FlowSubmitUrl(typed), "https://h:1/Ctx/servlet/com.tesk.quorbine.designer.FlowSubmit");
  EXPECT_EQ(vtr::GetProjsUrl(typed, "u"), "https://h:1/Ctx/servlet/com.tesk.quorbine.designer.GetProjs?user='u'");
  EXPECT_EQ(vtr::FetchProjectUrl(typed, "p"),
            "https://h:1/Ctx/servlet/com.tesk.quorbine.designer.FetchProject?project='p'");
}

// Values can neither end their parameter nor the request line; the quotes around them
// stay literal, as the server reads them.
TEST(ServerUrls, QueryValuesArePercentEncoded) {
  EXPECT_EQ(vtr::PercentEncodeQueryValue("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(vtr::PercentEncodeQueryValue("a b&c=d'e/%\r\n"), "a%20b%26c%3Dd%27e%2F%25%0D%0A");
  EXPECT_EQ(vtr::ValidateUserUrl("http://h:1", "u&x", "p w"),
            "http://h:1/servlet/com.tesk.quorbine.designer.ValidateUser?username=u%26x&password=p%20w");
  EXPECT_EQ(vtr::GetProjsUrl("h:1", "o'k"),
            "http://h:1/servlet/com.tesk.quorbine.designer.GetProjs?user='o%27k'");
  EXPECT_EQ(vtr::FetchProjectUrl("h:1", "工程"),
            "http://h:1/servlet/com.tesk.quorbine.designer.FetchProject?project='%E5%B7%A5%E7%A8%8B'");
  EXPECT_EQ(vtr::FlowSubmitUrl("h:1/ctx"), "http://h:1/ctx/servlet/com.tesk.quorbine.designer.FlowSubmit");
}

TEST(ServerReplies, StatusAndProjectFileTests) {
  // The status code alone does not decide: "HTTP/2 200" carries a 200 and is still refused.
  EXPECT_TRUE(vtr::IsReplyStatusOk("HTTP/1.1 200 OK\r\n"));
  EXPECT_TRUE(vtr::IsReplyStatusOk("HTTP/1.0 200 OK\r\n"));
  EXPECT_FALSE(vtr::IsReplyStatusOk("HTTP/1.1 500 Internal\r\n"));
  EXPECT_FALSE(vtr::IsReplyStatusOk("HTTP/2 200\r\n"));
  // The length is passed because the literal holds zero bytes; without it the string would end
  // after the first byte. The mark "VQP" is looked for at offset 4, behind four leading bytes,
  // which is why the bare "VQP" below fails and the six-byte input, ending inside the mark, does
  // too.
  EXPECT_TRUE(vtr::IsProjectFileBytes(std::string("\x03\x00\x00\x00VQP\x03", 8)));
  EXPECT_FALSE(vtr::IsProjectFileBytes(std::string("\x03\x00\x00\x00VQW\x03", 8)));
  EXPECT_FALSE(vtr::IsProjectFileBytes(std::string("\x03\x00\x00\x00VQ", 6)));
  EXPECT_FALSE(vtr::IsProjectFileBytes("VQP"));
}

// A file name offered for a project: no separators or control characters, no leading
// dot, and at most the file system's 255 bytes (as UTF-8) with its extension.
TEST(ServerReplies, SuggestedFileNames) {
  std::string longName, cut;
  for (int i = 0; i < 90; ++i) longName += "工";
  for (int i = 0; i < 83; ++i) cut += "工";
  // "\" as the trail byte of a double-byte character stays: the character is whole.
  const std::string withTrail = Cp("工程") + "\x95\x5C";
  const std::pair<std::string, std::string> rows[] = {
      {"../a/b\\c\x01\t\x7F" "d", "abcd.vqp"},
      {withTrail + "/", withTrail + ".vqp"},
      {".hidden", "hidden.vqp"},
      {"a.b.", "a.b..vqp"},
      {"..", ""},
      {"/", ""},
      {"", ""},
      {Cp(longName), Cp(cut) + ".vqp"},
      {"a" + Cp(longName), "a" + Cp(cut) + ".vqp"},
      {std::string(300, 'a'), std::string(251, 'a') + ".vqp"},
  };
  for (const auto& [name, expected] : rows) EXPECT_EQ(vtr::SuggestedFileName(name, ".vqp"), expected) << name;
}

TEST(ServerReplies, UserCheckReplies) {
  // 1 means the text of the result element is exactly "true", 0 that it is anything else, and 2
  // that no such element could be read, be it misplaced, spelled with a capital or in a body that
  // is not well-formed. A namespace prefix does not matter, and CDATA is joined with the text
  // after it. Case and blanks do count, so "TRUE" and " true " give 0.
  const std::pair<std::string, int> rows[] = {
      {"<r><result>true</result></r>", 1},
      {"<?xml version=\"1.0\"?>\r\n<response><result>true</result></response>", 1},
      {"<r>text first<result>true</result></r>", 1},
      {"<r><!-- c --><x:result xmlns:x=\"urn:x\">true</x:result></r>", 1},
      {"<r><result><![CDATA[tr]]>ue</result></r>", 1},
      {"<r><result>TRUE</result></r>", 0},
      {"<r><result> true </result></r>", 0},
      {"<r><result>false</result></r>", 0},
      {"<r><result/></r>", 0},
      // Only a child of the document element counts.
      {"<r><x><result>true</result></x></r>", 2},
      {"<r><Result>true</Result></r>", 2},
      {"<html><body>Error 500</body>", 2},
      {"", 2},
      {"true", 2},
  };
  for (const auto& [body, result] : rows) EXPECT_EQ(vtr::ParseValidateReply(body), result) << body;
}

// Pairs in a vector rather than a map, because the tests depend on the order of the children and
// on a key appearing twice. Values go in unescaped, so they must not contain markup characters.
std::string Project(const std::vector<std::pair<std::string, std::string>>& children) {
  std::string out = "<project>";
  for (const auto& [key, value] : children)
    out += "<c name=\"" + key + "\">" + value + "</c>";
  return out + "</project>";
}

// The parse has to succeed even for a list that yields no rows; being empty is not an error.
std::vector<std::vector<std::string>> Rows(const std::string& body) {
  std::vector<vtr::ProjectRow> rows;
  EXPECT_TRUE(vtr::ParseProjectList(body, rows)) << body;
  std::vector<std::vector<std::string>> out;
  for (const auto& row : rows) out.emplace_back(row.arrColumns.begin(), row.arrColumns.end());
  return out;
}

// The second list traced: A goes in at index 0 and takes version 1, then B goes in at 0 and pushes
// A to 1. The next project works at index 1, so its nameless row with version 2 lands between them
// and A ends at 2.
TEST(ServerReplies, ProjectListFillsRowsByKey) {
  const std::string full = "<projects>" +
                           Project({{"name", "A"},
                                    {"projectversion", "1"},
                                    {"ModifyDate", "2024-01-02"},
                                    {"EffectiveDate", "2024-02-03"},
                                    {"Modifyuser", "li"},
                                    {"URL", "u"}}) +
                           Project({{"NAME", "B"}, {"modifyUser", "wang"}, {"Owner", "x"}}) +
                           "<other><c name=\"name\">C</c></other></projects>";
  // Keys match whatever their case, as NAME and modifyUser show. An unknown key such as Owner is
  // dropped, and a column nobody filled stays empty.
  EXPECT_EQ(Rows(full), (std::vector<std::vector<std::string>>{
                            {"A", "1", "2024-01-02", "2024-02-03", "li", "u"},
                            {"B", "", "", "", "wang", ""}}));

  // Rows are inserted at the current index, as in a list control: a second name pushes
  // the row made so far down, and a first child that is not the name still makes a row.
  EXPECT_EQ(Rows("<projects>" + Project({{"name", "A"}, {"projectversion", "1"}, {"name", "B"}}) +
                 Project({{"projectversion", "2"}}) + "</projects>"),
            (std::vector<std::vector<std::string>>{{"B", "", "", "", "", ""},
                                                   {"", "2", "", "", "", ""},
                                                   {"A", "1", "", "", "", ""}}));

  // Children without a key, and projects outside a projects element, are ignored.
  EXPECT_EQ(Rows("<r><projects><Project><c>x</c><c name=\"\">y</c></Project></projects>"
                 "<project><c name=\"name\">Z</c></project></r>"),
            (std::vector<std::vector<std::string>>{}));
}

// Each name goes in before the rows its project made so far, as in a list control, and
// the next project's rows go after them; a reply of hundreds of thousands of rows parses
// in time in proportion to its size.
TEST(ServerReplies, ProjectListOfManyNamesInOneProject) {
  for (int n : {1, 2, 3, 400000}) {
    const bool bVersions = n < 10;
    std::string body = "<projects><project>";
    for (int i = 0; i < n; ++i) {
      body += "<c name=\"name\">" + std::to_string(i) + "</c>";
      if (bVersions) body += "<c name=\"projectversion\">v" + std::to_string(i) + "</c>";
    }
    body += "</project><project><c name=\"name\">last</c></project></projects>";
    std::vector<vtr::ProjectRow> rows;
    ASSERT_TRUE(vtr::ParseProjectList(body, rows)) << n;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(n) + 1) << n;
    std::vector<std::string> expected{std::to_string(n - 1), "last"};
    for (int i = n - 2; i >= 0; --i) expected.push_back(std::to_string(i));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].arrColumns[0], expected[i]) << n << " row " << i;
      const bool bLast = expected[i] == "last";
      EXPECT_EQ(rows[i].arrColumns[1], bVersions && !bLast ? "v" + expected[i] : "") << n << " row " << i;
    }
  }
}

// Projects nested in the name of the project around them: each row's name is its own
// element's text, not the text of the levels inside it.
TEST(ServerReplies, NestedProjectsEachKeepTheirOwnName) {
  for (int n : {2, 3, 50000}) {
    std::string body;
    for (int i = 0; i < n; ++i)
      body += "<projects><project><c name=\"name\">L" + std::to_string(i) +
              "<b>bold</b><c name=\"projectversion\">" + std::to_string(i) + "</c>";
    for (int i = 0; i < n; ++i) body += "</c></project></projects>";
    std::vector<vtr::ProjectRow> rows;
    ASSERT_TRUE(vtr::ParseProjectList(body, rows)) << n;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(n)) << n;
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(rows[i].arrColumns[0], "L" + std::to_string(i)) << n;
      ASSERT_EQ(rows[i].arrColumns[1], "") << n;
    }
  }
}

// The request names a project by the bytes the server listed; the row shows it in the
// designer's code page.
TEST(ServerReplies, ProjectNamesKeepTheBytesTheServerListed) {
  std::vector<vtr::ProjectRow> rows;
  ASSERT_TRUE(vtr::ParseProjectList("<projects>" + Project({{"name", "工程한"}, {"URL", "u"}}) + "</projects>", rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].arrColumns[0], Cp("工程") + "?");
  EXPECT_EQ(rows[0].strUtf8Name, "工程한");
  const std::string gbk = "<?xml version=\"1.0\" encoding=\"GBK\"?><projects>" + Project({{"name", Cp("工程乙")}}) +
                          "</projects>";
  ASSERT_TRUE(vtr::ParseProjectList(gbk, rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].strUtf8Name, "工程乙");
}

TEST(ServerReplies, ProjectListTextsComeOutInCodePage936) {
  const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><projects>" +
                           Project({{"name", "工程甲"}}) + "</projects>";
  EXPECT_EQ(Rows(utf8), (std::vector<std::vector<std::string>>{{Cp("工程甲"), "", "", "", "", ""}}));
  // Here the bytes are already in the code page and the declaration says so. Both encodings must
  // end in the same form, since callers see only the rows.
  const std::string gbk = "<?xml version=\"1.0\" encoding=\"GB2312\"?><projects>" +
                          Project({{"name", Cp("工程乙")}}) + "</projects>";
  EXPECT_EQ(Rows(gbk), (std::vector<std::vector<std::string>>{{Cp("工程乙"), "", "", "", "", ""}}));

  // Starts with one row in place, to show that a failed parse empties the list instead of leaving
  // old rows in it.
  std::vector<vtr::ProjectRow> rows(1);
  EXPECT_FALSE(vtr::ParseProjectList("<projects><project>", rows));
  EXPECT_TRUE(rows.empty());
}

}  // namespace
