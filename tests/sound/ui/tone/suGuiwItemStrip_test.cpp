#include "suGuiwItemStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoTextScan.h"
#include "suFormantList.h"
#include "suToneLayerSet.h"
#include "suVoiceSetup.h"

namespace itemstriptest {

using namespace sucontrols;

const int kStripId = 1990;

Rgb rgbOf(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// A 24-bit surface that also records what the strip draws on it.
class StripSurface : public qoBitmap {
public:
  struct Text {
    std::string text;
    int x, y;
  };
  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    calls.push_back(strFormat("fill %d %d %d %d %06lX", x, y, w, h, (unsigned long)c).text());
    return qoBitmap::fillBox(x, y, w, h, c, mode);
  }
  bool line(int x1, int y1, int x2, int y2, COLORREF c) override {
    calls.push_back(strFormat("line %d %d %d %d", x1, y1, x2, y2).text());
    return qoBitmap::line(x1, y1, x2, y2, c);
  }
  bool fillArrowHeadH(int x, int y, int length, COLORREF c) override {
    calls.push_back(strFormat("arrow %d %d %d", x, y, length).text());
    ++arrows;
    return qoBitmap::fillArrowHeadH(x, y, length, c);
  }
  bool doubleFrame(int x, int y, int w, int h, COLORREF c) override {
    calls.push_back(strFormat("double %d %d %d %d", x, y, w, h).text());
    return qoBitmap::doubleFrame(x, y, w, h, c);
  }
  bool textOut(int x, int y, qoStr text, COLORREF c) override {
    texts.push_back({std::string(text.text()), x, y});
    return qoBitmap::textOut(x, y, text, c);
  }
  void reset(int w, int h) {
    clearSurface(*this, w, h, Rgb{1, 2, 3});
    calls.clear();
    texts.clear();
    arrows = 0;
  }
  std::vector<std::string> calls;
  std::vector<Text> texts;
  int arrows = 0;
};

// The strip at (0, 0), 200 x 20, over 2 s: 100 pixels a second, time 0 at
// x 16. Frames at 0.0, 0.5 and 1.0 s: boxes from x 16, 66 and 116.
class ItemStripTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (double t : {0.0, 0.5, 1.0}) {
      suToneLayerSet* frame = new suToneLayerSet();
      frame->setTime(t);
      frames.push_back(list.append(frame));
    }
    strip.setOwner(&look);
    strip.setId(kStripId);
    strip.setBounds(0, 0, 200, 20);
    strip.setDuration(2.0);
    strip.setSource(&state, &list, 44100.0);
  }
  qoCtrlEvent* at(int kind, int x, int y) {
    pointAt(event, box, kind, x, y);
    return &event;
  }
  // The pointer comes over (x, y) and presses there, as a hand does.
  int press(int x, int y) {
    strip.onMouseMove(at(qoCtrlEvent::kMove, x, y));
    return strip.onMouseDown(at(qoCtrlEvent::kPress, x, y));
  }
  const qoRect& boxOf(int index) { return strip.itemAtIndex(index)->rect; }

  qoColorSet look;
  PostBox box;
  qoCtrlEvent event;
  suVoiceSetup state;
  suFormantList list;
  std::vector<suToneLayerSet*> frames;
  suGuiwItemStrip strip;
  StripSurface surface;
};

TEST_F(ItemStripTest, TheTimeAxisStartsSixteenPixelsInAndEndsSixteenPastTheStrip) {
  strip.setBounds(30, 4, 200, 20);
  struct Case {
    double t;
    int x;
  } cases[] = {{0.0, 46}, {0.5, 96}, {1.0, 146}, {1.999, 245}, {2.0, 246}, {-0.1, 36}};
  for (const Case& c : cases) {
    EXPECT_EQ(strip.timeToX(c.t), c.x) << c.t;
    EXPECT_NEAR(strip.xToTime(c.x), c.t, 0.0101) << c.t;  // within a pixel
  }
  // A frame at the end of the span is placed 16 pixels past the right edge.
  frames[2]->setTime(2.0);
  strip.rebuildItems();
  EXPECT_EQ(boxOf(2).x, 30 + 200 + 16);
  EXPECT_EQ(boxOf(0).x, 46);
  EXPECT_EQ(boxOf(0).y, 4);
  EXPECT_EQ(boxOf(0).height, 20);
  // Boxes hug their labels: the label's width and 4 pixels each side.
  qoBitmap scratch;
  scratch.create(8, 8);
  EXPECT_EQ(boxOf(1).width, scratch.textSize("02").width + 8);
}

