#include "suGuiwSlider.h"

#include <gtest/gtest.h>

#include <string>

#include "qoColorSet.h"
#include "qoCtrlGroup.h"
#include "qoPopupMenu.h"
#include "suControlTestUtil.h"
#include "suGuiwLabel.h"

namespace {

using namespace sucontrols;

TEST(suGuiwSlider, LayoutPlacesTrackAndBand) {
  suGuiwSlider slider;
  slider.setBounds(0, 0, 109, 30);
  EXPECT_EQ(slider.trackLeft, 4);
  EXPECT_EQ(slider.trackRight, 104);
  EXPECT_EQ(slider.trackY, 14);  // band top (30 - 17) / 2 = 6, + 8
  EXPECT_TRUE(slider.band.equalsValues(0, 6, 109, 17));
  slider.indent = 2;
  slider.setBounds(10, 5, 109, 30);
  EXPECT_EQ(slider.trackLeft, 16);
  EXPECT_EQ(slider.trackRight, 112);
  EXPECT_EQ(slider.trackY, 5 + 6 + 2 + 8);
}

struct Mapping {
  int min, max, width;
  int x, value;
};

TEST(suGuiwSlider, XToValueAndBack) {
  const Mapping cases[] = {
      {0, 100, 109, 54, 50}, {0, 100, 109, 0, 0},   {0, 100, 109, 200, 100},
      {5, 5, 109, 60, 5},    {-50, 50, 109, 4, -50}, {0, 10000, 109, 105, 10000},
      // No track (9 pixels wide): 0, then raised to the minimum.
      {3, 9, 9, 8, 3},
  };
  for (const Mapping& m : cases) {
    suGuiwSlider slider(m.min, m.max);
    slider.setBounds(0, 0, m.width, 20);
    slider.setValue(slider.xToValue(m.x));
    EXPECT_EQ(slider.value(), m.value) << m.min << ".." << m.max << " at " << m.x;
  }
  suGuiwSlider narrow(3, 9);
  narrow.setBounds(0, 0, 9, 20);
  EXPECT_EQ(narrow.xToValue(8), 0);
  suGuiwSlider flat(5, 5);
  flat.setBounds(0, 0, 109, 20);
  for (int v : {-7, 5, 90}) EXPECT_EQ(flat.valueToX(v), 4);
  suGuiwSlider slider;
  slider.setBounds(0, 0, 109, 20);
  EXPECT_EQ(slider.valueToX(50), 54);
  EXPECT_EQ(slider.valueToX(100), 104);
}

TEST(suGuiwSlider, ANewRangeKeepsTheValueUntilTheNextSetter) {
  suGuiwSlider slider;
  slider.setValue(50);
  slider.setRange(10, 20);
  EXPECT_EQ(slider.value(), 50);
  slider.setValue(50);
  EXPECT_EQ(slider.value(), 20);
  slider.setText("abc");
  EXPECT_EQ(slider.value(), 10);
  slider.setText("15");
  EXPECT_EQ(std::string(slider.text().text()), "15");
}

TEST(suGuiwSlider, PointerPostsFourteenWhileDraggingFifteenAtTheRelease) {
  PostBox box;
  qoCtrlEvent event;
  suGuiwSlider slider;
  slider.setId(40);
  slider.setBounds(0, 0, 109, 20);
  // A move without a press (a window offers every move) changes nothing.
  pointAt(event, box, qoCtrlEvent::kMove, 80, 5);
  EXPECT_EQ(slider.onMouseMove(&event), 0);
  EXPECT_EQ(slider.value(), 0);
  pointAt(event, box, qoCtrlEvent::kPress, 54, 5);
  EXPECT_EQ(slider.onMouseDown(&event), 1);
  EXPECT_TRUE(slider.isBusy());
  EXPECT_EQ(slider.value(), 50);
  // Leaving to the left keeps posting at the minimum.
  pointAt(event, box, qoCtrlEvent::kMove, -30, 5);
  EXPECT_EQ(slider.onMouseMove(&event), 1);
  EXPECT_EQ(slider.value(), 0);
  EXPECT_EQ(slider.onMouseMove(&event), 1);
  pointAt(event, box, qoCtrlEvent::kRelease, 29, 5);
  EXPECT_EQ(slider.onMouseUp(&event), 1);
  EXPECT_FALSE(slider.isBusy());
  EXPECT_EQ(slider.value(), 25);
  EXPECT_EQ(box.commands(), (Posts{{40, 14}, {40, 14}, {40, 14}, {40, 15}}));
  // With press-release notifications: 10, 14, 11 and 15, 12.
  slider.setNotifyPressRelease(true);
  slider.onMouseDown(&event);
  slider.onMouseUp(&event);
  EXPECT_EQ(box.commands(), (Posts{{40, 10}, {40, 14}, {40, 11}, {40, 15}, {40, 12}}));
}

// Pixels of a 109 x 30 slider on the default dark colours: track from 4 to
// 104 on row 14, ticks at 4, 29, 54, 79 and 105 (one past the track's end:
// at the whole length), the thumb at the value.
TEST(suGuiwSlider, DrawsTicksTrackAndThumbAtTheirPixels) {
  qoColorSet look;
  suGuiwSlider slider;
  slider.setOwner(&look);
  slider.setBounds(0, 0, 109, 30);
  slider.setValue(70);
  qoBitmap surface;
  clearSurface(surface, 120, 40, Rgb{255, 255, 255});
  // The window's origin is not applied.
  EXPECT_TRUE(slider.draw(&surface, 7, 7));
  const Rgb back{30, 30, 30}, mark{110, 110, 110};
  EXPECT_EQ(pixelAt(surface, 0, 0), back);
  EXPECT_EQ(pixelAt(surface, 108, 29), back);
  EXPECT_EQ(pixelAt(surface, 109, 0), (Rgb{255, 255, 255}));
  // Ticks of length 6 (rows 8..11 and 17..20) and 4 (rows 10..11, 17..18).
  for (int x : {4, 54, 105}) {
    EXPECT_EQ(pixelAt(surface, x, 8), mark) << x;
    EXPECT_EQ(pixelAt(surface, x, 11), mark) << x;
    EXPECT_EQ(pixelAt(surface, x, 7), back) << x;
    EXPECT_EQ(pixelAt(surface, x, 20), mark) << x;
    EXPECT_EQ(pixelAt(surface, x, 21), back) << x;
  }
  for (int x : {29, 79}) {
    EXPECT_EQ(pixelAt(surface, x, 10), mark) << x;
    EXPECT_EQ(pixelAt(surface, x, 9), back) << x;
    EXPECT_EQ(pixelAt(surface, x, 18), mark) << x;
    EXPECT_EQ(pixelAt(surface, x, 19), back) << x;
  }
  EXPECT_EQ(pixelAt(surface, 30, 10), back);
  // The three track rows.
  EXPECT_EQ(pixelAt(surface, 60, 13), (Rgb{10, 10, 10}));
  EXPECT_EQ(pixelAt(surface, 60, 14), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(surface, 60, 15), (Rgb{50, 50, 50}));
  EXPECT_EQ(pixelAt(surface, 4, 14), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(surface, 3, 14), back);
  // Thumb centred on (74, 14): 9 x 17 from (70, 6), outline darkened by 50
  // without its corners, the lit column 72..74.
  EXPECT_EQ(pixelAt(surface, 70, 6), back);
  EXPECT_EQ(pixelAt(surface, 71, 6), (Rgb{150, 150, 150}));
  EXPECT_EQ(pixelAt(surface, 70, 7), (Rgb{150, 150, 150}));
  EXPECT_EQ(pixelAt(surface, 78, 22), back);
  EXPECT_EQ(pixelAt(surface, 78, 21), (Rgb{150, 150, 150}));
  EXPECT_EQ(pixelAt(surface, 69, 14), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(surface, 71, 10), (Rgb{200, 200, 200}));
  EXPECT_EQ(pixelAt(surface, 72, 10), (Rgb{250, 250, 250}));
  EXPECT_EQ(pixelAt(surface, 74, 10), (Rgb{250, 250, 250}));
  EXPECT_EQ(pixelAt(surface, 75, 10), (Rgb{200, 200, 200}));

  // Disabled: no thumb, the track dark, dark and background.
  slider.setDisabled(true);
  clearSurface(surface, 120, 40, Rgb{255, 255, 255});
  slider.draw(&surface, 0, 0);
  EXPECT_EQ(pixelAt(surface, 72, 10), back);
  EXPECT_EQ(pixelAt(surface, 60, 13), (Rgb{10, 10, 10}));
  EXPECT_EQ(pixelAt(surface, 60, 14), (Rgb{10, 10, 10}));
  EXPECT_EQ(pixelAt(surface, 60, 15), back);
}

TEST(suGuiwSlider, ResetAndCopyRestoreTheGeometry) {
  suGuiwSlider source;
  source.indent = 3;
  source.endMargin = 6;
  source.halfHeight = 5;
  source.setRange(-9, 9);
  source.setValue(7);
  suGuiwSlider copy;
  copy.setBounds(0, 0, 100, 20);
  EXPECT_TRUE(copy.copyFrom(&source));
  EXPECT_EQ(copy.trackLeft, 9);
  EXPECT_EQ(copy.maximum(), 100);
  EXPECT_EQ(copy.value(), 0);
  suGuiwLabel label;
  EXPECT_FALSE(copy.copyFrom(&label));
  source.showTicks = false;
  source.setNotifyPressRelease(true);
  source.setBounds(0, 0, 100, 20);
  source.reset();
  EXPECT_EQ(source.trackLeft, 4);
  EXPECT_TRUE(source.showTicks);
  EXPECT_FALSE(source.notifyPressRelease);
  EXPECT_EQ(source.minimum() * 1000 + source.maximum() * 10 + source.value(), 1000);
}

// ---- the context menu through a real tool window ----

std::string chosenText;

// Picks the entry whose text is chosenText; the command is posted to the
// owner as Windows would.
int answerByText(HMENU menu, UINT, int, int, HWND) {
  char text[64];
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION) > 0 && chosenText == text)
      return (int)GetMenuItemID(menu, i);
  }
  return 0;
}

