// The workspace tree's files: importing procedure, project, group-list and role-list files
// from the context menus, exporting them, and refusing files of another kind.
#include "resources/command_ids.h"
#include "tests/shell/document_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

// The full text of the one message a failed export must show; the last test compares it whole,
// punctuation included.
constexpr const char* kSaveFailed = "存储失败, 请检查空间是否足夠与文件是否为只读";

// Builds a group or role list from name and description pairs, kept in the order given. Nothing
// here looks for repeats, so a caller can put the same name in twice, as GroupsFile does with A.
// Both strings go through Cp, so expectations on non-ASCII text have to use Cp as well.
template <class List, class Item>
std::unique_ptr<List> NamedList(std::initializer_list<std::pair<const char*, const char*>> arrItems) {
  auto pList = std::make_unique<List>();
  for (const auto& [pszName, pszDesc] : arrItems) {
    auto* pItem = new Item;
    pItem->SetString("Name", Cp(pszName));
    pItem->SetString("Desc", Cp(pszDesc));
    // The list holds the raw pointer from here on; nothing in this function deletes the item.
    pList->Add(pItem);
  }
  return pList;
}

class TreeFiles : public DocumentTest {
 protected:
  // A workspace W with the project P: the main procedure Main, the sub procedure S, the
  // group G and the role R.
  void SetUp() override {
    DocumentTest::SetUp();
    Start();
    VTRWorkspace ws;
    ws.SetString("Name", "W");
    // NewProject itself brings G and R, which is why neither is added below.
    auto proj = NewProject("P");
    MakeLine(*AddProcedure(*proj, "Main"));
    VTRProcedure* pSub = AddProcedure(*proj, "S");
    // The flag puts S under the sub procedures; Main and the imported M, which leave it unset,
    // show under the main ones.
    pSub->SetInt("isSub", 1);
    MakeLine(*pSub);
    ws.AddProject(proj.release());
    // A fatal failure here keeps the test body from running, so the tests can use OpenWorkspace()
    // without checking it.
    ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
  }

  // Looked up afresh on each call. Index 0 stays P because an imported project is placed after it.
  CVTRProject* ProjectP() const { return OpenWorkspace()->m_arrProjects[0]; }

  // The files a user would import.
  std::string ProcedureFile() {
    // The name M is neither Main nor S, so a first import keeps it and only a second one has to
    // become M Copy.
    VTRProcedure proc;
    proc.SetString("Name", "M");
    proc.SetString("URL", "http://host/m");
    MakeLine(proc);
    return Write("m.vqf", FileProcedure, proc);
  }
  std::string GroupsFile() {
    // Each entry tries one case against a project that holds only G: * is not taken over, A and C
    // are new, A.B goes below A, the second A loses to the first, and G keeps its own empty
    // description instead of "old".
    return Write("g.vqg", FileGroups,
                 *NamedList<VTRGroups, VTRGroup>({{"*", ""}, {"A", "甲"}, {"A.B", "乙"}, {"A", "again"}, {"G", "old"}, {"C", ""}}));
  }
  std::string RolesFile() {
    // R is there already and r2 is new, so a first import adds one role and a repeat adds none.
    return Write("r.vqr", FileRoles, *NamedList<VTRRoles, VTRRole>({{"R", "old"}, {"r2", "审批人"}}));
  }
};

