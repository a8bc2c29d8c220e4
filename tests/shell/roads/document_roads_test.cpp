// Roads through the real main frame: opening every kind of file, close-all with every
// answer, saving and reading back, saving where nothing can be written, damaged and older
// designers' files, and Tools/Check.
#include <QPlainTextEdit>
#include <QStatusBar>
#include <sys/stat.h>

#include <filesystem>

#include "model/checkdlg/check_rep_dlg.h"
#include "resources/command_ids.h"
#include "shell/app/recent_file_list.h"
#include "tests/model/legacy/legacy_writer.h"
#include "tests/shell/document_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

// Compared in full both with the message box and with the status bar, so a failed save has to give
// the same words in both places.
constexpr const char* kSaveFailed = "存储失败, 请检查空间是否足夠与文件是否为只读";
constexpr const char* kWrongType = "文件类型出错！";

// ---------------------------------------------------------------- fixtures

// An older designer's procedure file: a start, one serial task and a stop, two flows.
std::string LegacyProcedure(std::string_view name) {
  LegacyWriter w;
  w.BeginObject("TProcedure", "Proc").Text("ProcName", name).EndObject();
  // Returns the writer with the node's object still open, so the caller can add fields of that
  // kind of node, as the serial task does with TaskName. Each call has to be closed with EndObject
  // before the next object begins.
  auto node = [&w](std::string_view cls, std::string_view icon, std::int32_t id, std::int32_t left) -> LegacyWriter& {
    return w.BeginObject(cls).Int("NodeID", id).Text("IconFile", icon).Int("Left", left).Int("Top", 10);
  };
  node("TVQStartNode", "Start.bmp", 7, 20).EndObject();
  node("TVQSerialNode", "Serial", 5, 100).Text("TaskName", Cp("审批")).EndObject();
  node("TVQStopNode", "Stop", 9, 200).EndObject();
  // The flows join tasks by NodeID, not by their order in the file: 7 to 5 to 9 is start, serial,
  // stop.
  for (auto [id, from, to] : {std::tuple{10, 7, 5}, std::tuple{11, 5, 9}})
    w.BeginObject("TVQFlowNode").Int("NodeID", id).Int("StartNodeID", from).Int("EndNodeID", to).EndObject();
  return w.Data();
}

// An older designer's project: its own block, groups, roles and two procedures.
std::string LegacyProject() {
  LegacyWriter project;
  project.BeginObject("TProject").Text("ProjectName", Cp("人事")).EndObject();
  // The group list uses CR LF and ends with a line break, the role list uses a bare LF and has
  // none at the end. The opening test expects exactly two groups and two roles from them, so both
  // forms of list are read without an empty entry.
  return MakeLegacyContainer({
      {.name = "J", .bytes = project.Data()},
      {.name = "G", .bytes = Cp("财务\r\n后勤\r\n")},
      {.name = "R", .bytes = "clerk\nhead"},
      {.name = "Leave", .bytes = LegacyProcedure("Leave")},
      {.name = "Audit", .bytes = LegacyProcedure("Audit")},
  });
}

// Built around one small project, whose ownership passes to the workspace by the release.
std::unique_ptr<VTRWorkspace> Workspace(const std::string& name) {
  auto ws = std::make_unique<VTRWorkspace>();
  ws->SetString("Name", Cp(name));
  ws->AddProject(SmallProject().release());
  return ws;
}

// A procedure file of one procedure of the small project.
std::unique_ptr<VTRProcedure> Procedure(const std::string& name) {
  // MakeLine must give it at least two tasks: the close-all cases move the one at index 1 and read
  // its position back from disk.
  auto proc = std::make_unique<VTRProcedure>();
  proc->SetString("Name", Cp(name));
  proc->SetString("URL", "http://host/p");
  MakeLine(*proc);
  return proc;
}

