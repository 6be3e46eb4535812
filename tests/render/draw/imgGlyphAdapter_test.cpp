/*
 * Exercises an adapter that stores drawing calls as items and later replays them on a bitmap,
 * shifted, scaled and in a colour chosen at replay. Tests that need real glyphs share a fixture
 * that loads font files from a staged folder, and they are skipped when its environment variable
 * is missing; the others use the adapter alone. With a font, begin has to run first, because it
 * sets the page size and the font's step that glyph positions are multiplied by. Results are read
 * back as item counts or as the bounding box of all pixels that are not paper.
 */
#include "imgGlyphAdapter.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "imgItem.h"
#include "qoBitmap.h"
#include "qoFontDesc.h"
#include "qoGlyphMetrics.h"
#include "qoOutline.h"
#include "qoStr.h"
#include "qoVectFont.h"
#include "qocDrawFontVect.h"
#include "qocNoteColumn.h"
#include "qocNotationFontSet.h"

namespace {

const COLORREF kPaper = 0xFFFFFF;
// COLORREF keeps red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
const COLORREF kRecordRed = 0x0000FF;
const COLORREF kReplayBlue = 0xFF0000;

std::string adapterFontFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  // An empty result means the variable is not set, which the fixture turns into a skip.
  return stage ? std::string(stage) + "\\system\\fonts" : std::string();
}

// The print font loaded from the staged glyph files.
class GlyphAdapterFontTest : public ::testing::Test {
 protected:
  // Skipping or failing an ASSERT here keeps the test body from running, so the bodies can rely on
  // a loaded font.
  void SetUp() override {
    const std::string folder = adapterFontFolder();
    if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(set.load((folder + "\\default.qovfont").c_str()));
    ASSERT_TRUE(font.load(set));
  }
  // Declared before the font, so it is destroyed after it.
  qocNotationFontSet set;
  qocDrawFontVect font;
  imgGlyphAdapter adapter;
};

struct AdapterInk {
  // The limits start inverted so that the first inked pixel sets all four. If there is no ink,
  // right stays -1 and width() is negative.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// colourSeen receives the colour of the last inked pixel in row order and is left untouched when
// the bitmap is blank.
AdapterInk adapterInk(qoBitmap& b, COLORREF* colourSeen = nullptr) {
  AdapterInk box;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const COLORREF c = b.getPixel(x, y);
      if (c == kPaper) continue;
      if (colourSeen) *colourSeen = c;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x > box.right) box.right = x;
      if (y > box.bottom) box.bottom = y;
    }
  return box;
}

TEST_F(GlyphAdapterFontTest, BeginSizesThePageAndTheStep) {
  // Margins and a line are set before begin to show that it discards both: the origin is back at
  // 0, the inner width is the full page and the recording is empty.
  adapter.setMargins(5, 5, 5, 5);
  adapter.line(0, 0, 10, 10, kRecordRed);
  ASSERT_TRUE(adapter.begin(210, 297, 7, 600.0, 600.0, &font));
  // Millimetres become dots through 25.4 per inch: 210 x 600 / 25.4 = 4960.6, rounded to 4961. The
  // step is an eighth of the staff height: 7 x 600 / 25.4 / 8 = 20.7, rounded to 21.
  EXPECT_EQ(adapter.width(), 4961);
  EXPECT_EQ(adapter.height(), 7016);
  EXPECT_EQ(adapter.marginOrigin().x, 0);
  EXPECT_EQ(adapter.innerSize().width, 4961);
  EXPECT_EQ(font.size.x, 21);
  EXPECT_EQ(font.size.y, 21);
  EXPECT_EQ(adapter.recording.items.count(), 0);
  // Each axis by its own resolution.
  ASSERT_TRUE(adapter.begin(210, 297, 7, 300.0, 600.0, &font));
  EXPECT_EQ(adapter.width(), 2480);
  EXPECT_EQ(font.size.x, 10);
  EXPECT_EQ(font.size.y, 21);
}

