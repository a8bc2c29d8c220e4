#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>

#include "model/files/vtr_record_file.h"
#include "model/objects/cvtr_project.h"
#include "platform/codepage.h"
#include "platform/prompts_qt.h"
#include "platform/registry.h"
#include "platform/ui_text.h"
#include "server/http_client.h"
#include "shell/exchange/app_srv_dlg.h"
#include "shell/exchange/dlg_submit.h"
#include "tests/shell/exchange/exchange_fixture.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

namespace fs = std::filesystem;

// The separator as it stands in the body, with four leading hyphens. The Content-Type header names
// the boundary with two, and multipart puts two more in front of it on each separator line.
constexpr const char* kBoundaryLine = "----MULTI-PARTS-FORM-DATA-BOUNDARY";

// Spells out the expected body byte for byte, with the user field first and the file second. The
// full path goes into filename, and the text ends in a bare carriage return with no line feed.
// Content-Length is compared with the size of this string, so one byte more or less fails the
// test.
std::string MultipartBody(const std::string& user, const std::string& path,
                          const std::string& bytes) {
  return std::string(kBoundaryLine) + "\r\nContent-Disposition: form-data; name=\"SubmitUser\"\r\n\r\n" +
         user + "\r\n" + kBoundaryLine +
         "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + path +
         "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n" + kBoundaryLine +
         "--\r";
}

// Recognises copies by their name prefix alone. This works because the temporary folder belongs to
// the test run; in a shared folder, a copy made by another process would count too.
bool HasUploadCopies() {
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    if (entry.path().filename().string().starts_with("vtr-submit-")) return true;
  return false;
}

class SubmitTest : public ExchangeTest {
 protected:
  // Each test starts with a fresh project named P, which passes the check and has no path yet.
  void SetUp() override {
    ExchangeTest::SetUp();
    // Long enough that no question comes up unless a test wants one.
    m_exchange.m_waitStep = std::chrono::minutes(5);
    m_pProject = NamedProject("P");
  }

  // What the frame's save does for the Tools route: the root's file, and its path.
  CServerExchange::SaveStep SaveTo(const std::string& strPath, bool bOk = true) {
    // The path is captured by value because callers pass a temporary string, which is gone by the
    // time the exchange runs this step. The counter goes up before the result is decided, so a
    // failed save is counted as well, and strSaved is then left as it was.
    return [this, strPath, bOk](std::string& strSaved) {
      ++m_nSaves;
      if (!bOk) return false;
      EXPECT_TRUE(m_pProject->SaveToFile(strPath));
      strSaved = strPath;
      return true;
    };
  }

  std::unique_ptr<CVTRProject> m_pProject;
  int m_nSaves = 0;
};

