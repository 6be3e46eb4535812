// The frame item base: defaults, hit test, pointer dispatch and the value
// conversions that go through the value text.
#include "qoFrameItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFrameTestUtil.h"

using frametest::format;

namespace {

// Keeps its value text and records the pointer hooks it receives; every
// hook answers `answer`.
class ProbeItem : public qoFrameItem {
public:
  // The base item drops the text it is given, so the number conversions can only be tested on an
  // item that stores it.
  qoStr valueText() override { return stored; }
  bool setValueText(qoStr text) override {
    stored = text;
    return true;
  }
  // onPress is deliberately not overridden, so that a double click shows where the base sends it:
  // it arrives here as a click.
  bool onClick(int a, int b, int c, int d) override {
    calls.push_back(format("click %d %d %d %d", a, b, c, d));
    return answer;
  }
  bool onRelease(int a, int b, int c, int d) override {
    calls.push_back(format("release %d %d %d %d", a, b, c, d));
    return answer;
  }
  bool onMove(int x, int y) override {
    calls.push_back(format("move %d %d", x, y));
    return answer;
  }
  qoStr stored;
  std::vector<std::string> calls;
  bool answer = true;
};

TEST(qoFrameItem, Defaults) {
  qoFrameItem item;
  EXPECT_EQ(0, item.kind);
  EXPECT_EQ(-1, item.id);
  EXPECT_EQ(0, item.requestedPos.x);
  EXPECT_EQ(0, item.requestedPos.y);
  // Only the requested size has a default. The current size stays 0 x 0 until applyRect copies it
  // over.
  EXPECT_EQ(200, item.requestedSize.width);
  EXPECT_EQ(20, item.requestedSize.height);
  EXPECT_EQ(0, item.size.width);
  EXPECT_EQ(0, item.size.height);
  EXPECT_FALSE(item.hidden);
  EXPECT_FALSE(item.disabled);
  EXPECT_FALSE(item.groupOwned);
  EXPECT_EQ(nullptr, item.frame);
  EXPECT_EQ(nullptr, item.parent);
  EXPECT_EQ(0, item.reserved);
}

TEST(qoFrameItem, BaseHooksAnswerTheirFixedValues) {
  qoFrameItem item;
  EXPECT_STREQ("", item.valueText().text());
  EXPECT_TRUE(item.setValueText("5"));
  // The base accepts a value with true but does not keep it, so the text is still empty.
  EXPECT_STREQ("", item.valueText().text());
  EXPECT_TRUE(item.isReady());
  EXPECT_TRUE(item.onAttach(7));
  EXPECT_FALSE(item.onClick(1, 2, 3, 4));
  EXPECT_FALSE(item.onPress(1, 2, 3, 4));
  EXPECT_FALSE(item.onRelease(1, 2, 3, 4));
  EXPECT_FALSE(item.onMove(1, 2));
  EXPECT_TRUE(item.setOwnerFrame(reinterpret_cast<qoWinCtrFrame*>(0x1000)));
  EXPECT_EQ(reinterpret_cast<qoWinCtrFrame*>(0x1000), item.frame);
}

TEST(qoFrameItem, ApplyRectCopiesTheRequestedRectangle) {
  qoFrameItem item;
  item.requestedPos.set(12, 34);
  item.requestedSize.set(56, 78);
  EXPECT_TRUE(item.applyRect());
  EXPECT_EQ(12, item.pos.x);
  EXPECT_EQ(34, item.pos.y);
  EXPECT_EQ(56, item.size.width);
  EXPECT_EQ(78, item.size.height);
}

TEST(qoFrameItem, ContainsTheCurrentRectangleWithoutItsRightAndBottomEdges) {
  qoFrameItem item;
  item.requestedPos.set(10, 20);
  item.requestedSize.set(30, 5);
  item.applyRect();
  // The rectangle covers x 10 to 39 and y 20 to 24. Each false case lies one pixel beyond one of
  // the four edges.
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{10, 20, true}, {39, 24, true}, {40, 20, false}, {10, 25, false},
               {9, 22, false}, {20, 19, false}};
  for (const Case& c : cases) EXPECT_EQ(c.inside, item.contains(c.x, c.y)) << c.x << "," << c.y;
}

TEST(qoFrameItem, DispatchRoutesEachCodeToItsHook) {
  ProbeItem item;
  EXPECT_TRUE(item.dispatchPointer(1, 1, 2, 3, 4));  // double click through onPress
  EXPECT_TRUE(item.dispatchPointer(2, 5, 6, 7, 8));
  // A move hands on only the first two numbers; 11 and 12 are dropped.
  EXPECT_TRUE(item.dispatchPointer(3, 9, 10, 11, 12));
  EXPECT_TRUE(item.dispatchPointer(4, 13, 14, 15, 16));
  // Codes outside 1 to 4 answer false and reach no hook, as the expected list shows.
  EXPECT_FALSE(item.dispatchPointer(0, 1, 1, 1, 1));
  EXPECT_FALSE(item.dispatchPointer(5, 1, 1, 1, 1));
  std::vector<std::string> expected = {"click 1 2 3 4", "click 5 6 7 8", "move 9 10",
                                       "release 13 14 15 16"};
  EXPECT_EQ(expected, item.calls);
  // The result is the hook's own answer, so a handled code can still give false.
  item.answer = false;
  EXPECT_FALSE(item.dispatchPointer(2, 0, 0, 0, 0));
}

TEST(qoFrameItem, NumbersGoThroughTheValueText) {
  ProbeItem item;
  EXPECT_TRUE(item.setIntValue(-42));
  EXPECT_STREQ("-42", item.stored.text());
  EXPECT_EQ(-42, item.intValue());
  EXPECT_TRUE(item.setDoubleValue(1.5));
  // The text carries six decimals. 1.5 survives the way there and back exactly, but finer digits
  // would be lost.
  EXPECT_STREQ("1.500000", item.stored.text());
  EXPECT_DOUBLE_EQ(1.5, item.doubleValue());
  item.stored = "17abc";
  // Reading stops at the first character that is no digit, and a text without digits gives 0 and
  // no error.
  EXPECT_EQ(17, item.intValue());
  item.stored = "";
  EXPECT_EQ(0, item.intValue());
}

}  // namespace