TEST_F(ItemStripTest, ADurationNotAboveZeroReadsAsAHundredthOfASecond) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double d : {0.0, -1.0, nan}) {
    strip.setDuration(d);
    EXPECT_DOUBLE_EQ(strip.span, 0.01) << d;
    // 200 pixels over 0.01 s: 0.005 s lies halfway.
    EXPECT_EQ(strip.timeToX(0.005), 116) << d;
    EXPECT_DOUBLE_EQ(strip.xToTime(116), 0.005) << d;
    // The frames far past the span keep finite places and take presses.
    EXPECT_EQ(boxOf(2).x, 16 + 20000);
    surface.reset(220, 24);
    EXPECT_TRUE(strip.draw(&surface, 0, 0));
    EXPECT_EQ(press(20, 10), 1);
    EXPECT_EQ(state.currentFilterFrame(), frames[0]);
    EXPECT_EQ(strip.onMouseUp(at(qoCtrlEvent::kRelease, 20, 10)), 1);
  }
  // A start time far beyond the span stays a finite pixel position.
  frames[2]->setTime(2.0e6);
  strip.rebuildItems();
  EXPECT_GT(boxOf(2).x, 1000000);
}

// The strip painted on a 24-bit bitmap: the lighter background, the boxes
// labelled "01", "02", "03" in the marker colour, the current one in the
// highlight with a double frame, and arrows between them.
TEST_F(ItemStripTest, PaintsNumberedBoxesJoinedByArrowsAndMarksTheCurrentOne) {
  state.setCurrentFilterFrame(frames[1]);
  surface.reset(220, 24);
  ASSERT_TRUE(strip.draw(&surface, 0, 0));
  const Rgb back = rgbOf(colorAddClamped(look.sound.background, 20));
  ASSERT_EQ(back, (Rgb{50, 50, 50}));
  EXPECT_EQ(pixelAt(surface, 2, 2), back);
  EXPECT_EQ(pixelAt(surface, 199, 19), back);
  EXPECT_EQ(pixelAt(surface, 200, 10), (Rgb{1, 2, 3}));  // nothing past the strip
  ASSERT_EQ(surface.texts.size(), 3u);
  const char* labels[] = {"01", "02", "03"};
  for (int i = 0; i < 3; ++i) {
    const qoRect& r = boxOf(i);
    EXPECT_EQ(r.x, 16 + 50 * i);
    EXPECT_EQ(surface.texts[i].text, labels[i]);
    // Centred in its box.
    qoSize size = surface.textSize(labels[i]);
    EXPECT_EQ(surface.texts[i].x, r.x + (r.width - size.width) / 2) << i;
    EXPECT_EQ(surface.texts[i].y, (20 - size.height) / 2) << i;
    // A corner pixel of the box: marker, or highlight with the frame's
    // colour on the current box's double outline.
    if (i == 1) {
      EXPECT_EQ(pixelAt(surface, r.x, r.y), rgbOf(look.sound.frame));
      EXPECT_EQ(pixelAt(surface, r.x + 1, r.y + 1), rgbOf(look.sound.frame));
      EXPECT_EQ(pixelAt(surface, r.x + 2, r.y + 2), rgbOf(look.sound.markerHighlight));
    } else {
      EXPECT_EQ(pixelAt(surface, r.x, r.y), rgbOf(look.sound.marker)) << i;
      EXPECT_EQ(pixelAt(surface, r.x + r.width - 1, r.y + r.height - 1),
                rgbOf(look.sound.marker))
          << i;
    }
    EXPECT_EQ(pixelAt(surface, r.x + r.width, 1), back) << i;
  }
  // Connectors from 3 past a box to 3 before the next, at mid-height,
  // ending in an arrowhead of 3.
  const Rgb grid = rgbOf(look.sound.gridLine);
  for (int i = 1; i < 3; ++i) {
    const int from = boxOf(i - 1).x + boxOf(i - 1).width + 3;
    const int to = boxOf(i).x - 3;
    EXPECT_EQ(pixelAt(surface, from - 1, 10), back) << i;
    EXPECT_EQ(pixelAt(surface, from, 10), grid) << i;
    EXPECT_EQ(pixelAt(surface, to, 10), grid) << i;
    EXPECT_EQ(pixelAt(surface, to - 3, 7), grid) << i;  // the head's back edge
    EXPECT_EQ(pixelAt(surface, to - 3, 13), grid) << i;
  }
  EXPECT_EQ(surface.arrows, 2);
  EXPECT_EQ(std::count(surface.calls.begin(), surface.calls.end(),
                       strFormat("double %d 0 %d 20", boxOf(1).x, boxOf(1).width).text()),
            1);
  // With no current frame nothing is highlighted or framed.
  state.clearCurrentFilterFrame();
  surface.reset(220, 24);
  ASSERT_TRUE(strip.draw(&surface, 0, 0));
  EXPECT_EQ(pixelAt(surface, boxOf(1).x, 0), rgbOf(look.sound.marker));
  for (const std::string& call : surface.calls) EXPECT_NE(call.rfind("double", 0), 0u) << call;
}

