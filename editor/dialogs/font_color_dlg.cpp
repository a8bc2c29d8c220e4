/*
 * Lets the user choose a label's font and colour with a live sample. DoModal() loads the controls
 * from m_font and m_crColor, and accept() stores them back, so cancelling leaves both as they
 * were. Loading also records what each font control shows; ShownFont() compares the controls with
 * that record and changes only the attributes that differ. The sample and the saved result both
 * come from ShownFont(), so they agree.
 */
#include "editor/dialogs/font_color_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>

#include "editor/dialogs/dialog_support.h"
#include "model/draw/painter_surface.h"
#include "platform/prompts_qt.h"
#include "platform/ui_text.h"

namespace {

using vtr::ColorRef;
using vtr::MakeRgb;

struct NamedColor {
  ColorRef cr;
  const char* pszName;
};
constexpr NamedColor kColors[CFontColorDlg::kColorCount] = {
    {MakeRgb(0, 0, 0), "黑色"},         {MakeRgb(128, 0, 0), "褐红色"},     {MakeRgb(0, 128, 0), "绿色"},
    {MakeRgb(128, 128, 0), "橄榄色"},   {MakeRgb(0, 0, 128), "深蓝色"},     {MakeRgb(128, 0, 128), "紫色"},
    {MakeRgb(0, 128, 128), "深青色"},   {MakeRgb(128, 128, 128), "灰色"},   {MakeRgb(192, 192, 192), "银色"},
    {MakeRgb(255, 0, 0), "红色"},       {MakeRgb(0, 255, 0), "酸橙色"},     {MakeRgb(255, 255, 0), "黄色"},
    {MakeRgb(0, 0, 255), "蓝色"},       {MakeRgb(255, 0, 255), "紫红色"},   {MakeRgb(0, 255, 255), "水绿色"},
    {MakeRgb(255, 255, 255), "白色"},
};
// The position is a code: 1 is added for italic and 2 for bold. StyleOf() builds it and
// ShownFont() takes it apart, so the order cannot change alone.
constexpr const char* kStyles[] = {"常规", "斜体", "粗体", "粗斜体"};
constexpr int kBold = 700;
constexpr int kNormal = 400;
constexpr int kMaxPoints = 1638;

QColor ToQColor(ColorRef cr) { return QColor(vtr::RedOf(cr), vtr::GreenOf(cr), vtr::BlueOf(cr)); }

QIcon Swatch(ColorRef cr) {
  QPixmap swatch(16, 12);
  swatch.fill(ToQColor(cr));
  return QIcon(swatch);
}

// Weights from 600 up show as bold: weight 700 with italic gives 3, "粗斜体", while weight 500
// upright gives 0, "常规".
int StyleOf(const vtr::LogFontFields& lf) { return (lf.lfWeight >= 600 ? 2 : 0) + (lf.lfItalic != 0 ? 1 : 0); }

}  // namespace

// A resolution of zero or less becomes 96, because the size conversion divides by it.
CFontColorDlg::CFontColorDlg(int nLogPixels, QWidget* pParent)
    : QDialog(pParent), m_nLogPixels(nLogPixels > 0 ? nLogPixels : 96) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CFontColorDlg"));
  setWindowTitle(QStringLiteral("字体"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);

  m_pFace = Named(new QComboBox(this), kFaceId);
  m_pFace->setEditable(true);
  m_pFace->setInsertPolicy(QComboBox::NoInsert);
  m_pFace->addItems(QFontDatabase::families());
  m_pStyle = Named(new QComboBox(this), kStyleId);
  for (const char* pszStyle : kStyles) m_pStyle->addItem(QString::fromUtf8(pszStyle));
  m_pSize = Named(new QSpinBox(this), kSizeId);
  m_pSize->setRange(1, kMaxPoints);
  m_pStrikeOut = Named(new QCheckBox(QStringLiteral("删除线"), this), kStrikeOutId);
  m_pUnderline = Named(new QCheckBox(QStringLiteral("下划线"), this), kUnderlineId);
  m_pColor = Named(new QComboBox(this), kColorId);
  // The colour itself is the item data; loading searches for it and saving reads it back, so the
  // position in the list carries no meaning.
  for (const NamedColor& c : kColors) m_pColor->addItem(Swatch(c.cr), QString::fromUtf8(c.pszName), c.cr);
  m_pSample = Named(new QLabel(QStringLiteral("AaBbYyZz 微软中文"), this), kSampleId);
  m_pSample->setAlignment(Qt::AlignCenter);
  m_pSample->setMinimumHeight(48);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("字体"), m_pFace);
  pForm->addRow(QStringLiteral("字形"), m_pStyle);
  pForm->addRow(QStringLiteral("大小"), m_pSize);
  auto* pEffects = new QGroupBox(QStringLiteral("效果"), this);
  auto* pEffectsForm = new QFormLayout(pEffects);
  pEffectsForm->addRow(m_pStrikeOut);
  pEffectsForm->addRow(m_pUnderline);
  pEffectsForm->addRow(QStringLiteral("颜色"), m_pColor);
  auto* pSampleBox = new QGroupBox(QStringLiteral("示例"), this);
  auto* pSampleLayout = new QVBoxLayout(pSampleBox);
  pSampleLayout->addWidget(m_pSample);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pEffects);
  pLayout->addWidget(pSampleBox);
  pLayout->addWidget(vtr::dlg::MakeOkCancelBox(this, QStringLiteral("确定")));

  connect(m_pFace, &QComboBox::currentTextChanged, this, &CFontColorDlg::UpdateSample);
  connect(m_pStyle, &QComboBox::currentIndexChanged, this, &CFontColorDlg::UpdateSample);
  connect(m_pSize, &QSpinBox::valueChanged, this, &CFontColorDlg::UpdateSample);
  connect(m_pStrikeOut, &QCheckBox::toggled, this, &CFontColorDlg::UpdateSample);
  connect(m_pUnderline, &QCheckBox::toggled, this, &CFontColorDlg::UpdateSample);
  connect(m_pColor, &QComboBox::currentIndexChanged, this, &CFontColorDlg::UpdateSample);
}

