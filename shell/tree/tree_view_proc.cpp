/*
 * Builds the workspace or project tree and keeps it in step with the model. Each item carries the
 * address of its model object, and lookups read an item's kind from that object, so items must be
 * deleted before the objects they point at. A project item with its four folders comes first, and
 * procedures, groups and roles are then inserted into those folders. Call nodes take a road of
 * their own: procedures wait in m_arrPendingCalls until BuildPendingCallNodes works through them,
 * at once or, while m_bDeferCallNodes is set, later.
 */
#include "shell/tree/tree_view_proc.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "model/objects/cvtr_workspace.h"
#include "model/objects/name_rule.h"
#include "model/objects/entry_names.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/ui_text.h"
#include "shell/app/vantrel_app.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/shell_pictures.h"
#include "shell/tree/tree_items.h"
#include "shell/tree/tree_support.h"

using namespace vtr::tree;

namespace {

constexpr const char* kMsgCannotCreateProject = "无法创建工程！";
constexpr const char* kMsgCannotCreateMain = "无法创建主作业程序！";
constexpr const char* kMsgCannotCreateSub = "无法创建子作业程序！";
constexpr const char* kMsgCannotCreateGroup = "无法创建组别！";
constexpr const char* kMsgCannotCreateRole = "无法创建角色！";

// UTF-8 as written; each use passes these through vtr::Cp to make model text.
constexpr const char* kDefaultProjectName = "工程1";
constexpr const char* kNewFileTitle = "新建";

// How deep call nodes go below a procedure: far past any real design, and shallow enough
// for the item tree's own recursion.
constexpr std::size_t kMaxCallDepth = 100;

// One icon per pair of image numbers, made when first asked for: the map's new entry is a null
// icon, which is the sign to fill it. Map entries do not move, so the returned reference stays
// good.
const QIcon& ItemIcon(int nImage, int nSelectedImage) {
  static std::map<std::pair<int, int>, QIcon> s_icons;
  QIcon& icon = s_icons[{nImage, nSelectedImage}];
  if (icon.isNull()) {
    icon.addPixmap(vtr::TreeImage(nImage), QIcon::Normal);
    icon.addPixmap(vtr::TreeImage(nSelectedImage), QIcon::Selected);
  }
  return icon;
}

// The file-name part without folder and extension, as model text.
std::string FileTitle(const std::string& strPath) {
  // Only the last extension goes: plan.v2.vqp gives plan.v2.
  return vtr::Utf8ToCp936(std::filesystem::path(strPath).stem().string());
}

bool HasExtension(const std::string& strPath, const char* pszExt) {
  const std::string strExt = std::filesystem::path(strPath).extension().string();
  // The extension comes with its point, which substr drops; the empty case is tested first because
  // substr(1) throws on an empty string.
  return !strExt.empty() && vtr::StrEqualNoCase(strExt.substr(1), pszExt);
}

// The callers take an empty result as nothing chosen, and test the extension of the path
// themselves.
std::optional<std::string> AskNewFile(const char* pszExt, const char* pszFilter) {
  vtr::FileDialogRequest request;
  request.title = vtr::Cp(kNewFileTitle);
  request.defaultExt = pszExt;
  request.filter = pszFilter;
  request.mayNotExist = true;
  return vtr::ShowFileDialog(request);
}

// The caller takes over the new record. The day is read once, so the three dates agree even when
// midnight passes in between.
VTRProject* NewProjectRecord(const std::string& strName) {
  auto* pRecord = new VTRProject;
  const std::string strToday = vtr::TodayDate();
  pRecord->SetString("Name", strName);
  pRecord->SetString("CreateDate", strToday);
  pRecord->SetString("ModifyDate", strToday);
  pRecord->SetString("EffectiveDate", strToday);
  return pRecord;
}

}  // namespace