TEST_F(GlyphAdapterFontTest, BeginRefusesWhatGivesNoStep) {
  // A good page, step and recorded line come first, so each refused call below can be checked for
  // leaving all three as they were.
  ASSERT_TRUE(adapter.begin(210, 297, 7, 600.0, 600.0, &font));
  adapter.line(0, 0, 10, 10, kRecordRed);
  struct Case {
    int staff;
    double rx, ry;
    bool withFont;
  } cases[] = {{0, 600, 600, true},  {-7, 600, 600, true}, {7, 0, 600, true},
               {7, 600, -1, true},   {7, 600, 600, false}};
  for (const Case& c : cases) {
    EXPECT_FALSE(adapter.begin(100, 100, c.staff, c.rx, c.ry, c.withFont ? &font : nullptr));
    EXPECT_EQ(adapter.width(), 4961);
    EXPECT_EQ(font.size.x, 21);
    EXPECT_EQ(adapter.recording.items.count(), 1);
  }
}

TEST(imgGlyphAdapterTest, ALineRecordedInRedIsReplayedInBlue) {
  imgGlyphAdapter adapter;
  ASSERT_TRUE(adapter.line(2, 3, 12, 3, kRecordRed));
  qoBitmap b(30, 20);
  b.clear(kPaper);
  // The replay adds its position to the recorded one: x 5 + 2 = 7 to 5 + 12 = 17, and y 4 + 3 = 7.
  ASSERT_TRUE(adapter.drawTo(&b, 5, 4, kReplayBlue));
  COLORREF seen = 0;
  const AdapterInk box = adapterInk(b, &seen);
  EXPECT_EQ(seen, kReplayBlue);
  // The drawing's box holds its origin, so its left and top edge is (0, 0).
  EXPECT_EQ(box.left, 7);
  EXPECT_EQ(box.right, 17);
  EXPECT_EQ(box.top, 7);
  EXPECT_EQ(box.bottom, 7);
}

TEST(imgGlyphAdapterTest, EachOperationAddsOneItemAndFillClears) {
  imgGlyphAdapter adapter;
  qoOutline outline;
  const int points[] = {0, 0, 4, 0, 4, 4};
  adapter.dashedLine(0, 0, 40, 0, kRecordRed, 3, 2);
  adapter.bandLine(0, 0, 10, 10, kRecordRed, 2);
  EXPECT_TRUE(adapter.lineWidth(0, 0, 10, 0, kRecordRed, 1));
  EXPECT_TRUE(adapter.lineWidth(0, 0, 10, 0, kRecordRed, 4));
  adapter.rectangle(1, 1, 5, 5, kRecordRed);
  adapter.rectangleWidth(1, 1, 5, 5, kRecordRed, 3);
  adapter.fillBox(1, 1, 5, 5, kRecordRed, 4);
  adapter.fillPolygon(0, 0, points, 3, kRecordRed);
  adapter.strokeOutline(0, 0, &outline, kRecordRed, 1);
  adapter.strokeOutlineScaled(0, 0, &outline, 2.0, kRecordRed, 1);
  adapter.fillOutline(0, 0, &outline, kRecordRed);
  adapter.fillOutlineScaled(0, 0, &outline, 2.0, kRecordRed);
  EXPECT_TRUE(adapter.releaseFont());
  // Twelve drawing calls give twelve items, even those with an outline that has no contents;
  // releasing the font adds none.
  EXPECT_EQ(adapter.recording.items.count(), 12);
  EXPECT_TRUE(adapter.clear(kRecordRed));
  EXPECT_EQ(adapter.recording.items.count(), 0);
}

