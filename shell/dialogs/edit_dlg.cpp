/*
 * Shows a project's groups or roles as list items, each carrying the address of its object and its
 * text as model bytes. Dragging and renaming touch only these items, so the project stays as it
 * was until OnOK copies order and names back in one pass. OnModify asks Refusal first, then
 * renames the entry together with the entries below it. In group mode OnOK calls PutParentsFirst
 * before it writes, because the items' order becomes the order of the objects and records.
 */
#include "shell/dialogs/edit_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <set>

#include "editor/dialogs/dialog_support.h"
#include "model/objects/cvtr_project.h"
#include "model/objects/entry_names.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/ui_text.h"
#include "shell/dialogs/entry_dialog_owner.h"
#include "shell/dialogs/entry_dlg.h"

namespace {

constexpr const char* kMsgPredefinedName = "不能使用预定义的名称！";
constexpr const char* kMsgNoParentGroup = "没有这个上一级组别！";
constexpr const char* kMsgUnderItself = "组别不能放在它自己的下一级！";

// What an entry carries: the object, and its text as model bytes.
enum EntryRole { kObjectRole = Qt::UserRole, kModelTextRole };

// Tests the dotted path, not just the prefix: "A.B" is below "A", while "AB" and "A" itself are
// not. The size test comes first, so the index of the dot is always inside the name.
bool IsBelow(const std::string& strName, const std::string& strAncestor) {
  return strName.size() > strAncestor.size() && strName.compare(0, strAncestor.size(), strAncestor) == 0 &&
         strName[strAncestor.size()] == '.';
}

}  // namespace

CEditDlg::CEditDlg(QWidget* pParent) : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CEditDlg"));
  setWindowTitle(QStringLiteral("编辑"));
  m_pName = Named(new QLineEdit(this), kNameId);
  m_pModify = Named(new QPushButton(QStringLiteral("修改"), this), kModifyId);
  m_pModify->setAutoDefault(false);
  connect(m_pModify, &QPushButton::clicked, this, &CEditDlg::OnModify);

  // A list whose entries the user moves by dragging them.
  m_list = Named(new QListWidget(this), kListId);
  m_list->setDragDropMode(QAbstractItemView::InternalMove);
  m_list->setDefaultDropAction(Qt::MoveAction);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelchangeList(); });

  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(QStringLiteral("名称"), this), 0, 0);
  pGrid->addWidget(m_pName, 0, 1);
  pGrid->addWidget(m_pModify, 0, 2);
  pGrid->addWidget(m_list, 1, 0, 1, 2);
  QHBoxLayout* pButtons = MakeConfirmButtons();
  auto* pSide = new QVBoxLayout;
  pSide->addStretch(1);
  // Moves the buttons from the row into a column at the side. takeAt hands over the layout item,
  // which is deleted here, while the widget it pointed to lives on in the new layout; an item
  // without a widget is dropped.
  while (pButtons->count() > 0) {
    QLayoutItem* pEntry = pButtons->takeAt(0);
    if (pEntry->widget()) pSide->addWidget(pEntry->widget());
    delete pEntry;
  }
  delete pButtons;
  pGrid->addLayout(pSide, 1, 2);
  setLayout(pGrid);
  resize(400, 400);
}

bool CEditDlg::DoDataExchange(bool bSave) {
  vtr::dlg::DDX_Text(bSave, m_pName, m_strName);
  return true;
}

bool CEditDlg::OnInitDialog() {
  m_list->clear();
  if (m_pProject) {
    auto add = [this](CVTRObject* pObject, const std::string& strName) {
      auto* pEntry = new QListWidgetItem(vtr::toUi(strName), m_list);
      // The item holds a plain address and owns nothing. OnOK casts it back to the type chosen by
      // m_nMode, so the mode must not change while the dialog is open.
      pEntry->setData(kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(pObject)));
      pEntry->setData(kModelTextRole, QByteArray::fromStdString(strName));
    };
    if (m_nMode == kModeGroups)
      for (CVTRGroup* pGroup : m_pProject->m_groups.m_arrItems) add(pGroup, pGroup->m_strName);
    else
      for (CVTRRole* pRole : m_pProject->m_roles.m_arrItems) add(pRole, pRole->m_strName);
  }
  m_nSel = -1;
  return UpdateData(false);
}

