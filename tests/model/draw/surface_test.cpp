/*
 * Checks the drawing surfaces: one that records and measures without a screen, and one that paints
 * a QImage through QPainter. Most painter tests draw inside a block, let the painter end, and then
 * compare single pixels or whole images. The same drawing calls run under two mappings, device
 * pixels with y down and twips with y up, so the expected pixels show where conversion, rounding
 * and edges fall. The last tests cover how a stored font is bounded and turned into a Qt font.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "model/draw/painter_surface.h"
#include "platform/codepage.h"
#include "tests/model/draw/draw_fixtures.h"

namespace vtr {
namespace {

// QImage leaves the pixels of a new image uninitialised, so the fill is what makes comparisons of
// whole images repeatable.
QImage WhiteImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(SurfaceMapping, LogicalToDeviceTable) {
  struct Case {
    const char* name;
    SurfaceMapping mapping;
    LPoint logical;
    LPoint device;
  };
  // At 96 dpi a pixel is 1440 / 96 = 15 twips and y changes sign. So -40000 gives 2666.67, rounded
  // to 2667, and (8, -7) gives 0.53 and 0.47, rounded to 1 and 0. The last argument is the device
  // origin, added after scaling: 96 - 100 = -4 and 96 - 50 = 46.
  const Case cases[] = {
      {"screen 96 dpi, one inch", SurfaceMapping::Twips(96, 96, {0, 0}), {1440, -1440}, {96, 96}},
      {"default canvas corner", SurfaceMapping::Twips(96, 96, {0, 0}), {30000, -40000}, {2000, 2667}},
      {"screen 192 dpi", SurfaceMapping::Twips(192, 192, {0, 0}), {720, -720}, {96, 96}},
      {"scrolled by (100, 50)", SurfaceMapping::Twips(96, 96, {-100, -50}), {1440, -1440}, {-4, 46}},
      {"separate scales (print zoom)", SurfaceMapping::Twips(300, 150, {0, 0}), {1440, -1440}, {300, 150}},
      {"to the nearest pixel", SurfaceMapping::Twips(96, 96, {0, 0}), {8, -7}, {1, 0}},
  };
  for (const Case& c : cases) {
    CRecordingSurface dc;
    ASSERT_TRUE(dc.SetMapping(c.mapping)) << c.name;
    EXPECT_EQ(dc.LPtoDP(c.logical), c.device) << c.name;
  }
  // The scrolled case backwards: the origin has to be taken off before scaling, and the y sign
  // comes back.
  CRecordingSurface dc;
  dc.SetTwipsMapping(96, 96, {-100, -50});
  EXPECT_EQ(dc.DPtoLP(LPoint{-4, 46}), (LPoint{1440, -1440}));
}

TEST(SurfaceMapping, SizesConvertAsMagnitudesAndZeroExtentsAreRefused) {
  auto dc96 = test::TwipsSurface(96);
  auto dc192 = test::TwipsSurface(192);
  EXPECT_EQ(dc96->DPtoLP(LSize{32, 32}), (LSize{480, 480}));
  EXPECT_EQ(dc192->DPtoLP(LSize{32, 32}), (LSize{240, 240}));
  EXPECT_EQ(dc96->LPtoDP(LSize{178, 178}), (LSize{12, 12}));
  SurfaceMapping bad = SurfaceMapping::Twips(0, 96, {0, 0});
  EXPECT_FALSE(dc96->SetMapping(bad));
  EXPECT_EQ(dc96->LPtoDP(LPoint{1440, -1440}), (LPoint{96, 96}));
}

// Widths count stored bytes, half the font height each: two Latin letters and one double-byte
// character are 4 bytes, 4 * 90 = 360. A refused font leaves the selected one in place.
TEST(RecordingSurface, MeasuresWithFixedMetrics) {
  CRecordingSurface dc;
  FontSpec font;
  font.lf.lfHeight = -180;
  ASSERT_TRUE(dc.SelectFont(font));
  EXPECT_EQ(dc.GetTextExtent(Cp("ab中")), (LSize{360, 180}));
  EXPECT_EQ(dc.GetTextExtent(""), (LSize{0, 180}));
  dc.m_bRefuseFonts = true;
  font.lf.lfHeight = 400;
  EXPECT_FALSE(dc.SelectFont(font));
  EXPECT_EQ(dc.GetFont().lf.lfHeight, -180);
}

TEST(PainterSurface, FillsExactDeviceRectanglesInBothMappings) {
  QImage image = WhiteImage(20, 20);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    CPainterSurface dc(painter, 96, 96);
    dc.FillRect(LRect{2, 2, 5, 6}, MakeRgb(255, 0, 0));  // device mapping, y down
    dc.SetTwipsMapping(96, 96, {0, 0});
    dc.FillRect(LRect{150, -150, 240, -240}, MakeRgb(0, 0, 255));  // (10, 10) to (16, 16)
  }
  // Right and bottom edges are left out: 2 to 5 inks columns 2, 3 and 4, and 240 / 15 = 16 is the
  // first white column of the blue square.
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(4, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(5, 2), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(2, 6), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(16, 15), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(9, 10), qRgb(255, 255, 255));
}

TEST(PainterSurface, LinesLeaveOutTheirLastPixelAndDotsHaveGaps) {
  QImage image = WhiteImage(30, 10);
  {
    QPainter painter(&image);
    CPainterSurface dc(painter, 96, 96);
    dc.MoveTo({0, 2});
    dc.LineTo({10, 2});
    dc.SelectPen(PenSpec{PenStyle::Dot, 0, kBlack});
    dc.MoveTo({0, 6});
    dc.LineTo({30, 6});
  }
  // The line to x = 10 inks 0 to 9, drawn with the pen the surface starts with. For the dots only
  // a loose count is checked, so the exact dash pattern is free.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(image.pixel(x, 2), qRgb(0, 0, 0)) << x;
  EXPECT_EQ(image.pixel(10, 2), qRgb(255, 255, 255));
  int inked = 0;
  for (int x = 0; x < 30; ++x) inked += image.pixel(x, 6) == qRgb(0, 0, 0);
  EXPECT_GT(inked, 5);
  EXPECT_LT(inked, 25);
}

// The mode stores NOT (pixel XOR pen), which undoes itself. White gives NOT (255 XOR 125) = 125,
// then NOT (125 XOR 125) = 255. The odd pixel's red goes from 10 to 136 and back to 10, so the
// restoring does not depend on a white ground.
TEST(PainterSurface, NotXorLinesDrawnTwiceRestoreThePixels) {
  QImage image = WhiteImage(40, 40);
  image.setPixel(12, 20, qRgb(10, 200, 30));
  const QImage before = image.copy();
  {
    QPainter painter(&image);
    CPainterSurface dc(painter, 96, 96);
    dc.SelectPen(PenSpec{PenStyle::Solid, 0, MakeRgb(125, 125, 125)});
    dc.SetRop2(RasterMode::NotXorPen);
    for (int pass = 0; pass < 2; ++pass) {
      dc.MoveTo({5, 20});
      dc.LineTo({30, 20});
      dc.LineTo({30, 35});
      if (pass == 0) {
        // The painter has to end before the image is read. Beginning again resets the QPainter's
        // state, and nothing is selected anew here, so the second pass relies on the surface
        // holding pen and mode itself.
        painter.end();
        // On white the inverted grey is the grey itself.
        EXPECT_EQ(image.pixel(20, 20), qRgb(125, 125, 125));
        EXPECT_EQ(image.pixel(30, 25), qRgb(125, 125, 125));
        painter.begin(&image);
      }
    }
  }
  EXPECT_EQ(image, before);
}

TEST(PainterSurface, TextPositionFollowsTheMappingButTheTextStaysUpright) {
  // The same text at the same device point, once through the y-up twips mapping and once
  // straight in device pixels, gives the same pixels: nothing is mirrored.
  const std::string text = "Ab";
  FontSpec font;
  font.lf.lfHeight = -240;
  QImage viaTwips = WhiteImage(80, 60);
  QImage viaDevice = WhiteImage(80, 60);
  {
    QPainter painter(&viaTwips);
    CPainterSurface dc(painter, 96, 96);
    dc.SetTwipsMapping(96, 96, {0, 0});
    dc.SelectFont(font);
    dc.SetTextAlign(HAlign::Center, VAlign::Bottom);
    dc.TextOut({600, -600}, text);  // device (40, 40)
  }
  {
    QPainter painter(&viaDevice);
    CPainterSurface dc(painter, 96, 96);
    FontSpec deviceFont = font;
    deviceFont.lf.lfHeight = -16;  // the same 16 pixels
    dc.SelectFont(deviceFont);
    dc.SetTextAlign(HAlign::Center, VAlign::Bottom);
    dc.TextOut({40, 40}, text);
  }
  EXPECT_EQ(viaTwips, viaDevice);
  // Two blank images would be equal too, so this proves that text was drawn.
  EXPECT_NE(viaTwips, WhiteImage(80, 60));
}

// Blanks have no ink, so any colour comes from the background alone. No mode is set before the
// first text: opaque is what a surface starts with.
TEST(PainterSurface, OpaqueTextFillsItsCellWithTheBackgroundColour) {
  QImage image = WhiteImage(60, 80);
  {
    QPainter painter(&image);
    CPainterSurface dc(painter, 96, 96);
    dc.SetBkColor(MakeRgb(255, 0, 0));
    dc.TextOut({10, 10}, "   ");
    dc.SetBkMode(BkMode::Transparent);
    dc.TextOut({10, 50}, "   ");
  }
  EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(10, 51), qRgb(255, 255, 255));
}

TEST(PainterSurface, InvalidatesThroughItsWindowAndReportsItsClipBox) {
  QImage image = WhiteImage(100, 100);
  QPainter painter(&image);
  // Declared before the surface because the callback holds a reference to it.
  std::vector<LRect> invalidated;
  CPainterSurface dc(painter, 96, 96, [&](const LRect& rc, bool bErase) {
    EXPECT_TRUE(bErase);
    invalidated.push_back(rc);
  });
  dc.SetTwipsMapping(96, 96, {0, 0});
  // The rectangle reaches the callback unconverted, even under the twips mapping, whereas the clip
  // box is given in logical units: 100 pixels * 15 = 1500, with y negative.
  dc.Invalidate(LRect{1, 2, 3, 4}, true);
  EXPECT_EQ(invalidated, (std::vector<LRect>{{1, 2, 3, 4}}));
  EXPECT_EQ(dc.GetClipBox(), (LRect{0, 0, 1500, -1500}));
}

TEST(StoredFont, IsBoundedBeforeAnyFontIsMade) {
  FontSpec stored;
  stored.lf = {INT32_MIN, INT32_MAX, INT32_MIN, 3601, INT32_MAX, 1, 1, 1, 134, 3, 2, 1, 32};
  // 30 bytes, then a double-byte character that would end at byte 32.
  stored.strFaceName = std::string(30, 'F') + "\xCB\xCE" + "\xCC\xE5";
  const FontSpec b = BoundedFont(stored);
  // Height and width are clamped to 14400 either way and the weight to 1000, while angles are
  // reduced modulo 3600 with their sign kept: 3601 becomes 1 and INT32_MIN becomes -848.
  EXPECT_EQ(b.lf.lfHeight, -14400);
  EXPECT_EQ(b.lf.lfWidth, 14400);
  EXPECT_EQ(b.lf.lfEscapement, INT32_MIN % 3600);
  EXPECT_EQ(b.lf.lfOrientation, 1);
  EXPECT_EQ(b.lf.lfWeight, 1000);
  // The name is cut before the character that does not fit, not through it, since a lone lead byte
  // would be invalid text.
  EXPECT_EQ(b.strFaceName, std::string(30, 'F'));
  // The rest is carried as it was.
  EXPECT_EQ(b.lf.lfCharSet, 134);
  EXPECT_EQ(b.lf.lfPitchAndFamily, 32);
  // Fonts within the bounds are left alone, and a surface only ever holds bounded ones.
  FontSpec plain;
  plain.lf.lfHeight = -180;
  plain.lf.lfWeight = 700;
  plain.strFaceName = "\xCB\xCE\xCC\xE5";
  EXPECT_EQ(BoundedFont(plain), plain);
  CRecordingSurface dc;
  ASSERT_TRUE(dc.SelectFont(stored));
  EXPECT_EQ(dc.GetFont(), b);
  // However large a width the caller asks for, the stretch stays within the band.
  const QFont font = FontFromSpec(plain, INT32_MAX, INT32_MAX);
  EXPECT_EQ(font.pixelSize(), kMaxFontPixels);
  EXPECT_EQ(font.stretch(), kMaxFontStretch);
  EXPECT_EQ(font.weight(), QFont::Bold);
}

// The stored face stays first even where it is not installed, and the fallback family is required
// only then. Such a machine needs some Chinese font for the test to pass.
TEST(FontFromSpec, KeepsAMissingFaceFirstAndFallsBackToAChineseFace) {
  FontSpec stored;
  stored.lf.lfHeight = -180;
  stored.lf.lfWeight = 700;
  stored.lf.lfItalic = 1;
  stored.lf.lfUnderline = 1;
  stored.lf.lfStrikeOut = 1;
  stored.strFaceName = Cp("宋体");
  const QFont font = FontFromSpec(stored, 12);
  ASSERT_FALSE(font.families().isEmpty());
  EXPECT_EQ(font.families().first(), QString::fromUtf8("宋体"));
  if (!QFontDatabase::hasFamily(QString::fromUtf8("宋体"))) {
    ASSERT_FALSE(CjkFallbackFamily().isEmpty()) << "no Chinese font installed";
    EXPECT_TRUE(font.families().contains(CjkFallbackFamily()));
  }
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_TRUE(font.strikeOut());
}

// A negative height measures the characters without internal leading, a positive one the whole
// cell. So the 24 pixels must cover ascent and descent together, and the pixel size may come out
// smaller.
TEST(FontFromSpec, APositiveHeightIsTheWholeCell) {
  FontSpec stored;
  stored.lf.lfHeight = 180;
  const QFont font = FontFromSpec(stored, 24);
  EXPECT_LE(QFontMetrics(font).height(), 24);
  EXPECT_LE(font.pixelSize(), 24);
}

}  // namespace
}  // namespace vtr
