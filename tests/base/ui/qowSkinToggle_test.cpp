/*
 * Covers the toggle, its radio form and the drop field through hit tests, mouse events and
 * recorded drawing. The toggles keep two states apart: pressed follows the mouse button, while the
 * ON or OFF text and the lamp follow the range and value passed in. The drop field has a zone at
 * its right edge that can be hit, and shows its arrow, only while switched on.
 */
#include "qowSkinToggle.h"

#include <gtest/gtest.h>

#include "qowSkinDropField.h"
#include "qowSkinTestUtil.h"

using namespace skinctl;

namespace {

TEST(qowSkinToggle, StateTextAndLitTestCompareTheLastTwoValues) {
  qowSkinToggle t;
  qowSkinRadioLamp r;
  EXPECT_EQ(t.kind, 43);
  EXPECT_EQ(r.kind, 44);
  const struct {
    int a, b, c;
    const char* text;
  } cases[] = {{0, 1, 1, "ON"}, {0, 1, 0, "OFF"}, {5, 5, 4, "OFF"},
               {9, -3, -3, "ON"}, {3, 3, 3, "ON"}, {1, 2, 1, "OFF"}};
  for (const auto& c : cases) {
    // The cast gives both pointers one type, which the braced list needs. The first number plays
    // no part: 5, 5, 4 is OFF although the first two agree.
    for (qowSkinToggle* control : {&t, static_cast<qowSkinToggle*>(&r)}) {
      EXPECT_STREQ(control->stateText(c.a, c.b, c.c).text(), c.text) << c.a << c.b << c.c;
      EXPECT_EQ(control->isLit(c.a, c.b, c.c), std::string(c.text) == "ON");
    }
  }
}

TEST(qowSkinToggle, PressedOnlyWhileTheButtonIsDownAndNeverWhenDisabled) {
  qowSkinToggle t;
  qowSkinRadioLamp r;
  for (qowSkinToggle* control : {&t, static_cast<qowSkinToggle*>(&r)}) {
    qoCtrlEvent e;
    EXPECT_EQ(control->onMouseDown(&e), 1);
    EXPECT_TRUE(control->pressed);
    EXPECT_EQ(control->value(), 1);
    EXPECT_EQ(control->onMouseUp(&e), 1);
    EXPECT_FALSE(control->pressed);
    control->setDisabled(true);
    EXPECT_EQ(control->onMouseDown(&e), 0);
    EXPECT_FALSE(control->pressed);
  }
}

TEST(qowSkinToggle, FaceAtTheLeftAndTheOwnersValueAtItsRight) {
  SkinStyle style;
  qowSkinToggle t;
  t.setOwner(&style);
  t.pressed = true;
  SkinDraw log;
  // The 14 high face is centred, (30 - 14) / 2 = 8, and shows the pressed flag; the bar takes the
  // other 100 - 20 = 80 pixels and the value 64.
  t.drawFaceBar(&log, 0, 0, 100, 30, 20, 0, 127, 64);
  EXPECT_EQ(log.calls,
            (Calls{"face 0 8 20 14 inset 1 pressed 1 disabled 0",
                   "bar 20 0 80 30 0..127=64 0 " + SkinStyle::name(SkinStyle::field(7))}));
  SkinDraw second;
  t.setDisabled(true);
  t.drawFaceBar2(&second, 0, 0, 100, 30, 20, 0, 127, 64);
  EXPECT_EQ(second.calls,
            (Calls{"face 0 8 20 14 inset 1 pressed 1 disabled 1",
                   "number 20 0 80 30 0..127=64 1 " + SkinStyle::name(SkinStyle::field(7))}));
}

bool mentions(const Calls& calls, const std::string& name) {
  for (const std::string& c : calls) {
    // The spaces keep p2 from matching p20, but a name at the very start or end of a note isn't
    // found.
    if (c.find(" " + name + " ") != std::string::npos) return true;
  }
  return false;
}

TEST(qowSkinRadioLamp, LampAndLabelFollowTheOwnersValues) {
  SkinFixture fx;
  SkinStyle style;
  qowSkinRadioLamp r;
  r.setOwner(&style);
  SkinDraw on;
  fx.put(style, 20, 10, 20, &on);
  fx.put(style, 21, 4, 4, &on);
  r.drawFaceBar(&on, 0, 0, 100, 30, 20, 0, 2, 2);
  ASSERT_FALSE(on.calls.empty());
  EXPECT_TRUE(mentions(on.calls, "p20"));
  EXPECT_TRUE(mentions(on.calls, "p21"));
  EXPECT_EQ(on.calls.back(), "caption 20 0 80 30 'ON' 0");
  SkinDraw off;
  // Names belong to the log that put was given; without this copy the new log wouldn't know the
  // pictures as p20 and p21.
  off.names = on.names;
  r.drawFaceBar(&off, 0, 0, 100, 30, 20, 0, 2, 1);
  EXPECT_TRUE(mentions(off.calls, "p20"));
  EXPECT_FALSE(mentions(off.calls, "p21"));
  ASSERT_FALSE(off.calls.empty());
  EXPECT_EQ(off.calls.back(), "caption 20 0 80 30 'OFF' 0");
}

TEST(qowSkinDropField, DropZoneHitTest) {
  qowSkinDropField f;
  qowSkinDropField2 f2;
  EXPECT_EQ(f.kind, 36);
  EXPECT_EQ(f2.kind, 37);
  f.setBounds(100, 10, 80, 20);  // right edge 180: zone 163..179
  const struct {
    bool zone;
    int x, y;
    bool hit;
  } cases[] = {{true, 163, 15, true},  {true, 179, 15, true},  {true, 162, 15, false},
               {true, 180, 15, false}, {true, 170, 9, false},  {true, 170, 10, true},
               {true, 170, 30, false}, {true, 120, 15, false}, {false, 170, 15, false},
               {false, 163, 10, false}};
  // The zone is 17 wide and excludes its right and bottom edges, so x 180 and y 30 miss.
  for (const auto& c : cases) {
    f.setCaption("x", c.zone);
    EXPECT_EQ(f.dropZoneHit(c.x, c.y), c.hit) << c.zone << " " << c.x << " " << c.y;
  }
  qoRect content;
  // The last case left the zone off, yet its 17 pixels are still taken from the content width: 80
  // - 17 = 63.
  f.getRect(&content);
  EXPECT_EQ(content.x, 100);
  EXPECT_EQ(content.width, 63);
}

TEST(qowSkinDropField, CaptionThenArrowWhenTheZoneIsOn) {
  SkinStyle style;
  qowSkinDropField f;
  f.setOwner(&style);
  f.setCaption("Piano", false);
  SkinDraw plain;
  f.drawAt(&plain, 0, 0, 80, 20);
  EXPECT_EQ(plain.calls, (Calls{"label 0 0 80 20 'Piano' 1 0"}));
  f.dropZone = true;
  f.setDisabled(true);
  SkinDraw zone;
  f.drawAt(&zone, 0, 0, 80, 20);
  // Tip at (80 - 4 - 4 - 1, 10 + 2 - 1) = (71, 11); 5 rows, 9 wide on top.
  std::string c6 = SkinStyle::name(SkinStyle::field(6));
  // The arrow is filled row by row from the tip upwards, each row 2 wider and starting 1 further
  // left. The label still gets the full width of 80 and carries the disabled mark.
  EXPECT_EQ(zone.calls,
            (Calls{"label 0 0 80 20 'Piano' 1 1", "fill 71 11 1 1 " + c6 + " 0",
                   "fill 70 10 3 1 " + c6 + " 0", "fill 69 9 5 1 " + c6 + " 0",
                   "fill 68 8 7 1 " + c6 + " 0", "fill 67 7 9 1 " + c6 + " 0"}));
}

}  // namespace
