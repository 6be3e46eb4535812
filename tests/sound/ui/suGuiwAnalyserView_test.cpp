/*
 * Checks how an analyser view turns frequencies, levels and pointer positions into pixels, and how
 * it keeps the visible range in step with the analysis it is attached to. The first group drives
 * the view directly: a test fills in the analysis set, attaches it, then reads the range bar, the
 * display and drawn pixels. Attaching takes over the axis settings, so they are set first; a later
 * change of width or start needs applyWidth or startChanged. The second group puts the view in a
 * real window and sends mouse messages, with the host passing the bar's drag steps back to the
 * view and the posted codes compared afterwards.
 */
#include "suGuiwAnalyserView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/suControlTestUtil.h"
#include "qoTextScan.h"
#include "suAnalysisSet.h"
#include "suFilterStage.h"
#include "suWs.h"

namespace analyserviewtest {

using namespace sucontrols;

// Posts made in the view's own name carry this id in wParam, which tells them from a filter
// handle's posts under the handle's id.
const int kViewId = 1440;

// A surface that notes where texts start.
class TextSurface : public qoBitmap {
public:
  // Large enough for the view's 200 x 120 at (20, 10) with a margin on each side, so drawing just
  // outside the bounds still lands on the surface.
  TextSurface() { clearSurface(*this, 260, 160, Rgb{0, 0, 0}); }
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    // Only the x is kept, since the label test asks on which side of the cursor the text starts;
    // the base still draws it.
    textXs.push_back(x);
    return qoBitmap::textOut(x, y, text, colour);
  }
  std::vector<int> textXs;
};