TEST_F(TreeFiles, ImportsAddWhatTheFilesHoldAndTheWorkspaceKeepsIt) {
  const std::string proc = ProcedureFile();
  const std::string proj = Write("q.vqp", FileProject, *SmallProject());
  const std::string groups = GroupsFile();
  const std::string roles = RolesFile();
  // The rows run in order on one workspace and build on each other: the second needs the M of the
  // first, and the last needs the roles of the one before it.
  const struct {
    std::vector<std::string> item;
    int nID;
    std::string file;
    const char* pszExt;
    const char* pszFilter;
  } imports[] = {
      // A main procedure lands among the main procedures, whichever folder asked.
      {{"W", "P", "子作业程序"}, kTreeImportSubProcedure, proc, "vqf", "Vantrel Flow(*.vqf)|*.vqf|All Files(*.*)|*.*||"},
      // The same file again: beside its namesake it is named as a pasted copy is.
      {{"W", "P"}, kTreeImportProcedure, proc, "vqf", "Vantrel Flow(*.vqf)|*.vqf|All Files(*.*)|*.*||"},
      {{"W"}, kTreeImportProject, proj, "vqp", "Vantrel Project(*.vqp)|*.vqp|All Files(*.*)|*.*||"},
      {{"W", "P", "组别"}, kTreeImportGroups, groups, "vqg", "Vantrel Groups(*.vqg)|*.vqg|All Files(*.*)|*.*||"},
      {{"W", "P", "角色"}, kTreeImportRoles, roles, "vqr", "Vantrel Roless(*.vqr)|*.vqr|All Files(*.*)|*.*||"},
      // Every role there already: nothing is added, and it still counts as a change.
      {{"W", "P", "角色"}, kTreeImportRoles, roles, "vqr", "Vantrel Roless(*.vqr)|*.vqr|All Files(*.*)|*.*||"},
  };
  for (const auto& row : imports) {
    SCOPED_TRACE(row.nID);
    // Cleared for each row, so that the check at the end of the loop proves this import set it and
    // not an earlier one.
    OpenWorkspace()->m_bModified = false;
    Prompts().Clear();
    Prompts().AnswerFile(row.file);
    ASSERT_TRUE(ChooseTreeEntry(row.item, row.nID));
    // One entry means the file dialog alone: an import that succeeds shows no message box.
    ASSERT_EQ(Prompts().Transcript().size(), 1u);
    const FileDialogRequest& request = Prompts().Transcript()[0].file;
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.defaultExt, row.pszExt);
    EXPECT_EQ(request.filter, row.pszFilter);
    EXPECT_TRUE(request.initialName.empty());
    EXPECT_TRUE(OpenWorkspace()->m_bModified);
  }
  // The tree shows the top groups as A, C, G with B below A, while the saved list further down
  // reads G, A, A.B, C: the item order is not the record order.
  EXPECT_EQ(TreeLines(),
            (std::vector<std::string>{
                "W 1 0/0 bold",       "  P 2 1/1",          "    主作业程序 6 3/4", "      Main 3 2/2",
                "      M 3 2/2",      "      M Copy 3 2/2",     "    子作业程序 10 3/4", "      S 9 8/8",
                "    组别 7 3/4",     "      A 4 6/6",     "        B 4 6/6",     "      C 4 6/6",
                "      G 4 6/6",      "    角色 8 3/4",    "      R 5 5/5",       "      r2 5 5/5",
                "  工程 2 1/1",       "    主作业程序 6 3/4", "      Main 3 2/2",   "        Sub 11 2/2",
                "    子作业程序 10 3/4", "      Sub 9 7/7", "    组别 7 3/4",      "      G 4 6/6",
                "    角色 8 3/4",     "      R 5 5/5"}));

  // The objects and the records stay in step, and File/Save writes it all.
  CVTRWorkspace* pWorkspace = OpenWorkspace();
  ASSERT_EQ(pWorkspace->m_pRecord->GetCount(), 2);
  ASSERT_EQ(pWorkspace->m_arrProjects.size(), 2u);
  VTRProject* pRecord = ProjectP()->m_pRecord;
  // Main and S from the set-up, then M and M Copy from the two imports.
  ASSERT_EQ(pRecord->GetProcedureCount(), 4);
  ASSERT_EQ(ProjectP()->m_arrProcedures.size(), 4u);
  for (std::int32_t i = 0; i < 4; ++i) {
    // Compares pointers, not contents: the object must refer to the very record its project holds
    // at the same index, and that record must name the project as its parent.
    EXPECT_EQ(ProjectP()->m_arrProcedures[static_cast<std::size_t>(i)]->m_pRecord, pRecord->GetProcedure(i));
    EXPECT_EQ(pRecord->GetProcedure(i)->m_pParent, pRecord);
  }
  EXPECT_EQ(pWorkspace->m_arrProjects[1]->m_pRecord, pWorkspace->m_pRecord->GetAt(1));
  Action(kMyFileSave)->trigger();
  // Read back from disk, so the checks below hold for the file and not just for memory.
  std::unique_ptr<VTRWorkspace> pSaved = Reread<VTRWorkspace>(pWorkspace->m_strPath);
  ASSERT_EQ(pSaved->GetCount(), 2);
  const VTRProject* pP = pSaved->GetAt(0);
  EXPECT_EQ(pP->GetProcedureCount(), 4);
  std::vector<std::string> arrGroups;
  for (std::int32_t i = 0; i < pP->m_groupList.GetCount(); ++i)
    arrGroups.push_back(pP->m_groupList.GetAt(i)->GetString("Name") + "=" + pP->m_groupList.GetAt(i)->GetString("Desc"));
  // A with its first description shows that the later "again" was dropped, and "G=" that the
  // existing group was not overwritten.
  EXPECT_EQ(arrGroups, (std::vector<std::string>{"G=", "A=" + Cp("甲"), "A.B=" + Cp("乙"), "C="}));
  ASSERT_EQ(pP->m_roleList.GetCount(), 2);
  EXPECT_EQ(pP->m_roleList.GetAt(1)->GetString("Desc"), Cp("审批人"));
  EXPECT_EQ(pSaved->GetAt(1)->GetString("Name"), Cp("工程"));
}