bool CFontColorDlg::DoModal() {
  DoDataExchange(false);
  return vtr::ExecDialog(*this);
}

void CFontColorDlg::accept() {
  // The controls are read before the dialog closes, so m_font and m_crColor are ready when
  // DoModal() returns.
  DoDataExchange(true);
  QDialog::accept();
}

vtr::FontSpec CFontColorDlg::ShownFont() const {
  // Starts from the loaded font because the controls show less than it holds. Weight 500 shows as
  // "常规" and 15 pixels at 96 per inch are 11.25 points, which the size box cannot show; both
  // survive as long as their control still shows the loaded value.
  vtr::FontSpec font = m_font;
  if (m_pFace->currentText() != m_strShownFace) font.strFaceName = vtr::fromUi(m_pFace->currentText());
  if (m_pStyle->currentIndex() != m_nShownStyle) {
    // Index 3 gives weight 700 and italic 1, index 2 weight 700 and italic 0.
    font.lf.lfWeight = m_pStyle->currentIndex() >= 2 ? kBold : kNormal;
    font.lf.lfItalic = m_pStyle->currentIndex() % 2;
  }
  if (m_pSize->value() != m_nShownSize) {
    // A negative height means character height, without the internal leading. 12 points at 96 per
    // inch give -16.
    font.lf.lfHeight = -vtr::MulDiv(m_pSize->value(), m_nLogPixels, 72);
    font.lf.lfWidth = 0;  // the width of the old size would distort the new one
  }
  if (m_pStrikeOut->isChecked() != m_bShownStrikeOut) font.lf.lfStrikeOut = m_pStrikeOut->isChecked() ? 1 : 0;
  if (m_pUnderline->isChecked() != m_bShownUnderline) font.lf.lfUnderline = m_pUnderline->isChecked() ? 1 : 0;
  return font;
}

bool CFontColorDlg::DoDataExchange(bool bSave) {
  if (bSave) {
    m_font = ShownFont();
    m_crColor = m_pColor->currentData().toUInt();
    return true;
  }
  // Each change of these boxes would run UpdateSample(), and ShownFont() would then compare
  // against shown values that are only partly set.
  const QSignalBlocker blockFace(m_pFace), blockStyle(m_pStyle), blockSize(m_pSize);
  m_strShownFace = vtr::toUi(m_font.strFaceName);
  m_pFace->setEditText(m_strShownFace);
  m_nShownStyle = StyleOf(m_font.lf);
  m_pStyle->setCurrentIndex(m_nShownStyle);
  const int nPixels = std::abs(m_font.lf.lfHeight);
  // 12 pixels at 96 per inch show as 9 points. Height 0, the default size, also shows as 9, but
  // stays 0 in the font unless the user picks another size.
  m_nShownSize = nPixels == 0 ? 9 : std::max(1, vtr::MulDiv(nPixels, 72, m_nLogPixels));
  m_pSize->setValue(m_nShownSize);
  m_bShownStrikeOut = m_font.lf.lfStrikeOut != 0;
  m_bShownUnderline = m_font.lf.lfUnderline != 0;
  m_pStrikeOut->setChecked(m_bShownStrikeOut);
  m_pUnderline->setChecked(m_bShownUnderline);
  int nColor = m_pColor->findData(m_crColor);
  if (nColor < 0) {
    // A colour of the label's own that the list does not name.
    m_pColor->addItem(Swatch(m_crColor), QStringLiteral("自定义"), m_crColor);
    // The added entry is the last one. It stays in the list, so loading the same colour again
    // finds it.
    nColor = m_pColor->count() - 1;
  }
  m_pColor->setCurrentIndex(nColor);
  // Needed even when no control changed: the blocked boxes sent no signal, and a check box or
  // colour set to the value it already had sends none.
  UpdateSample();
  return true;
}

void CFontColorDlg::UpdateSample() {
  const vtr::FontSpec font = ShownFont();
  // The sample needs a positive pixel count, so the sign is dropped. Height 0 is drawn with 12
  // pixels, which matches the 9 points shown at 96 per inch.
  const int nPixels = std::max(1, std::abs(font.lf.lfHeight == 0 ? 12 : font.lf.lfHeight));
  m_pSample->setFont(vtr::FontFromSpec(font, nPixels));
  QPalette palette = m_pSample->palette();
  palette.setColor(QPalette::WindowText, ToQColor(m_pColor->currentData().toUInt()));
  m_pSample->setPalette(palette);
}
