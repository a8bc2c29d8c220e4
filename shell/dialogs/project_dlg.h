#pragma once
// The project properties dialog "工程属性": name, creator, modifier, their dates, the date
// the project takes effect, and a description. An empty name is refused, and with an
// name check a name another project has, while the dialog stays open.
#include <functional>
#include <string>

#include "shell/dialogs/dated_prop_dlg.h"

class CProjectDlg : public CDatedPropDlg {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 154;
  enum ControlId {
    kNameId = 1059,
    kEffectiveDateId = 1154,
    kDescId = 1063,
  };

  explicit CProjectDlg(QWidget* pParent = nullptr);

  void OnOK() override;

  std::string m_strEffectiveDate;
  // Whether the name (trimmed) is taken, which the answer says itself. Unset: none is.
  std::function<bool(const std::string&)> m_fnIsNameTaken;

  void LoadFrom(const VTRDBase& record) override;
  void SaveTo(VTRDBase& record) const override;

 protected:
  bool OnInitDialog() override;
};