CTreeViewProc::CTreeViewProc(CMainFrame* pMainFrame, QWidget* pParent)
    : QTreeWidget(pParent), m_pMainFrame(pMainFrame) {
  setObjectName(QStringLiteral("TreeViewProc"));
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setItemsExpandable(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(16, 16));
  // Lets Qt measure one row's height and use it for all, which matters with thousands of call
  // nodes.
  setUniformRowHeights(true);
  // A name wider than the bar is not cut: the tree scrolls sideways.
  header()->setStretchLastSection(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QAbstractItemModel* pModel = model();
  // Whatever can change the widest shown row ends in RequestColumnWidth, which joins a burst of
  // these signals into one measuring.
  connect(pModel, &QAbstractItemModel::rowsInserted, this, &CTreeViewProc::RequestColumnWidth);
  connect(pModel, &QAbstractItemModel::rowsRemoved, this, &CTreeViewProc::RequestColumnWidth);
  connect(pModel, &QAbstractItemModel::dataChanged, this, &CTreeViewProc::RequestColumnWidth);
  connect(pModel, &QAbstractItemModel::layoutChanged, this, &CTreeViewProc::RequestColumnWidth);
  connect(pModel, &QAbstractItemModel::modelReset, this, &CTreeViewProc::RequestColumnWidth);
  connect(this, &QTreeView::expanded, this, &CTreeViewProc::RequestColumnWidth);
  connect(this, &QTreeView::collapsed, this, &CTreeViewProc::RequestColumnWidth);
  // The widest names are measured among the rows about the shown ones.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CTreeViewProc::RequestColumnWidth);
  m_menuPopup = new QMenu(this);
  m_menuPopup->setObjectName(QStringLiteral("TreePopup"));
  // The frame holds a bare pointer to this tree; the destructor takes it back.
  if (m_pMainFrame) m_pMainFrame->m_pTreeView = this;
}

CTreeViewProc::~CTreeViewProc() {
  blockSignals(true);
  // The model and the scroll bars outlive this part of the tree, and still signal.
  disconnect(model(), nullptr, this, nullptr);
  disconnect(verticalScrollBar(), nullptr, this, nullptr);
  // Items before objects: they hold the bare addresses of what the next lines delete.
  clear();
  delete m_pWorkspace;
  delete m_pProject;
  for (CVTRObject* pNode : m_arrCallNodes) delete pNode;
  // Only when the frame still points here, so that a tree registered since then keeps its place.
  if (m_pMainFrame && m_pMainFrame->m_pTreeView == this) m_pMainFrame->m_pTreeView = nullptr;
}

// Measuring is put off to the event loop and asked for once: a load that inserts 1000 rows signals
// 1000 times, yet queues a single FitColumnWidth.
void CTreeViewProc::RequestColumnWidth() {
  if (m_bColumnWidthPending) return;
  m_bColumnWidthPending = true;
  QMetaObject::invokeMethod(this, &CTreeViewProc::FitColumnWidth, Qt::QueuedConnection);
}

void CTreeViewProc::FitColumnWidth() {
  // Cleared before the measuring, so that a change arriving during it can queue another.
  m_bColumnWidthPending = false;
  // At least the bar's width, so that a whole row answers the pointer.
  header()->resizeSection(0, std::max(sizeHintForColumn(0), viewport()->width()));
}

bool CTreeViewProc::viewportEvent(QEvent* pEvent) {
  // The column is never narrower than the viewport, so a new viewport width needs a new fit; the
  // event itself still goes on to Qt below.
  if (pEvent->type() == QEvent::Resize) RequestColumnWidth();
  if (pEvent->type() != QEvent::ToolTip) return QTreeWidget::viewportEvent(pEvent);
  // The whole name of an item that does not show whole: beyond the bar's edge, or cut in
  // a column not yet widened to it.
  auto* pHelp = static_cast<QHelpEvent*>(pEvent);
  const QModelIndex index = indexAt(pHelp->pos());
  const QRect rcItem = visualRect(index);
  bool bCut = false;
  if (index.isValid()) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rcItem;
    const int nWidth = itemDelegateForIndex(index)->sizeHint(option, index).width();
    // Cut on the left by scrolling, past the right edge, or wider than its cell. In a viewport 200
    // wide, an item starting at 40 that needs 180 would end at 220 and is cut.
    bCut = rcItem.left() < 0 || rcItem.left() + nWidth > viewport()->width() || nWidth > rcItem.width();
  }
  if (bCut)
    QToolTip::showText(pHelp->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(), rcItem);
  else
    QToolTip::hideText();
  // Tool tips end here whether one was shown or not; over no item at all bCut stays false and an
  // old tip is hidden.
  return true;
}

// ---------------------------------------------------------------- items

CVTRObject* CTreeViewProc::ItemObject(const QTreeWidgetItem* pItem) {
  // The address is stored as an integer. An item without that role gives 0, hence null, and a null
  // item is allowed, so callers can chain lookups without testing each step.
  return pItem ? reinterpret_cast<CVTRObject*>(pItem->data(0, kObjectData).value<quintptr>()) : nullptr;
}

int CTreeViewProc::ItemKind(const QTreeWidgetItem* pItem) {
  const CVTRObject* pObject = ItemObject(pItem);
  // 0 for a null item or one without an object, which lets the lookups compare kinds directly.
  return pObject ? pObject->m_nKind : 0;
}

std::string CTreeViewProc::ItemText(const QTreeWidgetItem* pItem) {
  // The bytes of the model text, not the shown QString: sorting and the matching of call nodes
  // compare these.
  return pItem ? pItem->data(0, kModelTextData).toByteArray().toStdString() : std::string();
}

// The text is held twice, as model bytes for comparing and as Unicode for display. Set it through
// here, since changing one alone would make the tree sort by a name it does not show.
void CTreeViewProc::SetItemText(QTreeWidgetItem* pItem, const std::string& strText) {
  if (!pItem) return;
  pItem->setData(0, kModelTextData, QByteArray::fromStdString(strText));
  pItem->setText(0, vtr::toUi(strText));
}

void CTreeViewProc::SetItemImage(QTreeWidgetItem* pItem, int nImage, int nSelectedImage) {
  if (!pItem) return;
  // The numbers are kept beside the icon so that SyncCalls can tell which image an item has
  // without comparing icons.
  pItem->setData(0, kImageData, nImage);
  pItem->setData(0, kSelectedImageData, nSelectedImage);
  pItem->setIcon(0, ItemIcon(nImage, nSelectedImage));
}

QTreeWidgetItem* CTreeViewProc::SelectedItem() const {
  const QList<QTreeWidgetItem*> arrSelected = selectedItems();
  return arrSelected.isEmpty() ? nullptr : arrSelected.front();
}

// The item itself counts, so a project item gives itself; a workspace item or null gives null.
QTreeWidgetItem* CTreeViewProc::ProjectItemOf(QTreeWidgetItem* pItem) {
  for (QTreeWidgetItem* p = pItem; p; p = p->parent())
    if (ItemKind(p) == KindProject) return p;
  return nullptr;
}