// Brings a COLORREF into the type pixelAt results are compared with.
Rgb rgbOf(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// On this scale one octave is 1.0, so moving a bound by an octave is adding or subtracting 1.0,
// whatever the frequency.
double octavesOf(double hz) { return std::log2(hz); }

// The view at (20, 10, 200, 120) with a colour set of its own.
class AnalyserViewTest : public ::testing::Test {
protected:
  // Places the view but attaches no analysis: each test first sets the fields it needs and
  // attaches by itself, or works without one.
  void SetUp() override {
    view.setOwner(&colours);
    view.setId(kViewId);
    view.setBounds(20, 10, 200, 120);
    set.reset();
  }
  // Every level of the engine's current view.
  void level(int engine, double value) {
    waveSpectrumView* v = set.engines[engine].current.load();
    // A fatal assertion leaves only this helper; the calling test runs on after the failure is
    // recorded.
    ASSERT_NE(nullptr, v);
    for (int i = 0; i < v->count; ++i) v->levels[i] = value;
  }
  // The row a spectrum of one level runs along.
  int curveY(double value) {
    const qoRect& d = view.display.rect;
    // Level 0 is the bottom row and the product is cut to whole pixels. With a display 120 high
    // from y 10, 0.75 gives 10 + 120 - 1 - 90 = 39 and 0.25 gives 99.
    return d.y + d.height - 1 - (int)(d.height * value);
  }
  // Pixels of the colour on the column x inside the display.
  int countOnColumn(qoBitmap& s, int x, COLORREF colour) {
    int n = 0;
    for (int y = view.display.rect.y; y < view.display.rect.y + view.display.rect.height; ++y)
      if (pixelAt(s, x, y) == rgbOf(colour)) ++n;
    return n;
  }
  qoColorSet colours;
  suGuiwAnalyserView view;
  suAnalysisSet set;
};

TEST_F(AnalyserViewTest, WithoutAnalysisOnlyBackgroundAndFrameAreDrawn) {
  set.logAxis = 1;
  view.attachAnalysis(&set);
  // Proves the axis was set up, so the zeros expected after detaching come from the detaching and
  // not from a view that never had a range.
  EXPECT_GT(view.rangeBar.scroll.total, 0);
  view.attachAnalysis(nullptr);
  EXPECT_FALSE(view.logAxis);
  EXPECT_EQ(0, view.rangeBar.scroll.total);
  EXPECT_EQ(0, view.widthUnits());
  EXPECT_EQ(0, view.rangeBar.scroll.page);

  qoBitmap s;
  clearSurface(s, 260, 160, Rgb{1, 2, 3});
  ASSERT_TRUE(view.draw(&s, 0, 0));
  const Rgb back = rgbOf(view.backColour);
  // The frame's colour is derived from the view's background, so the test holds for any colour
  // set.
  const Rgb frame = rgbOf((COLORREF)colorAddClamped(view.backColour, -80));
  // Covers columns 20 to 219 and rows 10 to 129. The frame lies just outside these, at 19, 220, 9
  // and 130, and column 18 keeps the cleared colour, so on the left the frame is one pixel wide.
  for (int y = 10; y < 130; ++y)
    for (int x = 20; x < 220; ++x) ASSERT_EQ(back, pixelAt(s, x, y)) << x << "," << y;
  EXPECT_EQ(frame, pixelAt(s, 19, 50));
  EXPECT_EQ(frame, pixelAt(s, 220, 50));
  EXPECT_EQ(frame, pixelAt(s, 100, 9));
  EXPECT_EQ(frame, pixelAt(s, 100, 130));
  EXPECT_EQ(Rgb({1, 2, 3}), pixelAt(s, 18, 50));
}

TEST_F(AnalyserViewTest, GridAndCurvesTakeTheirColours) {
  set.widthCode = 5;  // 0 .. 2000 Hz, linear
  // With these two off, only the two curves whose levels are set below can appear.
  set.engines[2].enabled = false;
  set.engines[3].enabled = false;
  view.attachAnalysis(&set);
  level(1, 0.75);  // input
  level(0, 0.25);  // output
  qoBitmap s;
  clearSurface(s, 260, 160, Rgb{0, 0, 0});
  ASSERT_TRUE(view.draw(&s, 0, 0));
  // The level scale of sensitivity 0 lies at 1 - 10^(1 / -1) = 0.9, dashed in the grid colour.
  const int gridY = view.display.levelToY(0.9);
  int dashes = 0;
  for (int x = 20; x < 220; ++x)
    if (pixelAt(s, x, gridY) == rgbOf(view.gridColour)) ++dashes;
  // A loose bound out of 200 columns, because the gaps between dashes count for nothing.
  EXPECT_GT(dashes, 60);
  EXPECT_EQ(rgbOf(colorAddClamped(view.backColour, 80)), rgbOf(view.gridColour));
  // The input curve in the first accent, the output in the second.
  const COLORREF in = colours.fieldColour(qoColorSet::kSoundHighlight);
  const COLORREF out = colours.fieldColour(qoColorSet::kSoundThumb);
  // An even level makes a flat curve, so one column away from the edges is enough to find it.
  EXPECT_EQ(rgbOf(in), pixelAt(s, 150, curveY(0.75)));
  EXPECT_EQ(rgbOf(out), pixelAt(s, 150, curveY(0.25)));
  // Switched-off engines draw nothing; turning one on draws its curve.
  const COLORREF fourth = view.fourthColour;
  // Shows the colour is absent beforehand, so finding it after the switch can only mean the newly
  // drawn curve.
  EXPECT_EQ(0, countOnColumn(s, 150, fourth));
  // The set stays attached: drawing must pick up the flag and the new levels without another
  // attach.
  set.engines[3].enabled = true;
  level(3, 0.5);
  ASSERT_TRUE(view.draw(&s, 0, 0));
  EXPECT_EQ(rgbOf(fourth), pixelAt(s, 150, curveY(0.5)));
}

TEST_F(AnalyserViewTest, LogAxisBoundsComeFromNotes11And116AnOctaveOut) {
  set.logAxis = 1;
  set.logOctaves = 3.7;
  view.attachAnalysis(&set);
  suTemperament plain;
  // In equal temperament notes 11 and 116 are 105 / 12 = 8.75 octaves apart; with an octave added
  // at each end the axis spans 10.75.
  const double lower = octavesOf(plain.noteFrequency(11)) - 1.0;
  const double upper = octavesOf(plain.noteFrequency(116)) + 1.0;
  EXPECT_NEAR(lower, set.logLow, 1e-9);
  EXPECT_NEAR(upper, set.logHigh, 1e-9);
  EXPECT_NEAR(lower, view.display.logLower, 1e-9);
  EXPECT_NEAR(upper, view.display.logUpper, 1e-9);
  EXPECT_TRUE(view.display.logarithmic);
  // Bar units on the logarithmic axis are thousandths of an octave. The expected total uses a cast
  // as well, because the fraction of a unit is dropped, not rounded.
  EXPECT_EQ((int)((upper - lower) * 1000.0), view.rangeBar.scroll.total);
  // Whole octaves of the width only.
  EXPECT_EQ(3000, view.widthUnits());
  EXPECT_EQ(3000, view.rangeBar.scroll.page);
}

TEST_F(AnalyserViewTest, LogAxisBoundsFollowTheWorkstationsTuning) {
  suWs ws;
  ws.temperamentFor(0)->setReference(415.0);
  // The notes are recomputed after the new reference and before the view sees the workstation, and
  // the workstation is attached before the analysis, whose attaching fills in logLow and logHigh.
  ws.temperamentFor(0)->recompute();
  view.attachWorkstation(&ws);
  set.logAxis = 1;
  view.attachAnalysis(&set);
  EXPECT_NEAR(octavesOf(ws.temperamentFor(0)->noteFrequency(11)) - 1.0, set.logLow, 1e-9);
  // The reference belongs to note 69, so note 116 lies 47 semitones above it.
  EXPECT_NEAR(octavesOf(415.0 * std::pow(2.0, 47.0 / 12.0)) + 1.0, set.logHigh, 1e-6);
}

TEST_F(AnalyserViewTest, LogStartAndWidthAreWrittenBackToTheAnalysis) {
  set.logAxis = 1;
  set.logOctaves = 3.0;
  set.logPosition = 2.25;
  view.attachAnalysis(&set);
  // 2.25 octaves are 2250 thousandths.
  EXPECT_EQ(2250, view.startUnits());
  double lo = 0, hi = 0;
  view.display.logView(&lo, &hi);
  EXPECT_NEAR(set.logLow + 2.25, lo, 1e-9);
  EXPECT_NEAR(lo + 3.0, hi, 1e-9);
  // The bar moved by the user.
  view.rangeBar.scroll.setPosition(1500);
  // Moving the bar's model alone does not reach the analysis; this call carries the position into
  // logPosition and the display.
  ASSERT_TRUE(view.startChanged());
  EXPECT_DOUBLE_EQ(1.5, set.logPosition);
  view.display.logView(&lo, &hi);
  EXPECT_NEAR(set.logLow + 1.5, lo, 1e-9);
  // A new width in octaves.
  set.logOctaves = 5.0;
  ASSERT_TRUE(view.applyWidth());
  EXPECT_EQ(5000, view.rangeBar.scroll.page);
  view.display.logView(&lo, &hi);
  EXPECT_NEAR(lo + 5.0, hi, 1e-9);
  // The argument is in octaves although the bar then counts thousandths, and a fraction is kept
  // here: 2.5 becomes 2500, where the width taken from logOctaves is cut to whole octaves.
  EXPECT_TRUE(view.setWidthUnits(2.5));
  EXPECT_EQ(2500, view.rangeBar.scroll.page);
}

TEST_F(AnalyserViewTest, AStoredStartOffTheAxisIsHeldAndWrittenBack) {
  set.logAxis = 1;
  set.logOctaves = 4.0;
  struct Case {
    double stored;
    bool atEnd;
  } cases[] = {{50.0, true}, {-3.0, false}};
  for (const Case& c : cases) {
    set.logPosition = c.stored;
    view.attachAnalysis(&set);
    // The last valid start leaves one full page before the axis end. With a total near 10750 and a
    // page of 4000 that is about 6750, stored back as 6.75 octaves; a negative start becomes 0.
    const int expected = c.atEnd ? view.rangeBar.scroll.total - 4000 : 0;
    EXPECT_EQ(expected, view.startUnits()) << c.stored;
    EXPECT_DOUBLE_EQ(expected / 1000.0, set.logPosition) << c.stored;
    double lo = 0, hi = 0;
    view.display.logView(&lo, &hi);
    EXPECT_LE(hi, set.logHigh + 1e-9) << c.stored;
    EXPECT_GE(lo, set.logLow - 1e-9) << c.stored;
  }
}

TEST_F(AnalyserViewTest, LinearStartAndWidthAreWrittenBackToTheAnalysis) {
  set.widthCode = 4;  // 1000 Hz
  set.rangeStart = 300;
  view.attachAnalysis(&set);
  EXPECT_FALSE(view.logAxis);
  // On the linear axis a bar unit is 1 Hz, so start, page and total can be compared with the
  // analysis's fields directly.
  EXPECT_EQ(20000, view.rangeBar.scroll.total);
  EXPECT_EQ(1000, set.rangeWidth);
  EXPECT_EQ(1000, view.rangeBar.scroll.page);
  EXPECT_EQ(300, view.startUnits());
  EXPECT_DOUBLE_EQ(300.0, view.display.linearMinimum);
  EXPECT_DOUBLE_EQ(1300.0, view.display.linearMaximum);
  struct Case {
    int moved;
    int stored;
  } cases[] = {{5000, 5000}, {0, 0}, {19000, 19000}};
  for (const Case& c : cases) {
    // The field is written directly, so nothing but startChanged can bring the position into range
    // before it is stored.
    view.rangeBar.scroll.position = c.moved;
    ASSERT_TRUE(view.startChanged());
    EXPECT_EQ(c.stored, set.rangeStart) << c.moved;
    EXPECT_EQ(c.stored, view.startUnits()) << c.moved;
    EXPECT_DOUBLE_EQ(c.stored + 1000.0, view.display.linearMaximum) << c.moved;
  }
  // A start past the axis is held so the window ends at 20000 Hz.
  view.rangeBar.scroll.position = 19600;
  view.startChanged();
  EXPECT_EQ(19000, set.rangeStart);
  EXPECT_EQ(19000, view.startUnits());
  // Any other width code is the top point.
  set.widthCode = 99;
  // The width becomes the whole axis, 20000 Hz.
  view.applyWidth();
  EXPECT_EQ(20000, set.rangeWidth);
}

TEST_F(AnalyserViewTest, PointerIsHeldInsideTheDisplay) {
  struct Case {
    int x, y;
    double rx, ry;
  } cases[] = {
      {20, 10, 0.0, 0.0},          {120, 70, 0.5, 0.5},        {220, 130, 0.9999999, 1.0},
      {219, 129, 199.0 / 200, 119.0 / 120}, {5, 500, 0.0, 1.0}, {900, -40, 0.9999999, 0.0},
  };
  for (const Case& c : cases) {
    // Positions are ratios of the bounds: x 120 gives (120 - 20) / 200 = 0.5. The right end is
    // held just below 1.0, while y may reach 1.0 at the bottom.
    ASSERT_TRUE(view.setPointer(c.x, c.y));
    EXPECT_DOUBLE_EQ(c.rx, view.pointerX) << c.x;
    EXPECT_DOUBLE_EQ(c.ry, view.pointerY) << c.y;
    EXPECT_LT(view.pointerX, 1.0);
  }
  // Nothing to measure against: the last position stays.
  view.setBounds(20, 10, 0, 120);
  EXPECT_FALSE(view.setPointer(30, 30));
  view.setBounds(20, 10, 200, 0);
  EXPECT_FALSE(view.setPointer(30, 30));
  // Still the 0.0 left by the last case, whose y of -40 was held to the top; neither refused call
  // touched it.
  EXPECT_DOUBLE_EQ(0.0, view.pointerY);
}

TEST_F(AnalyserViewTest, CursorLabelGoesLeftWhenItWouldCrossTheRightEdge) {
  TextSurface s;
  const COLORREF red = RGB(255, 0, 0);
  // Measured on the same surface, so the expected left-hand position follows whatever font is in
  // use.
  const int labelWidth = s.textSize(qoStr("440Hz")).width;
  ASSERT_GT(labelWidth, 0);
  ASSERT_TRUE(view.drawCursor(&s, 0.25, qoStr("440Hz"), red));
  EXPECT_EQ(70, view.xOfRatio(0.25));
  // Ratio 0.25 falls on 20 + 50 = 70, and the line runs from the first display row, 10, to the
  // last, 129.
  EXPECT_EQ(Rgb({255, 0, 0}), pixelAt(s, 70, 10));
  EXPECT_EQ(Rgb({255, 0, 0}), pixelAt(s, 70, 129));
  ASSERT_EQ(1u, s.textXs.size());
  // The label starts 8 pixels right of the line.
  EXPECT_EQ(78, s.textXs[0]);
  ASSERT_TRUE(view.drawCursor(&s, 0.98, qoStr("440Hz"), red));
  ASSERT_EQ(2u, s.textXs.size());
  // The line is at about 216, too near the right edge at 220, so the label ends 8 pixels left of
  // it instead.
  EXPECT_EQ(view.xOfRatio(0.98) - 8 - labelWidth, s.textXs[1]);
  // No label, no text; ratios outside stay on the display.
  ASSERT_TRUE(view.drawCursor(&s, 2.0, qoStr(""), red));
  EXPECT_EQ(2u, s.textXs.size());
  EXPECT_EQ(219, view.xOfRatio(2.0));
  EXPECT_EQ(20, view.xOfRatio(-1.0));
}

TEST_F(AnalyserViewTest, HidingTheRangeBarGivesTheDisplayTheWholeHeight) {
  ASSERT_TRUE(view.showRangeBar(true));
  EXPECT_TRUE(view.rangeBarVisible);
  EXPECT_EQ(120 - suGuiwAnalyserView::kRangeBarHeight, view.display.rect.height);
  // The bar takes its height from the bottom of the view, so it begins where the shortened display
  // ends.
  EXPECT_EQ(10 + 120 - suGuiwAnalyserView::kRangeBarHeight, view.rangeBar.rect.y);
  EXPECT_EQ(suGuiwAnalyserView::kRangeBarHeight, view.rangeBar.rect.height);
  ASSERT_TRUE(view.showRangeBar(false));
  EXPECT_FALSE(view.rangeBarVisible);
  EXPECT_EQ(120, view.display.rect.height);
  EXPECT_EQ(200, view.display.rect.width);
  // Placing again reads the model's flag.
  view.rangeBar.scroll.setFlag(true);
  // Setting the flag on the model moves nothing by itself; the new bounds lay out the display and
  // the bar from it.
  view.setBounds(0, 0, 100, 60);
  EXPECT_EQ(60 - suGuiwAnalyserView::kRangeBarHeight, view.display.rect.height);
}

TEST_F(AnalyserViewTest, ATuningWithNoReferenceLeavesTheLogAxisBounded) {
  // Notes of 0 Hz (reference 0) or NaN (reference below 0) have no log.
  suTemperament plain;
  // An unusable tuning must give the same bounds as a default temperament, so that one supplies
  // the expected values.
  const double lower = octavesOf(plain.noteFrequency(11)) - 1.0;
  const double upper = octavesOf(plain.noteFrequency(116)) + 1.0;
  for (double reference : {0.0, -440.0}) {
    SCOPED_TRACE(reference);
    suWs ws;
    ws.temperamentFor(0)->setReference(reference);
    ws.temperamentFor(0)->recompute();
    view.attachWorkstation(&ws);
    set.logAxis = 1;
    view.attachAnalysis(&set);
    EXPECT_NEAR(lower, set.logLow, 1e-9);
    EXPECT_NEAR(upper, set.logHigh, 1e-9);
    EXPECT_EQ((int)((upper - lower) * 1000.0), view.rangeBar.scroll.total);
    EXPECT_GE(view.startUnits(), 0);
    // The start is written back to the analysis, so a NaN from the bounds would otherwise stay
    // there after the tuning was mended.
    EXPECT_TRUE(std::isfinite(set.logPosition));
    // The workstation ends with this round of the loop, so the view lets go of it first.
    view.attachWorkstation(nullptr);
  }
}

TEST_F(AnalyserViewTest, AFarStoredLogStartGoesToTheAxisEnd) {
  // A file may hold any finite start; one past the int range is still the
  // right end of the axis, not its left.
  set.logAxis = 1;
  set.logOctaves = 3.0;
  // 50 octaves are 50000 units and fit an int; 1e12 octaves are 1e15 units and do not. Converting
  // such a double to int is undefined, so the limit has to be applied before the conversion.
  for (double octaves : {50.0, 1e12}) {
    SCOPED_TRACE(octaves);
    set.logPosition = octaves;
    view.attachAnalysis(&set);
    const int end = view.rangeBar.scroll.total - 3000;
    EXPECT_EQ(end, view.startUnits());
    EXPECT_NEAR(end / 1000.0, set.logPosition, 1e-9);
  }
  set.logPosition = 2.5;
  set.logOctaves = NAN;
  view.attachAnalysis(&set);
  // A width that is not a number counts as 0, while the valid start of 2.5 octaves beside it is
  // kept.
  EXPECT_EQ(0, view.widthUnits());
  EXPECT_EQ(2500, view.startUnits());
}

TEST_F(AnalyserViewTest, RatiosFarOutsideTheDisplayHoldToItsEdges) {
  const qoRect& d = view.display.rect;
  // The last column inside the display. Ratio 1.0 maps here and not to x + width, which is already
  // outside.
  const int right = d.x + d.width - 1;
  const struct {
    double ratio;
    int x;
  } cases[] = {{0.0, d.x}, {0.5, d.x + d.width / 2}, {1.0, right}, {1e12, right},
               {-1e12, d.x}, {NAN, d.x}, {INFINITY, right}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(c.x, view.xOfRatio(c.ratio));
  }
}

// ---- by real pointer messages in a window

class AnalyserHost : public ControlTool {
public:
  AnalyserHost() : ControlTool(260, 160) {}
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    // As an owner does: the bar's drag steps move the analysis's start.
    if (LOWORD(wParam) == kViewId && HIWORD(lParam) == 2 && view) view->startChanged();
    return ControlTool::onCommand(wParam, lParam);
  }
  // While null, commands go straight to the base; the window's constructor sets it before the host
  // opens.
  suGuiwAnalyserView* view = nullptr;
};