// Connectors by the gap between two boxes: a line once the gap passes 6
// pixels, an arrowhead once the line is 3 long, nothing when the boxes
// touch or overlap.
TEST_F(ItemStripTest, BoxesCloserThanThreePixelsOfConnectorHaveNoArrowhead) {
  struct Case {
    int gap;
    bool line, arrow;
  } cases[] = {{20, true, true}, {9, true, true},   {8, true, false},   {7, true, false},
               {6, false, false}, {2, false, false}, {0, false, false}, {-5, false, false}};
  strip.removeItem(2);
  for (const Case& c : cases) {
    strip.itemAtIndex(0)->setRect(20, 0, 20, 20);
    strip.itemAtIndex(1)->setRect(40 + c.gap, 0, 20, 20);
    surface.reset(220, 24);
    ASSERT_TRUE(strip.draw(&surface, 0, 0));
    int lines = 0;
    for (const std::string& call : surface.calls) lines += call.rfind("line", 0) == 0;
    EXPECT_EQ(lines > 0, c.line) << c.gap;
    EXPECT_EQ(surface.arrows, c.arrow ? 1 : 0) << c.gap;
    if (c.line) {
      const std::string wanted = strFormat("line 43 10 %d 10", 40 + c.gap - 3).text();
      EXPECT_NE(std::find(surface.calls.begin(), surface.calls.end(), wanted),
                surface.calls.end())
          << c.gap;
    }
  }
}

TEST_F(ItemStripTest, PressingABoxMakesItsFrameCurrentAndEmptySpaceClearsIt) {
  EXPECT_EQ(press(boxOf(1).x + 2, 5), 1);
  EXPECT_EQ(state.currentFilterFrame(), frames[1]);
  EXPECT_EQ(strip.currentIndex(), 1);
  EXPECT_EQ(strip.currentItem(), strip.itemAtIndex(1));
  EXPECT_EQ(strip.onMouseUp(at(qoCtrlEvent::kRelease, boxOf(1).x + 2, 5)), 1);
  EXPECT_EQ(box.commands(), (Posts{{kStripId, 2}, {kStripId, 1}}));
  // A press on the strip between the boxes: no current filter frame, 3.
  EXPECT_EQ(press(190, 5), 1);
  EXPECT_EQ(state.currentFilterFrame(), nullptr);
  EXPECT_EQ(strip.currentIndex(), -1);
  EXPECT_FALSE(strip.isBusy());
  EXPECT_EQ(strip.onMouseUp(at(qoCtrlEvent::kRelease, 190, 5)), 0);
  EXPECT_EQ(box.commands(), (Posts{{kStripId, 3}}));
  // Moves answer whether a box is under the pointer; the edges right and
  // below a box are outside it.
  EXPECT_EQ(strip.onMouseMove(at(qoCtrlEvent::kMove, boxOf(0).x, 0)), 1);
  EXPECT_EQ(strip.onMouseMove(at(qoCtrlEvent::kMove, boxOf(0).x + boxOf(0).width, 0)), 0);
  EXPECT_EQ(strip.onMouseMove(at(qoCtrlEvent::kMove, boxOf(0).x, 20)), 0);
  EXPECT_EQ(strip.hoveredItem(), nullptr);
}

