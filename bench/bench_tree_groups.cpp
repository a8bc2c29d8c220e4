// Placing groups in the workspace tree by their dotted paths, through the real main frame
// on the offscreen platform: opening a project file of about 1 MB that holds many groups,
// pasting a project whose clipboard form is about 400 KB, importing a group-list file, and
// renaming a group whose sub-groups all follow; and a rename in the tree reaching three
// open windows of 4,000 tasks with full undo histories. Each is timed as the user meets it
// (the frame's open, the tree's own paste, import and properties) and printed beside its
// target; the series of opens shows the time per group staying level as the count grows.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/frame_window.h"
#include "bench/snake_procedure.h"
#include "editor/document/vantrel_doc.h"
#include "model/files/vtr_record_file.h"
#include "model/objects/cvtr_workspace.h"
#include "platform/codepage.h"
#include "resources/command_ids.h"
#include "shell/dialogs/entry_dlg.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_view_proc.h"
#include "tests/model/files/record_fixtures.h"

namespace {

namespace fx = vtr::fixture;
using vtr::bench::Fail;

// Targets: what a user waits for without noticing much.
constexpr double kOpenTargetMs = 500.0;
constexpr double kPasteTargetMs = 250.0;
constexpr double kImportTargetMs = 250.0;
constexpr double kRenameTargetMs = 250.0;

vtr::bench::FrameRun* g_pRun = nullptr;

CTreeViewProc* Tree() { return g_pRun->Frame()->m_pTreeView; }

// nPairs departments, each with one office below it: a parent path to find for every
// other group, among as many siblings as there are departments.
void AddDepartments(VTRProject& proj, int nPairs) {
  for (int i = 0; i < nPairs; ++i) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "%05d", i);
    const std::string strDept = vtr::Cp("部门") + szName;
    for (const std::string& strName : {strDept, strDept + "." + vtr::Cp("科室")}) {
      auto* pGroup = new VTRGroup;
      pGroup->SetString("Name", strName);
      pGroup->SetString("Desc", vtr::Cp("负责审批的部门"));
      proj.m_groupList.Add(pGroup);
    }
  }
}

std::unique_ptr<VTRProject> GroupProject(const char* pszName, int nPairs) {
  auto proj = fx::NewProject(pszName);
  fx::MakeLine(*fx::AddProcedure(*proj, "Main"));
  AddDepartments(*proj, nPairs);
  return proj;
}

std::string Write(const std::string& strName, int nKind, VTRDBase& record) {
  const std::string strPath = g_pRun->Dir() + "/" + strName;
  if (!SaveRecordFile(strPath, nKind, record)) Fail("cannot write a fixture");
  return strPath;
}

// What a run changed is dropped, so that the next open asks nothing.
void Open(const std::string& strPath) {
  if (Tree() && Tree()->m_pWorkspace) Tree()->m_pWorkspace->m_bModified = false;
  if (Tree() && Tree()->m_pProject) Tree()->m_pProject->m_bModified = false;
  if (!g_pRun->Frame()->OpenFile(strPath)) Fail("the frame did not open a fixture");
  vtr::bench::FrameRun::Flush();
}

std::size_t FileSize(const std::string& strPath) { return std::filesystem::file_size(strPath); }

// ---------------------------------------------------------------- the roads

void OpenSeries() {
  std::printf("open a project through the frame, by its number of groups:\n");
  for (int nPairs : {2500, 5000, 10000, 20000}) {
    const std::string strPath = Write("series.vqp", FileProject, *GroupProject("Series", nPairs));
    const double dMs = vtr::bench::BestMs([&] { Open(strPath); });
    std::printf("  %6d groups (%5zu KB) %8.1f ms  %6.1f us a group\n", 2 * nPairs, FileSize(strPath) / 1024, dMs,
                1000.0 * dMs / (2 * nPairs));
  }
}

void OpenMegabyte() {
  // About 1 MB of groups in one project file.
  const std::string strPath = Write("megabyte.vqp", FileProject, *GroupProject("Big", 8500));
  const double dMs = vtr::bench::BestMs([&] { Open(strPath); });
  char szWhat[96];
  std::snprintf(szWhat, sizeof szWhat, "open a %zu KB project of %d groups", FileSize(strPath) / 1024, 17000);
  vtr::bench::ReportAgainstTarget(szWhat, dMs, kOpenTargetMs);
}