// The Tools route end to end, with every request as it goes over the wire.
TEST_F(SubmitTest, ToolsRouteChecksSavesValidatesAndUploadsTheFile) {
  const std::string path = TempDir() + "/P.vqp";
  // The user name and password are chosen to need escaping in a query string: the space becomes
  // %20, the ampersand %26 and the apostrophe %27. An unescaped ampersand would cut the password
  // short and start another parameter.
  Prompts().AnswerModal(LogIn(QStringLiteral("u x"), QStringLiteral("p&w'd"))).AnswerMessage(Answer::Ok);
  m_exchange.OnSubmitProject(m_pProject->m_pRecord, SaveTo(path));

  EXPECT_EQ(Shown(), std::vector<std::string>{"提交成功!"});
  EXPECT_EQ(Prompts().Transcript()[0].dialogName, "CDlgSubmit");
  auto requests = m_server.Requests();
  // Stops the test here if the count is wrong, since the references below index into this list.
  ASSERT_EQ(requests.size(), 2u);
  const RecordedRequest& check = requests[0];
  EXPECT_EQ(check.strMethod, "GET");
  EXPECT_EQ(check.strVersion, "HTTP/1.0");
  EXPECT_EQ(check.strTarget,
            "/servlet/com.tesk.quorbine.designer.ValidateUser?username=u%20x&password=p%26w%27d");
  EXPECT_EQ(check.Header("User-Agent"), "VANTREL(0.9/;p)");
  EXPECT_EQ(check.Header("Accept"), "*/*");

  const RecordedRequest& upload = requests[1];
  EXPECT_EQ(upload.strMethod, "POST");
  EXPECT_EQ(upload.strVersion, "HTTP/1.0");
  EXPECT_EQ(upload.strTarget, "/servlet/com.tesk.quorbine.designer.FlowSubmit");
  EXPECT_EQ(upload.Header("User-Agent"), "VANTREL(0.9/;p)");
  EXPECT_EQ(upload.Header("Content-Type"),
            "multipart/form-data; boundary=--MULTI-PARTS-FORM-DATA-BOUNDARY");
  // The file is read back from disk after the submit, so the body is held against what was really
  // saved and not against the project in memory.
  const std::string expected = MultipartBody("u x", path, ReadFile(path));
  EXPECT_EQ(upload.Header("Content-Length"), std::to_string(expected.size()));
  EXPECT_EQ(upload.strBody, expected);
  EXPECT_FALSE(m_pProject->m_bModified);

  // The password went to the server and into no file of the run: settings, temporary
  // folder and saved files all lie under the test's own folder.
  StoreAppServer(m_strAppServer);
  // Storing the address first makes sure a settings file has been written before the search. The
  // parent of the configuration folder is the top of the test's own tree, so one recursive walk
  // covers settings, temporary files and saved projects.
  const fs::path root = fs::path(std::getenv("XDG_CONFIG_HOME")).parent_path();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      EXPECT_EQ(ReadFile(entry.path().string()).find("p&w'd"), std::string::npos) << entry.path();
    }
  }
}

