/*
 * Builds small packed bitmaps in memory, attaches them to a CDib and tests what it reports, draws,
 * refuses and frees. Packed writes header, colour table and rows into one block, and the tests
 * pass that block to AttachMemory with a flag that says whether the CDib takes ownership. Drawing
 * goes either to a QImage, where single pixels are compared, or to a recording surface, where the
 * operations are counted. A block passed without ownership must stay alive as long as the CDib
 * uses it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <QImage>
#include <QPainter>

#include "model/draw/dib.h"
#include "model/draw/painter_surface.h"
#include "model/draw/recording_surface.h"
#include "tests/support/test_env.h"

namespace vtr {
namespace {

// Writes the low byte first, as the bitmap header stores its numbers: 40 becomes 28 00 00 00 in
// hexadecimal. The four bytes must already exist in the vector.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A packed bitmap: header, colour table, rows as given.
std::vector<std::uint8_t> Packed(std::int32_t width, std::int32_t height, int bits,
                                 const std::vector<ColorRef>& colors, const std::vector<std::uint8_t>& rows,
                                 std::uint32_t sizeImage = 0) {
  // Offsets in the 40-byte header: 0 its own size, 4 width, 8 height, 12 planes, 14 bits per
  // pixel, 20 image size. The other fields stay zero, which means uncompressed rows and a full
  // colour table for the bit depth.
  std::vector<std::uint8_t> b(40, 0);
  Put32(b, 0, 40);
  Put32(b, 4, static_cast<std::uint32_t>(width));
  Put32(b, 8, static_cast<std::uint32_t>(height));
  b[12] = 1;
  b[14] = static_cast<std::uint8_t>(bits);
  Put32(b, 20, sizeImage);
  // A colour table entry is stored as blue, green, red and a zero byte.
  for (ColorRef c : colors) {
    b.push_back(static_cast<std::uint8_t>(BlueOf(c)));
    b.push_back(static_cast<std::uint8_t>(GreenOf(c)));
    b.push_back(static_cast<std::uint8_t>(RedOf(c)));
    b.push_back(0);
  }
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

std::vector<ColorRef> Sixteen() {
  std::vector<ColorRef> c(16, kBlack);
  c[1] = MakeRgb(255, 0, 0);
  c[2] = MakeRgb(0, 255, 0);
  c[3] = MakeRgb(0, 0, 255);
  c[15] = kWhite;
  return c;
}

// 2 x 2, 4 bits: the first row in memory (red, green) is the bottom row.
std::vector<std::uint8_t> TwoByTwo() {
  // Each byte holds two pixels, the left one in the high half: 0x12 is colour 1 then 2, 0x3F is
  // colour 3 then 15. Rows are padded to 4 bytes, so the block has 40 + 64 + 8 = 112 bytes.
  return Packed(2, 2, 4, Sixteen(), {0x12, 0, 0, 0, 0x3F, 0, 0, 0});
}

TEST(CDib, DrawsExactColoursWithTheFirstMemoryRowAtTheBottom) {
  const std::vector<std::uint8_t> block = TwoByTwo();
  CDib dib;
  ASSERT_TRUE(dib.AttachMemory(block.data(), block.size(), false));
  EXPECT_EQ(dib.GetSize(), (LSize{2, 2}));

  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    CPainterSurface dc(painter, 96, 96);
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 60 twips cover the 4 pixels of the image.
    dc.SetTwipsMapping(96, 96, {0, 0});
    // Downward in the y-up mapping, as a node draws its picture: 2 pixels square, doubled.
    ASSERT_TRUE(dib.Draw(&dc, 0, 0, 60, -60));
  }
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
  const QRgb expected[4][4] = {
      {blue, blue, white, white},
      {blue, blue, white, white},
      {red, red, green, green},
      {red, red, green, green},
  };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(CDib, MetricsOfA16ColourPictureAndATrueColourOne) {
  // A row of 32 pixels at 4 bits takes 16 bytes, and 32 rows take 512. The header leaves the image
  // size at 0, so GetImageSize has to work it out.
  std::vector<std::uint8_t> rows(512, 0x11);
  const std::vector<std::uint8_t> block = Packed(32, 32, 4, Sixteen(), rows);
  CDib dib;
  ASSERT_TRUE(dib.AttachMemory(block.data(), block.size(), false));
  EXPECT_EQ(dib.GetImageSize(), 512);
  EXPECT_EQ(dib.GetColorCount(), 16);
  EXPECT_EQ(dib.GetPalette().size(), 16u);
  EXPECT_EQ(dib.GetPalette()[1], MakeRgb(255, 0, 0));

  // 24 bits: no colour table, no palette, and it still draws.
  const std::vector<std::uint8_t> rgb = Packed(1, 1, 24, {}, {0x10, 0x20, 0x30, 0});
  CDib trueColour;
  ASSERT_TRUE(trueColour.AttachMemory(rgb.data(), rgb.size(), false));
  CRecordingSurface dc;
  EXPECT_EQ(trueColour.SelectPalette(&dc, false), 0);
  EXPECT_TRUE(trueColour.Draw(&dc, 0, 0, 1, 1));
  ASSERT_EQ(dc.Ops().size(), 1u);
  // The pixel is stored blue first, so the bytes 10 20 30 come out as red 30, green 20, blue 10.
  // The fourth byte pads the row.
  EXPECT_EQ(dc.Ops()[0].image.pixel(0, 0), qRgb(0x30, 0x20, 0x10));
}

TEST(CDib, RefusesBlocksThatDoNotHoldWhatTheirHeaderSays) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> block;
  };
  std::vector<std::uint8_t> wrongSize = TwoByTwo();
  Put32(wrongSize, 0, 12);
  std::vector<std::uint8_t> negativeHeight = TwoByTwo();
  Put32(negativeHeight, 8, static_cast<std::uint32_t>(-2));
  std::vector<std::uint8_t> hugeColourCount = TwoByTwo();
  // At 4 bytes an entry this table needs 2^32 bytes, which is 0 in 32-bit arithmetic. The bounds
  // test has to reckon wider than that.
  Put32(hugeColourCount, 32, 0x40000000);
  std::vector<std::uint8_t> hugeHeight = TwoByTwo();
  Put32(hugeHeight, 8, 0x7FFFFFFF);
  std::vector<std::uint8_t> hugeSizeImage = TwoByTwo();
  Put32(hugeSizeImage, 20, 1000);
  std::vector<std::uint8_t> compressed = TwoByTwo();
  Put32(compressed, 16, 2);
  std::vector<std::uint8_t> shortRows = TwoByTwo();
  shortRows.resize(shortRows.size() - 1);
  const Case cases[] = {
      {"shorter than the header", std::vector<std::uint8_t>(39, 0)},
      {"header size not 40", wrongSize},
      {"negative height", negativeHeight},
      {"colour table past the end", hugeColourCount},
      {"rows past the end", hugeHeight},
      {"image size past the end", hugeSizeImage},
      {"compressed rows", compressed},
      {"last row cut short", shortRows},
  };
  for (const Case& c : cases) {
    // A refused block shows a message, so its answer must be ready before the attach.
    test::Prompts().AnswerMessage(Answer::Ok);
    CDib dib;
    EXPECT_FALSE(dib.AttachMemory(c.block.data(), c.block.size(), false)) << c.name;
    EXPECT_EQ(test::Prompts().MessageTexts().back(), "AttachMemory error") << c.name;
    EXPECT_EQ(dib.GetSize(), (LSize{0, 0})) << c.name;
    CRecordingSurface dc;
    EXPECT_FALSE(dib.Draw(&dc, 0, 0, 10, 10)) << c.name;
    EXPECT_TRUE(dc.Ops().empty()) << c.name;
  }
}

TEST(CDib, FreesOnlyWhatItOwns) {
  // Not owned: the block outlives the object untouched (the sanitizer checks the frees).
  const std::vector<std::uint8_t> block = TwoByTwo();
  {
    CDib dib;
    ASSERT_TRUE(dib.AttachMemory(block.data(), block.size(), false));
    dib.Clear();
    ASSERT_TRUE(dib.AttachMemory(block.data(), block.size(), false));
  }
  EXPECT_EQ(block, TwoByTwo());
  // Owned: freed with the object, also after a refused attach.
  auto* owned = new std::uint8_t[block.size()];
  std::memcpy(owned, block.data(), block.size());
  {
    CDib dib;
    ASSERT_TRUE(dib.AttachMemory(owned, block.size(), true));
  }
  // Shorter than the 40-byte header, so it is refused. The CDib has taken it over all the same,
  // and a delete[] here would free it twice.
  auto* refused = new std::uint8_t[10]();
  test::Prompts().AnswerMessage(Answer::Ok);
  CDib dib;
  EXPECT_FALSE(dib.AttachMemory(refused, 10, true));
}

}  // namespace
}  // namespace vtr
