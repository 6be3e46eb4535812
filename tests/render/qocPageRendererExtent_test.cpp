// Note-group extents (rows a group needs above and below its staff, for the
// print layout) and the part preview of the part settings panel.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "qocBeamGroup.h"
#include "qocBeamShape.h"
#include "qocNoteChord.h"
#include "qocPageRendererTestEnv.h"

namespace {

TEST(qocPageRendererExtent, WidenExtentRaisesTheSideOfTheRowOnly) {
  qocPageRenderer renderer;
  struct Case {
    int row, unit, above, below, wantAbove, wantBelow;
  } cases[] = {
      {-3, 5, 0, 0, 20, 0},    // three rows above the middle line
      {0, 5, 0, 0, 0, 0},      // the middle line widens nothing
      {2, 5, 0, 0, 0, 15},     // below
      {-3, 5, 30, 0, 30, 0},   // never narrows
      {4, 5, 0, 10, 0, 25},    // raises a smaller extent
      {-1, 4, 0, 0, 8, 0},
  };
  for (const Case& c : cases) {
    int above = c.above, below = c.below;
    EXPECT_TRUE(renderer.widenExtent(above, below, c.row, qocScaledSize(4, c.unit)));
    EXPECT_EQ(c.wantAbove, above) << c.row;
    EXPECT_EQ(c.wantBelow, below) << c.row;
  }
}

// Groups as the note grouping leaves them: chords with their rows, the
// shape's direction, segments and bracket. The screen font's unit is 4.
class qocPageRendererExtentTest : public qocPageRendererTestEnv {
protected:
  qocNoteChord* addChord(qocBeamGroup& group, int row, int value) {
    qocNoteChord* chord = new qocNoteChord();
    chord->addMember(row, 2, 0, nullptr);
    chord->writtenValue = value;
    chord->allRests = 0;
    group.chords.append(chord);
    return chord;
  }
  qocBeamSegment* addSegment(qocBeamGroup& group, int first, int last, int direction,
                             int startRow, int endRow, bool unbeamed) {
    qocBeamSegment* segment = new qocBeamSegment();
    segment->firstChord = first;
    segment->lastChord = last;
    segment->direction = direction;
    segment->startRow = startRow;
    segment->endRow = endRow;
    segment->unbeamed = unbeamed ? 1 : 0;
    group.shape.segments.append(segment);
    return segment;
  }
  void setBracket(qocBeamGroup& group, int direction, int startRow, int endRow) {
    group.shape.bracket = new qocBeamSegment();
    group.shape.bracket->isBracket = 1;
    group.shape.bracket->direction = direction;
    group.shape.bracket->startRow = startRow;
    group.shape.bracket->endRow = endRow;
  }
  int above = -1, below = -1;
};

TEST_F(qocPageRendererExtentTest, AWholeNoteReachesOneRowBeyondItsHead) {
  qocBeamGroup group;
  addChord(group, -3, 1);
  EXPECT_TRUE(renderer.measureGroupExtent(above, below, group, &font));
  // The head's rows -4..-2: four rows above the middle line plus a unit.
  EXPECT_EQ(20, above);
  EXPECT_EQ(0, below);
}

TEST_F(qocPageRendererExtentTest, AnUnbeamedQuarterTakesItsStemInTheGroupsDirection) {
  qocBeamGroup group;
  addChord(group, -3, 4);
  group.shape.direction = -1;
  EXPECT_TRUE(renderer.measureGroupExtent(above, below, group, &font));
  // A stem up reaches seven rows above the head: row -10.
  EXPECT_EQ(44, above);
  EXPECT_EQ(0, below);

  qocBeamGroup down;
  addChord(down, -3, 4);
  down.shape.direction = 1;
  EXPECT_TRUE(renderer.measureGroupExtent(above, below, down, &font));
  EXPECT_EQ(20, above);  // the head's own row above it
  EXPECT_EQ(20, below);  // the stem down to row 4
}

TEST_F(qocPageRendererExtentTest, ABeamWidensByItsEndRowsBesideItsNotes) {
  qocBeamGroup group;
  addChord(group, 2, 8);
  addChord(group, 4, 8);
  group.shape.direction = -1;
  addSegment(group, 0, 1, -1, -6, -5, false);
  EXPECT_TRUE(renderer.measureGroupExtent(above, below, group, &font));
  EXPECT_EQ(6 * 4 + 4, above);  // the beam's higher end
  EXPECT_EQ(5 * 4 + 4, below);  // the lower head and its row below
}

TEST_F(qocPageRendererExtentTest, AnUnbeamedRecordWidensByItsChordsInItsOwnDirection) {
  qocBeamGroup group;
  addChord(group, 0, 4);
  addChord(group, 0, 4);
  group.shape.direction = -1;
  // The record names one chord more than the group holds.
  addSegment(group, 1, 2, 1, 0, 0, true);
  EXPECT_TRUE(renderer.measureGroupExtent(above, below, group, &font));
  EXPECT_EQ(7 * 4 + 4, above);  // every chord with the group's stems up
  EXPECT_EQ(7 * 4 + 4, below);  // the second chord again, stem down
}

TEST_F(qocPageRendererExtentTest, ATupletCountsOnlyItsBracketMovedAwayFromTheNotes) {
  qocBeamGroup group;
  addChord(group, 10, 8);
  addChord(group, 10, 8);
  addChord(group, 10, 8);
  addSegment(group, 0, 2, -1, -9, -7, false);
  setBracket(group, -1, -9, -7);
  EXPECT_TRUE(renderer.measureGroupExtent(above, below, group, &font));
  EXPECT_EQ(11 * 4 + 4, above);
  EXPECT_EQ(0, below);

  qocBeamGroup low;
  addChord(low, -10, 8);
  addSegment(low, 0, 0, 1, 9, 9, false);
  setBracket(low, 1, 9, 10);
  EXPECT_TRUE(renderer.measureGroupExtent(above, below, low, &font));
  EXPECT_EQ(0, above);
  EXPECT_EQ(12 * 4 + 4, below);
}

TEST_F(qocPageRendererExtentTest, WithoutAFontNothingIsMeasured) {
  qocBeamGroup group;
  addChord(group, -3, 1);
  EXPECT_FALSE(renderer.measureGroupExtent(above, below, group, nullptr));
  EXPECT_EQ(0, above);
  EXPECT_EQ(0, below);
}

// The part preview on a 240 x 60 surface: middle line at y 30.
class qocPageRendererPreviewTest : public qocPageRendererTestEnv {
protected:
  void SetUp() override {
    qocPageRendererTestEnv::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(preview.create(240, 60));
    preview.clear(kDesk);
  }
  bool draw(const char* label, int staffKind, int clefKind, int key, int transposition = 0,
            bool transposed = false) {
    preview.clear(kDesk);
    return renderer.drawPartPreview(&preview, x, y, label, staffKind, clefKind, 0, transposition,
                                    key, transposed, background, ink, &font);
  }
  std::vector<int> staffRows() {
    std::vector<int> rows;
    for (int j = 0; j < 60; ++j) {
      int n = 0;
      for (int i = 0; i < 240; ++i)
        if (preview.getPixel(i, j) == ink) ++n;
      if (n >= 150) rows.push_back(j);
    }
    return rows;
  }
  int firstInkColumnOfRow(int row) {
    for (int i = 0; i < 240; ++i)
      if (preview.getPixel(i, row) == ink) return i;
    return -1;
  }
  // Drawn pixels right of the clef column, off the staff lines.
  int keyInk(int from) {
    std::vector<int> rows = staffRows();
    std::set<int> lines(rows.begin(), rows.end());
    int n = 0;
    for (int j = 0; j < 60; ++j) {
      if (lines.count(j)) continue;
      for (int i = from; i < 230; ++i)
        if (preview.getPixel(i, j) != background) ++n;
    }
    return n;
  }
  qoBitmap preview;
  int x = -1, y = -1;
  const COLORREF background = RGB(240, 240, 200);
  const COLORREF ink = RGB(0, 0, 0);
};

TEST_F(qocPageRendererPreviewTest, EmptyLabelStartsTheStaffAtTen) {
  ASSERT_TRUE(draw("", 2, 1, 0));
  EXPECT_EQ(std::vector<int>({14, 22, 30, 38, 46}), staffRows());
  EXPECT_EQ(10, firstInkColumnOfRow(46));
  EXPECT_EQ(10 + 18 + 20 + 4, x);
  EXPECT_EQ(30, y);
  // The background covers the surface; the staff ends ten pixels short.
  EXPECT_EQ(background, preview.getPixel(0, 0));
  EXPECT_EQ(background, preview.getPixel(239, 59));
  EXPECT_EQ(background, preview.getPixel(230, 46));
  EXPECT_EQ(ink, preview.getPixel(229, 46));
}

TEST_F(qocPageRendererPreviewTest, ALabelPushesTheStaffRight) {
  qoBitmap scratch(8, 8);
  scratch.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  int width = scratch.textSize("Vn").width;
  scratch.releaseFont();
  ASSERT_TRUE(draw("Vn", 2, 1, 0));
  EXPECT_EQ(10 + 4 + width, firstInkColumnOfRow(46));
  EXPECT_EQ(10 + 4 + width + 18 + 20 + 4, x);
}

TEST_F(qocPageRendererPreviewTest, StaffKindsGiveFiveOneOrSixLines) {
  struct Case {
    int kind;
    std::vector<int> rows;
  } cases[] = {{2, {14, 22, 30, 38, 46}},
               {3, {30}},
               {4, {10, 18, 26, 34, 42, 50}},
               {1, {}},
               {5, {}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(draw("", c.kind, 0, 0)) << c.kind;
    EXPECT_EQ(c.rows, staffRows()) << c.kind;
  }
}

TEST_F(qocPageRendererPreviewTest, ClefAndKeySignatureFollowTheClefAndTheKey) {
  ASSERT_TRUE(draw("", 2, 1, 0));
  int clefEnd = x - 4;
  // The treble clef stands in its column.
  PixelBox clef = inkBoxOf(preview, 10, 0, clefEnd - 10, 60);
  EXPECT_FALSE(clef.empty());
  int none = keyInk(clefEnd);
  EXPECT_EQ(0, none);
  ASSERT_TRUE(draw("", 2, 1, 2));
  EXPECT_GT(keyInk(clefEnd), 0);
  // The percussion clef has no key signature.
  ASSERT_TRUE(draw("", 2, 4, 3));
  EXPECT_EQ(0, keyInk(clefEnd));
}

TEST_F(qocPageRendererPreviewTest, AWrittenKeyFollowsTheTransposition) {
  // A B flat instrument in C is written with two sharps.
  ASSERT_TRUE(draw("", 2, 1, 0, -2, true));
  int clefEnd = x - 4;
  EXPECT_GT(keyInk(clefEnd), 0);
  ASSERT_TRUE(draw("", 2, 1, 0, -2, false));
  EXPECT_EQ(0, keyInk(clefEnd));
}

}  // namespace
