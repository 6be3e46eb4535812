// The slider item: x mapped to the value over the track, the drag through
// the frame's capture with the codes it reports, its value text and its
// drawing by the skin.
#include "qoItemSlider.h"

#include <gtest/gtest.h>

#include <functional>

#include "qoFrameTestUtil.h"
#include "qoItemTestUtil.h"

using frametest::pump;
using frametest::SkinScope;
using itemtest::CallLog;
using itemtest::ChangeGroup;
using itemtest::EditFrame;
using itemtest::format;
using itemtest::place;

namespace {

class qoItemSliderTest : public ::testing::Test {
protected:
  void SetUp() override {
    slider.id = 4;
    place(slider, group, frame, 0, 0, 108, 20);
  }
  EditFrame frame;
  ChangeGroup group;
  qoItemSlider slider;
};

TEST(qoItemSlider, Defaults) {
  SkinScope skin;
  qoItemSlider slider;
  EXPECT_EQ(9, slider.kind);
  EXPECT_EQ(0, slider.value);
  EXPECT_EQ(-100, slider.minimum);
  EXPECT_EQ(100, slider.maximum);
  EXPECT_EQ(0xFFFFFFu, slider.lineColour);
  EXPECT_EQ(0xA0A0A0u, slider.grooveColour);
  EXPECT_EQ(0xB4B4B4u, slider.tickColour);  // base 0xF0F0F0 darkened by 60
}

TEST_F(qoItemSliderTest, PositionsMapToValues) {
  struct Case {
    int min, max, x, value;
  } cases[] = {
      {-100, 100, 4, -100}, {-100, 100, 54, 0},   {-100, 100, 104, 100},
      {-100, 100, 29, -50}, {-100, 100, 30, -48}, {-100, 100, 0, -100},
      {-100, 100, -50, -100}, {-100, 100, 105, 100}, {-100, 100, 500, 100},
      {0, 127, 4, 0},       {0, 127, 54, 63},     {0, 127, 104, 127},
  };
  for (const Case& c : cases) {
    slider.minimum = c.min;
    slider.maximum = c.max;
    slider.value = 1;
    ASSERT_TRUE(slider.onClick(60, 5, 1, 0));
    EXPECT_TRUE(slider.onMove(c.x, 5));
    EXPECT_EQ(c.value, slider.value) << c.min << ".." << c.max << " x " << c.x;
    EXPECT_TRUE(slider.onRelease(c.x, 5, 1, 0));
  }
}

TEST_F(qoItemSliderTest, DragReportsPressChangesAndEnd) {
  slider.value = 33;
  EXPECT_TRUE(slider.dispatchPointer(2, 70, 8, 1, 0));
  EXPECT_TRUE(frame.captured);
  EXPECT_EQ(70, slider.dragStartX);
  EXPECT_EQ(33, slider.dragStartValue);
  EXPECT_EQ(33, slider.value);  // a press alone changes nothing
  EXPECT_TRUE(slider.dispatchPointer(3, 54, 8, 0, 0));
  EXPECT_TRUE(slider.dispatchPointer(3, 104, 30, 0, 0));
  EXPECT_EQ(100, slider.value);
  EXPECT_TRUE(slider.dispatchPointer(4, 104, 30, 1, 0));
  EXPECT_FALSE(frame.captured);
  std::vector<std::string> told = {"4 0 0", "4 2 0", "4 2 0", "4 3 0"};
  EXPECT_EQ(told, group.changes);
}

TEST_F(qoItemSliderTest, NothingMovesWithoutTheCapture) {
  EXPECT_FALSE(slider.onMove(104, 5));
  EXPECT_FALSE(slider.onRelease(104, 5, 1, 0));
  EXPECT_EQ(0, slider.value);
  EXPECT_TRUE(group.changes.empty());
}

TEST_F(qoItemSliderTest, RefusedPresses) {
  slider.disabled = true;
  EXPECT_FALSE(slider.onClick(50, 5, 1, 0));
  slider.disabled = false;
  frame.captured = true;
  EXPECT_FALSE(slider.onClick(50, 5, 1, 0));
  EXPECT_TRUE(group.changes.empty());
  // A double click is no press for a slider.
  frame.captured = false;
  EXPECT_FALSE(slider.dispatchPointer(1, 50, 5, 1, 0));
  EXPECT_FALSE(frame.captured);
}

// A slider no wider than the two insets still maps without dividing by zero.
TEST_F(qoItemSliderTest, NarrowSliderKeepsToTheRange) {
  for (int width : {8, 4, 0}) {
    place(slider, group, frame, 0, 0, width, 20);
    ASSERT_TRUE(slider.onClick(0, 5, 1, 0));
    EXPECT_TRUE(slider.onMove(3, 5));
    EXPECT_EQ(-100, slider.value) << width;
    EXPECT_TRUE(slider.onMove(6, 5));
    EXPECT_EQ(100, slider.value) << width;
    slider.onRelease(0, 0, 1, 0);
  }
}

TEST(qoItemSlider, ValueText) {
  qoItemSlider slider;
  slider.minimum = -20;
  slider.maximum = 50;
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"12", 12}, {"-20", -20}, {"51", 50}, {"-300", -20}, {"0", 0}};
  for (const Case& c : cases) {
    EXPECT_TRUE(slider.setValueText(c.text));
    EXPECT_EQ(c.value, slider.value) << c.text;
    EXPECT_EQ(std::to_string(c.value), slider.valueText().text());
  }
}

