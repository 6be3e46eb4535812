#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "qoBitmap.h"
#include "qoFontMetrics.h"
#include "qoFontDesc.h"
#include "qoStr.h"

namespace {

// Shift-JIS bytes at run time: あ 82 A0 (row 3), 漢 8A BF and 字 8E 9A (row
// 9, kanji width), 亜 88 9F (row 9).
const char* const kPGothic = "ＭＳ Ｐゴシック";
const char* const kGothic = "ＭＳ ゴシック";

// Tables filled by hand, so the walkers are checked against exact numbers:
// every byte 10 wide, '.' 3 wide, row 3 of the two-byte table 16, row 9
// (measured but never used) 99, kanji width 20.
class qoFontMetricsTables : public ::testing::Test {
protected:
  void SetUp() override {
    for (int b = 1; b < 256; ++b) m.singleWidths[b] = 10;
    m.singleWidths['.'] = 3;
    for (int t = 64; t < 256; ++t) {
      m.doubleWidths[3][t] = 16;
      m.doubleWidths[9][t] = 99;
    }
    m.kanjiWidth = 20;
  }
  qoFontMetrics m;
};

TEST_F(qoFontMetricsTables, CharWidthUsesRowsTwoToEightElseTheKanjiWidth) {
  struct Case {
    unsigned char lead, trail;
    int width;
  };
  const Case cases[] = {
      {0x82, 0xA0, 16},  // あ: row 3
      {0x82, 0x40, 16},  // first trail byte of a row
      {0x82, 0x3F, 20},  // trail byte below 64: row 9
      {0x88, 0x9F, 20},  // 亜: row 9 was measured but is not used
      {0x8A, 0xBF, 20},  // 漢
      {0xE0, 0x40, 20},
      {0x81, 0x40, 0},   // row 2 left at 0 here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << (int)c.lead << " " << (int)c.trail);
    EXPECT_EQ(m.charWidth((char)c.lead, (char)c.trail), c.width);
  }
}

TEST_F(qoFontMetricsTables, TextWidthSumsTheTablesAndSkipsLineEnds) {
  struct Case {
    const char* text;
    int width;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 30},
      {"a\r\nb", 20},
      {"...", 9},
      {"あ", 16},
      {"漢字", 40},
      {"aあ\n漢.", 10 + 16 + 20 + 3},
      {"ｱ", 10},  // half-width kana is one byte
      {"a\x82", 20},  // a lead byte at the end counts as a byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(m.textWidth(c.text), c.width);
  }
}

TEST_F(qoFontMetricsTables, FitCount) {
  struct Case {
    const char* text;
    int width;
    bool reserveDots;
    int count;
  };
  const Case cases[] = {
      {"abc", 30, false, 3},  // exactly 0 left fits
      {"abc", 29, false, 2},
      {"abc", 0, false, 0},
      {"abc", -1, false, 0},
      {"", 5, false, 0},
      {"abc", 39, true, 3},  // 39 - 3 x 3
      {"abc", 38, true, 2},
      {"a\r\nbc", 25, false, 2},  // line ends neither cost nor count
      {"あいう", 32, false, 4},   // two bytes per character
      {"あいう", 31, false, 2},
      {"漢字", 39, false, 2},
      {"x\x82", 20, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " " << c.width << " " << c.reserveDots);
    EXPECT_EQ(m.fitCount(c.text, c.width, c.reserveDots), c.count);
  }
}