// Looks at direct children only, which is enough for the folders right below a project.
QTreeWidgetItem* CTreeViewProc::FindChildOfKind(QTreeWidgetItem* pItem, int nKind) {
  if (!pItem) return nullptr;
  for (int i = 0; i < pItem->childCount(); ++i)
    if (ItemKind(pItem->child(i)) == nKind) return pItem->child(i);
  return nullptr;
}

// Makes the item class that pObject's kind calls for, so pObject must not be null. A negative
// nIndex appends, and without a parent the item becomes a root. A group item enters its folder's
// index in its constructor, so its object's m_strName must already be the whole dotted name; where
// the parent is neither a groups folder nor a group, it is not indexed.
QTreeWidgetItem* CTreeViewProc::NewItem(QTreeWidgetItem* pParent, CVTRObject* pObject,
                                        const std::string& strText, int nImage, int nSelectedImage, int nIndex) {
  CTreeItem* pItem = nullptr;
  if (pObject->m_nKind == KindGroupsFolder)
    pItem = new CGroupsFolderItem;
  else if (pObject->m_nKind == KindGroup)
    pItem = new CGroupItem(GroupsFolderOf(pParent), static_cast<CVTRGroup*>(pObject)->m_strName);
  else
    pItem = new CTreeItem;
  // Filled in before the item joins the tree, so these settings raise no change signals of their
  // own.
  pItem->setData(0, kObjectData, QVariant::fromValue(reinterpret_cast<quintptr>(pObject)));
  SetItemText(pItem, strText);
  SetItemImage(pItem, nImage, nSelectedImage);
  if (pParent && nIndex >= 0)
    pParent->insertChild(nIndex, pItem);
  else if (pParent)
    pParent->addChild(pItem);
  else
    addTopLevelItem(pItem);
  return pItem;
}

void CTreeViewProc::MarkModified() {
  if (m_pMainFrame) m_pMainFrame->SetModified(false);
}

void CTreeViewProc::SortChildrenByText(QTreeWidgetItem* pItem) {
  // Qt sorts the levels below as well, so one call on the groups folder also orders the
  // sub-groups. The order is that of CTreeItem::operator<.
  if (pItem) pItem->sortChildren(0, Qt::AscendingOrder);
}

// ---------------------------------------------------------------- building

QTreeWidgetItem* CTreeViewProc::FindProjectItem(const std::function<bool(const CVTRProject&)>& fnMatch) const {
  if (topLevelItemCount() == 0) return nullptr;
  auto matches = [&fnMatch](const QTreeWidgetItem* pItem) {
    const CVTRProject* pProject = ProjectOf(pItem);
    return pProject && fnMatch(*pProject);
  };
  // A project is either the root itself or a direct child of a workspace root, so nothing deeper
  // is searched.
  QTreeWidgetItem* pTop = topLevelItem(0);
  if (matches(pTop)) return pTop;
  if (ItemKind(pTop) == KindWorkspace)
    for (int i = 0; i < pTop->childCount(); ++i)
      if (matches(pTop->child(i))) return pTop->child(i);
  return nullptr;
}

// Matches by address, not by name. The failure text is shown only when the tree has items but not
// this project; an empty tree gives null silently, as does a null pszFailure.
QTreeWidgetItem* CTreeViewProc::LocateProjectItem(CVTRProject* pProject, const char* pszFailure) {
  if (topLevelItemCount() == 0) return nullptr;
  QTreeWidgetItem* pFound = FindProjectItem([pProject](const CVTRProject& shown) { return &shown == pProject; });
  if (!pFound && pszFailure) vtr::MessageOk(pszFailure);
  return pFound;
}

QTreeWidgetItem* CTreeViewProc::InsertProjectItem(CVTRProject* pProject) {
  if (!pProject) return nullptr;
  QTreeWidgetItem* pTop = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
  // A tree has one root: a project can start an empty tree or go under a workspace, but not stand
  // beside another project.
  if (pTop && ItemKind(pTop) != KindWorkspace) {
    vtr::MessageOk(kMsgCannotCreateProject);
    return nullptr;
  }
  QTreeWidgetItem* pItem = NewItem(pTop, pProject, pProject->m_strName, kImageProject, kImageProject);
  if (pTop) pTop->setExpanded(true);
  // The folder items point at members of the project object, so the object must stay where it is
  // for as long as its items live.
  NewItem(pItem, &pProject->m_mainFolder, vtr::Cp("主作业程序"), kImageFolder, kImageFolderOpen);
  NewItem(pItem, &pProject->m_subFolder, vtr::Cp("子作业程序"), kImageFolder, kImageFolderOpen);
  NewItem(pItem, &pProject->m_groups, vtr::Cp("组别"), kImageFolder, kImageFolderOpen);
  NewItem(pItem, &pProject->m_roles, vtr::Cp("角色"), kImageFolder, kImageFolderOpen);
  pProject->BindCollections();
  pItem->setExpanded(true);
  return pItem;
}

