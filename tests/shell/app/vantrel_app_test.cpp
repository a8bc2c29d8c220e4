// The application: command line, start-up, recent files, the procedure-window template and
// the settings texts.
#include <QDockWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <functional>

#include "editor/document/vantrel_doc.h"
#include "platform/codepage.h"
#include "resources/command_ids.h"
#include "shell/app/doc_template.h"
#include "shell/app/recent_file_list.h"
#include "tests/shell/shell_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using ShellApp = ShellTest;

TEST(CommandLine, OnlyTheFourSwitchesAreSwitchesAndTheFirstOtherArgumentIsTheFile) {
  // Switches match in either case and with either "-" or "/", but only as a whole word:
  // "-Embeddingx" is taken as a file name. So is "/p", which leaves "x.vqf" as a second file that
  // is ignored.
  const struct {
    std::vector<std::string> args;
    bool bShowSplash;
    std::string strFile;
  } cases[] = {
      {{}, true, ""},
      {{"-Embedding"}, false, ""},
      {{"/embedding"}, false, ""},
      {{"-AUTOMATION"}, false, ""},
      {{"/Automation", "w.vqw"}, false, "w.vqw"},
      {{"/home/u/p.vqp"}, true, "/home/u/p.vqp"},  // a path, though it starts with "/"
      {{"/p", "x.vqf"}, true, "/p"},
      {{"-Embeddingx"}, true, "-Embeddingx"},
      {{"a.vqw", "b.vqw"}, true, "a.vqw"},
  };
  for (const auto& c : cases) {
    CCommandLineInfo info = ParseCommandLine(c.args);
    EXPECT_EQ(info.m_bShowSplash, c.bShowSplash) << ::testing::PrintToString(c.args);
    EXPECT_EQ(info.m_strFileName, c.strFile) << ::testing::PrintToString(c.args);
  }
}

// The texts keep their "&" marks, so the expected titles check the shortcut letters too.
QStringList MenuTitles(QMenuBar* pBar) {
  QStringList titles;
  for (QAction* pAction : pBar->actions()) titles << pAction->text();
  return titles;
}

TEST_F(ShellApp, StartsWithTheSplashAndAMaximisedFrameAndNoDocument) {
  Start({});
  CMainFrame* f = Frame();
  // Asserted, not just expected, because the next line goes through the pointer.
  ASSERT_NE(CSplashWnd::Instance(), nullptr);
  EXPECT_FALSE(CSplashWnd::Instance()->m_bAboutMode);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->isMaximized());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Vantrel Designer"));
  // The element type is spelled out because the bars are of different classes, from which no
  // common type could be deduced.
  for (QWidget* pBar : std::initializer_list<QWidget*>{f->m_wndToolBar, f->m_wndFlowBar, f->m_wndOtherBar,
                                                       f->m_wndStatusBar, f->m_wndWorkspaceBar})
    EXPECT_TRUE(pBar->isVisible()) << pBar->objectName().toStdString();
  EXPECT_EQ(f->WorkspaceTabs()->count(), 1);
  EXPECT_TRUE(f->MdiArea()->subWindowList().isEmpty());
  // Four menus without a document. An open procedure window brings six, as the last test of this
  // group shows.
  EXPECT_EQ(MenuTitles(f->menuBar()), (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("视图(&V)"),
                                                    QStringLiteral("工具(&T)"), QStringLiteral("帮助(&H)")}));
  // An ordinary start must not ask or report anything.
  EXPECT_TRUE(Prompts().Transcript().empty());
}

TEST_F(ShellApp, StartsWithoutTheSplashAfterASwitch) {
  Start({"/Automation"});
  EXPECT_EQ(CSplashWnd::Instance(), nullptr);
  EXPECT_TRUE(Frame()->isMaximized());
}

// Records what the frame looked like whenever a message was shown.
class WatchingPrompts : public vtr::Prompts {
 public:
  // The callback stands for the moment of the message; the answer itself comes from the scripted
  // prompts, so transcripts and queued answers work as in other tests.
  explicit WatchingPrompts(std::function<void()> onMessage) : m_onMessage(std::move(onMessage)) {}
  Answer Message(const MessageRequest& r) override {
    m_onMessage();
    // The full name is needed: inside this class plain Prompts means the base class, not the
    // function that returns the scripted prompts.
    return vtr::test::Prompts().Message(r);
  }
  std::optional<std::string> FileDialog(const FileDialogRequest& r) override {
    return vtr::test::Prompts().FileDialog(r);
  }
  bool RunModal(ModalDialog& d) override { return vtr::test::Prompts().RunModal(d); }

 private:
  std::function<void()> m_onMessage;
};

