#pragma once
// The join task's dialog "汇合器属性": name, description and whether the join waits for
// every incoming flow.
#include <cstdint>
#include <string>

#include "editor/dialogs/vtr_dialog.h"
#include "model/records/vtr_values.h"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;

class CJoinTaskDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 199;
  enum ControlId { kNameId = 1048, kWaitAllId = 1124, kFirstArrivalId = 1126, kDescId = 1049 };

  explicit CJoinTaskDlg(QWidget* pParent = nullptr);

  // A checked radio gives the mode; with neither checked the mode stays as it was.
  void OnOK() override;

  std::int32_t m_nJoinMode = JoinWaitAll;
  std::string m_strDesc;
  std::string m_strName;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  QLineEdit* m_pName = nullptr;
  QButtonGroup* m_pModes = nullptr;
  QPlainTextEdit* m_pDesc = nullptr;
};