// Two frames 10 ms apart: their boxes overlap, the later lies on top and
// takes the press.
TEST_F(ItemStripTest, OverlappingBoxesGiveThePressToTheLaterFrame) {
  frames[1]->setTime(0.01);
  strip.rebuildItems();
  ASSERT_EQ(boxOf(1).x, 17);
  EXPECT_EQ(strip.itemAt(18, 5), strip.itemAtIndex(1));
  EXPECT_EQ(strip.itemAt(16, 5), strip.itemAtIndex(0));
  press(18, 5);
  EXPECT_EQ(state.currentFilterFrame(), frames[1]);
  strip.onMouseUp(at(qoCtrlEvent::kRelease, 18, 5));
  // Drawn on top: the last label drawn is the later frame's.
  surface.reset(220, 24);
  ASSERT_TRUE(strip.draw(&surface, 0, 0));
  EXPECT_EQ(surface.texts[1].text, "02");
  EXPECT_EQ(pixelAt(surface, boxOf(1).x + boxOf(1).width - 3, 10),
            rgbOf(look.sound.markerHighlight));
}

TEST_F(ItemStripTest, DraggingABoxMovesItsFrameStopsAtZeroAndReordersOnRelease) {
  // Pressed 3 pixels into the 1.0 s box, moved 30 pixels right: +0.3 s.
  const int x = boxOf(2).x + 3;
  ASSERT_EQ(press(x, 5), 1);
  EXPECT_TRUE(strip.isBusy());
  EXPECT_EQ(strip.onMouseMove(at(qoCtrlEvent::kMove, x + 30, 5)), 1);
  EXPECT_NEAR(frames[2]->time(), 1.3, 1e-9);
  EXPECT_EQ(boxOf(2).x, 16 + 130);
  // Far past the strip's start: the time stops at 0.0.
  EXPECT_EQ(strip.onMouseMove(at(qoCtrlEvent::kMove, -300, 5)), 1);
  EXPECT_DOUBLE_EQ(frames[2]->time(), 0.0);
  EXPECT_EQ(strip.itemAtIndex(2)->frame, frames[2]);  // not yet re-ordered
  EXPECT_EQ(list.at(2), frames[2]);
  // The release re-orders the list (equal times keep their order) and
  // rebuilds the boxes from it.
  EXPECT_EQ(strip.onMouseUp(at(qoCtrlEvent::kRelease, -300, 5)), 1);
  EXPECT_FALSE(strip.isBusy());
  EXPECT_EQ(list.at(0), frames[0]);
  EXPECT_EQ(list.at(1), frames[2]);
  EXPECT_EQ(list.at(2), frames[1]);
  EXPECT_DOUBLE_EQ(list.at(1)->ownLength, 0.5);  // laid out again
  EXPECT_EQ(strip.itemAtIndex(1)->frame, frames[2]);
  EXPECT_EQ(strip.itemAtIndex(2)->frame, frames[1]);
  EXPECT_EQ(boxOf(1).x, 16);
  EXPECT_EQ(state.currentFilterFrame(), frames[2]);
  EXPECT_EQ(strip.currentIndex(), 1);
  EXPECT_EQ(box.commands(),
            (Posts{{kStripId, 2}, {kStripId, 1}, {kStripId, 1}, {kStripId, 1}}));
}

