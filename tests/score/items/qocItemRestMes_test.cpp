/*
 * Exercises an item whose one stored value is a count, from binary block and item text through the
 * property panel to drawing. The count enters by several routes that treat it differently: typed
 * parameter text is limited to 1 to 999, while the block and the cnt key take any integer. Tests
 * on a bare item need no score. Those built on the fixture share one global score, through which a
 * typed change reaches the other parts and the undo list. Drawing tests compare recorded calls
 * with positions worked out from the test font's fixed sizes.
 */
#include "qocItemRestMes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPropText.h"
#include "qocScore.h"

namespace {

std::vector<unsigned char> bytesOfItemRestMes(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// The block is a leading 0 byte and then the count in four bytes, lowest first, so 1000 (0x3E8)
// becomes E8 03 00 00. The bar index and the span are left out, which is why barIndex reads back
// as 0 after being written as 3.
TEST(qocItemRestMes, BlockHoldsTheCountOnly) {
  qocItemRestMes rest;
  EXPECT_EQ(rest.count, 4);
  qoByteBuffer out;
  ASSERT_TRUE(rest.writeBinary(out));
  EXPECT_EQ(bytesOfItemRestMes(out), (std::vector<unsigned char>{0, 4, 0, 0, 0}));
  rest.count = 1000;
  rest.barIndex = 3;
  rest.spanEnd = 40;
  qoByteBuffer out2;
  rest.writeBinary(out2);
  EXPECT_EQ(bytesOfItemRestMes(out2), (std::vector<unsigned char>{0, 0xE8, 0x03, 0, 0}));
  qocItemRestMes back;
  qoMemReader in(out2.data, out2.size);
  EXPECT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.count, 1000);
  EXPECT_EQ(back.barIndex, 0);
  qoByteBuffer again;
  back.writeBinary(again);
  EXPECT_EQ(bytesOfItemRestMes(again), bytesOfItemRestMes(out2));
}

// Reading applies no range, so 5000, -3 and 0 all arrive as stored. The last block stops after two
// of the four count bytes: the read answers false, yet the count has already become 7 from the
// bytes present.
TEST(qocItemRestMes, StoredCountIsTakenUnchecked) {
  struct Case {
    std::vector<unsigned char> block;
    int count;
    bool ok;
  } cases[] = {
      {{0, 0x88, 0x13, 0, 0}, 5000, true},
      {{0, 0xFD, 0xFF, 0xFF, 0xFF}, -3, true},
      {{0, 0, 0, 0, 0}, 0, true},
      {{0, 7, 0}, 7, false},
  };
  for (const Case& c : cases) {
    qocItemRestMes rest;
    qoMemReader in(c.block.data(), (int)c.block.size());
    EXPECT_EQ(rest.readBinary(in), c.ok);
    EXPECT_EQ(rest.count, c.count);
  }
}

// Typed numbers are held to 1 through 999, and text without a number ends at the lower limit.
// Empty text is a case of its own: it brings back the default 4, not the 50 set beforehand.
// Parameter 2 does not exist, so setting it changes nothing and its text is empty.
TEST(qocItemRestMes, CountTextIsClamped) {
  struct Case {
    const char* text;
    int count;
  } cases[] = {{"0", 1}, {"1000", 999}, {"", 4}, {"12", 12}, {"-5", 1}, {"999", 999}, {"abc", 1}};
  for (const Case& c : cases) {
    qocItemRestMes rest;
    rest.count = 50;
    rest.setParamText(1, c.text);
    EXPECT_EQ(rest.count, c.count) << c.text;
    EXPECT_EQ(std::string(rest.paramText(1).text()), std::to_string(c.count));
  }
  qocItemRestMes rest;
  rest.setParamText(2, "9");
  EXPECT_EQ(rest.count, 4);
  EXPECT_EQ(std::string(rest.paramText(2).text()), "");
}

// Item text bypasses the limits of the typed parameter, so 2000 and 0 are kept. The global factory
// has to be created before instance() is used, and is destroyed again at the end.
TEST(qocItemRestMes, KeyCntIsUnclamped) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  struct Case {
    const char* itemText;
    int count;
  } cases[] = {{"rest.mes", 4},
               {"rest.mes\tcnt=2000", 2000},
               {"rest.mes\tcnt=0", 0},
               {"rest.mes\tcnt=8\tix=16", 8}};
  for (const Case& c : cases) {
    std::unique_ptr<qocItem> item(qocItemFactory::instance()->createFromText(c.itemText));
    qocItemRestMes* rest = dynamic_cast<qocItemRestMes*>(item.get());
    ASSERT_NE(rest, nullptr) << c.itemText;
    EXPECT_EQ(rest->count, c.count) << c.itemText;
    EXPECT_EQ(std::string(rest->getProperty("cnt").text()), std::to_string(c.count));
  }
  qocItemFactory::destroyGlobal();
}

