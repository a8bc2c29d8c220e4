#include "model/checkdlg/check_rep_dlg.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/prompts_qt.h"
#include "platform/ui_text.h"

namespace {

// The layout is given in dialog units: a quarter of the average character width across,
// an eighth of the character height down.
QRect DluRect(const QFontMetrics& fm, int x, int y, int cx, int cy) {
  const int w = fm.averageCharWidth(), h = fm.height();
  return QRect(x * w / 4, y * h / 8, cx * w / 4, cy * h / 8);
}

}  // namespace

CCheckRepDlg::CCheckRepDlg(QWidget* pParent) : QDialog(pParent) {
  setObjectName(QStringLiteral("CCheckRepDlg"));
  setWindowTitle(QStringLiteral("检查结果"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  m_pEdit = new QPlainTextEdit(this);
  m_pEdit->setObjectName(QStringLiteral("IDC_REPORT"));
  m_pEdit->setReadOnly(true);
  m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_pEdit->installEventFilter(this);

  m_pOk = new QPushButton(QStringLiteral("确认"), this);
  m_pOk->setObjectName(QStringLiteral("IDOK"));
  m_pOk->setDefault(true);
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);

  const QFontMetrics fm(font());
  m_pEdit->setGeometry(DluRect(fm, 7, 7, 210, 126));
  m_pOk->setGeometry(DluRect(fm, 91, 144, 50, 14));
  setFixedSize(DluRect(fm, 0, 0, 224, 165).size());
}

bool CCheckRepDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pEdit && pEvent->type() == QEvent::KeyPress) {
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    // Read-only: nothing is typed, and the key goes no further.
    if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(pWatched, pEvent);
}

// The edit box takes plain line feeds; the report keeps its "\r\n".
void CCheckRepDlg::DoDataExchange(bool bSave) {
  if (bSave) {
    QString text = m_pEdit->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_strReport = vtr::fromUi(text);
  } else {
    QString text = vtr::toUi(m_strReport);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pEdit->setPlainText(text);
  }
}

bool CCheckRepDlg::OnInitDialog() {
  DoDataExchange(false);
  return true;
}

bool CCheckRepDlg::DoModal() {
  OnInitDialog();
  return vtr::ExecDialog(*this);
}

void ShowCheckReport(const std::string& strReport) {
  CCheckRepDlg dlg(nullptr);
  dlg.m_strReport = strReport;
  dlg.DoModal();
}