QTreeWidgetItem* CTreeViewProc::InsertProcedureItem(CVTRProject* pProject, VTRProcedure* pRecord) {
  if (!pProject || !pRecord) return nullptr;
  const bool bSub = pRecord->GetInt("isSub") != 0;
  QTreeWidgetItem* pProjectItem = LocateProjectItem(pProject, bSub ? kMsgCannotCreateSub : kMsgCannotCreateMain);
  QTreeWidgetItem* pFolder = FindChildOfKind(pProjectItem, bSub ? KindSubFolder : KindMainFolder);
  // Nothing has been allocated up to here, so leaving early leaves nothing behind. A project that
  // was not found arrives as a null folder too.
  if (!pFolder) return nullptr;

  auto* pProcedure = new CVTRProcedure(bSub);
  // Must come before AddProcedureItem, which reads the record and the name; the constructor was
  // given neither.
  pProcedure->BuildGraph(pRecord);
  QTreeWidgetItem* pItem = AddProcedureItem(pFolder, pProject, pProcedure);
  pProject->m_arrProcedures.push_back(pProcedure);
  MarkModified();
  return pItem;
}

QTreeWidgetItem* CTreeViewProc::AddProcedureItem(QTreeWidgetItem* pFolder, CVTRProject* pProject,
                                                 CVTRProcedure* pProcedure) {
  VTRProcedure* pRecord = pProcedure->m_pRecord;
  int nImage = kImageProcedure;
  if (pProcedure->m_nKind == KindSubProcedure) {
    // The record's own project is asked first, then the shown project's record; with neither, the
    // procedure is marked as not called.
    const VTRProject* pOwner = pRecord->m_pParent ? pRecord->m_pParent : pProject->m_pRecord;
    nImage = pOwner && pOwner->IsSubProcedureName(pProcedure->m_strName) ? kImageCalled : kImageNotCalled;
  }
  QTreeWidgetItem* pItem = NewItem(pFolder, pProcedure, pProcedure->m_strName, nImage, nImage);
  InsertCallNodes(pRecord, pItem);
  return pItem;
}

// Queues the item as the start of a branch, with nothing above it and at depth 1. While building
// is deferred the queue keeps pItem, so the item must not be deleted before the queue has been
// worked through.
void CTreeViewProc::InsertCallNodes(VTRProcedure* pRecord, QTreeWidgetItem* pItem) {
  if (!pRecord || !pItem) return;
  m_arrPendingCalls.push_back({pRecord, pItem, PendingCalls::kNoEntry, 1});
  if (!m_bDeferCallNodes) BuildPendingCallNodes();
}

