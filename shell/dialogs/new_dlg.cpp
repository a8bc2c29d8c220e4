/*
 * Shows the list of document kinds and leaves the chosen row in m_nSelection for the caller. The
 * constructor builds the widgets and watches the list's viewport, OnInitDialog fills the list, and
 * both OK and a left double-click end in OnOK, which closes the dialog with a result.
 */
#include "shell/dialogs/new_dlg.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "shell/frame/shell_pictures.h"

CNewDlg::CNewDlg(QWidget* pParent) : CVtrDialog(pParent) {
  setObjectName(QStringLiteral("CNewDlg"));
  setWindowTitle(QStringLiteral("新建"));
  m_list = vtr::dlg::Named(new QListWidget(this), kListId);
  m_list->setViewMode(QListView::ListMode);
  m_list->setFlow(QListView::TopToBottom);
  m_list->setWrapping(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setIconSize(QSize(16, 16));
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double-click anywhere in the list, on an item or below them, is the list's.
  m_list->viewport()->installEventFilter(this);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_list, 1);
  pLayout->addLayout(MakeConfirmButtons());
  resize(260, 180);
}

bool CNewDlg::OnInitDialog() {
  m_list->clear();
  const char* arrTexts[] = {"工作空间", "工程", "主作业程序"};
  // The order must match Choice, because OnOK hands out the bare row: picking the second item
  // gives 1, which is kProject.
  for (int i = 0; i < 3; ++i) {
    auto* pItem = new QListWidgetItem(QIcon(vtr::TreeImage(i)), QString::fromUtf8(arrTexts[i]), m_list);
    pItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  m_list->clearSelection();
  m_list->setCurrentItem(nullptr);
  return UpdateData(false);
}

void CNewDlg::OnOK() {
  m_nSelection = -1;
  // Single selection lets this loop run at most once; with nothing selected the -1 set above
  // remains and the dialog stays open.
  for (QListWidgetItem* pItem : m_list->selectedItems()) m_nSelection = m_list->row(pItem);
  if (m_nSelection == -1) return;
  EndDialog(true);
}

void CNewDlg::OnDblclkList() { OnOK(); }

bool CNewDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_list->viewport() && pEvent->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton) {
    // The double-click's first press has already selected what it hit.
    OnDblclkList();
    // False lets the list handle the double-click too, so the filter only adds to its behaviour.
    return false;
  }
  return CVtrDialog::eventFilter(pWatched, pEvent);
}