TEST(qocItemRestMes, ParametersRowAndMoves) {
  qocItemRestMes rest;
  rest.count = 7;
  EXPECT_EQ(rest.param(1), 7);
  EXPECT_EQ(rest.param(2), 0);
  for (int n = 0; n <= 3; ++n) EXPECT_EQ(rest.paramSwitchKind(n), 0);
  EXPECT_EQ(rest.propertyGroup(1), 1);
  EXPECT_EQ(rest.propertyGroup(2), 0);
  qoPtrList<int> all;
  rest.listGroupedProperties(all);
  ASSERT_EQ(all.count(), 1);
  EXPECT_TRUE(rest.isFreeIncompatible());
  EXPECT_EQ(rest.adjustY(5, 6, 0, 0), 0);
  rest.startRow = 0;
  // The row argument 3 is dropped: a move changes the position and leaves the row at 0.
  rest.moveStart(8, 3);
  EXPECT_EQ(rest.startPos, 8);
  EXPECT_EQ(rest.startRow, 0);

  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> field(rest.makePropertyField(panel, nextId, 1));
  qocPropText* text = dynamic_cast<qocPropText*>(field.get());
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->cell, nullptr);
  EXPECT_EQ(text->cell->width, 40);
  EXPECT_EQ(rest.makePropertyField(panel, nextId, 2), nullptr);

  rest.barIndex = 2;
  rest.spanEnd = 9;
  // A copy keeps the count but not its place: bar index and span end start again at 0, since they
  // belong to the bar the original stands in.
  std::unique_ptr<qocItem> copy(rest.clone());
  qocItemRestMes* r = dynamic_cast<qocItemRestMes*>(copy.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->count, 7);
  EXPECT_EQ(r->barIndex, 0);
  EXPECT_EQ(r->spanEnd, 0);
}

TEST(qocItemRestMes, FreeStandingDrawingHasTheCountAbove) {
  qocTestMusicFont font;
  qocItemRestMes rest;
  rest.count = 12;
  qocDrawRecorder drawing;
  // The number is centred on x, 10 - 12 / 2 = 4, and stands one row above y, 20 - 4 = 16.
  rest.draw(drawing, 10, 20, &font);
  // "12" is two digits of 6: 12 wide; the row height is 4.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(10, 20, 49),
                                                     digitsCall(10 - 6, 20 - 4, "12", 32, 1, 4)}));
}

// A score of a conductor part and two parts over three bars.
class qocItemRestMesScore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    // Score and parts get the same three bars, so an index from 0 to 2 is valid in both.
    for (int i = 0; i < 3; ++i) score->bars.append(new qocBar());
    for (int p = 0; p < 3; ++p) {
      qocPart* part = new qocPart();
      for (int b = 0; b < 3; ++b) part->bars.append(new qocPartBar());
      score->parts.append(part);
    }
  }
  void TearDown() override { qocScore::destroyGlobal(); }
  // Puts a new rest into a part's bar and returns it for later checks. The tests never delete it,
  // because it is handed over to the bar. barIndex must match the bar, as a count change uses it
  // to find the rests in the other parts.
  qocItemRestMes* put(int part, int bar, int count) {
    qocItemRestMes* rest = new qocItemRestMes();
    rest->count = count;
    rest->barIndex = bar;
    score->getPart(part)->bar(bar)->addItem(rest);
    return rest;
  }
  qocScore* score = nullptr;
};

TEST_F(qocItemRestMesScore, CountChangeReachesEveryPartInOneUndoStep) {
  qocItemRestMes* conductor = put(0, 2, 7);
  qocItemRestMes* first = put(1, 2, 4);
  qocItemRestMes* second = put(2, 2, 4);
  qocItemRestMes* elsewhere = put(2, 1, 4);
  EXPECT_EQ(qocItemRestMes::barCount(2), 4);
  // Taken after the rests are in place, so the later comparison measures just what the count
  // change adds.
  int entries = score->undo.entries.count();

  // Typing 12 into one rest also changes the rest of part 2 in the same bar. The conductor's rest
  // in part 0 stays at 7 and the rest in bar 1 stays at 4. One step is recorded for the whole bar,
  // with the bar number and the values 4 and 12, which is enough to reverse it.
  first->setParamText(1, "12");
  EXPECT_EQ(first->count, 12);
  EXPECT_EQ(second->count, 12);
  EXPECT_EQ(conductor->count, 7);
  EXPECT_EQ(elsewhere->count, 4);
  ASSERT_EQ(score->undo.entries.count(), entries + 1);
  qocUndoStep* step = score->undo.entries.last();
  EXPECT_EQ(step->kind, 24);
  EXPECT_EQ(step->bar, 2);
  EXPECT_EQ(step->oldValue, 4);
  EXPECT_EQ(step->newValue, 12);

  // Undoing restores the old count in every part of the bar.
  qocUndoStep* undo = score->undo.takeUndo();
  ASSERT_EQ(undo, step);
  qocItemRestMes::setBarCount(undo->bar, undo->oldValue);
  EXPECT_EQ(first->count, 4);
  EXPECT_EQ(second->count, 4);
}