// Adds to the document fixture a fresh start within one test and a folder that refuses new files.
class Roads : public DocumentTest {
 protected:
  // The frame as a user leaves it when done: for the next case of a table.
  void Restart() {
    // The old application is destroyed and the events it left are worked off before Start makes
    // the next one, so that no case sees the windows or documents of the one before.
    m_pApp.reset();
    Flush();
    Start();
  }
  // Gives a path in a folder of mode 0555, which can be entered and read but takes no new file;
  // the file itself is not made. The mode bits do not bind root, so the cases that count on a
  // refused save need an ordinary user. A second call finds the folder there and locks it again.
  std::string Locked(const std::string& name) {
    const std::string dir = m_strDir + "/locked";
    std::filesystem::create_directories(dir);
    ::chmod(dir.c_str(), 0555);
    return dir + "/" + name;
  }
  // Nothing inside the folder can be deleted while it is read-only, so write access comes back
  // before the base class tears down. In tests that never called Locked the folder does not exist,
  // and the failing chmod is ignored.
  void TearDown() override {
    ::chmod((m_strDir + "/locked").c_str(), 0755);
    DocumentTest::TearDown();
  }
  // The index follows the order of Windows() and is not checked, so the window has to exist.
  CVantrelDoc* DocOf(int nWindow) const { return Windows()[static_cast<std::size_t>(nWindow)]->GetDocument(); }
};

// ---------------------------------------------------------------- opening

TEST_F(Roads, EveryKindOpensInItsOwnModeAndReplacesWhatWasOpen) {
  Start();
  const std::string ws = Write("w.vqw", FileWorkspace, *Workspace("总部"));
  const std::string proj = Write("p.vqp", FileProject, *SmallProject());
  const std::string proc = Write("f.vqf", FileProcedure, *Procedure("单独"));
  const std::string oldProj = PathOf("old.prj");
  WriteFile(oldProj, LegacyProject());
  const std::string oldProc = PathOf("old.flw");
  WriteFile(oldProc, LegacyProcedure("Leave"));
  // The rows build on one another, so their order matters: each file is opened over what the row
  // before left. The older procedure comes right after the older project to show 人事 staying in the
  // tree, and the workspace after it to show that project and the Leave window both going.
  const struct {
    std::string path;
    int nDocKind;
    std::string top;  // the tree's top line, or "" for an empty tree
    std::string rootPath;
    std::vector<std::string> windows;
    std::string procPath;  // of the one stand-alone procedure, when there is one
  } cases[] = {
      {ws, 1, "总部 1 0/0 bold", ws, {}, ""},
      {proj, 2, "工程 2 1/1", proj, {}, ""},
      {proc, 0, "", "", {"单独"}, proc},
      // Never written over in the new format: no path.
      {oldProj, 2, "人事 2 1/1", "", {}, ""},
      // Beside what is open, without close-all.
      {oldProc, 2, "人事 2 1/1", "", {"Leave"}, ""},
      {ws, 1, "总部 1 0/0 bold", ws, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(Open(c.path));
    EXPECT_EQ(Frame()->m_nDocKind, c.nDocKind);
    // A procedure alone leaves the tree without lines, and front() of an empty vector is
    // undefined, hence the test for empty before it is taken.
    const std::vector<std::string> lines = TreeLines();
    EXPECT_EQ(lines.empty() ? "" : lines.front(), c.top);
    if (c.nDocKind == 1) {
      EXPECT_EQ(OpenWorkspace()->m_strPath, c.rootPath);
    } else if (c.nDocKind == 2) {
      EXPECT_EQ(OpenProject()->m_strPath, c.rootPath);
    }
    EXPECT_EQ(WindowTitles(), c.windows);
    // Asserted, not just expected, because the lines below index the first procedure and its
    // window.
    ASSERT_EQ(Frame()->m_arrProcedures.size(), c.windows.size());
    if (!c.windows.empty()) {
      EXPECT_EQ(Frame()->m_arrProcedures[0]->m_strPath, c.procPath);
      EXPECT_TRUE(DocOf(0)->m_bStandAlone);
      EXPECT_EQ(DocOf(0)->GetProcedure(), Frame()->m_arrProcedures[0]);
    }
  }
  // Nothing was modified in any row, so replacing one document by another never asked, and reading
  // the older files gave no message either.
  EXPECT_TRUE(Prompts().Transcript().empty());
  // The older designer's project in full: its procedures, groups and roles.
  ASSERT_TRUE(Open(oldProj));
  // The blocks J, G and R do not appear as procedures. The two others both land in the main
  // folder, and the sub procedure folder stays empty.
  EXPECT_EQ(TreeLines(), (std::vector<std::string>{"人事 2 1/1", "  主作业程序 6 3/4", "    Leave 3 2/2",
                                                   "    Audit 3 2/2", "  子作业程序 10 3/4", "  组别 7 3/4",
                                                   "    财务 4 6/6", "    后勤 4 6/6", "  角色 8 3/4",
                                                   "    clerk 5 5/5", "    head 5 5/5"}));
}

TEST_F(Roads, WhatCannotBeShownIsRefusedBeforeAnythingIsClosed) {
  Start();
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *SmallProject())));
  // Makes a wrongly ordered refusal visible: if the open documents were closed before the file was
  // judged, a question about saving would turn up among the messages below.
  OpenProject()->m_bModified = true;
  VTRGroups groups;
  VTRRoles roles;
  const std::string garbage = PathOf("notes.txt");
  WriteFile(garbage, "just some words, no designer's file");
  // The first two are proper files of the designer, but of kinds that have no view of their own to
  // open in; they get the same message as the text file. A missing file gets a different one.
  for (const std::string& path : {Write("g.vqg", FileGroups, groups), Write("r.vqr", FileRoles, roles), garbage}) {
    Prompts().AnswerMessage(Answer::Ok);
    EXPECT_FALSE(Open(path)) << path;
  }
  Prompts().AnswerMessage(Answer::Ok);
  EXPECT_FALSE(Open(PathOf("missing.vqp")));
  EXPECT_EQ(Prompts().MessageTexts(), (std::vector<std::string>{kWrongType, kWrongType, kWrongType, "打开文件出错！"}));
  EXPECT_EQ(Frame()->m_nDocKind, 2);
  EXPECT_TRUE(OpenProject()->m_bModified);

  // File/Open notes only what it opened in the recent list.
  Prompts().AnswerFile(garbage).AnswerMessage(Answer::Ok);
  Action(kMyFileOpen)->trigger();
  EXPECT_EQ(App()->GetRecentFileList()->GetCount(), 0);
  const std::string proc = Write("f.vqf", FileProcedure, *Procedure("F"));
  // The project is still modified, so opening the procedure alone asks about it first; No lets it
  // go.
  Prompts().AnswerFile(proc).AnswerMessage(Answer::No);
  Action(kMyFileOpen)->trigger();
  // The last two calls are the file dialog and then the question about the project, so the dialog
  // is the one before the last: of 8 calls in all, index 6.
  EXPECT_EQ(Prompts().Transcript()[Prompts().Transcript().size() - 2].file.filter,
            "Vantrel Project(*.vqp)|*.vqp|Vantrel Workspace(*.vqw)|*.vqw|Vantrel Flow(*.vqf)|*.vqf|All Files(*.*)|*.*||");
  EXPECT_EQ(App()->GetRecentFileList()->GetAt(0), proc);
}

