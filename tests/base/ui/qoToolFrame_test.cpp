/*
 * Checks a tool frame from its default values through adding, laying out, finding and drawing its
 * items. The frame owns its items, and layoutItems gives them their places in a row, which the hit
 * tests and the drawing then rely on. Layout and hit tests need no icon sheet, so their frames
 * stand alone; the drawing tests take their frame from a registry that holds a marked sheet. Most
 * expected numbers follow from a margin of 4 pixels and items of 24.
 */
#include "qoToolFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoBitmapTestUtil.h"
#include "qoToolData.h"
#include "qoToolItem.h"
#include "qoToolTestUtil.h"

namespace {

TEST(qoToolFrame, Defaults) {
  qoToolFrame frame;
  EXPECT_EQ(frame.items.count(), 0);
  EXPECT_EQ(frame.userValue1, 0);
  EXPECT_EQ(frame.userValue2, 0);
  EXPECT_EQ(frame.name.length(), 0);
  EXPECT_TRUE(frame.userFlag1);
  EXPECT_FALSE(frame.userFlag2);
  // Red, green and blue are equal in both greys, so the byte order of a colour value makes no
  // difference here.
  EXPECT_EQ(frame.faceColour, 0xDCDCDCu);
  EXPECT_EQ(frame.frameColour, 0xC8C8C8u);
  EXPECT_EQ(frame.textColour, 0u);
  EXPECT_EQ(frame.position.x, 0);
  EXPECT_EQ(frame.position.y, 0);
  EXPECT_EQ(frame.size.width, 0);
  EXPECT_EQ(frame.size.height, 0);
  EXPECT_EQ(frame.registry, nullptr);
}

TEST(qoToolFrame, AddItemBindsTheItemAndTakesIt) {
  std::vector<std::string> deleted;
  qoToolData data;
  qoToolFrame frame;
  // A frame made by hand has no registry. It is set before the add, and the item is then expected
  // to carry the same pointer.
  frame.registry = &data;
  CountedItem* item = new CountedItem(&deleted, "a");

  EXPECT_EQ(frame.addItem(9, "名前", item), item);

  EXPECT_EQ(item->registry, &data);
  EXPECT_EQ(item->frame, &frame);
  EXPECT_EQ(item->id, 9);
  EXPECT_EQ(item->text, "名前");
  // A new item has size 0 x 0; the 24 x 24 box is given to it by addItem.
  EXPECT_EQ(item->size.width, 24);
  EXPECT_EQ(item->size.height, 24);
  ASSERT_EQ(frame.items.count(), 1);
  EXPECT_EQ(frame.items.get(0), item);
  EXPECT_TRUE(deleted.empty());
}

TEST(qoToolFrame, AddIconAndAddPageCounterAppendTheirKinds) {
  qoToolData data;
  qoToolFrame frame;
  frame.registry = &data;

  qoToolItem* icon = frame.addIcon(1, "先頭ページ", 17);
  qoToolItem* counter = frame.addPageCounter(3, "ページ数");

  ASSERT_NE(icon, nullptr);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(icon->kind, 1);
  // The cast relies on the kind: 1 stands for an icon and 2 for a page counter.
  EXPECT_EQ(static_cast<qoToolIcon*>(icon)->iconIndex, 17);
  EXPECT_EQ(icon->id, 1);
  EXPECT_EQ(icon->text, "先頭ページ");
  EXPECT_EQ(icon->registry, &data);
  EXPECT_EQ(counter->kind, 2);
  EXPECT_EQ(counter->id, 3);
  EXPECT_EQ(counter->frame, &frame);
  EXPECT_EQ(counter->size.width, 24);
  ASSERT_EQ(frame.items.count(), 2);
  EXPECT_EQ(frame.items.get(0), icon);
  EXPECT_EQ(frame.items.get(1), counter);
}

TEST(qoToolFrame, ClearItemsDeletesEachItemOnceInListOrder) {
  std::vector<std::string> deleted;
  {
    qoToolFrame frame;
    frame.addItem(1, "", new CountedItem(&deleted, "a"));
    frame.addItem(2, "", new CountedItem(&deleted, "b"));
    // Clearing empties the list but leaves the frame usable, so another item can be added
    // afterwards and is deleted with the frame.
    EXPECT_TRUE(frame.clearItems());
    EXPECT_EQ(frame.items.count(), 0);
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b"}));

    frame.addItem(3, "", new CountedItem(&deleted, "c"));
  }
  // The destructor deletes what is left.
  EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c"}));
}

// ---- layout ----

struct LayoutCase {
  const char* name;
  int icons;
  bool fitWidth, fitHeight;
  std::vector<int> xs;
  int width, height;  // expected frame size (preset 50 x 10)
};

class qoToolFrameLayout : public ::testing::TestWithParam<LayoutCase> {};

// The frame starts at 50 x 10, so a side that is not fitted must still show its preset value
// afterwards. Whether the frame is fitted has no influence on where the items go.
TEST_P(qoToolFrameLayout, PlacesIconsInARowAndFitsTheFrame) {
  const LayoutCase& c = GetParam();
  qoBitmap target(200, 50);
  qoToolFrame frame;
  frame.size.set(50, 10);
  for (int i = 0; i < c.icons; ++i) frame.addIcon(i + 1, "", i);

  EXPECT_TRUE(frame.layoutItems(target, c.fitWidth, c.fitHeight));

  // A fatal check, because the loop below uses the item number as an index into the expected
  // positions.
  ASSERT_EQ(frame.items.count(), (int)c.xs.size());
  for (int i = 0; i < frame.items.count(); ++i) {
    EXPECT_EQ(frame.items.get(i)->position.x, c.xs[i]) << "item " << i;
    EXPECT_EQ(frame.items.get(i)->position.y, 4) << "item " << i;
  }
  EXPECT_EQ(frame.size.width, c.width);
  EXPECT_EQ(frame.size.height, c.height);
}

// Item i starts at 4 + 28 * i: a margin of 4, then 24 for each icon and 4 after it. Three icons
// end at 60 + 24 + 4 = 88, and the height is 4 + 24 + 4 = 32. Without items just the left margin
// remains, so the width is 4, while the height is still 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, qoToolFrameLayout,
    ::testing::Values(LayoutCase{"ThreeIconsFitted", 3, true, true, {4, 32, 60}, 88, 32},
                      LayoutCase{"WidthOnly", 3, true, false, {4, 32, 60}, 88, 10},
                      LayoutCase{"HeightOnly", 3, false, true, {4, 32, 60}, 50, 32},
                      LayoutCase{"SizeKept", 2, false, false, {4, 32}, 50, 10},
                      LayoutCase{"OneIcon", 1, true, true, {4}, 32, 32},
                      LayoutCase{"Empty", 0, true, true, {}, 4, 32}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(qoToolFrame, LayoutMeasuresThePageCounterFirst) {
  qoBitmap target(200, 50);
  target.setFontFace("ＭＳ ゴシック", 12, 0, 0, 1);
  // The expected width is measured in the counter's own font, plus its margin of 1 pixel on both
  // sides.
  int counterWidth = target.textSize("2/7").width + 2;
  target.releaseFont();

  qoToolFrame frame;
  frame.addIcon(1, "", 1);
  qoToolPageCounter* counter = static_cast<qoToolPageCounter*>(frame.addPageCounter(2, ""));
  frame.addIcon(3, "", 3);
  counter->setPageCount(7);
  // Pages count from 0, so one step from the start gives page 1, shown as 2/7.
  counter->stepPage(1);

  frame.layoutItems(target, true, true);

  EXPECT_EQ(counter->size.width, counterWidth);
  EXPECT_EQ(frame.items.get(0)->position.x, 4);
  EXPECT_EQ(frame.items.get(1)->position.x, 32);
  // The icon after the counter shows the order of steps: placed before the counter was measured,
  // it would stand at 32 + 24 + 4 = 60 whatever the text.
  EXPECT_EQ(frame.items.get(2)->position.x, 32 + counterWidth + 4);
  EXPECT_EQ(frame.size.width, 32 + counterWidth + 4 + 24 + 4);
  EXPECT_EQ(frame.size.height, 32);
}

// ---- hit tests ----

struct HitCase {
  int x, y;
  bool inside;
  // 0 stands for no item, which is why the items of this fixture have ids from 11 on.
  int id;
};

class qoToolFrameHit : public ::testing::TestWithParam<HitCase> {
protected:
  // Three icons at (100, 50): items at x 104..127, 132..155, 160..183 and
  // y 54..77 in a frame of 88 x 32.
  void SetUp() override {
    // The bitmap is needed for the layout alone and is gone before the test body runs; the frame
    // keeps the positions and sizes.
    qoBitmap target(200, 50);
    // Away from the origin, so that a hit test which left out the frame's position would fail. The
    // first item starts at 100 + 4 = 104.
    frame.position.set(100, 50);
    frame.addIcon(11, "", 0);
    frame.addIcon(12, "", 1);
    frame.addIcon(13, "", 2);
    frame.layoutItems(target, true, true);
  }
  qoToolFrame frame;
};

TEST_P(qoToolFrameHit, FindsTheItemUnderThePoint) {
  const HitCase& c = GetParam();
  EXPECT_EQ(frame.contains(c.x, c.y), c.inside);
  qoToolItem* item = frame.itemAt(c.x, c.y);
  EXPECT_EQ(item ? item->id : 0, c.id);
  EXPECT_EQ(frame.idAt(c.x, c.y), c.id);
}

// Left and top edges belong to a box, right and bottom edges do not. The frame covers x 100 to
// 187, since 100 + 88 = 188 is already outside, and y 50 to 81. A point can lie in the frame and
// still hit no item, in a gap or on the border.
INSTANTIATE_TEST_SUITE_P(
    Points, qoToolFrameHit,
    ::testing::Values(HitCase{104, 54, true, 11},   // first item's top left
                      HitCase{127, 77, true, 11},   // and its bottom right
                      HitCase{128, 60, true, 0},    // the gap between items
                      HitCase{132, 54, true, 12},   //
                      HitCase{183, 60, true, 13},   //
                      HitCase{184, 60, true, 0},    // after the last item
                      HitCase{110, 53, true, 0},    // the border above the items
                      HitCase{110, 78, true, 0},    // below them
                      HitCase{100, 50, true, 0},    // the frame's corner
                      HitCase{187, 81, true, 0},    // its last pixel
                      HitCase{188, 60, false, 0},   // right edge is outside
                      HitCase{150, 82, false, 0},   // bottom edge too
                      HitCase{99, 60, false, 0},    //
                      HitCase{150, 49, false, 0},   //
                      HitCase{30, 30, false, 0}));  // far away

TEST(qoToolFrame, OverlappingItemsAnswerTheFirst) {
  qoToolFrame frame;
  frame.addIcon(1, "", 0);
  frame.addIcon(2, "", 0);
  // Positions are set by hand, without a layout. The first item covers x 10 to 33 and the second
  // 20 to 43, so 25 lies in both, 34 in the second alone and 44 in neither. The frame's own size
  // is still 0 x 0, so finding an item does not depend on it.
  frame.items.get(0)->position.set(10, 10);
  frame.items.get(1)->position.set(20, 10);
  EXPECT_EQ(frame.idAt(25, 15), 1);
  EXPECT_EQ(frame.idAt(34, 15), 2);
  EXPECT_EQ(frame.idAt(44, 15), 0);
}

// ---- drawing ----

// A frame of three icons (cells 17, 0 and 3 of a marked sheet) at (10, 5),
// drawn on a surface of (10, 20, 30).
class qoToolFrameDraw : public ::testing::Test {
protected:
  void SetUp() override {
    sheetWithMarks(data.icons);
    // The registry owns this frame and deletes it; the fixture's pointer must not be deleted.
    frame = data.addFrame("テスト");
    frame->addIcon(1, "", 17);
    frame->addIcon(2, "", 0);
    frame->addIcon(3, "", 3);
    frame->position.set(10, 5);
    target.create(120, 50);
    fillAll(target, background);
    // Layout comes before draw, because it sets the item positions and the frame size that the
    // drawing uses.
    frame->layoutItems(target, true, true);
    // A fatal failure in SetUp keeps the test body from running, so no pixel is compared on a
    // surface that was not drawn.
    ASSERT_TRUE(frame->draw(target));
  }

  Rgb background{10, 20, 30};
  // Each channel gains 220, for example 10 + 220 = 230. The ground is dark enough that no channel
  // passes 255.
  Rgb face{230, 240, 250};  // background + 0xDCDCDC
  // The border is painted as it is, 0xC8 in each channel, and not added to the ground like the
  // face.
  Rgb border{200, 200, 200};
  qoToolData data;
  qoToolFrame* frame = nullptr;
  qoBitmap target;
};

TEST_F(qoToolFrameDraw, AddsTheFaceColourInsideTheBorder) {
  // Frame box (10, 5) .. (97, 36).
  EXPECT_EQ(pixelAt(target, 12, 6), face);
  EXPECT_EQ(pixelAt(target, 95, 35 - 1), face);
  // The first item ends at x 37 and the second starts at 42, so x 40 belongs to no item.
  EXPECT_EQ(pixelAt(target, 40, 20), face);  // the gap between two items
  // These four points lie one pixel outside the box, one on each side.
  EXPECT_EQ(pixelAt(target, 9, 20), background);
  EXPECT_EQ(pixelAt(target, 98, 20), background);
  EXPECT_EQ(pixelAt(target, 50, 4), background);
  EXPECT_EQ(pixelAt(target, 50, 37), background);
}

TEST_F(qoToolFrameDraw, DrawsARoundedBorder) {
  // The top line runs from x 11 to 96 and the sides from y 6 to 35, one pixel short at both ends.
  EXPECT_EQ(pixelAt(target, 11, 5), border);
  EXPECT_EQ(pixelAt(target, 96, 5), border);
  EXPECT_EQ(pixelAt(target, 10, 6), border);
  EXPECT_EQ(pixelAt(target, 97, 35), border);
  EXPECT_EQ(pixelAt(target, 50, 36), border);
  EXPECT_EQ(pixelAt(target, 11, 6), border);  // the rounding pixel
  // The corners stay open.
  EXPECT_EQ(pixelAt(target, 10, 5), background);
  EXPECT_EQ(pixelAt(target, 97, 5), background);
  EXPECT_EQ(pixelAt(target, 10, 36), background);
  EXPECT_EQ(pixelAt(target, 97, 36), background);
}

TEST_F(qoToolFrameDraw, DrawsEachIconAtItsPlaceWithWhiteLeftOut) {
  // Items at x 14, 42, 70 and y 9; each cell's mark 7 pixels in.
  const int cells[] = {17, 0, 3};
  for (int i = 0; i < 3; ++i) {
    int x = 14 + 28 * i;
    Rgb mark{GetRValue(markColour(cells[i])), GetGValue(markColour(cells[i])),
             GetBValue(markColour(cells[i]))};
    // The mark fills pixels 7 to 16 of a cell in both directions. With the item at y 9 it runs
    // from 16 to 25, and the pixel at 17 is white again.
    EXPECT_EQ(pixelAt(target, x + 7, 16), mark) << "item " << i;
    EXPECT_EQ(pixelAt(target, x + 16, 25), mark) << "item " << i;
    EXPECT_EQ(pixelAt(target, x, 9), face) << "item " << i;
    EXPECT_EQ(pixelAt(target, x + 17, 26), face) << "item " << i;
  }
}

}  // namespace