TEST_F(qoFontMetricsTables, FitText) {
  struct Case {
    const char* text;
    int width;
    const char* fitted;
  };
  const Case cases[] = {
      {"abc", 30, "abc"},  // the whole text fits exactly: no dots
      {"abc", 29, "ab..."},
      {"abc", 0, "..."},
      {"", 0, ""},
      {"a\r\nb", 20, "ab"},    // line ends dropped
      {"a\r\nbc", 20, "ab..."},
      {"漢字", 40, "漢字"},
      {"漢字", 39, "漢..."},
      {"aあい", 41, "aあ..."},
      {"ab\x82", 30, "ab\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " " << c.width);
    qoStr fitted = m.fitText(c.text, c.width);
    EXPECT_EQ(fitted, c.fitted);
    EXPECT_FALSE(fitted.isNull());
  }
}

TEST_F(qoFontMetricsTables, ResetZeroesEverything) {
  m.maxHeight = 5;
  m.textMetrics.tmHeight = 7;
  EXPECT_TRUE(m.reset());
  EXPECT_EQ(m.textWidth("abあ漢"), 0);
  EXPECT_EQ(m.kanjiWidth, 0);
  EXPECT_EQ(m.maxHeight, 0);
  EXPECT_EQ(m.textMetrics.tmHeight, 0);
  EXPECT_EQ(m.doubleWidths[3][0xA0], 0);
}

TEST(qoFontMetrics, NewMetricsAreAllZero) {
  qoFontMetrics m;
  EXPECT_EQ(m.textWidth("Hello 漢字"), 0);
  EXPECT_EQ(m.fitCount("abc", 0, true), 3);
  EXPECT_EQ(m.kanjiWidth, 0);
  EXPECT_EQ(m.maxHeight, 0);
}

// Real GDI under Wine: the faces are mapped to the IPA fonts, so relations
// are checked, not pixel counts.
TEST(qoFontMetrics, MeasuresAProportionalFaceOnce) {
  qoFontMetrics m;
  EXPECT_TRUE(m.measureFaceAtUnitScale(kPGothic, 10));
  EXPECT_EQ(m.singleWidths[0], 0);
  EXPECT_GT(m.singleWidths['W'], m.singleWidths['i']);
  EXPECT_GT(m.singleWidths['a'], 0);
  EXPECT_GT(m.textMetrics.tmHeight, 0);
  EXPECT_EQ(m.textWidth("abc"), m.singleWidths['a'] + m.singleWidths['b'] + m.singleWidths['c']);
  // The tables agree with measuring the text in one go.
  EXPECT_NEAR(m.textWidth("Hello"), m.measureText("Hello"), 2);
  // Kanji width is the height of 漢 in the measured font.
  EXPECT_EQ(m.kanjiWidth, m.surface->textSize("漢").height);
  EXPECT_GT(m.kanjiWidth, 0);
  EXPECT_GE(m.maxHeight, m.kanjiWidth);
  EXPECT_GE(m.maxHeight, m.surface->textSize("W").height);
  // Row 9 is measured, yet its characters answer the kanji width.
  EXPECT_GT(m.doubleWidths[9][0x9F], 0);
  EXPECT_EQ(m.charWidth('\x88', '\x9F'), m.kanjiWidth);
  // Rows 2-8 answer their own measured widths.
  EXPECT_GT(m.doubleWidths[3][0xA0], 0);
  EXPECT_EQ(m.charWidth('\x82', '\xA0'), m.doubleWidths[3][0xA0]);
  EXPECT_EQ(m.doubleWidths[3][63], 0);  // trail bytes below 64 are not measured
}

TEST(qoFontMetrics, FixedPitchFaceGivesEqualWidths) {
  qoFontMetrics m;
  m.measureFaceAtUnitScale(kGothic, 12);
  const int w = m.singleWidths['a'];
  EXPECT_GT(w, 0);
  for (char c : std::string("Wi.1 ")) EXPECT_EQ(m.singleWidths[(unsigned char)c], w) << c;
  // A full-width kana is two half-widths wide.
  EXPECT_NEAR(m.charWidth('\x82', '\xA0'), 2 * w, 1);
  EXPECT_EQ(m.fitText("abcdef", 3 * w), "abc...");
  EXPECT_EQ(m.fitCount("abcdef", 6 * w, true), 3);
}

TEST(qoFontMetrics, ScaleAndSizeGrowTheWidths) {
  qoFontMetrics small, large, scaled;
  small.measureFaceAtUnitScale(kPGothic, 10);
  large.measureFaceAtUnitScale(kPGothic, 20);
  scaled.measureFace(2.0, kPGothic, 10);
  EXPECT_EQ(scaled.kanjiWidth, large.kanjiWidth);
  EXPECT_EQ(scaled.textWidth("Hello"), large.textWidth("Hello"));
  const double ratio = (double)large.kanjiWidth / small.kanjiWidth;
  EXPECT_GT(ratio, 1.7);
  EXPECT_LT(ratio, 2.3);
  EXPECT_GT(large.textWidth("Hello"), small.textWidth("Hello"));
}

TEST(qoFontMetrics, MeasureFromADescription) {
  qoFontMetrics byFace, bySpec;
  byFace.measureFaceAtUnitScale("MS UI Gothic", 9);
  qoFontSpec spec("MS UI Gothic", 9);
  EXPECT_TRUE(bySpec.measure(1.0, &spec));
  EXPECT_EQ(byFace.textWidth("Hello 漢字あ"), bySpec.textWidth("Hello 漢字あ"));
  EXPECT_EQ(byFace.maxHeight, bySpec.maxHeight);
  // A bold face is wider.
  qoFontSpec bold("MS UI Gothic", 9, 1, 0, 1);
  qoFontMetrics boldMetrics;
  boldMetrics.measure(1.0, &bold);
  EXPECT_GE(boldMetrics.textWidth("Hello World"), bySpec.textWidth("Hello World"));
}

TEST(qoFontMetrics, MeasuringNoFontChangesNothing) {
  qoFontMetrics m;
  m.kanjiWidth = 5;
  EXPECT_TRUE(m.measure(1.0, nullptr));
  EXPECT_EQ(m.kanjiWidth, 5);
  EXPECT_EQ(m.singleWidths['a'], 0);
}

TEST(qoFontMetrics, MeasuringOverwritesOnlyWhatItMeasures) {
  qoFontMetrics m;
  m.singleWidths[0] = 77;
  m.doubleWidths[0][100] = 55;
  m.doubleWidths[4][10] = 33;
  m.measureFaceAtUnitScale(kPGothic, 10);
  EXPECT_EQ(m.singleWidths[0], 77);
  EXPECT_EQ(m.doubleWidths[0][100], 55);
  EXPECT_EQ(m.doubleWidths[4][10], 33);
  // Measuring a smaller font again lowers the maximum height.
  const int big = m.maxHeight;
  m.measureFaceAtUnitScale(kPGothic, 6);
  EXPECT_LT(m.maxHeight, big);
}

// Every panel measures the same face: a font measured before answers the
// same tables, with other sizes and weights measured in between kept apart,
// and the surface still measures texts in that font.
TEST(qoFontMetrics, AFontMeasuredAgainAnswersTheSameTables) {
  qoFontMetrics first, larger, bold, again;
  first.measureFaceAtUnitScale(kPGothic, 11);
  larger.measureFaceAtUnitScale(kPGothic, 22);
  qoFontSpec boldSpec(kPGothic, 11, 1, 0, 1);
  bold.measure(1.0, &boldSpec);
  again.measureFaceAtUnitScale(kPGothic, 11);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(again.singleWidths[b], first.singleWidths[b]) << b;
  for (int row = 0; row < 10; ++row)
    for (int trail = 0; trail < 256; ++trail)
      EXPECT_EQ(again.doubleWidths[row][trail], first.doubleWidths[row][trail]) << row << " " << trail;
  EXPECT_EQ(again.kanjiWidth, first.kanjiWidth);
  EXPECT_EQ(again.maxHeight, first.maxHeight);
  EXPECT_EQ(again.textMetrics.tmHeight, first.textMetrics.tmHeight);
  EXPECT_EQ(again.textMetrics.tmWeight, first.textMetrics.tmWeight);
  EXPECT_EQ(again.measureText("Hello 漢字"), first.measureText("Hello 漢字"));
  EXPECT_GT(larger.kanjiWidth, again.kanjiWidth);
  EXPECT_GT(bold.textMetrics.tmWeight, again.textMetrics.tmWeight);
  // A size measured again after others keeps its own tables too.
  qoFontMetrics largerAgain;
  largerAgain.measureFaceAtUnitScale(kPGothic, 22);
  EXPECT_EQ(largerAgain.kanjiWidth, larger.kanjiWidth);
  EXPECT_EQ(largerAgain.textWidth("Hello あ"), larger.textWidth("Hello あ"));
}

}  // namespace
