// Note geometry on the generated glyph files: the screen font read from
// "qomva.qbf" and the print font from the staged vector font list, so heads,
// stems and beams are measured on the glyphs the editor really draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qoGlyphMetrics.h"
#include "qocDrawFontBmp.h"
#include "qocDrawFontVect.h"
#include "qocHeadColumn.h"
#include "qocNotationFontSet.h"
#include "qocNoteColumn.h"
#include "qocScaledSize.h"

namespace {

std::string geometryFontFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\fonts" : std::string();
}

int geometryCode(qoGlyphMetrics* g) { return g ? g->glyphIndex : 0; }

class qocDrawFontBaseGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = geometryFontFolder();
    if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(screen.load(folder.c_str()));
  }

  std::string folder;
  qocDrawFontBmp screen;
};

// Every head kind against every note value: the whole selection table.
TEST_F(qocDrawFontBaseGeometry, NoteGlyphTable) {
  const int values[] = {1, 2, 4, 8, 16, 32, 64, 12, 0, -4};
  const int table[][10] = {
      {50, 51, 52, 53, 54, 55, 56, 52, 52, 52},  // 1 rest
      {58, 59, 60, 60, 60, 60, 60, 60, 60, 60},  // 2 normal head
      {61, 61, 62, 62, 62, 62, 62, 62, 62, 62},  // 3
      {63, 64, 65, 65, 65, 65, 65, 65, 65, 65},  // 4
      {66, 66, 67, 67, 67, 67, 67, 67, 67, 67},  // 5
  };
  for (int kind = 1; kind <= 5; ++kind)
    for (int v = 0; v < 10; ++v)
      EXPECT_EQ(geometryCode(screen.noteGlyph(kind, values[v])), table[kind - 1][v])
          << "kind " << kind << " value " << values[v];
  for (int kind : {0, 6, -1, 100})
    for (int value : values) EXPECT_EQ(screen.noteGlyph(kind, value), nullptr) << kind;
}