TEST_F(SubmitTest, ToolsRouteStopsAtAFailedCheckOrSave) {
  // No name: the check fails, its report is shown, and nothing is saved or sent.
  m_pProject->m_pRecord->SetString("Name", "");
  // One modal answer closes the check report and one message answer closes the refusal. With
  // exactly two transcript entries, there was no room for a login dialog.
  Prompts().AnswerModal(true).AnswerMessage(Answer::Ok);
  m_exchange.OnSubmitProject(m_pProject->m_pRecord, SaveTo(TempDir() + "/P.vqp"));
  ASSERT_EQ(Prompts().Transcript().size(), 2u);
  EXPECT_EQ(Prompts().Transcript()[0].dialogName, "CCheckRepDlg");
  EXPECT_EQ(Prompts().Transcript()[1].Text(), "作业程序定义不合法, 不能提交");
  EXPECT_EQ(Prompts().Transcript()[1].message.icon, MsgIcon::Information);
  EXPECT_EQ(m_nSaves, 0);

  // A save that failed or was cancelled: no login follows.
  Prompts().Clear();
  m_pProject->m_pRecord->SetString("Name", "P");
  // The save step runs once and returns false. An empty transcript shows that neither a login nor
  // a failure message follows.
  m_exchange.OnSubmitProject(m_pProject->m_pRecord, SaveTo("", false));
  EXPECT_EQ(m_nSaves, 1);
  EXPECT_TRUE(Prompts().Transcript().empty());

  // A file that cannot be read fails before anything is asked or sent.
  Prompts().AnswerMessage(Answer::Ok);
  // No login answer is queued, because the file is read before the user is asked for anything. The
  // request list checked below has not been cleared since the test began, so it speaks for all
  // three cases.
  EXPECT_FALSE(m_exchange.SubmitFile(TempDir() + "/missing.vqp"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交失败!"});
  EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(SubmitTest, UserCheckFailuresEndTheRoadWithTheirMessage) {
  const std::string path = TempDir() + "/P.vqp";
  ASSERT_TRUE(m_pProject->SaveToFile(path));
  struct Row {
    const char* what;
    FakeReply reply;
    std::string expected;
  };
  const Row rows[] = {
      {"refused", FakeReply().Body("<r><result>false</result></r>"), "错误 - 无效用户名或口令!"},
      {"status 500", FakeReply().Status(500).Body("<r><result>true</result></r>"),
       "错误 - 连接不到服务器!"},
      {"garbage", FakeReply().Body("<html>Error</body>"), "错误 - 连接不到服务器!"},
      {"cut body", FakeReply().Body("<r><result>true</result></r>").CutAfter(8),
       "错误 - 连接不到服务器!"},
      {"stall", FakeReply().Delay(kForever), "错误 - 连接不到服务器!"},
  };
  for (const Row& row : rows) {
    Prompts().Clear();
    m_server.SetReply("ValidateUser", row.reply);
    m_exchange.m_limits.nStallSeconds = 1;
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    EXPECT_FALSE(m_exchange.SubmitFile(path)) << row.what;
    EXPECT_EQ(Shown(), std::vector<std::string>{row.expected}) << row.what;
    EXPECT_TRUE(Prompts().Transcript().back().message.systemModal) << row.what;
  }
  // Nobody listening.
  Prompts().Clear();
  m_strAppServer = "127.0.0.1:" + std::to_string(RefusedLoopbackPort());
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  EXPECT_FALSE(m_exchange.SubmitFile(path));
  EXPECT_EQ(Shown(), std::vector<std::string>{"错误 - 连接不到服务器!"});
  for (const std::string& service : Services(m_server)) EXPECT_EQ(service, "ValidateUser");
}

TEST_F(SubmitTest, TheUploadReplyDecidesTheReport) {
  const std::string path = TempDir() + "/P.vqp";
  ASSERT_TRUE(m_pProject->SaveToFile(path));
  struct Row {
    FakeReply reply;
    std::vector<std::string> expected;
  };
  // The match on the reply is case-sensitive: "success; id=7" passes and "Success" does not. A
  // complete, non-empty reply that is no success is shown to the user before the failure message.
  // A 500 status, an empty body or a cut reply gives the failure message alone, even where the
  // text begins with success.
  const Row rows[] = {
      {FakeReply().Body("success; id=7"), {"提交成功!"}},
      // The server's reason comes first, shown as it came.
      {FakeReply().Body("Success"), {"Success", "提交失败!"}},
      {FakeReply().Body("<html>garbage</html>"), {"<html>garbage</html>", "提交失败!"}},
      {FakeReply().Status(500).Body("success"), {"提交失败!"}},
      {FakeReply().Body(""), {"提交失败!"}},
      {FakeReply().Body("success but cut").CutAfter(3), {"提交失败!"}},
  };
  for (const Row& row : rows) {
    Prompts().Clear();
    m_server.SetReply("FlowSubmit", row.reply);
    Prompts().AnswerModal(LogIn());
    // Queues one Ok for each message the row expects, so rows with a server reason get two.
    for (std::size_t i = 0; i < row.expected.size(); ++i) Prompts().AnswerMessage(Answer::Ok);
    EXPECT_EQ(m_exchange.SubmitFile(path), row.expected == std::vector<std::string>{"提交成功!"});
    EXPECT_EQ(Shown(), row.expected) << row.reply.strBody;
    // Entry 0 of the transcript is the login dialog, so entry 1 is the server's reason, the first
    // of the two messages.
    if (row.expected.size() == 2) {
      EXPECT_TRUE(Prompts().Transcript()[1].message.systemModal);
    }
  }
}

// A refusal is the server's text: shown as plain text, so that markup in it cannot pass
// for the designer's own message, and cut at a whole character to what a box can hold.
TEST_F(SubmitTest, ARefusalIsShownAsPlainTextOfAReadableLength) {
  const std::string path = TempDir() + "/P.vqp";
  ASSERT_TRUE(m_pProject->SaveToFile(path));
  const std::string strHtml = "<h1 style=\"color:green\">提交成功!</h1>";
  std::string strLong = Cp(strHtml + "a");
  while (strLong.size() < 100000) strLong += Cp("错误");
  std::string strLines;
  while (strLines.size() < 3000) strLines += "line\n";
  struct Row {
    std::string body;
    std::string shown;  // what the box shows of it, when all of it
  };
  const Row rows[] = {
      {Cp(strHtml), strHtml},
      {strLong, ""},
      {strLines, ""},
  };
  for (const Row& row : rows) {
    Prompts().Clear();
    m_server.SetReply("FlowSubmit", FakeReply().Body(row.body));
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok).AnswerMessage(Answer::Ok);
    EXPECT_FALSE(m_exchange.SubmitFile(path));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], "提交失败!");
    const MessageRequest& refusal = Prompts().Transcript()[1].message;
    if (!row.shown.empty()) {
      EXPECT_EQ(Shown()[0], row.shown);
    } else {
      // Some hundreds of characters at most, whole, and marked as cut.
      bool bLossy = true;
      const std::string utf8 = Cp936ToUtf8(refusal.text, &bLossy);
      EXPECT_FALSE(bLossy);
      EXPECT_TRUE(utf8.ends_with("…")) << utf8;
      EXPECT_GT(refusal.text.size(), 100u);
      EXPECT_LT(refusal.text.size(), 1000u);
      EXPECT_TRUE(row.body.starts_with(refusal.text.substr(0, refusal.text.size() - Cp("…").size())));
      EXPECT_LE(std::count(refusal.text.begin(), refusal.text.end(), '\n'), 20);
    }
    std::unique_ptr<QMessageBox> pBox = MakeMessageBox(refusal);
    EXPECT_EQ(pBox->textFormat(), Qt::PlainText);
    EXPECT_EQ(pBox->text(), toUi(refusal.text));
    EXPECT_LT(pBox->sizeHint().height(), 700) << refusal.text.size();
  }
}