std::string CEditDlg::EntryText(int nIndex) const {
  const QListWidgetItem* pEntry = m_list->item(nIndex);
  return pEntry ? pEntry->data(kModelTextRole).toByteArray().toStdString() : std::string();
}

void CEditDlg::SetEntryText(int nIndex, const std::string& strText) {
  QListWidgetItem* pEntry = m_list->item(nIndex);
  if (!pEntry) return;
  // Both texts must change together: the model bytes are what every comparison and OnOK read, the
  // item text is only what the user sees.
  pEntry->setData(kModelTextRole, QByteArray::fromStdString(strText));
  pEntry->setText(vtr::toUi(strText));
}

std::vector<std::string> CEditDlg::EntryTexts() const {
  std::vector<std::string> arrTexts;
  for (int i = 0; i < m_list->count(); ++i) arrTexts.push_back(EntryText(i));
  return arrTexts;
}

void CEditDlg::OnSelchangeList() {
  m_nSel = m_list->currentRow();
  // The row is -1 when nothing is current, as after the list is emptied; the name field then keeps
  // its text.
  if (m_nSel < 0) return;
  m_strName = EntryText(m_nSel);
  UpdateData(false);
}

// Checks in order of dependence: the name by itself, then against the entries that stay, then its
// parent, and last the names its sub-groups would get. It changes nothing, so OnModify can give up
// without undoing a half-made rename.
const char* CEditDlg::Refusal(int nIndex, const std::string& strNew) const {
  const bool bGroups = m_nMode == kModeGroups;
  const std::string strOld = EntryText(nIndex);
  // A group path ending in a dot has an empty last part, so it counts as no name. The test for
  // empty must come first, since back() needs a character.
  if (strNew.empty() || (bGroups && strNew.back() == '.')) return bGroups ? kMsgEnterGroupName : kMsgEnterRoleName;
  if (IsGroupWildcard(strNew)) return kMsgPredefinedName;

  // The entries that keep their names: a group's sub-groups are renamed with it. Parents
  // are found by their exact paths, as the tree places them; a clash is a name the same
  // by its kind's rule.
  std::set<std::string> kept;
  vtr::NameSet keptNames(bGroups ? vtr::kGroupNames : vtr::kRoleNames);
  for (int i = 0; i < m_list->count(); ++i) {
    const std::string strText = EntryText(i);
    // The entry and its sub-groups are left out because their present names disappear with the
    // rename; counting them would report clashes with names that are about to go.
    if (i == nIndex || (bGroups && IsBelow(strText, strOld))) continue;
    kept.insert(strText);
    keptNames.Insert(strText);
  }
  if (keptNames.Contains(strNew)) return bGroups ? kMsgSameGroup : kMsgSameRole;
  if (!bGroups) return nullptr;

  // A name with a dot needs a parent that is in the list and is not being renamed itself. Renaming
  // "A" to "A.B" would make its parent "A", which no longer exists afterwards. A name without a
  // dot is a top-level group and needs none.
  if (vtr::StrFind(strNew, '.') != std::string::npos) {
    const std::string strParent = ParentGroupPath(strNew);
    if (strParent == strOld || IsBelow(strParent, strOld)) return kMsgUnderItself;
    if (!kept.count(strParent)) return kMsgNoParentGroup;
  }
  // A sub-group can clash even when the new name is free. With entries "A", "A.C" and "X.C" but no
  // "X", renaming "A" to "X" would turn "A.C" into a second "X.C".
  for (int i = 0; i < m_list->count(); ++i) {
    const std::string strText = EntryText(i);
    if (i != nIndex && IsBelow(strText, strOld) && keptNames.Contains(strNew + strText.substr(strOld.size())))
      return kMsgSameGroup;
  }
  return nullptr;
}

