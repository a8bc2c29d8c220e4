#pragma once
// What the task's basic and control pages share: the project whose groups a path is
// checked against, the group box with its button "G" that drops the group picker down
// below the box, and the picker's report of a pick.
#include <QPointer>
#include <string>

#include "editor/common/cmd_target.h"
#include "editor/dialogs/property_sheet.h"
#include "editor/dialogs/tree_dlg.h"

class CBitmapButton;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class VTRProject;

class CGroupPickerPage : public CPropertyPage, public CCmdTarget {
  Q_OBJECT

 public:
  static constexpr int kGroupEditId = 1148;
  static constexpr int kGroupButtonId = 1149;

  CGroupPickerPage(int nTemplateId, const QString& strCaption, QWidget* pParent = nullptr);
  ~CGroupPickerPage() override;

  // kPickGroupDone from the picker: the controls go into the values, the group path takes
  // the picked path, the values go back into the controls and the page is modified.
  bool OnCmdMsg(int nID, CCmdUI* pUI) override;
  // The button: opens the picker below the group box, or closes it when it is open.
  void OnPickGroup();
  bool IsPickerOpen() const;
  CTreeDlg* Picker() const { return m_pPicker.data(); }
  void ClosePicker();

  // The project of the procedure; null for a stand-alone procedure.
  VTRProject* m_pProject = nullptr;

 protected:
  // The path value the picker reads and sets.
  virtual std::string& GroupPath() = 0;
  // The typed path is stored as the names of the groups it names are (EntryName), then
  // accepted when the project has a group for it; without a project (no group list to
  // test against) the stored pattern is kept.
  bool AcceptGroupPath(std::string& strPath, const std::string& strStored) const;
  // Lists the project's roles in the box, sorted as a sorted list box sorts or in the
  // project's order, and selects the stored one, its case ignored; none without a project.
  void ShowRoles(QComboBox* pRoles, const std::string& strStored, bool bSorted) const;
  void mousePressEvent(QMouseEvent* pEvent) override;
  // The group box with its button right beside it, for the page's layout.
  QHBoxLayout* MakeGroupRow();

  QLineEdit* m_pGroupEdit = nullptr;
  CBitmapButton* m_pGroupButton = nullptr;

 private:
  QPointer<CTreeDlg> m_pPicker;
};

// The message of a refused group path.
inline constexpr const char* kMsgBadGroupPath = "组别名称错误!";