// The posts up to and including the first of the release code: a real
// move after the release may report a hover (17) besides.
Posts untilRelease(const Posts& all, LPARAM release) {
  // Without a release code everything is returned, so a missing release shows up in the caller's
  // comparison.
  Posts out;
  for (const auto& p : all) {
    out.push_back(p);
    if (p.second == release) break;
  }
  return out;
}

// A view in an open host window, with the range bar shown and a workstation and analysis attached;
// each window test makes its own.
struct AnalyserWindow {
  AnalyserWindow() {
    // EXPECT is used because the ASSERT macros return from the function and cannot stand in a
    // constructor.
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    set.reset();
    set.widthCode = 5;  // 2000 Hz of 20000
    view.setOwner(&host.colours);
    view.setId(kViewId);
    // Set before the bounds, because placing the view reads this flag to decide whether the bar
    // gets room.
    view.rangeBar.scroll.setFlag(true);
    view.setBounds(20, 10, 200, 120);
    view.attachWorkstation(&ws);
    view.attachAnalysis(&set);
    host.view = &view;
    host.controls.add(&view);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    // Drops whatever opening the window posted, so tests see only the posts of their own input.
    host.arrived.clear();
  }
  ~AnalyserWindow() {
    // The host is declared before the view and so outlives it; emptying the list first leaves it
    // no pointer to a view already gone.
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  // Sends one mouse message at a client position and lets its consequences arrive. The real cursor
  // is moved there too, so that moves the system generates report the same place as the message
  // sent.
  void at(UINT message, WPARAM keys, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(host.hwnd, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  ToolOwner owner;
  AnalyserHost host;
  suWs ws;
  suAnalysisSet set;
  suGuiwAnalyserView view;
};

TEST(suGuiwAnalyserViewWindow, DraggingTheRangeBarMovesTheAnalysisStart) {
  AnalyserWindow w;
  // The middle of the bar, because a press above it would go to the display.
  const int barY = w.view.rangeBar.rect.y + w.view.rangeBar.rect.height / 2;
  // 200 pixels for 20000 Hz: 100 Hz a pixel.
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 30, barY);
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 60, barY);
  // 30 pixels from the press at 100 Hz each.
  EXPECT_EQ(3000, w.set.rangeStart);
  EXPECT_DOUBLE_EQ(3000.0, w.view.display.linearMinimum);
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 80, barY);
  w.at(WM_LBUTTONUP, 0, 80, barY);
  EXPECT_EQ(5000, w.set.rangeStart);
  EXPECT_EQ(5000, w.view.startUnits());
  EXPECT_FALSE(w.view.barDragging);
  // A drag step has 2 in the high word and its own distance in the low word: 3000 for 30 pixels,
  // then 2000 for the next 20, not the sum. The closing 3 has a high word of 0, so the host does
  // not take it for a step.
  Posts expected{{kViewId, 2 * 65536 + 3000}, {kViewId, 2 * 65536 + 2000}, {kViewId, 3}};
  EXPECT_EQ(expected, untilRelease(w.host.arrived, 3));
  EXPECT_EQ(nullptr, GetCapture());
}

