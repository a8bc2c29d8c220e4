#pragma once
// The flow sheet's first page "流程属性定义": description, selection code, prompt, flow
// control mode and the flow type (shown only).
#include <cstdint>
#include <string>

#include "editor/dialogs/property_sheet.h"
#include "model/records/vtr_values.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class VTRFlow;
namespace vtr {
class CDrawSurface;
class CNodeConn;
}  // namespace vtr

class CFlowPropDlg : public CPropertyPage {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 142;
  enum ControlId {
    kDescId = 1019,
    kSelectionCodeId = 1021,
    kTypeId = 1047,
    kApplMsgId = 1022,
    kNoControlId = 1011,
    kPreselectId = 1012,
    kDistributeId = 1013,
    kDirectId = 1014,
  };

  explicit CFlowPropDlg(QWidget* pParent = nullptr);

  // Writes the page into the flow record and re-captions the connection when its
  // caption changed.
  void SaveAttributes();
  bool OnApply() override;
  void OnOK() override { UpdateData(true); }

  std::int32_t m_nPickMode = 0;
  std::int32_t m_nDistributeMode = 0;
  std::int32_t m_nCycleMode = 0;
  std::int32_t m_nPen = 0;
  std::string m_strType;

  VTRFlow* m_pFlow = nullptr;
  vtr::CDrawSurface* m_pDC = nullptr;
  vtr::CNodeConn* m_pConn = nullptr;

  std::string m_strApplMsg;
  std::string m_strDesc;
  std::string m_strSelectionCode;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  QButtonGroup* m_pControls = nullptr;
  QComboBox* m_pType = nullptr;
  QLineEdit* m_pDesc = nullptr;
  QLineEdit* m_pSelectionCode = nullptr;
  QLineEdit* m_pApplMsg = nullptr;
};
