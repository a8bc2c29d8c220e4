/*
 * Draws a button purely from pictures chosen by its state, and builds the group button that
 * several pages use.
 */
#include "editor/dialogs/bitmap_button.h"

#include <QPainter>

#include "editor/dialogs/dialog_support.h"
#include "resources/bitmap_resources.h"

namespace {
QPixmap Picture(const QString& strName) {
  vtr::EnsureResources();
  return strName.isEmpty() ? QPixmap() : QPixmap(QStringLiteral(":/pictures/%1.bmp").arg(strName));
}
}  // namespace

CBitmapButton::CBitmapButton(QWidget* pParent) : QAbstractButton(pParent) {
  setFocusPolicy(Qt::StrongFocus);
}

bool CBitmapButton::LoadBitmaps(const QString& strUp, const QString& strDown, const QString& strDisabled) {
  m_up = Picture(strUp);
  m_down = Picture(strDown);
  m_disabled = Picture(strDisabled);
  update();
  return !m_up.isNull();
}

void CBitmapButton::SizeToContent() {
  if (!m_up.isNull()) setFixedSize(m_up.size());
}

const QPixmap& CBitmapButton::CurrentPicture() const {
  // Disabled is tested before pressed. A state without a picture of its own falls through to the
  // up picture, so only that one is required.
  if (!isEnabled() && !m_disabled.isNull()) return m_disabled;
  if (isDown() && !m_down.isNull()) return m_down;
  return m_up;
}

QSize CBitmapButton::sizeHint() const { return m_up.isNull() ? QSize(16, 16) : m_up.size(); }

void CBitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, CurrentPicture());
}

CBitmapButton* MakeGroupButton(QWidget* pParent, int nId) {
  auto* pButton = vtr::dlg::Named(new CBitmapButton(pParent), nId);
  pButton->setText(QStringLiteral("G"));
  pButton->setToolTip(QStringLiteral("组别"));
  pButton->LoadBitmaps(QStringLiteral("GU"), QStringLiteral("GD"), QStringLiteral("GX"));
  // The size comes from the up picture, so this has to follow LoadBitmaps(); without that picture
  // it does nothing and the layout uses sizeHint().
  pButton->SizeToContent();
  return pButton;
}
