// Roads to the application server through the real main frame and its tree, against the
// stand-in server on 127.0.0.1: the address, logging in, submitting the open workspace or
// project from the Tools menu and one project from the tree, and listing and fetching.
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "resources/command_ids.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "server/submit_upload.h"
#include "server/app_server.h"
#include "shell/exchange/app_srv_dlg.h"
#include "shell/exchange/dlg_submit.h"
#include "tests/shell/document_fixture.h"
#include "tests/shell/exchange/exchange_fixture.h"

namespace vtr::test {
namespace {

namespace fs = std::filesystem;
using namespace vtr::cmd;
using namespace vtr::fixture;

std::unique_ptr<VTRWorkspace> Workspace() {
  auto ws = std::make_unique<VTRWorkspace>();
  ws->SetString("Name", "W");
  ws->AddProject(SmallProject().release());
  return ws;
}

class ServerRoad : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ResetLoginState();
    // Stored before the frame is made: it reads the address when it is built.
    ASSERT_TRUE(StoreAppServer(m_server.Address()));
    Start();
    Frame()->m_exchange.m_limits.nStallSeconds = 2;
  }
  bool Enabled(int nID) {
    Frame()->UpdateCommandUI();
    return Action(nID)->isEnabled();
  }
  // 提交工程 from the tree with strServer typed into the login dialog; it goes through.
  void SubmitFromTreeTo(const QString& strServer) {
    Prompts()
        .AnswerModal(Fill({{"IDC_SERVER", strServer}, {"IDC_USER", QStringLiteral("u")}, {"IDC_PASSWORD", QStringLiteral("pw")}}))
        .AnswerMessage(Answer::Ok);
    ASSERT_TRUE(ChooseTreeEntry({"W", "工程"}, kTreeSubmitProject));
    EXPECT_EQ(Shown(), std::vector<std::string>{"提交成功!"});
    EXPECT_EQ(Services(m_server), (std::vector<std::string>{"ValidateUser", "FlowSubmit"}));
  }

  FakeAppServer m_server;
};

TEST_F(ServerRoad, TheAddressComesFromTheSettingsAndTheAddressDialogChangesIt) {
  EXPECT_EQ(Frame()->m_strAppServer, m_server.Address());
  Prompts().AnswerModal([this](ModalDialog& dialog) {
    auto* pDialog = static_cast<QDialog*>(dialog.Object());
    EXPECT_EQ(dialog.DialogName(), "CAppSrvDlg");
    EXPECT_EQ(pDialog->findChild<QLineEdit*>(QStringLiteral("IDC_SERVER"))->text(),
              QString::fromStdString(m_server.Address()));
    return FillAndPress(dialog, {{"IDC_SERVER", QStringLiteral("host:8080")}});
  });
  ASSERT_TRUE(Frame()->OnCommand(kToolsServer));
  EXPECT_EQ(Frame()->m_strAppServer, "host:8080");
  EXPECT_EQ(ReadAppServer(), "host:8080");
  EXPECT_TRUE(m_server.Requests().empty());
}

// Blanks around an address, as it comes pasted, are dropped wherever the address is read:
// the address dialog, the login dialog and the stored setting.
TEST_F(ServerRoad, BlanksAroundTheAddressAreDroppedWhereverItIsRead) {
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *Workspace())));
  const QString address = QString::fromStdString(m_server.Address());
  Prompts()
      .AnswerModal([&](ModalDialog& dialog) {
        EXPECT_FALSE(FillAndPress(dialog, {{"IDC_SERVER", QStringLiteral(" \t ")}}));
        return FillAndPress(dialog, {{"IDC_SERVER", " " + address + " "}});
      })
      .AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Frame()->OnCommand(kToolsServer));
  EXPECT_EQ(Shown(), std::vector<std::string>{"请输入服务器名称或地址"});
  EXPECT_EQ(Frame()->m_strAppServer, m_server.Address());
  EXPECT_EQ(ReadAppServer(), m_server.Address());

  Prompts().Clear();
  ASSERT_NO_FATAL_FAILURE(SubmitFromTreeTo("\t http://" + address + "/ "));
  EXPECT_EQ(Frame()->m_strAppServer, "http://" + m_server.Address() + "/");
  EXPECT_EQ(ReadAppServer(), "http://" + m_server.Address() + "/");
  ASSERT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));

  ASSERT_TRUE(RegSetValue("Software\\Halvorne\\Vantrel\\Settings", "appserver", "\t " + m_server.Address() + " \r\n"));
  EXPECT_EQ(ReadAppServer(), m_server.Address());
}