void PasteProject() {
  VTRWorkspace big;
  big.SetString("Name", "W");
  big.AddProject(GroupProject("Big", 7500).release());
  Open(Write("big.vqw", FileWorkspace, big));
  CVTRProject* pBig = Tree()->m_pWorkspace->m_arrProjects[0];
  CTreeViewProc::CopyToClipboard(pBig, CTreeViewProc::kFormatProject);
  const std::size_t nBytes =
      static_cast<std::size_t>(QGuiApplication::clipboard()->mimeData()->data(CTreeViewProc::kFormatProject).size());

  VTRWorkspace small;
  small.SetString("Name", "W");
  small.AddProject(fx::NewProject("Small").release());
  const std::string strSmall = Write("small.vqw", FileWorkspace, small);
  const double dMs = vtr::bench::BestMs([&] { Open(strSmall); }, [] { Tree()->PasteProject(Tree()->topLevelItem(0)); });
  if (Tree()->m_pWorkspace->m_arrProjects.size() != 2) Fail("the paste did not add a project");
  char szWhat[96];
  std::snprintf(szWhat, sizeof szWhat, "paste a project of %d groups (%zu KB on the clipboard)", 15000, nBytes / 1024);
  vtr::bench::ReportAgainstTarget(szWhat, dMs, kPasteTargetMs);
}

void ImportGroups() {
  VTRGroups groups;
  {
    auto proj = GroupProject("From", 10000);
    while (proj->m_groupList.GetCount() > 0) {
      groups.Add(proj->m_groupList.GetAt(0));
      proj->m_groupList.RemoveAt(0);
    }
  }
  const std::string strList = Write("groups.vqg", FileGroups, groups);
  const std::string strProject = Write("into.vqp", FileProject, *fx::NewProject("Into"));
  const double dMs = vtr::bench::BestMs(
      [&] {
        Open(strProject);
        g_pRun->Prompts().AnswerFile(strList);
      },
      [] { Tree()->ImportGroups(Tree()->topLevelItem(0)); });
  char szWhat[96];
  std::snprintf(szWhat, sizeof szWhat, "import a %zu KB group list of %d groups", FileSize(strList) / 1024, 20000);
  vtr::bench::ReportAgainstTarget(szWhat, dMs, kImportTargetMs);
}

void RenameParent() {
  // One department with 20,000 groups below it, half of them listed before it.
  auto proj = fx::NewProject("Rename");
  proj->m_groupList.DeleteAll();
  auto add = [&proj](const std::string& strName) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", strName);
    proj->m_groupList.Add(pGroup);
  };
  for (int i = 0; i < 10000; ++i) add("A.early" + std::to_string(i));
  add("A");
  for (int i = 0; i < 10000; ++i) add("A.S" + std::to_string(i));
  const std::string strPath = Write("rename.vqp", FileProject, *proj);
  const double dMs = vtr::bench::BestMs(
      [&] {
        Open(strPath);
        QTreeWidgetItem* pGroups = CTreeViewProc::FindChildOfKind(Tree()->topLevelItem(0), KindGroupsFolder);
        QTreeWidgetItem* pA = Tree()->FindGroupParentItem(pGroups, "A.x");
        if (!pA) Fail("no group A");
        Tree()->setCurrentItem(pA);
        g_pRun->Prompts().AnswerModal([](vtr::ModalDialog& modal) {
          auto* pDialog = static_cast<CGroupDlg*>(static_cast<QDialog*>(modal.Object()));
          pDialog->findChild<QLineEdit*>(QString::number(CGroupDlg::kNameId))->setText(QStringLiteral("Q"));
          pDialog->OnOK();
          return pDialog->result() == QDialog::Accepted;
        });
      },
      [] { Tree()->OnCommand(vtr::cmd::kTreeGroupProperties); });
  if (Tree()->m_pProject->m_pRecord->m_groupList.GetAt(0)->GetString("Name") != "Q.early0") Fail("the rename missed");
  vtr::bench::ReportAgainstTarget("rename a group that has 20,000 sub-groups", dMs, kRenameTargetMs);
}

// ---------------------------------------------------------------- a rename reaching open windows

// Three windows of 4,000 tasks, each with a full undo history; the tree's role properties
// rename a role that no task names, and one that every task of every window names.
constexpr int kTasks = 4000;
constexpr int kWindows = 3;
// What a user waits for after a dialog's OK without noticing.
constexpr double kNoneTargetMs = 30.0;
constexpr double kAllTargetMs = 100.0;