// A strip under 2 pixels wide or high draws only its background and takes
// no press; a 10-pixel strip draws and drags.
TEST_F(ItemStripTest, ATinyStripDrawsItsBackgroundOnlyAndTakesNoDrag) {
  struct Case {
    int w, h;
  } cases[] = {{1, 20}, {0, 20}, {200, 1}, {1, 1}};
  for (const Case& c : cases) {
    strip.setBounds(0, 0, c.w, c.h);
    surface.reset(220, 24);
    ASSERT_TRUE(strip.draw(&surface, 0, 0));
    EXPECT_EQ(surface.calls, (std::vector<std::string>{strFormat(
                                 "fill 0 0 %d %d 323232", c.w, c.h).text()}))
        << c.w << "x" << c.h;
    EXPECT_EQ(strip.onMouseMove(at(qoCtrlEvent::kMove, 16, 0)), 0);
    EXPECT_EQ(strip.onMouseDown(at(qoCtrlEvent::kPress, 16, 0)), 0);
    EXPECT_FALSE(strip.isBusy());
    EXPECT_DOUBLE_EQ(strip.xToTime(100), 0.0);
  }
  EXPECT_TRUE(box.commands().empty());
  // A drag that the strip shrinks under leaves the time alone.
  strip.setBounds(0, 0, 200, 20);
  press(boxOf(1).x + 1, 5);
  strip.setBounds(0, 0, 1, 20);
  strip.onMouseMove(at(qoCtrlEvent::kMove, 150, 5));
  EXPECT_DOUBLE_EQ(frames[1]->time(), 0.5);
  strip.onMouseUp(at(qoCtrlEvent::kRelease, 150, 5));

  // Ten pixels square: time 0 lies at x 16, past the strip, and the boxes
  // with it; a press inside is on empty space, and a drag started on a box
  // moves its frame by a tenth of the span per pixel.
  strip.setBounds(0, 0, 10, 10);
  box.commands();
  surface.reset(220, 24);
  ASSERT_TRUE(strip.draw(&surface, 0, 0));
  EXPECT_EQ(press(5, 5), 1);
  EXPECT_EQ(box.commands(), (Posts{{kStripId, 3}}));
  ASSERT_EQ(press(boxOf(0).x, 5), 1);
  strip.onMouseMove(at(qoCtrlEvent::kMove, boxOf(0).x + 1, 5));
  EXPECT_DOUBLE_EQ(frames[0]->time(), 0.2);
  strip.onMouseUp(at(qoCtrlEvent::kRelease, boxOf(0).x + 1, 5));
}

// The hovered index names an item of the set it was found in; after a
// rebuild (here the frames changed places) a press without a new move
// must not pick whatever frame now sits at that index.
TEST_F(ItemStripTest, ARebuildForgetsTheHoveredBoxSoAPressPicksNoOtherFrame) {
  ASSERT_EQ(strip.onMouseMove(at(qoCtrlEvent::kMove, boxOf(2).x + 1, 5)), 1);
  ASSERT_EQ(strip.hoveredItem(), strip.itemAtIndex(2));
  frames[0]->setTime(1.5);
  list.sort();
  strip.rebuildItems();
  ASSERT_EQ(strip.itemAtIndex(2)->frame, frames[0]);
  EXPECT_EQ(strip.hoveredItem(), nullptr);
  EXPECT_EQ(strip.onMouseDown(at(qoCtrlEvent::kPress, 117, 5)), 1);
  EXPECT_EQ(state.currentFilterFrame(), nullptr);
  EXPECT_FALSE(strip.isBusy());
  EXPECT_EQ(box.commands(), (Posts{{kStripId, 3}}));
  // A hovered index past the items (set by hand) is checked too.
  strip.hovered = 7;
  EXPECT_EQ(strip.onMouseDown(at(qoCtrlEvent::kPress, 117, 5)), 1);
  EXPECT_EQ(state.currentFilterFrame(), nullptr);
  EXPECT_EQ(box.commands(), (Posts{{kStripId, 3}}));
}

