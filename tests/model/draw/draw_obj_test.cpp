/*
 * Tests how a drawing object moves, measures its caption and draws or erases it, and how the
 * object lists handle positions. Drawing goes to a recording surface that keeps each operation
 * with its text, colours, font and points, so the tests read these instead of pixels. Coordinates
 * are twips with y pointing up, which makes lower positions more negative. GetTextRect both
 * returns the caption rectangle and stores it in m_rcText, and the text is placed from that
 * rectangle.
 */
#include <gtest/gtest.h>

#include "model/draw/draw_obj.h"
#include "model/draw/node_graph.h"
#include "model/draw/node_label.h"
#include "platform/codepage.h"
#include "tests/model/draw/draw_fixtures.h"
#include "tests/support/test_env.h"

namespace vtr {
namespace {

using Op = CRecordingSurface::Op;
using OpKind = CRecordingSurface::OpKind;

TEST(CDrawObj, StartsWithTheDefaultCaptionFont) {
  CDrawObj obj;
  EXPECT_EQ(obj.m_lf.lfHeight, 180);
  EXPECT_EQ(obj.m_lf.lfWeight, 400);
  EXPECT_EQ(obj.m_lf.lfCharSet, 1);
  EXPECT_EQ(obj.m_lf.lfPitchAndFamily, 32);
  EXPECT_EQ(obj.m_lf.lfWidth + obj.m_lf.lfEscapement + obj.m_lf.lfItalic + obj.m_lf.lfQuality, 0);
  EXPECT_EQ(obj.m_strFaceName, Cp("宋体"));
  EXPECT_EQ(obj.m_crText, kBlack);
  EXPECT_EQ(obj.m_crHighlight, MakeRgb(32, 32, 128));
  EXPECT_EQ(obj.m_nTextStyle, 1);
  EXPECT_TRUE(obj.m_strText.empty());
  EXPECT_FALSE(obj.m_bSelected || obj.m_bGrabbed);
}

// Grab stores the pointer minus the position: {100, -100} - {60, -40} = {40, -60}. MoveTo
// subtracts it again, so {300, -300} puts the object at {260, -240}. Without a grab the position
// is the point itself.
TEST(CDrawObj, MovesKeepThePointerAtItsGrabOffset) {
  CDrawObj obj;
  obj.m_ptPos = {60, -40};
  obj.MoveTo({10, -10});
  EXPECT_EQ(obj.m_ptPos, (LPoint{10, -10}));
  obj.m_ptPos = {60, -40};
  obj.Grab({100, -100});
  obj.MoveTo({300, -300});
  EXPECT_EQ(obj.m_ptPos, (LPoint{260, -240}));

  // The caption follows the pointer's displacement while the object stays put.
  obj.m_ptTextOffset = {5, 5};
  // The pointer is now {50, -80} from the object, {10, -20} further than at the grab. That
  // difference is added to the caption offset, and the grab offset is renewed so that the next
  // move counts from here.
  obj.MoveTextTo({310, -320});
  EXPECT_EQ(obj.m_ptPos, (LPoint{260, -240}));
  EXPECT_EQ(obj.m_ptTextOffset, (LPoint{15, -15}));
  EXPECT_EQ(obj.m_ptGrabOffset, (LPoint{50, -80}));
  obj.m_bGrabbed = false;
  obj.MoveTextTo({7, -8});
  EXPECT_EQ(obj.m_ptTextOffset, (LPoint{7, -8}));
}

TEST(CDrawObj, CaptionRectangleHangsBelowItsAnchor) {
  CDrawObj obj;
  obj.m_ptPos = {1000, -1000};
  obj.m_ptTextOffset = {40, -60};
  obj.m_strText = Cp("任务x");  // 180 + 180 + 90 wide, 180 tall
  auto dc = test::TwipsSurface();
  // The anchor is position plus offset, {1040, -1060}. Half of the 450 width goes to each side,
  // widened by 1, and the rectangle runs down from one below the anchor to -1239. An empty caption
  // keeps this height and is 2 wide.
  EXPECT_EQ(obj.GetTextRect(dc.get()), (LRect{1040 - 225 - 1, -1061, 1040 + 225 + 1, -1060 - 180 + 1}));
  EXPECT_EQ(obj.m_rcText, obj.GetTextRect(dc.get()));
  obj.m_strText.clear();
  EXPECT_EQ(obj.GetTextRect(dc.get()), (LRect{1039, -1061, 1041, -1239}));
}

// Style 1 shows a selected caption in white on the highlight colour, while style 2 leaves the
// surface's colours alone. Erasing writes the same text again in white, except for a selected
// style 2 caption.
TEST(CDrawObj, CaptionColoursBySelectionAndStyle) {
  struct Case {
    const char* name;
    bool bSelected;
    int nStyle;
    bool bErase;
    ColorRef crText;
    ColorRef crBk;
  };
  const ColorRef surfaceText = MakeRgb(1, 2, 3), surfaceBk = MakeRgb(4, 5, 6), own = MakeRgb(9, 9, 9);
  const Case cases[] = {
      {"not selected", false, 1, false, own, surfaceBk},
      {"selected, highlight style", true, 1, false, kWhite, MakeRgb(32, 32, 128)},
      {"selected, label style keeps the surface's colours", true, 2, false, surfaceText, surfaceBk},
      {"erase, not selected", false, 1, true, kWhite, surfaceBk},
      {"erase, selected highlight", true, 1, true, kWhite, kWhite},
      {"erase, selected label style", true, 2, true, surfaceText, surfaceBk},
  };
  for (const Case& c : cases) {
    CDrawObj obj;
    obj.m_strText = "Go";
    obj.m_crText = own;
    obj.m_bSelected = c.bSelected;
    obj.m_nTextStyle = c.nStyle;
    obj.m_ptPos = {500, -500};
    auto dc = test::TwipsSurface();
    // Colours unlike the object's own, so that the test can tell whether they were used and
    // whether they are put back afterwards.
    dc->SetTextColor(surfaceText);
    dc->SetBkColor(surfaceBk);
    if (c.bErase)
      obj.EraseText(dc.get());
    else
      obj.DrawText(dc.get());
    ASSERT_EQ(dc->Ops().size(), 1u) << c.name;
    const Op& op = dc->Ops()[0];
    EXPECT_EQ(op.kind, OpKind::Text) << c.name;
    EXPECT_EQ(op.text, "Go") << c.name;
    EXPECT_EQ(op.crText, c.crText) << c.name;
    EXPECT_EQ(op.crBk, c.crBk) << c.name;
    EXPECT_EQ(op.font, obj.GetFontSpec()) << c.name;
    EXPECT_EQ(op.hAlign, HAlign::Center) << c.name;
    EXPECT_EQ(op.vAlign, VAlign::Bottom) << c.name;
    // At the bottom centre of the caption rectangle.
    EXPECT_EQ(op.points[0], (LPoint{500, -500 - 180 + 1})) << c.name;
    EXPECT_EQ(dc->GetTextColor(), surfaceText) << c.name;
    EXPECT_EQ(dc->GetBkColor(), surfaceBk) << c.name;
    EXPECT_EQ(dc->GetFont(), FontSpec{}) << c.name;
  }
}

TEST(CDrawObj, AnEmptyCaptionDrawsNothing) {
  CDrawObj obj;
  auto dc = test::TwipsSurface();
  obj.DrawText(dc.get());
  obj.EraseText(dc.get());
  EXPECT_TRUE(dc->Ops().empty());
}

// Without its font the caption cannot be measured, so m_rcText stays empty and its bottom centre
// is {0, 0}. The text is still drawn, in the surface's own font.
TEST(CDrawObj, AFontThatCannotBeMadeIsReportedAndTheTextGoesToTheOrigin) {
  CDrawObj obj;
  obj.m_strText = "x";
  obj.m_ptPos = {500, -500};
  auto dc = test::TwipsSurface();
  dc->m_bRefuseFonts = true;
  test::Prompts().AnswerMessage(Answer::Ok);
  obj.DrawText(dc.get());
  EXPECT_EQ(test::Prompts().MessageTexts(), (std::vector<std::string>{"failed to create font"}));
  EXPECT_EQ(obj.m_rcText, LRect{});
  ASSERT_EQ(dc->Ops().size(), 1u);
  EXPECT_EQ(dc->Ops()[0].points[0], (LPoint{0, 0}));
  EXPECT_EQ(dc->Ops()[0].font, FontSpec{});
}

// AddHead puts b before a, so a has index 1. A position taken from another list gives -1 even
// though it stands for the same object, and so does a default one. The nodes live on the stack,
// and RemoveAt only hands the pointer back.
TEST(CDrawList, PositionsBelongToTheirOwnList) {
  CGraphList nodes;
  CLabelList labels;
  CNodeGraph a(NodeStart), b(NodeEnd);
  CNodeLabel label;
  nodes.AddTail(&a);
  nodes.AddHead(&b);
  labels.AddTail(&label);
  EXPECT_EQ(nodes.IndexOfPosition(nodes.Find(&a)), 1);
  EXPECT_EQ(nodes.IndexOfPosition(nodes.FindIndex(0)), 0);
  EXPECT_EQ(nodes.IndexOfPosition(CGraphList::Position()), -1);
  CGraphList other;
  other.AddTail(&a);
  EXPECT_EQ(nodes.IndexOfPosition(other.Find(&a)), -1);
  EXPECT_EQ(labels.IndexOfPosition(labels.Find(&label)), 0);
  EXPECT_EQ(nodes.IndexOf(&b), 0);
  EXPECT_EQ(nodes.RemoveAt(0), &b);
  EXPECT_EQ(nodes.IndexOf(&b), -1);
}

}  // namespace
}  // namespace vtr