namespace {

// The procedures of a project by name as calls find them: the first of each name by the
// procedures' name rule.
class CalleeIndex {
 public:
  explicit CalleeIndex(const VTRProject& project) {
    // try_emplace leaves an existing entry alone, so of two procedures with the same key the first
    // in the list wins.
    for (VTRProcedure* p : project.m_procedures) m_byName.try_emplace(vtr::NameKey(vtr::kProcedureNames, p->GetString("Name")), p);
  }
  // The index is a snapshot: a procedure renamed or deleted after it was built is not followed, so
  // it is made anew for each run.
  VTRProcedure* Find(const std::string& strName) const {
    const auto found = m_byName.find(vtr::NameKey(vtr::kProcedureNames, strName));
    return found == m_byName.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<std::string, VTRProcedure*> m_byName;
};

// Counts every level below but not the item itself: two children, one of them with three of its
// own, give 5.
std::size_t CountBelow(const QTreeWidgetItem* pItem) {
  std::size_t n = 0;
  for (int i = 0; i < pItem->childCount(); ++i) n += 1 + CountBelow(pItem->child(i));
  return n;
}

// Takes the item's own object and those of all levels below, so it has to run while the items
// still exist.
void CollectObjects(const QTreeWidgetItem* pItem, std::vector<CVTRObject*>& arrObjects) {
  arrObjects.push_back(CTreeViewProc::ItemObject(pItem));
  for (int i = 0; i < pItem->childCount(); ++i) CollectObjects(pItem->child(i), arrObjects);
}

}  // namespace

void CTreeViewProc::BuildPendingCallNodes() {
  // One index per project, built the first time a call of that project is looked up and shared by
  // the rest of the run.
  std::map<const VTRProject*, CalleeIndex> mapCallees;
  auto findProcedure = [&mapCallees](const VTRProject* pProject, const std::string& strName) {
    return mapCallees.try_emplace(pProject, *pProject).first->second.Find(strName);
  };
  // The nodes below the entries are shown again or go: the limit counts the others and
  // what is shown from here on.
  std::size_t nBelow = 0;
  for (const PendingCalls& entry : m_arrPendingCalls) nBelow += CountBelow(entry.pItem);
  // Unsigned, so it is held at 0 rather than left to wrap: with one entry below another's item, or
  // an item queued twice, nBelow counts nodes more than once. With 500 nodes, 120 of them below
  // the entries, counting starts at 380.
  std::size_t nShown = m_arrCallNodes.size() > nBelow ? m_arrCallNodes.size() - nBelow : 0;
  // A queue: each entry's calls are shown before those of the entries it adds.
  std::size_t i = 0;
  for (; i < m_arrPendingCalls.size() && nShown < kMaxCallNodes; ++i) {
    // A copy, since the push_back below may move the vector's contents while this entry is still
    // in use.
    const PendingCalls entry = m_arrPendingCalls[i];
    // A record outside any project has no calls to look up; the loop is skipped and the item loses
    // its nodes.
    const VTRProject* pProject = entry.pRecord->m_pParent;
    // The nodes the item shows now: each that still stands among the calls, in their
    // order, keeps its branch, opened or not; a call between them gets a new node there.
    std::unordered_multiset<std::string> setOld;
    // Holds the texts of the children from nChild on, counted, so that equal texts are matched one
    // to one. This stays true through the loop and is what lets the search below stop at a match.
    for (int k = 0; k < entry.pItem->childCount(); ++k) setOld.insert(ItemText(entry.pItem->child(k)));
    int nChild = 0;  // the nodes before it are the calls shown so far
    for (std::int32_t k = 0; pProject && k < entry.pRecord->m_subProcNames.GetSize() && nShown < kMaxCallNodes; ++k) {
      VTRProcedure* pTarget = findProcedure(pProject, entry.pRecord->m_subProcNames[k]);
      // A call that names no procedure of the project gets no node.
      if (!pTarget) continue;
      const std::string strText = pTarget->GetString("Name");
      QTreeWidgetItem* pNodeItem = nullptr;
      if (const auto old = setOld.find(strText); old != setOld.end()) {
        setOld.erase(old);
        // Children before the match are dropped. With nodes A, B, C and calls A, C, D, A stays, B
        // goes to reach C, C stays with its branch and D is made new at position 2. With nodes A,
        // B and calls B, A, reaching B drops A, which then gets a new node without its old branch.
        for (;;) {
          QTreeWidgetItem* pChild = entry.pItem->child(nChild);
          std::string strChild = ItemText(pChild);
          if (strChild == strText) {
            pNodeItem = pChild;
            break;
          }
          setOld.erase(setOld.find(strChild));
          RemoveCallNode(entry.pItem->takeChild(nChild));
        }
      } else {
        // The object only marks the item's kind; m_arrCallNodes owns it, since no project does.
        auto* pNode = new CVTRObject(KindCallNode);
        m_arrCallNodes.push_back(pNode);
        pNodeItem = NewItem(entry.pItem, pNode, strText, kImageProcedure, kImageProcedure, nChild);
      }
      ++nChild;
      ++nShown;
      // A procedure already on the way down ends the branch: calls may form a cycle.
      bool bOnPath = entry.nDepth >= kMaxCallDepth;
      // Climbs from this entry to the procedure that started the branch. The links are positions
      // in the queue, which is why handled entries stay in it until the end. If P calls Q and Q
      // calls P, P shows Q, Q shows P, and that inner P is found on the way up and gets no
      // children.
      for (std::size_t j = i; !bOnPath && j != PendingCalls::kNoEntry; j = m_arrPendingCalls[j].nAbove)
        bOnPath = m_arrPendingCalls[j].pRecord == pTarget;
      // A kept node may still have children from an earlier state, so ending the branch means
      // emptying it.
      if (bOnPath)
        RemoveCallNodes(pNodeItem, 0);
      else
        m_arrPendingCalls.push_back({pTarget, pNodeItem, i, entry.nDepth + 1});
    }
    // What is left from nChild on matches no call any more, or lies past the limit.
    RemoveCallNodes(entry.pItem, nChild);
  }
  // Past the limit nothing more is shown.
  for (; i < m_arrPendingCalls.size(); ++i) RemoveCallNodes(m_arrPendingCalls[i].pItem, 0);
  m_arrPendingCalls.clear();
  if (m_arrRemovedCallNodes.empty()) return;
  // The objects go last, when no item points at them any longer. The set lets one pass take them
  // all out of m_arrCallNodes, where erasing them one by one would go through the list for each.
  std::unordered_set<CVTRObject*> setRemoved(m_arrRemovedCallNodes.begin(), m_arrRemovedCallNodes.end());
  std::erase_if(m_arrCallNodes, [&setRemoved](CVTRObject* p) { return setRemoved.contains(p); });
  for (CVTRObject* pNode : m_arrRemovedCallNodes) delete pNode;
  m_arrRemovedCallNodes.clear();
}

// nChild is the number of nodes that stay, and 0 empties the item. Taking from the end leaves the
// positions of the others as they are.
void CTreeViewProc::RemoveCallNodes(QTreeWidgetItem* pItem, int nChild) {
  while (pItem->childCount() > nChild) RemoveCallNode(pItem->takeChild(pItem->childCount() - 1));
}

// pTaken must already be out of the tree. Its objects are only noted here, before the items that
// lead to them are deleted; BuildPendingCallNodes deletes them at its end.
void CTreeViewProc::RemoveCallNode(QTreeWidgetItem* pTaken) {
  CollectObjects(pTaken, m_arrRemovedCallNodes);
  delete pTaken;
}

void CTreeViewProc::SyncCalls(QTreeWidgetItem* pProjectItem) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pProject->m_pRecord) return;
  const VTRProject& record = *pProject->m_pRecord;
  // What each procedure calls is read from its tasks, whatever changed them.
  for (VTRProcedure* p : record.m_procedures) p->CollectSubProcedureNames();
  const CalleeIndex callees(record);
  // Gathered once for the whole project, so that each sub-procedure's mark takes one look instead
  // of a pass through all calls.
  std::unordered_set<const VTRProcedure*> setCalled;
  for (const VTRProcedure* p : record.m_procedures)
    for (const std::string& strName : p->m_subProcNames)
      if (const VTRProcedure* pCallee = callees.Find(strName)) setCalled.insert(pCallee);
  for (int nFolder : {KindMainFolder, KindSubFolder}) {
    QTreeWidgetItem* pFolder = FindChildOfKind(pProjectItem, nFolder);
    for (int i = 0; pFolder && i < pFolder->childCount(); ++i) {
      QTreeWidgetItem* pItem = pFolder->child(i);
      CVTRProcedure* pProcedure = ProcedureOf(pItem);
      if (!pProcedure || !pProcedure->m_pRecord) continue;
      if (pProcedure->m_nKind == KindSubProcedure) {
        const int nImage = setCalled.contains(pProcedure->m_pRecord) ? kImageCalled : kImageNotCalled;
        // Only a real change is written, since every setting raises a change signal and a new
        // measuring of the column.
        if (pItem->data(0, kImageData).toInt() != nImage) SetItemImage(pItem, nImage, nImage);
      }
      // Main and sub-procedures alike are queued again with their present items, so nodes that
      // still fit their calls stay as they are, opened or not.
      m_arrPendingCalls.push_back({pProcedure->m_pRecord, pItem, PendingCalls::kNoEntry, 1});
    }
  }
  if (!m_bDeferCallNodes) BuildPendingCallNodes();
}