TEST(qoItemSlider, SkinDrawsTheKnobAtTheValue) {
  SkinScope skin;
  qoBitmap& knob = skin->sliderKnob;
  if (knob.height() == 0) GTEST_SKIP() << "no staged skin images";
  CallLog d(300, 100);
  qoItemSlider slider;
  slider.requestedPos.set(30, 20);
  slider.requestedSize.set(108, 20);
  slider.applyRect();
  slider.value = 50;
  EXPECT_TRUE(slider.draw(d, 10, 0));
  // Track from x0 = 20 + 4 over L = 100 pixels; 50 of -100 .. 100 is 75 %.
  std::vector<std::string> blits = d.calls("blit");
  ASSERT_EQ(1u, blits.size());
  EXPECT_EQ(format("blit %d %d 0 0 %d %d 0 100 0x000000", 24 + 75 - knob.width() / 2,
                   30 - knob.height() / 2, knob.width(), knob.height()),
            blits[0]);
  // Ticks of type 1, in the tick colour.
  EXPECT_EQ(10u, d.calls("line").size() - 2);
  EXPECT_EQ(format("line 24 26 24 23 0x%06lX", slider.tickColour), d.calls("line")[2]);

  d.log.clear();
  slider.disabled = true;
  EXPECT_TRUE(slider.draw(d, 10, 0));
  EXPECT_TRUE(d.calls("blit").empty());
}

// ---- in a control frame window ----

HINSTANCE instanceItemSlider() { return GetModuleHandleA(nullptr); }

class OneGroupBuilder : public qoFrameBuilder {
public:
  bool fillGroups(qoPtrList<qoFrameGroup*>& groups, int) override {
    groups.append(group);
    return true;
  }
  qoFrameGroup* group = nullptr;
};

class SliderGroup : public ChangeGroup {
public:
  bool buildChildren() override {
    slider = new qoItemSlider();
    slider->groupOwned = true;
    addChildSized(77, 108, 20, slider);
    return true;
  }
  qoItemSlider* slider = nullptr;
};

// Given a slider in a group of a frame window (placed at 6, 30), dragging
// the mouse across the window sets the value from the pointer's place on
// the track.
TEST(qoItemSliderInFrame, MouseDragAcrossTheWindow) {
  SkinScope skin;
  qoWin parent;
  parent.style = WS_POPUP;
  parent.storedPosition.set(50, 50);
  parent.storedSize.set(300, 300);
  ASSERT_TRUE(parent.createTopLevel(instanceItemSlider(), SW_SHOWNOACTIVATE));
  SliderGroup group;
  OneGroupBuilder builder;
  builder.group = &group;
  qoWinCtrFrame frame;
  frame.moveResize(0, 0, 200, 200, false);
  ASSERT_TRUE(frame.createChild(instanceItemSlider(), parent.hwnd, 3));
  frame.setBuilder(&builder, 1);
  pump();
  ASSERT_NE(nullptr, group.slider);
  ASSERT_EQ(6, group.slider->pos.x);
  ASSERT_EQ(30, group.slider->pos.y);

  auto send = [&](UINT msg, int x, int y) {
    // The real pointer follows the sent one: a move the window system
    // makes up while the frame holds the capture (a busy machine lets one
    // through) then carries the same place instead of wherever the
    // pointer was left.
    POINT at = {x, y};
    ClientToScreen(frame.hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(frame.hwnd, msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    pump();
  };
  send(WM_LBUTTONDOWN, 10, 40);
  EXPECT_TRUE(frame.captured);
  send(WM_MOUSEMOVE, 60, 40);
  EXPECT_EQ(0, group.slider->value);
  send(WM_MOUSEMOVE, 35, 45);
  EXPECT_EQ(-50, group.slider->value);
  send(WM_MOUSEMOVE, 200, 45);
  EXPECT_EQ(100, group.slider->value);
  send(WM_LBUTTONUP, 200, 45);
  EXPECT_FALSE(frame.captured);
  // Press, moves, release; how many moves the window system adds of its
  // own is not ours to count, so repeats of one notice fold into one.
  std::vector<std::string> told = {"77 0 0", "77 2 0", "77 3 0"};
  std::vector<std::string> seen;
  for (const std::string& change : group.changes) {
    if (seen.empty() || seen.back() != change) seen.push_back(change);
  }
  EXPECT_EQ(told, seen);
  EXPECT_GE(group.changes.size(), 5u);

  DestroyWindow(frame.hwnd);
  DestroyWindow(parent.hwnd);
  pump();
}

}  // namespace
