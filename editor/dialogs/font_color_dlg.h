#pragma once
// The font dialog "字体" of the label's font button: face, style, size, strike-out and
// underline as a system font dialog offers them, and the text colour, which Qt's font
// dialog has no choice for. It edits a font description in device units (a negative
// height is the character height in pixels); a field the user leaves alone comes back
// exactly as it was given.
#include <QDialog>

#include "model/draw/draw_surface.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

class CFontColorDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kFaceId = 1136,
    kStyleId = 1137,
    kSizeId = 1138,
    kStrikeOutId = 1040,
    kUnderlineId = 1041,
    kColorId = 1139,
    kSampleId = 1092,
  };
  // The colours offered, in this order, as the system's font dialog names them.
  static constexpr int kColorCount = 16;

  // nLogPixels converts between pixels and the points the size box shows.
  explicit CFontColorDlg(int nLogPixels, QWidget* pParent = nullptr);

  // Shows m_font and m_crColor, runs through the prompt seam; on OK they hold the choice.
  bool DoModal();

  vtr::FontSpec m_font;
  vtr::ColorRef m_crColor = vtr::kBlack;

 protected:
  bool DoDataExchange(bool bSave);
  void accept() override;

 private:
  void UpdateSample();
  vtr::FontSpec ShownFont() const;

  int m_nLogPixels;
  QComboBox* m_pFace = nullptr;
  QComboBox* m_pStyle = nullptr;
  QSpinBox* m_pSize = nullptr;
  QCheckBox* m_pStrikeOut = nullptr;
  QCheckBox* m_pUnderline = nullptr;
  QComboBox* m_pColor = nullptr;
  QLabel* m_pSample = nullptr;
  // What the controls showed when loaded: only a control changed since then is taken.
  QString m_strShownFace;
  int m_nShownStyle = 0;
  int m_nShownSize = 0;
  bool m_bShownStrikeOut = false;
  bool m_bShownUnderline = false;
};
