// A label's stored font, however extreme, is painted by Qt's real font engine without
// harm: the font made for it stays within shapes the rasteriser renders, while the label
// keeps the fields it was given.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>
#include <vector>

#include "model/draw/node_label.h"
#include "model/draw/painter_surface.h"
#include "platform/codepage.h"

namespace vtr {
namespace {

struct Paint {
  QImage image{400, 300, QImage::Format_RGB32};
  QPainter painter;
  CPainterSurface dc;
  explicit Paint(int nDpi) : painter(&image), dc(painter, nDpi, nDpi) {
    image.fill(Qt::white);
    dc.SetTwipsMapping(nDpi, nDpi, {0, 0});
  }
  // The Qt font the label was drawn in (drawing puts the surface's own font back).
  QFont FontOf(const CNodeLabel& label) {
    const FontSpec old = dc.GetFont();
    EXPECT_TRUE(dc.SelectFont(label.GetFontSpec()));
    const QFont font = dc.CurrentQFont();
    dc.SelectFont(old);
    return font;
  }
};

TEST(LabelFont, EveryExtremeStoredFontPaintsAndStaysAsStored) {
  const std::int32_t heights[] = {-512, 512, 0, -1, -14400, 14400, INT32_MIN, INT32_MAX};
  const std::int32_t widths[] = {0, 1, 30000, 30001, 65535, 14400, -30000, INT32_MAX, INT32_MIN};
  const std::int32_t weights[] = {9148, 1000, 999, 0, -1, INT32_MAX};
  const std::int32_t escapements[] = {0, 900, -2700, INT32_MIN};
  const std::string faces[] = {"", Cp("宋体"), std::string(64, '\xB0'), "No Such Face"};
  const std::string texts[] = {Cp("发"), Cp("标签 x")};

  for (int nDpi : {96, 192}) {
    Paint paint(nDpi);
    for (std::int32_t nHeight : heights)
      for (std::int32_t nWidth : widths)
        for (std::int32_t nWeight : weights)
          for (std::int32_t nEscapement : escapements)
            for (const std::string& strFace : faces) {
              SCOPED_TRACE(testing::Message() << nDpi << " dpi, height " << nHeight << ", width " << nWidth
                                              << ", weight " << nWeight << ", escapement " << nEscapement);
              CNodeLabel label;
              label.m_ptPos = {2000, -1000};
              label.m_lf.lfHeight = nHeight;
              label.m_lf.lfWidth = nWidth;
              label.m_lf.lfWeight = nWeight;
              label.m_lf.lfEscapement = nEscapement;
              label.m_lf.lfOrientation = nEscapement;
              label.m_strFaceName = strFace;
              const FontSpec stored = label.GetFontSpec();
              for (const std::string& strText : texts) {
                label.m_strText = strText;
                label.Draw(&paint.dc);
              }
              EXPECT_EQ(label.GetFontSpec(), stored);

              const QFont font = paint.FontOf(label);
              // 0: the face's own width.
              if (font.stretch() != 0) {
                EXPECT_GE(font.stretch(), kMinFontStretch);
                EXPECT_LE(font.stretch(), kMaxFontStretch);
              }
              EXPECT_LE(font.weight(), kMaxQtFontWeight);
              EXPECT_GE(font.pixelSize(), 1);
            }
  }
}

// A label that crashed the painter: "发" at lfHeight -512, a width of 30000 and more, weight 9148.
TEST(LabelFont, AWideHeavyLabelKeepsItsShapeWithinTheBand) {
  Paint paint(96);
  CNodeLabel label;
  label.m_ptPos = {1000, -1000};
  label.m_strText = Cp("发");
  label.m_lf.lfHeight = -512;
  label.m_lf.lfWeight = 9148;
  for (std::int32_t nWidth : {30000, 40000, 100000}) {
    label.m_lf.lfWidth = nWidth;
    label.Draw(&paint.dc);
    const QFont font = paint.FontOf(label);
    EXPECT_EQ(font.stretch(), kMaxFontStretch) << nWidth;
    EXPECT_EQ(font.weight(), kMaxQtFontWeight) << nWidth;
    // Still as tall as asked: 512 twips are 34 pixels here.
    EXPECT_EQ(font.pixelSize(), 34) << nWidth;
    EXPECT_EQ(label.m_lf.lfWidth, nWidth);
    EXPECT_EQ(label.m_lf.lfWeight, 9148);
  }
  // A width within the band is kept: twice as wide as the face's own is stretch 200.
  label.m_lf.lfWidth = 0;
  label.Draw(&paint.dc);
  const int nNatural = QFontMetrics(paint.FontOf(label)).averageCharWidth();
  ASSERT_GT(nNatural, 0);
  label.m_lf.lfWidth = MulDiv(2 * nNatural, kTwipsPerInch, 96);
  label.Draw(&paint.dc);
  EXPECT_NEAR(paint.FontOf(label).stretch(), 200, 10);
}

}  // namespace
}  // namespace vtr
