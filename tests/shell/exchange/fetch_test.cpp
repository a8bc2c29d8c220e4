#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "model/files/vtr_record_file.h"
#include "model/records/vtr_project.h"
#include "platform/codepage.h"
#include "shell/exchange/dlg_submit.h"
#include "shell/exchange/fetch_proj_dlg.h"
#include "tests/shell/exchange/exchange_fixture.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

namespace fs = std::filesystem;

QTreeWidget* List(ModalDialog& dialog) {
  return static_cast<QDialog*>(dialog.Object())->findChild<QTreeWidget*>(QStringLiteral("IDC_LIST"));
}

bool Press(ModalDialog& dialog, const char* pszButton) {
  return FillAndPress(dialog, {}, pszButton);
}

// Picks a row and presses 提取; true when the dialog closed.
ScriptedPrompts::ModalScript FetchRow(int nRow) {
  // The row is captured by value because the script runs after this function has returned. The row
  // must exist in the list.
  return [nRow](ModalDialog& dialog) {
    List(dialog)->topLevelItem(nRow)->setSelected(true);
    return Press(dialog, "IDC_FETCH");
  };
}

class FetchTest : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    // Must be filled before the FetchProject reply below copies it into its body.
    m_strBytes = ProjectFileBytes();
    // The second name has both kinds of separator in it, for the test of the suggested file name.
    m_server.SetReply("GetProjs", FakeReply().Header("Content-Type", "text/xml").Body(ProjectList(
                                      {{"工程甲", "3", "2024-05-06", "2024-06-01", "li", "x"},
                                       {"a/b\\c", "1"}})));
    m_server.SetReply("FetchProject", FakeReply().Body(m_strBytes));
  }

  // The list dialog on its own, as the command opens it after the user check.
  void RunDialog() {
    // No login comes first here, so the server and user it would have supplied are set by hand
    // before the dialog opens and asks for the list.
    CFetchProjDlg dlg;
    dlg.m_strServer = m_server.Address();
    dlg.m_strUser = "u";
    dlg.DoModal();
  }

  // What the server sends by default, and so what the fetched file must hold. The damaged replies
  // are derived from it.
  std::string m_strBytes;
};

TEST_F(FetchTest, FetchCommandLogsInListsAndFetchesIntoAProjectFile) {
  const std::string path = TempDir() + "/got.vqp";
  // Offered as the user name in the login dialog, and replaced by the name typed there once the
  // run is over.
  m_strLastUser = "last";
  Prompts()
      .AnswerModal([](ModalDialog& dialog) {
        auto* pDialog = static_cast<QDialog*>(dialog.Object());
        EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("提取工程"));
        EXPECT_EQ(pDialog->findChild<QLineEdit*>(QStringLiteral("IDC_USER"))->text(),
                  QStringLiteral("last"));
        // The blank in the name is deliberate: it has to arrive as %20 in the GetProjs request.
        return FillAndPress(dialog, {{"IDC_USER", QStringLiteral("u x")}});
      })
      .AnswerModal([&](ModalDialog& dialog) {
        auto* pDialog = static_cast<QDialog*>(dialog.Object());
        EXPECT_EQ(pDialog->findChild<QLineEdit*>(QStringLiteral("IDC_SERVER"))->text(),
                  QString::fromStdString(m_server.Address()));
        QTreeWidget* pList = List(dialog);
        EXPECT_EQ(pList->topLevelItemCount(), 2);
        EXPECT_EQ(pList->headerItem()->text(0), QStringLiteral("工程名称"));
        QStringList first;
        for (int c = 0; c < 6; ++c) first << pList->topLevelItem(0)->text(c);
        EXPECT_EQ(first, (QStringList{"工程甲", "3", "2024-05-06", "2024-06-01", "li", "x"}));
        // The sixth column, URL, is filled like the others but not shown.
        EXPECT_TRUE(pList->isColumnHidden(5));
        return FetchRow(0)(dialog);
      })
      .AnswerFile(path)
      .AnswerMessage(Answer::Ok);
  m_exchange.OnFetchProject();

  EXPECT_EQ(Shown(), std::vector<std::string>{"提取工程成功！"});
  EXPECT_EQ(ReadFile(path), m_strBytes);
  EXPECT_EQ(m_strLastUser, "u x");
  // Entries 0 and 1 of the transcript are the login and list dialogs, so the save dialog is entry
  // 2.
  const FileDialogRequest& save = Prompts().Transcript()[2].file;
  EXPECT_TRUE(save.save);
  EXPECT_TRUE(save.overwritePrompt);
  EXPECT_EQ(save.defaultExt, "vqp");
  // The suggested name is in code page 936, while the same project name goes to the server as
  // UTF-8, nine escaped bytes in the FetchProject request below.
  EXPECT_EQ(save.initialName, Cp("工程甲") + ".vqp");
  EXPECT_EQ(save.filter, "Vantrel(*.vqp)|*.vqp||");

  auto requests = m_server.Requests();
  // Checked with ASSERT because the lines below index into the list. One request each is expected
  // for the user check, the list and the fetch.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].strService, "ValidateUser");
  EXPECT_EQ(requests[1].strTarget, "/servlet/com.tesk.quorbine.designer.GetProjs?user='u%20x'");
  EXPECT_EQ(requests[2].strTarget,
            "/servlet/com.tesk.quorbine.designer.FetchProject?project='%E5%B7%A5%E7%A8%8B%E7%94%B2'");
  for (const RecordedRequest& request : requests) {
    EXPECT_EQ(request.strMethod, "GET");
    EXPECT_EQ(request.strVersion, "HTTP/1.0");
    EXPECT_EQ(request.Header("User-Agent"), "VANTREL(0.9/;p)");
    EXPECT_EQ(request.Header("Accept"), "*/*");
  }
}