TEST(suGuiwSliderMenu, ResetFromTheMenuSetsZeroAndPostsOnceWithoutTakingItBack) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ControlTool tool;
  suGuiwSlider first, second;
  first.setRange(-10, 10);
  first.setValue(6);
  second.setRange(5, 50);
  second.setValue(30);
  first.setId(70);
  second.setId(71);
  tool.controls.add(&first);
  tool.controls.add(&second);
  ASSERT_TRUE(tool.open(owner));
  qoPopupMenuFn previous = qoPopupMenuInstall(&answerByText);

  // The second slider's menu: the first one leaves the command alone.
  chosenText = "リセット(&R)";
  EXPECT_TRUE(second.showMenu(&tool));
  pumpRounds();
  EXPECT_EQ(second.value(), 5);  // 0 kept in the range
  EXPECT_EQ(first.value(), 6);
  EXPECT_EQ(tool.arrived, (Posts{{301, 0}, {301, 15}}));

  // Cancel changes nothing; the reset's own post is never taken.
  tool.arrived.clear();
  chosenText = "キャンセル";
  first.showMenu(&tool);
  pumpRounds();
  EXPECT_EQ(tool.arrived, (Posts{{306, 0}}));
  EXPECT_EQ(first.value(), 6);
  EXPECT_FALSE(first.onCommand(&tool, 301, 15));
  EXPECT_FALSE(first.onCommand(&tool, 302, 0));
  EXPECT_EQ(first.value(), 6);

  qoPopupMenuInstall(previous);
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
}