TEST_F(TreeFiles, AnImportOfAnotherKindOrOfAFileReadInPartChangesNothing) {
  const std::string proc = ProcedureFile();
  const std::string groups = GroupsFile();
  const std::string roles = RolesFile();
  const std::string cut = PathOf("cut.vqf");
  const std::string whole = ReadFile(proc);
  // Only the last 9 bytes go, so the file starts as a proper procedure file and fails later in the
  // reading.
  WriteFile(cut, whole.substr(0, whole.size() - 9));
  const std::string text = PathOf("notes.vqp");
  // The extension is the right one for a project; the content alone must get it refused.
  WriteFile(text, "just some notes");
  const struct {
    std::vector<std::string> item;
    int nID;
    // No value stands for a cancelled dialog, which must show no message at all.
    std::optional<std::string> file;
    std::vector<std::string> shown;
  } imports[] = {
      {{"W", "P", "主作业程序"}, kTreeImportProcedure, groups, {"文件类型出错！"}},
      {{"W"}, kTreeImportProject, proc, {"文件类型出错！"}},
      {{"W", "P", "组别"}, kTreeImportGroups, roles, {"文件类型出错！"}},
      {{"W", "P", "角色"}, kTreeImportRoles, groups, {"文件类型出错！"}},
      {{"W", "P"}, kTreeImportProcedure, cut, {"文件类型出错！"}},
      {{"W"}, kTreeImportProject, text, {"文件类型出错！"}},
      {{"W", "P", "角色"}, kTreeImportRoles, PathOf("gone.vqr"), {"打开文件出错！"}},
      {{"W", "P", "组别"}, kTreeImportGroups, std::nullopt, {}},
  };
  // Taken once before the loop: no row may change the tree, so every row is held against the same
  // lines.
  const std::vector<std::string> arrBefore = TreeLines();
  for (const auto& row : imports) {
    SCOPED_TRACE(row.file.value_or("(cancelled)"));
    Prompts().Clear();
    Prompts().AnswerFile(row.file);
    // One Ok for each message expected, so the cancelled row queues none.
    for (std::size_t i = 0; i < row.shown.size(); ++i) Prompts().AnswerMessage(Answer::Ok);
    ASSERT_TRUE(ChooseTreeEntry(row.item, row.nID));
    EXPECT_EQ(Prompts().MessageTexts(), row.shown);
    EXPECT_EQ(TreeLines(), arrBefore);
    // Never reset in this loop, so a flag set by any row would also show in the rows after it.
    EXPECT_FALSE(OpenWorkspace()->m_bModified);
  }
  EXPECT_EQ(OpenWorkspace()->m_pRecord->GetCount(), 1);
  EXPECT_EQ(ProjectP()->m_pRecord->GetProcedureCount(), 2);
  EXPECT_EQ(ProjectP()->m_pRecord->m_groupList.GetCount(), 1);
  EXPECT_EQ(ProjectP()->m_pRecord->m_roleList.GetCount(), 1);
}