// A fetch is all or nothing: whatever goes wrong, the chosen file keeps what it held.
TEST_F(FetchTest, AFetchThatFailsWritesNothing) {
  const std::string dir = TempDir();
  const std::string path = dir + "/got.vqp";
  struct Row {
    const char* what;
    FakeReply reply;
    std::vector<std::string> expected;
  };
  std::string otherKind = m_strBytes;
  // Replaces the three mark bytes at offset 4 and nothing else, so the kind is the only thing
  // wrong with this file.
  otherKind.replace(4, 3, "VQW");
  // Each row breaks one thing. The six-byte body ends inside the mark, and the status 500 reply
  // carries a complete, good file, so only its status can make it fail. That row is also the one
  // that shows two messages.
  const Row rows[] = {
      {"cut", FakeReply().Body(m_strBytes).CutAfter(10), {"提取工程信息失败！"}},
      {"not a project", FakeReply().Body(otherKind), {"提取工程信息失败！"}},
      {"short", FakeReply().Body(m_strBytes.substr(0, 6)), {"提取工程信息失败！"}},
      {"status 500", FakeReply().Status(500).Body(m_strBytes),
       {"读取项目信息失败！", "提取工程信息失败！"}},
  };
  for (const Row& row : rows) {
    // Written anew for each row, so that damage done by one row does not carry over into the next.
    WriteFile(path, "old");
    Prompts().Clear();
    m_server.SetReply("FetchProject", row.reply);
    Prompts().AnswerModal(FetchRow(0)).AnswerFile(path);
    // One OK per expected message, as the number differs between rows.
    for (std::size_t i = 0; i < row.expected.size(); ++i) Prompts().AnswerMessage(Answer::Ok);
    RunDialog();
    EXPECT_EQ(Shown(), row.expected) << row.what;
    EXPECT_EQ(ReadFile(path), "old") << row.what;
  }
  // Nor is anything left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FetchTest, TheDialogStaysWithoutAChoiceOrAFileAndOffersACleanName) {
  // One script presses three times in the same open dialog, since a refused fetch leaves it open.
  // The file answer of nullopt is the cancelled save dialog.
  Prompts()
      .AnswerModal([](ModalDialog& dialog) {
        EXPECT_FALSE(Press(dialog, "IDC_FETCH"));  // nothing chosen
        List(dialog)->topLevelItem(1)->setSelected(true);
        EXPECT_FALSE(Press(dialog, "IDC_FETCH"));  // the save dialog cancelled
        return Press(dialog, "IDCANCEL");
      })
      .AnswerMessage(Answer::Ok)
      .AnswerFile(std::nullopt);
  RunDialog();
  EXPECT_EQ(Shown(), std::vector<std::string>{"请选择提取工程！"});
  // Entry 2 again, but here after the list dialog and the message about the missing choice. The
  // separators of "a/b\c" are gone from the name.
  EXPECT_EQ(Prompts().Transcript()[2].file.initialName, "abc.vqp");
  // Neither refused press may have reached the server with a fetch.
  for (const RecordedRequest& request : m_server.Requests())
    EXPECT_NE(request.strService, "FetchProject");

  // A list that cannot be read leaves the dialog empty.
  Prompts().Clear();
  // The element is never closed, so the list does not parse even though the request itself was
  // answered.
  m_server.SetReply("GetProjs", FakeReply().Body("<html>down"));
  Prompts()
      .AnswerMessage(Answer::Ok)
      .AnswerModal([](ModalDialog& dialog) {
        EXPECT_EQ(List(dialog)->topLevelItemCount(), 0);
        return Press(dialog, "IDCANCEL");
      });
  RunDialog();
  // Only the second run's message is left, because the prompts were cleared in between.
  EXPECT_EQ(Shown(), std::vector<std::string>{"读取项目信息失败！"});
}

