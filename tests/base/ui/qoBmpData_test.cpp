/*
 * Checks how a glyph file becomes a qoBmpData set, and the size and capture arithmetic of a single
 * qoBmpFont. The loading tests write a file into a scratch folder, sometimes damage its bytes,
 * load it, then compare the set with values worked out from the glyph table. Glyphs of a loaded
 * set point into one shared pixel block, so offsets, block size and pixel values are checked
 * together. The qoBmpFont tests need no file: they set the sizes by hand, and capture fills the
 * pixels from a bitmap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoBmpData.h"
#include "qoBmpFont.h"
#include "qoGlyphFixture.h"
#include "qoStr.h"

using glyphfix::BmpGlyph;

namespace {

// Three glyphs; the third shares the first one's pixels. The pixel block is
// 6 + 4 + 6 = 16 bytes (0 .. 15), of which the third glyph's share is unused.
// Offsets: magic 0, format 6, count 7, headers 11, 27, 43, pixels 59 .. 74.
const std::vector<BmpGlyph> kGlyphs = {
    {0, 7, 9, 3, 2, 0, 0, 3, 2, 2, 1, 0, 0},
    {6, 0, 255, 2, 2, 10, 1, 5, 3, 10, 4, 255, 255},
    {0, 1, 1, 3, 2, 0, 0, 3, 2, 1, 1, 1, 1},
};

std::vector<unsigned char> blockBytes() {
  std::vector<unsigned char> pixels;
  // Each byte is ten times its offset, so a pixel value tells where it was read from: 90 can only
  // be byte 9. The largest, 150, still fits in a byte.
  for (int i = 0; i < 16; ++i) pixels.push_back((unsigned char)(i * 10));
  return pixels;
}

// gtest builds a new fixture object for each test, so every test has its own folder member and
// writes the files it needs itself.
class qoBmpDataFile : public ::testing::Test {
protected:
  std::string path(const char* name = "glyphs.qbf") { return folder.file(name); }
  bool writeGood(const std::string& p) { return glyphfix::writeBmpFile(p, 42, kGlyphs, blockBytes()); }

  ScratchFolder folder;
};

}  // namespace

TEST_F(qoBmpDataFile, LoadsHeadersCentresAnchorsAndPixels) {
  ASSERT_TRUE(writeGood(path()));
  qoBmpData set;
  ASSERT_TRUE(set.load(path().c_str()));
  EXPECT_EQ(set.formatByte(), 42);
  EXPECT_EQ(set.blockSize(), 16);
  // An assertion rather than an expectation, because the glyph pointers fetched below are
  // dereferenced without a check.
  ASSERT_EQ(set.glyphs().count(), 3);

  const qoBmpFont* a = set.glyphs().get(0);
  EXPECT_EQ(a->pixelOffset, 0);
  EXPECT_EQ(a->attribute1, 7);
  EXPECT_EQ(a->attribute2, 9);
  EXPECT_EQ(a->width, 3);
  EXPECT_EQ(a->height, 2);
  // The centre is the box corner plus half the box size, rounded down: 0 + 3 / 2 = 1 and 0 + 2 / 2
  // = 1. Anchors are stored relative to it, so the file's (2, 1) becomes (1, 0) and (0, 0) becomes
  // (-1, -1).
  EXPECT_EQ(a->centreX, 1);
  EXPECT_EQ(a->centreY, 1);
  EXPECT_EQ(a->anchor1.x, 1);
  EXPECT_EQ(a->anchor1.y, 0);
  EXPECT_EQ(a->anchor2.x, -1);
  EXPECT_EQ(a->anchor2.y, -1);
  EXPECT_EQ(a->pixels, set.pixelBlock());
  EXPECT_EQ(a->pixels[5], 50);

  // Box left 10, width 5: centre x 12, and the file's anchor x 10 becomes -2.
  const qoBmpFont* b = set.glyphs().get(1);
  EXPECT_EQ(b->pixelOffset, 6);
  EXPECT_EQ(b->attribute2, 255);
  EXPECT_EQ(b->boxLeft, 10);
  EXPECT_EQ(b->boxTop, 1);
  EXPECT_EQ(b->boxWidth, 5);
  EXPECT_EQ(b->boxHeight, 3);
  EXPECT_EQ(b->centreX, 12);
  EXPECT_EQ(b->centreY, 2);
  EXPECT_EQ(b->anchor1.x, -2);
  EXPECT_EQ(b->anchor1.y, 2);
  // The file's 255 must be read as unsigned: 255 - 12 = 243 and 255 - 2 = 253. A signed byte would
  // give -13 and -3.
  EXPECT_EQ(b->anchor2.x, 243);
  EXPECT_EQ(b->anchor2.y, 253);
  EXPECT_EQ(b->pixels, set.pixelBlock() + 6);
  EXPECT_EQ(b->pixels[0], 60);
  EXPECT_EQ(b->pixels[3], 90);

  // The same offset shows the same pixels.
  EXPECT_EQ(set.glyphs().get(2)->pixels, a->pixels);
}

// A count of zero is a valid file, so load succeeds and the format byte is kept, unlike a refused
// file.
TEST_F(qoBmpDataFile, ZeroGlyphsLoadAsAnEmptySet) {
  ASSERT_TRUE(glyphfix::writeBmpFile(path(), 3, {}, {}));
  qoBmpData set;
  EXPECT_TRUE(set.load(path().c_str()));
  EXPECT_EQ(set.glyphs().count(), 0);
  EXPECT_EQ(set.blockSize(), 0);
  EXPECT_EQ(set.formatByte(), 3);
}

// The second file is smaller in every respect, so any glyph or pixel left over from the first
// would show in the counts.
TEST_F(qoBmpDataFile, ASecondLoadReplacesTheFirst) {
  ASSERT_TRUE(writeGood(path("a.qbf")));
  std::vector<BmpGlyph> one = {{0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}};
  ASSERT_TRUE(glyphfix::writeBmpFile(path("b.qbf"), 5, one, {77}));
  qoBmpData set;
  ASSERT_TRUE(set.load(path("a.qbf").c_str()));
  ASSERT_TRUE(set.load(path("b.qbf").c_str()));
  ASSERT_EQ(set.glyphs().count(), 1);
  EXPECT_EQ(set.blockSize(), 1);
  EXPECT_EQ(set.glyphs().get(0)->pixels[0], 77);
  EXPECT_EQ(set.formatByte(), 5);
}

TEST_F(qoBmpDataFile, MissingFileLogsAndLeavesTheSetEmpty) {
  LogCapture log;
  qoBmpData set;
  EXPECT_FALSE(set.load(path("absent.qbf").c_str()));
  EXPECT_TRUE(log.has("E:qoBmpData:234"));
  EXPECT_EQ(set.glyphs().count(), 0);
}

// The wrong magic byte makes load return false without an error line, whereas a file cut inside
// the magic does log one.
TEST_F(qoBmpDataFile, ASixthByteOtherThanZeroIsNotAGlyphFile) {
  ASSERT_TRUE(writeGood(path()));
  std::vector<unsigned char> bytes = glyphfix::readBytes(path());
  bytes[5] = 'X';
  ASSERT_TRUE(glyphfix::writeBytes(path(), bytes));
  LogCapture log;
  qoBmpData set;
  EXPECT_FALSE(set.load(path().c_str()));
  EXPECT_EQ(set.glyphs().count(), 0);
  EXPECT_EQ(log.text().find("E:"), std::string::npos);
}

// Every short or damaged file is refused with its line, and nothing of it
// stays in the set, even after a good load.
TEST_F(qoBmpDataFile, ShortOrDamagedFilesAreRefused) {
  // The numbers follow the 75-byte layout. Cutting to 40 leaves one whole 16-byte header and 13
  // bytes of the second; cutting to 70 leaves 11 of the 16 pixel bytes. Offset 13 in the second
  // header fails because 2 x 2 pixels would end at 17, past the block of 16.
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> damage;
    const char* line;
  } cases[] = {
      {"cut inside the magic", [](const std::string& p) { return glyphfix::cutFile(p, 3); },
       "E:qo:1694"},
      {"cut inside the count", [](const std::string& p) { return glyphfix::cutFile(p, 8); },
       "E:qoBmpData:235"},
      {"cut inside the headers", [](const std::string& p) { return glyphfix::cutFile(p, 40); },
       "E:qoBmpData:236"},
      {"negative count", [](const std::string& p) { return glyphfix::patchInt32(p, 7, -1); },
       "E:qoBmpData:236"},
      {"huge count",
       [](const std::string& p) { return glyphfix::patchInt32(p, 7, 0x7FFFFFFF); },
       "E:qoBmpData:236"},
      {"cut inside the pixels", [](const std::string& p) { return glyphfix::cutFile(p, 70); },
       "E:qoBmpData:237"},
      {"pixels past the block",
       [](const std::string& p) { return glyphfix::patchInt32(p, 27, 13); },
       "E:qoBmpData:238"},
      {"offset far outside",
       [](const std::string& p) { return glyphfix::patchInt32(p, 43, -1); },
       "E:qoBmpData:238"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeGood(path("good.qbf")));
    ASSERT_TRUE(writeGood(path("bad.qbf")));
    ASSERT_TRUE(c.damage(path("bad.qbf")));
    qoBmpData set;
    ASSERT_TRUE(set.load(path("good.qbf").c_str()));
    // Created after the good load, just before the refused one whose error line is looked up.
    LogCapture log;
    EXPECT_FALSE(set.load(path("bad.qbf").c_str()));
    EXPECT_TRUE(log.has(c.line)) << log.text();
    EXPECT_EQ(set.glyphs().count(), 0);
    EXPECT_EQ(set.blockSize(), 0);
    EXPECT_EQ(set.pixelBlock(), nullptr);
  }
}

TEST_F(qoBmpDataFile, PixelsEndingExactlyAtTheBlockEndAreAccepted) {
  ASSERT_TRUE(writeGood(path()));
  ASSERT_TRUE(glyphfix::patchInt32(path(), 27, 12));  // 12 + 2 x 2 = 16
  qoBmpData set;
  ASSERT_TRUE(set.load(path().c_str()));
  // The glyph's last pixel is byte 12 + 3 = 15, the last of the block, holding 150.
  EXPECT_EQ(set.glyphs().get(1)->pixels[3], 150);
}

TEST(qoBmpFont, StartsEmpty) {
  qoBmpFont g;
  EXPECT_EQ(g.pixels, nullptr);
  const int fields[] = {g.pixelOffset, g.attribute1, g.attribute2, g.width,     g.height,
                        g.boxLeft,     g.boxTop,     g.boxWidth,   g.boxHeight, g.anchor1.x,
                        g.anchor1.y,   g.anchor2.x,  g.anchor2.y,  g.centreX,   g.centreY};
  for (int v : fields) EXPECT_EQ(v, 0);
}

// The low side is size / 2 and the high side takes the rest, so the two always add up to the size:
// 255 gives 127 + 128.
TEST(qoBmpFont, ExtentsPutTheLargerHalfRightAndBelow) {
  struct Case {
    int size, low, high;
  } cases[] = {{7, 3, 4}, {0, 0, 0}, {8, 4, 4}, {255, 127, 128}};
  for (const Case& c : cases) {
    qoBmpFont g;
    g.width = g.height = c.size;
    g.boxWidth = g.boxHeight = c.size;
    EXPECT_EQ(g.leftExtent(), c.low) << c.size;
    EXPECT_EQ(g.rightExtent(), c.high) << c.size;
    EXPECT_EQ(g.topExtent(), c.low) << c.size;
    EXPECT_EQ(g.bottomExtent(), c.high) << c.size;
    EXPECT_EQ(g.mapLeftExtent(), c.low) << c.size;
    EXPECT_EQ(g.mapRightExtent(), c.high) << c.size;
    EXPECT_EQ(g.mapTopExtent(), c.low) << c.size;
    EXPECT_EQ(g.mapBottomExtent(), c.high) << c.size;
  }
  // Unequal sizes show which field each family uses: leftExtent halves boxWidth (4 / 2 = 2), while
  // mapRightExtent takes width (9 - 4 = 5).
  qoBmpFont g;
  g.width = 9;
  g.boxWidth = 4;
  EXPECT_EQ(g.leftExtent(), 2);
  EXPECT_EQ(g.mapRightExtent(), 5);
}

TEST(qoBmpFont, CaptureTakesTheRedChannelRowByRow) {
  qoBitmap source(3, 2);
  fillAll(source, {0, 0, 0});
  putPixel(source, 0, 0, {10, 1, 2});
  putPixel(source, 2, 0, {30, 3, 4});
  putPixel(source, 1, 1, {50, 5, 6});
  qoBmpFont g;
  // Width and height are set before capture, which reads them as the area to copy. Pixel (x, y)
  // lands at y * width + x, so (1, 1) is index 4.
  g.width = 3;
  g.height = 2;
  ASSERT_TRUE(g.capture(source));
  ASSERT_NE(g.pixels, nullptr);
  const unsigned char expected[6] = {10, 0, 30, 0, 50, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.pixels[i], expected[i]) << i;
  EXPECT_EQ(g.width, 3);
  EXPECT_EQ(g.height, 2);
}

TEST(qoBmpFont, CaptureFromASmallerSourceReadsPaperBeyondIt) {
  qoBitmap source(2, 1);
  fillAll(source, {20, 0, 0});
  qoBmpFont g;
  g.width = 3;
  g.height = 2;
  ASSERT_TRUE(g.capture(source));
  // Only (0, 0) and (1, 0) lie inside the 2 x 1 source. Column 2 and the whole second row fall
  // outside it and read as 255.
  const unsigned char expected[6] = {20, 20, 255, 255, 255, 255};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.pixels[i], expected[i]) << i;
  // A second capture replaces the first block.
  qoBitmap other(3, 2);
  fillAll(other, {5, 0, 0});
  ASSERT_TRUE(g.capture(other));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.pixels[i], 5) << i;
}