TEST_F(qocDrawFontBaseGeometry, RestTempoAndFlagTables) {
  const struct {
    int value, rest, tempo;
  } rows[] = {{1, 50, 15}, {2, 51, 16}, {4, 52, 17},  {8, 53, 18}, {16, 54, 19},
              {32, 55, 0}, {64, 56, 0}, {12, 0, 0},   {0, 0, 0},   {-1, 0, 0}, {128, 0, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(geometryCode(screen.restGlyph(r.value)), r.rest) << r.value;
    EXPECT_EQ(geometryCode(screen.tempoNoteGlyph(r.value)), r.tempo) << r.value;
  }
  const int flagValues[] = {8, 16, 32, 64, 4, 12, 128};
  // Per direction and grace flag: the codes of 8, 16, 32, 64 and then of
  // values without a flag.
  const struct {
    int direction, grace;
    int codes[7];
  } flags[] = {
      {-1, 0, {68, 69, 70, 71, 0, 0, 0}}, {1, 0, {72, 73, 74, 75, 0, 0, 0}},
      {-1, 1, {76, 77, 78, 79, 0, 0, 0}}, {1, 1, {76, 77, 78, 79, 0, 0, 0}},
      {0, 0, {0, 0, 0, 0, 0, 0, 0}},      {0, 1, {0, 0, 0, 0, 0, 0, 0}},
      {2, 1, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& f : flags)
    for (int v = 0; v < 7; ++v)
      EXPECT_EQ(geometryCode(screen.flagGlyph(flagValues[v], f.direction, f.grace)), f.codes[v])
          << flagValues[v] << " direction " << f.direction << " grace " << f.grace;
}

TEST_F(qocDrawFontBaseGeometry, BeamsAndPlacementAtTheScreenStep) {
  ASSERT_EQ(screen.unitHeight(), 4);
  const struct {
    int value, extra, stack;
  } beams[] = {{4, 0, 0}, {8, 0, 5}, {16, 0, 12}, {32, 7, 19}, {64, 14, 26}, {1, 0, 0}};
  for (const auto& b : beams) {
    int width = 0, gap = 0, extra = -1;
    ASSERT_TRUE(screen.beamMetrics(width, gap, extra, b.value));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(gap, 2);
    EXPECT_EQ(extra, b.extra) << b.value;
    EXPECT_EQ(screen.beamStackHeight(b.value), b.stack) << b.value;
  }
  // A clef draws glyph 19 + type two steps lower, two higher or on its row.
  const int clefs[] = {0, 2, -2, 0, 0, 2, 2, -2, -2, 0, 0};
  for (int type = 0; type <= 10; ++type) EXPECT_EQ(screen.clefStepOffset(type), clefs[type]) << type;
  EXPECT_EQ(screen.clefStepOffset(-1), 0);
  const int kinds[] = {4, 10, 10, 18, 18, 14, 14, 4};
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(screen.kindOffset(k), kinds[k]) << k;
  EXPECT_EQ(screen.kindOffset(-3), 4);
}

// A column of real heads: its width holds the heads and a gap each side,
// the stem stands in the middle of a head or, pointing up in a two-sided
// column, in the middle of the second.
TEST_F(qocDrawFontBaseGeometry, HeadColumnsOfTheScreenHeads) {
  const int gap = screen.headGap;
  ASSERT_EQ(gap, 3);
  const struct {
    int kind, value, code;
  } heads[] = {{2, 1, 58}, {2, 4, 60}, {3, 2, 61}, {4, 2, 64}, {5, 8, 67}, {1, 8, 53}};
  for (const auto& h : heads) {
    const int w = screen.glyph(h.code)->mapWidth;
    ASSERT_GT(w, 1) << h.code;
    qocHeadColumn column;
    column.headKind = h.kind;
    int total = -1, stem = -1;
    ASSERT_TRUE(screen.headColumnWidths(total, stem, column, h.value, 1));
    EXPECT_EQ(total, gap + w + gap) << h.code;
    EXPECT_EQ(stem, gap + w / 2) << h.code;
    column.twoSided = 1;
    ASSERT_TRUE(screen.headColumnWidths(total, stem, column, h.value, 1));
    EXPECT_EQ(total, gap + 2 * w + gap) << h.code;
    EXPECT_EQ(stem, gap + w / 2 + w) << h.code;
    ASSERT_TRUE(screen.headColumnWidths(total, stem, column, h.value, -1));
    EXPECT_EQ(stem, gap + w / 2) << h.code;
  }
  EXPECT_EQ(screen.wholeHeadWidth(), screen.glyph(58)->mapWidth);
  EXPECT_EQ(screen.blackHeadWidth(), screen.glyph(60)->mapWidth);
  EXPECT_GT(screen.wholeHeadWidth(), screen.blackHeadWidth());
}

// A chord of quarter heads from step -3 to step 2 at x offset 20: the stem
// meets the head on its own side at that head's anchor and reaches the
// far head's cell edge.
TEST_F(qocDrawFontBaseGeometry, StemPointsAtTheHeadAnchorsWithStemWidthsOneAndThree) {
  qoGlyphMetrics* head = screen.glyph(60);
  // Direction -1 rises from the head's right edge, the other direction
  // falls from its left edge.
  ASSERT_GT(head->anchor1.x, head->anchor2.x);
  qocNoteColumn column;
  column.firstStep = -3;
  column.secondStep = 2;
  column.offset = 20;
  const int x = 100, y = 300;
  const int top = y - 3 * 4, bottom = y + 2 * 4;
  const struct {
    int stemWidth, risingX;
  } widths[] = {{1, x + 20 + head->anchor1.x}, {3, x + 20 + head->anchor1.x - 3}};
  for (const auto& w : widths) {
    screen.stemWidth = w.stemWidth;
    int ax = 0, ay = 0, ex = 0, ey = 0;
    ASSERT_TRUE(screen.stemAttachPoint(ax, ay, x, y, column, -1));
    ASSERT_TRUE(screen.stemEndPoint(ex, ey, x, y, column, -1));
    EXPECT_EQ(ax, w.risingX) << w.stemWidth;
    EXPECT_EQ(ay, bottom + head->anchor1.y) << w.stemWidth;
    EXPECT_EQ(ex, w.risingX) << "a stem is upright";
    EXPECT_EQ(ey, top - head->topExtent);
    ASSERT_TRUE(screen.stemAttachPoint(ax, ay, x, y, column, 1));
    ASSERT_TRUE(screen.stemEndPoint(ex, ey, x, y, column, 1));
    // Falling, the stem width is not taken off.
    EXPECT_EQ(ax, x + 20 + head->anchor2.x) << w.stemWidth;
    EXPECT_EQ(ay, top + head->anchor2.y);
    EXPECT_EQ(ex, ax);
    EXPECT_EQ(ey, bottom + head->bottomExtent);
    EXPECT_EQ(head->bottomExtent, head->boxHeight - head->boxHeight / 2);
  }
}

// Only head kinds 1 to 5 have a glyph; for any other kind on the side a
// stem operation reads, it answers false and keeps its outputs.
TEST_F(qocDrawFontBaseGeometry, StemPointsRefuseHeadKindsWithoutAGlyph) {
  for (int bad : {0, 6, -1, 99}) {
    for (int direction : {-1, 1}) {
      qocNoteColumn column;
      // The attach point reads the second head for a rising stem (-1), the first
      // otherwise; the end point the other one.
      int& attachKind = direction == -1 ? column.secondHeadKind : column.firstHeadKind;
      int& endKind = direction == -1 ? column.firstHeadKind : column.secondHeadKind;
      int outX = 7, outY = 8;
      attachKind = bad;
      EXPECT_FALSE(screen.stemAttachPoint(outX, outY, 100, 200, column, direction)) << bad;
      EXPECT_EQ(outX, 7);
      EXPECT_EQ(outY, 8);
      EXPECT_TRUE(screen.stemEndPoint(outX, outY, 100, 200, column, direction)) << bad;
      attachKind = 2;
      endKind = bad;
      outX = 7;
      outY = 8;
      EXPECT_FALSE(screen.stemEndPoint(outX, outY, 100, 200, column, direction)) << bad;
      EXPECT_EQ(outX, 7);
      EXPECT_EQ(outY, 8);
      EXPECT_TRUE(screen.stemAttachPoint(outX, outY, 100, 200, column, direction)) << bad;
    }
  }
  qocHeadColumn heads;
  heads.headKind = 6;
  int total = 5, stem = 6;
  EXPECT_FALSE(screen.headColumnWidths(total, stem, heads, 4, 1));
  EXPECT_EQ(total, 5);
  EXPECT_EQ(stem, 6);
}

// The print font answers from its own step: at 8 x 8 the beams double and
// a stem still meets the head at that font's anchors.
TEST_F(qocDrawFontBaseGeometry, PrintFontAtTwiceTheStep) {
  qocNotationFontSet set;
  qocDrawFontVect print;
  ASSERT_TRUE(set.load((folder + "\\default.qovfont").c_str()));
  ASSERT_TRUE(print.load(set));
  ASSERT_TRUE(print.setSize(qocScaledSize(8, 8, 1.0, 1.0), 8.0));
  int width = 0, gap = 0, extra = 0;
  ASSERT_TRUE(print.beamMetrics(width, gap, extra, 64));
  EXPECT_EQ(width, 10);
  EXPECT_EQ(gap, 5);
  EXPECT_EQ(extra, 30);
  EXPECT_EQ(print.beamStackHeight(16), 25);
  EXPECT_EQ(print.kindOffset(3), 36);
  EXPECT_EQ(print.stemWidth, 2);
  EXPECT_EQ(print.headGap, 6);
  qoGlyphMetrics* head = print.glyph(60);
  ASSERT_GT(head->anchor1.x, head->anchor2.x);
  qocNoteColumn column;
  column.secondStep = 1;
  int ax = 0, ay = 0;
  ASSERT_TRUE(print.stemAttachPoint(ax, ay, 0, 0, column, -1));
  EXPECT_EQ(ax, head->anchor1.x - 2);
  EXPECT_EQ(ay, 8 + head->anchor1.y);
  qocHeadColumn heads;
  int total = 0, stem = 0;
  ASSERT_TRUE(print.headColumnWidths(total, stem, heads, 4, 1));
  EXPECT_EQ(total, 6 + head->mapWidth + 6);
}

}  // namespace