TEST(imgGlyphAdapterTest, ReplayScaledDoublesPositionsAndSizes) {
  imgGlyphAdapter adapter;
  adapter.fillBox(0, 0, 5, 5, kRecordRed, 0);
  adapter.fillBox(10, 10, 5, 5, kRecordRed, 0);
  qoBitmap b(60, 60);
  b.clear(kPaper);
  // The squares of 5 become 10 wide, covering 3 to 12 and, with the offset 10 doubled, 23 to 32.
  ASSERT_TRUE(adapter.drawScaledTo(&b, 3, 3, 2.0, 2.0, kReplayBlue));
  EXPECT_EQ(b.getPixel(3, 3), kReplayBlue);
  EXPECT_EQ(b.getPixel(12, 12), kReplayBlue);
  EXPECT_EQ(b.getPixel(13, 13), kPaper);   // between the two squares
  EXPECT_EQ(b.getPixel(23, 23), kReplayBlue);    // the second square at (20, 20)
  EXPECT_EQ(b.getPixel(32, 32), kReplayBlue);
  EXPECT_EQ(b.getPixel(33, 33), kPaper);
  // No scale, no drawing.
  qoBitmap empty(60, 60);
  empty.clear(kPaper);
  // A zero factor counts as success but paints nothing, which the untouched right limit of -1
  // shows.
  EXPECT_TRUE(adapter.drawScaledTo(&empty, 3, 3, 0.0, 2.0, kReplayBlue));
  EXPECT_EQ(adapterInk(empty).right, -1);
}

TEST(imgGlyphAdapterTest, TextMeasuresInTheFontLastRecorded) {
  imgGlyphAdapter adapter;
  // Text is measured with the most recently recorded font, so before any is set the size is zero.
  const qoSize none = adapter.textSize("Allegro");
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
  ASSERT_TRUE(adapter.setFontFace("Arial", 10, 0, 0, 0));
  const qoSize small = adapter.textSize("Allegro");
  EXPECT_GT(small.width, 0);
  EXPECT_GT(small.height, 0);
  const qoFontSpec large("Arial", 30, 0, 0, 0);
  ASSERT_TRUE(adapter.setFont(&large));
  EXPECT_GT(adapter.textSize("Allegro").width, small.width);
  // Setting a font is itself a recorded item, so two fonts make two items and the text becomes the
  // third.
  EXPECT_EQ(adapter.recording.items.count(), 2);
  ASSERT_TRUE(adapter.textOut(4, 6, "Allegro", kRecordRed));
  EXPECT_EQ(adapter.recording.items.count(), 3);
  // Left and top edges at the point.
  EXPECT_EQ(adapter.recording.boxMin.x, 0);
  EXPECT_EQ(adapter.recording.boxMin.y, 0);
  EXPECT_GE(adapter.recording.boxMax.y, 6 + adapter.textSize("Allegro").height - 1);
}

TEST_F(GlyphAdapterFontTest, WaveLinesRepeatWholePeriods) {
  ASSERT_TRUE(adapter.begin(210, 297, 7, 600.0, 600.0, &font));
  ASSERT_NE(font.music.glyph(59), nullptr);
  qoDPoint a1, a2;
  int count = 0;
  double length = 0, period = 0, margin = 0;
  ASSERT_TRUE(font.waveMetrics(a1, a2, count, length, period, margin, 0, 0, 1000, 0));
  // The period is a divisor below, and period - 1 serves as a length, so it has to be above 1.
  ASSERT_GT(period, 1.0);
  const bool hasEnd = font.music.glyph(60) != nullptr;
  struct Case {
    int length;
    bool end;
  } cases[] = {{1000, false}, {1000, true}, {(int)period - 1, false}, {(int)period - 1, true}};
  for (const Case& c : cases) {
    adapter.clear(kPaper);
    ASSERT_TRUE(adapter.drawWaveLine(100, 200, 100 + c.length, 200, c.end, kRecordRed, &font));
    // Only whole periods are drawn. A length of period - 1 gives no wave piece at all, yet the end
    // piece is still added when it is asked for and the font has one.
    const int whole = (int)(c.length / period);
    EXPECT_EQ(adapter.recording.items.count(), whole + (c.end && hasEnd ? 1 : 0))
        << c.length << " " << c.end;
  }
}

