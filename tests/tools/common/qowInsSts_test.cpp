/*
 * Checks the progress bar by drawing it into a bitmap and reading the pixels back, without
 * creating a window. A test sets the total, calls step once per unit of progress and compares the
 * middle row with the expected fill. setTotal has to come before the steps, since it puts the
 * position back to 0.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qowInsSts.h"

namespace {

const COLORREF kWhite = 0xFFFFFF;
const COLORREF kGreen = qowInsSts::kFillColour;

// Draws the bar into a recording bitmap of w x 10 and answers the colours
// of the middle row.
std::vector<COLORREF> drawnRow(qowInsSts& bar, int w) {
  // Declared before the view, so the bitmap outlives the view attached to it.
  qoBitmap image;
  EXPECT_TRUE(image.create(w, 10));
  qoDrawView view;
  view.attach(&image);
  EXPECT_TRUE(bar.onDraw(view));
  std::vector<COLORREF> row;
  for (int x = 0; x < w; ++x) row.push_back(image.getPixel(x, 5));
  // The frame runs round the whole client.
  EXPECT_EQ(image.getPixel(w / 2, 0), qowInsSts::kFrameColour);
  EXPECT_EQ(image.getPixel(w / 2, 9), qowInsSts::kFrameColour);
  return row;
}

// Inside the frame: green up to fill, white behind it.
void expectFill(const std::vector<COLORREF>& row, int fill) {
  int w = (int)row.size();
  EXPECT_EQ(row[0], qowInsSts::kFrameColour);
  EXPECT_EQ(row[w - 1], qowInsSts::kFrameColour);
  // The frame covers columns 0 and w - 1 whatever the fill is. With width 100 and fill 33, columns
  // 1 to 32 are green and 33 to 98 white.
  for (int x = 1; x < w - 1; ++x)
    ASSERT_EQ(row[x], x < fill ? kGreen : kWhite) << "x " << x << " fill " << fill;
}

TEST(qowInsSts, FillIsWidthTimesPositionOverTotal) {
  struct Case {
    int total, position, width, fill;
  } cases[] = {
      {3, 1, 100, 33}, {3, 2, 100, 66}, {3, 3, 100, 100}, {7, 0, 100, 0}, {200, 199, 50, 49},
  };
  // The division rounds down: 100 * 2 / 3 gives 66, and 50 * 199 / 200 gives 49, so the bar is not
  // full one step before the end.
  for (const Case& c : cases) {
    qowInsSts bar;
    bar.setTotal(c.total);
    for (int i = 0; i < c.position; ++i) ASSERT_TRUE(bar.step());
    EXPECT_EQ(bar.fillWidth(c.width), c.fill) << c.total << " " << c.position;
    expectFill(drawnRow(bar, c.width), c.fill);
  }
}

// A total of 0 leaves nothing to divide by, so the constructor's flag decides between full and
// empty.
TEST(qowInsSts, TotalZeroIsFullForTheInstallerAndEmptyForTheUninstaller) {
  qowInsSts installer;
  installer.setTotal(0);
  expectFill(drawnRow(installer, 40), 40);
  qowInsSts uninstaller(true);
  uninstaller.setTotal(0);
  expectFill(drawnRow(uninstaller, 40), 0);
}

TEST(qowInsSts, StepPastTheTotalAnswersFalseAndKeepsTheBarFull) {
  qowInsSts bar;
  bar.setTotal(2);
  EXPECT_TRUE(bar.step());
  EXPECT_TRUE(bar.step());
  EXPECT_FALSE(bar.step());
  // The refused step must not move the position beyond the total.
  EXPECT_EQ(bar.position, 2);
  expectFill(drawnRow(bar, 30), 30);
  // A new total starts from 0 again.
  bar.setTotal(4);
  EXPECT_EQ(bar.position, 0);
  expectFill(drawnRow(bar, 30), 0);
}

TEST(qowInsSts, AChildWindowOfItsOwnClass) {
  qowInsSts bar;
  EXPECT_EQ(bar.className, "qowInsSts");
  EXPECT_EQ(bar.style, (uint32_t)(WS_CHILD | WS_VISIBLE));
  EXPECT_EQ(bar.exStyle, 0u);
}

}  // namespace