TEST_F(Roads, OpeningOverAModifiedWorkspaceAsksFirst) {
  Start();
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *Workspace("总部"))));
  const std::string proj = Write("p.vqp", FileProject, *SmallProject());
  const std::string proc = Write("f.vqf", FileProcedure, *Procedure("F"));
  const std::string old = PathOf("old.prj");
  WriteFile(old, LegacyProject());
  OpenWorkspace()->m_bModified = true;
  const std::string question = "工作空间: 总部已被修改，是否存储";

  // A project or an older designer's project is not read after a Cancel.
  for (const std::string& path : {proj, old}) {
    // One answer is queued for each path, and the comparison of the messages after the loop shows
    // that each attempt asked exactly once.
    Prompts().AnswerMessage(Answer::Cancel);
    EXPECT_FALSE(Open(path));
    EXPECT_EQ(Frame()->m_nDocKind, 1);
    EXPECT_EQ(TreeLines().front(), "总部 1 0/0 bold");
  }
  EXPECT_EQ(Prompts().MessageTexts(), (std::vector<std::string>{question, question}));
  const ScriptedPrompts::Call& asked = Prompts().Transcript()[0];
  EXPECT_EQ(asked.Caption(), "Vantrel");
  EXPECT_EQ(asked.message.buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(asked.message.icon, MsgIcon::Question);

  // A procedure file opens beside it after a Cancel, and alone after a No.
  Prompts().AnswerMessage(Answer::Cancel);
  ASSERT_TRUE(Open(proc));
  EXPECT_EQ(Frame()->m_nDocKind, 1);
  EXPECT_TRUE(OpenWorkspace()->m_bModified);
  EXPECT_EQ(WindowTitles(), std::vector<std::string>{"F"});
  Prompts().AnswerMessage(Answer::No);
  ASSERT_TRUE(Open(proc));
  // The workspace is gone this time, and so is the F opened beside it a moment ago: one window and
  // one procedure are left, not two. That first F was unmodified, so the single No was enough.
  EXPECT_EQ(Frame()->m_nDocKind, 0);
  EXPECT_TRUE(TreeLines().empty());
  EXPECT_EQ(WindowTitles(), std::vector<std::string>{"F"});
  EXPECT_EQ(Frame()->m_arrProcedures.size(), 1u);

  // Opening the file that is open and modified: Yes saves it, and what opens is what
  // was saved.
  ASSERT_TRUE(Open(proj));
  OpenProject()->m_pRecord->SetString("Desc", "changed");
  // The text was set directly on the record, so the flag that brings up the question is set by
  // hand.
  OpenProject()->m_bModified = true;
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Open(proj));
  // Had the file been read before the answer was carried out, the old text would be back here.
  EXPECT_EQ(OpenProject()->m_pRecord->GetString("Desc"), "changed");
  EXPECT_FALSE(OpenProject()->m_bModified);
}

