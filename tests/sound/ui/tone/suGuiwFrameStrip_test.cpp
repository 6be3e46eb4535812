#include "suGuiwFrameStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suFxSet.h"
#include "suNoiseGen.h"
#include "suPartialGen.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suVoiceSetup.h"

namespace framestriptest {

using namespace sucontrols;

const int kStripId = 1809;
const Rgb kOutside{1, 2, 3};
const Rgb kBack{50, 50, 50};  // background (30, 30, 30) + 20
const int kCell = 18;
// Icon cell i of the test's icon row is filled with iconColour(i).
Rgb iconColour(int i) { return Rgb{(unsigned char)(20 + 25 * i), 200, (unsigned char)(10 * i)}; }
const Rgb kMark{240, 10, 10};

Rgb rgbOf(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// A surface that records every text drawn, with where it starts.
class TextSurface : public qoBitmap {
public:
  struct Text {
    std::string text;
    int x, y;
  };
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    texts.push_back({std::string(text.text()), x, y});
    return qoBitmap::textOut(x, y, text, colour);
  }
  std::vector<Text> texts;
};

// A strip whose links are given by the test.
class LinkedStrip : public suGuiwFrameStrip {
public:
  bool frameLinks(std::vector<Link>& out) const override {
    out = links;
    return true;
  }
  std::vector<Link> links;
};

// The strip at (10, 30), 1000 x 20 over one second: a frame starting at m
// milliseconds has its box at x = 26 + m, rows 30 .. 49.
class FrameStripTest : public ::testing::Test {
protected:
  void SetUp() override {
    icons.create(8 * kCell, kCell);
    for (int i = 0; i < 8; ++i)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) putPixel(icons, i * kCell + x, y, iconColour(i));
    solidImage(mark, 6, 6, kMark);
    strip.setOwner(&colours);
    strip.setId(kStripId);
    strip.setImages(&icons, &mark);
    strip.setBounds(10, 30, 1000, 20);
    strip.setDuration(1.0);
  }
  suWaveGen* add(suWaveGen* frame, int ms) {
    frame->setTime(ms / 1000.0);
    layer.generators.append(frame);
    return frame;
  }
  void attach() { strip.attach(&state, &layer); }
  void paint() {
    clearSurface(surface, 1100, 80, kOutside);
    ASSERT_TRUE(strip.drawAt(&surface, 0, 0, 0, 0));
  }
  Rgb at(int x, int y) { return pixelAt(surface, x, y); }
  void moveTo(int x, int y) {
    event.x = x;
    event.y = y;
    strip.onMouseMove(&event);
  }
  int pressAt(int x, int y) {
    moveTo(x, y);
    return strip.onMouseDown(&event);
  }
  qoColorSet colours;
  qoBitmap icons;
  qoBitmap mark;
  suVoiceSetup state;
  suPcmTone layer;
  LinkedStrip strip;
  TextSurface surface;
  qoCtrlEvent event;
};

