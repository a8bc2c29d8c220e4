#pragma once
// The splash picture (bitmap 203): shown while the main frame is made, closed by its timer
// or by the first key or mouse press anywhere in the program; and shown again, without a
// timer, as the About window. At most one exists at a time, and only when start-up
// allowed it.
#include <QTimer>
#include <QWidget>

#include "model/draw/dib.h"

class QEvent;

class CSplashWnd : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBitmapId = 203;
  static constexpr int kTimerMs = 1750;

  static void EnableSplashScreen(bool bEnable);
  static bool IsSplashScreenEnabled();
  // Nothing unless enabled and none is shown yet.
  static void ShowSplashScreen(QWidget* pParent, bool bAboutMode);
  // While one is shown, a key or mouse-button press for any window closes it and is
  // swallowed (true); so is the shortcut test that precedes a key press.
  static bool PreTranslateAppMessage(QEvent* pEvent);
  // The one shown, or null.
  static CSplashWnd* Instance();
  // Keeps it above the frame once the frame shows.
  static void RaiseInstance();
  // Deletes the one shown at once (the program is ending).
  static void DestroyInstance();

  ~CSplashWnd() override;

  bool Create(QWidget* pParent, bool bAboutMode);
  // Closes the window (it deletes itself) and repaints the main window under it.
  void HideSplashScreen();
  bool IsTimerRunning() const { return m_timer.isActive(); }
  int TimerInterval() const { return m_timer.interval(); }
  // What the timer runs.
  void OnTimer();

  bool m_bAboutMode = false;
  vtr::CDib m_dib;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  explicit CSplashWnd(QWidget* pParent);

  QTimer m_timer;
};
