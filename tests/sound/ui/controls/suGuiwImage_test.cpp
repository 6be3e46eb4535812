/*
 * Tests a picture that works as a check box: each enabled press flips its flag and posts, and the
 * release posts a second code without touching the flag. The flag can also be set and read as
 * text, and it decides whether the overlay is drawn over the normal image. The three bitmaps come
 * either from the owner's colour set or from setImages, and the control only points at them.
 */
#include "suGuiwImage.h"

#include <gtest/gtest.h>

#include "qoColorSet.h"
#include "suControlTestUtil.h"

namespace {

using namespace sucontrols;

TEST(suGuiwImage, TakesTheColourSetsThreePictures) {
  LookLog look;
  qoBitmap normal(2, 2), greyed(2, 2), overlay(2, 2);
  look.resources[qoColorSet::kSoundPicture] = &normal;
  look.resources[qoColorSet::kSoundPictureDisabled] = &greyed;
  look.resources[qoColorSet::kSoundPictureOverlay] = &overlay;
  suGuiwImage picture;
  // The pictures are looked up during this call, so the resources have to be filled in before it.
  picture.setOwner(&look);
  EXPECT_EQ(picture.normalImage, &normal);
  EXPECT_EQ(picture.disabledImage, &greyed);
  EXPECT_EQ(picture.overlayImage, &overlay);
  // The bitmaps are destroyed before look, which was declared ahead of them, so their entries are
  // cleared first.
  for (int n : {qoColorSet::kSoundPicture, qoColorSet::kSoundPictureDisabled,
                qoColorSet::kSoundPictureOverlay})
    look.resources[n] = nullptr;
}

TEST(suGuiwImage, PressFlipsAndPostsTenReleasePostsTwelveBothAnswerZero) {
  PostBox box;
  qoCtrlEvent event;
  suGuiwImage picture;
  picture.setId(33);
  pointAt(event, box, qoCtrlEvent::kPress, 1, 1);
  EXPECT_EQ(picture.onMouseDown(&event), 0);
  EXPECT_EQ(picture.value(), 1);
  EXPECT_EQ(picture.onMouseUp(&event), 0);
  EXPECT_EQ(picture.onMouseDown(&event), 0);
  EXPECT_EQ(picture.value(), 0);
  // Reading the box also empties it, so the check after disabling sees only what the disabled
  // press adds. The second press brought the flag from 1 back to 0, which shows that the release
  // in between had not flipped it.
  EXPECT_EQ(box.commands(), (Posts{{33, 10}, {33, 12}, {33, 10}}));
  // Disabled: neither flips nor posts.
  picture.setDisabled(true);
  EXPECT_EQ(picture.onMouseDown(&event), 0);
  EXPECT_EQ(picture.value(), 0);
  EXPECT_TRUE(box.commands().empty());
}

TEST(suGuiwImage, TextFormIsTheCheckedFlagInDecimal) {
  suGuiwImage picture;
  const std::pair<const char*, int> cases[] = {{"1", 1}, {"", 0}, {"0", 0}, {"abc", 0}};
  for (const auto& c : cases) {
    picture.setValue(1 - c.second);
    picture.setText(c.first);
    EXPECT_EQ(picture.value(), c.second) << c.first;
    EXPECT_EQ(std::string(picture.text().text()), std::to_string(c.second));
  }
}

// Both images centred (integer halves), the overlay over the normal image
// while checked; disabled: the disabled image as a silhouette.
TEST(suGuiwImage, DrawsCentredOverlayWhenCheckedSilhouetteWhenDisabled) {
  qoColorSet look;
  qoBitmap normal, greyed, overlay, surface;
  solidImage(normal, 6, 4, Rgb{200, 0, 0});
  solidImage(greyed, 6, 4, Rgb{0, 200, 0});
  solidImage(overlay, 2, 2, Rgb{0, 0, 200});
  // With the overlay's corner at (14, 13) this pixel falls on (15, 14), where the red of the
  // normal image has to show through.
  putPixel(overlay, 1, 1, kKey);  // left out
  suGuiwImage picture;
  picture.setOwner(&look);
  picture.setImages(&normal, &greyed, &overlay);
  picture.setBounds(10, 10, 11, 9);
  const Rgb white{255, 255, 255};

  clearSurface(surface, 40, 30, white);
  picture.draw(&surface, 0, 0);
  // (11 - 6) / 2 = 2, (9 - 4) / 2 = 2: columns 12..17, rows 12..15.
  EXPECT_EQ(pixelAt(surface, 12, 12), (Rgb{200, 0, 0}));
  EXPECT_EQ(pixelAt(surface, 17, 15), (Rgb{200, 0, 0}));
  EXPECT_EQ(pixelAt(surface, 11, 12), white);
  EXPECT_EQ(pixelAt(surface, 18, 12), white);
  EXPECT_EQ(pixelAt(surface, 12, 16), white);
  EXPECT_EQ(pixelAt(surface, 14, 13), (Rgb{200, 0, 0}));  // no overlay yet

  picture.setValue(1);
  clearSurface(surface, 40, 30, white);
  picture.draw(&surface, 0, 0);
  // Overlay at (10 + 4, 10 + 3); its keyed pixel shows the image below.
  EXPECT_EQ(pixelAt(surface, 14, 13), (Rgb{0, 0, 200}));
  EXPECT_EQ(pixelAt(surface, 15, 14), (Rgb{200, 0, 0}));

  // The flag is still 1 here, so the pixel at (14, 13) also shows that the overlay no longer
  // appears in its own blue.
  picture.setDisabled(true);
  clearSurface(surface, 40, 30, white);
  picture.draw(&surface, 0, 0);
  EXPECT_EQ(pixelAt(surface, 12, 12), (Rgb{80, 80, 80}));
  EXPECT_EQ(pixelAt(surface, 14, 13), (Rgb{80, 80, 80}));
}

TEST(suGuiwImage, CopyTakesFlagNormalAndOverlayButNotTheDisabledImage) {
  // The copy gets the same pointers rather than new bitmaps, so these are declared first and
  // outlive both controls.
  qoBitmap a(1, 1), b(1, 1), c(1, 1);
  suGuiwImage source, copy;
  source.setImages(&a, &b, &c);
  source.setValue(1);
  EXPECT_TRUE(copy.copyFrom(&source));
  EXPECT_EQ(copy.value(), 1);
  EXPECT_EQ(copy.normalImage, &a);
  // Stays null because this control was given neither an owner nor images; a copy that may be
  // disabled needs its disabled image set separately.
  EXPECT_EQ(copy.disabledImage, nullptr);
  EXPECT_EQ(copy.overlayImage, &c);
}

}  // namespace
