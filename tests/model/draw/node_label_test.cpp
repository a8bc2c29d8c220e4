/*
 * Checks where a free-standing text label puts its text and how a list of labels finds and grabs
 * one by point. The text hangs centred below the label's position plus its offset, and hit tests
 * use that text rectangle.
 */
#include <gtest/gtest.h>

#include "model/draw/node_label.h"
#include "platform/codepage.h"
#include "tests/model/draw/draw_fixtures.h"

namespace vtr {
namespace {

TEST(CNodeLabel, ANewLabelShowsItsTextWithTheTopCentreAtTheDropPoint) {
  LPoint drop{2000, -3000};
  CNodeLabel label(&drop);
  EXPECT_EQ(label.m_strText, Cp("标签"));
  EXPECT_EQ(label.m_nTextStyle, 2);
  EXPECT_EQ(label.m_ptTextOffset, (LPoint{0, 0}));
  auto dc = test::TwipsSurface();
  const LRect rc = label.GetTextRect(dc.get());
  EXPECT_EQ((rc.left + rc.right) / 2, 2000);
  // The text rectangle is one unit larger on each side in x and one smaller at top and bottom, so
  // it starts at -3001 and is 178 high.
  EXPECT_EQ(rc.top, -3001);
  label.m_bSelected = true;  // a selected label keeps its colours
  label.Draw(dc.get());
  ASSERT_EQ(dc->Ops().size(), 1u);
  EXPECT_EQ(dc->Ops()[0].points[0], (LPoint{2000, -3000 - 179}));
  EXPECT_EQ(dc->Ops()[0].crText, kBlack);
  EXPECT_EQ(dc->Ops()[0].crBk, kWhite);
}

TEST(CLabelList, HitTestGrabsTheLabelFound) {
  CNodeLabel first, empty;
  first.m_ptPos = {1000, -1000};
  first.m_ptTextOffset = {500, 0};  // text 360 wide: x 1319 .. 1681, y -1001 .. -1179
  empty.m_ptPos = {4000, -1000};
  empty.m_strText.clear();          // 2 wide: x 3999 .. 4001
  CLabelList list;
  list.AddTail(&first);
  list.AddTail(&empty);
  auto dc = test::TwipsSurface();
  struct Case {
    LPoint pt;
    CNodeLabel* expected;
  };
  const Case cases[] = {
      {{1319, -1179}, &first},  // left and bottom edges are in
      {{1681, -1100}, nullptr},  // right edge is out
      {{1500, -1001}, nullptr},  // top edge is out
      {{4000, -1100}, &empty},
      {{4001, -1100}, nullptr},
  };
  for (const Case& c : cases) {
    // HitTest sets the grab itself, so a flag left over from an earlier row would hide a missing
    // one.
    first.m_bGrabbed = empty.m_bGrabbed = false;
    CNodeLabel* hit = list.HitTest(dc.get(), c.pt);
    EXPECT_EQ(hit, c.expected) << c.pt;
    if (hit) {
      EXPECT_TRUE(hit->m_bGrabbed);
      // The offset counts from m_ptPos, not from the text: a hit at (1319, -1179) gives (319,
      // -179).
      EXPECT_EQ(hit->m_ptGrabOffset, c.pt - hit->m_ptPos);
    }
  }
}

}  // namespace
}  // namespace vtr
