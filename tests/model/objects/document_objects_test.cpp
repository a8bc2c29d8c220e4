// Document objects: ownership, saving, Save As, the recent-file list, names on nodes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "model/files/vtr_record_file.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "tests/model/objects/object_fixtures.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

std::unique_ptr<CVTRProject> ProjectWithProcedures(const std::string& name, int nProcedures) {
  auto proj = std::make_unique<CVTRProject>(name);
  proj->m_pRecord = new VTRProject;
  proj->m_pRecord->SetString("Name", name);
  // Needs the record assigned above, because the collections are bound to its lists.
  proj->BindCollections();
  for (int i = 0; i < nProcedures; ++i) {
    auto* proc = new CVTRProcedure(false);
    // The procedures are named after the project: "P-p0", "P-p1" and so on.
    proc->BuildGraph(ThreeTaskProcedure(name + "-p" + std::to_string(i)).release());
    proj->m_arrProcedures.push_back(proc);
    // The record now hangs on both the procedure object and the project record; the array and the
    // record's list must keep the same order.
    proj->m_pRecord->AddProcedure(proc->m_pRecord);
  }
  return proj;
}

// Records and objects that count their destructions, so that a leak or a second delete
// shows in every build, not only under the sanitizer.
int g_nDestroyed = 0;
// override on a destructor compiles only while the base destructor is virtual, and deleting
// through base pointers depends on that.
struct CountedProcedureRecord : VTRProcedure {
  ~CountedProcedureRecord() override { ++g_nDestroyed; }
};
struct CountedProjectRecord : VTRProject {
  ~CountedProjectRecord() override { ++g_nDestroyed; }
};
struct CountedProcedure : CVTRProcedure {
  CountedProcedure() : CVTRProcedure(false) {}
  ~CountedProcedure() override { ++g_nDestroyed; }
};
struct CountedProject : CVTRProject {
  explicit CountedProject(const std::string& name) : CVTRProject(name) {}
  ~CountedProject() override { ++g_nDestroyed; }
};

TEST(DocumentObjects, AWorkspaceDeletesEverythingOnce) {
  // The counter is shared by the whole file and has to start from zero here.
  g_nDestroyed = 0;
  int nMade = 0;
  auto* ws = new CVTRWorkspace("W");
  ws->m_pRecord = new VTRWorkspace;
  for (int i = 0; i < 3; ++i) {
    auto* proj = new CountedProject("P" + std::to_string(i));
    proj->m_pRecord = new CountedProjectRecord;
    proj->BindCollections();
    // One for the project object and one for its record; the procedure pairs are counted in the
    // loop below.
    nMade += 2;
    for (int k = 0; k < 2; ++k) {
      auto* proc = new CountedProcedure;
      auto* rec = new CountedProcedureRecord;
      AddTask(*rec, 133, 1, {1000, -1000});
      proc->BuildGraph(rec);
      proj->m_arrProcedures.push_back(proc);
      // The same record is now reachable from its procedure and from the project record, which is
      // where a second delete could come from.
      proj->m_pRecord->AddProcedure(rec);
      nMade += 2;
    }
    // A procedure record no object wraps goes with its project record.
    proj->m_pRecord->AddProcedure(new CountedProcedureRecord);
    ++nMade;
    ws->m_arrProjects.push_back(proj);
    ws->m_pRecord->AddProject(proj->m_pRecord);
  }
  // A record the objects do not wrap is deleted with the workspace record.
  ws->m_pRecord->AddProject(new CountedProjectRecord);
  ++nMade;
  delete ws;
  // Each project accounts for 7: two of its own, four for its procedures and one unwrapped record.
  // Three projects and the lone project record make 22. A lower count is a leak, a higher one a
  // second delete.
  EXPECT_EQ(g_nDestroyed, nMade);

  // Covers a workspace without projects; the check is its destruction at the end of the test.
  CVTRWorkspace empty;
  empty.m_pRecord = new VTRWorkspace;
}