QTreeWidgetItem* CTreeViewProc::InsertGroupItem(CVTRProject* pProject, VTRGroup* pRecord) {
  if (!pProject || !pRecord) return nullptr;
  QTreeWidgetItem* pFolder = FindChildOfKind(LocateProjectItem(pProject, kMsgCannotCreateGroup), KindGroupsFolder);
  if (!pFolder) return nullptr;
  auto* pGroup = new CVTRGroup(pRecord->GetString("Name"));
  pGroup->m_pRecord = pRecord;
  QTreeWidgetItem* pItem = PlaceGroupItem(pFolder, pGroup);
  pProject->m_groups.m_arrItems.push_back(pGroup);
  MarkModified();
  // A load leaves this to LoadProject, which sorts once at its end.
  if (!m_bLoading) SortChildrenByText(pFolder);
  return pItem;
}

QTreeWidgetItem* CTreeViewProc::PlaceGroupItem(QTreeWidgetItem* pFolder, CVTRGroup* pGroup) {
  const std::string& strName = pGroup->m_strName;
  // Only groups already placed can be found. With A.B listed before A, A.B has no parent yet and
  // goes straight into the folder, where it stays when A comes.
  QTreeWidgetItem* pParent = FindGroupParentItem(pFolder, strName);
  if (!pParent) pParent = pFolder;
  return NewItem(pParent, pGroup, GroupItemText(pParent, strName), kImageGroup, kImageGroup);
}

std::string CTreeViewProc::GroupItemText(const QTreeWidgetItem* pParent, const std::string& strFullName) {
  // So that a group whose parent is not there is neither lost outside the project nor
  // taken for a top-level group.
  const bool bStranded = ItemKind(pParent) == KindGroupsFolder && HasDot(strFullName);
  // A.B below the item of A shows as B; directly in the folder it shows as A.B, and a plain A
  // shows as A.
  return bStranded ? strFullName : LastGroupSegment(strFullName);
}

QTreeWidgetItem* CTreeViewProc::InsertRoleItem(CVTRProject* pProject, VTRRole* pRecord) {
  if (!pProject || !pRecord) return nullptr;
  QTreeWidgetItem* pFolder = FindChildOfKind(LocateProjectItem(pProject, kMsgCannotCreateRole), KindRolesFolder);
  if (!pFolder) return nullptr;
  auto* pRole = new CVTRRole(pRecord->GetString("Name"));
  pRole->m_pRecord = pRecord;
  // Roles have no levels: each goes directly into the folder under its whole name.
  QTreeWidgetItem* pItem = NewItem(pFolder, pRole, pRole->m_strName, kImageRole, kImageRole);
  pProject->m_roles.m_arrItems.push_back(pRole);
  MarkModified();
  if (!m_bLoading) SortChildrenByText(pFolder);
  return pItem;
}

// The result is what TakeNameRule returned, not whether the load worked: it is also false without
// a record, and may be true although no item could be made.
bool CTreeViewProc::LoadProject(CVTRProject* pProject) {
  if (!pProject || !pProject->m_pRecord) return false;
  VTRProject* pRecord = pProject->m_pRecord;
  // Comes before anything reads a name, because item texts, the group index and the lookup of
  // calls are all made from the names as they are afterwards.
  const bool bRuled = vtr::TakeNameRule(*pRecord);
  pProject->m_strName = pRecord->GetString("Name");
  QTreeWidgetItem* pItem = InsertProjectItem(pProject);
  if (!pItem) return bRuled;

  // The folders are sorted once at the end, which leaves them as sorting after every
  // insert would.
  CallNodeBatch batch(*this);
  m_bLoading = true;
  // What each calls, from its tasks: an older designer's project comes without it.
  for (VTRProcedure* pProcedure : pRecord->m_procedures) pProcedure->CollectSubProcedureNames();
  // Groups follow in the order of their list, and a sub-group goes below its parent only if the
  // parent is listed first.
  for (std::int32_t i = 0; i < pRecord->GetProcedureCount(); ++i) InsertProcedureItem(pProject, pRecord->GetProcedure(i));
  for (std::int32_t i = 0; i < pRecord->m_groupList.GetCount(); ++i)
    InsertGroupItem(pProject, pRecord->m_groupList.GetAt(i));
  for (std::int32_t i = 0; i < pRecord->m_roleList.GetCount(); ++i)
    InsertRoleItem(pProject, pRecord->m_roleList.GetAt(i));
  m_bLoading = false;
  SortChildrenByText(FindChildOfKind(pItem, KindGroupsFolder));
  SortChildrenByText(FindChildOfKind(pItem, KindRolesFolder));

  if (m_pMainFrame && !m_pMainFrame->IsWorkspaceBarVisible()) m_pMainFrame->ShowWorkspaceBar(true);
  // Set after the inserts, each of which calls MarkModified: a project just loaded counts as
  // modified only if TakeNameRule returned true.
  if (m_pProject) m_pProject->m_bModified = bRuled;
  return bRuled;
}

