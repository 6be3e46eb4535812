#include <gtest/gtest.h>

#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocPositionLayout.h"
#include "qocScore.h"
#include "qocScorePosition.h"

namespace {

std::vector<unsigned char> saved(const qocScorePositionBase& p) {
  qoByteBuffer out;
  EXPECT_TRUE(p.save(out));
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

TEST(qocScorePosition, FreshPositionDefaults) {
  qocScorePosition p;
  EXPECT_EQ(p.kind, 1);
  EXPECT_EQ(std::string(p.text().text()), "");
  EXPECT_EQ(p.startAlign, 1);
  EXPECT_EQ(p.endAlign, 3);
  EXPECT_EQ(p.lineKind, 1);
  EXPECT_EQ(p.joinKind, 0);
  qocScorePositionBase base;
  EXPECT_EQ(base.kind, 0);
  EXPECT_EQ(base.clone(), nullptr);
  EXPECT_FALSE(base.setText("a"));
  EXPECT_EQ(saved(base), std::vector<unsigned char>{0});
}

TEST(qocScorePosition, RecordRoundTrip) {
  qocScorePosition p;
  p.setText("あい");
  p.subText = "ー";
  p.startIndex = 1;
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
  EXPECT_EQ(q.multiKana, 1);
}

TEST(qocScorePosition, SaveAnswersABufferThatRunsOut) {
  qocScorePosition p;
  p.setText("ab");
  p.subText = "c";
  p.startIndex = 1;
  p.endIndex = 2;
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
  for (const auto& c : cases) {
    qocScorePosition p;
    p.endAlign = c[0];
    p.joinKind = 7;
    std::vector<unsigned char> bytes = saved(p);
    // version, text (4 + 0), two indexes, four flags, join kind, custom
    // flag, start code, end code.
    EXPECT_EQ(bytes[16], c[1]);
    EXPECT_EQ(bytes[13], 0);  // joinKind 7 is not a known code
    qoMemReader in(bytes.data(), (int)bytes.size());
    qocScorePosition q;
    q.load(in);
    EXPECT_EQ(q.endAlign, c[2]);
  }
}

TEST(qocScorePosition, OlderRecordsKeepTheFieldsTheyDoNotHold) {
  // Version 1: text "ab", indexes, flags, join kind; nothing of version 2.
  const unsigned char v1[] = {1, 2, 0, 0, 0, 'a', 'b', 1, 0, 1, 0, 1, 0, 0, 0, 2};
  qocScorePosition q;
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
  EXPECT_EQ(r.startIndex, 0);
  EXPECT_EQ(r.endIndex, 1);
}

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
  p.extraFlag3 = 1;
  qocScorePositionBase* copy = p.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->kind, 1);
  EXPECT_EQ(copy->row, 4);
  EXPECT_EQ(std::string(copy->text().text()), "x");
  EXPECT_EQ(static_cast<qocScorePosition*>(copy)->extraFlag3, 1);
  delete copy;
}

// Exact measurements: a double-byte character is 10 pixels wide, a single
// byte 5; ascent 9, line height 12; columns of 10.
class PositionTestFont : public qocDrawFontBmp {
public:
  PositionTestFont() {
    cellWidth = 10;
    alignIndent = 3;
    textGap = 0;
    lineGap = 2;
  }
  int textWidth(qoStr text) override {
    int w = 0;
    for (int i = 0; i < text.mbLength(); ++i) w += text.mbCharAt(i).length() == 2 ? 10 : 5;
    return w;
  }
  int textAscent() override { return 9; }
  int textLineHeight() override { return 12; }
};

// A score whose bars 0 and 1 are 40 and 7 ticks long.
class PositionWithScore : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->insertBars(0, 1, 0, 7), nullptr);
    ASSERT_NE(score->insertBars(0, 1, 0, 40), nullptr);
  }
  void TearDown() override { qocScore::destroyGlobal(); }
  qocScore* score = nullptr;
};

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
  EXPECT_EQ(layout.firstLetter, 1);
  EXPECT_EQ(layout.lastLetter, 2);
  ASSERT_EQ(layout.edgeCount, 5);
  const int edges[] = {0, 5, 15, 25, 30};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(layout.edges[i], edges[i]) << i;
}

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
  p.setText("(あい)");
  EXPECT_EQ(std::string(p.connectorText().text()), "あい");
  qocScorePositionBase base;
  EXPECT_EQ(std::string(base.connectorText().text()), "－");
  layout.left = 3;
  EXPECT_TRUE(base.fillLayout(layout, 0, font));
  EXPECT_EQ(layout.left, 0);
  EXPECT_EQ(std::string(layout.text.text()), "");
}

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

TEST_F(PositionWithScore, StartAlignmentFollowsTheScoresMode) {
  qocScorePosition p;
  p.joinKind = 1;
  score->syllableAlignment = 1;
  EXPECT_EQ(p.startAlignFor(1), 1);
  score->syllableAlignment = 2;
  EXPECT_EQ(p.startAlignFor(1), 2);
}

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

TEST(qocScorePosition, ClampCursorWithoutAScoreChangesNothing) {
  qocScorePositionBase p;
  p.cursorTick = 100000;
  EXPECT_TRUE(p.clampCursor());
  EXPECT_EQ(p.cursorTick, 100000);
}

}  // namespace