TEST(DocumentObjects, ClearAllKeepsTheRecordAndItsAttributes) {
  CVTRProcedure proc(false);
  auto rec = ThreeTaskProcedure("Keep");
  AddLabel(*rec, "l", {0, 0});
  proc.BuildGraph(rec.release());
  proc.ClearAll();
  EXPECT_EQ(proc.m_pRecord->GetTaskCount(), 0);
  EXPECT_EQ(proc.m_pRecord->GetFlowCount(), 0);
  EXPECT_EQ(proc.m_pRecord->GetLabelCount(), 0);
  EXPECT_TRUE(proc.m_graphList.IsEmpty());
  EXPECT_TRUE(proc.m_connList.IsEmpty());
  EXPECT_TRUE(proc.m_labelList.IsEmpty());
  EXPECT_EQ(proc.m_pRecord->GetString("Name"), "Keep");
}

TEST(DocumentObjects, NodeCaptionsFollowNamesWithoutTouchingRecords) {
  auto rec = ThreeTaskProcedure("Old");
  // Three more nodes whose names differ from "Sub" by nothing, by a trailing space and by case.
  AddTask(*rec, 139, 12, {0, -3000}, "Sub");
  AddTask(*rec, 140, 13, {0, -5000}, "Sub ");
  AddTask(*rec, 139, 14, {0, -7000}, "SUB");
  CVTRProcedure proc(false);
  proc.BuildGraph(rec.release());
  // Changes the first and the last of the three basic tasks; the one between them keeps "work".
  proc.SetStartEndNames("New");
  proc.RenameSubFlowNodes("Sub", "Sub2");
  EXPECT_EQ(proc.m_graphList.GetAt(0)->m_strText, "New");
  EXPECT_EQ(proc.m_graphList.GetAt(2)->m_strText, "New");
  EXPECT_EQ(proc.m_graphList.GetAt(1)->m_strText, "work");
  EXPECT_EQ(proc.m_graphList.GetAt(3)->m_strText, "Sub2");
  EXPECT_EQ(proc.m_graphList.GetAt(4)->m_strText, "Sub ");  // not the old name
  EXPECT_EQ(proc.m_graphList.GetAt(5)->m_strText, "Sub2");  // letters without case, as tasks are called
  // The rename reaches the captions alone; the task's record keeps the old name.
  EXPECT_EQ(proc.m_pRecord->GetTask(3)->GetString("Name"), "Sub");
}

TEST(DocumentObjects, ASaveTakesThePathAndGoesToTheRecentListUnlessTemporary) {
  // Nothing hands this list to the save, which fills it as a side effect, so it has to exist
  // before the first save.
  RecentFiles recent;
  std::unique_ptr<CVTRProject> proj = ProjectWithProcedures("P", 1);
  proj->m_bModified = true;
  // Moves the node in the drawing but not in the record, so the saved file shows whether the two
  // were synced.
  proj->m_arrProcedures[0]->m_graphList.GetAt(1)->m_ptPos = {7000, -7000};

  const std::string inTemp = TempFolder() + "p.vqp";
  ASSERT_TRUE(proj->SaveToFile(inTemp));
  EXPECT_EQ(proj->m_strPath, inTemp);
  EXPECT_FALSE(proj->m_bModified);
  EXPECT_TRUE(recent.m_arrPaths.empty());
  // The drawing was synced into the records before the write.
  RecordFileLoad load = LoadRecordFile(inTemp);
  ASSERT_TRUE(load.Ok());
  EXPECT_EQ(load.Take<VTRProject>()->GetProcedure(0)->GetTask(1)->GetInt("ptAtX"), 7000);

  // Elsewhere, including a folder whose name merely contains the temporary folder's.
  const std::string dir = TempDir();
  std::string upper = TempFolder();
  // The cast matters because toupper is undefined for negative char values, which bytes above 127
  // can be.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Puts the temporary folder's path, in capitals, behind another folder. A check that looked for
  // it anywhere in the path without regard to case would wrongly call this one temporary.
  const std::string shadow = dir + upper;
  std::filesystem::create_directories(shadow);
  ASSERT_TRUE(proj->SaveToFile(dir + "/p.vqp"));
  ASSERT_TRUE(proj->SaveToFile(shadow + "p.vqp"));
  // The later save stands last, and the one in the temporary folder is missing.
  EXPECT_EQ(recent.m_arrPaths, (std::vector<std::string>{dir + "/p.vqp", shadow + "p.vqp"}));
}

