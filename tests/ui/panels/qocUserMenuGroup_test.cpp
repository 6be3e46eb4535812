/*
 * Checks how a user menu group holds, lays out, finds, copies and draws its cells. Cells are added
 * first, layoutCells then gives them their rectangles, and hit tests and drawing work from those,
 * so a test lays out before it asks for positions. BoxItem supplies a glyph of known size, which
 * lets the expected pixels be worked out without a font. The tests hand new cells and items to the
 * group and do not delete them themselves.
 */
#include <gtest/gtest.h>

#include "imgData.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qocItem.h"
#include "qocUserMenuFramedFace.h"
#include "qocUserMenuGroup.h"
#include "qocUserMenuSeparator.h"
#include "qocUserMenuSymbolFace.h"

namespace {

// An item whose glyph is a filled box of a known size.
class BoxItem : public qocItem {
public:
  BoxItem(int w, int h) : boxWidth(w), boxHeight(h) { typeCode = 46; }
  // The sizes pass through the constructor and the rest through copyFrom. Copying a group relies
  // on this: without the override a copied cell could not keep its box size.
  qocItem* clone() const override {
    BoxItem* copy = new BoxItem(boxWidth, boxHeight);
    copy->copyFrom(*this);
    return copy;
  }
  // The font is not used, so the tests can pass none. The two corners give the drawing its bounds,
  // from which the glyph sizes checked below follow.
  bool drawWithFont(imgData& drawing, qocDrawFontBase*) override {
    drawing.addFilledRect(0, 0, boxWidth, boxHeight);
    drawing.extendBox(0, 0);
    drawing.extendBox(boxWidth, boxHeight);
    return true;
  }
  int boxWidth;
  int boxHeight;
};

TEST(qocUserMenuGroup, ResetsToAnEmptyTabOfCellWidthTwenty) {
  qocUserMenuGroup group;
  EXPECT_EQ(group.kind, qocUserMenuEntry::kGroup);
  EXPECT_EQ(group.cellWidth, 20);
  EXPECT_EQ(group.cells.count(), 0);
  EXPECT_EQ(group.labelText(), "-");  // an empty label shows a dash
  // Without a drawing the dash has no width, and the tab is still 20 wide.
  EXPECT_EQ(group.preferredWidth(nullptr, 3), 20);
  qoBitmap bitmap;
  ASSERT_TRUE(bitmap.create(200, 40));
  bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  // The tab is the text plus 8 and at least 20, so a text of up to 12 ends at the minimum. The
  // margin of 3 does not enter into it.
  EXPECT_EQ(group.preferredWidth(&bitmap, 3), 20);  // "-" is narrower than 12
  group.label = "臨時/音符/休符";
  int textWidth = bitmap.textSize(group.label).width;
  EXPECT_GT(textWidth, 12);
  EXPECT_EQ(group.preferredWidth(&bitmap, 3), textWidth + 8);
}

TEST(qocUserMenuGroup, CellWidthIsAtLeastTen) {
  qocUserMenuGroup group;
  struct Case { int given, stored; } cases[] = {{3, 10}, {-5, 10}, {10, 10}, {11, 11}, {60, 60}};
  for (const Case& c : cases) {
    // A width that is too small is raised to 10 and still reported as success.
    EXPECT_TRUE(group.setCellWidth(c.given));
    EXPECT_EQ(group.cellWidth, c.stored) << c.given;
  }
}

TEST(qocUserMenuGroup, CellWidthsFollowTheGlyphsAndTheSeparators) {
  qocUserMenuGroup group;
  group.setCellWidth(40);
  qocUserMenuSymbolFace* empty = static_cast<qocUserMenuSymbolFace*>(group.addItem(nullptr));
  qocUserMenuSymbolFace* narrow =
      static_cast<qocUserMenuSymbolFace*>(group.addItem(new BoxItem(10, 6)));
  qocUserMenuFace* separator = group.addCell(new qocUserMenuFramedFace());
  qocUserMenuSymbolFace* wide =
      static_cast<qocUserMenuSymbolFace*>(group.addItem(new BoxItem(70, 30)));
  // Cells are placed from left to right starting at 0: 60 for the empty one, 60 for the narrow
  // one, 8 for the separator, so the wide one starts at 128. Glyphs are centred in the height of
  // 40 given here.
  ASSERT_TRUE(group.layoutCells(40, nullptr));

  // No item: the cell width plus 20, and nothing to draw.
  EXPECT_EQ(empty->rect.x, 0);
  EXPECT_EQ(empty->rect.width, 60);
  EXPECT_EQ(empty->glyphRect.width, 0);
  // A narrower glyph is centred within the cell width, 10 in from the left.
  EXPECT_EQ(narrow->rect.x, 60);
  EXPECT_EQ(narrow->rect.width, 60);
  EXPECT_EQ(narrow->glyphRect.width, 10);
  EXPECT_EQ(narrow->glyphRect.x, 60 + 10 + (40 - 10) / 2);
  EXPECT_EQ(narrow->glyphRect.y, (40 - 6) / 2);
  // A separator is 8 wide whatever the cell width.
  EXPECT_EQ(separator->rect.x, 120);
  EXPECT_EQ(separator->rect.width, 8);
  EXPECT_EQ(separator->rect.height, 40);
  // A wider glyph makes the cell its width plus 20, the glyph 10 in.
  EXPECT_EQ(wide->rect.x, 128);
  EXPECT_EQ(wide->rect.width, 90);
  EXPECT_EQ(wide->glyphRect.x, 138);
  EXPECT_EQ(wide->glyphRect.y, 5);
}

TEST(qocUserMenuGroup, HitsCellsRelativeToTheArea) {
  qocUserMenuGroup group;
  qocUserMenuFace* first = group.addItem(nullptr);     // 0..39
  qocUserMenuFace* second = group.addCell(new qocUserMenuFramedFace());  // 40..47
  group.layoutCells(30, nullptr);
  // Cell rectangles start at 0, so the area's corner is taken off the point first: x 140 is 40 in
  // the group, the separator's first column. With the default cell width the first cell is 20 + 20
  // wide. Right and bottom edges are outside: 148 and 80 hit nothing.
  qoRect area(100, 50, 300, 30);
  struct Case { int x, y; qocUserMenuFace* hit; } cases[] = {
      {100, 50, first}, {139, 79, first}, {140, 50, second}, {147, 60, second},
      {148, 60, nullptr}, {99, 60, nullptr}, {120, 80, nullptr}, {120, 49, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(group.hitCell(area, c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(group.cellAt(1), second);
  EXPECT_EQ(group.cellAt(2), nullptr);
  EXPECT_EQ(group.cellAt(-1), nullptr);
  EXPECT_EQ(group.indexOfCell(second), 1);
  EXPECT_EQ(group.indexOfCell(nullptr), -1);
}

TEST(qocUserMenuGroup, CopiesAreDeep) {
  qocUserMenuGroup* source = new qocUserMenuGroup();
  source->groupKey = "note";
  source->label = "音符";
  source->setCellWidth(33);
  source->addItem(new BoxItem(12, 7));
  source->addCell(new qocUserMenuFramedFace());
  source->addItem(nullptr);
  source->selectedCell = source->cellAt(0);
  qocItem* sourceItem = static_cast<qocUserMenuSymbolFace*>(source->cellAt(0))->item;

  qocUserMenuGroup copy;
  copy.addItem(new BoxItem(1, 1));  // replaced by the copy
  ASSERT_TRUE(copy.copyFrom(source));
  // The source is gone before the copy is looked at, so any cell or item still shared would show
  // up in the checks that follow.
  delete source;

  EXPECT_EQ(copy.groupKey, "note");
  EXPECT_EQ(copy.label, "音符");
  EXPECT_EQ(copy.cellWidth, 33);
  // The selection is not carried over; the source's pointer names a cell of the source, not one of
  // the copy.
  EXPECT_EQ(copy.selectedCell, nullptr);
  ASSERT_EQ(copy.cells.count(), 3);
  qocUserMenuSymbolFace* symbol = static_cast<qocUserMenuSymbolFace*>(copy.cellAt(0));
  ASSERT_EQ(symbol->kind, qocUserMenuFace::kSymbol);
  ASSERT_NE(symbol->item, nullptr);
  // Both items existed at the same time while copying, so different addresses prove a separate
  // object.
  EXPECT_NE(symbol->item, sourceItem);
  EXPECT_EQ(static_cast<BoxItem*>(symbol->item)->boxWidth, 12);
  EXPECT_EQ(copy.cellAt(1)->kind, qocUserMenuFace::kFramed);
  EXPECT_EQ(static_cast<qocUserMenuSymbolFace*>(copy.cellAt(2))->item, nullptr);
  copy.layoutCells(40, nullptr);
  EXPECT_EQ(symbol->glyphRect.width, 12);

  // None resets the group.
  EXPECT_TRUE(copy.copyFrom(nullptr));
  EXPECT_EQ(copy.cells.count(), 0);
  EXPECT_EQ(copy.groupKey, "");
  EXPECT_EQ(copy.cellWidth, 20);
}

TEST(qocUserMenuGroup, CollectsSymbolAndSeparatorCells) {
  qocUserMenuGroup group;
  qocUserMenuFace* a = group.addItem(nullptr);
  qocUserMenuFace* b = group.addCell(new qocUserMenuFramedFace());
  qocUserMenuFaceList out;
  // The list already holds the first cell, and the result must still contain each cell once and in
  // group order.
  out.append(a);
  EXPECT_TRUE(group.collectSavable(out));
  ASSERT_EQ(out.count(), 2);
  EXPECT_EQ(out.get(0), a);
  EXPECT_EQ(out.get(1), b);
  EXPECT_EQ(group.indexInList(out, b), 1);
  // clearCells has to drop the selection along with the cells, or it would point at a cell that is
  // no longer in the group.
  group.selectedCell = b;
  EXPECT_TRUE(group.clearCells());
  EXPECT_EQ(group.selectedCell, nullptr);
  EXPECT_EQ(group.cells.count(), 0);
}

TEST(qocUserMenuSymbolFace, DrawsOnlyAGlyphThatFitsTheArea) {
  qoBitmap bitmap;
  ASSERT_TRUE(bitmap.create(200, 60));
  bitmap.clear(RGB(255, 255, 255));
  qocUserMenuGroup group;
  qocUserMenuSymbolFace* cell =
      static_cast<qocUserMenuSymbolFace*>(group.addItem(new BoxItem(20, 10)));
  group.layoutCells(40, nullptr);  // glyph at (10, 15), 20 x 10
  EXPECT_TRUE(cell->draw(&bitmap, 5, 5, 100, 40, nullptr, nullptr));
  // An area that ends at the glyph's right edge cuts it: nothing is drawn.
  EXPECT_FALSE(cell->draw(&bitmap, 5, 5, 30, 40, nullptr, nullptr));
  EXPECT_FALSE(cell->draw(&bitmap, 5, 5, 100, 25, nullptr, nullptr));
  // A glyph moved left of the area's start is not drawn either.
  cell->glyphRect.x = -1;
  EXPECT_FALSE(cell->draw(&bitmap, 5, 5, 100, 40, nullptr, nullptr));
  // A cell without an item draws nothing.
  qocUserMenuSymbolFace* empty = static_cast<qocUserMenuSymbolFace*>(group.addItem(nullptr));
  group.layoutCells(40, nullptr);
  EXPECT_FALSE(empty->draw(&bitmap, 0, 0, 200, 60, nullptr, nullptr));
}

TEST(qocUserMenuSeparator, IsEightWideWithASunkenFrameInPanelShades) {
  qocUserMenuSeparator separator;
  EXPECT_EQ(separator.preferredWidth(nullptr, 3), 8);
  qoColorSet colours;
  // The base colour for both shades, which lie 80 below and above it in each channel: 100, 200, 20
  // becomes 20, 120, 0 and 180, 255, 100, with -60 raised to 0 and 280 cut to 255.
  colours.colours[1] = RGB(100, 200, 20);
  separator.setOwner(&colours);
  // The frame is set in by 2 on each side, so 8 x 24 at (10, 10) leaves 4 x 20 at (12, 12).
  separator.rect.set(10, 10, 8, 24);
  qoBitmap bitmap;
  ASSERT_TRUE(bitmap.create(40, 40));
  bitmap.clear(RGB(0, 0, 0));
  EXPECT_TRUE(separator.draw(&bitmap, RGB(0, 0, 0)));
  // Top and left dark, right and bottom light, clamped to 0..255.
  // The frame is (12, 12) 4 x 20: columns 12..15, rows 12..31.
  EXPECT_EQ(bitmap.getPixel(13, 12), RGB(20, 120, 0));
  EXPECT_EQ(bitmap.getPixel(12, 20), RGB(20, 120, 0));
  EXPECT_EQ(bitmap.getPixel(15, 20), RGB(180, 255, 100));
  EXPECT_EQ(bitmap.getPixel(13, 31), RGB(180, 255, 100));
  EXPECT_EQ(bitmap.getPixel(13, 20), RGB(0, 0, 0));
  EXPECT_EQ(bitmap.getPixel(16, 20), RGB(0, 0, 0));
}

}  // namespace