// ---------------------------------------------------------------- close-all

// A modified workspace and two modified stand-alone procedures beside it.
class CloseAllRoad : public Roads {
 protected:
  // Leaves three documents open, each with a change that is not on disk. The flags choose whether
  // P1 still knows its file and whether the workspace's folder refuses the save.
  void SetUpDocuments(bool bP1HasPath = true, bool bWorkspaceLocked = false) {
    m_strWs = bWorkspaceLocked ? Locked("w.vqw") : PathOf("w.vqw");
    // Locked has just closed the folder, but the workspace file must first exist in it. It is
    // opened for this one write and closed again, so the later save meets a read-only folder and
    // an existing file.
    if (bWorkspaceLocked) ::chmod((m_strDir + "/locked").c_str(), 0755);
    ASSERT_TRUE(SaveRecordFile(m_strWs, FileWorkspace, *Workspace("总部")));
    if (bWorkspaceLocked) ::chmod((m_strDir + "/locked").c_str(), 0555);
    m_strP1 = Write("p1.vqf", FileProcedure, *Procedure("P1"));
    m_strP2 = Write("p2.vqf", FileProcedure, *Procedure("P2"));
    // Taken before anything is opened or changed, as the state that Written compares with.
    m_arrBefore = {ReadFile(m_strWs), ReadFile(m_strP1), ReadFile(m_strP2)};
    ASSERT_TRUE(Open(m_strWs));
    OpenWorkspace()->m_pRecord->SetString("Desc", "changed");
    // The false does not clear the mark: the cases rely on the workspace being modified after this
    // call, and so do the Cancel answers queued below. The same holds for MarkProcedureModified.
    Frame()->SetModified(false);
    for (const std::string& path : {m_strP1, m_strP2}) {
      // The workspace is asked about first and a Cancel ends the round, so one answer is enough
      // for P2 as well, although P1 is modified by then.
      Prompts().AnswerMessage(Answer::Cancel);  // the workspace stays
      ASSERT_TRUE(Open(path));
      CVantrelDoc* pDoc = Windows().back()->GetDocument();
      // A real change of position, so that a saved file differs from the bytes kept above. The
      // same 7777 is later looked for as ptAtX of task 1.
      pDoc->GetProcedure()->m_graphList.GetAt(1)->m_ptPos = {7777, -7777};
      Frame()->MarkProcedureModified(pDoc, false);
    }
    // Without a path, a Yes for P1 has to go through Save As.
    if (!bP1HasPath) Frame()->m_arrProcedures[0]->m_strPath.clear();
    // Drops the two questions asked while setting up, so a test's transcript starts with its own
    // calls; this has to stay the last step.
    Prompts().Clear();
  }
  // Which files changed on disk: workspace, P1, P2.
  std::vector<bool> Written() const {
    // Compares contents, not times: a save that wrote the same bytes would count as not written,
    // which is why every document is given a change.
    return {ReadFile(m_strWs) != m_arrBefore[0], ReadFile(m_strP1) != m_arrBefore[1],
            ReadFile(m_strP2) != m_arrBefore[2]};
  }
  // Reads the workspace and both procedures without checking that they are there, so it may be
  // called only when nothing was closed.
  std::vector<bool> Modified() const {
    return {OpenWorkspace()->m_bModified, Frame()->m_arrProcedures[0]->m_bModified,
            Frame()->m_arrProcedures[1]->m_bModified};
  }

