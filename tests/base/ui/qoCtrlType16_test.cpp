/*
 * Google Test cases for a horizontal bar that places, finds, presses, selects, draws and deletes
 * the elements put on it, with smaller tests for the bar's items and for the colour holder it uses
 * as a separator. Elements that log their calls are added to a bar, the bar is driven through its
 * own methods, and the log or the elements' rects are compared with exact values. The bar owns its
 * elements, so a test keeps raw pointers only to look at them and must not use them after a clear.
 * The last tests use real threads to show that the bar holds its lock while it calls an element or
 * reads its items.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType23.h"
#include "qoCtrlType3.h"
#include "qoDragTestUtil.h"
#include "qoStr.h"

namespace {

// An element of a chosen preferred width that logs what the bar does to it.
class SizedCtrl : public qoCtrl {
public:
  // A null log suits elements that are only measured, placed or deleted. The destructor tests for
  // null, but draw, setText, setState and the mouse handlers write to the log at once, so an
  // element that can receive those calls needs a real one.
  SizedCtrl(DragLog* log, int preferred, const char* name = "e")
      : log(log), preferred(preferred), name(name) {}
  ~SizedCtrl() override {
    if (log) log->push_back(name + " deleted");
  }
  int preferredWidth(qoDraw* draw) override {
    // Keeps the surface passed in, so a test can tell which one the bar measured on; the answer
    // does not depend on it.
    measuredOn = draw;
    return preferred;
  }
  bool onLayout() override {
    // Counts layout passes, so a test can show that the bar writes the rect itself and does not go
    // through the element's layout.
    ++layouts;
    return true;
  }
  bool draw(qoDraw*, int originX, int originY) override {
    log->push_back(name + " draw " + std::to_string(originX) + " " + std::to_string(originY));
    return true;
  }
  bool setText(qoStr text) override {
    log->push_back(name + " setText " + text.text());
    return textAnswer;
  }
  bool setState(bool on) override {
    log->push_back(name + " setState " + std::to_string(on));
    return stateAnswer;
  }
  int onMouseDown(qoCtrlEvent*) override {
    log->push_back(name + " down");
    return 1;
  }
  int onMouseUp(qoCtrlEvent*) override {
    log->push_back(name + " up");
    return 1;
  }

  DragLog* log;
  int preferred;
  std::string name;
  qoDraw* measuredOn = nullptr;
  int layouts = 0;
  // What setText and setState give back. Setting one to false shows whether the bar returns the
  // element's own result or a fixed true.
  bool textAnswer = true;
  bool stateAnswer = true;
};

// Records the bar's own painting; elements log their own.
class BarDrawLog : public qoDraw {
public:
  explicit BarDrawLog(DragLog* log) : log(log) {}
  bool fillBox(int x, int y, int w, int h, COLORREF colour, int mode) override {
    char line[96];
    // COLORREF keeps red in its lowest byte, so the hexadecimal text reads blue, green, red:
    // RGB(1, 2, 3) is logged as 030201.
    snprintf(line, sizeof(line), "fillBox %d %d %d %d %06lX %d", x, y, w, h,
             (unsigned long)colour, mode);
    log->push_back(line);
    return true;
  }
  bool roundFrame3d(int x, int y, int w, int h, COLORREF base, int amount) override {
    // The longest line fits: 12 characters for the name, 4 x 12 for the box, 9 for an eight-digit
    // colour and 12 for the amount make 81, plus the terminator.
    char line[96];
    snprintf(line, sizeof(line), "roundFrame3d %d %d %d %d %06lX %d", x, y, w, h,
             (unsigned long)base, amount);
    log->push_back(line);
    return true;
  }
  DragLog* log;
};

// Joins x, y, width and height with spaces, so one comparison covers the whole rect and a failure
// prints both rects in full.
std::string rectOf(const qoCtrl* e) {
  return std::to_string(e->rect.x) + " " + std::to_string(e->rect.y) + " " +
         std::to_string(e->rect.width) + " " + std::to_string(e->rect.height);
}

TEST(qoCtrlType16, StartsEmptyWithFourPixelMarginsAndGaps) {
  qoCtrlType16 bar;
  EXPECT_EQ(bar.kind, 16);
  EXPECT_EQ(bar.gap, 4);
  EXPECT_EQ(bar.marginX, 4);
  EXPECT_EQ(bar.marginY, 4);
  EXPECT_EQ(bar.barHeight, 26);
  EXPECT_EQ(bar.items.count(), 0);
  // With no items the sum is 2 x 4 - 4 = 4: the one gap is taken off even though no item added
  // any.
  EXPECT_EQ(bar.preferredBarWidth(), 4);  // 2 x marginX - gap
  EXPECT_TRUE(bar.setBarHeight(30));
  EXPECT_EQ(bar.barHeight, 30);
}

// Left items run from x + marginX with a gap after each; right items run back from x + w, with no
// margin at that end. In "both sides interleaved" the left edges are 10 + 4 = 14 and 14 + 40 + 4 =
// 58, the right ones 10 + 300 - 25 = 285 and 285 - 4 - 5 = 276. The two sides advance
// independently, so order matters only among items of the same side.
TEST(qoCtrlType16, LaysItemsOutFromTheLeftAndTheRight) {
  struct Item {
    // Side 1 is the left and side 2 the right; 0 and 3 are not placed. A width of 0 or less means
    // the preferred width, so -5 with a preferred 12 gives an element 12 wide.
    int side, width, preferred;
    bool visible;
    int x;  // expected left edge; -1: not placed
    int w;
  };
  struct Case {
    const char* name;
    int x, y, w, h;
    int marginX, marginY, gap;
    std::vector<Item> items;
  } cases[] = {
      {"two left items", 0, 0, 200, 26, 4, 4, 4,
       {{1, 50, 0, true, 4, 50}, {1, 30, 0, true, 58, 30}}},
      {"one right item", 0, 0, 200, 26, 4, 4, 4, {{2, 20, 0, true, 180, 20}}},
      {"right items run leftward", 0, 0, 200, 26, 4, 4, 4,
       {{2, 20, 0, true, 180, 20}, {2, 30, 0, true, 146, 30}}},
      {"both sides interleaved", 10, 0, 300, 26, 4, 4, 4,
       {{1, 40, 0, true, 14, 40}, {2, 25, 0, true, 285, 25}, {1, 10, 0, true, 58, 10},
        {2, 5, 0, true, 276, 5}}},
      {"width 0 takes the preferred width", 0, 0, 200, 26, 4, 4, 4,
       {{1, 0, 33, true, 4, 33}, {1, -5, 12, true, 41, 12}, {2, 0, 17, true, 183, 17}}},
      {"invisible items take no room", 0, 0, 200, 26, 4, 4, 4,
       {{1, 50, 0, false, -1, 0}, {1, 30, 0, true, 4, 30}, {2, 20, 0, false, -1, 0},
        {2, 10, 0, true, 190, 10}}},
      {"other sides are not placed", 0, 0, 200, 26, 4, 4, 4,
       {{3, 50, 0, true, -1, 0}, {0, 50, 0, true, -1, 0}, {1, 30, 0, true, 4, 30}}},
      {"own metrics", 20, 0, 100, 26, 6, 2, 1,
       {{1, 10, 0, true, 26, 10}, {1, 10, 0, true, 37, 10}, {2, 10, 0, true, 110, 10},
        {2, 10, 0, true, 99, 10}}},
  };
  for (const Case& c : cases) {
    DragLog log;
    qoCtrlType16 bar;
    // The metrics must be set before setBounds, which is the call that turns them into rects.
    bar.setMetrics(c.marginX, c.marginY, c.gap);
    std::vector<SizedCtrl*> elements;
    for (const Item& item : c.items) {
      SizedCtrl* e = new SizedCtrl(nullptr, item.preferred);
      // No case can place an element at this rect, so an item the bar skipped is told apart from
      // one it placed.
      e->rect.set(-1, -1, -1, -1);
      elements.push_back(e);
      // Every item gets id 1: placement must not depend on the ids being distinct.
      qoCtrlBarItem* added = bar.addItemEx(1, item.width, e, item.side);
      ASSERT_NE(added, nullptr);
      added->visible = item.visible;
    }
    EXPECT_TRUE(bar.setBounds(c.x, c.y, c.w, c.h));
    for (size_t i = 0; i < c.items.size(); ++i) {
      const Item& item = c.items[i];
      // A placed element is as high as the bar less both vertical margins: 26 - 2 x 4 = 18 with
      // the usual metrics, 26 - 2 x 2 = 22 in "own metrics".
      std::string expected = item.x < 0
          ? "-1 -1 -1 -1"
          : std::to_string(item.x) + " " + std::to_string(c.y + c.marginY) + " " +
                std::to_string(item.w) + " " + std::to_string(c.h - 2 * c.marginY);
      EXPECT_EQ(rectOf(elements[i]), expected) << c.name << ", item " << i;
      // Placed directly: the elements are not laid out again.
      EXPECT_EQ(elements[i]->layouts, 0) << c.name;
    }
    EXPECT_EQ(rectOf(&bar), std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                                std::to_string(c.w) + " " + std::to_string(c.h))
        << c.name;
  }
}

TEST(qoCtrlType16, PreferredWidthsAreMeasuredWithTheBarsFont) {
  qoCtrlType16 bar;
  SizedCtrl* e = new SizedCtrl(nullptr, 21);
  bar.addItem(1, e);
  bar.setBounds(0, 0, 100, 26);
  EXPECT_EQ(e->measuredOn, &bar.measure);

  ASSERT_TRUE(bar.setFont("ＭＳ Ｐゴシック", 9));
  // Text is only measured on this surface, not painted, so its 8 x 8 size does not limit textSize,
  // which answers more than 20 below.
  EXPECT_EQ(bar.measure.width(), 8);
  EXPECT_EQ(bar.measure.height(), 8);
  EXPECT_NE(bar.measure.font(), nullptr);
  qoCtrlBarItem* button = bar.addButton(9, "再生 Play", 0, 1);
  bar.setBounds(0, 0, 300, 26);
  int tw = bar.measure.textSize("再生 Play").width;
  EXPECT_GT(tw, 20);
  EXPECT_EQ(button->element->rect.width, tw + 20);  // a push button: text width + 20
  // Left margin 4, the first element's preferred width 21 and a gap of 4 put the button at x 29.
  EXPECT_EQ(button->element->rect.x, 4 + 21 + 4);
}

TEST(qoCtrlType16, PreferredBarWidthSumsEveryItemsWidth) {
  qoCtrlType16 bar;
  bar.addItemEx(1, 50, new SizedCtrl(nullptr, 0), 1);
  bar.addItemEx(2, 30, new SizedCtrl(nullptr, 0), 2);
  qoCtrlBarItem* hidden = bar.addItemEx(3, 0, new SizedCtrl(nullptr, 0), 1);
  // The fixed width of 40 does not enter the sum; the spacer adds its gap and nothing else.
  bar.addSpace(40, 1);  // no element: width 0
  // setBounds skips the hidden item, so this width of 10 survives it and still counts. The sum
  // therefore reads the elements' current rects and does not leave out invisible items.
  hidden->element->rect.set(0, 0, 10, 10);
  hidden->visible = false;
  bar.setBounds(0, 0, 200, 26);
  // 2 x 4 + (50 + 4) + (30 + 4) + (10 + 4) + (0 + 4) - 4
  EXPECT_EQ(bar.preferredBarWidth(), 110);
  bar.setMetrics(1, 4, 0);
  // 2 x 1 + 50 + 30 + 10 + 0 - 0 = 92; the vertical margin plays no part.
  EXPECT_EQ(bar.preferredBarWidth(), 92);
}

TEST(qoCtrlType16, MakersBuildTheirElements) {
  qoCtrlType16 bar;
  qoCtrlBarItem* label = bar.addLabel("音量");
  qoCtrlBarItem* labelEx = bar.addLabelEx(5, "右", 40, 2);
  qoCtrlBarItem* button = bar.addButton(9, "OK", 60, 2);
  qoCtrlBarItem* separator = bar.addSeparator(2);
  qoCtrlBarItem* space = bar.addSpace(12, 1);
  ASSERT_TRUE(label && labelEx && button && separator && space);
  EXPECT_EQ(bar.items.count(), 5);

  struct Case {
    qoCtrlBarItem* item;
    // A kind of -1 is this table's mark for an item without an element. The plain label, the
    // separator and the spacer all carry id 0, so that id does not single out one item.
    int id, width, side, kind;
  } cases[] = {{label, 0, 0, 1, 1},     {labelEx, 5, 40, 2, 1}, {button, 9, 60, 2, 3},
               {separator, 0, 4, 2, 23}, {space, 0, 12, 1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.item->id, c.id);
    EXPECT_EQ(c.item->fixedWidth, c.width);
    EXPECT_EQ(c.item->side, c.side);
    EXPECT_TRUE(c.item->visible);
    EXPECT_FALSE(c.item->selected);
    if (c.kind < 0) {
      EXPECT_EQ(c.item->element, nullptr);
    } else {
      ASSERT_NE(c.item->element, nullptr);
      EXPECT_EQ(c.item->element->kind, c.kind);
      EXPECT_EQ(c.item->element->id(), c.id);
    }
  }
  // The loop above has checked the kinds, 1 for both labels and 3 for the button, which is what
  // the casts here rely on.
  qoCtrlType1* l = static_cast<qoCtrlType1*>(label->element);
  EXPECT_STREQ(l->text().text(), "音量");
  EXPECT_EQ(l->alignment, 1);
  qoCtrlType1* r = static_cast<qoCtrlType1*>(labelEx->element);
  EXPECT_STREQ(r->text().text(), "右");
  EXPECT_EQ(r->alignment, 2);  // the side code
  qoCtrlType3* b = static_cast<qoCtrlType3*>(button->element);
  EXPECT_STREQ(b->label.text(), "OK");
}

TEST(qoCtrlType16, AddItemAppendsOnTheLeftAtThePreferredWidth) {
  DragLog log;
  qoCtrlType16 bar;
  SizedCtrl* e = new SizedCtrl(&log, 0);
  qoCtrlBarItem* item = bar.addItem(4, e);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->id, 4);
  EXPECT_EQ(item->fixedWidth, 0);
  EXPECT_EQ(item->side, 1);
  EXPECT_EQ(item->element, e);
  EXPECT_EQ(bar.items.get(0), item);
}

TEST(qoCtrlType16, ByIdentifierOperations) {
  DragLog log;
  qoCtrlType16 bar;
  SizedCtrl* a = new SizedCtrl(&log, 10, "a");
  SizedCtrl* b = new SizedCtrl(&log, 10, "b");
  bar.addItem(7, a);
  bar.addSpace(5, 1);
  bar.addItem(7, b);  // a second item with the same id is never found
  // Since b would answer false, the true from setElementState(7, true) below shows that the call
  // went to a.
  b->stateAnswer = false;

  EXPECT_EQ(bar.indexOf(7), 0);
  // The spacer is stored with id 0, so looking up 0 finds it at index 1.
  EXPECT_EQ(bar.indexOf(0), 1);
  EXPECT_EQ(bar.indexOf(99), -1);
  EXPECT_EQ(bar.itemById(7), bar.items.get(0));
  EXPECT_EQ(bar.itemById(99), nullptr);
  EXPECT_EQ(bar.elementById(7), a);
  EXPECT_EQ(bar.elementById(0), nullptr);  // the spacer has no element
  EXPECT_EQ(bar.elementById(99), nullptr);

  EXPECT_TRUE(bar.setElementText(7, "abc"));
  // False stands for two cases: no item has the id, or the item found has no element.
  EXPECT_FALSE(bar.setElementText(99, "x"));
  EXPECT_FALSE(bar.setElementText(0, "x"));
  a->textAnswer = false;
  EXPECT_FALSE(bar.setElementText(7, "def"));  // the element's own answer
  EXPECT_TRUE(bar.setElementState(7, true));
  EXPECT_FALSE(bar.setElementState(99, true));
  EXPECT_EQ(log, (DragLog{"a setText abc", "a setText def", "a setState 1"}));

  EXPECT_TRUE(bar.setElementDisabled(7, true));
  EXPECT_TRUE(a->disabled);
  EXPECT_FALSE(b->disabled);
  EXPECT_FALSE(bar.setElementDisabled(0, true));
  EXPECT_FALSE(bar.setElementDisabled(99, true));

  EXPECT_TRUE(bar.setItemVisible(7, false));
  EXPECT_FALSE(bar.items.get(0)->visible);
  EXPECT_FALSE(bar.setItemVisible(0, false));  // a spacer cannot be hidden
  EXPECT_TRUE(bar.items.get(1)->visible);
  EXPECT_FALSE(bar.setItemVisible(99, false));
}

TEST(qoCtrlType16, SetAllDisabledGoesByEachItemsId) {
  qoCtrlType16 bar;
  qoCtrlBarItem* one = bar.addItem(1, new SizedCtrl(nullptr, 10));
  qoCtrlBarItem* sep = bar.addSeparator(1);
  qoCtrlBarItem* two = bar.addItem(2, new SizedCtrl(nullptr, 10));
  // Added after the separator on purpose of order: both have id 0, and a lookup by id stops at the
  // first match, which here is the one with an element.
  bar.addSpace(5, 1);
  EXPECT_TRUE(bar.setAllDisabled(true));
  EXPECT_TRUE(one->element->disabled);
  EXPECT_TRUE(sep->element->disabled);
  EXPECT_TRUE(two->element->disabled);
  EXPECT_TRUE(bar.setAllDisabled(false));
  EXPECT_FALSE(one->element->disabled);
  EXPECT_FALSE(two->element->disabled);
}

TEST(qoCtrlType16, SelectionByIdentifier) {
  qoCtrlType16 bar;
  EXPECT_FALSE(bar.selectFirst());
  EXPECT_EQ(bar.selectedId(), 0);
  bar.addItem(3, new SizedCtrl(nullptr, 10));
  bar.addItem(7, new SizedCtrl(nullptr, 10));
  bar.addItem(7, new SizedCtrl(nullptr, 10));
  EXPECT_EQ(bar.selectedId(), 0);

  // select marks each item that has the id and unmarks the others, so both items with id 7 end up
  // selected.
  EXPECT_TRUE(bar.select(7));
  EXPECT_FALSE(bar.items.get(0)->selected);
  EXPECT_TRUE(bar.items.get(1)->selected);
  EXPECT_TRUE(bar.items.get(2)->selected);
  EXPECT_EQ(bar.selectedId(), 7);

  // A hidden selected item does not count.
  bar.items.get(1)->visible = false;
  bar.items.get(2)->visible = false;
  EXPECT_EQ(bar.selectedId(), 0);

  // Writing the visible field left the marks on the two hidden items in place; selectFirst has to
  // clear them as well as mark item 0.
  EXPECT_TRUE(bar.selectFirst());
  EXPECT_TRUE(bar.items.get(0)->selected);
  EXPECT_FALSE(bar.items.get(1)->selected);
  EXPECT_EQ(bar.selectedId(), 3);
  // An unknown id is no failure: the call answers true and leaves nothing selected. selectedId
  // reports that as 0, the same value a selected item with id 0 would give.
  EXPECT_TRUE(bar.select(99));
  EXPECT_EQ(bar.selectedId(), 0);
}

// A bar (0, 0, 200, 26) with a pressable element (id 9) at x 4..33, a
// separator at 38..41 and an element on the right at 170..199 (id 5).
struct PressFixture : public ::testing::Test {
  PressFixture() : host(&log) {
    pressable = new RecCtrl(&log, &event);
    right = new RecCtrl(&log, &event);
    bar.addItemEx(9, 30, pressable, 1);
    bar.addSeparator(1);
    bar.addItemEx(5, 30, right, 2);
    bar.setBounds(0, 0, 200, 26);
    event.window = &host;
    event.pointerId = qoCtrlEvent::kMousePointer;
  }
  // Rewrites the one event that the elements also point to and returns its address, so a pointer
  // from an earlier call shows the new position too.
  qoCtrlEvent* at(int kind, int x, int y) {
    event.kind = kind;
    event.x = x;
    event.y = y;
    return &event;
  }

  // Members are destroyed in reverse order, so the bar and the elements it owns go before the
  // event, the host and the log that those elements were given.
  DragLog log;
  DragHostWin host;
  qoCtrlEvent event;
  qoCtrlType16 bar;
  // Both elements belong to the bar; these pointers dangle once bar.clear() has run.
  RecCtrl* pressable;
  RecCtrl* right;
};

TEST_F(PressFixture, APressedElementFollowsThePointerUntilRelease) {
  EXPECT_EQ(bar.onMouseDown(at(qoCtrlEvent::kPress, 10, 10)), 9);
  EXPECT_EQ(bar.drags.count(), 1);
  // x 120 is far outside the element's 4..33, so the answer 1 comes from the open drag and not
  // from a hit test.
  EXPECT_EQ(bar.onMouseMove(at(qoCtrlEvent::kMove, 120, 10)), 1);
  EXPECT_EQ(bar.onMouseUp(at(qoCtrlEvent::kRelease, 120, 10)), 1);
  // The order is part of the check: the element hears of the press before the pointer is captured,
  // and of the release before the capture ends.
  EXPECT_EQ(log, (DragLog{"down 10 10", "capture", "up 120 10", "release"}));
  EXPECT_EQ(bar.drags.count(), 0);
  // Without a press nothing follows.
  EXPECT_EQ(bar.onMouseMove(at(qoCtrlEvent::kMove, 10, 10)), 0);
  EXPECT_EQ(bar.onMouseUp(at(qoCtrlEvent::kRelease, 10, 10)), 0);
}

// A holder that lets the bar go while a button is down ends its presses
// as their releases would.
TEST_F(PressFixture, ReleasePressesEndsEveryPressDrag) {
  EXPECT_EQ(bar.pressAt(at(qoCtrlEvent::kPress, 10, 10)), 9);
  EXPECT_TRUE(bar.releasePresses());
  EXPECT_EQ(log, (DragLog{"down 10 10", "capture", "up 10 10", "release"}));
  EXPECT_EQ(bar.drags.count(), 0);
  // The late release finds nothing left to end.
  EXPECT_EQ(bar.onMouseUp(at(qoCtrlEvent::kRelease, 10, 10)), 0);
  log.clear();
  // With no press open the call still answers true and reaches no element.
  EXPECT_TRUE(bar.releasePresses());
  EXPECT_TRUE(log.empty());
}

TEST_F(PressFixture, PressesThatNoElementTakes) {
  // The answer 0 has two sources. At (39, 10) the separator lies under the pointer, but its id is
  // 0; at (100, 10) and (10, 2) there is no element, y 2 being above the 4-pixel margin. The last
  // case is the counterpart, a press that is taken and answers the element's id.
  struct Case {
    const char* name;
    int x, y;
    int answer;
  } cases[] = {
      {"the separator (id 0)", 39, 10, 0},
      {"empty room between items", 100, 10, 0},
      {"the top margin", 10, 2, 0},
      {"the right element", 180, 10, 5},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(bar.pressAt(at(qoCtrlEvent::kPress, c.x, c.y)), c.answer) << c.name;
    // Ends the drag a taken press has opened, so it does not carry over into the next case.
    bar.onMouseUp(at(qoCtrlEvent::kRelease, c.x, c.y));
  }
  EXPECT_EQ(bar.drags.count(), 0);

  bar.setItemVisible(9, false);
  EXPECT_EQ(bar.pressAt(at(qoCtrlEvent::kPress, 10, 10)), 0);
  // Shown again first, so that only the disabled state can turn the next press away.
  bar.setItemVisible(9, true);
  bar.setElementDisabled(9, true);
  EXPECT_EQ(bar.pressAt(at(qoCtrlEvent::kPress, 10, 10)), 0);
  EXPECT_EQ(bar.drags.count(), 0);
}

TEST_F(PressFixture, HitTestsFindTheFirstVisibleElement) {
  EXPECT_EQ(bar.elementAt(10, 10), pressable);
  EXPECT_EQ(bar.itemAt(10, 10), bar.items.get(0));
  EXPECT_EQ(bar.elementAt(39, 10), bar.items.get(1)->element);
  EXPECT_EQ(bar.elementAt(100, 10), nullptr);
  EXPECT_EQ(bar.itemAt(100, 10), nullptr);
  // Layout leaves a hidden item's rect as it was, so (10, 10) still lies inside it; the visible
  // flag is what keeps it from being found.
  bar.setItemVisible(9, false);
  EXPECT_EQ(bar.elementAt(10, 10), nullptr);
}

TEST_F(PressFixture, ClearDuringAPressLeavesNoDragOnTheDeletedElement) {
  class DyingCtrl : public RecCtrl {
  public:
    DyingCtrl(DragLog* log, const qoCtrlEvent* event) : RecCtrl(log, event), out(log) {}
    ~DyingCtrl() override { out->push_back("deleted"); }
    DragLog* out;
  };
  // Deletes the fixture's own two elements, so pressable and right must not be used below.
  bar.clear();
  DyingCtrl* dying = new DyingCtrl(&log, &event);
  bar.addItemEx(4, 30, dying, 1);
  bar.setBounds(0, 0, 200, 26);
  ASSERT_EQ(bar.pressAt(at(qoCtrlEvent::kPress, 10, 10)), 4);
  EXPECT_TRUE(bar.clear());
  EXPECT_EQ(bar.items.count(), 0);
  EXPECT_EQ(bar.drags.count(), 0);
  // The release finds no drag, so it reaches no deleted element.
  EXPECT_EQ(bar.onMouseUp(at(qoCtrlEvent::kRelease, 10, 10)), 0);
  // There is no "up" and no "release" entry: unlike releasePresses, clear drops the drag without
  // ending the press on the element.
  EXPECT_EQ(log, (DragLog{"down 10 10", "capture", "deleted"}));
}

TEST(qoCtrlType16, DrawsTheBackgroundTheElementsAndTheSelectionFrame) {
  DragLog log;
  // Declared before the bar, so it outlives the bar that keeps a pointer to it as owner.
  qoColorSet look;
  look.colours[1] = RGB(1, 2, 3);
  look.colours[39] = RGB(9, 9, 9);
  qoCtrlType16 bar;
  bar.setOwner(&look);
  bar.addItemEx(1, 30, new SizedCtrl(&log, 0, "a"), 1);
  bar.addItemEx(2, 20, new SizedCtrl(&log, 0, "b"), 1);
  bar.addItemEx(3, 20, new SizedCtrl(&log, 0, "hidden"), 1);
  bar.addSpace(10, 1);
  bar.setItemVisible(3, false);
  bar.setBounds(50, 60, 200, 26);
  bar.select(2);
  BarDrawLog draw(&log);
  EXPECT_TRUE(bar.draw(&draw, 40, 30));
  // b starts at x = 50 + 4 + 30 + 4 = 88 and y = 60 + 4 = 64, and is 20 wide and 26 - 2 x 4 = 18
  // high. Two pixels more on each side give 86, 62, 24, 22. The origin (40, 30) is passed to the
  // elements only, and the frame comes last so that no element paints over it.
  DragLog expected = {
      "fillBox 50 60 200 26 030201 0",  // the bar's rect as it is, not moved by the origin
      "a draw 40 30",
      "b draw 40 30",
      "roundFrame3d 86 62 24 22 090909 0",  // b at (88, 64, 20, 18), grown by 2
  };
  EXPECT_EQ(log, expected);

  log.clear();
  // Takes away the background fill alone; the elements and the selection frame are still drawn.
  bar.setOpaque(false);
  bar.draw(&draw, 0, 0);
  EXPECT_EQ(log, (DragLog{"a draw 0 0", "b draw 0 0", "roundFrame3d 86 62 24 22 090909 0"}));
}

TEST(qoCtrlType16, AttachWithFontGivesEveryElementTheOwner) {
  qoColorSet look;
  qoCtrlType16 bar;
  qoCtrlBarItem* a = bar.addItem(1, new SizedCtrl(nullptr, 10));
  // A spacer between the two elements checks that handing on the owner gets past an item that has
  // no element.
  bar.addSpace(3, 1);
  qoCtrlBarItem* b = bar.addSeparator(2);
  EXPECT_TRUE(bar.attachWithFont(&look, "ＭＳ Ｐゴシック", 9));
  EXPECT_EQ(bar.owner, &look);
  EXPECT_EQ(a->element->owner, &look);
  EXPECT_EQ(b->element->owner, &look);
  EXPECT_NE(bar.measure.font(), nullptr);
}

TEST(qoCtrlType16, ClearAndTheDestructorDeleteEveryElement) {
  DragLog log;
  {
    qoCtrlType16 bar;
    bar.addItem(1, new SizedCtrl(&log, 10, "a"));
    bar.addSpace(3, 1);
    bar.addItem(2, new SizedCtrl(&log, 10, "b"));
    EXPECT_TRUE(bar.clear());
    EXPECT_EQ(log, (DragLog{"a deleted", "b deleted"}));
    EXPECT_EQ(bar.items.count(), 0);
    // Added after the clear, so the "c deleted" entry can only come from the bar's destructor at
    // the end of this block.
    bar.addItem(3, new SizedCtrl(&log, 10, "c"));
  }
  EXPECT_EQ(log, (DragLog{"a deleted", "b deleted", "c deleted"}));
}

TEST(qoCtrlBarItem, OwnsItsElementAndSetsItsRectDirectly) {
  DragLog log;
  qoCtrlBarItem empty;
  EXPECT_EQ(empty.id, -1);
  EXPECT_EQ(empty.fixedWidth, 0);
  EXPECT_EQ(empty.element, nullptr);
  EXPECT_EQ(empty.side, 1);
  EXPECT_TRUE(empty.visible);
  EXPECT_FALSE(empty.selected);
  EXPECT_EQ(empty.width(), 0);
  // Without an element there is nowhere to put the rect, yet the call answers true, so a spacer
  // does not look like a failure.
  EXPECT_TRUE(empty.setRect(1, 2, 3, 4));

  SizedCtrl* e = new SizedCtrl(&log, 0);
  {
    // The item deletes e when this block ends, so e must not be used after it.
    qoCtrlBarItem item(6, 0, e, 2);
    EXPECT_TRUE(item.setRect(5, 6, 70, 8));
    EXPECT_EQ(rectOf(e), "5 6 70 8");
    EXPECT_EQ(e->layouts, 0);
    // The width is read from the element's rect, hence 70, although the item's fixed width is 0.
    EXPECT_EQ(item.width(), 70);
  }
  EXPECT_EQ(log, DragLog{"e deleted"});
}

TEST(qoCtrlType23, HoldsAColourWithItsShades) {
  qoCtrlType23 holder;
  EXPECT_EQ(holder.kind, 23);
  EXPECT_EQ(holder.span, 4);
  EXPECT_EQ(holder.inset, 2);
  // The system's button face colour depends on the machine's settings, so it is read here and not
  // written as a number.
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(holder.colour, face);

  EXPECT_TRUE(holder.setColour(RGB(250, 10, 100)));
  EXPECT_EQ(holder.colour, RGB(250, 10, 100));
  // Each channel moves by 30 and stops at the ends of 0..255: 250 + 30 becomes 255 in the light
  // shade, and 10 - 30 becomes 0 in the dark one.
  EXPECT_EQ(holder.light, RGB(255, 40, 130));
  EXPECT_EQ(holder.dark, RGB(220, 0, 70));

  qoCtrlType23 copy;
  copy.setId(3);
  EXPECT_TRUE(copy.copyFrom(&holder));
  EXPECT_EQ(copy.colour, holder.colour);
  EXPECT_EQ(copy.light, holder.light);
  EXPECT_EQ(copy.dark, holder.dark);
  EXPECT_EQ(copy.id(), 3);  // only its own fields
  qoCtrl plain;
  // A plain control is refused as a source, and the answer is false.
  EXPECT_FALSE(copy.copyFrom(&plain));

  DragLog log;
  BarDrawLog draw(&log);
  holder.setBounds(0, 0, 4, 20);
  EXPECT_TRUE(holder.draw(&draw, 0, 0));
  EXPECT_TRUE(log.empty());  // it paints nothing
}

// ---- Threads ----

// Runs fn on a thread of its own; waits are bounded.
class Worker {
public:
  explicit Worker(std::function<void()> fn) : fn(std::move(fn)) {
    // Started in the body, when fn is already initialised; run could otherwise call an empty
    // function. The thread gets this object's address, so a Worker has to stay where it was built
    // until the thread ends.
    thread = CreateThread(nullptr, 0, &Worker::run, this, 0, nullptr);
  }
  ~Worker() {
    if (!thread) return;
    // The thread runs the fn stored in this object, and closing the handle does not stop it, so
    // the destructor waits first. fn has to end within these ten seconds.
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
  }
  // True when the thread ended within ms.
  bool finishedWithin(DWORD ms) { return thread && WaitForSingleObject(thread, ms) == WAIT_OBJECT_0; }

  HANDLE thread;

private:
  static DWORD WINAPI run(LPVOID self) {
    static_cast<Worker*>(self)->fn();
    return 0;
  }
  std::function<void()> fn;
};

// True when some thread other than a fresh one holds the lock.
bool heldElsewhere(qoLock& lock) {
  std::atomic<bool> entered(false);
  // A new thread owns no lock, so enterIfFree fails on it whenever another thread holds the lock,
  // the calling thread included. If it does get in, it leaves at once and the bar's state is
  // unchanged.
  Worker probe([&] {
    if (lock.enterIfFree()) {
      entered = true;
      lock.leave();
    }
  });
  // The wait also makes sure that entered has its final value before it is read.
  EXPECT_TRUE(probe.finishedWithin(10000));
  return !entered;
}

// Notes, at each call the bar makes on it, whether the bar's lock is held.
class LockProbe : public qoCtrl {
public:
  LockProbe(qoCtrlType16* bar, DragLog* seen) : bar(bar), seen(seen) {}
  // Deletion is noted too, which reads the bar's lock, so the bar must still be alive when the
  // probe is deleted.
  ~LockProbe() override { note("deleted"); }
  bool setText(qoStr) override { return note("setText"); }
  bool setState(bool) override { return note("setState"); }
  bool setDisabled(bool on) override {
    note("setDisabled");
    // Passed on to the base class, as in setOwner and hitTest, so the bar sees a control that
    // behaves normally apart from the note.
    return qoCtrl::setDisabled(on);
  }
  bool setOwner(qoColorSet* o) override {
    note("setOwner");
    return qoCtrl::setOwner(o);
  }
  int preferredWidth(qoDraw*) override {
    note("preferredWidth");
    // With the default margins and a bar 26 high this puts the probe at x 4..33 and y 4..21, where
    // the event at (10, 10) hits it.
    return 30;
  }
  bool hitTest(int x, int y) override {
    note("hitTest");
    return qoCtrl::hitTest(x, y);
  }
  bool draw(qoDraw*, int, int) override { return note("draw"); }
  int onMouseDown(qoCtrlEvent*) override { return note("down") ? 1 : 0; }
  int onMouseUp(qoCtrlEvent*) override { return note("up") ? 1 : 0; }

  bool note(const char* what) {
    // The capitals matter: the test searches for "UNLOCKED", which a case-sensitive search does
    // not find in "locked".
    seen->push_back(std::string(what) + (heldElsewhere(bar->lock) ? " locked" : " UNLOCKED"));
    return true;
  }
  qoCtrlType16* bar;
  DragLog* seen;
};

TEST(qoCtrlType16, HoldsItsLockWhileItUsesAnElement) {
  struct Case {
    const char* name;
    std::function<void(qoCtrlType16&, qoCtrlEvent&)> run;
    const char* expected;
  } cases[] = {
      {"setElementText", [](qoCtrlType16& b, qoCtrlEvent&) { b.setElementText(3, "x"); },
       "setText locked"},
      {"setElementState", [](qoCtrlType16& b, qoCtrlEvent&) { b.setElementState(3, true); },
       "setState locked"},
      {"setElementDisabled",
       [](qoCtrlType16& b, qoCtrlEvent&) { b.setElementDisabled(3, true); },
       "setDisabled locked"},
      {"setAllDisabled", [](qoCtrlType16& b, qoCtrlEvent&) { b.setAllDisabled(true); },
       "setDisabled locked"},
      {"setBounds", [](qoCtrlType16& b, qoCtrlEvent&) { b.setBounds(0, 0, 100, 26); },
       "preferredWidth locked"},
      {"elementAt", [](qoCtrlType16& b, qoCtrlEvent&) { b.elementAt(10, 10); }, "hitTest locked"},
      {"itemAt", [](qoCtrlType16& b, qoCtrlEvent&) { b.itemAt(10, 10); }, "hitTest locked"},
      {"pressAt", [](qoCtrlType16& b, qoCtrlEvent& e) { b.pressAt(&e); }, "down locked"},
      {"onMouseUp",
       [](qoCtrlType16& b, qoCtrlEvent& e) {
         // The release reaches the element only through a drag, so a press has to open one first.
         b.onMouseDown(&e);
         b.onMouseUp(&e);
       },
       "up locked"},
      {"draw",
       [](qoCtrlType16& b, qoCtrlEvent&) {
         qoDraw target;
         b.draw(&target, 0, 0);
       },
       "draw locked"},
      {"attachWithFont",
       [](qoCtrlType16& b, qoCtrlEvent&) { b.attachWithFont(nullptr, "Arial", 9); },
       "setOwner locked"},
      {"clear", [](qoCtrlType16& b, qoCtrlEvent&) { b.clear(); }, "deleted locked"},
  };
  for (const Case& c : cases) {
    DragLog seen;
    qoCtrlEvent event;
    event.x = 10;
    event.y = 10;
    {
      qoCtrlType16 bar;
      bar.addItemEx(3, 0, new LockProbe(&bar, &seen), 1);  // preferred width 30
      bar.setBounds(0, 0, 100, 26);
      // Drops the notes made while the bar was set up, such as preferredWidth from setBounds;
      // otherwise they could satisfy a case whose own call did nothing.
      seen.clear();
      c.run(bar, event);
      // Deletes the probe while the bar is still whole, as the probe's destructor looks at the
      // bar's lock. In the "clear" case nothing is left to delete here.
      bar.clear();
    }
    // Two conditions per case: the expected call was made under the lock, and no call at all was
    // made without it.
    EXPECT_NE(std::find(seen.begin(), seen.end(), c.expected), seen.end()) << c.name;
    EXPECT_EQ(std::find_if(seen.begin(), seen.end(),
                           [](const std::string& s) { return s.find("UNLOCKED") != s.npos; }),
              seen.end())
        << c.name;
  }
}

// While the interface thread is inside an element's operation, a clear from
// another thread waits, and the element is deleted only after the operation
// returned.
TEST(qoCtrlType16, AClearFromAnotherThreadWaitsForTheElementInUse) {
  class InUse : public qoCtrl {
  public:
    InUse(qoCtrlType16* bar, DragLog* log, Worker** clearer)
        : bar(bar), log(log), clearer(clearer) {}
    ~InUse() override { log->push_back("deleted"); }
    bool setText(qoStr) override {
      // Only locals from here on: were the clear not held back, this
      // element would be gone before the call returns.
      qoCtrlType16* b = bar;
      DragLog* out = log;
      Worker** started = clearer;
      out->push_back("setText begins");
      *started = new Worker([b] { b->clear(); });
      // setText runs inside the bar's setElementText, so the other thread's clear should still be
      // blocked when these 100 ms are over. The wait must stay bounded, because the clear cannot
      // go on before this method returns.
      bool finished = (*started)->finishedWithin(100);
      out->push_back(finished ? "clear finished early" : "clear waits");
      out->push_back("setText ends");
      return true;
    }
    qoCtrlType16* bar;
    DragLog* log;
    Worker** clearer;
  };
  DragLog log;
  Worker* clearer = nullptr;
  qoCtrlType16 bar;
  bar.addItem(8, new InUse(&bar, &log, &clearer));
  bar.addItem(9, new qoCtrl());
  EXPECT_TRUE(bar.setElementText(8, "x"));
  ASSERT_NE(clearer, nullptr);
  // The lock is free again once setElementText has returned, so the held-back clear can now run to
  // its end.
  EXPECT_TRUE(clearer->finishedWithin(10000));
  delete clearer;
  // Two threads write to this log without a lock of its own. The bar's lock keeps them apart:
  // "deleted" can be added only after setText has returned.
  EXPECT_EQ(log, (DragLog{"setText begins", "clear waits", "setText ends", "deleted"}));
  EXPECT_EQ(bar.items.count(), 0);
}

// Operations that read only the items wait as well while another thread
// holds the bar.
TEST(qoCtrlType16, ByIdentifierReadsWaitForTheLock) {
  qoCtrlType16 bar;
  bar.addItem(3, new qoCtrl());
  bar.addItem(4, new qoCtrl());
  std::atomic<int> done(0);
  std::vector<std::function<void()>> ops = {
      [&] { bar.indexOf(4); },        [&] { bar.itemById(4); },
      [&] { bar.elementById(4); },    [&] { bar.select(4); },
      [&] { bar.selectedId(); },      [&] { bar.selectFirst(); },
      [&] { bar.setItemVisible(4, true); },
      [&] { bar.preferredBarWidth(); },
      [&] { bar.setMetrics(4, 4, 4); },
      [&] { bar.addSpace(3, 1); },
  };
  std::vector<Worker*> workers;
  // Taken before the first worker starts, so that none of them can slip through ahead of the lock.
  bar.lock.enter();
  for (auto& op : ops) {
    // op refers to the element inside ops, not to a copy, so ops must keep its size and outlive
    // the workers.
    workers.push_back(new Worker([&done, &op] {
      op();
      ++done;
    }));
  }
  std::vector<HANDLE> handles;
  for (Worker* w : workers) handles.push_back(w->thread);
  // Bounded: none may finish while the lock is held.
  DWORD waited = WaitForMultipleObjects((DWORD)handles.size(), handles.data(), FALSE, 100);
  EXPECT_EQ(waited, (DWORD)WAIT_TIMEOUT);
  EXPECT_EQ(done.load(), 0);
  bar.lock.leave();
  for (Worker* w : workers) {
    EXPECT_TRUE(w->finishedWithin(10000));
    delete w;
  }
  // Each operation has run once after the release, in whatever order the threads got the lock,
  // which shows they were waiting and had not failed.
  EXPECT_EQ(done.load(), (int)ops.size());
}

}  // namespace
