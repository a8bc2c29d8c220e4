// The splash and About window.
#include <QStatusBar>
#include <QTest>

#include "platform/prompts_qt.h"
#include "resources/command_ids.h"
#include "tests/shell/shell_fixture.h"

namespace vtr::test {
namespace {

using ShellSplash = ShellTest;

// Counts the events of one kind that reach a widget.
class EventCounter : public QObject {
 public:
  EventCounter(QWidget* pWidget, QEvent::Type type) : m_type(type) { pWidget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* pEvent) override {
    if (pEvent->type() == m_type) ++m_nCount;
    return false;
  }
  QEvent::Type m_type;
  int m_nCount = 0;
};

TEST_F(ShellSplash, StartUpSplashHasItsPictureAndTimerAndClosesWhenItRunsOut) {
  Start({});
  CSplashWnd* pSplash = CSplashWnd::Instance();
  ASSERT_NE(pSplash, nullptr);
  EXPECT_EQ(pSplash->size(), QSize(418, 334));
  EXPECT_TRUE(pSplash->isVisible());
  EXPECT_TRUE(pSplash->IsTimerRunning());
  EXPECT_EQ(pSplash->TimerInterval(), 1750);

  // The About command finds the splash still shown and does nothing.
  Frame()->OnCommand(vtr::cmd::kAppAbout);
  EXPECT_EQ(CSplashWnd::Instance(), pSplash);
  EXPECT_FALSE(pSplash->m_bAboutMode);

  QPointer<CSplashWnd> pGone = pSplash;
  pSplash->OnTimer();
  EXPECT_EQ(CSplashWnd::Instance(), nullptr);
  Flush();
  EXPECT_TRUE(pGone.isNull());
}

TEST_F(ShellSplash, FirstPressAnywhereClosesItAndIsSwallowed) {
  Start({});
  QStatusBar* pTarget = Frame()->m_wndStatusBar;
  EventCounter presses(pTarget, QEvent::MouseButtonPress);
  QTest::mousePress(pTarget, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(CSplashWnd::Instance(), nullptr);
  EXPECT_EQ(presses.m_nCount, 0);
  QTest::mouseRelease(pTarget, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(pTarget, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(presses.m_nCount, 1);
}

TEST_F(ShellSplash, AboutWindowHasNoTimerAndAKeyClosesItWithoutReachingAnyone) {
  Start({});
  CSplashWnd::Instance()->OnTimer();
  QAction shortcut(Frame());
  shortcut.setShortcut(QKeySequence(Qt::Key_F9));
  Frame()->addAction(&shortcut);
  int nTriggered = 0;
  QObject::connect(&shortcut, &QAction::triggered, [&] { ++nTriggered; });

  Frame()->OnCommand(vtr::cmd::kAppAbout);
  CSplashWnd* pAbout = CSplashWnd::Instance();
  ASSERT_NE(pAbout, nullptr);
  EXPECT_TRUE(pAbout->m_bAboutMode);
  EXPECT_FALSE(pAbout->IsTimerRunning());
  Frame()->activateWindow();
  Flush();
  QWidget* pFocus = Frame()->MdiArea();
  EventCounter keys(pFocus, QEvent::KeyPress);
  QTest::keyClick(pFocus, Qt::Key_F9);
  EXPECT_EQ(CSplashWnd::Instance(), nullptr);
  EXPECT_EQ(nTriggered, 0);
  EXPECT_EQ(keys.m_nCount, 0);
  QTest::keyClick(pFocus, Qt::Key_F9);
  EXPECT_EQ(nTriggered, 1);
}

TEST_F(ShellSplash, MessagesShownWhileItIsUpBelongToTheFrame) {
  // Start-up may report a bad file while the picture shows; the box must not be the
  // picture's child, or the picture's timer would delete the box under its own loop.
  Start({});
  CSplashWnd::Instance()->activateWindow();
  Flush();
  EXPECT_EQ(vtr::DialogParent(), Frame());
}

TEST_F(ShellSplash, AboutShowsNothingAfterAStartWithASwitch) {
  Start({"-Embedding"});
  Frame()->OnCommand(vtr::cmd::kAppAbout);
  EXPECT_EQ(CSplashWnd::Instance(), nullptr);
}

}  // namespace
}  // namespace vtr::test
