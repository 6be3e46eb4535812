// The push button item: press and release through the frame's capture,
// the click it reports and how it looks up, down and disabled.
#include "qoItemButton.h"

#include <gtest/gtest.h>

#include "qoFrameTestUtil.h"
#include "qoItemTestUtil.h"

using frametest::SkinScope;
using itemtest::CallLog;
using itemtest::ChangeGroup;
using itemtest::EditFrame;
using itemtest::format;
using itemtest::place;

namespace {

class qoItemButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    button.id = 9;
    place(button, group, frame, 0, 0, 80, 22);
  }
  EditFrame frame;
  ChangeGroup group;
  qoItemButton button;
};

TEST(qoItemButton, Defaults) {
  qoItemButton button;
  EXPECT_EQ(8, button.kind);
  EXPECT_EQ(-1, button.alignment);
  EXPECT_EQ(0, button.pressed);
}

TEST_F(qoItemButtonTest, PressAndReleaseReportAClick) {
  EXPECT_TRUE(button.dispatchPointer(2, 10, 10, 1, 0));
  EXPECT_EQ(1, button.pressed);
  EXPECT_TRUE(frame.captured);
  EXPECT_TRUE(group.changes.empty());

  EXPECT_TRUE(button.dispatchPointer(4, 10, 10, 1, 0));
  EXPECT_EQ(0, button.pressed);
  EXPECT_FALSE(frame.captured);
  std::vector<std::string> told = {"9 0 0"};
  EXPECT_EQ(told, group.changes);
}

TEST_F(qoItemButtonTest, RefusedPresses) {
  // Disabled.
  button.disabled = true;
  EXPECT_FALSE(button.onClick(1, 1, 1, 0));
  EXPECT_EQ(0, button.pressed);
  button.disabled = false;
  // Another item holds the frame's capture.
  frame.captured = true;
  EXPECT_FALSE(button.onClick(1, 1, 1, 0));
  EXPECT_EQ(0, button.pressed);
  frame.captured = false;
  // Already pressed.
  button.pressed = 1;
  // The frame is free here, so the refusal comes from pressed alone, and the refused press must
  // not take the capture either.
  EXPECT_FALSE(button.onClick(1, 1, 1, 0));
  EXPECT_FALSE(frame.captured);
  // No frame to hold the press.
  qoItemButton loose;
  // This button was never placed, so it has no frame whose capture it could take.
  EXPECT_FALSE(loose.onClick(1, 1, 1, 0));
  EXPECT_EQ(0, loose.pressed);
}

TEST_F(qoItemButtonTest, ReleaseWithoutItsPressDoesNothing) {
  EXPECT_FALSE(button.onRelease(1, 1, 1, 0));  // not captured
  frame.captured = true;                        // captured by another item
  EXPECT_FALSE(button.onRelease(1, 1, 1, 0));
  // The capture belongs to another item, so a refused release must leave it held.
  EXPECT_TRUE(frame.captured);
  EXPECT_TRUE(group.changes.empty());
}

TEST(qoItemButton, DrawsUpDownAndDisabled) {
  SkinScope skin;
  CallLog d(300, 100);
  qoSize extent = d.measure("Apply");
  qoItemButton button;
  button.text = "Apply";
  button.colour = 0x336699;
  button.requestedPos.set(20, 10);
  button.requestedSize.set(80, 24);
  button.applyRect();
  // The text is centred from the measured extent, so the expected place does not depend on the
  // font's real size.
  int tx = 20 + (80 - extent.width) / 2;
  int ty = 10 + (24 - extent.height) / 2;

  EXPECT_TRUE(button.draw(d, 0, 0));
  std::vector<std::string> up = {
      "fillBox 20 11 80 11 0x1E1E1E 2", "roundFrame3dSmall 20 10 80 24 0x787878 0",
      "setFontFace MS UI Gothic 10 0 0 1", format("textOut %d %d Apply 0x336699", tx, ty),
      "releaseFont"};
  EXPECT_EQ(up, d.log);

  d.log.clear();
  // Pressed, the button loses the fill of its upper half and its text moves down one pixel, hence
  // ty + 1.
  button.pressed = 1;
  EXPECT_TRUE(button.draw(d, 0, 0));
  EXPECT_TRUE(d.calls("fillBox").empty());
  EXPECT_EQ(format("textOut %d %d Apply 0x336699", tx, ty + 1), d.calls("textOut")[0]);

  d.log.clear();
  button.pressed = 0;
  button.disabled = true;
  EXPECT_TRUE(button.draw(d, 0, 0));
  // The grey is read from the system at run time because it varies with the user's colour
  // settings.
  EXPECT_EQ(format("textOut %d %d Apply 0x%06lX", tx, ty, GetSysColor(COLOR_GRAYTEXT)),
            d.calls("textOut")[0]);
}

}  // namespace