// The blanks and invisible format characters that an input method or a web page puts
// around an address are dropped too, before the address becomes the designer's text.
TEST_F(ServerRoad, UnicodeBlanksAroundTheAddressAreDroppedWhereverItIsRead) {
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *Workspace())));
  const QString address = QString::fromStdString(m_server.Address());
  const QString before = QStringLiteral("\u3000\u00A0\u200B\uFEFF\u2060 ");
  const QString after = QStringLiteral("\u200E\u2028\u3000\u00A0\uFEFF\r\n");
  Prompts().AnswerModal(Fill({{"IDC_SERVER", before + address + after}}));
  ASSERT_TRUE(Frame()->OnCommand(kToolsServer));
  EXPECT_EQ(Frame()->m_strAppServer, m_server.Address());
  EXPECT_EQ(ReadAppServer(), m_server.Address());

  Frame()->m_strAppServer = "elsewhere";
  ASSERT_NO_FATAL_FAILURE(SubmitFromTreeTo(before + "http://" + address + after));
  EXPECT_EQ(Frame()->m_strAppServer, "http://" + m_server.Address());
  EXPECT_EQ(ReadAppServer(), "http://" + m_server.Address());
  ASSERT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));

  // The full-width space is the one of them that code page 936 can store.
  ASSERT_TRUE(RegSetValue("Software\\Halvorne\\Vantrel\\Settings", "appserver",
                          Cp("\u3000") + m_server.Address() + Cp("\u3000")));
  EXPECT_EQ(ReadAppServer(), m_server.Address());
}

// A password typed into the address is refused before anything is stored: Settings.key is
// readable by every local user. The dialog stays with what was typed, so that the user can
// take the password out; an older settings file holding one is neither shown nor used.
TEST_F(ServerRoad, AnAddressWithUserInformationIsRefusedBeforeItIsStored) {
  const std::string strKeyFile = RegKeyFile("Software\\Halvorne\\Vantrel\\Settings");
  const std::string strStored = ReadFile(strKeyFile);
  const QString address = QString::fromStdString(m_server.Address());
  const QString typed[] = {"http://admin:pw@" + address, "admin:pw%40" + address + "/ctx", "//admin:pw@host:8080"};
  for (const QString& text : typed) {
    Prompts().Clear();
    const auto refused = [&](ModalDialog& dialog, const char* pszDialog) {
      EXPECT_EQ(dialog.DialogName(), pszDialog);
      EditTexts edits{{"IDC_SERVER", text}};
      if (dialog.DialogName() == "CDlgSubmit") edits.insert(edits.end(), {{"IDC_USER", "u"}, {"IDC_PASSWORD", "pw"}});
      EXPECT_FALSE(FillAndPress(dialog, edits));
      auto* pEdit = static_cast<QDialog*>(dialog.Object())->findChild<QLineEdit*>(QStringLiteral("IDC_SERVER"));
      EXPECT_EQ(pEdit->text(), text);
      EXPECT_EQ(ReadFile(strKeyFile), strStored) << text.toStdString();
      return FillAndPress(dialog, {}, "IDCANCEL");
    };
    Prompts()
        .AnswerModal([&](ModalDialog& dialog) { return refused(dialog, "CAppSrvDlg"); })
        .AnswerMessage(Answer::Ok)
        .AnswerModal([&](ModalDialog& dialog) { return refused(dialog, "CDlgSubmit"); })
        .AnswerMessage(Answer::Ok);
    EXPECT_TRUE(Frame()->OnCommand(kToolsServer));
    EXPECT_TRUE(Frame()->OnCommand(kToolsFetch));
    EXPECT_EQ(Shown(), std::vector<std::string>(2, "错误 - 连接不到服务器!")) << text.toStdString();
    EXPECT_TRUE(Prompts().Transcript()[1].message.systemModal);
    EXPECT_EQ(Frame()->m_strAppServer, m_server.Address());
    EXPECT_EQ(g_dlgSubmit.m_strPassword, "");
  }
  EXPECT_TRUE(m_server.Requests().empty());
  EXPECT_EQ(ReadFile(strKeyFile).find("pw"), std::string::npos);

  // A settings file from before, holding a password: the next start neither shows nor
  // uses it.
  ASSERT_TRUE(RegSetValue("Software\\Halvorne\\Vantrel\\Settings", "appserver", "http://admin:pw@" + m_server.Address()));
  m_pApp.reset();
  Flush();
  Start();
  EXPECT_EQ(Frame()->m_strAppServer, "");
  Prompts().Clear();
  const auto empty = [](ModalDialog& dialog) {
    auto* pEdit = static_cast<QDialog*>(dialog.Object())->findChild<QLineEdit*>(QStringLiteral("IDC_SERVER"));
    EXPECT_EQ(pEdit->text(), QString()) << dialog.DialogName();
    return FillAndPress(dialog, {}, "IDCANCEL");
  };
  Prompts().AnswerModal(empty).AnswerModal(empty);
  EXPECT_TRUE(Frame()->OnCommand(kToolsServer));
  EXPECT_TRUE(Frame()->OnCommand(kToolsFetch));
  EXPECT_EQ(Prompts().Transcript().size(), 2u);
  EXPECT_TRUE(m_server.Requests().empty());
}

