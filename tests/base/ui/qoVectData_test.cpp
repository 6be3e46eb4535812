/*
 * Checks that a set of glyphs survives the trip through a file and can then be measured and drawn.
 * A file is written to a scratch folder, in some tests damaged on disk, and read back with load or
 * read; the tests then look at the fields or call measure, renderImage and fillGlyph with a glyph
 * index. A refused file has to leave the set empty, and the logged line tells which stage of
 * reading gave up. LogCapture objects are made before the call under test, so they hold that
 * call's lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoGlyphFixture.h"
#include "qoGlyphMetrics.h"
#include "qoOutline.h"
#include "qoStr.h"
#include "qoVectData.h"
#include "qoVectFont.h"
#include "qoVectObj.h"

using glyphfix::VectGlyph;

namespace {

// Glyph 0: 10 x 20 units, box (1, 2, 8, 16), anchors (5, 10) and (0, 0), one
// contour of four points. Glyph 1: defaults, no contours.
// Offsets: magic 0, count 9, glyph 0 at 13 (contour count at 93, point
// count at 97, points 101 .. 168), glyph 1 at 169 .. 252.
std::vector<VectGlyph> twoGlyphs() {
  VectGlyph a;
  a.width = 10;
  a.height = 20;
  a.boxLeft = 1;
  a.boxTop = 2;
  a.boxWidth = 8;
  a.boxHeight = 16;
  a.anchor1x = 5;
  a.anchor1y = 10;
  // Each point is kind, x, y and takes 17 bytes in the file, so these four fill 68 bytes, offsets
  // 101 to 168. Kind 9 is neither 0 nor 1 and shows how other kinds are treated: it is loaded
  // unchanged and later flattened like a control point.
  a.contours = {{{1, 0, 0}, {0, 10, 0}, {9, 10, 20}, {1, 0, 20}}};
  VectGlyph b;
  b.anchor2x = -1.5;
  return {a, b};
}

class qoVectDataFile : public ::testing::Test {
protected:
  // The folder belongs to the fixture, which gtest builds anew for each test, so the default name
  // can be reused freely. Tests that need two files side by side pass their own names.
  std::string path(const char* name = "glyphs.qvf") { return folder.file(name); }

  ScratchFolder folder;
};

}  // namespace

TEST_F(qoVectDataFile, LoadsGlyphRecordsContoursAndPoints) {
  ASSERT_TRUE(glyphfix::writeVectFile(path(), twoGlyphs()));
  qoVectData set;
  ASSERT_TRUE(set.load(path().c_str()));
  ASSERT_EQ(set.glyphs.count(), 2);
  const qoVectFont* a = set.glyph(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width, 10);
  EXPECT_EQ(a->height, 20);
  EXPECT_EQ(a->halfWidth, 5);
  EXPECT_EQ(a->halfHeight, 10);
  EXPECT_EQ(a->boxLeft, 1);
  EXPECT_EQ(a->boxTop, 2);
  EXPECT_EQ(a->boxWidth, 8);
  EXPECT_EQ(a->boxHeight, 16);
  EXPECT_EQ(a->anchor1.x, 5);
  EXPECT_EQ(a->anchor1.y, 10);
  ASSERT_EQ(a->contours.count(), 1);
  const qoVectObj* c = a->contours.get(0);
  ASSERT_EQ(c->points.count(), 4);
  EXPECT_EQ(c->points.get(2)->kind, 9);
  EXPECT_EQ(c->points.get(2)->x, 10);
  EXPECT_EQ(c->points.get(2)->y, 20);

  const qoVectFont* b = set.glyph(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->anchor2.x, -1.5);
  // The reader works out the halves from the size: width 1 gives 0.5, whereas a newly made
  // qoVectFont starts with a half width of 0.
  EXPECT_EQ(b->halfWidth, 0.5);
  EXPECT_EQ(b->contours.count(), 0);

  EXPECT_EQ(set.glyph(-1), nullptr);
  EXPECT_EQ(set.glyph(2), nullptr);
}

TEST_F(qoVectDataFile, ZeroGlyphsAreAValidEmptySet) {
  ASSERT_TRUE(glyphfix::writeVectFile(path(), {}));
  qoVectData set;
  EXPECT_TRUE(set.load(path().c_str()));
  EXPECT_EQ(set.glyphs.count(), 0);
  EXPECT_EQ(set.glyph(0), nullptr);
}

TEST_F(qoVectDataFile, ReadWorksOnAnOpenFileAndReplacesTheContent) {
  ASSERT_TRUE(glyphfix::writeVectFile(path("a.qvf"), twoGlyphs()));
  ASSERT_TRUE(glyphfix::writeVectFile(path("b.qvf"), {VectGlyph()}));
  qoVectData set;
  ASSERT_TRUE(set.load(path("a.qvf").c_str()));
  // Binary mode matters on Windows, where text mode would translate line-end bytes inside the
  // numbers.
  FILE* f = fopen(path("b.qvf").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // read takes the file from its current position and leaves it open, so closing it stays with the
  // caller. The two glyphs from a.qvf are gone afterwards, not added to.
  EXPECT_TRUE(set.read(f));
  fclose(f);
  EXPECT_EQ(set.glyphs.count(), 1);
}

TEST_F(qoVectDataFile, MissingFileLogsError38) {
  LogCapture log;
  qoVectData set;
  EXPECT_FALSE(set.load(path("absent.qvf").c_str()));
  EXPECT_TRUE(log.has("E:qoVectData:38"));
}

// A file that is long enough but starts with a different magic is turned down silently, unlike one
// cut inside the magic, which logs a line.
TEST_F(qoVectDataFile, AnotherMagicIsRefusedWithoutALine) {
  ASSERT_TRUE(glyphfix::writeVectFile(path(), twoGlyphs()));
  std::vector<unsigned char> bytes = glyphfix::readBytes(path());
  bytes[7] = '2';  // "QOVF0002"
  ASSERT_TRUE(glyphfix::writeBytes(path(), bytes));
  LogCapture log;
  qoVectData set;
  EXPECT_FALSE(set.load(path().c_str()));
  EXPECT_EQ(set.glyphs.count(), 0);
  EXPECT_EQ(log.text().find("E:"), std::string::npos);
}

// Every short or damaged file is refused with its line, and nothing of it
// stays in the set, even after a good load.
TEST_F(qoVectDataFile, ShortOrDamagedFilesAreRefused) {
  using glyphfix::cutFile;
  using glyphfix::patchInt32;
  // The line number follows the stage: 40 for the glyph count, 41 for a glyph record, 42 for the
  // contour count, 43 for the points. A record without contours takes 84 bytes, and 240 bytes
  // follow the count, so a count of 3 (252 bytes) is already refused at 40. Cut to 200 bytes, the
  // file still has room for two bare records (13 + 168 = 181), so reading gets as far as 41. Cut
  // to 150 it would not, which is why that case first lowers the count to 1.
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> damage;
    const char* line;
  } cases[] = {
      {"cut inside the magic", [](const std::string& p) { return cutFile(p, 5); }, "E:qo:1694"},
      {"cut inside the count", [](const std::string& p) { return cutFile(p, 11); },
       "E:qoVectData:40"},
      {"negative glyph count", [](const std::string& p) { return patchInt32(p, 9, -1); },
       "E:qoVectData:40"},
      {"more glyphs than the file holds", [](const std::string& p) { return patchInt32(p, 9, 3); },
       "E:qoVectData:40"},
      {"huge glyph count", [](const std::string& p) { return patchInt32(p, 9, 0x7FFFFFFF); },
       "E:qoVectData:40"},
      {"cut inside the second glyph", [](const std::string& p) { return cutFile(p, 200); },
       "E:qoVectData:41"},
      {"negative contour count", [](const std::string& p) { return patchInt32(p, 93, -5); },
       "E:qoVectData:42"},
      {"huge contour count", [](const std::string& p) { return patchInt32(p, 93, 100000000); },
       "E:qoVectData:42"},
      {"negative point count", [](const std::string& p) { return patchInt32(p, 97, -1); },
       "E:qoVectData:43"},
      {"huge point count", [](const std::string& p) { return patchInt32(p, 97, 0x40000000); },
       "E:qoVectData:43"},
      {"cut inside the points",
       [](const std::string& p) { return patchInt32(p, 9, 1) && cutFile(p, 150); },
       "E:qoVectData:43"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are written again for each case, because the damage is done on disk. The good
    // load fills the set first, so the final count of 0 proves that the failed load emptied it.
    ASSERT_TRUE(glyphfix::writeVectFile(path("good.qvf"), twoGlyphs()));
    ASSERT_TRUE(glyphfix::writeVectFile(path("bad.qvf"), twoGlyphs()));
    ASSERT_TRUE(c.damage(path("bad.qvf")));
    qoVectData set;
    ASSERT_TRUE(set.load(path("good.qvf").c_str()));
    LogCapture log;
    EXPECT_FALSE(set.load(path("bad.qvf").c_str()));
    EXPECT_TRUE(log.has(c.line)) << log.text();
    EXPECT_EQ(set.glyphs.count(), 0);
  }
}

// The expected numbers follow from scale 2: the map is trunc(10 x 2) + 2 = 22 wide, the box starts
// at trunc(1 x 2) + 1 = 3 and the centre is 16 / 2 + 3 = 11. Anchors are given relative to that
// centre, so the anchor at (0, 0) becomes (-11, -21).
TEST_F(qoVectDataFile, MeasureGivesPixelMetricsAndTheOutline) {
  ASSERT_TRUE(glyphfix::writeVectFile(path(), twoGlyphs()));
  qoVectData set;
  ASSERT_TRUE(set.load(path().c_str()));
  qoGlyphMetrics m;
  m.glyphIndex = 7;
  qoOutline outline;
  // 20 x 40 pixels: scale 2 both ways.
  EXPECT_TRUE(set.measure(m, outline, 20, 40, 0, 0));
  EXPECT_EQ(m.glyphIndex, 7);  // the owner's field
  EXPECT_EQ(m.mapWidth, 22);
  EXPECT_EQ(m.mapHeight, 42);
  EXPECT_EQ(m.boxLeft, 3);
  EXPECT_EQ(m.boxTop, 5);
  EXPECT_EQ(m.boxWidth, 16);
  EXPECT_EQ(m.boxHeight, 32);
  EXPECT_EQ(m.centreX, 11);
  EXPECT_EQ(m.centreY, 21);
  EXPECT_EQ(m.anchor1.x, -1);  // trunc(10) - 11
  EXPECT_EQ(m.anchor1.y, -1);  // trunc(20) - 21
  EXPECT_EQ(m.anchor2.x, -11);
  EXPECT_EQ(m.anchor2.y, -21);
  EXPECT_EQ(m.leftExtent, 8);
  EXPECT_EQ(m.rightExtent, 8);
  EXPECT_EQ(m.topExtent, 16);
  EXPECT_EQ(m.bottomExtent, 16);
  EXPECT_EQ(m.mapLeftExtent, 11);
  EXPECT_EQ(m.mapBottomExtent, 21);
  // Kinds 1, 0, 9, 1 with 8 segments: 19 points, the first (0, 0) and the
  // last on-curve point (0, 20) scaled to (0, 40).
  ASSERT_EQ(outline.contours.count(), 1);
  const qoOutlineData* d = outline.contours.get(0);
  ASSERT_EQ(d->count, 19);
  EXPECT_EQ(d->points[16 * 2], 0);
  EXPECT_EQ(d->points[16 * 2 + 1], 40);
}

TEST_F(qoVectDataFile, MeasureOutsideTheSetIsRefused) {
  ASSERT_TRUE(glyphfix::writeVectFile(path(), twoGlyphs()));
  qoVectData set;
  ASSERT_TRUE(set.load(path().c_str()));
  LogCapture log;
  qoGlyphMetrics m;
  qoOutline outline;
  // The fifth argument is the glyph index; 2 is one past the last glyph of this set.
  EXPECT_FALSE(set.measure(m, outline, 20, 40, 2, 0));
  EXPECT_TRUE(log.has("E:qoVectData:44"));
  qoBitmap image;
  EXPECT_FALSE(set.renderImage(image, -1, 1.0));
  EXPECT_FALSE(set.fillGlyph(image, 0, 0, 5, 1.0, 0));
}

TEST_F(qoVectDataFile, RenderImageAndFillGlyphReachTheGlyph) {
  ASSERT_TRUE(glyphfix::writeVectFile(path(), twoGlyphs()));
  qoVectData set;
  ASSERT_TRUE(set.load(path().c_str()));
  qoBitmap image;
  EXPECT_TRUE(set.renderImage(image, 1, 3.0));
  EXPECT_EQ(image.width(), 5);  // trunc(3 x 1) + 2
  EXPECT_EQ(pixelAt(image, 2, 2), (Rgb{255, 255, 255}));

  qoBitmap surface(40, 40);
  fillAll(surface, {255, 255, 255});
  // Half of 10 x 20 puts the glyph's corner at (15, 10), so pixel (17, 25) is glyph point (2, 15),
  // and x = 35 lies beyond the right edge at 25.
  EXPECT_TRUE(set.fillGlyph(surface, 20, 20, 0, 1.0, RGB(0, 0, 0)));
  EXPECT_EQ(pixelAt(surface, 17, 25), (Rgb{0, 0, 0}));  // inside the glyph
  EXPECT_EQ(pixelAt(surface, 35, 20), (Rgb{255, 255, 255}));
}
