/*
 * Turns the project's flat list of dotted group names into a tree and a mouse selection in it back
 * into a dotted path. The owner sets m_pProject, m_rcDrop and m_strInitPath, then calls
 * OnInitDialog, which inserts the groups first and adds the wildcard leaves in a second pass. A
 * pick stores its path in m_strPickedPath, sends the command to the owner and closes the window.
 * Item data carries the model text and the group pointer, so lookups do not depend on the
 * displayed text.
 */
#include "editor/dialogs/tree_dlg.h"

#include <QFrame>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "editor/common/cmd_target.h"
#include "editor/common/strip_picture.h"
#include "editor/dialogs/dialog_support.h"
#include "model/records/vtr_project.h"
#include "platform/codepage.h"
#include "platform/ui_text.h"
#include "resources/command_ids.h"

namespace {

constexpr int kGroupRole = Qt::UserRole;      // the VTRGroup*, or none
constexpr int kTextRole = Qt::UserRole + 1;   // the item's text as model bytes
constexpr int kDialogHeightDlu = 140;
const std::string& RootText() {
  static const std::string s_text = vtr::Cp("组别");
  return s_text;
}

// Picture n of the tree's strip.
QIcon StripPicture(int n) { return QIcon(vtr::StripPicture(vtr::kTreeBitmapId, n)); }

}  // namespace

// The tree tells a selection made with the mouse from one made with the keys or by the
// program: only the mouse picks.
class CTreeDlg::CPickTree : public QTreeWidget {
 public:
  explicit CPickTree(QWidget* pParent) : QTreeWidget(pParent) {}
  // True only while the base class handles a left press; a selection signal sent from inside that
  // call therefore counts as a mouse pick.
  bool m_bMouse = false;

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override {
    m_bMouse = pEvent->button() == Qt::LeftButton;
    QTreeWidget::mousePressEvent(pEvent);
    // OnSelChanged may have closed the picker during the base call, but close() only schedules the
    // deletion, so the tree still exists here.
    m_bMouse = false;
  }
};

CTreeDlg::CTreeDlg(QWidget* pParentPage, CCmdTarget* pOwner) : QDialog(pParentPage), m_pOwner(pOwner) {
  setObjectName(QString::number(kDialogId));
  // A pop-up with a dialog frame and no caption; it stays open when it loses the focus.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  // Closing destroys the picker, so the owner has to take the picked path while it handles the
  // command.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* pFrame = new QFrame(this);
  pFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_pTree = vtr::dlg::Named(new CPickTree(pFrame), kTreeId);
  m_pTree->setHeaderHidden(true);
  m_pTree->setRootIsDecorated(true);
  m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, &CTreeDlg::OnSelChanged);

  auto* pInner = new QVBoxLayout(pFrame);
  pInner->setContentsMargins(2, 2, 2, 2);
  pInner->addWidget(m_pTree);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->addWidget(pFrame);
}

QTreeWidget* CTreeDlg::Tree() const { return m_pTree; }

bool CTreeDlg::OnInitDialog() {
  // A vertical dialog unit is an eighth of the font height: with a font 16 pixels high, 140 units
  // give 280 pixels.
  const int nHeight = kDialogHeightDlu * fontMetrics().height() / 8;
  setGeometry(m_rcDrop.x(), m_rcDrop.y() + m_rcDrop.height(), m_rcDrop.width(), nHeight);

  // Keeps the clear and the preselection in InsertGroup from reaching OnSelChanged while the tree
  // is being filled.
  const QSignalBlocker block(m_pTree);
  m_pTree->clear();
  m_pRoot = new QTreeWidgetItem(m_pTree);
  m_pRoot->setText(0, vtr::toUi(RootText()));
  m_pRoot->setData(0, kTextRole, QByteArray::fromStdString(RootText()));
  QIcon folder = StripPicture(kPictureFolder);
  // The Selected mode makes the root show the open folder while it is selected, with no code of
  // its own to swap pictures.
  folder.addPixmap(StripPicture(kPictureOpenFolder).pixmap(16, 16), QIcon::Selected);
  m_pRoot->setIcon(0, folder);

  if (m_pProject)
    for (VTRGroup* pGroup : m_pProject->m_groupList.m_items) InsertGroup(pGroup);
  // Must follow the last group: whether an item gets wildcards depends on its having children.
  AddWildcardItems(m_pRoot);
  m_pRoot->setExpanded(true);
  return true;
}