// A refusal is read in the charset its reply declares, else as UTF-8 when it is that,
// else in the designer's code page; then it is cut to a box's worth as any.
TEST_F(SubmitTest, ARefusalIsReadInTheServersCharset) {
  const std::string path = TempDir() + "/P.vqp";
  ASSERT_TRUE(m_pProject->SaveToFile(path));
  const std::string text = "提交被拒绝：工程已存在";
  const std::string gb18030 = "\xB9\xA4\xB3\xCC\x81\x39\xEE\x39";  // 工程㐀, the last outside GBK
  std::string longText;
  while (longText.size() < 5000) longText += "拒绝";
  std::string cutText;
  while (cutText.size() <= GenericHTTPClient::kMaxBody) cutText += "拒绝";
  struct Row {
    std::string contentType, body, shown;
  };
  const Row rows[] = {
      {"text/plain; charset=UTF-8", text, text},
      {"text/html;charset=utf-8", text, text},
      {"text/plain; charset=\"GBK\"", Cp(text), text},
      {"text/plain; charset=gb2312", Cp(text), text},
      {"text/plain; Charset=GB18030", gb18030, "工程?"},
      {"text/plain", text, text},
      {"text/plain", Cp(text), text},
      {"text/plain; charset=UTF-8", longText, ""},
      // A byte order mark decides, over any charset declared, and is not shown.
      {"text/plain", "\xEF\xBB\xBF" + text, text},
      {"text/plain; charset=GBK", "\xEF\xBB\xBF" + text, text},
      {"text/plain", "\xFF\xFE" + Utf16(text, false), text},
      {"text/plain; charset=UTF-8", "\xFE\xFF" + Utf16(text, true), text},
      // UTF-32's little-endian mark begins as UTF-16's does.
      {"text/plain", std::string("\xFF\xFE\0\0", 4) + Utf32(text, false), text},
      {"text/plain", std::string("\0\0\xFE\xFF", 4) + Utf32(text, true), text},
      // Any charset iconv knows.
      {"text/plain; charset=Big5", "\xC1\x63\xC5\xE9", "繁體"},
      {"text/plain; charset=UTF-16LE", Utf16(text, false), text},
      {"text/plain; charset=utf-16", Utf16(text, true), text},
      // Not valid in the charset declared: read as if none were.
      {"text/plain; charset=UTF-8", Cp(text), text},
      {"text/plain; charset=us-ascii", Cp(text), text},
      {"text/plain; charset=no-such-charset", text, text},
      {"text/plain; charset=UTF-8//IGNORE", Cp(text), text},
      // Whole, it ends inside a UTF-8 sequence: not UTF-8; cut at the body's limit inside
      // one, it still is.
      {"text/plain", Cp("refused by 啖"), "refused by 啖"},
      {"text/plain", "a" + cutText, ""},
  };
  for (const Row& row : rows) {
    Prompts().Clear();
    m_server.SetReply("FlowSubmit", FakeReply().Header("Content-Type", row.contentType).Body(row.body));
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok).AnswerMessage(Answer::Ok);
    EXPECT_FALSE(m_exchange.SubmitFile(path));
    ASSERT_EQ(Shown().size(), 2u) << row.contentType;
    EXPECT_EQ(Shown()[1], "提交失败!");
    if (!row.shown.empty()) {
      EXPECT_EQ(Shown()[0], row.shown) << row.contentType;
    } else {
      const std::string shown = Shown()[0];
      ASSERT_TRUE(shown.ends_with("…")) << shown;
      EXPECT_TRUE(row.body.starts_with(shown.substr(0, shown.size() - std::string("…").size())));
      EXPECT_GT(shown.size(), 300u);
      EXPECT_LT(shown.size(), 1000u);
    }
  }
}

