/*
 * Checks the pictures of the graph nodes, then how a node sizes, draws and moves itself, and how a
 * list finds nodes by point or state. A node's kind selects its bitmap resource, and the first
 * drawing turns the bitmap's 32 pixels into a logical size for that device, which later drawings
 * keep. Rectangles, caption offset and hit tests all build on that size, so several tests draw
 * first and query afterwards. Most drawing is checked through the recorded operations and their
 * order, and one test compares real pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/draw/node_graph.h"
#include "model/draw/painter_surface.h"
#include "platform/codepage.h"
#include "resources/bitmap_resources.h"
#include "tests/model/draw/draw_fixtures.h"
#include "tests/support/test_env.h"

namespace vtr {
namespace {

using OpKind = CRecordingSurface::OpKind;

// Kinds double as bitmap resource ids, so a kind added here needs a picture under the same number.
const int kKinds[] = {133, 134, 136, 137, 138, 139, 140, 155, 156, 157, 158, 159, 160, 169, 170};

TEST(NodePictures, EveryKindHasA32By32SixteenColourPicture) {
  std::vector<int> ids(std::begin(kKinds), std::end(kKinds));
  ids.push_back(kFallbackNodeBitmap);
  for (int id : ids) {
    std::span<const std::uint8_t> bytes = FindBitmapResource(id);
    // Fatal, so that an empty span is not handed to AttachMemory.
    ASSERT_FALSE(bytes.empty()) << id;
    CDib dib;
    ASSERT_TRUE(dib.AttachMemory(bytes.data(), bytes.size(), false)) << id;
    EXPECT_EQ(dib.GetSize(), (LSize{32, 32})) << id;
    EXPECT_EQ(dib.GetHeader().biBitCount, 4) << id;
    EXPECT_EQ(dib.GetColorCount(), 16) << id;
    // A row is 32 pixels of 4 bits, or 16 bytes, which is already a multiple of four and needs no
    // padding; 32 rows make 512.
    EXPECT_EQ(dib.GetImageSize(), 512) << id;
  }
  // 135 has to stay without a picture, because the fallback test below uses it as its invalid
  // kind.
  EXPECT_TRUE(FindBitmapResource(135).empty());
}

TEST(NodePictures, PicturesAreDistinctAndVariantsKeepTheirBase) {
  // The return type deduces to QImage by value, so the result does not refer to the local dib.
  auto image = [](int id) {
    std::span<const std::uint8_t> bytes = FindBitmapResource(id);
    CDib dib;
    dib.AttachMemory(bytes.data(), bytes.size(), false);
    return dib.GetImage();
  };
  // With a < b each of the 105 pairs is compared once and no picture is compared with itself.
  for (int a : kKinds)
    for (int b : kKinds)
      if (a < b) {
        EXPECT_NE(image(a), image(b)) << a << " and " << b;
      }
  // Review and countersign variants: the base picture with a badge in the lower right.
  const int variants[][2] = {{158, 136}, {155, 137}, {160, 138}, {159, 136}, {156, 137}, {157, 138}};
  for (const auto& v : variants) {
    const QImage variant = image(v[0]), base = image(v[1]);
    int differing = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // The badge area is 14 by 13 pixels, 182 in all. Differences inside it are only counted,
        // while outside it the variant must match its base exactly.
        const bool bInBadge = x >= 18 && y >= 19;
        if (bInBadge) {
          differing += variant.pixel(x, y) != base.pixel(x, y);
        } else {
          EXPECT_EQ(variant.pixel(x, y), base.pixel(x, y)) << v[0] << " at " << x << "," << y;
        }
      }
    // A lower bound that demands a visible badge without fixing its exact shape.
    EXPECT_GT(differing, 40) << v[0];
  }
}

TEST(CNodeGraph, ConstructionByKind) {
  struct Case {
    int kind;
    const char* caption;
  };
  // Kinds 133 and 134 bring captions of their own; the other two rows share the general one, which
  // a node built without a kind also gets.
  const Case cases[] = {{133, "主作业程序"}, {134, "结束"}, {136, "任务"}, {170, "任务"}};
  for (const Case& c : cases) {
    LPoint pos{700, -900};
    CNodeGraph node(c.kind, &pos);
    EXPECT_EQ(node.m_nKind, c.kind);
    EXPECT_EQ(node.m_strText, Cp(c.caption)) << c.kind;
    EXPECT_EQ(node.m_ptPos, pos);
    EXPECT_EQ(node.m_ptTextOffset, (LPoint{0, -60}));
    EXPECT_FALSE(node.m_bSizeKnown);
    EXPECT_FALSE(node.m_dib.IsEmpty());
  }
  CNodeGraph plain;
  EXPECT_EQ(plain.m_nKind, -1);
  EXPECT_EQ(plain.m_strText, Cp("任务"));
}

TEST(CNodeGraph, AnInvalidKindShowsTheFallbackPictureAndKeepsTheKind) {
  // The answer is queued first because SetKind raises the message while it runs.
  test::Prompts().AnswerMessage(Answer::Ok);
  CNodeGraph node(136);
  node.SetKind(135);
  EXPECT_EQ(test::Prompts().MessageTexts(), (std::vector<std::string>{"错误的位图ID！"}));
  EXPECT_EQ(node.m_nKind, 135);
  std::span<const std::uint8_t> fallback = FindBitmapResource(130);
  CDib expected;
  expected.AttachMemory(fallback.data(), fallback.size(), false);
  EXPECT_EQ(node.m_dib.GetImage(), expected.GetImage());
}

TEST(CNodeGraph, RectanglesBeforeTheFirstDrawing) {
  CNodeGraph node(136);
  node.m_ptPos = {1000, -2000};
  EXPECT_EQ(node.GetRect(), (LRect{1000, -2000, 1480, -2480}));
  // Before any drawing the size is taken as 480 by 480. The full rectangle ends at -2000 - 540 -
  // 180 = -2720, where 180 is the font height; with lfHeight 300 that last term becomes 300.
  EXPECT_EQ(node.GetFullRect(), (LRect{1000, -2000, 1480, -2720}));
  node.m_lf.lfHeight = 300;
  EXPECT_EQ(node.GetFullRect().bottom, -2000 - 300 - 540);
}

TEST(CNodeGraph, FirstDrawingFixesTheSizeForTheDevice) {
  // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 32 pixels make 480; at 192 dpi a pixel is 7.5
  // twips and the size is 240. The caption offset becomes half the width across and the height
  // plus 60 down: (240, -540) or (120, -300).
  struct Case {
    int dpi;
    std::int32_t size;
    LPoint textOffset;
  };
  const Case cases[] = {{96, 480, {240, -540}}, {192, 240, {120, -300}}};
  for (const Case& c : cases) {
    CNodeGraph node(137);
    node.m_ptPos = {1000, -2000};
    auto dc = test::TwipsSurface(c.dpi);
    node.Draw(dc.get());
    EXPECT_TRUE(node.m_bSizeKnown);
    EXPECT_EQ(node.m_nWidth, c.size) << c.dpi;
    EXPECT_EQ(node.m_nHeight, c.size) << c.dpi;
    EXPECT_EQ(node.m_ptTextOffset, c.textOffset) << c.dpi;
    EXPECT_EQ(node.GetRect(), (LRect{1000, -2000, 1000 + c.size, -2000 - c.size})) << c.dpi;
    EXPECT_EQ(node.GetFullRect().bottom, -2000 + c.textOffset.y - 180) << c.dpi;

    // The picture goes downward from the top-left corner, then the caption below it.
    ASSERT_EQ(dc->Ops().size(), 2u);
    EXPECT_EQ(dc->Ops()[0].kind, OpKind::Image);
    EXPECT_EQ(dc->Ops()[0].rc, (LRect{1000, -2000, 1000 + c.size, -2000 - c.size}));
    EXPECT_EQ(dc->Ops()[0].bkMode, BkMode::Transparent);
    EXPECT_EQ(dc->Ops()[0].crBk, MakeRgb(200, 200, 200));
    EXPECT_EQ(dc->Ops()[1].kind, OpKind::Text);
    EXPECT_EQ(dc->Ops()[1].text, Cp("任务"));
    const LPoint anchor = node.m_ptPos + node.m_ptTextOffset;
    // Text is recorded at the bottom of its cell, 179 below the anchor at its top centre.
    EXPECT_EQ(dc->Ops()[1].points[0], (LPoint{anchor.x, anchor.y - 179}));
    EXPECT_EQ(dc->Ops()[1].bkMode, BkMode::Opaque);

    // A second device does not change the size.
    auto other = test::TwipsSurface(c.dpi == 96 ? 192 : 96);
    // Drawing at the other resolution would give the other size if m_bSizeKnown did not hold the
    // first one.
    node.Draw(other.get());
    EXPECT_EQ(node.m_nWidth, c.size);
  }
}

TEST(CNodeGraph, DrawnOnAnImageThePictureIsUprightAndExact) {
  CNodeGraph node(133);
  node.m_ptPos = {150, -150};  // device (10, 10) at 96 dpi
  // Without a caption the result does not depend on the fonts installed.
  node.m_strText.clear();
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter painter(&image);
    CPainterSurface dc(painter, 96, 96);
    dc.SetTwipsMapping(96, 96, {0, 0});
    node.Draw(&dc);
  }
  const QImage& picture = node.m_dib.GetImage();
  // Fatal, so a shifted picture reports one pixel instead of up to 1024.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(image.pixel(10 + x, 10 + y), picture.pixel(x, y)) << x << "," << y;
}

TEST(CNodeGraph, UpdateErasesOnlyWhenItMovesOrRecaptions) {
  struct Case {
    const char* name;
    std::int32_t dx, dy;
    std::optional<std::string> caption;
    bool bErases;
    LPoint pos;
    std::string text;
  };
  // The missing caption differs from "A" and so triggers the erasing, yet the node keeps its text:
  // std::nullopt is compared as empty but not stored.
  const Case cases[] = {
      {"nothing changes", 0, 0, std::string("A"), false, {1000, -1000}, "A"},
      {"no caption given counts as empty", 0, 0, std::nullopt, true, {1000, -1000}, "A"},
      {"new caption", 0, 0, std::string("B"), true, {1000, -1000}, "B"},
      {"moved", 50, -20, std::string("A"), true, {1050, -1020}, "A"},
  };
  for (const Case& c : cases) {
    CNodeGraph node(136);
    node.m_ptPos = {1000, -1000};
    node.m_strText = "A";
    auto dc = test::TwipsSurface();
    // Kind -1 leaves the kind as it is, which the check for 136 below confirms.
    node.Update(dc.get(), c.dx, c.dy, -1, c.caption);
    EXPECT_EQ(node.m_ptPos, c.pos) << c.name;
    EXPECT_EQ(node.m_strText, c.text) << c.name;
    EXPECT_EQ(node.m_nKind, 136) << c.name;
    const auto& ops = dc->Ops();
    ASSERT_FALSE(ops.empty()) << c.name;
    if (c.bErases) {
      // Erasing fills the old rectangle and writes the caption in white before the picture and
      // caption are drawn again. The fill uses the old position even when the node has moved.
      ASSERT_EQ(ops.size(), 4u) << c.name;
      EXPECT_EQ(ops[0].kind, OpKind::FillRect) << c.name;
      EXPECT_EQ(ops[0].rc, (LRect{1000, -1000, 1480, -1480})) << c.name;
      EXPECT_EQ(ops[0].cr, kWhite) << c.name;
      EXPECT_EQ(ops[1].kind, OpKind::Text) << c.name;
      EXPECT_EQ(ops[1].crText, kWhite) << c.name;
    } else {
      EXPECT_EQ(ops.size(), 2u) << c.name;
    }
    EXPECT_EQ(ops[ops.size() - 2].kind, OpKind::Image) << c.name;
    EXPECT_EQ(ops.back().kind, OpKind::Text) << c.name;
  }
  // While grabbed, the node keeps the pointer at its grab offset.
  CNodeGraph node(136);
  node.m_ptPos = {1000, -1000};
  // This sets the grab offset to (100, -100).
  node.Grab({1100, -1100});
  auto dc = test::TwipsSurface();
  // The deltas are the pointer (1300, -1250) minus the node's position. The node lands at the
  // pointer minus the grab offset, (1200, -1150), rather than at its old position plus the deltas.
  node.Update(dc.get(), 1300 - 1000, -1250 + 1000, 137, std::nullopt);
  EXPECT_EQ(node.m_ptPos, (LPoint{1200, -1150}));
  EXPECT_EQ(node.m_nKind, 137);
  // Without a surface Update does nothing, not even the move.
  node.Update(nullptr, 10, 10, -1, std::nullopt);
  EXPECT_EQ(node.m_ptPos, (LPoint{1200, -1150}));
}

TEST(CGraphList, HitTestEdgesAndQueries) {
  CNodeGraph a(136), b(133), c(134);
  a.m_ptPos = {1000, -1000};
  b.m_ptPos = {3000, -1000};
  c.m_ptPos = {5000, -1000};
  a.m_strText = "AAAA";  // caption 360 wide under a, once drawn
  CGraphList list;
  list.AddTail(&a);
  list.AddTail(&b);
  list.AddTail(&c);
  auto dc = test::TwipsSurface();
  // Only a is drawn, which fixes its size and caption offset; b is hit by its default size of 480.
  a.Draw(dc.get());
  struct Case {
    LPoint pt;
    bool bWithSurface;
    CNodeGraph* expected;
  };
  // The smaller coordinate of each pair is inside and the larger outside. As y grows upward, the
  // bottom edge is the smaller one, so it is in and the top is out.
  const Case cases[] = {
      {{1000, -1480}, false, &a},  // left and bottom edges are in
      {{1479, -1001}, false, &a},
      {{1480, -1200}, false, nullptr},  // right edge is out
      {{1200, -1000}, false, nullptr},  // top edge is out
      {{1240, -1600}, false, nullptr},  // the caption only with a surface
      {{1240, -1600}, true, &a},
      {{3000, -1000 - 479}, true, &b},
  };
  for (const Case& k : cases)
    EXPECT_EQ(list.HitTest(k.pt, k.bWithSurface ? dc.get() : nullptr), k.expected) << k.pt;

  EXPECT_TRUE(list.HasStartNode());
  EXPECT_EQ(list.GetSelected(), nullptr);
  // With two nodes selected, the first in list order is returned.
  b.m_bSelected = c.m_bSelected = true;
  EXPECT_EQ(list.GetSelected(), &b);
  EXPECT_EQ(list.IndexOf(&c), 2);
  // Index 1 is b, the only node of kind 133, so the list loses its start node.
  list.RemoveAt(1);
  EXPECT_FALSE(list.HasStartNode());
}

}  // namespace
}  // namespace vtr