TEST_F(FrameStripTest, BoxesShowTheirIconMarkAndOutline) {
  add(new suPartialGen(), 0);
  add(new suNoiseGen(), 42);
  suWaveGen* basic = add(new suBasicWaveGen(), 68);
  suWaveGen* disabled = add(new suPcmGen(), 200);
  disabled->enabled = 0;
  disabled->clipped = 1;  // a disabled frame shows no mark
  suWaveGen* flagged = add(new suDiscGen(), 300);
  flagged->auxFlag = 1;
  suWaveGen* clipped = add(new suDiscGen(), 400);
  clipped->clipped = 1;
  attach();
  state.setCurrentFrame(basic);
  paint();
  const struct Case {
    int ms;
    int icon;
    bool mark;
    bool current;
  } cases[] = {{0, 3, false, false},   {42, 4, false, false}, {68, 5, false, true},
               {200, 1, false, false}, {300, 2, false, false}, {400, 7, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    const int x = 26 + c.ms;
    const qoRect& box = layer.generators.at(&c - cases)->box;
    EXPECT_EQ(x, box.x);
    EXPECT_EQ(30, box.y);
    EXPECT_EQ(20, box.width);
    EXPECT_EQ(20, box.height);
    // The icon inset by 1; its top right corner under the mark when shown.
    EXPECT_EQ(iconColour(c.icon), at(x + 1, 31));
    EXPECT_EQ(iconColour(c.icon), at(x + 9, 45));
    EXPECT_EQ(c.mark ? kMark : iconColour(c.icon), at(x + 17, 32));
    const Rgb outline = rgbOf(c.current ? colours.sound.stripCurrent : colours.sound.stripFrame);
    EXPECT_EQ(outline, at(x, 40));
    EXPECT_EQ(outline, at(x + 19, 49));
  }
  // The background around the boxes; no layer mark unless the layer clipped.
  EXPECT_EQ(kBack, at(600, 40));
  EXPECT_EQ(kBack, at(18, 40));
  layer.collect = 1;
  paint();
  EXPECT_EQ(kMark, at(18, 40));  // centred in the 16-pixel left margin
}

TEST_F(FrameStripTest, WithoutPicturesBoxesHaveTheirOutlineOnly) {
  add(new suPartialGen(), 100)->clipped = 1;
  layer.collect = 1;
  attach();
  strip.setImages(nullptr, nullptr);
  paint();
  EXPECT_EQ(rgbOf(colours.sound.stripFrame), at(126, 30));
  EXPECT_EQ(kBack, at(127, 31));
  EXPECT_EQ(kBack, at(143, 32));
  EXPECT_EQ(kBack, at(18, 40));
}

TEST_F(FrameStripTest, ConnectorsAndTheirArrowHeads) {
  const Rgb line = rgbOf(colours.sound.stripConnector);
  add(new suPartialGen(), 0);    // box 26 .. 45
  add(new suPartialGen(), 42);   // 68 .. 87: a line 48 .. 65 with a head
  add(new suPartialGen(), 68);   // 94 .. 113: a line 90 .. 91, too short for a head
  add(new suPartialGen(), 84);   // 110 .. 129: overlapping, no line
  add(new suPartialGen(), 300);  // 326 .. 345
  add(new suPartialGen(), 328);  // 354 .. 373: a line 348 .. 351, 3 pixels: a head
  add(new suPartialGen(), 355);  // 381 .. 400: a line 376 .. 378, 2 pixels: none
  attach();
  paint();
  const int mid = 40;
  EXPECT_EQ(line, at(48, mid));
  EXPECT_EQ(line, at(65, mid));
  EXPECT_EQ(kBack, at(47, mid));
  EXPECT_EQ(line, at(62, mid - 3));  // the head's back at 3 pixels
  EXPECT_EQ(line, at(62, mid + 3));
  EXPECT_EQ(line, at(90, mid));
  EXPECT_EQ(line, at(91, mid));
  EXPECT_EQ(kBack, at(88, mid - 3));
  EXPECT_EQ(kBack, at(89, mid + 1));
  EXPECT_EQ(line, at(348, mid));
  EXPECT_EQ(line, at(351, mid));
  EXPECT_EQ(line, at(348, mid - 3));
  EXPECT_EQ(line, at(348, mid + 3));
  EXPECT_EQ(line, at(376, mid));
  EXPECT_EQ(line, at(378, mid));
  EXPECT_EQ(kBack, at(375, mid - 2));
  EXPECT_EQ(kBack, at(377, mid - 1));
}

TEST_F(FrameStripTest, LinksAreBarsWithLabelsAndAMissingFrameIsNotLinked) {
  suFxSet set;
  set.setName("Hall");
  add(new suPartialGen(), 0)->setLink(&set);
  add(new suPartialGen(), 100)->setLink(&set);
  add(new suPartialGen(), 300);
  // The layer's own links: the run that plays through the set.
  suGuiwFrameStrip plain;
  plain.attach(&state, &layer);
  std::vector<suGuiwFrameStrip::Link> found;
  ASSERT_TRUE(plain.frameLinks(found));
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(0, found[0].from);
  EXPECT_EQ(1, found[0].to);
  EXPECT_STREQ("Hall", found[0].label.text());
  attach();
  strip.links = found;
  strip.links.push_back({1, 9, "Lost"});  // names a frame the list does not hold
  strip.links.push_back({7, 2, "Gone"});
  paint();
  const Rgb link = rgbOf(colours.sound.stripLink);
  // From 2 pixels left of the first box to 2 right of the last, 2 above
  // and below.
  EXPECT_EQ(link, at(24, 40));
  EXPECT_EQ(link, at(146, 40));
  EXPECT_EQ(link, at(90, 49 + 2));
  EXPECT_EQ(link, at(90, 28));
  EXPECT_EQ(kOutside, at(90, 27));
  EXPECT_EQ(kBack, at(148, 33));
  EXPECT_EQ(kBack, at(23, 40));
  ASSERT_EQ(1u, surface.texts.size());
  EXPECT_EQ("Hall", surface.texts[0].text);
  EXPECT_EQ(24, surface.texts[0].x);
  EXPECT_EQ(28 - 8, surface.texts[0].y);
  // Nothing between the second and third frame from the broken link.
  EXPECT_EQ(kBack, at(250, 33));
}

TEST_F(FrameStripTest, HoveredBoxHasADoubleOutline) {
  add(new suPartialGen(), 0);
  add(new suPartialGen(), 100);
  attach();
  moveTo(130, 40);
  EXPECT_EQ(1, strip.hoveredIndex());
  paint();
  const Rgb hover = rgbOf(colours.sound.stripHover);
  EXPECT_EQ(hover, at(126, 40));
  EXPECT_EQ(hover, at(127, 40));
  EXPECT_EQ(hover, at(145, 49));
  EXPECT_EQ(hover, at(144, 48));
  EXPECT_EQ(iconColour(3), at(128, 40));
  EXPECT_EQ(rgbOf(colours.sound.stripFrame), at(26, 40));
  moveTo(600, 40);
  EXPECT_EQ(-1, strip.hoveredIndex());
}

TEST_F(FrameStripTest, PressesPickTheLaterOverlappingFrameOrNone) {
  suWaveGen* first = add(new suPartialGen(), 100);   // 126 .. 145
  suWaveGen* second = add(new suPartialGen(), 110);  // 136 .. 155
  attach();
  PostBox box;
  event.window = &box;
  EXPECT_EQ(suGuiwFrameStrip::kTookFrame, pressAt(140, 40));
  EXPECT_EQ(second, state.currentFrame());
  EXPECT_EQ(1, strip.currentIndex());
  strip.onMouseUp(&event);
  EXPECT_EQ(suGuiwFrameStrip::kTookFrame, pressAt(130, 40));
  EXPECT_EQ(first, state.currentFrame());
  strip.onMouseUp(&event);
  // Empty space selects none.
  EXPECT_EQ(suGuiwFrameStrip::kTookEmpty, pressAt(500, 40));
  EXPECT_EQ(nullptr, state.currentFrame());
  EXPECT_FALSE(strip.isBusy());
}

// A drag that re-orders the list leaves the pointer over the dragged
// frame: the hover outline and a press at the drop point (no move between)
// are that frame's, not the one that took its old index.
TEST_F(FrameStripTest, AfterADropThePointerStillHoversTheDraggedFrame) {
  suWaveGen* first = add(new suPartialGen(), 100);   // 126 .. 145
  suWaveGen* second = add(new suPartialGen(), 300);  // 326 .. 345
  attach();
  PostBox box;
  event.window = &box;
  ASSERT_EQ(suGuiwFrameStrip::kTookFrame, pressAt(130, 40));
  moveTo(530, 40);  // first now starts at 0.5 s, after second
  ASSERT_EQ(first, layer.generators.at(1));
  EXPECT_EQ(1, strip.hoveredIndex());
  strip.onMouseUp(&event);
  paint();
  // The double outline: the inner row of first's box, not of second's.
  EXPECT_EQ(rgbOf(colours.sound.stripHover), at(527, 40));
  EXPECT_FALSE(rgbOf(colours.sound.stripHover) == at(327, 40));
  ASSERT_EQ(suGuiwFrameStrip::kTookFrame, strip.onMouseDown(&event));
  EXPECT_EQ(first, state.currentFrame());
  moveTo(540, 40);
  EXPECT_DOUBLE_EQ(0.51, first->time());
  EXPECT_DOUBLE_EQ(0.3, second->time());
  strip.onMouseUp(&event);
}

TEST_F(FrameStripTest, AnEmptyStripDrawsItsBackgroundAndSelectsNone) {
  suPcmTone other;
  suWaveGen* held = add(new suPartialGen(), 0);
  state.setCurrentFrame(held);
  strip.attach(&state, &other);
  layer.collect = 0;
  paint();
  for (int x = 10; x < 1010; x += 7) ASSERT_EQ(kBack, at(x, 40)) << x;
  EXPECT_EQ(suGuiwFrameStrip::kTookEmpty, pressAt(30, 40));
  EXPECT_EQ(nullptr, state.currentFrame());
  // Without a layer too.
  strip.attach(&state, nullptr);
  EXPECT_EQ(suGuiwFrameStrip::kTookEmpty, pressAt(30, 40));
  EXPECT_EQ(-1, strip.currentIndex());
  paint();
}

TEST_F(FrameStripTest, AHoverLeftFromALongerListNamesNothing) {
  add(new suPartialGen(), 0);
  add(new suPartialGen(), 100);
  attach();
  moveTo(130, 40);
  ASSERT_EQ(1, strip.hoveredIndex());
  // The second frame goes (its deleter clears the edit state) and the
  // owner lays the strip out again: the press finds no frame.
  layer.generators.removeAt(1);
  strip.layout();
  EXPECT_EQ(-1, strip.hoveredIndex());
  EXPECT_EQ(suGuiwFrameStrip::kTookEmpty, strip.onMouseDown(&event));
  paint();
}

TEST_F(FrameStripTest, TimeAndXAndAZeroLengthTone) {
  const struct Case {
    double duration;
    double shown;  // what the axis divides by
  } cases[] = {{2.0, 2.0}, {0.0, 0.01}, {-1.0, 0.01}, {std::nan(""), 0.01}};
  for (const Case& c : cases) {
    strip.setDuration(c.duration);
    EXPECT_DOUBLE_EQ(c.shown, strip.duration) << c.duration;
    EXPECT_EQ(26 + 500, strip.timeToX(c.shown / 2));
    EXPECT_DOUBLE_EQ(c.shown / 4, strip.xToTime(26 + 250));
  }
}

TEST_F(FrameStripTest, ATinyStripOfAZeroLengthToneDrawsAndTakesEvents) {
  suWaveGen* frame = add(new suPartialGen(), 0);
  add(new suPartialGen(), 5);
  attach();
  PostBox box;
  event.window = &box;
  strip.setDuration(0.0);
  // 10 pixels: boxes of 10, the axis over the default span.
  strip.setBounds(0, 0, 10, 10);
  paint();
  EXPECT_EQ(suGuiwFrameStrip::kTookFrame, pressAt(17, 5));
  moveTo(-50, 5);
  moveTo(400, 5);
  strip.onMouseUp(&event);
  EXPECT_TRUE(std::isfinite(frame->time()));
  EXPECT_GE(frame->time(), 0.0);
  paint();
  // Under 2 pixels high: the background only, and no press or drag.
  const struct Size {
    int w, h;
  } sizes[] = {{10, 1}, {1, 10}, {0, 0}, {-5, 20}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.w * 100 + s.h);
    strip.setBounds(0, 0, s.w, s.h);
    paint();
    if (s.w > 0 && s.h > 0) {
      EXPECT_EQ(kBack, at(0, 0));
    }
    EXPECT_EQ(kOutside, at(0, 30));
    EXPECT_EQ(0, pressAt(0, 0));
    moveTo(5, 0);
    strip.onMouseUp(&event);
    EXPECT_FALSE(strip.isBusy());
  }
}