// A project file larger than a fetch may bring back is refused before it is sent, on the
// Tools route and on the tree's, from its own file or from memory; one of the limit's
// size is sent.
TEST_F(SubmitTest, AProjectOverTheSizeLimitIsRefusedBeforeItIsSent) {
  EXPECT_EQ(RequestLimits().nMaxProjectFile, std::size_t{256} << 20);
  const std::string path = TempDir() + "/P.vqp";
  ASSERT_TRUE(m_pProject->SaveToFile(path));
  const std::size_t nSize = fs::file_size(path);
  for (const std::size_t nLimit : {nSize - 1, nSize}) {
    m_exchange.m_limits.nMaxProjectFile = nLimit;
    const bool bSent = nLimit == nSize;
    const std::vector<std::string> expected(3, bSent ? "提交成功!" : "提交失败!");
    Prompts().Clear();
    const std::size_t nBefore = m_server.Requests().size();
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    EXPECT_EQ(m_exchange.SubmitFile(path), bSent);
    m_pProject->m_strPath = path;
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    EXPECT_EQ(m_exchange.SubmitProject(*m_pProject), bSent);
    m_pProject->m_strPath.clear();
    Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
    EXPECT_EQ(m_exchange.SubmitProject(*m_pProject), bSent);
    EXPECT_EQ(Shown(), expected) << nLimit;
    auto all = Services(m_server);
    std::vector<std::string> now(all.begin() + static_cast<std::ptrdiff_t>(nBefore), all.end());
    std::vector<std::string> expectedServices;
    for (int i = 0; i < 3; ++i) {
      expectedServices.push_back("ValidateUser");
      if (bSent) expectedServices.push_back("FlowSubmit");
    }
    EXPECT_EQ(now, expectedServices) << nLimit;
  }
}

// The read that builds the request takes no more than the limit and one byte: a file that
// holds more when it is read than its size said, as one that grows in between (a /proc
// file tells the size 0), ends in the failure and nothing goes out.
TEST_F(SubmitTest, AFileThatHoldsMoreThanTheLimitWhenReadIsNotSent) {
  const std::string path = "/proc/self/status";
  ASSERT_EQ(fs::file_size(path), 0u);
  ASSERT_GT(ReadFile(path).size(), 256u);
  m_exchange.m_limits.nMaxProjectFile = 256;
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  EXPECT_FALSE(m_exchange.SubmitFile(path));
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交失败!"});
  EXPECT_EQ(Services(m_server), std::vector<std::string>{"ValidateUser"});

  m_exchange.m_limits.nMaxProjectFile = std::size_t{1} << 20;
  Prompts().Clear();
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  EXPECT_TRUE(m_exchange.SubmitFile(path));
  ASSERT_EQ(Services(m_server), (std::vector<std::string>{"ValidateUser", "ValidateUser", "FlowSubmit"}));
  EXPECT_GT(UploadedBytes(m_server.Requests()[2]).size(), 256u);
}

