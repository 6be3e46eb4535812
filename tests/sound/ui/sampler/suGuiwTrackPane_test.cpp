// The track pane: how it shares its rectangle with the waveform view, the
// indicator slots and their refusals, the indicator's place and drawing,
// and a press on it through a real window.
#include "suGuiwTrackPane.h"

#include <gtest/gtest.h>

#include "../controls/suControlTestUtil.h"
#include "qoBitmap.h"
#include "qoColorSet.h"

namespace trackpanetest {

using namespace sucontrols;

const Rgb kMarkColour{0, 255, 0};
const int kPaneId = 1497;

// Pixels of the colour inside the rectangle.
int countColour(qoBitmap& surface, int x, int y, int w, int h, const Rgb& colour) {
  int n = 0;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) n += pixelAt(surface, px, py) == colour;
  return n;
}

TEST(suGuiwTrackPane, ConstructionLeavesSlotOneEmptyAndTheDefaultStrip) {
  suGuiwTrackPane pane;
  EXPECT_EQ(pane.stripWidth(), 20);
  EXPECT_EQ(pane.view.id(), 1414);
  EXPECT_EQ(pane.indicatorImage(1), nullptr);
  EXPECT_FALSE(pane.indicatorActive(1));
  EXPECT_FALSE(pane.indicatorHighlight(1));
}

// Only slots 0 and 1 exist: every operation refuses another number and
// changes nothing.
TEST(suGuiwTrackPane, SlotsOtherThanZeroAndOneAreRefused) {
  suGuiwTrackPane pane;
  qoBitmap image;
  solidImage(image, 16, 16, kMarkColour);
  for (int slot : {2, -1, 7}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(pane.setIndicatorImage(slot, &image));
    EXPECT_EQ(pane.indicatorImage(slot), nullptr);
    EXPECT_FALSE(pane.setIndicatorActive(slot, true));
    EXPECT_FALSE(pane.indicatorActive(slot));
    EXPECT_FALSE(pane.setIndicatorHighlight(slot, true));
    EXPECT_FALSE(pane.indicatorHighlight(slot));
    EXPECT_FALSE(pane.setIndicatorRect(slot, 1, 2, 3, 4));
    EXPECT_EQ(pane.indicatorRect(slot).width, 0);
    EXPECT_FALSE(pane.resetIndicator(slot));
    EXPECT_FALSE(pane.indicatorHit(slot, 0, 0));
  }
  // Slot 1's state was not touched by any of them.
  EXPECT_EQ(pane.indicatorImage(1), nullptr);
  EXPECT_FALSE(pane.indicatorActive(1));
  EXPECT_FALSE(pane.view.split);

  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(pane.setIndicatorImage(slot, &image));
    EXPECT_EQ(pane.indicatorImage(slot), &image);
    EXPECT_TRUE(pane.setIndicatorRect(slot, 1, 2, 3, 4));
    EXPECT_EQ(pane.indicatorRect(slot).height, 4);
    EXPECT_TRUE(pane.resetIndicator(slot));
    EXPECT_EQ(pane.indicatorImage(slot), nullptr);
  }
}

// Slot 1's active flag is the view's lower panel; slot 0's is not.
TEST(suGuiwTrackPane, SlotOneActiveSwitchesTheLowerPanel) {
  suGuiwTrackPane pane;
  pane.setBounds(0, 0, 300, 200);
  pane.setIndicatorActive(0, true);
  EXPECT_FALSE(pane.view.split);
  pane.setIndicatorActive(1, true);
  EXPECT_TRUE(pane.view.split);
  pane.setIndicatorActive(1, false);
  EXPECT_FALSE(pane.view.split);
}

struct StripCase {
  int strip;
  int viewX;
  int viewWidth;
  bool indicatorPlaced;
};