  std::string m_strWs, m_strP1, m_strP2;
  std::vector<std::string> m_arrBefore;
};

TEST_F(CloseAllRoad, EveryAnswerLeavesWhatItSaysOpenAndOnDisk) {
  const std::string ws = "工作空间: 总部已被修改，是否存储";
  const std::string p1 = "主作业程序: P1已被修改，是否存储";
  const std::string p2 = "主作业程序: P2已被修改，是否存储";
  enum Setup { Plain, P1WithoutPath, WorkspaceLocked };
  // Documents are asked about in the order workspace, P1, P2, and nothing closes until all are
  // settled. In "No, Yes, Cancel" P1 is written and P2 stops the round, so all three stay open.
  // The workspace then counts as unmodified although its change is not on disk: a No clears the
  // mark even when a later answer cancels. A failed save, by contrast, keeps it.
  const struct {
    const char* what;
    Setup setup;
    std::vector<Answer> answers;
    bool bCancelSaveAs;
    std::vector<std::string> messages;
    bool bClosed;
    std::vector<bool> written;
    std::vector<bool> modified;  // when nothing was closed
  } cases[] = {
      {"Yes to all", Plain, {Answer::Yes, Answer::Yes, Answer::Yes}, false, {ws, p1, p2}, true, {true, true, true}, {}},
      {"No to all", Plain, {Answer::No, Answer::No, Answer::No}, false, {ws, p1, p2}, true, {false, false, false}, {}},
      {"Cancel", Plain, {Answer::Cancel}, false, {ws}, false, {false, false, false}, {true, true, true}},
      {"Yes, Cancel", Plain, {Answer::Yes, Answer::Cancel}, false, {ws, p1}, false, {true, false, false},
       {false, true, true}},
      {"No, Yes, Cancel", Plain, {Answer::No, Answer::Yes, Answer::Cancel}, false, {ws, p1, p2}, false,
       {false, true, false}, {false, false, true}},
      {"a failing save", WorkspaceLocked, {Answer::Yes}, false, {ws, kSaveFailed}, false, {false, false, false},
       {true, true, true}},
      {"a cancelled Save As", P1WithoutPath, {Answer::No, Answer::Yes}, true, {ws, p1}, false,
       {false, false, false}, {false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder. TearDown reaches only the last one, so every pass ends by
    // giving its own locked folder write access back.
    m_strDir = TempDir();
    Restart();
    SetUpDocuments(c.setup != P1WithoutPath, c.setup == WorkspaceLocked);
    // All answers are queued before the command, which takes them in turn while it runs. The Ok
    // for the failure message comes after the Yes that leads to it.
    for (Answer a : c.answers) Prompts().AnswerMessage(a);
    if (c.bCancelSaveAs) Prompts().AnswerFile(std::nullopt);
    if (c.setup == WorkspaceLocked) Prompts().AnswerMessage(Answer::Ok);
    Action(kMyFileClose)->trigger();
    Flush();
    // Equality also shows what was not asked: after a Cancel or a failure no further document
    // comes up.
    EXPECT_EQ(Prompts().MessageTexts(), c.messages);
    EXPECT_EQ(Written(), c.written);
    if (c.bClosed) {
      EXPECT_TRUE(Windows().empty());
      EXPECT_TRUE(Frame()->m_arrProcedures.empty());
      EXPECT_TRUE(TreeLines().empty());
      EXPECT_EQ(Frame()->m_nDocKind, 0);
    } else {
      EXPECT_EQ(WindowTitles(), (std::vector<std::string>{"P1", "P2"}));
      EXPECT_EQ(TreeLines().front(), "总部 1 0/0 bold");
      EXPECT_EQ(Frame()->m_nDocKind, 1);
      EXPECT_EQ(Modified(), c.modified);
    }
    ::chmod((m_strDir + "/locked").c_str(), 0755);
  }
}

TEST_F(CloseAllRoad, YesWritesTheChangesAndExitCancelKeepsTheProgramRunning) {
  Start();
  SetUpDocuments();
  Prompts().AnswerMessage(Answer::Cancel);
  Action(kAppExit)->trigger();
  Flush();
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_EQ(Windows().size(), 2u);

  // The cancelled exit cleared no mark, so all three documents are asked about again. With the one
  // question of the first attempt that makes the 4 messages counted below.
  for (int i = 0; i < 3; ++i) Prompts().AnswerMessage(Answer::Yes);
  Action(kAppExit)->trigger();
  Flush();
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_EQ(Prompts().MessageTexts().size(), 4u);  // the questions only: saving is silent
  EXPECT_EQ(Reread<VTRWorkspace>(m_strWs)->GetString("Desc"), "changed");
  // The move was made on the drawn node, so this also shows that saving carries the canvas
  // position into the task's record.
  for (const std::string& path : {m_strP1, m_strP2}) EXPECT_EQ(Reread<VTRProcedure>(path)->GetTask(1)->GetInt("ptAtX"), 7777);
}

TEST_F(CloseAllRoad, ClosingAStandAloneWindowSavesItOrKeepsItOpen) {
  Start();
  SetUpDocuments();
  // The first, saved, closes alone; the second keeps its window and takes the focus.
  Frame()->m_arrProcedures[0]->m_bModified = false;
  // Its mark was just taken away, so the window closes without any prompt, and the workspace is
  // not asked about.
  Windows()[0]->close();
  Flush();
  EXPECT_EQ(WindowTitles(), std::vector<std::string>{"P2"});
  ASSERT_EQ(Frame()->m_arrProcedures.size(), 1u);
  EXPECT_EQ(Frame()->m_arrProcedures[0]->m_strName, "P2");
  EXPECT_TRUE(Windows()[0]->GetGraphView()->hasFocus());

  // Modified: Save As at once. Cancelled, or failing, the window and the changes stay.
  Prompts().AnswerFile(std::nullopt);
  Prompts().AnswerFile(Locked("p2.vqf")).AnswerMessage(Answer::Ok);
  // The first pass takes the cancelled dialog, the second the locked path and the Ok for its
  // failure message.
  for (int i = 0; i < 2; ++i) {
    Windows()[0]->close();
    Flush();
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_TRUE(Frame()->m_arrProcedures[0]->m_bModified);
  }
  // Only the failed save said anything: the cancelled one was silent, and neither close asked
  // whether to save.
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kSaveFailed});
  // The name offered comes from the procedure, P2, and not from its file, which is p2.vqf.
  EXPECT_EQ(Prompts().Transcript()[0].file.initialName, "P2.vqf");
  const std::string strNew = PathOf("kept.vqf");
  Prompts().AnswerFile(strNew);
  Windows()[0]->close();
  Flush();
  EXPECT_TRUE(Windows().empty());
  EXPECT_TRUE(Frame()->m_arrProcedures.empty());
  EXPECT_EQ(Reread<VTRProcedure>(strNew)->GetTask(1)->GetInt("ptAtX"), 7777);

  // A procedure without a window is never taken for one that is closing.
  auto* pLoose = new CVTRProcedure("Loose", false);
  Frame()->m_arrProcedures.push_back(pLoose);
  EXPECT_TRUE(Frame()->OnProcedureViewClosed(nullptr));
  EXPECT_EQ(Frame()->m_arrProcedures.size(), 1u);
}

