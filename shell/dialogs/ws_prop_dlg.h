#pragma once
// The workspace properties dialog "工作空间属性": name, creator, modifier, their dates and
// a description. Nothing is validated.
#include "shell/dialogs/dated_prop_dlg.h"

class CWSPropDlg : public CDatedPropDlg {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 143;
  enum ControlId {
    kNameId = 1064,
    kDescId = 1065,
  };

  explicit CWSPropDlg(QWidget* pParent = nullptr);

  void OnOK() override;

 protected:
  bool OnInitDialog() override;
};
