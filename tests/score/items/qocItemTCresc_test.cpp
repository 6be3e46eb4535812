#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qocDrawArgs.h"
#include "qocDrawParams.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemTCresc.h"

namespace {

std::unique_ptr<qocItemCresc> tcrescFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemCresc>(dynamic_cast<qocItemCresc*>(factory.createFromText(itemText)));
}

// The word's letter glyphs, left edges from x: each 8 wide in the test
// font, aligned left (1) and by the vertical code.
std::vector<qocDrawCall> tcrescWordCalls(const std::vector<int>& codes, int x, int y, int vertical) {
  std::vector<qocDrawCall> calls;
  for (int code : codes) {
    calls.push_back(glyphCall(x, y, code, 1, vertical));
    x += 8;
  }
  return calls;
}

const std::vector<int> kTCrescCrescGlyphs = {96, 111, 98, 112, 96, 121};
const std::vector<int> kTCrescDecrescGlyphs = {97, 98, 96, 111, 98, 112, 96, 121};

std::vector<qocDrawCall> tcrescPlus(std::vector<qocDrawCall> calls, const qocDrawCall& more) {
  calls.push_back(more);
  return calls;
}

// Font units 4 x 4: the word "cresc." is 48 wide, "decresc." 64; the line
// starts one unit after it.
TEST(qocItemTCrescTest, WordThenDashedLine) {
  const struct {
    const char* itemText;
    int length, rows;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // No length draws 32 units.
      {"t.cresc", 0, 0, tcrescPlus(tcrescWordCalls(kTCrescCrescGlyphs, 10, 20, 4), lineCall(62, 20, 138, 20))},
      {"t.decresc", 0, 0,
       tcrescPlus(tcrescWordCalls(kTCrescDecrescGlyphs, 10, 20, 4), lineCall(78, 20, 138, 20))},
      {"t.cresc", 20, 2, tcrescPlus(tcrescWordCalls(kTCrescCrescGlyphs, 10, 20, 4), lineCall(62, 20, 90, 28))},
      // Shorter than its word: no line.
      {"t.cresc", 10, 0, tcrescWordCalls(kTCrescCrescGlyphs, 10, 20, 4)},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemText);
    qocDrawRecorder drawing;
    drawing.addLine(0, 0, 1, 1, 0, 0);  // emptied first
    EXPECT_EQ(tcrescFrom(c.itemText)->drawSpan(drawing, 10, 20, c.length, c.rows, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls);
  }
}

// The word only in the piece that holds the start; the line follows the
// centre line (4 rows: 8 at the middle, 16 at the end).
TEST(qocItemTCrescTest, PiecesOfALaidOutLine) {
  qocTestMusicFont font;
  auto item = tcrescFrom("t.cresc");
  item->spanRows = 4;
  qocDrawParams first;
  first.font = &font;
  first.results[1] = 200;
  first.resultFlags[0] = 1;
  first.startFraction = 0;
  first.endFraction = 0.5;
  qocDrawRecorder drawing;
  EXPECT_TRUE(item->drawInContextAlt(drawing, first));
  EXPECT_EQ(drawing.calls, tcrescPlus(tcrescWordCalls(kTCrescCrescGlyphs, 0, 0, 4), lineCall(52, 0, 200, 8)));

  qocDrawParams second;
  second.font = &font;
  second.results[1] = 200;
  second.resultFlags[1] = 1;
  second.startFraction = 0.5;
  second.endFraction = 1;
  second.setOverride(0, 1);
  EXPECT_TRUE(item->drawInContextAlt(drawing, second));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{rectCall(197, 13, 7, 7), lineCall(0, 8, 200, 16)}));
}