TEST_F(GlyphAdapterFontTest, WaveGlyphWithoutAPeriodDrawsNothing) {
  ASSERT_TRUE(adapter.begin(210, 297, 7, 600.0, 600.0, &font));
  qoVectFont* wave = font.music.glyph(59);
  ASSERT_NE(wave, nullptr);
  // Equal anchors leave a period of zero, for which no number of pieces exists, so the call must
  // refuse. The changed font belongs to this test alone, as each test gets its own fixture.
  wave->anchor2 = wave->anchor1;
  EXPECT_FALSE(adapter.drawWaveLine(0, 0, 500, 0, true, kRecordRed, &font));
  EXPECT_EQ(adapter.recording.items.count(), 0);
  EXPECT_FALSE(adapter.drawWaveLine(0, 0, 500, 0, true, kRecordRed, nullptr));
}

// A clef, four quarter heads with stems from their anchors and a slur over
// them, all placed in steps, engraved at a resolution and replayed black.
// A staff of 8 mm gives steps of 12 and 24 at 300 and 600 dots per inch
// (7 mm would round to 10 and 21, which no longer double).
AdapterInk engraveScene(qocDrawFontVect& font, double resolution) {
  imgGlyphAdapter adapter;
  if (!adapter.begin(210, 297, 8, resolution, resolution, &font)) return AdapterInk();
  // Every position below is a multiple of these steps, which is what lets the whole scene grow
  // with the resolution.
  const int sx = font.size.x;
  const int sy = font.size.y;
  const int top = 12 * sy;
  // The treble clef (type 1) on its line.
  font.drawGlyph(&adapter, 3 * sx, top + (6 + font.clefStepOffset(1)) * sy, font.glyph(19 + 1), 0,
                 0, 0, 0);
  qocNoteColumn column;
  int firstX = 0, lastX = 0;
  for (int i = 0; i < 4; ++i) {
    const int x = (10 + 6 * i) * sx;
    const int y = top + (2 + i) * sy;
    font.drawGlyph(&adapter, x, y, font.noteGlyph(2, 4), 0, 0, 0, 0);
    int ax = 0, ay = 0;
    // The stem starts where the font attaches it to this head and runs 7 steps up; half the stem
    // width is passed as the band's thickness.
    if (!font.stemAttachPoint(ax, ay, x, y, column, 1)) return AdapterInk();
    adapter.bandLine(ax, ay, ax, ay - 7 * sy, 0, font.stemWidth / 2);
    if (i == 0) firstX = x;
    lastX = x;
  }
  const double a[2] = {2.0, 3.0};
  const double b[2] = {-2.0, 3.0};
  int count = 0;
  // count is the number of ints, two for each point, hence count / 2 below. The array is the
  // caller's to release with delete[].
  int* slur = font.slurPolygon(count, firstX, lastX, top + 7 * sy, sy, a, b, 0.0, 0.0, 0, 0, 10);
  if (!slur) return AdapterInk();
  adapter.fillPolygon(0, 0, slur, count / 2, 0);
  delete[] slur;
  // The replay puts the origin at (0, 0), so the page must reach the recording's far corner; 20
  // more pixels leave room at the edge.
  qoBitmap page(adapter.recording.boxMax.x + 20, adapter.recording.boxMax.y + 20);
  page.clear(kPaper);
  adapter.drawTo(&page, 0, 0, 0);
  return adapterInk(page);
}

TEST_F(GlyphAdapterFontTest, TwiceTheResolutionGivesTwiceTheInk) {
  const AdapterInk low = engraveScene(font, 300.0);
  const AdapterInk high = engraveScene(font, 600.0);
  // A scene that failed returns an empty box with negative sizes, which these checks catch before
  // the comparison.
  ASSERT_GT(low.width(), 10);
  ASSERT_GT(low.height(), 10);
  // Positions are rounded to whole pixels separately at each resolution, so doubling is expected
  // to within 2 pixels, not exactly.
  EXPECT_NEAR(high.width(), 2 * low.width(), 2);
  EXPECT_NEAR(high.height(), 2 * low.height(), 2);
  EXPECT_NEAR(high.left, 2 * low.left, 2);
  EXPECT_NEAR(high.top, 2 * low.top, 2);
}

}  // namespace
