#include "shell/splash/splash_wnd.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include "resources/bitmap_resources.h"

namespace {

bool g_bShowSplashWnd = false;
CSplashWnd* g_pSplashWnd = nullptr;

}  // namespace

void CSplashWnd::EnableSplashScreen(bool bEnable) { g_bShowSplashWnd = bEnable; }

bool CSplashWnd::IsSplashScreenEnabled() { return g_bShowSplashWnd; }

CSplashWnd* CSplashWnd::Instance() { return g_pSplashWnd; }

void CSplashWnd::ShowSplashScreen(QWidget* pParent, bool bAboutMode) {
  if (!g_bShowSplashWnd || g_pSplashWnd) return;
  auto* pSplash = new CSplashWnd(pParent);
  g_pSplashWnd = pSplash;
  if (!pSplash->Create(pParent, bAboutMode)) {
    delete pSplash;
    return;
  }
  pSplash->repaint();
}

void CSplashWnd::RaiseInstance() {
  if (g_pSplashWnd) g_pSplashWnd->raise();
}

void CSplashWnd::DestroyInstance() { delete g_pSplashWnd; }

bool CSplashWnd::PreTranslateAppMessage(QEvent* pEvent) {
  if (!g_pSplashWnd) return false;
  switch (pEvent->type()) {
    case QEvent::ShortcutOverride:
      // Claimed, so that no shortcut runs: the key press that follows closes the window.
      pEvent->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      g_pSplashWnd->HideSplashScreen();
      return true;
    default:
      return false;
  }
}

CSplashWnd::CSplashWnd(QWidget* pParent)
    : QWidget(pParent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  // Never the active window: dialogs take the active window as their parent, and this
  // one deletes itself when it closes, which would take such a dialog with it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("SplashWnd"));
  setCursor(Qt::ArrowCursor);
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &CSplashWnd::OnTimer);
}

CSplashWnd::~CSplashWnd() {
  if (g_pSplashWnd == this) g_pSplashWnd = nullptr;
}

bool CSplashWnd::Create(QWidget* pParent, bool bAboutMode) {
  std::span<const std::uint8_t> bitmap = vtr::FindBitmapResource(kBitmapId);
  if (bitmap.empty() || !m_dib.AttachMemory(bitmap.data(), bitmap.size(), false)) return false;
  const vtr::LSize size = m_dib.GetSize();
  m_bAboutMode = bAboutMode;
  setFixedSize(size.cx, size.cy);

  // Centred over the parent while it shows, else over the screen.
  QRect rcOver;
  if (pParent && pParent->isVisible() && !pParent->isMinimized())
    rcOver = pParent->frameGeometry();
  else if (QScreen* pScreen = pParent ? pParent->screen() : QGuiApplication::primaryScreen())
    rcOver = pScreen->availableGeometry();
  QRect rc(QPoint(0, 0), QSize(size.cx, size.cy));
  rc.moveCenter(rcOver.center());
  move(rc.topLeft());

  show();
  if (!m_bAboutMode) m_timer.start(kTimerMs);
  return true;
}

void CSplashWnd::HideSplashScreen() {
  m_timer.stop();
  QWidget* pMain = parentWidget();
  // Gone for the program at once; the object itself goes when the event loop is back, as
  // this may run inside an event sent to the window.
  if (g_pSplashWnd == this) g_pSplashWnd = nullptr;
  close();
  if (pMain) pMain->update();
}

void CSplashWnd::OnTimer() { HideSplashScreen(); }

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), m_dib.GetImage());
}
