#pragma once
// The task sheet's second page "控制": how the task is controlled at run time (none,
// handler, countersign or review), the countersign kind, and the review settings. Saving
// it also sets the node's picture, since a 直流, 分流 or 并流 task's kind follows its mode.
#include <cstdint>
#include <string>

#include "editor/dialogs/group_picker_page.h"
#include "model/records/vtr_values.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class VTRTask;
namespace vtr {
class CDrawSurface;
class CNodeGraph;
}  // namespace vtr

// The node kind a task of that ForwardType gets in that mode; -1 (keep the node's kind)
// for the ForwardTypes other than 1, 2 and 3.
int NodeKindForControl(std::int32_t nForwardType, TaskControl mode);

class CTaskCtlPage : public CGroupPickerPage {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 106;
  enum ControlId {
    kNoControlId = 1043,
    kHandlerId = 1044,
    kCountersignId = 1045,
    kReviewId = 1046,
    kByPersonId = 1015,
    kByGroupId = 1016,
    kReviewRoleId = 1018,
    kReviewMsgId = 1040,
    kReviewSectionId = 1041,
    kReviewHiddenId = 1042,
  };

  explicit CTaskCtlPage(QWidget* pParent = nullptr);

  // The mode buttons: each runs on its radio's click and while loading.
  void OnNoControl();
  void OnHandlerMode();
  void OnCountersignMode();
  void OnReviewMode();
  // Runs the handler of that mode's radio.
  void OnMode(int nMode);

  bool Save();
  void OnOK() override { Save(); }

  VTRTask* m_pTask = nullptr;
  vtr::CDrawSurface* m_pDC = nullptr;
  vtr::CNodeGraph* m_pNode = nullptr;

  // Loaded values.
  std::string m_strReviewGroup;
  std::string m_strReviewRole;
  std::int32_t m_nCaseHandleMode = 0;
  std::int32_t m_nCycleMode = 0;
  std::int32_t m_nCommentMode = 0;
  std::int32_t m_nCycleType = 0;

  // Values exchanged with the boxes.
  std::string m_strReviewHidden;
  std::string m_strReviewMsg;
  std::string m_strReviewSection;
  std::string m_strReviewGroupPath;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;
  std::string& GroupPath() override { return m_strReviewGroupPath; }

 private:
  void EmptyReviewValues();
  void EnableReview(bool bEnable);
  void EnableKind(bool bEnable);

  QButtonGroup* m_pModes = nullptr;
  QButtonGroup* m_pKinds = nullptr;
  QRadioButton* m_pByPerson = nullptr;
  QRadioButton* m_pByGroup = nullptr;
  QComboBox* m_pReviewRole = nullptr;
  QLineEdit* m_pReviewMsg = nullptr;
  QLineEdit* m_pReviewSection = nullptr;
  QLineEdit* m_pReviewHidden = nullptr;
};

inline constexpr const char* kMsgNoControlMode = "取得任务控制出错！";
inline constexpr const char* kMsgNoCountersignKind = "取得会签种类出错！";
