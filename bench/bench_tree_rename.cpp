// A rename made in the workspace tree while the procedures it reaches are open: three
// windows of 4,000 tasks, each with a full undo history, through the real main frame on
// the offscreen platform. The tree's role properties rename a role that no task names,
// and one that every task of every window names; each is timed from the command to the
// windows showing it, and printed beside its target.
#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <string>

#include "bench/frame_window.h"
#include "bench/snake_procedure.h"
#include "editor/document/vantrel_doc.h"
#include "model/objects/cvtr_project.h"
#include "resources/command_ids.h"
#include "shell/dialogs/entry_dlg.h"
#include "shell/tree/tree_view_proc.h"
#include "tests/model/files/record_fixtures.h"

namespace {

namespace fx = vtr::fixture;
using vtr::bench::Fail;

constexpr int kTasks = 4000;
constexpr int kWindows = 3;
// What a user waits for after a dialog's OK without noticing.
constexpr double kNoneTargetMs = 30.0;
constexpr double kAllTargetMs = 100.0;

vtr::bench::FrameRun* g_pRun = nullptr;

CTreeViewProc* Tree() { return g_pRun->Frame()->m_pTreeView; }

// Roles R, which every task of the three procedures names, and X, which none names.
std::string WriteProject() {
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
  const std::string strPath = g_pRun->Dir() + "/rename.vqp";
  if (!SaveRecordFile(strPath, FileProject, *proj)) Fail("cannot write the project");
  return strPath;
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

}  // namespace

int main(int argc, char** argv) {
  vtr::bench::RunFolder folder;
  QApplication app(argc, argv);
  {
    vtr::bench::FrameRun run(folder);
    g_pRun = &run;
    run.Frame()->resize(vtr::bench::kViewport + QSize(400, 300));
    if (!run.Frame()->OpenFile(WriteProject())) Fail("the project did not open");
    vtr::bench::FrameRun::Flush();
    OpenWindows();
    char szWhat[96];
    std::snprintf(szWhat, sizeof szWhat, "tree rename, %d open %d-task windows, none names it", kWindows, kTasks);
    vtr::bench::ReportAgainstTarget(szWhat, RenameRole("X", "Y"), kNoneTargetMs);
    std::snprintf(szWhat, sizeof szWhat, "tree rename, %d open %d-task windows, all name it", kWindows, kTasks);
    vtr::bench::ReportAgainstTarget(szWhat, RenameRole("R", "S"), kAllTargetMs);
    for (CVTRProcedure* pProcedure : Tree()->m_pProject->m_arrProcedures)
      if (pProcedure->m_pRecord->GetTask(1)->GetString("TaskRole") != "R") Fail("the rename did not reach a window");
    Tree()->m_pProject->m_bModified = false;
    g_pRun = nullptr;
  }
  return 0;
}
