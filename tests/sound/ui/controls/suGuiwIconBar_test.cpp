#include "suGuiwIconBar.h"

#include <gtest/gtest.h>

#include "qoColorSet.h"
#include "suControlTestUtil.h"

namespace {

using namespace sucontrols;

// Three 20 x 20 icons from a 40 x 40 strip (icon n painted (50 n, 0, 255)),
// inset 3, gap 1, laid out at x = 100.
class IconBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    solidImage(strip, 40, 40, Rgb{0, 0, 0});
    for (int n = 0; n < 4; ++n) strip.fillBox(20 * (n % 2), 20 * (n / 2), 20, 20, RGB(50 * n, 0, 255), 0);
    bar.setup(&look, &strip, 20, 20, 3, 1, 0);
    bar.add(61, 0, "ｱﾅﾗｲｻﾞ");
    bar.add(62, 3, "ﾊﾞﾘｴｰｼｮﾝ");
    bar.add(63, 2, "演奏制御");
    bar.setBounds(100, 10, 500, 30);
  }
  qoColorSet look;
  qoBitmap strip;
  suGuiwIconBar bar;
};

TEST_F(IconBarTest, LaysOutButtonsAndTakesTheirWidth) {
  EXPECT_EQ(bar.preferredWidth(nullptr), 82);
  EXPECT_EQ(bar.preferredHeight(nullptr), 20);
  EXPECT_EQ(bar.rect.width, 82);
  const int starts[] = {101, 128, 155};
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(bar.buttons[i]->area.equalsValues(starts[i], 12, 26, 26)) << i;
  EXPECT_EQ(bar.iconsPerRow, 2);
}

TEST_F(IconBarTest, PressPostsTheButtonsIdUnlessZero) {
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 130, 20);
  EXPECT_EQ(bar.onMouseDown(&event), 62);
  pointAt(event, box, qoCtrlEvent::kPress, 127, 20);  // the gap
  EXPECT_EQ(bar.onMouseDown(&event), 0);
  bar.setDisabled(true);  // the window decides
  pointAt(event, box, qoCtrlEvent::kPress, 101, 12);
  EXPECT_EQ(bar.onMouseDown(&event), 61);
  EXPECT_EQ(box.commands(), (Posts{{62, 0}, {61, 0}}));
  bar.buttons[2]->id = 0;
  pointAt(event, box, qoCtrlEvent::kPress, 160, 20);
  EXPECT_EQ(bar.onMouseDown(&event), 0);
  EXPECT_TRUE(box.commands().empty());
  EXPECT_TRUE(bar.setChecked(0, true));
  EXPECT_TRUE(bar.isChecked(0));
}

TEST_F(IconBarTest, QueriesByIdReachTheFirstButton) {
  bar.add(62, 1, "");
  EXPECT_EQ(bar.indexOf(62), 1);
  EXPECT_EQ(bar.button(62), bar.buttons[1].get());
  EXPECT_EQ(bar.indexOf(99), -1);
  EXPECT_EQ(bar.button(99), nullptr);
  EXPECT_TRUE(bar.setChecked(62, true));
  EXPECT_TRUE(bar.buttons[1]->checked);
  EXPECT_FALSE(bar.buttons[3]->checked);
  EXPECT_FALSE(bar.isChecked(99));
  EXPECT_FALSE(bar.setChecked(99, true));
  EXPECT_FALSE(bar.setGreyed(99, true));
  bar.setAllGreyed(true);
  for (auto& item : bar.buttons) EXPECT_TRUE(item->greyed);
  bar.uncheckAll();
  EXPECT_FALSE(bar.isChecked(62));
  bar.clear();
  EXPECT_EQ(bar.preferredWidth(nullptr), 1);
}

// Icons at (button + inset) from their strip cell; a checked button on the
// chosen fill inside its rounded frame; greyed ones as silhouettes.
TEST_F(IconBarTest, DrawsIconsCheckedFillAndSilhouettes) {
  bar.setChecked(61, true);
  bar.setGreyed(63, true);
  qoBitmap surface;
  clearSurface(surface, 200, 50, Rgb{255, 255, 255});
  bar.draw(&surface, 50, 50);  // at the buttons' own areas
  EXPECT_EQ(pixelAt(surface, 104, 15), (Rgb{0, 0, 255}));     // icon 0
  EXPECT_EQ(pixelAt(surface, 123, 34), (Rgb{0, 0, 255}));
  EXPECT_EQ(pixelAt(surface, 103, 13), (Rgb{90, 90, 90}));    // chosen fill
  EXPECT_EQ(pixelAt(surface, 102, 13), (Rgb{110, 110, 110})); // inside corner
  EXPECT_EQ(pixelAt(surface, 102, 12), (Rgb{110, 110, 110})); // frame
  EXPECT_EQ(pixelAt(surface, 101, 12), (Rgb{255, 255, 255})); // no corner
  EXPECT_EQ(pixelAt(surface, 131, 15), (Rgb{150, 0, 255}));   // icon 3
  EXPECT_EQ(pixelAt(surface, 130, 14), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixelAt(surface, 158, 15), (Rgb{80, 80, 80}));    // greyed
}

// An icon width of 0 or a strip narrower than one icon leaves no icon a
// row: nothing is drawn (and nothing divides by it).
TEST_F(IconBarTest, AStripWithoutAWholeIconDrawsNothing) {
  qoBitmap narrow;
  solidImage(narrow, 10, 40, Rgb{0, 255, 0});
  for (int width : {0, 20}) {
    bar.setStrip(width ? &narrow : &strip, width, 20);
    EXPECT_EQ(bar.iconsPerRow, 0);
    qoBitmap surface;
    clearSurface(surface, 200, 50, Rgb{255, 255, 255});
    EXPECT_TRUE(bar.draw(&surface, 0, 0));
    for (int x = 100; x < 182; ++x) ASSERT_EQ(pixelAt(surface, x, 20), (Rgb{255, 255, 255})) << x;
  }
}

}  // namespace