// ---- by real pointer messages in a window

struct StripWindow {
  StripWindow() {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    strip.setOwner(&host.colours);
    strip.setId(kStripId);
    strip.setBounds(10, 30, 1000, 20);
    strip.setDuration(1.0);
    host.controls.add(&strip);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    host.arrived.clear();
  }
  ~StripWindow() {
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  void at(UINT message, WPARAM keys, int x, int y) {
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  void drag(int fromX, int toX) {
    at(WM_MOUSEMOVE, 0, fromX, 40);
    at(WM_LBUTTONDOWN, MK_LBUTTON, fromX, 40);
    at(WM_MOUSEMOVE, MK_LBUTTON, toX, 40);
  }
  ToolOwner owner;
  ControlTool host{1040, 80};
  suVoiceSetup state;
  suPcmTone layer;
  suGuiwFrameStrip strip;
};

TEST(suGuiwFrameStripWindow, DraggingMovesTheStartNeverBelow0AndReorders) {
  StripWindow w;
  suWaveGen* first = new suPartialGen();
  suWaveGen* second = new suPartialGen();
  first->setTime(0.1);
  second->setTime(0.3);
  w.layer.generators.append(first);
  w.layer.generators.append(second);
  w.strip.attach(&w.state, &w.layer);
  // Pressed 4 pixels into the box: its left edge follows the pointer.
  w.drag(130, 230);
  EXPECT_EQ(first, w.state.currentFrame());
  EXPECT_EQ(w.host.hwnd, GetCapture());
  EXPECT_DOUBLE_EQ(0.2, first->time());
  ASSERT_FALSE(w.host.arrived.empty());
  for (const auto& p : w.host.arrived) EXPECT_EQ((Posts::value_type{kStripId, 1}), p);
  // Past the second frame the list re-orders by time.
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 530, 40);
  EXPECT_DOUBLE_EQ(0.5, first->time());
  EXPECT_EQ(second, w.layer.generators.at(0));
  EXPECT_EQ(first, w.layer.generators.at(1));
  EXPECT_EQ(526, first->box.x);
  // Left of time 0 it stops at 0.
  w.at(WM_MOUSEMOVE, MK_LBUTTON, -200, 40);
  EXPECT_DOUBLE_EQ(0.0, first->time());
  EXPECT_EQ(first, w.layer.generators.at(0));
  w.at(WM_LBUTTONUP, 0, -200, 40);
  EXPECT_FALSE(w.strip.isBusy());
  EXPECT_EQ(nullptr, GetCapture());
  // The release put the sequence's times in order.
  EXPECT_DOUBLE_EQ(0.0, first->seqStart);
  EXPECT_DOUBLE_EQ(0.3, second->seqStart);
}

TEST(suGuiwFrameStripWindow, AFrameDeletedDuringADragIsNotWritten) {
  StripWindow w;
  suWaveGen* first = new suPartialGen();
  first->setTime(0.1);
  w.layer.generators.append(first);
  w.strip.attach(&w.state, &w.layer);
  w.drag(130, 230);
  ASSERT_DOUBLE_EQ(0.2, first->time());
  // The deleter clears the current frame first, then frees the frame.
  w.state.setCurrentFrame(nullptr);
  w.layer.generators.removeAt(0);
  w.host.arrived.clear();
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 400, 40);
  EXPECT_TRUE(w.host.arrived.empty());
  w.at(WM_LBUTTONUP, 0, 400, 40);
  EXPECT_FALSE(w.strip.isBusy());
}

}  // namespace framestriptest
