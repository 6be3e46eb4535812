#include "suGuiwImageCell.h"

#include <gtest/gtest.h>

#include "qoColorSet.h"
#include "suControlTestUtil.h"

namespace {

using namespace sucontrols;

// A 64 x 32 strip of 16 x 16 cells, cell n painted (10 n, 100, 200 - 10 n).
void paintStrip(qoBitmap& strip) {
  solidImage(strip, 64, 32, Rgb{0, 0, 0});
  for (int n = 0; n < 8; ++n)
    strip.fillBox(16 * (n % 4), 16 * (n / 4), 16, 16, RGB(10 * n, 100, 200 - 10 * n), 0);
}

Rgb cellColour(int n) { return Rgb{10 * n, 100, 200 - 10 * n}; }

TEST(suGuiwImageCell, CutsTheStripIntoWholeCellsAndKeepsTheSelectionInside) {
  qoBitmap strip;
  paintStrip(strip);
  suGuiwImageCell cell;
  cell.setImage(&strip, 16, 16);
  EXPECT_EQ(cell.columns, 4);
  EXPECT_EQ(cell.rows, 2);
  EXPECT_EQ(cell.count, 8);
  const std::pair<int, int> values[] = {{9, 7}, {-1, 0}, {5, 5}};
  for (const auto& v : values) {
    cell.setValue(v.first);
    EXPECT_EQ(cell.value(), v.second) << v.first;
  }
  // A cell size of 0 takes the whole side; a wider cell leaves none.
  cell.setImage(&strip, 0, 16);
  EXPECT_EQ(cell.columns * 100 + cell.rows * 10 + cell.count, 100 + 20 + 2);
  cell.setImage(&strip, 65, 16);
  EXPECT_EQ(cell.count, 0);
  EXPECT_EQ(cell.value(), 0);
  cell.setImage(nullptr, 16, 16);
  EXPECT_EQ(cell.columns + cell.rows + cell.count, 0);
  qoDraw* none = nullptr;
  qoBitmap surface(40, 40);
  EXPECT_FALSE(cell.drawCell(&surface, 0, 0, 40, 40, 0));
  EXPECT_FALSE(cell.drawCell(none, 0, 0, 40, 40, 0));
}

// A cell display on the dark colours over the painted strip.
class ImageCellDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    paintStrip(strip);
    cell.setOwner(&look);
    cell.setImage(&strip, 16, 16);
  }
  qoColorSet look;
  qoBitmap strip, surface;
  suGuiwImageCell cell;
};

TEST_F(ImageCellDrawing, DrawsOneCellFromItsStripPlace) {
  const Rgb white{255, 255, 255};
  clearSurface(surface, 60, 40, white);
  // Opaque: narrowed by the inset 6; centred vertically in 20 rows.
  EXPECT_TRUE(cell.drawCell(&surface, 10, 5, 40, 20, 5));
  EXPECT_EQ(pixelAt(surface, 16, 7), cellColour(5));  // cell 5 lies at (16, 16)
  EXPECT_EQ(pixelAt(surface, 31, 22), cellColour(5));
  EXPECT_EQ(pixelAt(surface, 15, 7), white);
  EXPECT_EQ(pixelAt(surface, 16, 6), white);
  EXPECT_EQ(pixelAt(surface, 32, 7), white);
  EXPECT_FALSE(cell.drawCell(&surface, 10, 5, 40, 20, 8));
  EXPECT_FALSE(cell.drawCell(&surface, 10, 5, 40, 20, -1));
  cell.setDisabled(true);
  EXPECT_TRUE(cell.drawCell(&surface, 10, 5, 40, 20, 2));
  EXPECT_EQ(pixelAt(surface, 16, 7), (Rgb{80, 80, 80}));
}

// The face, the selected cell one pixel in, and the five-row arrow whose tip
// stands at (x + w - 11, y + (h - 2) / 2 + 2).
TEST_F(ImageCellDrawing, DrawsFaceCellAndArrow) {
  cell.setValue(3);
  cell.setBounds(0, 0, 60, 24);
  struct Case {
    bool disabled, inactive;
    Rgb arrow;
  };
  for (const Case& c : {Case{false, false, Rgb{130, 130, 160}},
                        Case{true, false, Rgb{80, 80, 80}}, Case{false, true, Rgb{80, 80, 80}}}) {
    cell.setDisabled(c.disabled);
    cell.setReadOnly(c.inactive);
    clearSurface(surface, 70, 30, Rgb{255, 255, 255});
    cell.draw(&surface, 0, 0);
    EXPECT_EQ(pixelAt(surface, 49, 13), c.arrow);  // the tip
    // Beside the tip and above the arrow: the face, the background while
    // disabled, nothing while inactive.
    const Rgb under = c.inactive ? Rgb{255, 255, 255} : c.disabled ? Rgb{30, 30, 30} : Rgb{50, 50, 80};
    EXPECT_EQ(pixelAt(surface, 48, 13), under);
    EXPECT_EQ(pixelAt(surface, 45, 9), c.arrow);  // the widest row, 9 pixels
    EXPECT_EQ(pixelAt(surface, 53, 9), c.arrow);
    EXPECT_EQ(pixelAt(surface, 49, 8), under);
  }
  cell.setDisabled(false);
  cell.setReadOnly(false);
  clearSurface(surface, 70, 30, Rgb{255, 255, 255});
  cell.draw(&surface, 0, 0);
  // Cell 3 at (1 + 6, 1 + (22 - 16) / 2).
  EXPECT_EQ(pixelAt(surface, 7, 4), cellColour(3));
  EXPECT_EQ(pixelAt(surface, 22, 19), cellColour(3));
}

}  // namespace
