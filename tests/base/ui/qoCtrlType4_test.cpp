/*
 * Checks a push button that also carries a lamp: a mark image, with a glow drawn over it when the
 * level is above zero. Mouse tests follow a press and release through a PostBox, which records
 * posted commands as well as mouse captures and releases. Drawing tests compare the full list of
 * recorded calls, where order decides what covers what. Level and pressed state are independent,
 * so a click does not switch the lamp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoCtrlKindTestUtil.h"
#include "qoCtrlType4.h"

using namespace ctrlkind;

namespace {

typedef std::vector<std::string> Calls;

TEST(qoCtrlType4, StartsAsKind4AtLevelZero) {
  qoCtrlType4 b;
  EXPECT_EQ(b.kind, 4);
  EXPECT_STREQ(b.label.text(), "");
  EXPECT_EQ(b.margin, 4);
  EXPECT_FALSE(b.notifyPress);
  EXPECT_FALSE(b.pressed);
  EXPECT_EQ(b.level(), 0.0);
  EXPECT_FALSE(b.state());
}

TEST(qoCtrlType4, StateIsTheLevelFromOneHalfUp) {
  qoCtrlType4 b;
  EXPECT_TRUE(b.setState(true));
  EXPECT_EQ(b.level(), 1.0);
  EXPECT_TRUE(b.state());
  EXPECT_TRUE(b.setState(false));
  EXPECT_EQ(b.level(), 0.0);
  struct Case {
    double level;
    // A level above 1 is stored as given and not clamped; 2.0 reads back as 2.0 and counts as on.
    bool state;
  } cases[] = {{0.49, false}, {0.5, true}, {0.3, false}, {2.0, true}};
  for (const Case& c : cases) {
    EXPECT_TRUE(b.setLevel(c.level));
    EXPECT_EQ(b.level(), c.level);
    EXPECT_EQ(b.state(), c.state) << c.level;
  }
}

TEST(qoCtrlType4, ClickPostsLikeAPushButtonButAnswersZero) {
  PostBox box;
  qoCtrlEvent e;
  qoCtrlType4 b;
  b.setBounds(0, 0, 40, 20);
  b.setId(11);
  b.setNotifyPress(true);
  pointAt(e, box, qoCtrlEvent::kPress, 3, 3);
  // The answer 0 does not mean the event was ignored: the button is pressed and the commands are
  // posted all the same.
  EXPECT_EQ(b.onMouseDown(&e), 0);
  EXPECT_TRUE(b.pressed);
  // The last pixel inside a 40 x 20 button; x = 40 would already be outside.
  pointAt(e, box, qoCtrlEvent::kRelease, 39, 19);
  EXPECT_EQ(b.onMouseUp(&e), 0);
  EXPECT_FALSE(b.pressed);
  EXPECT_EQ(box.commands(), (Posts{{11, 10}, {11, 12}, {11, 1}}));
}

TEST(qoCtrlType4, ReleaseOutsideOrDisabledPostsNoClick) {
  PostBox box;
  qoCtrlEvent e;
  qoCtrlType4 b;
  b.setBounds(0, 0, 40, 20);
  b.setId(11);
  pointAt(e, box, qoCtrlEvent::kPress, 3, 3);
  b.onMouseDown(&e);
  pointAt(e, box, qoCtrlEvent::kRelease, 40, 3);  // right edge: outside
  EXPECT_EQ(b.onMouseUp(&e), 0);
  // The pressed state ends even when the release misses the button; only the click is withheld.
  EXPECT_FALSE(b.pressed);
  EXPECT_TRUE(box.commands().empty());

  b.setDisabled(true);
  pointAt(e, box, qoCtrlEvent::kPress, 3, 3);
  EXPECT_EQ(b.onMouseDown(&e), 0);
  EXPECT_FALSE(b.pressed);
  pointAt(e, box, qoCtrlEvent::kRelease, 3, 3);
  // Since the disabled button refused the press, there is no pressed state for this release to
  // turn into a click.
  b.onMouseUp(&e);
  EXPECT_TRUE(box.commands().empty());
}

// The pressed flag guards the mouse capture: a refused press takes no second capture, and a second
// release gives nothing back. Either release method can end a press begun by pressWith, so
// captures and releases stay paired.
TEST(qoCtrlType4, PressWithIsRefusedWhenPressedOrDisabled) {
  PostBox box;
  qoCtrlType4 b;
  EXPECT_TRUE(b.pressWith(&box, 0, 0, 0, 0));
  EXPECT_FALSE(b.pressWith(&box, 0, 0, 0, 0));
  EXPECT_EQ(box.captures, 1);
  EXPECT_TRUE(b.releaseWindow(&box));
  EXPECT_FALSE(b.releaseWith(&box, 0, 0, 0, 0));
  EXPECT_EQ(box.releases, 1);
  b.setDisabled(true);
  EXPECT_FALSE(b.pressWith(&box, 0, 0, 0, 0));
  EXPECT_EQ(box.captures, 1);
}

// In (10, 20, 100 x 30) the face is inset to (11, 21, 98 x 28); the mark
// image is 12 x 10 and the glow 20 x 16; "ab" measures 12 x 12.
TEST(qoCtrlType4, DrawsFaceCaptionBandMarkAndGlow) {
  LookLog look;
  DrawLog log;
  // The images must be named in the log before drawing, or the expected strings could not call
  // them "mark" and "glow".
  look.nameImages(log);
  qoCtrlType4 b;
  b.attachWithText(&look, "ab");
  b.setLevel(0.3);
  EXPECT_TRUE(b.drawAt(&log, 10, 20, 100, 30));
  // The caption is centred between margins of 4: 23 + 4 + (86 - 8 - 12) / 2 = 60. The mark begins
  // 12 pixels into the face and is centred in its height: 21 + (28 - 10) / 2 = 30. The glow shares
  // its centre, 30 + 5 - 8 = 27, and takes its strength 30 from the level 0.3. Band, mark and glow
  // come after the caption and so lie on top of it.
  EXPECT_EQ(log.calls, (Calls{
                           "fill 10 20 100 30 c1 0",
                           "roundFrameSmall 10 20 100 30 c12 0",
                           "fill 11 21 98 28 c11 0",
                           // label box (23, 21, 86 x 28) less the margins
                           "text 60 29 'ab' c14",
                           "fill 12 22 96 13 1E1E1E 2",
                           "blit mark 23 30 0 100 000000",
                           // 11 + 12 + 6 - 10: centred on the mark
                           "blit glow 19 27 2 30 000000",
                       }));
}

TEST(qoCtrlType4, PressedDisabledUnlitForm) {
  LookLog look;
  DrawLog log;
  look.nameImages(log);
  qoCtrlType4 b;
  b.attachWithText(&look, "ab");
  b.pressed = true;
  b.setDisabled(true);
  EXPECT_TRUE(b.drawAt(&log, 10, 20, 100, 30));
  // The level is 0, so no glow is drawn, and the light band over the face is gone as well. The
  // mark keeps its place while the caption moves, and its strength falls from 100 to 50.
  EXPECT_EQ(log.calls, (Calls{
                           "fill 10 20 100 30 c1 0",
                           "roundFrameSmall 10 20 100 30 c12 0",
                           "fill 11 21 98 28 c11 0",
                           "text 60 31 'ab' c15",  // 2 pixels down
                           "blit mark 23 30 1 50 000000",
                       }));
}

TEST(qoCtrlType4, EmptyCaptionDrawsNoText) {
  LookLog look;
  DrawLog log;
  qoCtrlType4 b;
  b.setOwner(&look);
  EXPECT_TRUE(b.drawAt(&log, 0, 0, 40, 20));
  // rfind with start 0 can match only at the beginning, so this rejects calls that start with
  // "text" and no others.
  for (const std::string& call : log.calls) EXPECT_NE(call.rfind("text", 0), 0u) << call;
}

TEST(qoCtrlType4, PreferredWidthCountsTheMarkImage) {
  LookLog look;
  DrawLog log;
  qoCtrlType4 b;
  b.attachWithText(&look, "abc");
  // Caption 18, mark image 12 and a fixed 20. The image width comes from the owner, so the button
  // without one below gets only 38.
  EXPECT_EQ(b.preferredWidth(&log), 18 + 12 + 20);
  qoCtrlType4 bare;
  bare.setText("abc");
  EXPECT_EQ(bare.preferredWidth(&log), 18 + 20);
}

TEST(qoCtrlType4, CopyFromTakesNotifyPressTextAndMargin) {
  qoCtrlType4 a;
  a.setText("Lamp");
  a.setNotifyPress(true);
  a.margin = 1;
  a.setLevel(0.8);
  a.pressed = true;
  qoCtrlType4 b;
  EXPECT_TRUE(b.copyFrom(&a));
  EXPECT_STREQ(b.label.text(), "Lamp");
  EXPECT_TRUE(b.notifyPress);
  EXPECT_EQ(b.margin, 1);
  // The lamp level and the pressed state describe the source at this moment and are not copied.
  EXPECT_EQ(b.level(), 0.0);
  EXPECT_FALSE(b.pressed);
  qoCtrl plain;
  EXPECT_FALSE(b.copyFrom(&plain));
}

}  // namespace
