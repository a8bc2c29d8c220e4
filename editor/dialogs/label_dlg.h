#pragma once
// The label dialog "标签": the text of a free label and, through "字体...", its font and
// colour. The font button changes the label at once; the text goes back to the caller.
#include <string>

#include "editor/dialogs/vtr_dialog.h"

class QLineEdit;
class QPushButton;
namespace vtr {
class CDrawSurface;
class CNodeLabel;
}  // namespace vtr

class CLabelDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 191;
  enum ControlId { kTextId = 1096, kFontId = 1121 };

  explicit CLabelDlg(QWidget* pParent = nullptr);

  void OnFont();

  vtr::CDrawSurface* m_pDC = nullptr;  // the graph view's, prepared for its logical units
  vtr::CNodeLabel* m_pLabel = nullptr;
  std::string m_strText;

 protected:
  bool DoDataExchange(bool bSave) override;

 private:
  QLineEdit* m_pText = nullptr;
  QPushButton* m_pFont = nullptr;
};

// Runs the font dialog on the label's font and colour; on OK the label is repainted with
// the choice at once. Heights and widths go to pixels by the view's scale alone (as at
// scroll position 0) and come back by the inverse, so a scrolled view stores the same
// height. True when the font was changed.
bool ChooseLabelFont(vtr::CDrawSurface* pDC, vtr::CNodeLabel* pLabel);