// An address typed into the login dialog is kept like one typed into the address dialog;
// with no address yet, the address dialog comes first.
TEST_F(SubmitTest, ToolsRouteAsksForAnAddressAndKeepsTheOneUsed) {
  const std::string path = TempDir() + "/P.vqp";
  ASSERT_TRUE(m_pProject->SaveToFile(path));
  FakeAppServer other;
  // An empty address brings up the address dialog before the login. It is given the first server,
  // and the login dialog then replaces that with the second.
  m_strAppServer.clear();
  m_strLastUser = "last";
  Prompts()
      .AnswerModal(Fill({{"IDC_SERVER", QString::fromStdString(m_server.Address())}}))
      .AnswerModal([&](ModalDialog& dialog) {
        // Both requests must go to the address typed here, which is why the first server is
        // expected to have seen none.
        return FillAndPress(dialog, {{"IDC_SERVER", QString::fromStdString(other.Address())},
                                     {"IDC_USER", QStringLiteral("u")}});
      })
      .AnswerMessage(Answer::Ok);
  EXPECT_TRUE(m_exchange.SubmitFile(path));
  EXPECT_TRUE(m_server.Requests().empty());
  EXPECT_EQ(Services(other), (std::vector<std::string>{"ValidateUser", "FlowSubmit"}));
  EXPECT_EQ(m_strAppServer, other.Address());
  EXPECT_EQ(ReadAppServer(), other.Address());
  // This route leaves the remembered user alone although "u" was typed. The tree route, by
  // contrast, stores the name entered.
  EXPECT_EQ(m_strLastUser, "last");
}

TEST_F(SubmitTest, TreeRouteSavesAProjectWithAPathToItsFile) {
  const std::string path = TempDir() + "/P.vqp";
  m_pProject->m_strPath = path;
  m_pProject->m_bModified = true;
  FakeAppServer other;
  // The remembered name is held in the program's code page, while the dialog shows Unicode.
  // Non-ASCII names make a missing conversion in either direction visible.
  m_strLastUser = Cp("李四");
  Prompts()
      .AnswerModal([&](ModalDialog& dialog) {
        auto* pDialog = static_cast<QDialog*>(dialog.Object());
        EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("提交工程"));
        EXPECT_EQ(pDialog->findChild<QLineEdit*>(QStringLiteral("IDC_USER"))->text(),
                  QStringLiteral("李四"));
        return FillAndPress(dialog, {{"IDC_SERVER", QString::fromStdString(other.Address())},
                                     {"IDC_USER", QStringLiteral("王五")}});
      })
      .AnswerMessage(Answer::Ok);
  EXPECT_TRUE(m_exchange.SubmitProject(*m_pProject));
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交成功!"});
  // Saving to the project's own path clears the modified flag, unlike the temporary copy in the
  // next test.
  EXPECT_FALSE(m_pProject->m_bModified);
  EXPECT_EQ(m_strLastUser, Cp("王五"));
  EXPECT_EQ(m_strAppServer, other.Address());
  EXPECT_EQ(ReadAppServer(), other.Address());
  auto requests = other.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The user field travels as code page bytes, so the expected body is built from the converted
  // name.
  EXPECT_EQ(requests[1].strBody, MultipartBody(Cp("王五"), path, ReadFile(path)));
  EXPECT_EQ(LoadRecordFile(path).nStatus, RecordFileStatus::Ok);
}

