/*
 * Checks positions that hold a text and its start, end and cursor places in a score, each place
 * being a bar and a tick. Records are saved, read back and also written by hand for versions 0 to
 * 3; layouts are measured with a test font whose widths give round numbers. Plain tests run
 * without a global score and so show the fallback answers. PositionWithScore creates one with two
 * short bars for clamping, alignment mode and slur settings, and PositionRecords adds a screen
 * font, because reading an old record measures its text. Both fixtures take their global state
 * down again, which the plain tests rely on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocPositionLayout.h"
#include "qocPositionTestFont.h"
#include "qocScore.h"
#include "qocScorePosition.h"

namespace {

// Copies the bytes out because the buffer is local. The call goes through the base reference, so a
// qocScorePosition writes its full record and a plain base only its single 0 byte.
std::vector<unsigned char> saved(const qocScorePositionBase& p) {
  qoByteBuffer out;
  EXPECT_TRUE(p.save(out));
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// A fresh position is neither a range nor shown, since its points coincide and joinKind is 0. The
// base has kind 0, refuses a text and cannot be cloned, so callers of clone must expect null.
TEST(qocScorePosition, FreshPositionDefaults) {
  qocScorePosition p;
  EXPECT_EQ(p.kind, 1);
  EXPECT_EQ(std::string(p.text().text()), "");
  EXPECT_EQ(p.startAlign, 1);
  EXPECT_EQ(p.endAlign, 3);
  EXPECT_EQ(p.lineKind, 1);
  EXPECT_EQ(p.joinKind, 0);
  EXPECT_FALSE(p.isRange());
  EXPECT_FALSE(p.isShown());
  EXPECT_FALSE(p.cursorMoved());
  qocScorePositionBase base;
  EXPECT_EQ(base.kind, 0);
  EXPECT_EQ(base.clone(), nullptr);
  EXPECT_FALSE(base.setText("a"));
  EXPECT_EQ(saved(base), std::vector<unsigned char>{0});
}

// Fields get values other than their defaults, so that one skipped by save or load shows up as a
// default in q.
TEST(qocScorePosition, RecordRoundTrip) {
  qocScorePosition p;
  p.setText("あい");
  p.subText = "ー";
  p.startIndex = 1;
  // 513 is 0x0201: both bytes are set and differ, so a lost or swapped byte would change the
  // value.
  p.endIndex = 513;
  p.slurByHand = 1;
  p.extraFlag2 = 1;
  p.extraFlag3 = 1;  // not stored
  p.joinKind = 2;
  p.customAlign = 1;
  p.startAlign = 3;
  p.endAlign = 1;
  p.lineKind = 2;
  std::vector<unsigned char> bytes = saved(p);
  EXPECT_EQ(bytes[0], 3);
  qoMemReader in(bytes.data(), (int)bytes.size());
  qocScorePosition q;
  EXPECT_TRUE(q.load(in));
  EXPECT_FALSE(in.failed);
  // The reader must stop exactly at the end of the record, or whatever is stored after it would be
  // read from the wrong place.
  EXPECT_EQ(in.position, (int)bytes.size());
  EXPECT_EQ(std::string(q.text().text()), "あい");
  EXPECT_EQ(std::string(q.subText.text()), "ー");
  EXPECT_EQ(q.startIndex, 1);
  EXPECT_EQ(q.endIndex, 513);
  EXPECT_EQ(q.slurByHand, 1);
  EXPECT_EQ(q.slurShown, 0);
  EXPECT_EQ(q.extraFlag2, 1);
  EXPECT_EQ(q.extraFlag3, 0);
  EXPECT_EQ(q.joinKind, 2);
  EXPECT_EQ(q.customAlign, 1);
  EXPECT_EQ(q.startAlign, 3);
  EXPECT_EQ(q.endAlign, 1);
  EXPECT_EQ(q.lineKind, 2);
  // The record has no item for this flag; load works it out from the text it has just read.
  EXPECT_EQ(q.multiKana, 1);
}

// The helper gets the writer as a lambda, together with the complete bytes it should produce, once
// for the full record and once for the base's single byte.
TEST(qocScorePosition, SaveAnswersABufferThatRunsOut) {
  qocScorePosition p;
  p.setText("ab");
  p.subText = "c";
  p.startIndex = 1;
  p.endIndex = 2;
  // This is the whole layout of version 3, numbers with the low byte first. The end code is 2
  // although endAlign is at its default 3, because that code is renumbered when stored.
  const std::vector<unsigned char> record = {
      3,                     // version
      2, 0, 0, 0, 'a', 'b',  // text
      1, 0, 2, 0,            // start and end index
      0, 0, 0, 0,            // flags
      0, 0, 1, 2,            // join kind, custom flag, start and end code
      1, 0, 0, 0, 'c',       // second text
      1,                     // line kind
  };
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return p.save(out); }, record);
  qocScorePositionBase base;
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return base.save(out); }, {0});
}

TEST(qocScorePosition, CodesHaveTheirOwnStoredNumbers) {
  // endAlign is stored 1 -> 3, 2 -> 1, 3 -> 2; other codes as 0.
  const int cases[][3] = {{1, 3, 1}, {2, 1, 2}, {3, 2, 3}, {0, 0, 0}, {4, 0, 0}};
  // Each code goes out and back. endAlign 2 is stored as 1 and read as 2 again, but 4 is stored as
  // 0 and comes back as 0, so an unknown code is lost.
  for (const auto& c : cases) {
    qocScorePosition p;
    p.endAlign = c[0];
    p.joinKind = 7;
    std::vector<unsigned char> bytes = saved(p);
    // version, text (4 + 0), two indexes, four flags, join kind, custom
    // flag, start code, end code.
    EXPECT_EQ(bytes[16], c[1]);
    // The empty text takes just its four length bytes, so the join kind lies at 1 + 4 + 4 + 4 = 13
    // and the end code three bytes later at 16.
    EXPECT_EQ(bytes[13], 0);  // joinKind 7 is not a known code
    qoMemReader in(bytes.data(), (int)bytes.size());
    qocScorePosition q;
    q.load(in);
    EXPECT_EQ(q.endAlign, c[2]);
  }
}

// Loading does not reset a position first: an item that the record's version lacks leaves the
// field as it was.
TEST(qocScorePosition, OlderRecordsKeepTheFieldsTheyDoNotHold) {
  // Version 1: text "ab", indexes, flags, join kind; nothing of version 2.
  const unsigned char v1[] = {1, 2, 0, 0, 0, 'a', 'b', 1, 0, 1, 0, 1, 0, 0, 0, 2};
  qocScorePosition q;
  // These three are set to values that differ from the defaults, to tell a field left alone from
  // one reset by load.
  q.customAlign = 1;
  q.startAlign = 2;
  q.subText = "kept";
  qoMemReader in(v1, sizeof v1);
  q.load(in);
  EXPECT_FALSE(in.failed);
  EXPECT_EQ(q.startIndex, 1);
  EXPECT_EQ(q.endIndex, 1);
  EXPECT_EQ(q.slurByHand, 1);
  EXPECT_EQ(q.joinKind, 2);
  EXPECT_EQ(q.customAlign, 1);
  EXPECT_EQ(q.startAlign, 2);
  EXPECT_EQ(std::string(q.subText.text()), "kept");
  EXPECT_EQ(q.lineKind, 1);

  // Version 0: the letter indexes come from the text.
  const unsigned char v0[] = {0, 3, 0, 0, 0, '(', 'x', ')'};
  qocScorePosition r;
  qoMemReader in0(v0, sizeof v0);
  r.load(in0);
  // The end index goes to the last letter, 'x' at 1. The start is 0, the opening sign, unlike
  // spanWholeText, which starts at the first letter.
  EXPECT_EQ(r.startIndex, 0);
  EXPECT_EQ(r.endIndex, 1);
}

// The answer tells whether the text differs from the one before. The flag is worked out again with
// each new text: two kana set it, while one kana or the two Latin letters of "la" clear it.
TEST(qocScorePosition, SetTextTellsAChangeAndCountsKana) {
  qocScorePosition p;
  EXPECT_TRUE(p.setText("あ"));
  EXPECT_EQ(p.multiKana, 0);
  EXPECT_FALSE(p.setText("あ"));
  EXPECT_TRUE(p.setText("あい"));
  EXPECT_EQ(p.multiKana, 1);
  EXPECT_TRUE(p.setText("la"));
  EXPECT_EQ(p.multiKana, 0);
}

TEST(qocScorePosition, CloneCopiesEverythingButTheKindStays) {
  qocScorePosition p;
  p.setText("x");
  p.row = 4;
  // Records leave this flag out, so a clone made by way of save and load would lose it.
  p.extraFlag3 = 1;
  qocScorePositionBase* copy = p.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->kind, 1);
  EXPECT_EQ(copy->row, 4);
  EXPECT_EQ(std::string(copy->text().text()), "x");
  EXPECT_EQ(static_cast<qocScorePosition*>(copy)->extraFlag3, 1);
  // The caller owns the clone. Deleting it through the base pointer needs a virtual destructor in
  // the base.
  delete copy;
}

// A score whose bars 0 and 1 are 40 and 7 ticks long.
class PositionWithScore : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->insertBars(0, 1, 0, 7), nullptr);
    // Also inserted at index 0, so it pushes the 7-tick bar on to index 1. Swapping the two
    // insertions would swap the bar lengths that the tables below count on.
    ASSERT_NE(score->insertBars(0, 1, 0, 40), nullptr);
  }
  // The score is global, so one left behind would change the tests that expect to find none, such
  // as ClampCursorWithoutAScoreChangesNothing.
  void TearDown() override { qocScore::destroyGlobal(); }
  qocScore* score = nullptr;
};

// The counts follow (n + 1) / 10 + 1 in whole numbers: n 25 gives 26 / 10 + 1 = 3, while n 29
// already gives 30 / 10 + 1 = 4.
TEST(qocScorePosition, CellsCoveredRaisesByOneNotToTheNextColumn) {
  PositionTestFont font;
  qocScorePosition p;
  p.setText("あい");  // centred: 10 right of the anchor
  // n = 10 + gap.
  const int cases[][2] = {{10, 3}, {15, 3}, {19, 4}, {20, 4}, {0, 2}};
  for (const auto& c : cases) {
    font.textGap = c[0];
    EXPECT_EQ(p.cellsCovered(font), c[1]) << "n " << 10 + c[0];
  }
  font.cellWidth = 0;  // nothing to count by: the anchor's own cell
  EXPECT_EQ(p.cellsCovered(font), 1);
}

TEST(qocScorePosition, FillLayoutPlacesTheAnchorByStartAlignment) {
  PositionTestFont font;
  qocScorePosition p;
  p.setText("(あい)");  // letters "あい" (20) between two 5-pixel signs
  p.subText = "ー";
  // Without this flag the stored startAlign would be ignored and each row would come out centred.
  p.customAlign = 1;
  p.endAlign = 2;
  // startAlign, indent, letterLeft, letterRight, left, right
  const int cases[][6] = {
      {1, 8, 10, 10, 15, 15},   // centred on the letters
      {2, 8, 8, 12, 13, 17},    // at the indent
      {3, 8, 11, 9, 16, 14},    // indent + alignIndent 3
      {2, -1, 12, 8, 17, 13},   // a negative indent: 10 + 10 / 4
      {0, 8, 0, 20, 5, 25},     // a stored 0: the letters' left end
  };
  // Distances run outwards from the anchor, so letterLeft + letterRight stays 20, the width of the
  // letters. left and right each add one 5-pixel sign: indent 8 with code 3 gives 8 + 3 = 11 and
  // 20 - 11 = 9, then 16 and 14.
  for (const auto& c : cases) {
    p.startAlign = c[0];
    qocPositionLayout layout;
    EXPECT_TRUE(p.fillLayout(layout, c[1], font));
    EXPECT_EQ(layout.letterLeft, c[2]) << c[0];
    EXPECT_EQ(layout.letterRight, c[3]) << c[0];
    EXPECT_EQ(layout.left, c[4]) << c[0];
    EXPECT_EQ(layout.right, c[5]) << c[0];
    EXPECT_EQ(layout.startAlignCode, c[0]);
  }
  qocPositionLayout layout;
  p.fillLayout(layout, 8, font);
  EXPECT_EQ(std::string(layout.text.text()), "(あい)");
  EXPECT_EQ(std::string(layout.letterText.text()), "あい");
  EXPECT_EQ(std::string(layout.subText.text()), "ー");
  EXPECT_EQ(layout.subTextWidth, 10);
  EXPECT_EQ(layout.endAlignCode, 2);
  EXPECT_EQ(layout.lineExtent, 14);
  EXPECT_EQ(layout.top, 9);
  EXPECT_EQ(layout.textTop, 9);
  EXPECT_EQ(layout.bottom, 0);
  EXPECT_EQ(layout.textBottom, 0);
  EXPECT_EQ(layout.letterKind, 2);
  // Character indexes into the full text, both inclusive: the signs at 0 and 3 are not letters.
  EXPECT_EQ(layout.firstLetter, 1);
  EXPECT_EQ(layout.lastLetter, 2);
  ASSERT_EQ(layout.edgeCount, 5);
  // Running sums of the character widths 5, 10, 10 and 5, starting at 0, so four characters give
  // five edges.
  const int edges[] = {0, 5, 15, 25, 30};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(layout.edges[i], edges[i]) << i;
}

// An empty text is measured as the full-width connector, 10 pixels centred as 5 and 5. Yet
// letterKind stays 0 and there is one edge, so the layout still tells that no letters are there.
TEST(qocScorePosition, EmptyTextIsLaidOutAsItsConnector) {
  PositionTestFont font;
  qocScorePosition p;
  EXPECT_EQ(std::string(p.connectorText().text()), "－");
  qocPositionLayout layout;
  EXPECT_TRUE(p.fillLayout(layout, -1, font));
  EXPECT_EQ(std::string(layout.text.text()), "－");
  EXPECT_EQ(std::string(layout.letterText.text()), "－");
  EXPECT_EQ(layout.letterKind, 0);
  EXPECT_EQ(layout.letterLeft, 5);
  EXPECT_EQ(layout.right, 5);
  EXPECT_EQ(layout.left, 5);
  EXPECT_EQ(layout.edgeCount, 1);
  // With a text present the connector is its letters, without the signs around them.
  p.setText("(あい)");
  EXPECT_EQ(std::string(p.connectorText().text()), "あい");
  qocScorePositionBase base;
  EXPECT_EQ(std::string(base.connectorText().text()), "－");
  // A leftover value in a reused layout, which the base must clear even though it has nothing to
  // lay out.
  layout.left = 3;
  EXPECT_TRUE(base.fillLayout(layout, 0, font));
  EXPECT_EQ(layout.left, 0);
  EXPECT_EQ(std::string(layout.text.text()), "");
}

// 70 characters would need 71 edges. Filling stops at the capacity without failing, but the width
// does not: 70 * 5 = 350, of which half lies right of the anchor.
TEST(qocScorePosition, LongTextKeepsTheColumnsTheLayoutHolds) {
  PositionTestFont font;
  qocScorePosition p;
  p.setText(std::string(70, 'a').c_str());
  qocPositionLayout layout;
  EXPECT_TRUE(p.fillLayout(layout, 0, font));
  EXPECT_EQ(layout.edgeCount, qocPositionLayout::kEdgeCapacity);
  EXPECT_EQ(layout.edges[63], 63 * 5);
  EXPECT_EQ(layout.right, 350 - 175);  // the whole text is still measured
}

// Code 2 needs joinKind 1, letterKind 1 and mode 2 together; otherwise the answer is 1.
// customAlign comes before all of this and gives the stored code.
TEST(qocScorePosition, StartAlignmentOfExtensionsWithoutKana) {
  qocScorePosition p;
  p.joinKind = 1;
  EXPECT_EQ(p.startAlignFor(1), 2);  // no score: a new score's mode 2
  EXPECT_EQ(p.startAlignFor(2), 1);
  EXPECT_EQ(p.startAlignFor(0), 1);
  p.joinKind = 2;
  EXPECT_EQ(p.startAlignFor(1), 1);
  p.customAlign = 1;
  p.startAlign = 3;
  EXPECT_EQ(p.startAlignFor(1), 3);
  qocScorePositionBase base;
  EXPECT_EQ(base.startAlignFor(1), 1);
}

// The mode is looked up at each call, so changing it in the score takes effect on a position that
// already exists.
TEST_F(PositionWithScore, StartAlignmentFollowsTheScoresMode) {
  qocScorePosition p;
  p.joinKind = 1;
  score->syllableAlignment = 1;
  EXPECT_EQ(p.startAlignFor(1), 1);
  score->syllableAlignment = 2;
  EXPECT_EQ(p.startAlignFor(1), 2);
}

// The cursor is put in the start's bar, one tick on for each covered cell: 500 + 3 = 503. Where it
// stood before does not matter.
TEST(qocScorePosition, PlaceCursorAfterTheTextWithoutAScore) {
  PositionTestFont font;
  font.textGap = 10;  // n = 20: 3 cells
  qocScorePosition p;
  p.setText("あい");
  p.startBar = 4;
  p.startTick = 500;
  p.cursorBar = 1;
  p.cursorTick = 2;
  EXPECT_TRUE(p.placeCursorAfter(font));
  EXPECT_EQ(p.cursorBar, 4);
  EXPECT_EQ(p.cursorTick, 503);  // no bar record: not clamped
}

// The last tick of a 7-tick bar is 6. From tick 2 the cursor reaches 2 + 3 = 5 and fits; from tick
// 5 it is cut back.
TEST_F(PositionWithScore, PlaceCursorAfterIsClampedToTheBar) {
  PositionTestFont font;
  font.textGap = 10;
  qocScorePosition p;
  p.setText("あい");
  p.startBar = 1;
  p.startTick = 2;
  EXPECT_TRUE(p.placeCursorAfter(font));
  EXPECT_EQ(p.cursorBar, 1);
  EXPECT_EQ(p.cursorTick, 5);
  p.startTick = 5;
  EXPECT_TRUE(p.placeCursorAfter(font));
  EXPECT_EQ(p.cursorTick, 6);  // 8 lies past the 7-tick bar
}

TEST_F(PositionWithScore, KeepCursorAfterTextMovesOnlyAnEarlierCursor) {
  PositionTestFont font;
  font.textGap = 10;  // target: start + 3
  // startBar, startTick, cursorBar, cursorTick -> cursorBar, cursorTick
  const int cases[][6] = {
      {0, 10, 0, 13, 0, 13},  // at the target
      {0, 10, 0, 30, 0, 30},  // after it
      {0, 10, 1, 0, 1, 0},    // a later bar
      {0, 10, 0, 12, 0, 13},  // one tick before
      {1, 0, 0, 39, 1, 3},    // an earlier bar
      {1, 5, 1, 9, 1, 9},     // after the target: left, though past the bar
      {1, 5, 1, 7, 1, 6},     // moved to 8, past the 7-tick bar
  };
  // Bars are compared before ticks: tick 0 of bar 1 is later than tick 13 of bar 0, and tick 39 of
  // bar 0 is earlier than tick 3 of bar 1. The answer is true whether or not the cursor moves.
  for (const auto& c : cases) {
    qocScorePosition p;
    p.setText("あい");
    p.startBar = c[0];
    p.startTick = c[1];
    p.cursorBar = c[2];
    p.cursorTick = c[3];
    EXPECT_TRUE(p.keepCursorAfterText(font));
    EXPECT_EQ(p.cursorBar, c[4]) << c[0] << " " << c[1] << " " << c[3];
    EXPECT_EQ(p.cursorTick, c[5]) << c[0] << " " << c[1] << " " << c[3];
  }
}

// Only the upper end is limited, to the bar's length less one. A negative tick passes through, and
// so does a tick in bar 9, which the score does not have.
TEST_F(PositionWithScore, ClampCursorLimitsOnlyTheEndOfAKnownBar) {
  // cursorBar, cursorTick -> cursorTick
  const int cases[][3] = {{0, 40, 39}, {0, 39, 39}, {1, 100, 6}, {1, -5, -5}, {9, 100, 100}};
  for (const auto& c : cases) {
    qocScorePositionBase p;
    p.cursorBar = c[0];
    p.cursorTick = c[1];
    EXPECT_TRUE(p.clampCursor());
    EXPECT_EQ(p.cursorTick, c[2]) << c[0] << " " << c[1];
  }
}

// Without a score there is no bar length to limit by, and the call still answers true, so true
// does not mean that the tick was checked.
TEST(qocScorePosition, ClampCursorWithoutAScoreChangesNothing) {
  qocScorePositionBase p;
  p.cursorTick = 100000;
  EXPECT_TRUE(p.clampCursor());
  EXPECT_EQ(p.cursorTick, 100000);
}


TEST(qocScorePosition, BaseAnswersWhatItHasNot) {
  qocScorePositionBase base;
  base.setAll(2, 7, 1);
  // Moves the end off the common place, which makes the base a range and thereby shown, until
  // collapse brings the end back to tick 7.
  base.endTick = 9;
  EXPECT_FALSE(base.slurWanted());
  EXPECT_FALSE(base.isJoinKind1());
  EXPECT_FALSE(base.isJoinKind2());
  EXPECT_FALSE(base.isSlurByHand());
  EXPECT_FALSE(base.isMultiKana());
  EXPECT_FALSE(base.isExtraFlag1());
  EXPECT_FALSE(base.isExtraFlag2());
  EXPECT_EQ(base.connectorLineKind(), 0);
  EXPECT_EQ(base.characterCount(), 0);
  EXPECT_EQ(base.startAlignFor(1), 1);
  EXPECT_EQ(base.endAlignFor(1), 2);
  EXPECT_FALSE(base.endAlignIsOne(1));
  // The base refuses null here, whereas qocScorePosition accepts it and uses its own other end.
  EXPECT_FALSE(base.setStartFrom(nullptr));
  EXPECT_FALSE(base.setEndFrom(nullptr));
  EXPECT_TRUE(base.isRange());
  EXPECT_TRUE(base.isShown());
  EXPECT_TRUE(base.collapse());
  EXPECT_EQ(base.endTick, 7);
  EXPECT_FALSE(base.isShown());
}

TEST(qocScorePosition, SetAllPutsEveryPointOnOnePlaceAndKeepsTheLetters) {
  qocScorePosition p;
  // The bars start out different, so each of the three points must really be overwritten to pass.
  p.startBar = 1;
  p.endBar = 4;
  p.cursorBar = 6;
  p.startIndex = 2;
  p.endIndex = 5;
  EXPECT_TRUE(p.setAll(3, 5, 1));
  const int points[][2] = {{p.startBar, p.startTick}, {p.endBar, p.endTick},
                           {p.cursorBar, p.cursorTick}};
  for (const auto& point : points) {
    EXPECT_EQ(point[0], 3);
    EXPECT_EQ(point[1], 5);
  }
  EXPECT_EQ(p.row, 1);
  EXPECT_EQ(p.startIndex, 2);
  EXPECT_EQ(p.endIndex, 5);
  // Code 1 asks for the start index and 2 for the end index; 3 is no known code and gives 0.
  EXPECT_EQ(p.indexOf(1), 2);
  EXPECT_EQ(p.indexOf(2), 5);
  EXPECT_EQ(p.indexOf(3), 0);
}

// The letters of "(あいう)" are characters 1 to 3 of five. endAtLastLetter changes the end index
// alone, collapse moves the end's bar and tick alone, and spanWholeText does both and sets the
// start index as well.
TEST(qocScorePosition, LetterPointsFollowTheText) {
  qocScorePosition p;
  p.setText("(あいう)");
  EXPECT_EQ(p.characterCount(), 5);
  p.setAll(2, 10, 0);
  p.endBar = 3;
  p.startIndex = p.endIndex = 0;
  EXPECT_TRUE(p.endAtLastLetter());
  EXPECT_EQ(p.endIndex, 3);
  EXPECT_EQ(p.endBar, 3);
  EXPECT_TRUE(p.collapse());
  EXPECT_EQ(p.endBar, 2);
  EXPECT_EQ(p.endTick, 10);
  EXPECT_EQ(p.endIndex, 3);
  EXPECT_EQ(p.startIndex, 0);
  // Parts the points again, so that the collapse inside spanWholeText can be seen.
  p.endBar = 4;
  EXPECT_TRUE(p.spanWholeText());
  EXPECT_EQ(p.endBar, 2);
  EXPECT_EQ(p.startIndex, 1);
  EXPECT_EQ(p.endIndex, 3);
  EXPECT_EQ(p.multiKana, 1);

  qocScorePosition other;
  other.setAll(7, 3, 0);
  // Start is now 2/10 and end 4/10. The calls below build on each other: the start goes to 7/3,
  // then onto the end at 4/10; the end goes to 9/1, then back onto that start.
  p.setAll(2, 10, 0);
  p.endBar = 4;
  EXPECT_TRUE(p.setStartFrom(&other));
  EXPECT_EQ(p.startBar, 7);
  EXPECT_EQ(p.startTick, 3);
  EXPECT_TRUE(p.setStartFrom(nullptr));  // none: from this one's end
  EXPECT_EQ(p.startBar, 4);
  EXPECT_EQ(p.startTick, 10);
  other.setAll(9, 1, 0);
  EXPECT_TRUE(p.setEndFrom(&other));
  EXPECT_EQ(p.endBar, 9);
  EXPECT_EQ(p.endTick, 1);
  EXPECT_TRUE(p.setEndFrom(nullptr));  // none: onto this one's start
  EXPECT_EQ(p.endBar, 4);
  EXPECT_EQ(p.endTick, 10);
}

TEST(qocScorePosition, SlurFlagFollowsTheRangeUnlessSetByHand) {
  // byHand, range, shown before -> after slurOnWhenRange, after slurFollowsRange
  const int cases[][5] = {
      {0, 1, 0, 1, 1}, {0, 0, 1, 1, 0}, {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 0, 1, 1, 1},
  };
  // slurOnWhenRange can only switch the flag on, so a flag already set survives without a range;
  // slurFollowsRange clears it there. With slurByHand neither touches it.
  for (const auto& c : cases) {
    qocScorePosition p;
    p.slurByHand = (unsigned char)c[0];
    if (c[1]) p.endTick = 4;
    p.slurShown = (unsigned char)c[2];
    EXPECT_TRUE(p.slurOnWhenRange());
    EXPECT_EQ(p.slurShown, c[3]) << c[0] << c[1] << c[2];
    // Puts the flag back, so that the second method starts from the same state as the first.
    p.slurShown = (unsigned char)c[2];
    EXPECT_TRUE(p.slurFollowsRange());
    EXPECT_EQ(p.slurShown, c[4]) << c[0] << c[1] << c[2];
    EXPECT_EQ(p.isSlurByHand(), c[0] != 0);
  }
}

// A join kind of 2 alone does not make a position shown; a join kind of 1 does, even while start
// and end coincide.
TEST(qocScorePosition, StoredFlagsAndKindsAreReported) {
  qocScorePosition p;
  p.extraFlag1 = 1;
  p.lineKind = 2;
  p.joinKind = 2;
  EXPECT_TRUE(p.isExtraFlag1());
  EXPECT_FALSE(p.isExtraFlag2());
  EXPECT_EQ(p.connectorLineKind(), 2);
  EXPECT_TRUE(p.isJoinKind2());
  EXPECT_FALSE(p.isJoinKind1());
  EXPECT_FALSE(p.isShown());
  p.joinKind = 1;
  EXPECT_TRUE(p.isShown());  // an extension line shows without a range
  p.setText("あい");
  EXPECT_TRUE(p.isMultiKana());
}

TEST_F(PositionWithScore, SlurIsWantedByTheScoresSettingOrByHand) {
  // automatic, byHand, shown, range, text -> wanted
  struct Case {
    int automatic, byHand, shown, range;
    const char* text;
    bool wanted;
  };
  // With the automatic setting and no slur by hand, a range or several kana asks for a slur and
  // the shown flag is ignored, as the "la" row proves. In the other rows the shown flag alone
  // decides, even against a range with "あい".
  const Case cases[] = {
      {1, 0, 0, 1, "あ", true},    {1, 0, 0, 0, "あい", true},  {1, 0, 0, 0, "あ", false},
      {1, 0, 1, 0, "la", false},   {1, 1, 0, 1, "あい", false}, {1, 1, 1, 0, "あ", true},
      {0, 0, 1, 0, "あ", true},    {0, 0, 0, 1, "あい", false},
  };
  for (const Case& c : cases) {
    score->autoLyricSlurs = (unsigned char)c.automatic;
    qocScorePosition p;
    p.setText(c.text);
    p.slurByHand = (unsigned char)c.byHand;
    p.slurShown = (unsigned char)c.shown;
    // A fresh position has its points on one place, so moving the end tick is enough to make a
    // range.
    if (c.range) p.endTick = 3;
    EXPECT_EQ(p.slurWanted(), c.wanted) << c.automatic << c.byHand << c.shown << c.range;
  }
}

// Unless customAlign is set, the stored 3 and 1 are ignored: the answer is 2 and 2 for the one
// mode 2 case, else 1 and 3.
TEST_F(PositionWithScore, AlignmentCodes) {
  // custom, start, end, joinKind, letterKind, mode -> start for, end for
  const int cases[][8] = {
      {0, 3, 1, 1, 1, 2, 2, 2},  // extension without kana, mode 2
      {0, 3, 1, 1, 1, 1, 1, 3},  // the other mode
      {0, 3, 1, 1, 2, 2, 1, 3},  // with kana
      {0, 3, 1, 1, 0, 2, 1, 3},  // empty text
      {0, 3, 1, 2, 1, 2, 1, 3},  // hyphen join
      {0, 3, 1, 0, 1, 2, 1, 3},  // no join
      {1, 3, 1, 1, 1, 2, 3, 1},  // stored codes as they are
      {1, 0, 2, 0, 2, 1, 0, 2},
  };
  for (const auto& c : cases) {
    score->syllableAlignment = c[5];
    qocScorePosition p;
    p.customAlign = (unsigned char)c[0];
    p.startAlign = c[1];
    p.endAlign = c[2];
    p.joinKind = c[3];
    EXPECT_EQ(p.startAlignFor(c[4]), c[6]) << c[0] << c[3] << c[4] << c[5];
    EXPECT_EQ(p.endAlignFor(c[4]), c[7]) << c[0] << c[3] << c[4] << c[5];
    // It judges the resolved code, not the stored one: the first six rows store an end code of 1
    // but answer false.
    EXPECT_EQ(p.endAlignIsOne(c[4]), c[7] == 1);
  }
}

TEST_F(PositionWithScore, TicksBetweenPointsCountTheBarsBetween) {
  // Bars 0 (40), a section head, then 1 (7): the head is not counted.
  ASSERT_NE(score->insertBars(1, 1, 1, 8), nullptr);
  // start bar, tick, end bar, tick -> ticks
  const int cases[][5] = {
      {0, 10, 0, 25, 15}, {0, 10, 0, 5, 0}, {2, 0, 0, 30, 0}, {0, 10, 2, 3, 33}, {0, 0, 0, 0, 0},
  };
  // The inserted head moves the 7-tick bar to index 2. From tick 10 of bar 0 to tick 3 of bar 2 is
  // 40 - 10 = 30, nothing for the head, plus 3, so 33. A target before the start gives 0, not a
  // negative count.
  for (const auto& c : cases) {
    qocScorePosition p;
    p.startBar = c[0];
    p.startTick = c[1];
    // End and cursor share one place, so both methods must give the same count.
    p.endBar = p.cursorBar = c[2];
    p.endTick = p.cursorTick = c[3];
    EXPECT_EQ(p.ticksToEnd(), c[4]) << c[0] << " " << c[1] << " " << c[2] << " " << c[3];
    EXPECT_EQ(p.ticksToCursor(), c[4]);
  }
}

// Records written byte by byte: text "あい" (Shift-JIS 82 A0 82 A2).
std::vector<unsigned char> recordOf(int version) {
  // Each version only appends to the one before. The text is given as bytes, so these records
  // depend neither on save nor on how this source is encoded.
  std::vector<unsigned char> r = {(unsigned char)version, 4, 0, 0, 0, 0x82, 0xA0, 0x82, 0xA2};
  if (version >= 1) {
    // The end index 0, 1 is 256 with the low byte first; read the other way round it would be 1.
    // Four flags follow, then the join kind.
    const unsigned char items[] = {1, 0, 0, 1, 1, 0, 1, 0, 2};  // indexes 1 and 256
    r.insert(r.end(), items, items + sizeof items);
  }
  if (version >= 2) {
    const unsigned char items[] = {1, 2, 1, 1, 0, 0, 0, 'x'};  // endAlign stored 1: 2
    r.insert(r.end(), items, items + sizeof items);
  }
  if (version >= 3) r.push_back(2);
  return r;
}

// load takes no font argument, so the font used to place the cursor of old records is set here for
// all positions.
class PositionRecords : public PositionWithScore {
protected:
  void SetUp() override {
    PositionWithScore::SetUp();
    font.textGap = 10;  // "あい" centred: n = 20, 3 cells after the start
    qocScorePositionBase::setScreenFont(&font);
  }
  void TearDown() override {
    // The font is a member of this fixture, so the shared pointer must be cleared before the
    // fixture goes away.
    qocScorePositionBase::setScreenFont(nullptr);
    PositionWithScore::TearDown();
  }
  PositionTestFont font;
};

TEST_F(PositionRecords, EveryVersionReadsWhatItHolds) {
  struct Case {
    int version;
    int startIndex, endIndex, slurByHand, joinKind, customAlign, startAlign, endAlign;
    const char* subText;
    int lineKind, cursorTick;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 0, 1, 3, "", 1, 8},      // letters from the text; cursor after it
      {1, 1, 256, 1, 2, 0, 1, 3, "", 1, 8},    // cursor after the text
      {2, 1, 256, 1, 2, 1, 2, 2, "x", 1, 30},  // the cursor as it came
      {3, 1, 256, 1, 2, 1, 2, 2, "x", 2, 30},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = recordOf(c.version);
    qocScorePosition p;
    p.startBar = p.cursorBar = 0;
    p.startTick = 5;
    // Tick 30 lies after the target 5 + 3 = 8, where keepCursorAfterText would leave it. Versions
    // 0 and 1 still end at 8, so they place the cursor anew, while later versions keep the
    // caller's 30.
    p.cursorTick = 30;
    qoMemReader in(bytes.data(), (int)bytes.size());
    EXPECT_TRUE(p.load(in)) << c.version;
    EXPECT_EQ(in.position, (int)bytes.size()) << c.version;
    EXPECT_EQ(std::string(p.text().text()), "あい");
    EXPECT_EQ(p.startIndex, c.startIndex) << c.version;
    EXPECT_EQ(p.endIndex, c.endIndex) << c.version;
    EXPECT_EQ(p.slurByHand, c.slurByHand) << c.version;
    EXPECT_EQ(p.joinKind, c.joinKind) << c.version;
    EXPECT_EQ(p.customAlign, c.customAlign) << c.version;
    EXPECT_EQ(p.startAlign, c.startAlign) << c.version;
    EXPECT_EQ(p.endAlign, c.endAlign) << c.version;
    EXPECT_EQ(std::string(p.subText.text()), c.subText) << c.version;
    EXPECT_EQ(p.lineKind, c.lineKind) << c.version;
    EXPECT_EQ(p.cursorBar, 0);
    EXPECT_EQ(p.cursorTick, c.cursorTick) << c.version;
    EXPECT_EQ(p.multiKana, 1);
  }
}

// Only the version byte is consumed and the old text stays. 255 is tried as well because it would
// be -1 in a signed byte and pass for an old version.
TEST_F(PositionRecords, ALaterVersionIsRefusedBeforeItsItems) {
  for (int version : {4, 255}) {
    std::vector<unsigned char> bytes = recordOf(3);
    bytes[0] = (unsigned char)version;
    qocScorePosition p;
    p.setText("kept");
    qoMemReader in(bytes.data(), (int)bytes.size());
    EXPECT_FALSE(p.load(in)) << version;
    EXPECT_EQ(in.position, 1);
    EXPECT_EQ(std::string(p.text().text()), "kept");
  }
}

TEST_F(PositionRecords, ACutRecordIsAFailure) {
  std::vector<unsigned char> bytes = recordOf(3);
  // Drops the line kind, the last item of version 3, so the reader runs out only at the very end
  // and load must still report it.
  bytes.pop_back();
  qocScorePosition p;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_FALSE(p.load(in));
  EXPECT_TRUE(in.failed);
}

}  // namespace