// A project name of any length is shown cut as a refusal is, so that the list paints at
// once; the fetch asks for the whole name and offers a file named after it.
TEST_F(ServerRoad, TheFetchListShowsEachTextBoundedAndFetchesTheWholeName) {
  std::string strBytes;
  ASSERT_TRUE(WriteRecordBytes(FileProject, *SmallProject(), strBytes));
  const std::string strName = std::string(300, 'n') + std::string(300, 'm');
  const std::string strLines = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "v" + std::to_string(i) + "\n";
    return s;
  }();
  m_server.SetReply("GetProjs", FakeReply().Body(ProjectList({{strName, strLines, std::string(4000, 'd')}})));
  m_server.SetReply("FetchProject", FakeReply().Body(strBytes));
  const std::string strFetched = PathOf("fetched.vqp");
  Prompts()
      .AnswerModal(LogIn())
      .AnswerModal([&](ModalDialog& dialog) {
        auto* pList = static_cast<QDialog*>(dialog.Object())->findChild<QTreeWidget*>(QStringLiteral("IDC_LIST"));
        EXPECT_EQ(pList->topLevelItemCount(), 1);
        QTreeWidgetItem* pRow = pList->topLevelItem(0);
        const std::pair<int, std::string> cells[] = {{0, strName}, {1, strLines}, {2, std::string(4000, 'd')}};
        for (const auto& [nColumn, strWhole] : cells) {
          const std::string shown = pRow->text(nColumn).toStdString();
          EXPECT_EQ(shown, Cp936ToUtf8(ReplyTextToShow(strWhole))) << nColumn;
          EXPECT_LT(shown.size(), 600u) << nColumn;
        }
        pRow->setSelected(true);
        return FillAndPress(dialog, {}, "IDC_FETCH");
      })
      .AnswerFile(strFetched)
      .AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Frame()->OnCommand(kToolsFetch));
  EXPECT_EQ(Shown(), std::vector<std::string>{"提取工程成功！"});
  EXPECT_EQ(Prompts().Transcript()[2].file.initialName, SuggestedFileName(strName, ".vqp"));
  EXPECT_EQ(m_server.Requests().back().Param("project"), "'" + strName + "'");
  EXPECT_EQ(ReadFile(strFetched), strBytes);
}

