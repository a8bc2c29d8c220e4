#pragma once
// The task sheet's first page "基本": name, description, group pattern and role, flow
// kind, launch program, duration and its unit, URL, read/write and hidden values.
#include <cstdint>
#include <string>

#include "editor/dialogs/group_picker_page.h"

class QComboBox;
class QLineEdit;
class VTRTask;
namespace vtr {
class CDrawSurface;
class CNodeGraph;
}  // namespace vtr

class CTaskBasicPage : public CGroupPickerPage {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 144;
  enum ControlId {
    kNameId = 1001,
    kDescId = 1002,
    kTaskIdId = 1003,
    kRoleId = 1004,
    kFlowKindId = 1005,
    kLaunchProgId = 1006,
    kDurationId = 1007,
    kTimeUnitId = 1008,
    kSectionValueId = 1009,
    kHiddenValueId = 1010,
    kUrlId = 1011,
  };

  explicit CTaskBasicPage(QWidget* pParent = nullptr);

  // Validates the page and writes it into the task; false when a value was refused (the
  // refusal has been shown and nothing of this page was written).
  bool Save();
  void OnOK() override { Save(); }

  // The context, set before the sheet runs (m_pProject in the base).
  VTRTask* m_pTask = nullptr;
  vtr::CDrawSurface* m_pDC = nullptr;
  vtr::CNodeGraph* m_pNode = nullptr;

  // Loaded values.
  std::string m_strStoredGroup;
  std::string m_strStoredRole;
  std::int32_t m_nTimeUnit = 0;
  std::int32_t m_nForwardType = 0;

  // Values exchanged with the boxes.
  std::string m_strDesc;
  std::string m_strName;
  std::string m_strDuration;
  std::string m_strLaunchProg;
  std::string m_strHiddenValue;
  std::string m_strSectionValue;
  std::string m_strGroupPath;
  std::string m_strURL;
  std::int32_t m_nTaskID = 0;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;
  std::string& GroupPath() override { return m_strGroupPath; }

 private:
  QLineEdit* m_pName = nullptr;
  QLineEdit* m_pTaskID = nullptr;
  QLineEdit* m_pDesc = nullptr;
  QComboBox* m_pRole = nullptr;
  QComboBox* m_pFlowKind = nullptr;
  QLineEdit* m_pLaunchProg = nullptr;
  QLineEdit* m_pDuration = nullptr;
  QComboBox* m_pTimeUnit = nullptr;
  QLineEdit* m_pURL = nullptr;
  QLineEdit* m_pSectionValue = nullptr;
  QLineEdit* m_pHiddenValue = nullptr;
};