// The offered name fits the file system, 255 bytes with its ".vqp", cut at a whole
// character, and is never a hidden file; a name with nothing left offers none, and the
// save dialog asks for one.
TEST_F(FetchTest, TheOfferedFileNameFitsTheFileSystemAndIsNeverHidden) {
  std::string longName, cut;
  for (int i = 0; i < 90; ++i) longName += "流";
  for (int i = 0; i < 83; ++i) cut += "流";
  const std::pair<std::string, std::string> rows[] = {
      {longName, cut + ".vqp"}, {"..", ""}, {"/", ""}, {"..流程", "流程.vqp"}};
  const std::string dir = TempDir();
  for (const auto& [listed, offered] : rows) {
    m_server.SetReply("GetProjs", FakeReply().Body(ProjectList({{listed, "1"}})));
    const std::string path = dir + "/" + (offered.empty() ? "named.vqp" : offered);
    Prompts().Clear();
    Prompts().AnswerModal(FetchRow(0)).AnswerFile(path).AnswerMessage(Answer::Ok);
    RunDialog();
    EXPECT_EQ(Prompts().Transcript()[1].file.initialName, Cp(offered)) << listed;
    EXPECT_EQ(Shown(), std::vector<std::string>{"提取工程成功！"}) << listed;
    EXPECT_EQ(ReadFile(path), m_strBytes) << listed;
  }
}

// A name with a character the designer's code page lacks is shown and offered as a file
// name with "?", but the server is asked for the name it listed, byte for byte.
TEST_F(FetchTest, TheFetchAsksForTheNameAsTheServerListedIt) {
  m_server.SetReply("GetProjs", FakeReply().Body(ProjectList({{"工程한", "1"}})));
  const std::string path = TempDir() + "/got.vqp";
  Prompts()
      .AnswerModal([](ModalDialog& dialog) {
        EXPECT_EQ(List(dialog)->topLevelItem(0)->text(0), QStringLiteral("工程?"));
        return FetchRow(0)(dialog);
      })
      .AnswerFile(path)
      .AnswerMessage(Answer::Ok);
  RunDialog();
  EXPECT_EQ(Shown(), std::vector<std::string>{"提取工程成功！"});
  EXPECT_EQ(Prompts().Transcript()[1].file.initialName, Cp("工程") + "?.vqp");
  EXPECT_EQ(ReadFile(path), m_strBytes);
  const auto requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].Param("project"), "'%E5%B7%A5%E7%A8%8B%ED%95%9C'");
}

