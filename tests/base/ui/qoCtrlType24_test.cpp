/*
 * Checks a check box in three ways: mouse events whose posted commands are read from a PostBox,
 * draw calls recorded as strings, and real pixels in a bitmap. A press flips the checked state at
 * once, and the following release posts the command that reports it. Text and value are two more
 * views of that same checked flag. The mark image comes from the owner, and drawing depends on it,
 * while toggling does not.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoCtrlKindTestUtil.h"
#include "qoCtrlType24.h"

using namespace ctrlkind;

namespace {

typedef std::vector<std::string> Calls;

// Check box 4 at (0, 0, 20 x 20), in a post box.
class CheckBox : public ::testing::Test {
protected:
  void SetUp() override {
    box.setBounds(0, 0, 20, 20);
    box.setId(4);
  }
  // Both helpers also assert the answer 0, so each test that uses them checks that the box never
  // claims the event, even when disabled.
  void press() {
    pointAt(event, posts, qoCtrlEvent::kPress, 5, 5);
    EXPECT_EQ(box.onMouseDown(&event), 0);
  }
  void release() {
    pointAt(event, posts, qoCtrlEvent::kRelease, 5, 5);
    EXPECT_EQ(box.onMouseUp(&event), 0);
  }

  PostBox posts;
  qoCtrlEvent event;
  qoCtrlType24 box;
};

TEST_F(CheckBox, StartsAsKind24Unchecked) {
  EXPECT_EQ(box.kind, 24);
  EXPECT_FALSE(box.checked);
  EXPECT_FALSE(box.notifyPress);
  EXPECT_EQ(box.markImage, nullptr);
  EXPECT_EQ(box.value(), 0);
  EXPECT_STREQ(box.text().text(), "0");
}

TEST_F(CheckBox, EachPressTogglesAndTheReleaseReportsIt) {
  press();
  EXPECT_TRUE(box.checked);
  EXPECT_STREQ(box.text().text(), "1");
  EXPECT_EQ(box.value(), 1);
  release();
  // Reading the commands also empties the box, which is why the second click below again yields
  // one entry. The posted pair is the same for checking and unchecking, so a receiver has to ask
  // the box for its new state.
  EXPECT_EQ(posts.commands(), (Posts{{4, 1}}));
  press();
  release();
  EXPECT_FALSE(box.checked);
  EXPECT_EQ(posts.commands(), (Posts{{4, 1}}));
}

TEST_F(CheckBox, NotifyPressAddsPressAndReleaseCodes) {
  box.setNotifyPress(true);
  press();
  release();
  // The release posts its own code 12 before the click code 1; a receiver can rely on that order.
  EXPECT_EQ(posts.commands(), (Posts{{4, 10}, {4, 12}, {4, 1}}));
}

TEST_F(CheckBox, DisabledBoxNeitherTogglesNorReports) {
  box.setNotifyPress(true);
  box.setDisabled(true);
  press();
  release();
  EXPECT_FALSE(box.checked);
  EXPECT_TRUE(posts.commands().empty());
}

TEST_F(CheckBox, ValueAndTextSetters) {
  struct Case {
    // Any number other than zero checks the box, including negative ones; empty text and text that
    // is no number uncheck it.
    const char* text;
    bool checked;
  } cases[] = {{"1", true}, {"0", false}, {"7", true}, {"", false}, {"-1", true}, {"x", false}};
  for (const Case& c : cases) {
    // Starts from the opposite state, so a setText that did nothing would fail in each case.
    box.checked = !c.checked;
    EXPECT_TRUE(box.setText(c.text));
    EXPECT_EQ(box.checked, c.checked) << "'" << c.text << "'";
  }
  EXPECT_TRUE(box.setValue(5));
  // The value is only ever 0 or 1: the 5 just set is not kept.
  EXPECT_EQ(box.value(), 1);
  EXPECT_TRUE(box.setValue(0));
  EXPECT_EQ(box.value(), 0);
}

TEST_F(CheckBox, SetOwnerTakesTheCheckMarkImage) {
  LookLog look;
  EXPECT_TRUE(box.setOwner(&look));
  EXPECT_EQ(box.owner, &look);
  // The box points at the owner's own image instead of holding a copy, so the look must outlive
  // its use. Removing the owner clears the pointer too.
  EXPECT_EQ(box.markImage, &look.check);
  EXPECT_TRUE(box.setOwner(nullptr));
  EXPECT_EQ(box.markImage, nullptr);
}

TEST_F(CheckBox, CopyFromTakesMarkImageAndCheckedOnly) {
  LookLog look;
  qoCtrlType24 other;
  other.setOwner(&look);
  other.checked = true;
  other.notifyPress = true;
  other.setId(8);
  EXPECT_TRUE(box.copyFrom(&other));
  EXPECT_EQ(box.markImage, &look.check);
  EXPECT_TRUE(box.checked);
  // The notify flag, id and owner stay with the target. The copied mark image therefore still
  // belongs to a look that the target does not have as owner.
  EXPECT_FALSE(box.notifyPress);
  EXPECT_EQ(box.id(), 4);
  EXPECT_EQ(box.owner, nullptr);
  qoCtrl plain;
  EXPECT_FALSE(box.copyFrom(&plain));
}

// The box is a fixed 14 x 14, centred in the element: 10 + (30 - 14) / 2 = 18 and 20 + (20 - 14) /
// 2 = 23. The mark is centred in it in turn: 18 + (14 - 10) / 2 = 20 and 23 + (14 - 8) / 2 = 26.
// The order matters, since shadow strips go over the face and the mark over everything.
TEST(qoCtrlType24, DrawsFaceShadowFrameAndMarkInTheCentredBox) {
  LookLog look;
  DrawLog log;
  look.nameImages(log);
  qoCtrlType24 box;
  box.setOwner(&look);
  box.checked = true;
  // 30 x 20 at (10, 20): the box at (18, 23).
  EXPECT_TRUE(box.drawAt(&log, 10, 20, 30, 20));
  EXPECT_EQ(log.calls, (Calls{"fill 19 24 12 12 c28 0", "fill 19 24 12 2 c29 0",
                              "fill 19 24 2 12 c29 0", "roundRect 18 23 14 14 c32",
                              // mark 10 x 8 centred in 14 x 14
                              "blit check 20 26 105 100 c30"}));
}

TEST(qoCtrlType24, DisabledReadOnlyAndTransparentForms) {
  LookLog look;
  qoCtrlType24 box;
  box.setOwner(&look);
  box.checked = true;
  struct Case {
    bool disabled, readOnly, opaque;
    Calls calls;
  } cases[] = {
      {true, false, true, {"roundRect 0 0 14 14 c31", "blit check 2 3 105 100 c31"}},
      {false, true, true,
       {"fill 1 1 12 12 c28 0", "fill 1 1 12 2 c29 0", "fill 1 1 2 12 c29 0",
        "roundRect 0 0 14 14 c32", "blit check 2 3 105 100 c31"}},
      {false, false, false, {"roundRect 0 0 14 14 c32", "blit check 2 3 105 100 c30"}},
  };
  // One box serves all cases, so each round sets all three flags; the names are registered again
  // because each round has a new log.
  for (const Case& c : cases) {
    DrawLog log;
    look.nameImages(log);
    box.disabled = c.disabled;
    box.readOnly = c.readOnly;
    box.opaque = c.opaque;
    EXPECT_TRUE(box.drawAt(&log, 0, 0, 14, 14));
    EXPECT_EQ(log.calls, c.calls) << c.disabled << c.readOnly << c.opaque;
  }
}

// The box stays unchecked, so no mark can cover the face pixel sampled at (10, 10). The shadow is
// 2 pixels wide, covering columns 4 and 5 and rows 4 and 5, and both directions are sampled.
TEST(qoCtrlType24, PaintsIntoARealBitmap) {
  LookLog look;
  qoBitmap surface(20, 20);
  fillAll(surface, Rgb{255, 255, 255});
  qoCtrlType24 box;
  box.setOwner(&look);
  box.setBounds(0, 0, 20, 20);
  EXPECT_TRUE(box.draw(&surface, 0, 0));
  // Box at (3, 3): face inside, shadow along its top and left, the
  // element's corner untouched.
  EXPECT_EQ(pixelAt(surface, 10, 10), (Rgb{0x1C, 0, 0xA0}));  // colour 28
  EXPECT_EQ(pixelAt(surface, 4, 10), (Rgb{0x1D, 0, 0xA0}));   // colour 29
  EXPECT_EQ(pixelAt(surface, 10, 5), (Rgb{0x1D, 0, 0xA0}));
  EXPECT_EQ(pixelAt(surface, 0, 0), (Rgb{255, 255, 255}));
}

TEST(qoCtrlType24, UncheckedDrawsNoMark) {
  LookLog look;
  DrawLog log;
  qoCtrlType24 box;
  box.setOwner(&look);
  EXPECT_TRUE(box.drawAt(&log, 0, 0, 14, 14));
  // Three fills and the frame. The assertion ends the test on a wrong count, so back() is not
  // reached with an empty list.
  ASSERT_EQ(log.calls.size(), 4u);
  EXPECT_EQ(log.calls.back(), "roundRect 0 0 14 14 c32");
}

TEST(qoCtrlType24, WithoutMarkImageDrawsNothingButStillToggles) {
  qoColorSet plain;  // no images
  DrawLog log;
  PostBox posts;
  qoCtrlEvent e;
  qoCtrlType24 box;
  box.setOwner(&plain);
  box.setBounds(0, 0, 20, 20);
  // A missing mark image stops the whole drawing, face and frame included, even though this box is
  // unchecked.
  EXPECT_FALSE(box.drawAt(&log, 0, 0, 20, 20));
  EXPECT_TRUE(log.calls.empty());
  pointAt(e, posts, qoCtrlEvent::kPress, 1, 1);
  box.onMouseDown(&e);
  EXPECT_TRUE(box.checked);
}

TEST(qoCtrlType24, SetMarkImageReplacesTheOwnersImage) {
  LookLog look;
  DrawLog log;
  look.nameImages(log);
  qoCtrlType24 box;
  box.setOwner(&look);
  // Has to follow setOwner, which writes the mark image itself and would overwrite this one.
  EXPECT_TRUE(box.setMarkImage(&look.glow));
  box.checked = true;
  EXPECT_TRUE(box.drawMark(&log, 0, 0, 14, 14));
  // glow is 20 x 16: placed left of and above the box.
  EXPECT_EQ(log.calls, (Calls{"blit glow -3 -1 105 100 c30"}));
}

}  // namespace
