#pragma once
// The check-report dialog "检查结果": the report of a failed validity check, read-only,
// with one button "确认".
#include <QDialog>
#include <string>

class QPlainTextEdit;
class QPushButton;

class CCheckRepDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 212;
  static constexpr int kReportId = 1146;  // the edit box; its objectName is "IDC_REPORT"

  explicit CCheckRepDlg(QWidget* pParent = nullptr);

  // Shows m_strReport and runs the dialog through the prompt seam.
  bool DoModal();

  // Model text with "\r\n" line ends.
  std::string m_strReport;

 protected:
  void DoDataExchange(bool bSave);
  bool OnInitDialog();
  // The report box takes Enter, so that Enter there does not close the dialog.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  QPlainTextEdit* m_pEdit = nullptr;
  QPushButton* m_pOk = nullptr;
};

// Runs the dialog for a report (what every caller does with a failed check).
void ShowCheckReport(const std::string& strReport);
