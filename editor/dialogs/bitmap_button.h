#pragma once
// A push button that is nothing but a picture: one for up, one for pressed, one for
// disabled. It takes the size of its up picture and draws no focus frame.
#include <QAbstractButton>
#include <QPixmap>

class CBitmapButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CBitmapButton(QWidget* pParent = nullptr);

  // Pictures by resource name (":/pictures/<name>.bmp"); false when the up picture is
  // missing.
  bool LoadBitmaps(const QString& strUp, const QString& strDown, const QString& strDisabled);
  void SizeToContent();
  // The picture the button shows now.
  const QPixmap& CurrentPicture() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  QPixmap m_up;
  QPixmap m_down;
  QPixmap m_disabled;
};

// The group buttons of the task pages: "GU", "GD" and "GX".
CBitmapButton* MakeGroupButton(QWidget* pParent, int nId);
