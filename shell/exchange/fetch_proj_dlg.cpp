/*
 * Lists the projects a server offers and downloads the selected one into a file the user picks.
 * OnInitDialog sets up the columns and fills the list before the dialog is shown, so m_strServer,
 * m_strUser and m_limits must be set before DoModal. Each row carries the project's name twice, as
 * display text and as raw bytes, and OnFetch sends the raw bytes back. Both requests run under a
 * wait cursor that ends before a message appears.
 */
#include "shell/exchange/fetch_proj_dlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/prompts_qt.h"
#include "platform/safe_file.h"
#include "platform/ui_text.h"
#include "shell/exchange/app_srv_dlg.h"
#include "shell/exchange/exchange_texts.h"
#include "shell/exchange/wait_cursor.h"

namespace {

namespace text = vtr::exchange_text;

// One title for each field of a ProjectRow, in the same order. The last is empty because its
// column is hidden.
const char* const kColumnTitles[vtr::kProjectColumns] = {"工程名称", "版本号",  "提交时间",
                                                         "生效日期", "提交人", ""};
constexpr int kUrlColumn = 5;
// The name as the server listed it (UTF-8), so that the request names it byte for byte.
constexpr int kNameRole = Qt::UserRole;

}  // namespace

CFetchProjDlg::CFetchProjDlg(QWidget* pParent) : QDialog(pParent) {
  setObjectName(QStringLiteral("CFetchProjDlg"));
  setWindowTitle(QStringLiteral("提取工程"));

  auto* pGroup = new QGroupBox(QStringLiteral("Vantrel 服务器"), this);
  m_pServer = new QLineEdit(pGroup);
  m_pServer->setObjectName(QStringLiteral("IDC_SERVER"));
  m_pServer->setReadOnly(true);
  FitWholeAddress(*m_pServer);
  (new QHBoxLayout(pGroup))->addWidget(m_pServer);

  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("IDC_LIST"));
  m_list->setRootIsDecorated(false);
  m_list->setItemsExpandable(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setMinimumSize(480, 200);

  auto* pButtons = new QDialogButtonBox(this);
  // With ActionRole a click makes the button box emit neither accepted nor rejected, so the dialog
  // stays open until OnFetch closes it.
  QPushButton* pFetch = pButtons->addButton(QStringLiteral("提取"), QDialogButtonBox::ActionRole);
  pFetch->setObjectName(QStringLiteral("IDC_FETCH"));
  pFetch->setDefault(true);
  QPushButton* pClose = pButtons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  pClose->setObjectName(QStringLiteral("IDCANCEL"));
  connect(pFetch, &QPushButton::clicked, this, &CFetchProjDlg::OnFetch);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pGroup);
  pLayout->addWidget(new QLabel(QStringLiteral("可提取工程:"), this));
  pLayout->addWidget(m_list);
  pLayout->addWidget(pButtons);
}

void CFetchProjDlg::DoDataExchange(bool bSave) {
  // Nothing is read back when saving, since the address field is read-only.
  if (!bSave) m_pServer->setText(vtr::toUi(m_strServer));
}

// The widths follow the width of the list as it is shown, scroll bar and frame taken off,
// so that the visible columns fit it; the URL column is kept but never shown.
void CFetchProjDlg::SetColumnWidths() {
  const int w = m_list->viewport()->width();
  // The first column is about twice as wide as the others, and ten pixels stay free. With w = 460
  // it gets (920 - 20) / 6 = 150 and the other four (460 - 10) / 6 = 75 each, 450 in all.
  m_list->setColumnWidth(0, (2 * w - 20) / 6);
  for (int c = 1; c < kUrlColumn; ++c) m_list->setColumnWidth(c, (w - 10) / 6);
}

