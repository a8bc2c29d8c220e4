#pragma once
// The flow sheet's second page "线型": the line style of the connection. Only a style the
// user chooses re-routes it; visiting the page alone changes nothing.
#include "editor/dialogs/property_sheet.h"

class QButtonGroup;
namespace vtr {
class CDrawSurface;
class CNodeConn;
}  // namespace vtr

class CLineStylePage : public CPropertyPage {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 102;
  enum ControlId {
    kLeftCornerId = 1093,
    kRightCornerId = 1094,
    kHorizontalFoldId = 1076,
    kVerticalFoldId = 1077,
    kSingleFoldId = 1095,
  };

  explicit CLineStylePage(QWidget* pParent = nullptr);

  void SaveLineStyle();
  bool OnApply() override;

  int m_nLineStyle = -1;  // LineStyle; -1 before loading and for a route of no style
  vtr::CDrawSurface* m_pDC = nullptr;
  vtr::CNodeConn* m_pConn = nullptr;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  QButtonGroup* m_pStyles = nullptr;
  bool m_bChosen = false;  // a style was clicked since the last apply
};