// With the second font the line runs above, at -(uy + uy/2), from the
// piece's end back to after the word.
TEST(qocItemTCrescTest, SecondFontPiece) {
  qocTestMusicFont font;
  auto item = tcrescFrom("t.cresc");
  qocDrawParams context;
  context.font = &font;
  context.results[1] = 200;
  context.resultFlags[0] = 1;
  qocDrawRecorder drawing;
  EXPECT_TRUE(item->drawInContextAlt2(drawing, context));
  EXPECT_EQ(drawing.calls, tcrescPlus(tcrescWordCalls(kTCrescCrescGlyphs, 0, 0, 11), lineCall(200, -6, 52, -6)));
  context.resultFlags[0] = 0;
  item->drawInContextAlt2(drawing, context);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(200, -6, 0, -6)}));
  context.resultFlags[0] = 1;
  context.results[1] = 50;
  item->drawInContextAlt2(drawing, context);
  EXPECT_EQ(drawing.calls, tcrescWordCalls(kTCrescCrescGlyphs, 0, 0, 11));
}

TEST(qocItemTCrescTest, HasNoLineEndsOfItsOwn) {
  qocTestMusicFont font;
  qocDrawArgs args;
  args.font = &font;
  args.endX = 100;
  qocItemTCresc item;
  qocDrawRecorder drawing;
  EXPECT_FALSE(item.drawLineStart(drawing, &args, 0));
  EXPECT_FALSE(item.drawLineEnd(drawing, &args, 0));
  EXPECT_TRUE(drawing.calls.empty());
}

// Start at (row 1, position 10), end at (row 3, position 30); move by 5
// positions and 2 rows. The word form's rows always move together; the
// hairpin's do not.
TEST(qocItemTCrescTest, RowsMoveTogether) {
  const struct {
    const char* itemText;
    int moveStart, moveEnd;
    int startPos, startRow, endPos, endRow;
  } cases[] = {
      {"t.cresc", 1, 1, 15, 3, 35, 5},
      {"t.cresc", 1, 0, 15, 3, 30, 5},
      {"t.cresc", 0, 1, 10, 3, 35, 5},
      {"t.cresc", 0, 0, 10, 1, 30, 3},
      {"cresc", 1, 0, 15, 3, 30, 3},
      {"cresc", 0, 1, 10, 1, 35, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.itemText << " " << c.moveStart << c.moveEnd);
    auto item = tcrescFrom(c.itemText);
    item->startPos = 10;
    item->startRow = 1;
    item->endPos = 30;
    item->endRow = 3;
    EXPECT_TRUE(item->movePoints(5, 2, (unsigned char)c.moveStart, (unsigned char)c.moveEnd));
    EXPECT_EQ(item->startPos, c.startPos);
    EXPECT_EQ(item->startRow, c.startRow);
    EXPECT_EQ(item->endPos, c.endPos);
    EXPECT_EQ(item->endRow, c.endRow);
  }

  qocItemTCresc word;
  word.endRow = 4;
  word.moveStart(3, -2);
  EXPECT_EQ(word.startPos, 3);
  EXPECT_EQ(word.startRow, -2);
  EXPECT_EQ(word.endRow, -2);
}

// Moving one end to another row takes the other row with it.
TEST(qocItemTCrescTest, EndPointRowGoesToBoth) {
  qocItemTCresc item;
  item.endPos = 40;
  item.setEndPoint(2, 0, 40, 5, nullptr);
  EXPECT_EQ(item.startRow, 5);
  EXPECT_EQ(item.endRow, 5);
  item.setEndPoint(1, 0, 0, -3, nullptr);
  EXPECT_EQ(item.startRow, -3);
  EXPECT_EQ(item.endRow, -3);
  item.setEndPoint(3, 0, 0, 7, nullptr);
  EXPECT_EQ(item.endRow, -3);
}

TEST(qocItemTCrescTest, KindAnswersAndCopies) {
  auto item = tcrescFrom("t.decresc\tnum.s=5\tlast.reset");
  EXPECT_EQ(item->typeCode, 52);
  EXPECT_EQ(item->defaultSpan(nullptr), 32);
  EXPECT_EQ(item->minimumSpan(nullptr), 4);
  EXPECT_EQ(item->styleCode(), 11);
  EXPECT_TRUE(item->isSpan());
  std::unique_ptr<qocItem> copy(item->clone());
  qocItemTCresc* same = dynamic_cast<qocItemTCresc*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->decresc, 1);
  EXPECT_EQ(same->lastReset, 1);
  EXPECT_EQ(same->paramPoint(1, 3), 5);
}

}  // namespace