// Roles R, which every task of the three procedures names, and X, which none names.
std::string WriteRenameProject() {
  auto proj = fx::NewProject("Rename");
  auto* pX = new VTRRole;
  pX->SetString("Name", "X");
  proj->m_roleList.Add(pX);
  for (int i = 0; i < kWindows; ++i) {
    std::unique_ptr<VTRProcedure> pProc = vtr::bench::SnakeProcedure(kTasks);
    pProc->SetString("Name", "P" + std::to_string(i));
    for (VTRTask* pTask : pProc->m_tasks) pTask->SetString("TaskRole", "R");
    proj->AddProcedure(pProc.release());
  }
  return Write("windows.vqp", FileProject, *proj);
}

QTreeWidgetItem* Child(QTreeWidgetItem* pItem, const std::string& strText) {
  for (int i = 0; pItem && i < pItem->childCount(); ++i)
    if (CTreeViewProc::ItemText(pItem->child(i)) == strText) return pItem->child(i);
  Fail(("no item " + strText).c_str());
}

// Every procedure opened from its item, and given a full history of its own moves.
void OpenWindows() {
  QTreeWidgetItem* pFolder = CTreeViewProc::FindChildOfKind(Tree()->topLevelItem(0), KindMainFolder);
  for (int i = 0; i < kWindows; ++i) {
    Tree()->setCurrentItem(Child(pFolder, "P" + std::to_string(i)));
    Tree()->OpenItem(false);
    vtr::bench::FrameRun::Flush();
  }
  for (QMdiSubWindow* pSub : g_pRun->Frame()->MdiArea()->subWindowList()) {
    auto* pWindow = qobject_cast<CChildFrame*>(pSub);
    CVantrelDoc* pDoc = pWindow->GetDocument();
    for (int k = 0; k < CVantrelDoc::kMaxUndo; ++k) {
      pDoc->GetGraphList()->GetAt(1)->m_ptPos.x += 100;
      pWindow->GetGraphView()->SetModifiedAndSnapshot(false);
    }
    if (pDoc->m_nUndoCount != CVantrelDoc::kMaxUndo) Fail("the history is not full");
  }
  if (g_pRun->Frame()->MdiArea()->subWindowList().size() != kWindows) Fail("a window did not open");
}

// The role's properties from the tree, its name typed and confirmed; the best of a few
// renames back and forth, until the windows have shown it.
double RenameRole(const char* pszFrom, const char* pszTo) {
  bool bForth = true;
  return vtr::bench::BestMs(
      [&] {
        const char* pszOld = bForth ? pszFrom : pszTo;
        const char* pszNew = bForth ? pszTo : pszFrom;
        bForth = !bForth;
        QTreeWidgetItem* pRoles = CTreeViewProc::FindChildOfKind(Tree()->topLevelItem(0), KindRolesFolder);
        Tree()->setCurrentItem(Child(pRoles, pszOld));
        g_pRun->Prompts().AnswerModal([pszNew](vtr::ModalDialog& modal) {
          auto* pDialog = static_cast<CRoleDlg*>(static_cast<QDialog*>(modal.Object()));
          pDialog->findChild<QLineEdit*>(QString::number(CRoleDlg::kNameId))->setText(QString::fromLatin1(pszNew));
          pDialog->OnOK();
          return pDialog->result() == QDialog::Accepted;
        });
      },
      [] {
        Tree()->OnCommand(vtr::cmd::kTreeRoleProperties);
        vtr::bench::FrameRun::Flush();
      },
      4);
}

void RenameWithOpenWindows() {
  g_pRun->Frame()->resize(vtr::bench::kViewport + QSize(400, 300));
  Open(WriteRenameProject());
  OpenWindows();
  char szWhat[96];
  std::snprintf(szWhat, sizeof szWhat, "tree rename, %d open %d-task windows, none names it", kWindows, kTasks);
  vtr::bench::ReportAgainstTarget(szWhat, RenameRole("X", "Y"), kNoneTargetMs);
  std::snprintf(szWhat, sizeof szWhat, "tree rename, %d open %d-task windows, all name it", kWindows, kTasks);
  vtr::bench::ReportAgainstTarget(szWhat, RenameRole("R", "S"), kAllTargetMs);
  for (CVTRProcedure* pProcedure : Tree()->m_pProject->m_arrProcedures)
    if (pProcedure->m_pRecord->GetTask(1)->GetString("TaskRole") != "R") Fail("the rename did not reach a window");
  Tree()->m_pProject->m_bModified = false;
}

}  // namespace

int main(int argc, char** argv) {
  vtr::bench::RunFolder folder;
  QApplication app(argc, argv);
  {
    vtr::bench::FrameRun run(folder);
    g_pRun = &run;
    OpenSeries();
    OpenMegabyte();
    PasteProject();
    ImportGroups();
    RenameParent();
    RenameWithOpenWindows();
    g_pRun = nullptr;
  }
  return 0;
}