void CEditDlg::OnModify() {
  UpdateData(true);
  // The entry chosen last, wherever a drag has put it since.
  m_nSel = m_list->currentRow();
  if (m_nSel < 0 || m_nSel >= m_list->count()) return;
  const std::string strOld = EntryText(m_nSel);
  if (IsGroupWildcard(strOld)) return;  // the predefined entries keep their names
  // Saving trims names, so blanks around one are no part of it.
  const std::string strNew = vtr::EntryName(m_strName);
  // An unchanged name leaves before Refusal, so pressing the button without an edit brings no
  // message.
  if (strNew == strOld) return;
  if (const char* pszRefusal = Refusal(m_nSel, strNew)) {
    vtr::MessageOk(pszRefusal);
    m_pName->setFocus();
    return;
  }
  if (m_nMode == kModeGroups)
    for (int i = 0; i < m_list->count(); ++i) {
      // Only the leading old path is replaced: with "A" renamed to "X", "A.B.C" keeps ".B.C" and
      // becomes "X.B.C". The comparison uses the copy in strOld, so it does not depend on when the
      // entry itself is renamed.
      const std::string strText = EntryText(i);
      if (i != m_nSel && IsBelow(strText, strOld)) SetEntryText(i, strNew + strText.substr(strOld.size()));
    }
  SetEntryText(m_nSel, strNew);
  m_list->setCurrentRow(m_nSel);
  // The row is already current, so no selection change refreshes the field; it is set here to show
  // the trimmed name.
  m_strName = strNew;
  UpdateData(false);
}

// Empties the list and fills it again. "A.B", "C", "A" comes out as "C", "A", "A.B": the first
// waits, "C" goes in, and "A" brings its waiting child along. The names are collected beforehand,
// to tell a parent still to come from one that is not in the list.
void CEditDlg::PutParentsFirst() {
  std::vector<QListWidgetItem*> arrEntries;
  std::set<std::string> names;
  for (int i = 0; i < m_list->count(); ++i) names.insert(EntryText(i));
  while (m_list->count() > 0) arrEntries.push_back(m_list->takeItem(0));

  // An entry whose parent is further down waits for it and follows it; an entry whose
  // parent is not in the list at all stays where it is.
  std::map<std::string, std::vector<QListWidgetItem*>> waiting;
  std::set<std::string> placed;
  // A std::function, so that it can call itself and pull in whole branches, children in the order
  // they were met.
  std::function<void(QListWidgetItem*)> place = [&](QListWidgetItem* pEntry) {
    m_list->addItem(pEntry);
    const std::string strText = pEntry->data(kModelTextRole).toByteArray().toStdString();
    placed.insert(strText);
    auto it = waiting.find(strText);
    if (it == waiting.end()) return;
    // The children are moved out and the map entry erased before the recursion, which changes the
    // same map.
    std::vector<QListWidgetItem*> arrChildren = std::move(it->second);
    waiting.erase(it);
    for (QListWidgetItem* pChild : arrChildren) place(pChild);
  };
  for (QListWidgetItem* pEntry : arrEntries) {
    const std::string strParent = ParentGroupPath(pEntry->data(kModelTextRole).toByteArray().toStdString());
    if (strParent.empty() || placed.count(strParent) || !names.count(strParent))
      place(pEntry);
    else
      waiting[strParent].push_back(pEntry);
  }
}

void CEditDlg::OnOK() {
  // Without a project record there is nothing to write to, and the dialog still closes as
  // confirmed.
  if (!m_pProject || !m_pProject->m_pRecord) {
    EndDialog(true);
    return;
  }
  // One routine for both kinds, which differ only in their item and list types. It rebuilds the
  // object array and the record list in the order of the rows; the addresses in the items keep the
  // objects reachable once the array is cleared.
  auto rewrite = [this](auto& arrItems, auto& list) {
    using Item = std::remove_pointer_t<typename std::remove_reference_t<decltype(arrItems)>::value_type>;
    arrItems.clear();
    // Removing from the end keeps the indexes of the remaining records valid.
    for (std::int32_t i = list.GetCount() - 1; i >= 0; --i) list.RemoveAt(i);  // the records stay
    for (int i = 0; i < m_list->count(); ++i) {
      auto* pItem = reinterpret_cast<Item*>(m_list->item(i)->data(kObjectRole).value<quintptr>());
      const std::string strText = EntryText(i);
      pItem->m_strName = strText;
      arrItems.push_back(pItem);
      // An object without a record still takes its new name and place, but adds nothing to the
      // record list.
      if (!pItem->m_pRecord) continue;
      list.Add(pItem->m_pRecord);
      pItem->m_pRecord->SetString("Name", strText);
    }
  };
  if (m_nMode == kModeGroups) {
    // Must run before rewrite, which takes the rows as they stand.
    PutParentsFirst();
    rewrite(m_pProject->m_groups.m_arrItems, m_pProject->m_pRecord->m_groupList);
  } else {
    rewrite(m_pProject->m_roles.m_arrItems, m_pProject->m_pRecord->m_roleList);
  }
  EndDialog(true);
}