bool CFetchProjDlg::OnInitDialog() {
  QStringList titles;
  for (const char* pszTitle : kColumnTitles) titles << QString::fromUtf8(pszTitle);
  m_list->setColumnCount(static_cast<int>(vtr::kProjectColumns));
  m_list->setHeaderLabels(titles);
  m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_list->setColumnHidden(kUrlColumn, true);
  // Laid out only once the dialog shows, and again when a scroll bar comes or goes.
  m_list->viewport()->installEventFilter(this);
  // A failed listing does not stop the dialog: it reports the failure and the dialog then opens
  // with an empty list.
  LoadProjectList();
  DoDataExchange(false);
  return true;
}

bool CFetchProjDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // The event is only observed here and then passed on, so the list still does its own layout for
  // the new size.
  if (pWatched == m_list->viewport() && pEvent->type() == QEvent::Resize) SetColumnWidths();
  return QDialog::eventFilter(pWatched, pEvent);
}

void CFetchProjDlg::LoadProjectList() {
  std::vector<vtr::ProjectRow> arrRows;
  bool bListed = false;
  {
    // The inner block ends the wait cursor before the failure message below asks for a click.
    CWaitCursor cursor;
    bListed = vtr::GetProjs(m_strServer, m_strUser, arrRows, m_limits);
  }
  if (!bListed) {
    vtr::MessageOk(text::kListFailed);
    return;
  }
  // Cleared only after a successful reply, so a failed reload leaves the earlier rows in place.
  m_list->clear();
  for (const vtr::ProjectRow& row : arrRows) {
    auto* pItem = new QTreeWidgetItem(m_list);
    // A cell shows the server's text as a message shows it, so that no length of it holds
    // up a paint; the whole name stays for the fetch.
    for (std::size_t c = 0; c < row.arrColumns.size(); ++c)
      pItem->setText(static_cast<int>(c), vtr::toUi(vtr::ReplyTextToShow(row.arrColumns[c])));
    // Kept beside the visible text of column 0, which has been through ReplyTextToShow and may no
    // longer match the server's name.
    pItem->setData(0, kNameRole, QByteArray::fromStdString(row.strUtf8Name));
  }
}

// Without a selection, or when the file dialog is cancelled, the project list stays open for
// another try. Once a download has been attempted the dialog closes, whether it succeeded or not.
void CFetchProjDlg::OnFetch() {
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty()) {
    vtr::MessageOk(text::kChooseProject);
    return;
  }
  const std::string strUtf8Name =
      selected.first()->data(0, kNameRole).toByteArray().toStdString();
  vtr::FileDialogRequest request;
  request.save = true;
  request.defaultExt = "vqp";
  // Only the suggested file name is converted to code page 936; the request below still uses the
  // UTF-8 bytes.
  request.initialName = vtr::SuggestedFileName(vtr::Utf8ToCp936(strUtf8Name), ".vqp");
  request.filter = "Vantrel(*.vqp)|*.vqp||";
  request.overwritePrompt = true;
  std::optional<std::string> path = vtr::ShowFileDialog(request);
  if (!path) return;

  bool bFetched = false;
  vtr::FetchResult nResult = vtr::FetchResult::NotAProject;
  {
    CWaitCursor cursor;
    std::string strBytes;
    nResult = vtr::FetchProjectFile(m_strServer, strUtf8Name, strBytes, m_limits);
    // Success needs both a reply accepted as a project file and a completed write. If only the
    // write fails, nResult is still Ok and bFetched stays false, so the user sees just the
    // fetch-failed text.
    if (nResult == vtr::FetchResult::Ok) bFetched = vtr::SaveBytesSafely(*path, strBytes);
  }
  // A failed request gives two messages in turn, this one and then the general verdict.
  if (nResult == vtr::FetchResult::RequestFailed) vtr::MessageOk(text::kListFailed);
  vtr::MessageOk(bFetched ? text::kFetched : text::kFetchFailed);
  QDialog::accept();
}

bool CFetchProjDlg::DoModal() {
  OnInitDialog();
  return vtr::ExecDialog(*this);
}