TEST_F(ShellApp, FileNamedOnTheCommandLineOpensAfterTheFrameShowsAndStaysOutOfTheRecentList) {
  // The file is never created. Opening it fails with a message, and that message is the point at
  // which the frame can be looked at.
  const std::string strPath = TempDir() + "/gone.vqw";
  bool bShownWhenOpened = false;
  WatchingPrompts watch([&] {
    CMainFrame* f = CVantrelApp::Instance()->GetMainFrame();
    // The frame pointer is tested first, since a message shown too early would find no frame. The
    // flag then stays false and the test fails without a crash.
    bShownWhenOpened = f && f->isVisible() && f->isMaximized();
  });
  vtr::SetPrompts(&watch);
  // Queued before Start because the message appears while Start is still running.
  Prompts().AnswerMessage(Answer::Ok);
  Start({strPath, "-Embedding"});
  // The watcher is a local object, so the scripted prompts go back in before it is destroyed.
  vtr::SetPrompts(&Prompts());

  EXPECT_EQ(App()->m_strOpenFile, strPath);
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"打开文件出错！"});
  EXPECT_TRUE(bShownWhenOpened);
  EXPECT_EQ(App()->GetRecentFileList()->GetCount(), 0);
  // Not even the key may exist: the failed file must reach neither the list in memory nor the
  // store.
  EXPECT_FALSE(vtr::RegKeyExists(CVantrelApp::kRecentFileKey));
}

TEST_F(ShellApp, ChosenRecentEntryMovesToTheTopEvenWhenItsFileIsGone) {
  Start();
  const std::string strDir = TempDir();
  const std::string a = strDir + "/a.vqw", b = strDir + "/b.vqp", c = strDir + "/c.vqf";
  for (const std::string& p : {a, b, c}) App()->AddToRecentFileList(p);
  Flush();  // the menu learns of the entries
  ASSERT_EQ(App()->GetRecentFileList()->Entries(), (std::vector<std::string>{c, b, a}));

  Prompts().AnswerMessage(Answer::Ok);
  // The third menu place, which holds a. Moving it to the front turns c, b, a into a, c, b,
  // although the file cannot be opened.
  Action(kFileMru1 + 2)->trigger();
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"打开文件出错！"});
  EXPECT_EQ(App()->GetRecentFileList()->Entries(), (std::vector<std::string>{a, c, b}));
  EXPECT_EQ(Frame()->m_strLastOpenedPath, a);

  // The File menu shows the new order, and the store keeps it.
  Frame()->UpdateCommandUI();
  // Only the beginning and end of the text are checked, because a long path is shortened in the
  // middle for the menu.
  EXPECT_TRUE(Action(kFileMru1)->text().startsWith(QStringLiteral("&1 ")));
  EXPECT_TRUE(Action(kFileMru1)->text().endsWith(QStringLiteral("a.vqw")));
  EXPECT_TRUE(Action(kFileMru1 + 2)->isVisible());
  // Three entries fill the first three places, so the last place has to be hidden.
  EXPECT_FALSE(Action(kFileMruLast)->isVisible());
  // A second list object that reads the store, so the check does not depend on what the
  // application holds in memory.
  CRecentFileList stored(CVantrelApp::kRecentFileKey, CVantrelApp::kRecentFileCount);
  stored.ReadList();
  EXPECT_EQ(stored.Entries(), (std::vector<std::string>{a, c, b}));
}

TEST(RecentFileList, KeepsFourNewestFirstWithoutDoublesAndPersists) {
  // A key of its own keeps this test apart from the list that the application uses.
  const std::string strKey = "Software\\Local AppWizard-Generated Applications\\Vantrel\\Recent Test";
  CRecentFileList list(strKey, 4);
  // Five paths for four places: "/1", the oldest, drops out.
  for (const char* p : {"/1", "/2", "/3", "/4", "/5"}) list.Add(p);
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/5", "/4", "/3", "/2"}));
  // Adding a path already in the list moves it to the front, and nothing drops out.
  list.Add("/3");
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/3", "/5", "/4", "/2"}));
  ASSERT_TRUE(list.WriteList());
  // Each removal moves the rest up, so index 0 twice takes away "/3" and then "/5".
  list.Remove(0);
  list.Remove(0);
  ASSERT_TRUE(list.WriteList());  // the places left empty lose their old values

  CRecentFileList reread(strKey, 4);
  reread.ReadList();
  EXPECT_EQ(reread.Entries(), (std::vector<std::string>{"/4", "/2"}));
}

