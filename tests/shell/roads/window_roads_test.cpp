// Roads through the real main frame's procedure windows: 窗口/层叠 and the window keys
// Ctrl+F6, Ctrl+Shift+F6 and Ctrl+F4, pressed the way a user presses them.
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <set>

#include "resources/command_ids.h"
#include "tests/shell/document_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

class WindowRoads : public DocumentTest {
 protected:
  // New procedure windows up to nCount; the last one made is active and, as every
  // procedure window opens, maximised.
  void OpenWindows(std::size_t nCount) {
    while (Windows().size() < nCount) ASSERT_NE(OpenWindow(("W" + std::to_string(Windows().size())).c_str()), nullptr);
  }
  QMdiArea* Area() const { return Frame()->MdiArea(); }
  QMdiSubWindow* Active() const { return Area()->activeSubWindow(); }
  // To whatever has the focus, so that the frame's shortcuts see the key as they see a
  // user's.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    QTest::keyClick(pFocus, key, modifiers);
    Flush();
  }
};

TEST_F(WindowRoads, CascadeStepsTheTitleBarsAndMakesEveryWindowAsLargeAsTheAreaAllows) {
  Start();
  Frame()->resize(1000, 760);
  Flush();
  for (int nCount : {3, 40}) {
    SCOPED_TRACE(nCount);
    OpenWindows(static_cast<std::size_t>(nCount));
    QMdiSubWindow* pActive = Active();
    ASSERT_TRUE(pActive && pActive->isMaximized());
    Action(kWindowCascade)->trigger();
    Flush();

    // Back to front, the active window in front and still active.
    const QList<QMdiSubWindow*> arrStack = Area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(arrStack.size(), nCount);
    EXPECT_EQ(arrStack.back(), pActive);
    EXPECT_EQ(Active(), pActive);
    // Each window one step down and right of the one behind it, the step a title bar and
    // its frame, so that every title bar shows.
    const QRect rcArea = Area()->viewport()->rect();
    const int nTitle = arrStack[0]->widget()->geometry().top();
    const int nStep = arrStack[1]->x() - arrStack[0]->x();
    EXPECT_GE(nStep, nTitle);
    EXPECT_LT(nStep, 2 * nTitle);
    EXPECT_EQ(arrStack[0]->pos(), QPoint(0, 0));
    int nRound = 0;  // the windows of one run of steps from the top-left corner
    for (int i = 0; i < nCount; ++i) {
      QMdiSubWindow* pSub = arrStack[i];
      EXPECT_FALSE(pSub->isMaximized()) << i;
      EXPECT_EQ(pSub->size(), arrStack[0]->size()) << i;
      EXPECT_TRUE(rcArea.contains(pSub->geometry())) << i;
      if (i > 0 && pSub->pos() == QPoint(0, 0)) nRound = i;
      EXPECT_EQ(pSub->pos(), QPoint(nStep, nStep) * (i - nRound)) << i;
    }
    // As large as the area leaves: the window furthest down and right of a full run of
    // steps reaches the area's far corner, and none is smaller than half the area.
    const int nPerRound = nRound > 0 ? nRound : nCount;
    EXPECT_EQ(arrStack[nPerRound - 1]->geometry().bottomRight(), rcArea.bottomRight());
    EXPECT_GE(arrStack[0]->width(), rcArea.width() / 2);
    EXPECT_GE(arrStack[0]->height(), rcArea.height() / 2);
    EXPECT_EQ(nRound > 0, nCount > 3);
  }
}

TEST_F(WindowRoads, TheWindowKeysGoRoundAndCloseTheWindowsMaximisedOrNot) {
  Start();
  // A procedure of its own file, then two new ones.
  VTRProcedure proc;
  proc.SetString("Name", "Own");
  MakeLine(proc);
  ASSERT_TRUE(Open(Write("own.vqf", FileProcedure, proc)));
  OpenWindows(3);
  CChildFrame* pOwn = Windows().at(0);
  for (bool bMaximised : {true, false}) {
    SCOPED_TRACE(bMaximised ? "maximised" : "cascaded");
    if (!bMaximised) {
      Action(kWindowCascade)->trigger();
      Flush();
    }
    ASSERT_EQ(Active()->isMaximized(), bMaximised);
    // Ctrl+F6 visits every window once and comes back; Ctrl+Shift+F6 goes the other way.
    std::vector<QMdiSubWindow*> arrNext{Active()};
    for (int i = 0; i < 3; ++i) {
      Press(Qt::Key_F6, Qt::ControlModifier);
      arrNext.push_back(Active());
      // The window it reaches has the keyboard, and keeps the state the windows had.
      EXPECT_TRUE(Active()->isAncestorOf(QApplication::focusWidget())) << i;
      EXPECT_EQ(Active()->isMaximized(), bMaximised) << i;
    }
    EXPECT_EQ(arrNext.front(), arrNext.back());
    EXPECT_EQ(std::set<QMdiSubWindow*>(arrNext.begin(), arrNext.end()).size(), 3u);
    for (int i = 3; i > 0; --i) {
      Press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
      EXPECT_EQ(Active(), arrNext[static_cast<std::size_t>(i - 1)]) << i;
      EXPECT_TRUE(Active()->isAncestorOf(QApplication::focusWidget())) << i;
    }
  }

  // Ctrl+F4 asks what the close box asks: the changed procedure, without a file now, is
  // saved first, and a cancelled Save As keeps its window.
  for (int i = 0; i < 3 && Active() != pOwn; ++i) Press(Qt::Key_F6, Qt::ControlModifier);
  ASSERT_EQ(Active(), pOwn);
  ASSERT_EQ(Frame()->m_arrProcedures.size(), 1u);
  CVTRProcedure* pProc = Frame()->m_arrProcedures[0];
  pProc->m_strPath.clear();
  Frame()->MarkProcedureModified(pOwn->GetDocument(), false);
  Prompts().AnswerFile(std::nullopt);
  Press(Qt::Key_F4, Qt::ControlModifier);
  ASSERT_EQ(Prompts().Transcript().size(), 1u);
  EXPECT_EQ(Prompts().Transcript()[0].file.initialName, "Own.vqf");
  EXPECT_EQ(Windows().size(), 3u);
  EXPECT_EQ(Active(), pOwn);

  // Saved, it closes; so do the others, maximised or not, a key each.
  Prompts().AnswerFile(PathOf("saved.vqf"));
  Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(Windows().size(), 2u);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(PathOf("saved.vqf"))));
  Active()->showMaximized();
  Flush();
  Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(Windows().size(), 1u);
  Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Prompts().Transcript().size(), 2u);
}

}  // namespace
}  // namespace vtr::test
