/*
 * Checks behaviour that several of the sound controls share: kind codes and starting flags,
 * posting with id 0, the effect of disabling, the scale of unit values, and the lookup of colours
 * and bitmaps through an owner. Where input matters, pointAt ties an event to a PostBox, the
 * control's handlers get that event, and whatever they post is read back from the box as pairs of
 * id and code.
 */
#include "suGuiwControl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "qoColorSet.h"
#include "suControlTestUtil.h"
#include "suGuiwIconBar.h"
#include "suGuiwImage.h"
#include "suGuiwImageCell.h"
#include "suGuiwImageSwitch.h"
#include "suGuiwLabel.h"
#include "suGuiwScrollBar.h"
#include "suGuiwSlider.h"

namespace {

using namespace sucontrols;

TEST(suGuiwControlContract, EveryControlCarriesItsKindCode) {
  suGuiwImageCell cell;
  suGuiwSlider slider;
  suGuiwLabel label;
  suGuiwIconBar icons;
  suGuiwScrollBar bar;
  suGuiwThinScrollBar thin;
  suGuiwImageSwitch toggle;
  suGuiwImage picture;
  const std::pair<qoCtrl*, int> kinds[] = {{&cell, 8},   {&slider, 11}, {&label, 21},
                                           {&icons, 22}, {&bar, 25},    {&thin, 25},
                                           {&toggle, 27}, {&picture, 28}};
  for (const auto& k : kinds) {
    EXPECT_EQ(k.first->kind, k.second);
    EXPECT_EQ(k.first->id(), 0);
    // Both scroll bar types share kind 25 and the thin one starts out not opaque, so that kind is
    // let through here and thin is checked by itself after the loop.
    EXPECT_TRUE(k.first->opaque || k.second == 25);
  }
  EXPECT_FALSE(thin.opaque);
}

// The slider alone stays silent with id 0; the other controls post whatever
// their id is.
TEST(suGuiwControlContract, IdZeroSilencesTheSliderButNotThePicture) {
  PostBox box;
  qoCtrlEvent event;
  suGuiwSlider slider;
  slider.setBounds(0, 0, 109, 20);
  pointAt(event, box, qoCtrlEvent::kPress, 54, 10);
  EXPECT_EQ(slider.onMouseDown(&event), 1);
  pointAt(event, box, qoCtrlEvent::kMove, 79, 10);
  // Move and release are answered 1 and the value follows to 75, so id 0 holds back only the post,
  // not the drag.
  EXPECT_EQ(slider.onMouseMove(&event), 1);
  EXPECT_EQ(slider.value(), 75);
  EXPECT_EQ(slider.onMouseUp(&event), 1);
  EXPECT_TRUE(box.commands().empty());

  suGuiwImage picture;
  picture.setBounds(0, 0, 20, 20);
  pointAt(event, box, qoCtrlEvent::kPress, 5, 5);
  picture.onMouseDown(&event);
  picture.onMouseUp(&event);
  EXPECT_EQ(box.commands(), (Posts{{0, 10}, {0, 12}}));
}

TEST(suGuiwControlContract, DisabledPictureAndSwitchIgnorePressesAndKeepTheirState) {
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 5, 5);
  suGuiwImage picture;
  picture.setId(7);
  // Starting from 1 makes an unwanted flip visible, as it would leave 0.
  picture.setValue(1);
  picture.setDisabled(true);
  EXPECT_EQ(picture.onMouseDown(&event), 0);
  EXPECT_EQ(picture.value(), 1);
  suGuiwImageSwitch toggle;
  toggle.setId(8);
  toggle.setDisabled(true);
  EXPECT_EQ(toggle.onMouseDown(&event), 0);
  EXPECT_FALSE(toggle.pressed);
  EXPECT_EQ(toggle.onMouseUp(&event), 0);
  EXPECT_TRUE(box.commands().empty());
}

TEST(suGuiwControlContract, UnitValuesStoreTenThousandths) {
  LookLog look;
  suGuiwSlider slider;
  slider.attachUnipolar(&look);
  EXPECT_EQ(slider.owner, &look);
  EXPECT_EQ(slider.minimum(), 0);
  EXPECT_EQ(slider.maximum(), 10000);
  // The unipolar range starts at its upper end, 1.0, whereas the bipolar one below starts at 0,
  // its middle.
  EXPECT_EQ(slider.value(), 10000);
  slider.setValueScaled(0.5);
  EXPECT_EQ(slider.value(), 5000);
  slider.setValue(9999);
  EXPECT_DOUBLE_EQ(slider.valueScaled(), 0.9999);
  slider.attachBipolar(&look);
  EXPECT_EQ(slider.minimum(), -10000);
  EXPECT_EQ(slider.value(), 0);
  // One unit is still 10000 steps although the range is now twice as wide: -0.25 * 10000 = -2500.
  slider.setValueScaled(-0.25);
  EXPECT_EQ(slider.value(), -2500);
}

TEST(suGuiwControlContract, ColoursAndImagesComeFromTheOwnerByNumber) {
  suGuiwLabel label;
  // Without an owner the lookups fall back to colour 0 and no image.
  EXPECT_EQ(suGuiwControl::colour(&label, qoColorSet::kSoundFace), 0u);
  EXPECT_EQ(suGuiwControl::image(&label, qoColorSet::kSoundIconStrip), nullptr);
  LookLog look;
  qoBitmap strip(4, 4);
  look.resources[qoColorSet::kSoundIconStrip] = &strip;
  label.setOwner(&look);
  // Field 26 lies after the five spare fields: colour 21.
  EXPECT_EQ(suGuiwControl::colour(&label, qoColorSet::kSoundFace), look.colour(21));
  EXPECT_EQ(suGuiwControl::colour(&label, qoColorSet::kSoundMark), look.colour(6));
  EXPECT_EQ(suGuiwControl::image(&label, qoColorSet::kSoundIconStrip), &strip);
  // strip is declared after look and so is destroyed first; clearing the entry keeps look from
  // holding a pointer to a dead bitmap.
  look.resources[qoColorSet::kSoundIconStrip] = nullptr;
}

}  // namespace