// The panel deletes a frame: it clears the current filter frame and
// rebuilds the strip, or lets go of the list; afterwards presses and drags
// neither fault nor write.
TEST_F(ItemStripTest, AfterTheFramesGoThePointerReachesNone) {
  press(boxOf(2).x + 1, 5);
  ASSERT_TRUE(strip.isBusy());
  state.clearCurrentFilterFrame();
  ASSERT_TRUE(list.remove(frames[2]));
  strip.rebuildItems();
  EXPECT_EQ(strip.itemCount(), 2);
  strip.onMouseMove(at(qoCtrlEvent::kMove, 20, 5));
  EXPECT_DOUBLE_EQ(frames[0]->time(), 0.0);
  EXPECT_DOUBLE_EQ(frames[1]->time(), 0.5);
  strip.onMouseUp(at(qoCtrlEvent::kRelease, 20, 5));
  box.commands();

  // Letting go of the list in the middle of a drag ends it.
  press(boxOf(1).x + 1, 5);
  ASSERT_TRUE(strip.isBusy());
  strip.setSource(&state, nullptr, 44100.0);
  EXPECT_FALSE(strip.isBusy());
  EXPECT_EQ(strip.itemCount(), 0);
  EXPECT_EQ(strip.onMouseMove(at(qoCtrlEvent::kMove, 30, 5)), 1);  // consumed
  EXPECT_EQ(strip.onMouseUp(at(qoCtrlEvent::kRelease, 30, 5)), 0);
  EXPECT_DOUBLE_EQ(frames[1]->time(), 0.5);
  list.clear();
  // Without a list: the background only, presses clear the current frame.
  surface.reset(220, 24);
  ASSERT_TRUE(strip.draw(&surface, 0, 0));
  EXPECT_EQ(surface.calls.size(), 1u);
  state.setCurrentFilterFrame(nullptr);
  EXPECT_EQ(strip.onMouseDown(at(qoCtrlEvent::kPress, 30, 5)), 1);
  EXPECT_EQ(box.commands(), (Posts{{kStripId, 2}, {kStripId, 3}}));
  // Without an edit state too.
  strip.setSource(nullptr, nullptr, 44100.0);
  EXPECT_EQ(strip.onMouseDown(at(qoCtrlEvent::kPress, 30, 5)), 1);
  EXPECT_FALSE(strip.selectIndex(0));
}

TEST_F(ItemStripTest, SelectingByIndexOrFrameAndTheItemList) {
  EXPECT_TRUE(strip.selectIndex(2));
  EXPECT_EQ(state.currentFilterFrame(), frames[2]);
  EXPECT_TRUE(strip.selectIndex(5));  // no such item: cleared
  EXPECT_EQ(state.currentFilterFrame(), nullptr);
  EXPECT_TRUE(strip.selectFrame(frames[1]));
  EXPECT_EQ(state.currentFilterFrame(), frames[1]);
  suToneLayerSet stranger;
  EXPECT_FALSE(strip.selectFrame(&stranger));
  EXPECT_EQ(state.currentFilterFrame(), nullptr);
  EXPECT_FALSE(strip.selectFrame(nullptr));
  EXPECT_EQ(strip.pointLabel(0).text(), std::string("01"));
  EXPECT_EQ(strip.pointLabel(11).text(), std::string("12"));

  // Items: inserted at 0 .. count, refused (and deleted) outside.
  suGuiwItemStripItem* extra = strip.insertItem(3, new suGuiwItemStripItem());
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(strip.indexOfItem(extra), 3);
  EXPECT_EQ(strip.insertItem(5, new suGuiwItemStripItem()), nullptr);
  EXPECT_EQ(strip.insertItem(-1, new suGuiwItemStripItem()), nullptr);
  EXPECT_EQ(strip.itemCount(), 4);
  EXPECT_DOUBLE_EQ(extra->startTime(), 0.0);
  EXPECT_TRUE(strip.removeItem(3));
  EXPECT_FALSE(strip.removeItem(3));
  EXPECT_EQ(strip.indexOfItem(extra), -1);
  EXPECT_EQ(strip.itemAtIndex(-1), nullptr);
  // A copy takes the kind but never the frame.
  suGuiwItemStripItem* first = strip.itemAtIndex(0);
  first->kind = 9;
  suGuiwItemStripItem* copy = first->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->kind, 9);
  EXPECT_EQ(copy->frame, nullptr);
  delete copy;
}