// ---------------------------------------------------------------- saving

TEST_F(Roads, SavedFilesReadBackAndSaveAgainToTheSameBytes) {
  Start();
  const std::string ws = Write("w.vqw", FileWorkspace, *Workspace("总部"));
  const std::string proj = Write("p.vqp", FileProject, *SmallProject());
  const std::string proc = Write("f.vqf", FileProcedure, *Procedure("F"));
  for (const std::string& path : {ws, proj, proc}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(Open(path));
    Action(kMyFileSave)->trigger();
    // The reference is what the first save wrote, not the file the test made, so only saving over
    // and over has to be stable.
    const std::string once = ReadFile(path);
    // Opening through the fixture leaves the recent list alone, so this entry comes from the save.
    EXPECT_EQ(App()->GetRecentFileList()->GetAt(0), path);
    ASSERT_TRUE(Open(path));
    Action(kMyFileSave)->trigger();
    EXPECT_EQ(ReadFile(path), once);
    // Save As to another name writes the same bytes there.
    const std::string copy = path + ".copy";
    Prompts().AnswerFile(copy);
    Action(kMyFileSaveAs)->trigger();
    EXPECT_EQ(ReadFile(copy), once);
    EXPECT_EQ(App()->GetRecentFileList()->GetAt(0), copy);
  }
  EXPECT_EQ(Frame()->StatusPaneText(0), QStringLiteral("存储成功"));
  // No document was modified at any point, so moving from one file to the next asks nothing, and a
  // successful save reports only in the status bar.
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{});
}