void CTreeViewProc::LoadWorkspace() {
  if (!m_pWorkspace || !m_pWorkspace->m_pRecord) return;
  if (topLevelItemCount() > 0 && ItemKind(topLevelItem(0)) != KindWorkspace) {
    vtr::MessageOk(kMsgCannotCreateProject);
    return;
  }
  VTRWorkspace* pRecord = m_pWorkspace->m_pRecord;
  // As in LoadProject, this goes before the first name is read.
  bool bRuled = vtr::TakeProjectNames(*pRecord);
  m_pWorkspace->m_strName = pRecord->GetString("Name");
  QTreeWidgetItem* pItem = NewItem(nullptr, m_pWorkspace, m_pWorkspace->m_strName, kImageWorkspace, kImageWorkspace);
  QFont font = pItem->font(0);
  font.setBold(true);
  pItem->setFont(0, font);
  CallNodeBatch batch(*this);
  for (std::int32_t i = 0; i < pRecord->GetCount(); ++i) {
    auto* pProject = new CVTRProject;
    pProject->m_pRecord = pRecord->GetAt(i);
    // The workspace holds the project before it is loaded, so it has an owner even if no item can
    // be made for it.
    m_pWorkspace->m_arrProjects.push_back(pProject);
    // With |= the load runs for every project, also after an earlier one has returned true.
    bRuled |= LoadProject(pProject);
  }
  if (m_pMainFrame && !m_pMainFrame->IsWorkspaceBarVisible()) m_pMainFrame->ShowWorkspaceBar(true);
  m_pWorkspace->m_bModified = bRuled;
}

// ---------------------------------------------------------------- lookups and updates

QTreeWidgetItem* CTreeViewProc::FindGroupParentItem(QTreeWidgetItem* pStart, const std::string& strName) const {
  // A name of one segment belongs directly to pStart, be it the folder or a group.
  if (!HasDot(strName)) return pStart;
  CGroupsFolderItem* pFolder = GroupsFolderOf(pStart);
  if (!pFolder) return nullptr;
  // Found by the parent's whole path, in one look; below a group the path goes on from
  // the group's own.
  std::string strParent = ParentGroupPath(strName);
  // From the item of A, the name B.C has the parent path B, which is looked up as A.B.
  if (pStart != pFolder) strParent = static_cast<CGroupItem*>(pStart)->m_strName + "." + strParent;
  return pFolder->Find(strParent);
}

// Any group item of the folder will do as pInFolder, as well as the folder itself. pGroup picks
// one among groups of the same name; when it is null, the first item made is returned.
QTreeWidgetItem* CTreeViewProc::FindGroupItem(QTreeWidgetItem* pInFolder, const std::string& strFullName,
                                              const CVTRGroup* pGroup) const {
  CGroupsFolderItem* pFolder = GroupsFolderOf(pInFolder);
  return pFolder ? pFolder->Find(strFullName, pGroup) : nullptr;
}

// Changes the name in the object, the record and the folder's index together, so that the item is
// found by its new name at once. The shown text is left to the caller, since it depends on the
// parent. pItem may be null.
void CTreeViewProc::SetGroupName(CVTRGroup* pGroup, QTreeWidgetItem* pItem, const std::string& strFullName) {
  pGroup->m_strName = strFullName;
  if (pGroup->m_pRecord) pGroup->m_pRecord->SetString("Name", strFullName);
  if (pItem && pItem->type() == kGroupItem) static_cast<CGroupItem*>(pItem)->Rename(strFullName);
}

// A running total for all trees of the process; the cost of an operation is the difference between
// two readings.
std::uint64_t CTreeViewProc::ItemReadCount() { return CTreeItem::s_nReads; }

QTreeWidgetItem* CTreeViewProc::ProjectItemOfProcedure(const CVTRProcedure* pProcedure) const {
  if (!pProcedure) return nullptr;
  return FindProjectItem([pProcedure](const CVTRProject& project) {
    // Searched by address in each project's own list, so procedures of the same name in two
    // projects are not confused.
    return std::find(project.m_arrProcedures.begin(), project.m_arrProcedures.end(), pProcedure) !=
           project.m_arrProcedures.end();
  });
}

CVTRProject* CTreeViewProc::ProjectOfProcedure(const CVTRProcedure* pProcedure) const {
  return ProjectOf(ProjectItemOfProcedure(pProcedure));
}

CVTRProcedure* CTreeViewProc::FindSubProcedure(const std::string& strName, QTreeWidgetItem* pItem) const {
  // The search for the project starts above pItem, so a root item finds nothing, not even when it
  // is the project itself.
  QTreeWidgetItem* pFolder = FindChildOfKind(pItem ? ProjectItemOf(pItem->parent()) : nullptr, KindSubFolder);
  if (!pFolder) return nullptr;
  for (int i = 0; i < pFolder->childCount(); ++i) {
    CVTRProcedure* pProcedure = ProcedureOf(pFolder->child(i));
    // An exact comparison, unlike the lookup of calls, which goes by the procedures' name rule.
    if (pProcedure && pProcedure->m_strName == strName) return pProcedure;
  }
  return nullptr;
}

