/*
 * Runs a modal sheet of tabbed pages and decides when each page loads and applies. A page loads
 * once, when it first comes to the front, and pages not loaded yet are passed over by applying and
 * cancelling. Pages report changes through SetModified, which makes the sheet work out its Apply
 * button again. OK closes the sheet only when no loaded page refuses.
 */
#include "editor/dialogs/property_sheet.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/prompts_qt.h"

CPropertyPage::CPropertyPage(int nTemplateId, const QString& strCaption, QWidget* pParent)
    : QWidget(pParent), m_nTemplateId(nTemplateId), m_strCaption(strCaption) {
  setObjectName(QString::number(nTemplateId));
}

void CPropertyPage::SetModified(bool bChanged) {
  m_bModified = bChanged;
  // The sheet is known only after AddPage; before that just the flag is kept.
  if (m_pSheet) m_pSheet->UpdateApplyButton();
}

// By default a page applies by running its OnOK and cannot refuse; a page that can must override
// this.
bool CPropertyPage::OnApply() {
  OnOK();
  return true;
}

void CPropertyPage::EnsureInitialised() {
  if (m_bInitialised) return;
  // Set before the call, so a nested call during OnInitDialog does not load the page twice.
  m_bInitialised = true;
  OnInitDialog();
}

CPropertySheet::CPropertySheet(QWidget* pParent) : QDialog(pParent) {
  setObjectName(QStringLiteral("CPropertySheet"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);

  m_pTabs = new QTabWidget(this);
  auto* pOk = new QPushButton(QStringLiteral("确定"), this);
  auto* pCancel = new QPushButton(QStringLiteral("取消"), this);
  m_pApply = new QPushButton(QStringLiteral("应用(&A)"), this);
  pOk->setObjectName(QLatin1String(kOkName));
  pCancel->setObjectName(QLatin1String(kCancelName));
  m_pApply->setObjectName(QLatin1String(kApplyName));
  pOk->setDefault(true);
  m_pApply->setEnabled(false);
  connect(pOk, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(m_pApply, &QPushButton::clicked, this, [this] { OnApplyNow(); });
  connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int nIndex) {
    // The index is -1 when no tab is current.
    if (nIndex >= 0 && nIndex < GetPageCount()) GetPage(nIndex)->EnsureInitialised();
  });

  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch(1);
  pButtons->addWidget(pOk);
  pButtons->addWidget(pCancel);
  pButtons->addWidget(m_pApply);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pTabs);
  pLayout->addLayout(pButtons);
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  pPage->m_pSheet = this;
  m_arrPages.push_back(pPage);
  // Adding the first tab makes it current before the sheet runs; it loads in DoModal.
  const QSignalBlocker block(m_pTabs);
  m_pTabs->addTab(pPage, pPage->Caption());
}

// A switch to another tab loads that page at once, even before DoModal, so the page's values must
// be set by then.
void CPropertySheet::SetActivePage(int nIndex) { m_pTabs->setCurrentIndex(nIndex); }

int CPropertySheet::GetActiveIndex() const { return m_pTabs->currentIndex(); }

bool CPropertySheet::DoModal() {
  const int nActive = GetActiveIndex();
  // The first tab became current with signals blocked, so it is loaded here.
  if (nActive >= 0) GetPage(nActive)->EnsureInitialised();
  return vtr::ExecDialog(*this);
}

bool CPropertySheet::ApplyPages() {
  // A refusal does not stop the loop. If the second of three loaded pages refuses, the first and
  // third are still applied and lose their modified mark, the second keeps its own, and the result
  // is false.
  bool bAll = true;
  for (CPropertyPage* pPage : m_arrPages) {
    if (!pPage->IsInitialised()) continue;
    if (pPage->OnApply())
      pPage->m_bModified = false;
    else
      bAll = false;
  }
  UpdateApplyButton();
  return bAll;
}

void CPropertySheet::OnOK() {
  if (ApplyPages()) QDialog::accept();
}

void CPropertySheet::OnCancel() {
  for (CPropertyPage* pPage : m_arrPages)
    if (pPage->IsInitialised()) pPage->OnCancel();
  QDialog::reject();
}

void CPropertySheet::OnApplyNow() {
  ApplyPages();
  // Set even when a page refused, as others may have stored their changes.
  m_bApplied = true;
}

void CPropertySheet::UpdateApplyButton() {
  bool bAny = false;
  for (CPropertyPage* pPage : m_arrPages) bAny |= pPage->IsModified();
  m_pApply->setEnabled(bAny);
}