TEST_F(Roads, SaveWhereNothingCanBeWrittenKeepsTheOldFileAndSaysSo) {
  Start();
  const std::string proj = Write("p.vqp", FileProject, *SmallProject());
  const std::string before = ReadFile(proj);
  ASSERT_TRUE(Open(proj));
  OpenProject()->m_pRecord->SetString("Desc", "changed");
  OpenProject()->m_bModified = true;
  const std::string target = Locked("q.vqp");
  Prompts().AnswerFile(target).AnswerMessage(Answer::Ok);
  Action(kMyFileSaveAs)->trigger();
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kSaveFailed});
  EXPECT_EQ(Frame()->StatusPaneText(0), QString::fromUtf8(kSaveFailed));
  // A failed save may not leave a partial or empty file behind either.
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(ReadFile(proj), before);
  // The new name is taken over only by a save that worked; until then the project keeps its old
  // path and its mark.
  EXPECT_EQ(OpenProject()->m_strPath, proj);
  EXPECT_TRUE(OpenProject()->m_bModified);

  // A stand-alone procedure whose folder became read-only says so too.
  Prompts().Clear();
  // Called for the path and the folder. Write access is then given back so the file can be made,
  // and taken away again once the file is open.
  const std::string proc = Locked("f.vqf");
  ::chmod((m_strDir + "/locked").c_str(), 0755);
  ASSERT_TRUE(SaveRecordFile(proc, FileProcedure, *Procedure("F")));
  // The project of the first half is still modified, so opening the procedure asks about it; this
  // is the first of the two messages compared at the end.
  Prompts().AnswerMessage(Answer::No);
  ASSERT_TRUE(Open(proc));
  ::chmod((m_strDir + "/locked").c_str(), 0555);
  Prompts().AnswerMessage(Answer::Ok);
  Action(kMyFileSave)->trigger();
  EXPECT_EQ(Prompts().MessageTexts(), (std::vector<std::string>{"工程: 工程已被修改，是否存储", kSaveFailed}));
}

TEST_F(Roads, ADamagedFileOpensWithAWarningAndSavingAsksForANewName) {
  Start();
  const std::string proj = Write("p.vqp", FileProject, *SmallProject());
  const std::string whole = ReadFile(proj);
  // Cutting the end leaves the beginning readable, so the kind and the project's name are still
  // found. The file has to be longer than 40 bytes: a smaller size would wrap round as an unsigned
  // number and substr would return the whole file.
  WriteFile(proj, whole.substr(0, whole.size() - 40));
  const std::string damaged = ReadFile(proj);
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Open(proj));
  ASSERT_EQ(Prompts().Transcript().size(), 1u);
  EXPECT_EQ(Prompts().Transcript()[0].message.icon, MsgIcon::Warning);
  EXPECT_EQ(Frame()->m_nDocKind, 2);
  EXPECT_EQ(TreeLines().front(), "工程 2 1/1");
  // The empty path is what protects the original: Save has nowhere to write until the user gives a
  // name.
  EXPECT_EQ(OpenProject()->m_strPath, "");

  // Save asks for a name; cancelled, nothing is written anywhere, and nothing is said.
  Prompts().AnswerFile(std::nullopt);
  Action(kMyFileSave)->trigger();
  EXPECT_TRUE(Prompts().Transcript()[1].file.save);
  // The warning and the dialog, 1 + 1 = 2: the cancel led to no further message.
  EXPECT_EQ(Prompts().Transcript().size(), 2u);
  const std::string rescued = PathOf("rescued.vqp");
  Prompts().AnswerFile(rescued);
  // The cancelled attempt set no path, so Save asks once more.
  Action(kMyFileSave)->trigger();
  EXPECT_EQ(ReadFile(proj), damaged);
  EXPECT_TRUE(Reread<VTRProject>(rescued));
}