TEST(suGuiwAnalyserViewWindow, CursorDragReportsItsPosition) {
  AnalyserWindow w;
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 70, 40);
  EXPECT_TRUE(w.view.cursorDragging);
  // The capture belongs to the host, whose window receives the view's mouse messages.
  EXPECT_EQ(w.host.hwnd, GetCapture());
  EXPECT_DOUBLE_EQ(0.25, w.view.pointerX);
  // Beyond the host's 260 pixel width: a captured drag goes on out there, with the position held
  // at the right end.
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 500, 40);
  EXPECT_DOUBLE_EQ(0.9999999, w.view.pointerX);
  w.at(WM_LBUTTONUP, 0, 120, 40);
  EXPECT_FALSE(w.view.cursorDragging);
  EXPECT_EQ(nullptr, GetCapture());
  // The real moves SetCursorPos brings may add more 7s; one is ours.
  Posts got = untilRelease(w.host.arrived, 8);
  ASSERT_GE(got.size(), 3u);
  // 6 opens a cursor drag, 7 reports a move and 8 ends it.
  EXPECT_EQ((std::pair<WPARAM, LPARAM>{kViewId, 6}), got.front());
  EXPECT_EQ((std::pair<WPARAM, LPARAM>{kViewId, 8}), got.back());
  for (size_t i = 1; i + 1 < got.size(); ++i) EXPECT_EQ(7, (int)got[i].second);
  // A hover inside the view reports 17 with its position.
  w.host.arrived.clear();
  w.at(WM_MOUSEMOVE, 0, 120, 70);
  EXPECT_DOUBLE_EQ(0.5, w.view.pointerX);
  // Without this, an empty list would pass the loop below unchecked.
  ASSERT_FALSE(w.host.arrived.empty());
  for (const auto& p : w.host.arrived) EXPECT_EQ((std::pair<WPARAM, LPARAM>{kViewId, 17}), p);
}