// A list is read in the charset its XML declaration names, else in the one its reply
// declares, else as UTF-8: the row shows the name in the designer's code page, and the
// fetch asks for it as the server listed it, whatever the charset.
TEST_F(FetchTest, AListIsReadInItsOwnCharset) {
  const auto listReply = [](const std::string& strDeclaration, const std::string& strName) {
    return strDeclaration + "<projects><project><p name=\"name\">" + strName +
           "</p><p name=\"projectversion\">1</p></project></projects>";
  };
  const std::string gb18030 = "\xB9\xA4\xB3\xCC\x81\x39\xEE\x39";  // 工程㐀, the last outside GBK
  const std::string withOutside = "'%E5%B7%A5%E7%A8%8B%E3%90%80'";
  const std::string jia = "'%E5%B7%A5%E7%A8%8B%E7%94%B2'";  // 工程甲
  struct Row {
    std::string contentType, body;
    QString shown;
    std::string asked;
  };
  const Row rows[] = {
      {"text/xml", listReply("<?xml version=\"1.0\" encoding=\"GB18030\"?>", gb18030), "工程?", withOutside},
      {"text/xml; charset=GBK", listReply("", Cp("工程甲")), "工程甲", jia},
      {"text/xml;charset=\"gb18030\"", listReply("", gb18030), "工程?", withOutside},
      {"text/xml; charset=UTF-8", listReply("<?xml version='1.0' encoding='gb2312'?>", Cp("工程甲")), "工程甲", jia},
      {"application/xml; charset=utf-8", listReply("", "工程㐀"), "工程?", withOutside},
      {"text/xml", listReply("", "工程甲"), "工程甲", jia},
      {"text/xml; charset=Big5", listReply("", "\xC1\x63\xC5\xE9"), "繁體", "'%E7%B9%81%E9%AB%94'"},
      {"text/xml; charset=GBK", "\xFE\xFF" + Utf16(listReply("", "工程甲"), true), "工程甲", jia},
      // A declaration in UTF-16 tells it without a byte order mark; one in single bytes
      // that names UTF-16 cannot be.
      {"text/xml", Utf16(listReply("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "工程甲"), false), "工程甲", jia},
      {"text/xml", listReply("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "工程甲"), "工程甲", jia},
      // GBK declared as UTF-8 is read as undeclared.
      {"text/xml; charset=UTF-8", listReply("", Cp("工程甲")), "工程甲", jia},
  };
  const std::string path = TempDir() + "/got.vqp";
  for (const Row& row : rows) {
    Prompts().Clear();
    m_server.SetReply("GetProjs", FakeReply().Header("Content-Type", row.contentType).Body(row.body));
    Prompts()
        .AnswerModal([&row](ModalDialog& dialog) {
          if (List(dialog)->topLevelItemCount() != 1) {
            ADD_FAILURE() << "no row: " << row.contentType;
            return Press(dialog, "IDCANCEL");
          }
          EXPECT_EQ(List(dialog)->topLevelItem(0)->text(0), row.shown) << row.contentType;
          EXPECT_EQ(List(dialog)->topLevelItem(0)->text(1), QStringLiteral("1"));
          return FetchRow(0)(dialog);
        })
        .AnswerFile(path)
        .AnswerMessage(Answer::Ok);
    RunDialog();
    EXPECT_EQ(Shown(), std::vector<std::string>{"提取工程成功！"}) << row.contentType;
    EXPECT_EQ(m_server.Requests().back().Param("project"), row.asked) << row.contentType;
  }
}

// The columns are laid out on the list as the dialog shows it: every visible one has
// room, and together they fit, also once the rows need a scroll bar.
TEST_F(FetchTest, TheColumnsFitTheListAsShown) {
  for (int nRows : {2, 60}) {
    std::vector<std::vector<std::string>> projects;
    for (int i = 0; i < nRows; ++i) projects.push_back({"工程" + std::to_string(i), "1", "2024-05-06", "2024-06-01", "li"});
    m_server.SetReply("GetProjs", FakeReply().Body(ProjectList(projects)));
    Prompts().Clear();
    Prompts().AnswerModal([nRows](ModalDialog& dialog) {
      auto* pDialog = static_cast<QDialog*>(dialog.Object());
      pDialog->show();
      QApplication::processEvents();
      QTreeWidget* pList = List(dialog);
      EXPECT_EQ(pList->topLevelItemCount(), nRows);
      int nTotal = 0;
      for (int c = 0; c < 5; ++c) {
        EXPECT_FALSE(pList->isColumnHidden(c)) << c;
        EXPECT_GT(pList->columnWidth(c), 40) << c;
        nTotal += pList->columnWidth(c);
      }
      EXPECT_TRUE(pList->isColumnHidden(5));
      EXPECT_LE(nTotal, pList->viewport()->width()) << nRows;
      EXPECT_GT(nTotal, pList->viewport()->width() - 40) << nRows;
      EXPECT_FALSE(pList->horizontalScrollBar()->isVisible()) << nRows;
      pDialog->hide();
      return Press(dialog, "IDCANCEL");
    });
    RunDialog();
  }
}

}  // namespace
}  // namespace vtr::test