TEST(DocumentObjects, AFailedSaveChangesNeitherFileNorPathNorFlag) {
  RecentFiles recent;
  const std::string dir = TempDir();
  const std::string path = dir + "/keep.vqf";
  WriteFile(path, "precious");
  ::chmod(path.c_str(), 0444);
  CVTRProcedure proc("P", false);
  proc.BuildGraph(ThreeTaskProcedure("P").release());
  proc.m_strPath = "/old/path.vqf";
  proc.m_bModified = true;
  // Moved in the drawing only; the record still says 3000, which is checked at the end.
  proc.m_graphList.GetAt(1)->m_ptPos = {7000, -7000};
  // Three ways to fail: a file without write permission, a folder that does not exist and a device
  // instead of a file.
  for (const std::string& target : {path, dir + "/missing/x.vqf", std::string("/dev/full")}) {
    EXPECT_FALSE(proc.SaveToFile(target)) << target;
    EXPECT_EQ(proc.m_strPath, "/old/path.vqf");
    EXPECT_TRUE(proc.m_bModified);
  }
  // A file that could not be made did not sync the drawing into the record either;
  // /dev/full is no regular file and is refused before anything is written.
  EXPECT_EQ(proc.m_pRecord->GetTask(1)->GetInt("ptAtX"), 3000);
  EXPECT_EQ(ReadFile(path), "precious");
  EXPECT_TRUE(recent.m_arrPaths.empty());
}

TEST(DocumentObjects, SaveAsOffersTheNameExtensionAndFilter) {
  auto& prompts = Prompts();
  const std::string dir = TempDir();
  CVTRProcedure proc("", false);  // an empty name offers ".vqf"
  // The answer is queued before the dialog is asked for, and each SaveAs takes one.
  prompts.AnswerFile(dir + "/a.vqf");
  ASSERT_TRUE(proc.SaveAs());
  CVTRWorkspace ws("W");
  ws.m_pRecord = new VTRWorkspace;
  // No file name stands for a cancelled dialog: SaveAs returns false, but the question is still
  // recorded in the transcript.
  prompts.AnswerFile(std::nullopt);
  EXPECT_FALSE(ws.SaveAs());
  std::unique_ptr<CVTRProject> proj = ProjectWithProcedures("Proj", 0);
  prompts.AnswerFile(std::nullopt);
  EXPECT_FALSE(proj->SaveAs());
  prompts.AnswerFile(dir + "/g.vqg");
  ASSERT_TRUE(proj->m_groups.SaveAs());

  const auto& calls = prompts.Transcript();
  // Two accepted and two cancelled dialogs, in the order of the table below.
  ASSERT_EQ(calls.size(), 4u);
  struct Expected {
    const char *ext, *name, *filter;
  } expected[] = {{"vqf", ".vqf", "Vantrel Procedure(*.vqf)|*.vqf||"},
                  {"vqw", "W.vqw", "Vantrel Workspace(*.vqw)|*.vqw||"},
                  {"vqp", "Proj.vqp", "Vantrel Project(*.vqp)|*.vqp||"},
                  {"vqg", "", "Vantrel Groups(*.vqg)|*.vqg||"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(calls[i].file.save);
    EXPECT_TRUE(calls[i].file.overwritePrompt);
    EXPECT_EQ(calls[i].file.defaultExt, expected[i].ext);
    EXPECT_EQ(calls[i].file.initialName, expected[i].name);
    EXPECT_EQ(calls[i].file.filter, expected[i].filter);
  }
  EXPECT_EQ(proc.m_strPath, dir + "/a.vqf");
}

TEST(DocumentObjects, TheGroupExportWritesTheRecordListAndMarksNothing) {
  std::unique_ptr<CVTRProject> proj = ProjectWithProcedures("P", 0);
  auto* g = new VTRGroup;
  g->SetString("Name", "G");
  proj->m_pRecord->m_groupList.Add(g);  // not shown in the tree: still exported
  proj->m_bModified = true;
  const std::string path = TempDir() + "/g.vqg";
  ASSERT_TRUE(proj->m_groups.SaveToFile(path));
  EXPECT_TRUE(proj->m_bModified);
  // An export does not become the project's own file: the path stays empty and the project stays
  // modified.
  EXPECT_EQ(proj->m_strPath, "");
  // No group object was made, so this length shows that the export takes its groups from the
  // record's list.
  EXPECT_EQ(ReadFile(path).size(), 60u);

  // Without BindCollections there is no record list to write, so the export is refused.
  CVTRGroups unbound;
  EXPECT_FALSE(unbound.SaveToFile(path));
}

}  // namespace
}  // namespace vtr::test
