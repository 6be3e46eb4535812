/*
 * Tests how sliders, faders and small knobs divide their width between a track or knob and a value
 * bar, with picture sizes deciding the split. The slider cases turn a pointer x into a value; the
 * fader and knob cases go from range, value and bounds to the drawn steps and the content
 * rectangle. Values outside the range are expected to pass through unlimited. Pictures go into the
 * style before a control is measured, since the widths come from them.
 */
#include "qowSkinSlider.h"

#include <gtest/gtest.h>

#include "qowSkinImageLabel.h"
#include "qowSkinTestUtil.h"

using namespace skinctl;

namespace {

// The dark style's thumb (picture 6) 10 wide and level bar (picture 8)
// 30 wide: track start x + 9, length width - 48.
struct SliderSkin : SkinFixture {
  SliderSkin() {
    put(skin->darkStyle, 6, 10, 10);
    put(skin->darkStyle, 7, 40, 10);
    put(skin->darkStyle, 8, 30, 10);
  }
};

TEST(qowSkinSlider, ValueFromPointerAlongTheTrack) {
  SliderSkin fx;
  qowSkinSlider s;
  EXPECT_EQ(s.kind, 41);
  EXPECT_EQ(s.grooveThickness, 2);
  qoRect r(100, 0, 148, 20);  // length 100, start 109
  int start = 0, length = 0;
  // Half the thumb and a 4 pixel margin give 100 + 5 + 4 = 109; thumb, bar and both margins leave
  // 148 - 10 - 30 - 8 = 100.
  s.trackGeometry(r, 0, 200, &start, &length);
  EXPECT_EQ(start, 109);
  EXPECT_EQ(length, 100);
  const struct {
    int x, min, max, value;
  } cases[] = {
      {109, 0, 200, 0},     {159, 0, 200, 100},  {209, 0, 200, 200}, {259, 0, 200, 300},
      {99, 0, 200, -20},    {108, 0, 200, -2},   {110, 0, 200, 2},   {159, 10, 20, 15},
      {109, -50, 50, -50},  {209, -50, 50, 50},
  };
  // The result is min + (x - start) x (max - min) / length, with no limit at either end: x 259
  // gives 150 x 200 / 100 = 300.
  for (const auto& c : cases) {
    qoRect rr(100, 0, c.min < 0 ? 158 : 148, 20);  // the balance bar is 10 wider
    EXPECT_EQ(s.valueFromPointer(c.x, rr, c.min, c.max), c.value) << c.x << " " << c.min;
  }
}

TEST(qowSkinSlider, NoTrackLengthAnswersTheMinimum) {
  SliderSkin fx;
  qowSkinSlider s;
  // Width 48 makes the length 0, which can't be divided by, and smaller widths make it negative;
  // the minimum is the answer for both, wherever the pointer is.
  for (int width : {48, 47, 10, 0, -5}) {
    qoRect r(0, 0, width, 20);
    for (int x : {-100, 0, 9, 50, 1000}) {
      EXPECT_EQ(s.valueFromPointer(x, r, 7, 99), 7) << width << " " << x;
    }
  }
  // Without any skin there are no pictures and the track is the width - 8.
  qocGuiSkin::destroyGlobal();
  // A new slider is made once the skin is gone, as the first one measured by its pictures. The
  // fixture's destructor calls destroyGlobal again, so that call must cope with no skin being
  // there.
  qowSkinSlider bare;
  EXPECT_EQ(bare.valueFromPointer(4, qoRect(0, 0, 8, 20), -3, 3), -3);
  EXPECT_EQ(bare.valueFromPointer(54, qoRect(0, 0, 108, 20), 0, 100), 50);
}

TEST(qowSkinSlider, BarPictureByTheSignOfTheMinimum) {
  SliderSkin fx;
  qowSkinSlider s;
  EXPECT_EQ(s.barPicture(-1, 1), qocGuiSkin::slot(fx.skin->darkStyle, 7));
  EXPECT_EQ(s.barPicture(0, 1), qocGuiSkin::slot(fx.skin->darkStyle, 8));
}

TEST(qowSkinFader, TrackFromTheRectAndBarArea) {
  SkinFixture fx;
  SkinStyle style;
  SkinDraw log;
  fx.put(style, 7, 40, 10);
  fx.put(style, 8, 30, 10);
  qowSkinFader f;
  EXPECT_EQ(f.kind, 42);
  f.setOwner(&style);
  f.setRange(0, 127);
  f.setValue(200);  // not limited
  EXPECT_EQ(f.value(), 200);
  f.setBounds(10, 20, 134, 40);
  // Bar 30, track length 134 - 30 - 4 = 100.
  EXPECT_EQ(f.barWidth, 30);
  EXPECT_EQ(f.trackLength, 100);
  EXPECT_EQ(f.trackStart.x, 14);
  EXPECT_EQ(f.trackEnd.x, 10 + 100 - 4 - 1);
  EXPECT_EQ(f.trackStart.y, 20 + (40 - 16 - 1) / 2 + 8);
  qoRect content;
  f.getRect(&content);
  EXPECT_EQ(content.x, 114);
  EXPECT_EQ(content.width, 30);
  f.draw(&log, 10, 20);
  EXPECT_EQ(log.calls, (Calls{"track 4,19-95,19 0..127=200",
                              "bar 104 0 30 40 0..127=200 0 " +
                                  SkinStyle::name(SkinStyle::field(7))}));
  // A balance range takes the wider bar.
  f.setRange(-64, 63);
  // Only the range has changed, so setRange itself must measure again: 134 - 40 - 4 = 90.
  EXPECT_EQ(f.barWidth, 40);
  EXPECT_EQ(f.trackLength, 90);
}

TEST(qowSkinSmallKnob, KnobThenValueBarAndContentRect) {
  SkinFixture fx;
  SkinStyle style;
  fx.put(style, 3, 24, 22);
  qowSkinSmallKnob k;
  EXPECT_EQ(k.kind, 40);
  EXPECT_EQ(k.maximum(), 100);
  k.setOwner(&style);
  k.setRange(-10, 10);
  k.setValue(-30);
  EXPECT_EQ(k.value(), -30);
  k.setBounds(5, 5, 100, 30);
  SkinDraw log;
  k.draw(&log, 5, 5);
  EXPECT_EQ(log.calls, (Calls{"knob 0 0 24 30 -10..10=-30 0",
                              "bar 24 0 76 30 -10..10=-30 0 " +
                                  SkinStyle::name(SkinStyle::field(7))}));
  qoRect content;
  k.getRect(&content);
  // The content rectangle leaves out the knob and, unlike the drawing, keeps the control's own
  // offset: 5 + 24 = 29.
  EXPECT_EQ(content.x, 29);
  EXPECT_EQ(content.width, 76);
}

TEST(qowSkinControls, FitSizes) {
  SkinFixture fx;
  SkinStyle style;
  fx.put(style, 1, 44, 40);
  fx.put(style, 3, 24, 22);
  fx.put(style, 9, 90, 21);
  qowSkinSmallKnob knob;
  qowSkinImageLabel image;
  qowSkinLevelLabel level;
  qowSkinFader fader;
  qoCtrl* controls[] = {&knob, &image, &level, &fader};
  const struct {
    int w, h;
  } expected[] = {{24, 22}, {44, 40}, {90, 10}, {7, 9}};
  // Both lists run in step. The fader keeps the 7 x 9 it was given, while the others take their
  // size from a picture.
  for (int i = 0; i < 4; ++i) {
    controls[i]->setOwner(&style);
    controls[i]->setBounds(1, 2, 7, 9);
    controls[i]->autoSize(nullptr);
    EXPECT_EQ(controls[i]->rect.width, expected[i].w) << i;
    EXPECT_EQ(controls[i]->rect.height, expected[i].h) << i;
    EXPECT_EQ(controls[i]->rect.x, 1) << i;
  }
}

}  // namespace
