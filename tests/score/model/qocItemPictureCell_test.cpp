/*
 * Checks the cell that shows a picture of the current item: its fixed id and stretch, the click it
 * reports to its list, and what it paints. Drawing goes to a bitmap of 220 by 80, and the tests
 * read pixels back to tell the grey hint, shown while there is no item, from the picture of an
 * item.
 */
#include <gtest/gtest.h>

#include "qoBitmap.h"
#include "qoCellList.h"
#include "qocDrawFontBmp.h"
#include "qocItemPictureCell.h"
#include "qocItemRest.h"

namespace {

class PictureCellList : public qoCellList {
public:
  bool onCellCommand(int id, int code) override {
    lastId = id;
    lastCode = code;
    return true;
  }
  int lastId = -1;
  int lastCode = 0;
};

// Counts the pixels that differ from the ground colour, leaving out a margin of 10 on each side.
int pictureCellInkCount(qoBitmap& bitmap, COLORREF ground) {
  int count = 0;
  for (int y = 10; y < 70; ++y)
    for (int x = 10; x < 210; ++x)
      if (bitmap.getPixel(x, y) != ground) ++count;
  return count;
}

TEST(qocItemPictureCell, AStretchedCellWithIdZero) {
  qocItemPictureCell cell;
  EXPECT_EQ(cell.id, 0);
  EXPECT_EQ(cell.stretch, 1);
  EXPECT_EQ(cell.item, nullptr);
  PictureCellList list;
  list.addCellRow(&cell, 0, 220, 80, true);
  EXPECT_TRUE(cell.click());
  EXPECT_EQ(list.lastId, 0);
  EXPECT_EQ(list.lastCode, qoCell::kClicked);
  list.cells.clear();  // the cell is this test's
}

TEST(qocItemPictureCell, DrawsTheHintWithoutAnItem) {
  qoBitmap bitmap;
  ASSERT_TRUE(bitmap.create(220, 80));
  qocItemPictureCell cell;
  // No list lays this cell out, so its size is set by hand to match the bitmap.
  cell.width = 220;
  cell.height = 80;
  qocDrawFontBmp font;
  EXPECT_TRUE(cell.draw(bitmap, &font));
  EXPECT_EQ(bitmap.getPixel(5, 5), RGB(255, 255, 255));
  // The hint is light grey text on white.
  bool grey = false;
  // The search covers the middle rows, 30 to 49, and stops at the first pixel of exactly the
  // hint's grey.
  for (int y = 30; y < 50 && !grey; ++y)
    for (int x = 10; x < 210 && !grey; ++x) grey = bitmap.getPixel(x, y) == RGB(200, 200, 200);
  EXPECT_TRUE(grey);
  EXPECT_GT(pictureCellInkCount(bitmap, RGB(255, 255, 255)), 0);
}

TEST(qocItemPictureCell, DrawsTheItemInsteadOfTheHint) {
  qoBitmap bitmap;
  ASSERT_TRUE(bitmap.create(220, 80));
  qocItemPictureCell cell;
  cell.width = 220;
  cell.height = 80;
  qocItemRest rest;
  cell.item = &rest;
  qocDrawFontBmp font;
  EXPECT_TRUE(cell.draw(bitmap, &font));
  bool grey = false;
  // Here the whole surface is searched, so one pixel of that grey anywhere fails the test.
  for (int y = 0; y < 80 && !grey; ++y)
    for (int x = 0; x < 220 && !grey; ++x) grey = bitmap.getPixel(x, y) == RGB(200, 200, 200);
  EXPECT_FALSE(grey);
}

}  // namespace