TEST(suGuiwAnalyserViewWindow, DraggingAFilterHandleMovesTheWorkstationsFilter) {
  AnalyserWindow w;
  suFilterStage& stage = w.ws.tap.filterStage;
  stage.lowPassOn = true;
  // The pointer positions below are worked out from this cutoff: 20 + 1760 / 10 = 196.
  ASSERT_DOUBLE_EQ(1760.0, stage.lowPassCutoff());
  // 0 .. 2000 Hz over 200 pixels from x 20: the handle at 196, in the top rows.
  w.at(WM_MOUSEMOVE, 0, 196, 14);
  // The hover records the handle under the pointer, as its id, before a button goes down.
  EXPECT_EQ(suGuiwFilterView::kOutputStage + 1, w.view.display.grabbed);
  w.host.arrived.clear();
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 196, 14);
  EXPECT_TRUE(w.view.bandDragging);
  EXPECT_FALSE(w.view.cursorDragging);
  w.at(WM_MOUSEMOVE, MK_LBUTTON, 120, 14);
  // x 120 stands for (120 - 20) * 10 = 1000 Hz; the tolerance is two pixels' worth.
  EXPECT_NEAR(1000.0, stage.lowPassCutoff(), 20.0);
  w.at(WM_LBUTTONUP, 0, 120, 14);
  EXPECT_FALSE(w.view.bandDragging);
  EXPECT_EQ(nullptr, GetCapture());
  // The owner hears the handle's id, never the cursor's codes.
  ASSERT_FALSE(w.host.arrived.empty());
  EXPECT_EQ((std::pair<WPARAM, LPARAM>{suGuiwFilterView::kOutputStage + 1, 0}), w.host.arrived[0]);
  for (const auto& p : w.host.arrived) {
    EXPECT_NE(6, (int)p.second);
    EXPECT_NE(8, (int)p.second);
  }
  // A handle hovered and then switched off takes no press: the cursor does.
  w.at(WM_MOUSEMOVE, 0, 120, 14);
  // The drag left the handle near x 120, so this hover finds it at its new place.
  ASSERT_EQ(suGuiwFilterView::kOutputStage + 1, w.view.display.grabbed);
  // The recorded handle is now out of date, so the press has to look at the filter's state again
  // and not rely on the hover.
  stage.lowPassOn = false;
  w.host.arrived.clear();
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 120, 14);
  EXPECT_FALSE(w.view.bandDragging);
  EXPECT_TRUE(w.view.cursorDragging);
  w.at(WM_LBUTTONUP, 0, 120, 14);
  // Switched on again so that the last press goes to the cursor because of its distance from the
  // handle, not because the filter is off.
  stage.lowPassOn = true;
  // Away from the handle a press is the cursor's again.
  w.at(WM_MOUSEMOVE, 0, 60, 80);
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 60, 80);
  EXPECT_TRUE(w.view.cursorDragging);
  w.at(WM_LBUTTONUP, 0, 60, 80);
}