TEST_F(TreeFiles, ExportsWriteFilesOfTheirKindOrSayWhyNot) {
  const struct {
    std::vector<std::string> item;
    int nID;
    int nKind;
    const char* pszExt;
    std::string initialName;
    const char* pszFilter;
  } exports[] = {
      {{"W", "P", "主作业程序", "Main"}, kTreeExportProcedure, FileProcedure, "vqf", "Main.vqf",
       "Vantrel Procedure(*.vqf)|*.vqf||"},
      {{"W", "P", "子作业程序", "S"}, kTreeExportSubProcedure, FileProcedure, "vqf", "S.vqf",
       "Vantrel Procedure(*.vqf)|*.vqf||"},
      {{"W", "P"}, kTreeExportProject, FileProject, "vqp", "P.vqp", "Vantrel Project(*.vqp)|*.vqp||"},
      {{"W", "P", "组别"}, kTreeExportGroups, FileGroups, "vqg", "", "Vantrel Groups(*.vqg)|*.vqg||"},
      {{"W", "P", "角色"}, kTreeExportRoles, FileRoles, "vqr", "", "Vantrel Roles(*.vqr)|*.vqr||"},
  };
  for (const auto& row : exports) {
    SCOPED_TRACE(row.nID);
    // Named by extension only, so the export of S replaces that of Main in out.vqf. Each file is
    // therefore loaded within its own row.
    const std::string path = PathOf(std::string("out.") + row.pszExt);
    Prompts().Clear();
    Prompts().AnswerFile(path);
    ASSERT_TRUE(ChooseTreeEntry(row.item, row.nID));
    ASSERT_EQ(Prompts().Transcript().size(), 1u);
    const FileDialogRequest& request = Prompts().Transcript()[0].file;
    EXPECT_TRUE(request.save);
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.defaultExt, row.pszExt);
    EXPECT_EQ(request.initialName, row.initialName);
    EXPECT_EQ(request.filter, row.pszFilter);
    RecordFileLoad load = LoadRecordFile(path);
    EXPECT_TRUE(load.Ok());
    EXPECT_EQ(load.header.nKind, row.nKind);
  }
  // What was exported is what the tree holds.
  EXPECT_EQ(Reread<VTRProcedure>(PathOf("out.vqf"))->GetString("Name"), "S");
  EXPECT_EQ(Reread<VTRProject>(PathOf("out.vqp"))->GetProcedureCount(), 2);
  EXPECT_EQ(Reread<VTRGroups>(PathOf("out.vqg"))->GetAt(0)->GetString("Name"), "G");
  EXPECT_EQ(Reread<VTRRoles>(PathOf("out.vqr"))->GetAt(0)->GetString("Name"), "R");

  // A place that cannot be written says so; a cancelled dialog says nothing.
  Prompts().Clear();
  // Three answers for two exports: the first takes the path, whose directories do not exist, and
  // the Ok for its message; the second takes the cancelled dialog. The order of the queue has to
  // match.
  Prompts().AnswerFile(PathOf("no/such/dir/g.vqg")).AnswerMessage(Answer::Ok).AnswerFile(std::nullopt);
  ASSERT_TRUE(ChooseTreeEntry({"W", "P", "组别"}, kTreeExportGroups));
  ASSERT_TRUE(ChooseTreeEntry({"W", "P", "组别"}, kTreeExportGroups));
  // A single text covers both exports: the failure spoke once and the cancel added nothing.
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kSaveFailed});
}

}  // namespace
}  // namespace vtr::test