// A project without a path goes as bytes the request holds: no copy of it is on disk
// while the server has it, and the project keeps no path and stays modified.
TEST_F(SubmitTest, TreeRouteUploadsAProjectWithoutAPathWithNoCopyOnDisk) {
  m_pProject->m_bModified = true;
  std::string strCopy;
  bool bCopyOnDisk = true;
  bool bTemporaryFolderEmpty = false;
  m_server.SetHandler("FlowSubmit", [&](const RecordedRequest& request) {
    strCopy = UploadedPath(request);
    bCopyOnDisk = fs::exists(strCopy);
    bTemporaryFolderEmpty = fs::is_empty(fs::temp_directory_path());
    return FakeReply().Body("success");
  });
  ASSERT_TRUE(fs::is_empty(fs::temp_directory_path()));
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  EXPECT_TRUE(m_exchange.SubmitProject(*m_pProject));

  EXPECT_FALSE(bCopyOnDisk) << strCopy;
  EXPECT_TRUE(bTemporaryFolderEmpty);
  EXPECT_EQ(fs::path(strCopy).parent_path(), fs::temp_directory_path());
  std::string strExpected;
  ASSERT_TRUE(WriteRecordBytes(FileProject, *m_pProject->m_pRecord, strExpected));
  EXPECT_EQ(m_server.Requests()[1].strBody, MultipartBody("u", strCopy, strExpected));
  EXPECT_TRUE(m_pProject->m_strPath.empty());
  EXPECT_TRUE(m_pProject->m_bModified);

  // Each submission names its bytes afresh.
  const std::string strFirst = strCopy;
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  EXPECT_TRUE(m_exchange.SubmitProject(*m_pProject));
  EXPECT_NE(strCopy, strFirst);
}

// A server that never answers: each step ends in the question; No reports the failure at
// once, and the abandoned upload shows nothing when it ends and leaves no copy behind.
TEST_F(SubmitTest, AStalledUploadAnsweredNoIsReportedFailedAndNothingFollows) {
  m_server.SetReply("FlowSubmit", FakeReply().Delay(kForever));
  // With steps of 20 ms the question comes up after about 20 ms. Yes buys one more step, and No at
  // about 40 ms ends the wait.
  m_exchange.m_waitStep = std::chrono::milliseconds(20);
  Prompts()
      .AnswerModal(LogIn())
      .AnswerMessage(Answer::Yes)
      .AnswerMessage(Answer::No)
      .AnswerMessage(Answer::Ok);
  EXPECT_FALSE(m_exchange.SubmitProject(*m_pProject));
  EXPECT_EQ(Shown(), (std::vector<std::string>{kWaitQuestion, kWaitQuestion, "提交失败!"}));
  const auto& question = Prompts().Transcript()[1].message;
  EXPECT_EQ(question.buttons, MsgButtons::YesNo);
  EXPECT_EQ(question.icon, MsgIcon::Question);

  ASSERT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));
  // Login, two questions and the failure message make four. Counting after the worker has ended
  // proves that its late result added nothing.
  EXPECT_EQ(Prompts().Transcript().size(), 4u);
  EXPECT_FALSE(HasUploadCopies());
  EXPECT_TRUE(m_pProject->m_strPath.empty());
}

// Below the dialogs: an abandoned upload ends on its own, and one that ends while the
// question is up is reported as it ended.
TEST_F(SubmitTest, AnAbandonedUploadEndsOnItsOwnAndOneEndingAtTheQuestionIsReported) {
  m_server.SetReply("FlowSubmit", FakeReply().Delay(kForever));
  auto pClient = std::make_unique<GenericHTTPClient>();
  ASSERT_TRUE(pClient->AddPostFileBytes("file", TempDir() + "/p.vqp", "abc"));
  UploadOutcome outcome = RunUpload(std::move(pClient), m_server.Url("FlowSubmit"),
                                    std::chrono::milliseconds(0), [&] {
                                      EXPECT_TRUE(m_server.WaitForRequests(1));
                                      return false;
                                    });
  EXPECT_TRUE(outcome.bAbandoned);
  EXPECT_FALSE(outcome.bSuccess);
  ASSERT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));
  EXPECT_EQ(UploadedBytes(m_server.Requests()[0]), "abc");

  std::promise<void> asked;
  std::shared_future<void> released = asked.get_future().share();
  m_server.SetHandler("FlowSubmit", [released](const RecordedRequest&) {
    released.wait();
    return FakeReply().Body("success");
  });
  pClient = std::make_unique<GenericHTTPClient>();
  outcome = RunUpload(std::move(pClient), m_server.Url("FlowSubmit"), std::chrono::milliseconds(0), [&] {
                        asked.set_value();
                        EXPECT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));
                        return false;
                      });
  EXPECT_FALSE(outcome.bAbandoned);
  EXPECT_TRUE(outcome.bSuccess);
}

}  // namespace
}  // namespace vtr::test