QTreeWidgetItem* CTreeDlg::InsertSorted(QTreeWidgetItem* pParent, const std::string& strText, VTRGroup* pGroup) {
  auto* pItem = new QTreeWidgetItem;
  pItem->setText(0, vtr::toUi(strText));
  pItem->setData(0, kTextRole, QByteArray::fromStdString(strText));
  pItem->setData(0, kGroupRole, QVariant::fromValue(static_cast<void*>(pGroup)));
  pItem->setIcon(0, StripPicture(kPictureGroup));
  const int nCount = pParent ? pParent->childCount() : m_pTree->topLevelItemCount();
  // Stops at the first sibling that sorts after the new text, so texts that differ only in case
  // keep their order of insertion.
  int i = 0;
  while (i < nCount) {
    const QTreeWidgetItem* pSibling = pParent ? pParent->child(i) : m_pTree->topLevelItem(i);
    if (vtr::StrCompareNoCase(ItemText(pSibling), strText) > 0) break;
    ++i;
  }
  if (pParent)
    pParent->insertChild(i, pItem);
  else
    m_pTree->insertTopLevelItem(i, pItem);
  return pItem;
}

// A group finds its parent only if that parent is already in the tree. Otherwise FindPath gives
// null and InsertSorted places the item at top level, beside the root.
void CTreeDlg::InsertGroup(VTRGroup* pGroup) {
  const std::string strName = pGroup->GetString("Name");
  QTreeWidgetItem* pParent = FindPath(m_pRoot, strName);
  QTreeWidgetItem* pItem = InsertSorted(pParent, LastGroupSegment(strName), pGroup);
  if (strName == m_strInitPath) m_pTree->setCurrentItem(pItem);
}

// Consumes one segment per call and compares it case-sensitively. For "a.b.c" it goes from the
// root to "a", then to "b", and returns "b" because the remaining "c" has no dot.
QTreeWidgetItem* CTreeDlg::FindPath(QTreeWidgetItem* pItem, std::string_view path) const {
  const std::size_t nDot = vtr::StrFind(path, '.');
  if (path.empty() || nDot == std::string_view::npos) return pItem;
  const std::string_view first = path.substr(0, nDot);
  for (int i = 0; i < pItem->childCount(); ++i)
    if (ItemText(pItem->child(i)) == first) return FindPath(pItem->child(i), path.substr(nDot + 1));
  return nullptr;
}

// Works depth first and leaves childless items alone. A group "a" with the sub-group "b" gains
// "a.*" and "a.***", while "b" gains nothing. A real group already named "*" or "***" takes the
// wildcard's place and is not descended into.
void CTreeDlg::AddWildcardItems(QTreeWidgetItem* pItem) {
  const int nCount = pItem->childCount();
  if (nCount == 0) return;
  bool bStar = false, bTriple = false;
  std::vector<QTreeWidgetItem*> children;
  for (int i = 0; i < nCount; ++i) children.push_back(pItem->child(i));
  for (QTreeWidgetItem* pChild : children) {
    const std::string strText = ItemText(pChild);
    if (strText == "*")
      bStar = true;
    else if (strText == "***")
      bTriple = true;
    else
      AddWildcardItems(pChild);
  }
  if (!bStar) InsertSorted(pItem, "*", nullptr);
  if (!bTriple) InsertSorted(pItem, "***", nullptr);
}

void CTreeDlg::OnSelChanged() {
  if (!m_pTree->m_bMouse) return;
  const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
  if (selected.isEmpty()) return;
  const QTreeWidgetItem* pItem = selected.first();
  // A real group gives its full stored name, which stays right even when the item sits at top
  // level for want of its parent.
  if (const VTRGroup* pGroup = ItemGroup(pItem)) {
    m_strPickedPath = pGroup->GetString("Name");
  } else {
    std::string strPath;
    // Wildcards have no group, so the path is joined from the item upward, leaving out the root:
    // "*" below "b" below "a" gives "a.b.*". A click on the root itself gives an empty path.
    for (; pItem && pItem != m_pRoot; pItem = pItem->parent())
      strPath = strPath.empty() ? ItemText(pItem) : ItemText(pItem) + "." + strPath;
    m_strPickedPath = strPath;
  }
  if (m_pOwner) m_pOwner->OnCmdMsg(vtr::cmd::kPickGroupDone, nullptr);
  close();
}

std::string CTreeDlg::ItemText(const QTreeWidgetItem* pItem) {
  return pItem ? pItem->data(0, kTextRole).toByteArray().toStdString() : std::string();
}

// The root has no data under this role and the wildcards hold a null pointer; both come out as
// null.
VTRGroup* CTreeDlg::ItemGroup(const QTreeWidgetItem* pItem) {
  return pItem ? static_cast<VTRGroup*>(pItem->data(0, kGroupRole).value<void*>()) : nullptr;
}
