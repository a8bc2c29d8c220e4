#pragma once
// The New dialog "新建": which kind of document File/New makes, a workspace, a project or a
// main procedure, each with its picture. OK needs a chosen item; a double-click chooses.
#include "editor/dialogs/vtr_dialog.h"

class QListWidget;

class CNewDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 150;
  static constexpr int kListId = 1089;
  // The items in order; the index is also the picture of the tree's strip.
  enum Choice { kWorkspace = 0, kProject = 1, kMainProcedure = 2 };

  explicit CNewDlg(QWidget* pParent = nullptr);

  // Takes the selected item; with none the dialog stays open.
  void OnOK() override;
  void OnDblclkList();

  int m_nSelection = -1;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool) override { return true; }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  QListWidget* m_list = nullptr;
};