// A tool window that paints its controls, as the sound windows do.
class PaintingTool : public ControlTool {
public:
  PaintingTool() : ControlTool(240, 40) {}
  bool drawContent(qoDraw& draw) override { return controls.drawAll(&draw); }
};

// Real pointer messages through a tool window: a click on a box selects
// its frame, a drag past the start stops at 0.0 and re-orders the list at
// the release, a click on empty space clears the current filter frame; the
// window sees 2, 1s and 3, and its surface shows the boxes.
TEST(suGuiwItemStripWindow, ClicksAndADragThroughTheWindow) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  PaintingTool tool;
  suVoiceSetup state;
  suFormantList list;
  suToneLayerSet* a = list.append(new suToneLayerSet());
  suToneLayerSet* b = list.append(new suToneLayerSet());
  a->setTime(0.2);
  b->setTime(0.5);
  suGuiwItemStrip strip;
  strip.setOwner(&tool.colours);
  strip.setId(kStripId);
  strip.setBounds(10, 10, 200, 20);
  strip.setDuration(2.0);
  strip.setSource(&state, &list, 44100.0);
  tool.controls.add(&strip);
  ASSERT_TRUE(tool.open(owner));
  pumpOwnRounds();
  const qoRect second = strip.itemAtIndex(1)->rect;
  ASSERT_EQ(second.x, 10 + 16 + 50);
  EXPECT_EQ(rgbOf(tool.offscreen.getPixel(second.x, 11)), rgbOf(tool.colours.sound.marker));
  tool.arrived.clear();

  // The second box dragged past the strip's start: 0.0, and first in the
  // list from the release on.
  const LPARAM on = MAKELPARAM(second.x + 2, 15);
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, 0, on);
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, on);
  EXPECT_EQ(state.currentFilterFrame(), b);
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 15));
  EXPECT_DOUBLE_EQ(b->time(), 0.22);
  EXPECT_EQ(list.at(1), b);  // not before the release
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 15));
  EXPECT_DOUBLE_EQ(b->time(), 0.0);
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 15));
  pumpOwnRounds();
  EXPECT_EQ(list.at(0), b);
  EXPECT_EQ(list.at(1), a);
  EXPECT_EQ(strip.itemAtIndex(0)->frame, b);
  EXPECT_EQ(strip.currentIndex(), 0);
  ASSERT_GE(tool.arrived.size(), 4u);
  EXPECT_EQ(tool.arrived.front(), (std::pair<WPARAM, LPARAM>(kStripId, 2)));
  for (size_t i = 1; i < tool.arrived.size(); ++i)
    EXPECT_EQ(tool.arrived[i], (std::pair<WPARAM, LPARAM>(kStripId, 1))) << i;
  // Repainted at the release: the current box at the start, highlighted,
  // "02" now at 0.2 s in the marker colour.
  EXPECT_EQ(rgbOf(tool.offscreen.getPixel(10 + 16 + 2, 12)),
            rgbOf(tool.colours.sound.markerHighlight));
  EXPECT_EQ(rgbOf(tool.offscreen.getPixel(10 + 16 + 22, 12)), rgbOf(tool.colours.sound.marker));
  EXPECT_EQ(rgbOf(tool.offscreen.getPixel(second.x, 11)),
            rgbOf(colorAddClamped(tool.colours.sound.background, 20)));

  // Empty space: 3, and no current filter frame.
  tool.arrived.clear();
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(200, 15));
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 15));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(200, 15));
  pumpOwnRounds();
  EXPECT_EQ(state.currentFilterFrame(), nullptr);
  EXPECT_EQ(tool.arrived, (Posts{{kStripId, 3}}));
  tool.destroyWindow();
  owner.destroyWindow();
}

}  // namespace itemstriptest