TEST(RecentFileList, LongPathsAreShortenedForTheMenuKeepingTheFileName) {
  EXPECT_EQ(AbbreviatePath("/home/u/a.vqw", 30), "/home/u/a.vqw");
  // The result is 25 characters long. Keeping "/designs" as well would make it 33, over the limit
  // of 30, so whole folders are left out from there back to the first one.
  EXPECT_EQ(AbbreviatePath("/home/user/projects/2024/designs/final/order.vqp", 30),
            "/home/.../final/order.vqp");
  // The file name is never cut, even if the limit cannot be met: the result has 35 characters
  // where 20 were asked for.
  EXPECT_EQ(AbbreviatePath("/home/user/projects/a-very-long-file-name.vqp", 20),
            "/home/.../a-very-long-file-name.vqp");
}

TEST_F(ShellApp, SettingsTextsReadBackWholeAndOnlyWhenTheyFitTheBuffer) {
  Start();
  const std::string strKey = "Software\\Halvorne\\Vantrel\\Columns";
  const struct {
    const char* pszKey;
    std::string strText;
    bool bReads;
  } cases[] = {
      {nullptr, Cp("任务名称,120"), true},
      {strKey.c_str(), "", true},
      {strKey.c_str(), std::string(254, 'x'), true},   // 255 bytes with its zero
      {strKey.c_str(), std::string(255, 'x'), false},  // one byte too many
  };
  for (const auto& c : cases) {
    // Writing succeeds even for the text that is too long; the limit applies on reading.
    ASSERT_TRUE(App()->WriteRegString(c.pszKey, "Width", c.strText));
    std::string strRead = "untouched";
    EXPECT_EQ(App()->ReadRegString(c.pszKey, "Width", strRead), c.bReads) << c.strText.size();
    // A refused read must leave the caller's text alone, so a default put there beforehand
    // survives.
    EXPECT_EQ(strRead, c.bReads ? c.strText : "untouched") << c.strText.size();
  }
  std::string strRead = "untouched";
  EXPECT_FALSE(App()->ReadRegString(nullptr, "NoSuchValue", strRead));
  EXPECT_EQ(strRead, "untouched");
  // The frame's link to the editor reaches the same texts.
  EXPECT_TRUE(Frame()->ReadRegString(nullptr, "Width", strRead));
  // Still the text of the first row: the later rows wrote a value of the same name, but under
  // another key.
  EXPECT_EQ(strRead, Cp("任务名称,120"));
}

TEST_F(ShellApp, NewProcedureWindowIsMaximisedAndActiveAndCloseAllClosesEveryWindowAtOnce) {
  Start();
  std::string strDocName;
  ASSERT_TRUE(App()->GetTemplates().front()->GetDocString(strDocName, CMultiDocTemplate::docName));
  EXPECT_EQ(strDocName, "Vantrel");

  CVantrelDoc* pDoc = App()->NewProcedureDocument(Cp("采购流程"));
  ASSERT_NE(pDoc, nullptr);
  // The window state, title and menus are looked at after Flush, once pending work has been done.
  Flush();
  auto* pChild = qobject_cast<CChildFrame*>(Frame()->MdiArea()->currentSubWindow());
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->GetDocument(), pDoc);
  EXPECT_TRUE(pChild->isMaximized());
  EXPECT_TRUE(pChild->GetGraphView()->isVisible());
  EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Vantrel Designer - [采购流程]"));
  // The procedure window's menus.
  EXPECT_EQ(MenuTitles(Frame()->menuBar()),
            (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"), QStringLiteral("视图(&V)"),
                         QStringLiteral("工具(&T)"), QStringLiteral("窗口(&W)"), QStringLiteral("帮助(&H)")}));
  // One and the same command changes its label with the kind of window; the old text returns once
  // the windows are closed.
  EXPECT_EQ(Action(kViewOtherBar)->text(), QStringLiteral("编辑工具栏"));

  ASSERT_NE(App()->NewProcedureDocument("Q"), nullptr);
  Flush();
  EXPECT_EQ(Frame()->MdiArea()->subWindowList().size(), 2);
  // Opening a second window must not drop the maximised state.
  EXPECT_TRUE(Frame()->MdiArea()->currentSubWindow()->isMaximized());

  App()->CloseProcedureDocuments();
  // Checked before Flush on purpose, so a close that was merely queued would fail here.
  EXPECT_TRUE(Frame()->MdiArea()->subWindowList().isEmpty());  // not left for later
  Flush();
  EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Vantrel Designer"));
  EXPECT_EQ(MenuTitles(Frame()->menuBar()).size(), 4);
  EXPECT_EQ(Action(kViewOtherBar)->text(), QStringLiteral("其它工具栏"));
}

}  // namespace
}  // namespace vtr::test