// Starts from the record instead of the tree's object. A project that is not shown is left alone
// and nothing is marked as modified.
void CTreeViewProc::UpdateSubProcedureMarks(VTRProject* pProject) {
  if (!pProject) return;
  QTreeWidgetItem* pProjectItem =
      FindProjectItem([pProject](const CVTRProject& shown) { return shown.m_pRecord == pProject; });
  if (!pProjectItem) return;
  SyncCalls(pProjectItem);
  MarkModified();
}

void CTreeViewProc::SetItemTextByData(CVTRObject* pObject, const std::string& strText) {
  if (topLevelItemCount() == 0) return;
  QTreeWidgetItem* pTop = topLevelItem(0);
  // The root is tested here because SetTextOfDataItem looks only at what is below its start.
  if (ItemObject(pTop) == pObject)
    SetItemText(pTop, strText);
  else
    SetTextOfDataItem(pTop, pObject, strText);
}

// Goes down each branch before the next sibling and stops at the first item with this object; the
// result tells the levels above to stop too.
bool CTreeViewProc::SetTextOfDataItem(QTreeWidgetItem* pStart, CVTRObject* pObject, const std::string& strText) {
  if (!pStart) return false;
  for (int i = 0; i < pStart->childCount(); ++i) {
    QTreeWidgetItem* pChild = pStart->child(i);
    if (ItemObject(pChild) == pObject) {
      SetItemText(pChild, strText);
      return true;
    }
    if (SetTextOfDataItem(pChild, pObject, strText)) return true;
  }
  return false;
}

void CTreeViewProc::ClearTree() {
  // The procedure windows close first, while the procedures they belong to still exist.
  if (CVantrelApp* pApp = m_pMainFrame ? m_pMainFrame->App() : nullptr) pApp->CloseProcedureDocuments();
  // The items go first: they point at what is deleted below.
  clear();
  // These kept item pointers have just lost their items. The tree itself lives on and is filled
  // again, so everything deleted here is also set to null or emptied.
  m_hProjectItem = m_hParentGroupItem = nullptr;
  delete m_pWorkspace;
  m_pWorkspace = nullptr;
  delete m_pProject;
  m_pProject = nullptr;
  for (CVTRObject* pNode : m_arrCallNodes) delete pNode;
  m_arrCallNodes.clear();
}

// ---------------------------------------------------------------- File/New

void CTreeViewProc::AddPredefinedGroups(CVTRProject* pProject) {
  // The project's item must already be in the tree, or InsertGroupItem finds no folder to put the
  // groups in. Outside a load the folder is sorted after each one.
  for (const char* pszGroup : kGroupWildcards) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", pszGroup);
    pProject->m_pRecord->m_groupList.Add(pGroup);
    InsertGroupItem(pProject, pGroup);
  }
}

bool CTreeViewProc::NewProjectFile() {
  // Tested before the dialog, so that nobody chooses a file only to be refused afterwards.
  if (topLevelItemCount() > 0 && ItemKind(topLevelItem(0)) != KindWorkspace) {
    vtr::MessageOk(kMsgCannotCreateProject);
    return false;
  }
  const std::optional<std::string> path = AskNewFile("vqp", "Vantrel Project(*.vqp)|*.vqp||");
  if (!path || !HasExtension(*path, "VQP")) return false;

  const std::string strTitle = FileTitle(*path);
  auto* pProject = new CVTRProject(strTitle);
  pProject->m_pRecord = NewProjectRecord(strTitle);
  pProject->m_strPath = *path;
  // Under a workspace the project joins both lists, the objects and the records; otherwise the
  // tree holds it itself as the only project.
  if (m_pWorkspace) {
    m_pWorkspace->m_arrProjects.push_back(pProject);
    m_pWorkspace->m_pRecord->AddProject(pProject->m_pRecord);
  } else {
    // The test at the top let through only an empty tree or a workspace root, so no root item
    // shows the old project any more.
    delete m_pProject;
    m_pProject = pProject;
  }
  InsertProjectItem(pProject);
  AddPredefinedGroups(pProject);
  return true;
}

bool CTreeViewProc::NewWorkspaceFile() {
  // The dialog comes before the clearing, so a cancelled choice or a wrong extension leaves the
  // present tree untouched.
  const std::optional<std::string> path = AskNewFile("vqw", "Vantrel Workspace(*.vqw)|*.vqw||");
  if (!path || !HasExtension(*path, "VQW")) return false;
  // One root only: whatever the tree holds goes first.
  if (m_pWorkspace || m_pProject || topLevelItemCount() > 0) ClearTree();

  const std::string strTitle = FileTitle(*path);
  m_pWorkspace = new CVTRWorkspace(strTitle);
  m_pWorkspace->m_pRecord = new VTRWorkspace;
  m_pWorkspace->m_pRecord->SetString("Name", strTitle);
  m_pWorkspace->m_strPath = *path;
  // Must stand before InsertProjectItem, which puts the project under the root it finds and would
  // otherwise make the project itself the root.
  NewItem(nullptr, m_pWorkspace, strTitle, kImageWorkspace, kImageWorkspace);

  // A new workspace starts with one project, which is given a name but no path here.
  auto* pProject = new CVTRProject(vtr::Cp(kDefaultProjectName));
  pProject->m_pRecord = NewProjectRecord(pProject->m_strName);
  m_pWorkspace->m_arrProjects.push_back(pProject);
  m_pWorkspace->m_pRecord->AddProject(pProject->m_pRecord);
  InsertProjectItem(pProject);
  AddPredefinedGroups(pProject);
  return true;
}
