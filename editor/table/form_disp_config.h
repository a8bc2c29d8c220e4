#pragma once
// "显示设置": which columns of the two tables are shown. Flags 0..16 are the task
// columns, 17..23 the flow columns; the caller sets them before the dialog runs and
// reads them after OK.
#include <QDialog>
#include <array>

class QCheckBox;

class CFormDispConfig : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kFlags = 24;

  explicit CFormDispConfig(QWidget* pParent = nullptr);

  // Check boxes from the flags (false) or back into them (true).
  void DoDataExchange(bool bSave);
  // Runs the dialog through the prompt seam; on OK the check boxes are in the flags.
  bool DoModal();

  QCheckBox* CheckBox(int nFlag) const { return m_arrChecks[nFlag]; }

  std::array<bool, kFlags> m_bFlags{};

 private:
  std::array<QCheckBox*, kFlags> m_arrChecks{};
};