TEST(suGuiwAnalyserViewWindow, ALostPointerEndsEveryDrag) {
  AnalyserWindow w;
  suFilterStage& stage = w.ws.tap.filterStage;
  stage.lowPassOn = true;
  // A band drag cut short: later hovers must not move the filter.
  w.at(WM_MOUSEMOVE, 0, 196, 14);
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 196, 14);
  ASSERT_TRUE(w.view.bandDragging);
  EXPECT_TRUE(w.view.isBusy());
  ReleaseCapture();
  // No button-up message is sent; this call alone has to end the drag and make the view idle
  // again.
  EXPECT_TRUE(w.view.releasePresses());
  EXPECT_FALSE(w.view.isBusy());
  const double cutoff = stage.lowPassCutoff();
  w.at(WM_MOUSEMOVE, 0, 120, 14);
  EXPECT_DOUBLE_EQ(cutoff, stage.lowPassCutoff());

  // A cursor drag cut short: the next move is a hover again.
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 60, 80);
  ASSERT_TRUE(w.view.cursorDragging);
  ReleaseCapture();
  w.view.releasePresses();
  w.host.arrived.clear();
  w.at(WM_MOUSEMOVE, 0, 70, 80);
  ASSERT_FALSE(w.host.arrived.empty());
  for (const auto& p : w.host.arrived) EXPECT_EQ((std::pair<WPARAM, LPARAM>{kViewId, 17}), p);

  // A range bar drag cut short: the bar no longer follows.
  const int barY = w.view.rangeBar.rect.y + w.view.rangeBar.rect.height / 2;
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, 30, barY);
  ASSERT_TRUE(w.view.barDragging);
  ReleaseCapture();
  w.view.releasePresses();
  // The bar's model keeps a dragging flag of its own, which must be cleared along with the view's
  // or the bar would go on following.
  EXPECT_FALSE(w.view.rangeBar.scroll.dragging);
  const int start = w.view.startUnits();
  w.at(WM_MOUSEMOVE, 0, 90, barY);
  // Had the drag still been alive, the 60 pixels from the press would have moved the start by 6000
  // Hz.
  EXPECT_EQ(start, w.view.startUnits());
  EXPECT_FALSE(w.view.isBusy());
}

}  // namespace analyserviewtest
