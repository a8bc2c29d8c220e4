#pragma once
// The task sheet's third page "辅助属性": the copy-to settings (抄送) and five free
// attributes, all plain task attributes with no further meaning here.
#include <string>

#include "editor/dialogs/property_sheet.h"

class QCheckBox;
class QLineEdit;
class VTRTask;
namespace vtr {
class CDrawSurface;
class CNodeGraph;
}  // namespace vtr

class CTaskAttributePage : public CPropertyPage {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 240;
  enum ControlId {
    kShowCopyId = 1179,
    kCopyReasonId = 1178,
    kCopyHiddenId = 1176,
    kCopyUrlId = 1177,
    kAttribute1Id = 1171,  // 1171 .. 1175
  };

  explicit CTaskAttributePage(QWidget* pParent = nullptr);

  // Writes the page into the task; nothing is refused.
  void Save();
  void OnOK() override { Save(); }

  VTRTask* m_pTask = nullptr;
  vtr::CDrawSurface* m_pDC = nullptr;
  vtr::CNodeGraph* m_pNode = nullptr;

  std::string m_strCopyReason;
  std::string m_strCopyHidden;
  std::string m_strCopyUrl;
  std::string m_arrAttributes[5];

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  QCheckBox* m_pShowCopy = nullptr;
  QLineEdit* m_pCopyReason = nullptr;
  QLineEdit* m_pCopyHidden = nullptr;
  QLineEdit* m_pCopyUrl = nullptr;
  QLineEdit* m_pAttributes[5] = {};
};