// The pointer through the window: the pressed slider follows and notifies,
// the other one ignores the moves it is offered.
TEST(suGuiwSliderMenu, ThePressedSliderAloneFollowsThePointerInAWindow) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ControlTool tool;
  suGuiwSlider upper, lower;
  upper.setId(80);
  lower.setId(81);
  upper.setBounds(0, 0, 109, 20);
  lower.setBounds(0, 30, 109, 20);
  tool.controls.add(&upper);
  tool.controls.add(&lower);
  ASSERT_TRUE(tool.open(owner));
  pumpRounds();
  tool.arrived.clear();
  upper.setValue(0);
  lower.setValue(0);
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(79, 40));  // hovering
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(54, 40));
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(79, 10));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(29, 10));
  pumpRounds();
  EXPECT_EQ(upper.value(), 0);
  EXPECT_EQ(lower.value(), 25);
  // 14 for the press and each move (the system may add a move of its own
  // when the window captures the mouse), 15 at the release; nothing from
  // the slider that was only hovered over.
  ASSERT_GE(tool.arrived.size(), 3u);
  for (size_t i = 0; i + 1 < tool.arrived.size(); ++i)
    EXPECT_EQ(tool.arrived[i], (std::pair<WPARAM, LPARAM>(81, 14))) << i;
  EXPECT_EQ(tool.arrived.back(), (std::pair<WPARAM, LPARAM>(81, 15)));
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
}

TEST(suGuiwSliderMenu, MenuHoldsResetSeparatorAndCancel) {
  suGuiwSlider slider;
  PostBox box;
  qoPopupMenuFn previous = qoPopupMenuInstall(&answerByText);
  chosenText = "";
  slider.showMenu(&box);
  qoPopupMenuInstall(previous);
  HMENU menu = slider.menu.hmenu();
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  char text[64];
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_EQ(std::string(text), "リセット(&R)");
  EXPECT_EQ(GetMenuItemID(menu, 0), 301u);
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR, (UINT)MF_SEPARATOR);
  GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION);
  EXPECT_EQ(std::string(text), "キャンセル");
  EXPECT_EQ(GetMenuItemID(menu, 2), 306u);
}

}  // namespace