// Tools/提取工程 with a refused login ends at its message; the tree's 提取工程 with an
// accepted one lists the server's projects and fetches one into a file that then opens.
TEST_F(ServerRoad, ARefusedLoginStopsAndAnAcceptedOneListsAndFetches) {
  m_server.SetReply("ValidateUser", FakeReply().Body("<r><result>false</result></r>"));
  Prompts().AnswerModal(LogIn(QStringLiteral("u"), QStringLiteral("bad"))).AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Frame()->OnCommand(kToolsFetch));
  EXPECT_EQ(Shown(), std::vector<std::string>{"错误 - 无效用户名或口令!"});
  EXPECT_TRUE(Prompts().Transcript().back().message.systemModal);
  EXPECT_EQ(Services(m_server), std::vector<std::string>{"ValidateUser"});

  std::string strBytes;
  ASSERT_TRUE(WriteRecordBytes(FileProject, *SmallProject(), strBytes));
  m_server.SetReply("ValidateUser", FakeReply().Body("<r><result>true</result></r>"));
  m_server.SetReply("GetProjs", FakeReply().Body(
                                    "<projects><project><p name=\"name\">工程</p><p name=\"projectversion\">2</p>"
                                    "</project></projects>"));
  m_server.SetReply("FetchProject", FakeReply().Body(strBytes));
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *Workspace())));
  const std::string strFetched = PathOf("fetched.vqp");
  Prompts().Clear();
  Prompts()
      .AnswerModal([](ModalDialog& dialog) {
        // The name typed last time comes back.
        auto* pDialog = static_cast<QDialog*>(dialog.Object());
        EXPECT_EQ(pDialog->findChild<QLineEdit*>(QStringLiteral("IDC_USER"))->text(), QStringLiteral("u"));
        return FillAndPress(dialog, {{"IDC_PASSWORD", QStringLiteral("pw")}});
      })
      .AnswerModal([](ModalDialog& dialog) {
        auto* pList = static_cast<QDialog*>(dialog.Object())->findChild<QTreeWidget*>(QStringLiteral("IDC_LIST"));
        EXPECT_EQ(pList->topLevelItemCount(), 1);
        pList->topLevelItem(0)->setSelected(true);
        return FillAndPress(dialog, {}, "IDC_FETCH");
      })
      .AnswerFile(strFetched)
      .AnswerMessage(Answer::Ok);
  ASSERT_TRUE(ChooseTreeEntry({"W"}, kTreeFetchProject));
  EXPECT_EQ(Shown(), std::vector<std::string>{"提取工程成功！"});
  EXPECT_EQ(Services(m_server),
            (std::vector<std::string>{"ValidateUser", "ValidateUser", "GetProjs", "FetchProject"}));
  EXPECT_EQ(ReadFile(strFetched), strBytes);
  EXPECT_EQ(Frame()->m_strLastUser, "u");

  ASSERT_TRUE(Open(strFetched));
  EXPECT_EQ(Frame()->m_nDocKind, 2);
  EXPECT_EQ(ItemLine(Tree()->topLevelItem(0), 0), "工程 2 1/1");
}

TEST_F(ServerRoad, ToolsSubmitChecksSavesAndUploadsTheWorkspaceFile) {
  // Something to submit: a workspace with a project, or a project.
  EXPECT_FALSE(Enabled(kToolsSubmit));
  VTRWorkspace empty;
  empty.SetString("Name", "E");
  ASSERT_TRUE(Open(Write("e.vqw", FileWorkspace, empty)));
  EXPECT_FALSE(Enabled(kToolsSubmit));
  const std::string ws = Write("w.vqw", FileWorkspace, *Workspace());
  ASSERT_TRUE(Open(ws));
  ASSERT_TRUE(Enabled(kToolsSubmit));

  // An edit not saved yet goes to the server too.
  OpenWorkspace()->m_pRecord->SetString("Desc", "changed");
  Frame()->SetModified(false);
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  Action(kToolsSubmit)->trigger();
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交成功!"});
  EXPECT_EQ(Prompts().Transcript()[0].dialogName, "CDlgSubmit");
  EXPECT_EQ(Frame()->StatusPaneText(0), QStringLiteral("存储成功"));
  EXPECT_FALSE(OpenWorkspace()->m_bModified);
  EXPECT_EQ(Reread<VTRWorkspace>(ws)->GetString("Desc"), "changed");
  auto requests = m_server.Requests();
  ASSERT_EQ(Services(m_server), (std::vector<std::string>{"ValidateUser", "FlowSubmit"}));
  EXPECT_EQ(UploadedPath(requests[1]), ws);
  EXPECT_EQ(UploadedBytes(requests[1]), ReadFile(ws));

  // A definition that fails the check shows its report and the refusal, and is neither
  // saved nor sent.
  OpenWorkspace()->m_arrProjects[0]->m_arrProcedures[0]->m_pRecord->SetString("URL", "");
  Frame()->SetModified(false);
  Prompts().Clear();
  Prompts().AnswerModal(true).AnswerMessage(Answer::Ok);
  Action(kToolsSubmit)->trigger();
  ASSERT_EQ(Prompts().Transcript().size(), 2u);
  EXPECT_EQ(Prompts().Transcript()[0].dialogName, "CCheckRepDlg");
  EXPECT_EQ(Prompts().Transcript()[1].Text(), "作业程序定义不合法, 不能提交");
  EXPECT_EQ(Prompts().Transcript()[1].message.icon, MsgIcon::Information);
  EXPECT_EQ(m_server.Requests().size(), 2u);
  EXPECT_TRUE(OpenWorkspace()->m_bModified);
  EXPECT_FALSE(Reread<VTRWorkspace>(ws)->GetAt(0)->GetProcedure(0)->GetString("URL").empty());
}