// The view gets the pane less the strip; the indicator sits centred in the
// strip at the top only when there is a strip.
TEST(suGuiwTrackPane, ViewAndIndicatorShareThePaneByTheStrip) {
  const StripCase cases[] = {{0, 10, 300, false}, {20, 30, 280, true}, {24, 34, 276, true}};
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.strip);
    suGuiwTrackPane pane;
    qoBitmap image;
    solidImage(image, 16, 16, kMarkColour);
    pane.setIndicatorImage(1, &image);
    pane.setIndicatorActive(1, true);
    pane.setStripWidth(c.strip);
    pane.setBounds(10, 5, 300, 200);
    EXPECT_EQ(pane.view.rect.x, c.viewX);
    EXPECT_EQ(pane.view.rect.y, 5);
    EXPECT_EQ(pane.view.rect.width, c.viewWidth);
    EXPECT_EQ(pane.view.rect.height, 200);
    const qoRect r = pane.indicatorRect(1);
    if (c.indicatorPlaced) {
      EXPECT_EQ(r.x, 10 + (c.strip - 16) / 2);
      EXPECT_EQ(r.y, 5);
      EXPECT_EQ(r.width, 16);
      EXPECT_EQ(r.height, 16);
    } else {
      EXPECT_EQ(r.width, 0);
    }
  }
}

// Drawn on a real surface: with strip 0 nothing of the indicator shows,
// whatever its state; with strip 20 its picture sits at x + 2, y, framed by
// nothing but itself.
TEST(suGuiwTrackPane, IndicatorIsDrawnOnlyBesideAStrip) {
  for (int strip : {0, 20}) {
    SCOPED_TRACE(strip);
    qoColorSet colours;
    suGuiwTrackPane pane;
    pane.setOwner(&colours);
    qoBitmap image;
    solidImage(image, 16, 16, kMarkColour);
    pane.setIndicatorImage(1, &image);
    pane.setIndicatorActive(1, true);
    pane.setIndicatorHighlight(1, true);
    pane.setStripWidth(strip);
    pane.setBounds(10, 5, 300, 200);
    qoBitmap surface;
    clearSurface(surface, 320, 220, Rgb{0, 0, 0});
    ASSERT_TRUE(pane.draw(&surface, 0, 0));
    const int marks = countColour(surface, 0, 0, 320, 220, kMarkColour);
    if (strip == 0) {
      EXPECT_EQ(marks, 0);
    } else {
      EXPECT_EQ(marks, 16 * 16);
      EXPECT_EQ(pixelAt(surface, 12, 5), kMarkColour);
      EXPECT_EQ(pixelAt(surface, 27, 20), kMarkColour);
      EXPECT_FALSE(pixelAt(surface, 11, 5) == kMarkColour);
      EXPECT_FALSE(pixelAt(surface, 28, 5) == kMarkColour);
    }
  }
}

// Through a real window: a press on the indicator posts (pane id, 4); a
// press beside it in the strip posts nothing; an inactive indicator is not
// hit.
class TrackPaneWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    solidImage(image, 16, 16, kMarkColour);
    pane.setOwner(&tool.colours);
    pane.setId(kPaneId);
    pane.setIndicatorImage(1, &image);
    pane.setIndicatorActive(1, true);
    pane.setBounds(0, 0, 300, 200);
    tool.controls.add(&pane);
    ASSERT_TRUE(tool.open(owner));
    pumpRounds();
    tool.arrived.clear();
  }
  void TearDown() override {
    tool.destroyWindow();
    owner.destroyWindow();
  }
  void click(int x, int y) {
    POINT at = {x, y};
    ClientToScreen(tool.hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  int pressedPosts() {
    int n = 0;
    for (const auto& post : tool.arrived)
      n += LOWORD(post.first) == kPaneId && post.second == suGuiwTrackPane::kIndicatorPressed;
    return n;
  }

  ToolOwner owner;
  ControlTool tool{300, 200};
  suGuiwTrackPane pane;
  qoBitmap image;
};

TEST_F(TrackPaneWindow, PressOnTheIndicatorPostsCodeFour) {
  click(2 + 8, 8);
  EXPECT_EQ(pressedPosts(), 1);
  click(10, 100);  // in the strip, below the indicator
  EXPECT_EQ(pressedPosts(), 1);
  pane.setIndicatorActive(1, false);
  click(2 + 8, 8);
  EXPECT_EQ(pressedPosts(), 1);
}
}  // namespace trackpanetest
