#pragma once
// The dialog of a task that calls a sub procedure, "子流属性" or "辅流属性": the called
// procedure's name (typed, or chosen from the project's sub procedures), its URL and a
// description.
#include <cstdint>
#include <string>

#include "editor/dialogs/vtr_dialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class VTRProject;

class CSubFlowPropDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 162;
  enum ControlId { kNameId = 1071, kUrlId = 1163, kDescId = 1049 };

  explicit CSubFlowPropDlg(QWidget* pParent = nullptr);

  std::int32_t m_nTaskKind = 4;       // the task's ForwardType: 4 子流, 5 辅流
  VTRProject* m_pProject = nullptr;  // null for a stand-alone procedure
  std::string m_strName;             // the edit field, in the list or not, as a name is stored
  std::string m_strURL;
  std::string m_strDesc;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  QComboBox* m_pName = nullptr;
  QLineEdit* m_pURL = nullptr;
  QPlainTextEdit* m_pDesc = nullptr;
};