// The 9 in part 0 is passed over, so the bar answers 0 until part 2 supplies a 6. Bar 5 lies
// beyond the three bars and also answers 0.
TEST_F(qocItemRestMesScore, BarCountLooksPastTheConductorPart) {
  put(0, 1, 9);
  EXPECT_EQ(qocItemRestMes::barCount(1), 0);
  put(2, 1, 6);
  EXPECT_EQ(qocItemRestMes::barCount(1), 6);
  EXPECT_EQ(qocItemRestMes::barCount(5), 0);
}

// A rest that was never added to a bar changes its own count alone, even though a score exists.
TEST_F(qocItemRestMesScore, UnplacedRestRecordsNothing) {
  qocItemRestMes* other = put(1, 1, 4);
  qocItemRestMes loose;
  int entries = score->undo.entries.count();
  loose.setParamText(1, "3");
  EXPECT_EQ(loose.count, 3);
  EXPECT_EQ(other->count, 4);
  EXPECT_EQ(score->undo.entries.count(), entries);
}

TEST(qocItemRestMes, BarRunsBetweenItsMargins) {
  // Without a score the bar lines take no room.
  qocTestMusicFont font;  // u 4, h 4; half thickness 1, half strokes 8, margin 16
  qocPagePartRef ref;
  ref.font = &font;
  qocItemRestMes rest;
  rest.spanStart = 0;
  rest.spanEnd = 20;
  qocDrawRecorder drawing;
  // The thickness is 2 x 1 + 1 = 3 around row 0. The right stroke lies on the last column of the
  // bar, 16 + 48 - 1 = 63, and the 6 wide digit is centred at 16 + 24.
  EXPECT_TRUE(rest.drawInContext(drawing, ref));
  // 20 x 4 - 2 x 16 = 48, from 16.
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{rectCall(16, -1, 48, 3), lineCall(16, -8, 16, 8),
                                      lineCall(63, -8, 63, 8),
                                      digitsCall(16 + 24 - 3, -16, "4", 32, 1, 4)}));
}

TEST(qocItemRestMes, WideCountCentresTheBarInTheLaidOutBar) {
  qocTestMusicFont font;
  qocPagePartRef ref;
  ref.font = &font;
  ref.barWidth = 100;
  qocItemRestMes rest;
  rest.count = 1000;  // 4 digits: 24 wide
  rest.startPos = 4;
  rest.spanStart = 2;
  rest.spanEnd = 10;  // 8 x 4 - 32 = 0, narrower than the digits
  qocDrawRecorder drawing;
  // The digits set a lower limit for the bar's length, so 0 grows to 24. The bar is then centred
  // in the 100 wide bar of the page instead of starting at the margin.
  rest.drawInContext(drawing, ref);
  // (100 - 24) / 2 - 4 x 4 = 22
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{
                               rectCall(22, -1, 24, 3), lineCall(22, -8, 22, 8),
                               lineCall(45, -8, 45, 8), digitsCall(22, -16, "1000", 32, 1, 4)}));
}

TEST_F(qocItemRestMesScore, BarLinesAndNeighbouringSymbolsTakeRoom) {
  score->bars.get(1)->leftBarLine = 3;  // 3u = 12 on the left
  score->bars.get(2)->leftBarLine = 1;  // u = 4 on the right
  qocTestMusicFont font;
  qocPagePartRef ref;
  ref.font = &font;
  ref.partIndex = 1;
  ref.barIndex = 1;
  qocItemRestMes rest;
  rest.spanEnd = 20;
  qocDrawRecorder drawing;
  // The room on the right comes from the left bar line of the following bar, so bar 2 matters
  // although bar 1 is drawn.
  rest.drawInContext(drawing, ref);
  // 80 - 16 - 32 = 32, from 12 + 16 = 28.
  ASSERT_FALSE(drawing.calls.empty());
  EXPECT_EQ(drawing.calls[0], rectCall(28, -1, 32, 3));

  // A symbol at the start stands in for the left bar line.
  rest.leftInset = 5;
  // The same recorder is used again; calls[0] is the new bar because drawing starts the recording
  // afresh.
  rest.drawInContext(drawing, ref);
  // 80 - 5 - 4 - 32 = 39, from 5 + 16 = 21.
  EXPECT_EQ(drawing.calls[0], rectCall(21, -1, 39, 3));
  rest.rightInset = 3;
  rest.drawInContext(drawing, ref);
  // 80 - 8 - 32 = 40
  EXPECT_EQ(drawing.calls[0], rectCall(21, -1, 40, 3));
}

}  // namespace