// A project without a file is saved through Save As first; a cancelled Save As ends the
// road before the login, silently.
TEST_F(ServerRoad, ToolsSubmitOfAProjectWithoutAFileAsksForOneFirst) {
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *SmallProject())));
  OpenProject()->m_strPath.clear();  // as one never saved
  Prompts().AnswerFile(std::nullopt);
  Action(kToolsSubmit)->trigger();
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(Prompts().Transcript().size(), 1u);
  EXPECT_TRUE(m_server.Requests().empty());

  const std::string path = PathOf("named.vqp");
  Prompts().Clear();
  Prompts().AnswerFile(path).AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  Action(kToolsSubmit)->trigger();
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交成功!"});
  EXPECT_EQ(OpenProject()->m_strPath, path);
  ASSERT_EQ(m_server.Requests().size(), 2u);
  EXPECT_EQ(UploadedPath(m_server.Requests()[1]), path);
  EXPECT_EQ(UploadedBytes(m_server.Requests()[1]), ReadFile(path));
}

// Every file under the temporary folder.
std::vector<std::string> TemporaryFiles() {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(fs::temp_directory_path()))
    out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The tree's 提交工程 on a project of a workspace, which has no file of its own: its bytes
// go to the server without a copy on disk while the upload waits, so that nothing that
// ends the program then can leave one behind, and the project is left as it was.
TEST_F(ServerRoad, TreeSubmitOfAProjectWithoutAFileLeavesNoCopyOnDisk) {
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *Workspace())));
  Frame()->SetModified(false);
  const std::vector<std::string> before = TemporaryFiles();
  std::string strCopy;
  bool bCopyOnDisk = true;
  std::vector<std::string> during;
  m_server.SetHandler("FlowSubmit", [&](const RecordedRequest& request) {
    strCopy = UploadedPath(request);
    bCopyOnDisk = fs::exists(strCopy);
    during = TemporaryFiles();
    return FakeReply().Body("success");
  });
  Prompts().AnswerModal(LogIn(QStringLiteral("tree"))).AnswerMessage(Answer::Ok);
  ASSERT_TRUE(ChooseTreeEntry({"W", "工程"}, kTreeSubmitProject));
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交成功!"});
  EXPECT_FALSE(bCopyOnDisk) << strCopy;
  EXPECT_EQ(during, before);
  // The part still names a file of the temporary folder, as the server has always had it.
  EXPECT_EQ(fs::path(strCopy).parent_path(), fs::temp_directory_path());
  EXPECT_EQ(fs::path(strCopy).extension(), ".vqp");
  CVTRProject* pProject = OpenWorkspace()->m_arrProjects[0];
  std::string strExpected;
  ASSERT_TRUE(WriteRecordBytes(FileProject, *pProject->m_pRecord, strExpected));
  EXPECT_EQ(UploadedBytes(m_server.Requests()[1]), strExpected);
  ASSERT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));
  EXPECT_EQ(TemporaryFiles(), before);
  EXPECT_TRUE(pProject->m_strPath.empty());
  EXPECT_TRUE(OpenWorkspace()->m_bModified);
  EXPECT_EQ(Frame()->m_strLastUser, "tree");
}

