#pragma once
// Roads through the workspace tree's edits: the real tree in the real main frame, its
// context menus chosen as a user chooses them, its dialogs filled through the prompt seam,
// and the checks every edit must pass: the items, the objects and the records in step.
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "editor/dialogs/proc_prop_dlg.h"
#include "resources/command_ids.h"
#include "shell/dialogs/entry_dlg.h"
#include "shell/dialogs/project_dlg.h"
#include "tests/shell/document_fixture.h"
#include "tests/support/dialog_driver.h"

namespace vtr::test {

class TreeEditTest : public DocumentTest {
 protected:
  // A right click on the item and the menu entry with the id, as the user makes them;
  // false when the entry is not there or greyed.
  bool Choose(const std::vector<std::string>& arrPath, int nID) {
    QTreeWidgetItem* pItem = Item(arrPath);
    if (!pItem) return false;
    Tree()->m_menuPopup->hide();
    Tree()->scrollToItem(pItem);
    QTest::mouseClick(Tree()->viewport(), Qt::RightButton, {}, Tree()->visualItemRect(pItem).center());
    Flush();
    QAction* pAction = Tree()->m_menuPopup->findChild<QAction*>(QString::number(nID));
    if (!pAction || !pAction->isEnabled() || !Tree()->m_menuPopup->isVisible()) {
      ADD_FAILURE() << "no entry " << nID << " for " << arrPath.back();
      return false;
    }
    pAction->trigger();
    Tree()->m_menuPopup->hide();
    Flush();
    return true;
  }

  // The item selected, the tree focused in the active frame (a dialog may have been the
  // active window) and the key pressed, with what the focus brings about (the frame's
  // commands following it) done before the key, as for a user.
  void Key(const std::vector<std::string>& arrPath, int nKey, Qt::KeyboardModifiers modifiers = {}) {
    Tree()->setCurrentItem(Item(arrPath));
    Frame()->activateWindow();
    Tree()->setFocus();
    Flush();
    QTest::keyClick(Tree(), static_cast<Qt::Key>(nKey), modifiers);
    Flush();
  }

  // The next project, procedure, group or role dialog is filled and confirmed.
  static void AnswerProject(const std::string& strName) {
    AnswerWith<CProjectDlg>([strName](CProjectDlg& d) {
      Type(Ctl<QLineEdit>(&d, CProjectDlg::kNameId), QString::fromStdString(strName));
      Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    });
  }
  static void AnswerProcedure(const std::string& strName) {
    AnswerWith<CProcPropDlg>([strName](CProcPropDlg& d) {
      Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), QString::fromStdString(strName));
      Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    });
  }
  // Add mode: each name in turn with "增加", then the dialog is closed; edit mode: the
  // name typed and confirmed. nRefused messages shown meanwhile are answered OK.
  template <class Dlg>
  static void AnswerEntry(std::vector<std::string> arrNames, int nRefused = 0) {
    AnswerWith<Dlg>([arrNames](Dlg& d) {
      const int nNameId = Dlg::kNameId;
      for (const std::string& strName : arrNames) {
        Type(Ctl<QLineEdit>(&d, nNameId), QString::fromStdString(strName));
        if (d.IsAddMode())
          Ctl<QPushButton>(&d, CEntryDlg::kAddId)->click();
        else
          Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
      }
      if (d.isVisible()) Ctl<QPushButton>(&d, CVtrDialog::kCancelId)->click();
    });
    for (int i = 0; i < nRefused; ++i) Prompts().AnswerMessage(Answer::Ok);
  }

  // The object of the item at the path.
  template <class T>
  T* Object(const std::vector<std::string>& arrPath) const {
    return static_cast<T*>(CTreeViewProc::ItemObject(Item(arrPath)));
  }

  // Each object array and its record list hold the same children in the same order.
  static void ExpectInStep(const CVTRProject& project) {
    ASSERT_NE(project.m_pRecord, nullptr);
    const VTRProject& rec = *project.m_pRecord;
    ASSERT_EQ(static_cast<std::int32_t>(project.m_arrProcedures.size()), rec.GetProcedureCount());
    for (std::size_t i = 0; i < project.m_arrProcedures.size(); ++i) {
      EXPECT_EQ(project.m_arrProcedures[i]->m_pRecord, rec.GetProcedure(static_cast<std::int32_t>(i)));
      EXPECT_EQ(project.m_arrProcedures[i]->m_strName, rec.GetProcedure(static_cast<std::int32_t>(i))->GetString("Name"));
    }
    ASSERT_EQ(static_cast<std::int32_t>(project.m_groups.m_arrItems.size()), rec.m_groupList.GetCount());
    for (std::size_t i = 0; i < project.m_groups.m_arrItems.size(); ++i) {
      EXPECT_EQ(project.m_groups.m_arrItems[i]->m_pRecord, rec.m_groupList.GetAt(static_cast<std::int32_t>(i)));
      EXPECT_EQ(project.m_groups.m_arrItems[i]->m_strName, rec.m_groupList.GetAt(static_cast<std::int32_t>(i))->GetString("Name"));
    }
    ASSERT_EQ(static_cast<std::int32_t>(project.m_roles.m_arrItems.size()), rec.m_roleList.GetCount());
    for (std::size_t i = 0; i < project.m_roles.m_arrItems.size(); ++i) {
      EXPECT_EQ(project.m_roles.m_arrItems[i]->m_pRecord, rec.m_roleList.GetAt(static_cast<std::int32_t>(i)));
      EXPECT_EQ(project.m_roles.m_arrItems[i]->m_strName, rec.m_roleList.GetAt(static_cast<std::int32_t>(i))->GetString("Name"));
    }
  }
  static void ExpectInStep(const CVTRWorkspace& workspace) {
    ASSERT_EQ(static_cast<std::int32_t>(workspace.m_arrProjects.size()), workspace.m_pRecord->GetCount());
    for (std::size_t i = 0; i < workspace.m_arrProjects.size(); ++i) {
      EXPECT_EQ(workspace.m_arrProjects[i]->m_pRecord, workspace.m_pRecord->GetAt(static_cast<std::int32_t>(i)));
      ExpectInStep(*workspace.m_arrProjects[i]);
    }
  }

  // The names of a record list, and of a project's procedures.
  template <class List>
  static std::vector<std::string> Names(const List& list) {
    std::vector<std::string> arrNames;
    for (std::int32_t i = 0; i < list.GetCount(); ++i) arrNames.push_back(list.GetAt(i)->GetString("Name"));
    return arrNames;
  }
  static std::vector<std::string> ProcedureNames(const VTRProject& project) {
    std::vector<std::string> arrNames;
    for (std::int32_t i = 0; i < project.GetProcedureCount(); ++i)
      arrNames.push_back(project.GetProcedure(i)->GetString("Name"));
    return arrNames;
  }

  // The lines of the subtree at the path (see TreeLines), from depth 0.
  std::vector<std::string> Lines(const std::vector<std::string>& arrPath) const {
    std::vector<std::string> arrLines;
    if (QTreeWidgetItem* pItem = Item(arrPath)) AddLines(pItem, 0, arrLines);
    return arrLines;
  }

  // The file saved to its path, read back.
  std::unique_ptr<VTRWorkspace> SavedWorkspace() {
    EXPECT_TRUE(Frame()->SaveDocuments(false));
    return Reread<VTRWorkspace>(OpenWorkspace()->m_strPath);
  }
  std::unique_ptr<VTRProject> SavedProject() {
    EXPECT_TRUE(Frame()->SaveDocuments(false));
    return Reread<VTRProject>(OpenProject()->m_strPath);
  }
};

}  // namespace vtr::test
