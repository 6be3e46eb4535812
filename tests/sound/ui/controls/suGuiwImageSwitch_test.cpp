/*
 * Exercises a switch that shows one of two halves of an image. Numbers are limited to its range,
 * text picks one of the two ends, and a press only posts, leaving the value to whoever receives
 * the post. The drawing test renders onto a bitmap and reads single pixels back to see which half
 * appeared and where.
 */
#include "suGuiwImageSwitch.h"

#include <gtest/gtest.h>

#include "qoColorSet.h"
#include "suControlTestUtil.h"

namespace {

using namespace sucontrols;

TEST(suGuiwImageSwitch, ValuesAreKeptBetweenAAndB) {
  suGuiwImageSwitch toggle;
  const std::pair<int, int> cases[] = {{5, 1}, {-3, 0}, {1, 1}, {0, 0}};
  for (const auto& c : cases) {
    toggle.setValue(c.first);
    EXPECT_EQ(toggle.value(), c.second) << c.first;
  }
  toggle.setRange(2, 9);
  toggle.setValue(0);
  EXPECT_EQ(toggle.value(), 2);
}

TEST(suGuiwImageSwitch, TextSelectsAOrB) {
  suGuiwImageSwitch toggle;
  toggle.setRange(0, 1);
  const std::pair<const char*, int> cases[] = {{"0", 0}, {"", 0}, {"7", 1}, {"abc", 0}};
  for (const auto& c : cases) {
    // Starting from the opposite value makes a setText that changes nothing fail.
    toggle.setValue(1 - c.second);
    toggle.setText(c.first);
    EXPECT_EQ(toggle.value(), c.second) << c.first;
  }
  toggle.setRange(3, 6);
  // Text is a choice, not a number to be limited: nonzero "1" picks the upper end 6, where
  // limiting 1 to 3..6 would give 3.
  toggle.setText("1");
  EXPECT_EQ(std::string(toggle.text().text()), "6");
  // Writing the field directly gets past the limits of setValue; a value outside the range still
  // reads as the lower end.
  toggle.current = 0;
  EXPECT_EQ(std::string(toggle.text().text()), "3");
}

TEST(suGuiwImageSwitch, OnePostPerPressTheWindowSetsTheValue) {
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 2, 2);
  suGuiwImageSwitch toggle;
  toggle.setId(12);
  EXPECT_EQ(toggle.onMouseDown(&event), 1);
  // A press is taken only once until its release, so the three presses here make two posts.
  EXPECT_EQ(toggle.onMouseDown(&event), 0);  // before the release: nothing
  EXPECT_EQ(toggle.value(), 0);
  EXPECT_EQ(toggle.onMouseUp(&event), 1);
  EXPECT_EQ(toggle.onMouseUp(&event), 0);
  EXPECT_EQ(toggle.onMouseDown(&event), 1);
  EXPECT_EQ(box.commands(), (Posts{{12, 1}, {12, 1}}));
}

TEST(suGuiwImageSwitch, NullImageTakesTheStandardSwitch) {
  LookLog look;
  qoBitmap standard(4, 8), own(4, 8);
  look.resources[qoColorSet::kSoundSwitch] = &standard;
  suGuiwImageSwitch toggle;
  toggle.setOwner(&look, nullptr);
  EXPECT_EQ(toggle.image, &standard);
  toggle.setOwner(&look, &own);
  // An image passed in takes precedence over the one in the colour set.
  EXPECT_EQ(toggle.image, &own);
  look.resources[qoColorSet::kSoundSwitch] = nullptr;
}

// Upper half for A, lower half otherwise, centred; disabled: the upper half
// as a silhouette.
TEST(suGuiwImageSwitch, DrawsTheHalfOfItsValue) {
  qoColorSet look;
  qoBitmap image, surface;
  solidImage(image, 6, 8, Rgb{200, 0, 0});
  image.fillBox(0, 4, 6, 4, RGB(0, 200, 0), 0);
  suGuiwImageSwitch toggle;
  toggle.setOwner(&look, &image);
  toggle.setBounds(20, 10, 10, 10);
  const Rgb white{255, 255, 255};
  struct Case {
    int value;
    bool disabled;
    Rgb shown;
  };
  for (const Case& c : {Case{0, false, Rgb{200, 0, 0}}, Case{1, false, Rgb{0, 200, 0}},
                        Case{1, true, Rgb{80, 80, 80}}}) {
    toggle.setValue(c.value);
    toggle.setDisabled(c.disabled);
    clearSurface(surface, 40, 30, white);
    toggle.draw(&surface, 5, 0);
    // x = 15 + (10 - 6) / 2 = 17, y = 10 + (10 - 4) / 2 = 13: 6 x 4.
    EXPECT_EQ(pixelAt(surface, 17, 13), c.shown) << c.value << c.disabled;
    // The last pixel of the half: 17 + 6 - 1 = 22 and 13 + 4 - 1 = 16.
    EXPECT_EQ(pixelAt(surface, 22, 16), c.shown);
    EXPECT_EQ(pixelAt(surface, 17, 17), white);
    EXPECT_EQ(pixelAt(surface, 16, 13), white);
  }
}

}  // namespace
