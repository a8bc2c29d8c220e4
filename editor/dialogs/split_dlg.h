#pragma once
// The fork task's dialog "并发器属性": name, description and the fork type.
#include <cstdint>
#include <string>

#include "editor/dialogs/vtr_dialog.h"
#include "model/records/vtr_values.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class CSplitDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 211;
  enum ControlId { kNameId = 1048, kParallelId = 1165, kSupplementId = 1166, kDescId = 1049 };

  explicit CSplitDlg(QWidget* pParent = nullptr);

  // The radios set the fork type the moment they are clicked.
  void OnParallel() { m_nForkType = ForkParallel; }
  void OnSupplement() { m_nForkType = ForkSupplement; }

  std::string m_strDesc;
  std::string m_strName;
  std::int32_t m_nForkType = ForkParallel;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  QLineEdit* m_pName = nullptr;
  QRadioButton* m_pParallel = nullptr;
  QRadioButton* m_pSupplement = nullptr;
  QPlainTextEdit* m_pDesc = nullptr;
};
