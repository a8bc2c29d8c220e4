/*
 * Offers five line styles as radios with small drawings and gives the chosen one to a connection.
 * The ids in the button group are the LineStyle values themselves, so loading, saving and drawing
 * share the same numbers. OnInitDialog reads the style from m_pConn, which must be set by then for
 * a style to show. A click sets m_bChosen, and SaveLineStyle passes the style on only with that
 * flag set.
 */
#include "editor/dialogs/line_style_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPolygon>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "model/draw/node_conn.h"

namespace {

// A small drawing of a style's shape beside its radio, from the top-left box to the
// bottom-right one.
class CLineShape : public QWidget {
 public:
  // The size is fixed because paintEvent draws at fixed pixels; the lower box reaches to 38, 26.
  CLineShape(int nStyle, QWidget* pParent) : QWidget(pParent), m_nStyle(nStyle) { setFixedSize(40, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(1, 1, 8, 6);
    painter.drawRect(30, 20, 8, 6);
    QPolygon line;
    // A style without a case leaves the polygon empty, and only the two boxes are drawn.
    switch (m_nStyle) {
      // Starts at 5, 8 just under the upper box, goes down to 23 and then right to 29, one pixel
      // short of the lower box.
      case vtr::LineLeftCorner: line << QPoint(5, 8) << QPoint(5, 23) << QPoint(29, 23); break;
      case vtr::LineRightCorner: line << QPoint(10, 4) << QPoint(34, 4) << QPoint(34, 19); break;
      case vtr::LineHorizontalFold:
        line << QPoint(10, 4) << QPoint(20, 4) << QPoint(20, 23) << QPoint(29, 23);
        break;
      case vtr::LineVerticalFold: line << QPoint(5, 8) << QPoint(5, 14) << QPoint(34, 14) << QPoint(34, 19); break;
      case vtr::LineSingleFold: line << QPoint(9, 7) << QPoint(14, 20) << QPoint(30, 22); break;
    }
    painter.drawPolyline(line);
  }

 private:
  int m_nStyle;
};

}  // namespace

CLineStylePage::CLineStylePage(QWidget* pParent) : CPropertyPage(kTemplateId, QStringLiteral("线型"), pParent) {
  auto* pBox = new QGroupBox(QStringLiteral("线形"), this);
  auto* pGrid = new QGridLayout(pBox);
  m_pStyles = new QButtonGroup(this);
  const struct {
    int nId;
    int nStyle;
    const char* pszText;
  } kStyles[] = {{kLeftCornerId, vtr::LineLeftCorner, "左角线"},
                 {kRightCornerId, vtr::LineRightCorner, "右角线"},
                 {kHorizontalFoldId, vtr::LineHorizontalFold, "横折线"},
                 {kVerticalFoldId, vtr::LineVerticalFold, "竖折线"},
                 {kSingleFoldId, vtr::LineSingleFold, "单折线"}};
  int nRow = 0;
  for (const auto& s : kStyles) {
    auto* pRadio = vtr::dlg::Named(new QRadioButton(QString::fromUtf8(s.pszText), pBox), s.nId);
    m_pStyles->addButton(pRadio, s.nStyle);
    pGrid->addWidget(pRadio, nRow, 0);
    pGrid->addWidget(new CLineShape(s.nStyle, pBox), nRow, 1);
    ++nRow;
  }
  // idClicked comes from clicks and not from setChecked, so showing the stored style in
  // OnInitDialog does not count as a choice.
  connect(m_pStyles, &QButtonGroup::idClicked, this, [this] {
    m_bChosen = true;
    OnChange();
  });
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pBox);
  pLayout->addStretch(1);
}

bool CLineStylePage::DoDataExchange(bool bSave) {
  // With nothing checked the id is -1 and the loaded value stays.
  if (bSave && m_pStyles->checkedId() > 0) m_nLineStyle = m_pStyles->checkedId();
  return true;
}

bool CLineStylePage::OnInitDialog() {
  m_nLineStyle = m_pConn ? m_pConn->GetLineStyle() : vtr::LineNoStyle;
  if (QAbstractButton* pRadio = m_pStyles->button(m_nLineStyle)) {
    pRadio->setChecked(true);
  } else {
    // The route has no style with a radio: nothing is checked and the two folds cannot be picked,
    // while the other three can. Both buttons exist since the constructor added them.
    m_pStyles->button(vtr::LineHorizontalFold)->setEnabled(false);
    m_pStyles->button(vtr::LineVerticalFold)->setEnabled(false);
  }
  return true;
}

void CLineStylePage::SaveLineStyle() {
  UpdateData(true);
  if (!m_bChosen || !m_pConn) return;
  // Cleared so that a second apply without a new click, such as OK after Apply, does not route the
  // connection again.
  m_bChosen = false;
  m_pConn->SetLineStyle(m_pDC, m_nLineStyle);
}

bool CLineStylePage::OnApply() {
  SaveLineStyle();
  return true;
}