TEST_F(Roads, AnOlderDesignersFileIsSavedInTheNewFormatUnderANewName) {
  Start();
  // The project of the first pass is still open when the procedure opens beside it. Save then has
  // to write the procedure, which the kind in the saved header proves.
  for (auto [name, bytes] : {std::pair{"old.prj", LegacyProject()}, std::pair{"old.flw", LegacyProcedure("Leave")}}) {
    SCOPED_TRACE(name);
    const std::string old = PathOf(name);
    WriteFile(old, bytes);
    ASSERT_TRUE(Open(old));
    const std::string saved = old + ".new";
    Prompts().AnswerFile(saved);
    Action(kMyFileSave)->trigger();
    EXPECT_EQ(ReadFile(old), bytes);
    RecordFileLoad load = LoadRecordFile(saved);
    EXPECT_TRUE(load.Ok());
    // The name is a plain char pointer here, so it is made a string to compare the text and not
    // the address.
    EXPECT_EQ(load.header.nKind, std::string(name) == "old.prj" ? FileProject : FileProcedure);
  }
}

// ---------------------------------------------------------------- Tools/Check

TEST_F(Roads, CheckShowsTheReportOfAFaultyWorkspaceLineByLineOrTheAllClear) {
  Start();
  auto ws = Workspace("总部");
  // One fault at each of two levels: the comma in the project's name, and below it a procedure
  // whose URL is emptied after it was set out.
  auto faulty = NewProject("a,b");
  VTRProcedure* p = AddProcedure(*faulty, "P");
  MakeLine(*p);
  p->SetString("URL", "");
  ws->AddProject(faulty.release());
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *ws)));
  // The enabled state is set by this update, and triggering a disabled action does nothing, so the
  // state is asserted before the command is used.
  Frame()->UpdateCommandUI();
  ASSERT_TRUE(Action(kToolsCheck)->isEnabled());
  QString strShown;
  // Queued before the trigger, because the report is a modal dialog and its text can be read only
  // while the command is still running.
  Prompts().AnswerModal([&](ModalDialog& modal) {
    auto* pDlg = static_cast<QDialog*>(modal.Object());
    strShown = pDlg->findChild<QPlainTextEdit*>(QStringLiteral("IDC_REPORT"))->toPlainText();
    return true;
  });
  Action(kToolsCheck)->trigger();
  // The report names only what leads to a fault: the workspace's other project passes and does not
  // appear, while the workspace itself is there as the heading above the faulty one.
  EXPECT_EQ(strShown.split(QLatin1Char('\n')),
            (QStringList{QStringLiteral("工作空间：总部"), QStringLiteral("工程：a,b"),
                         QStringLiteral("工程的名称不应包含多值分隔符(“,”、“;”)"), QStringLiteral("作业程序：P"),
                         QStringLiteral("作业程序的网址不应为空, 此网址为缺省网址")}));

  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *SmallProject())));
  Prompts().AnswerMessage(Answer::Ok);
  Action(kToolsCheck)->trigger();
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"检查结束，作业程序定义合法"});
  EXPECT_EQ(Prompts().Transcript().back().message.icon, MsgIcon::Information);

  // Nothing open: nothing to check.
  Action(kMyFileClose)->trigger();
  Frame()->UpdateCommandUI();
  // With the last document closed the command is switched off, so it needs no message for an empty
  // frame.
  EXPECT_FALSE(Action(kToolsCheck)->isEnabled());
}

}  // namespace
}  // namespace vtr::test
