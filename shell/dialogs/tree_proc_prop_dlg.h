#pragma once
// The procedure properties as the workspace tree opens them: besides the dialog's own
// refusals, a name that another procedure of the project has is refused while the dialog
// stays open, with everything typed kept.
#include "editor/dialogs/proc_prop_dlg.h"

class IEntryDialogOwner;

class CTreeProcPropDlg : public CProcPropDlg {
  Q_OBJECT

 public:
  CTreeProcPropDlg(IEntryDialogOwner* pOwner, QWidget* pParent = nullptr);

  void OnOK() override;

 private:
  IEntryDialogOwner* m_pOwner;
};
