/*
 * Builds the label dialog and runs the font choice behind its button. ChooseLabelFont hands the
 * label's font to a CFontColorDlg in pixels, and on OK erases the old text, stores the choice in
 * twips and redraws. It writes to the label itself, so cancelling the label dialog afterwards does
 * not take a font choice back.
 */
#include "editor/dialogs/label_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "editor/dialogs/font_color_dlg.h"
#include "model/draw/node_label.h"

CLabelDlg::CLabelDlg(QWidget* pParent) : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CLabelDlg"));
  setWindowTitle(QStringLiteral("标签"));
  auto* pTextBox = new QGroupBox(QStringLiteral("内容"), this);
  auto* pTextLayout = new QVBoxLayout(pTextBox);
  m_pText = Named(new QLineEdit(pTextBox), kTextId);
  m_pText->setMinimumWidth(240);
  pTextLayout->addWidget(m_pText);
  m_pFont = Named(new QPushButton(QStringLiteral("字体..."), this), kFontId);
  // Keeps the font button from becoming the one that Enter presses in the dialog.
  m_pFont->setAutoDefault(false);
  connect(m_pFont, &QPushButton::clicked, this, &CLabelDlg::OnFont);

  auto* pFontRow = new QHBoxLayout;
  pFontRow->addWidget(m_pFont);
  pFontRow->addStretch(1);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pTextBox);
  pLayout->addLayout(pFontRow);
  pLayout->addLayout(MakeConfirmButtons());
}

bool CLabelDlg::DoDataExchange(bool bSave) {
  vtr::dlg::DDX_Text(bSave, m_pText, m_strText);
  return true;
}

void CLabelDlg::OnFont() { ChooseLabelFont(m_pDC, m_pLabel); }

bool ChooseLabelFont(vtr::CDrawSurface* pDC, vtr::CNodeLabel* pLabel) {
  if (!pLabel) return false;
  const int nLogPixels = pDC ? pDC->LogPixelsX() : 96;
  CFontColorDlg dlg(nLogPixels);
  // Pitch and family are neither passed nor changed.
  dlg.m_font.lf = pLabel->m_lf;
  dlg.m_font.lf.lfPitchAndFamily = 0;
  dlg.m_font.lf.lfWidth = vtr::MulDiv(pLabel->m_lf.lfWidth, nLogPixels, vtr::kTwipsPerInch);
  // The minus sign turns a positive stored height into a character height: 240 twips at 96 pixels
  // per inch become -16.
  dlg.m_font.lf.lfHeight = vtr::MulDiv(pLabel->m_lf.lfHeight, -nLogPixels, vtr::kTwipsPerInch);
  dlg.m_font.strFaceName = pLabel->m_strFaceName;
  dlg.m_crColor = pLabel->m_crText;
  // Taken before the font changes, as the new text may cover a different area.
  const vtr::LRect rcOld = pLabel->GetTextRect(pDC);
  const vtr::LogFontFields passed = dlg.m_font.lf;
  if (!dlg.DoModal()) return false;

  // Has to run while the label still holds its old font and text.
  if (pDC) pLabel->EraseText(pDC);
  // Kept to restore what the dialog did not change. 250 twips are 16.67 pixels at 96 per inch, so
  // no whole number of pixels leads back to 250.
  const vtr::LogFontFields stored = pLabel->m_lf;
  pLabel->m_lf = dlg.m_font.lf;
  pLabel->m_lf.lfPitchAndFamily = stored.lfPitchAndFamily;
  // A size the user left alone keeps its stored value: pixels are coarser than twips.
  pLabel->m_lf.lfHeight = dlg.m_font.lf.lfHeight == passed.lfHeight
                              ? stored.lfHeight
                              : vtr::MulDiv(dlg.m_font.lf.lfHeight, vtr::kTwipsPerInch, -nLogPixels);
  pLabel->m_lf.lfWidth = dlg.m_font.lf.lfWidth == passed.lfWidth
                             ? stored.lfWidth
                             : vtr::MulDiv(dlg.m_font.lf.lfWidth, vtr::kTwipsPerInch, nLogPixels);
  pLabel->m_strFaceName = dlg.m_font.strFaceName;
  pLabel->m_crText = dlg.m_crColor;
  if (pDC) {
    // The old rectangle is in logical units and is converted to device units for the repaint.
    pDC->Invalidate(pDC->LPtoDP(rcOld), true);
    pLabel->Draw(pDC);
  }
  return true;
}