// While a request waits for the server the window cannot repaint: the wait cursor shows
// for the user check, the project list, the fetch and the upload, on every route, and
// is gone whenever the user has something to read or answer.
TEST_F(ServerRoad, TheWaitCursorShowsWhileTheServerWorks) {
  std::string strBytes;
  ASSERT_TRUE(WriteRecordBytes(FileProject, *SmallProject(), strBytes));
  std::mutex mutex;
  std::vector<std::string> seen;
  const auto watch = [&](const std::string& service, const FakeReply& reply) {
    m_server.SetHandler(service, [&, service, reply](const RecordedRequest&) {
      const QCursor* pCursor = QApplication::overrideCursor();
      const bool bWait = pCursor && pCursor->shape() == Qt::WaitCursor;
      std::lock_guard lock(mutex);
      seen.push_back(service + (bWait ? " wait" : " arrow"));
      return reply;
    });
  };
  watch("ValidateUser", FakeReply().Body("<r><result>true</result></r>"));
  watch("GetProjs", FakeReply().Body(ProjectList({{"Q", "1"}})));
  watch("FetchProject", FakeReply().Body(strBytes));
  watch("FlowSubmit", FakeReply().Body("success"));
  const auto noCursor = [](ModalDialog& dialog) {
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << dialog.DialogName();
    return FillAndPress(dialog, {{"IDC_USER", QStringLiteral("u")}, {"IDC_PASSWORD", QStringLiteral("pw")}});
  };

  const std::string ws = Write("w.vqw", FileWorkspace, *Workspace());
  ASSERT_TRUE(Open(ws));
  Prompts()
      .AnswerModal(noCursor)
      .AnswerModal([](ModalDialog& dialog) {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        auto* pList = static_cast<QDialog*>(dialog.Object())->findChild<QTreeWidget*>(QStringLiteral("IDC_LIST"));
        pList->topLevelItem(0)->setSelected(true);
        return FillAndPress(dialog, {}, "IDC_FETCH");
      })
      .AnswerFile(PathOf("fetched.vqp"))
      .AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Frame()->OnCommand(kToolsFetch));
  Prompts().AnswerModal(noCursor).AnswerMessage(Answer::Ok);
  Action(kToolsSubmit)->trigger();
  Prompts().AnswerModal(noCursor).AnswerMessage(Answer::Ok);
  ASSERT_TRUE(ChooseTreeEntry({"W", "工程"}, kTreeSubmitProject));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"提取工程成功！", "提交成功!", "提交成功!"}));
  ASSERT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen, (std::vector<std::string>{"ValidateUser wait", "GetProjs wait", "FetchProject wait",
                                            "ValidateUser wait", "FlowSubmit wait", "ValidateUser wait",
                                            "FlowSubmit wait"}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The address kept with a scheme and a context path, as a user types one for a servlet
// container that tells "/Ctx" from "/CTX": the tree's 提交工程 sends both as typed.
TEST_F(ServerRoad, TreeSubmitSendsTheAddressAsTyped) {
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *Workspace())));
  m_server.SetContextPath("/Ctx");
  Frame()->m_strAppServer = "http://" + m_server.Address() + "/Ctx";
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::Ok);
  ASSERT_TRUE(ChooseTreeEntry({"W", "工程"}, kTreeSubmitProject));
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交成功!"});
  const auto requests = m_server.Requests();
  ASSERT_EQ(Services(m_server), (std::vector<std::string>{"ValidateUser", "FlowSubmit"}));
  EXPECT_TRUE(requests[0].strTarget.starts_with("/Ctx/servlet/com.tesk.quorbine.designer.ValidateUser?"));
  EXPECT_EQ(requests[1].strTarget, "/Ctx/servlet/com.tesk.quorbine.designer.FlowSubmit");
  EXPECT_EQ(Frame()->m_strAppServer, "http://" + m_server.Address() + "/Ctx");
  ASSERT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));
}

// A server that takes the upload and never answers: No at the wait question reports the
// failure at once, and nothing is shown when the abandoned upload ends.
TEST_F(ServerRoad, AStalledTreeSubmissionAnsweredNoFailsAndShowsNothingLater) {
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *Workspace())));
  m_server.SetReply("FlowSubmit", FakeReply().Delay(kForever));
  Frame()->m_exchange.m_waitStep = std::chrono::milliseconds(20);
  Prompts().AnswerModal(LogIn()).AnswerMessage(Answer::No).AnswerMessage(Answer::Ok);
  ASSERT_TRUE(ChooseTreeEntry({"W", "工程"}, kTreeSubmitProject));
  EXPECT_EQ(Shown(), (std::vector<std::string>{kWaitQuestion, "提交失败!"}));
  ASSERT_TRUE(WaitForUploadWorkers(std::chrono::seconds(30)));
  Flush();
  EXPECT_EQ(Prompts().Transcript().size(), 3u);
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("vtr-submit-")) << entry.path();
}

}  // namespace
}  // namespace vtr::test
