// Fonts from files and clipboard payloads reach the painter only within bounds: a label of
// any stored font is painted without harm.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/archive/vtr_archive.h"
#include "model/draw/painter_surface.h"
#include "tests/model/objects/object_fixtures.h"

namespace vtr::test {
namespace {

struct StoredFont {
  std::int32_t nHeight, nWidth, nEscapement, nWeight;
  std::string strFace;
};

// The archive form of a procedure with one label of that font, as the undo ring and the
// tree's clipboard carry it.
std::string ProcedureFormWithLabel(const StoredFont& f) {
  CVTRProcedure proc("P", false);
  VTRLabel* pLabel = AddLabel(*proc.m_pRecord, "x", {100, -100});
  pLabel->SetInt("lfHeight", f.nHeight);
  pLabel->SetInt("lfWidth", f.nWidth);
  pLabel->SetInt("lfEscapement", f.nEscapement);
  pLabel->SetInt("lfOrientation", f.nEscapement);
  pLabel->SetInt("lfWeight", f.nWeight);
  pLabel->SetString("lfFaceName", f.strFace);
  VTRArchive ar;
  proc.Serialize(ar);
  return ar.TakeBytes();
}

TEST(StoredFonts, ALabelOfAnyStoredFontPaints) {
  const StoredFont cases[] = {
      {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, ""},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, std::string(300, 'F')},
      {-2000000000, 2000000000, 3601, 5000, "x"},
      {1, -1, -1, 1, std::string(40, '\xB0')},
      {-1000000, 0, 0, 400, ""},
      {-30000000, 0, 0, 400, ""},
      {-300000, 100000000, 0, 400, ""},
  };
  for (const StoredFont& f : cases) {
    SCOPED_TRACE(testing::Message() << f.nHeight << " " << f.nWidth);
    const std::string form = ProcedureFormWithLabel(f);
    CVTRProcedure loaded(false);
    VTRArchive in(form);
    loaded.Serialize(in);
    ASSERT_EQ(loaded.m_labelList.GetCount(), 1);
    CNodeLabel& label = *loaded.m_labelList.GetAt(0);
    // What is stored stays as stored; only the font made from it is bounded.
    EXPECT_EQ(label.m_lf.lfHeight, f.nHeight);

    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CPainterSurface dc(painter, 96, 96);
    dc.SetTwipsMapping(96, 96, {0, 0});
    label.Draw(&dc);
    label.m_strText = "\xB1\xEA\xC7\xA9 x";  // 标签 and a Latin letter
    label.Draw(&dc);
    // The font the label is drawn in: at most ten inches (960 pixels here).
    ASSERT_TRUE(dc.SelectFont(label.GetFontSpec()));
    const QFont font = dc.CurrentQFont();
    painter.end();
    EXPECT_GE(font.pixelSize(), 1);
    EXPECT_LE(font.pixelSize(), 960);
    EXPECT_LE(font.stretch(), 4000);
    EXPECT_LE(dc.GetFont().strFaceName.size(), 31u);
  }
}

}  // namespace
}  // namespace vtr::test
