#include "suGuiwFilterView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "suFilterStage.h"
#include "suTemperament.h"

namespace filterviewtest {

using namespace sucontrols;

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const COLORREF kRed = RGB(255, 0, 0);

// A surface that also notes the labels and dotted lines drawn on it.
class NotingSurface : public qoBitmap {
public:
  NotingSurface() { clearSurface(*this, 240, 140, kBlack); }
  bool textAnchored(int x, int y, qoStr text, COLORREF colour, int h, int v) override {
    labels.push_back(text.text());
    labelXs.push_back(x);
    return qoBitmap::textAnchored(x, y, text, colour, h, v);
  }
  bool dashedLine(int x1, int y1, int x2, int y2, COLORREF c, int dash, int gap) override {
    ++dotted;
    return qoBitmap::dashedLine(x1, y1, x2, y2, c, dash, gap);
  }
  std::vector<std::string> labels;
  std::vector<int> labelXs;
  int dotted = 0;
};

// The area (10, 20, 200, 100): x0 10, right edge 209, y0 20, bottom 119.
class FilterViewTest : public ::testing::Test {
protected:
  void SetUp() override { view.setBounds(10, 20, 200, 100); }
  void useLogAxis() {
    view.logarithmic = true;
    view.setLogBounds(std::log2(10.0), std::log2(10000.0));
    view.setLogWindow(2.0);
  }
  // Whether column x of the area's middle row holds the colour.
  bool lit(NotingSurface& s, int x) { return pixelAt(s, x, 70) == Rgb{255, 0, 0}; }

  suGuiwFilterView view;
};

TEST_F(FilterViewTest, LinearAxisMapsFrequenciesAndLevelsBothWays) {
  EXPECT_EQ(view.freqToX(22050.0), 110);  // the middle of the area
  EXPECT_EQ(view.freqToX(0.0), 10);
  EXPECT_EQ(view.freqToX(44100.0), 210);
  EXPECT_EQ(view.levelToY(0.0), 120);
  EXPECT_EQ(view.levelToY(1.0), 20);
  EXPECT_EQ(view.levelToY(0.5), 70);
  int x = 0, y = 0;
  EXPECT_TRUE(view.valueToPoint(&x, &y, 11025.0, 0.25));
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 95);
  EXPECT_DOUBLE_EQ(view.xToFreq(60), 11025.0);
  EXPECT_DOUBLE_EQ(view.yToLevel(70), 0.5);
  EXPECT_DOUBLE_EQ(view.yToLevel(0), 1.0);
  EXPECT_DOUBLE_EQ(view.yToLevel(200), 0.0);
  // Never below 1 Hz or above 20000 Hz.
  EXPECT_DOUBLE_EQ(view.xToFreq(10), 1.0);
  EXPECT_DOUBLE_EQ(view.xToFreq(-50), 1.0);
  EXPECT_DOUBLE_EQ(view.xToFreq(205), 20000.0);
  // A range from 1000 Hz: the minimum is the left edge.
  view.setLinearRange(1000.0, 3000.0);
  EXPECT_EQ(view.freqToX(2000.0), 110);
  EXPECT_DOUBLE_EQ(view.xToFreq(110), 2000.0);
}

TEST_F(FilterViewTest, LogarithmicAxisShowsItsWindowOfOctaves) {
  useLogAxis();
  double lo = 0.0, hi = 0.0;
  view.logView(&lo, &hi);
  EXPECT_DOUBLE_EQ(lo, std::log2(10.0));
  EXPECT_DOUBLE_EQ(hi, std::log2(40.0));
  EXPECT_EQ(view.freqToX(10.0), 10);
  EXPECT_EQ(view.freqToX(40.0), 210);
  EXPECT_EQ(view.freqToX(20.0), 110);
  EXPECT_NEAR(view.xToFreq(210), 40.0, 1e-9);
  EXPECT_NEAR(view.xToFreq(10), 10.0, 1e-9);
  // The linear minimum / 1000 scrolls the window by octaves.
  view.setLinearRange(1000.0, 44100.0);
  view.logView(&lo, &hi);
  EXPECT_DOUBLE_EQ(lo, std::log2(20.0));
  EXPECT_EQ(view.freqToX(40.0), 110);
}

TEST_F(FilterViewTest, ATranspositionShiftsEveryFrequencyAndXToFreqRemovesIt) {
  view.setTranspose(12.0);
  EXPECT_DOUBLE_EQ(view.factor, 2.0);
  EXPECT_EQ(view.freqToX(11025.0), 110);
  EXPECT_DOUBLE_EQ(view.xToFreq(110), 11025.0);
  EXPECT_DOUBLE_EQ(view.xToFreqRaw(110), 20000.0);  // limited, not divided
  EXPECT_DOUBLE_EQ(view.xToFreqRaw(60), 11025.0);
  EXPECT_DOUBLE_EQ(view.xToFreq(60), 5512.5);
  useLogAxis();
  EXPECT_EQ(view.freqToX(20.0), 210);
  EXPECT_EQ(view.freqToX(10.0), 110);
  EXPECT_NEAR(view.xToFreq(210), 20.0, 1e-9);
}

// Ranges that would divide by zero, and a frequency with no logarithm, map
// to the left edge; the inverse answers the lowest frequency.
TEST_F(FilterViewTest, DegenerateAxesMapToTheLeftEdge) {
  struct Case {
    const char* name;
    bool log;
    double minimum, maximum, window;
    int width;
    double frequency;
  } cases[] = {
      {"linear range of zero width", false, 500, 500, 2, 200, 1000},
      {"logarithmic window of 0", true, 0, 44100, 0, 200, 1000},
      {"control width 0, linear", false, 0, 44100, 2, 0, 1000},
      {"control width 0, log", true, 0, 44100, 2, 0, 1000},
      {"0 Hz on the log axis", true, 0, 44100, 2, 200, 0},
      {"negative Hz on the log axis", true, 0, 44100, 2, 200, -20},
  };
  for (const Case& c : cases) {
    suGuiwFilterView v;
    v.setBounds(10, 20, c.width, 100);
    v.logarithmic = c.log;
    v.setLinearRange(c.minimum, c.maximum);
    v.setLogWindow(c.window);
    EXPECT_EQ(v.freqToX(c.frequency), 10) << c.name;
    double f = v.xToFreq(60);
    EXPECT_TRUE(f >= 1.0 && f <= 20000.0) << c.name;
  }
  suGuiwFilterView narrow;
  narrow.setBounds(10, 20, 0, 100);
  EXPECT_DOUBLE_EQ(narrow.xToFreq(30), 1.0);
}

// Harmonics by their pixels: the fundamental solid, the others dotted,
// the 20000 Hz line where the series reaches it; a fundamental of 0 or
// less ends at once with nothing drawn.
TEST_F(FilterViewTest, HarmonicsDrawTheirLinesAndAFundamentalOfZeroDrawsNothing) {
  NotingSurface s;
  EXPECT_TRUE(view.drawHarmonics(&s, 11025.0, kRed));
  EXPECT_TRUE(lit(s, 60));  // the fundamental, solid from top to bottom
  EXPECT_EQ(pixelAt(s, 60, 20), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixelAt(s, 60, 119), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixelAt(s, 60, 120), kBlack);
  EXPECT_TRUE(lit(s, 10 + 200 * 20000 / 44100));  // 22050 passed 20000 Hz
  EXPECT_FALSE(lit(s, 110));
  EXPECT_EQ(s.dotted, 0);
  NotingSurface high;
  EXPECT_TRUE(view.drawHarmonics(&high, 22050.0, kRed));  // only the 20000 Hz line
  EXPECT_TRUE(lit(high, 100));
  EXPECT_FALSE(lit(high, 110));

  NotingSurface series;
  EXPECT_TRUE(view.drawHarmonics(&series, 8820.0, kRed));  // 8820, 17640: x 50, 90
  EXPECT_TRUE(lit(series, 50));
  EXPECT_EQ(series.dotted, 1);
  EXPECT_TRUE(lit(series, 100));  // 26460 passed 20000

  for (double f : {0.0, -100.0, std::nan("")}) {
    NotingSurface none;
    EXPECT_FALSE(view.drawHarmonics(&none, f, kRed)) << f;
    for (int x = 0; x < 240; ++x) ASSERT_FALSE(lit(none, x)) << f << " " << x;
  }
  // On a log axis a harmonic right of the area ends the drawing without
  // the 20000 Hz line.
  useLogAxis();
  NotingSurface log;
  EXPECT_TRUE(view.drawHarmonics(&log, 15.0, kRed));  // 15, 30; 45 is past 40
  EXPECT_TRUE(lit(log, view.freqToX(15.0)));
  EXPECT_EQ(log.dotted, 1);
  EXPECT_FALSE(lit(log, view.freqToX(20000.0)));
}

// A tiny fundamental has billions of harmonics under 20000 Hz: the drawing
// still ends at once, every column up to 20000 Hz (x 100) lit, none after.
TEST_F(FilterViewTest, ATinyFundamentalEndsAtOnceWithEveryColumnUpToTheTopLit) {
  for (double f : {1e-6, 1e-3}) {
    NotingSurface s;
    DWORD start = GetTickCount();
    EXPECT_TRUE(view.drawHarmonics(&s, f, kRed)) << f;
    EXPECT_LT(GetTickCount() - start, 2000u) << f;
    for (int x = 10; x <= 100; ++x) ASSERT_TRUE(lit(s, x)) << f << " " << x;
    for (int x = 101; x < 240; ++x) ASSERT_FALSE(lit(s, x)) << f << " " << x;
    EXPECT_LE(s.dotted, 91) << f;
  }
  // A zero-width range maps all of them to the left edge, also at once.
  view.setLinearRange(500.0, 500.0);
  NotingSurface flat;
  EXPECT_TRUE(view.drawHarmonics(&flat, 1e-6, kRed));
  EXPECT_TRUE(lit(flat, 10));
  EXPECT_FALSE(lit(flat, 11));
}

// The 20000 Hz line belongs to the area: a view wholly below 20000 Hz (it
// would fall at x 220) or wholly above it (x 0) draws nothing.
TEST_F(FilterViewTest, TheTopLineIsNotDrawnOutsideTheArea) {
  struct Case {
    double minimum, maximum, fundamental;
    int outsideX;
  } cases[] = {{0.0, 19000.0, 25000.0, 220}, {21000.0, 40000.0, 5000.0, 0}};
  for (const Case& c : cases) {
    view.setLinearRange(c.minimum, c.maximum);
    ASSERT_EQ(view.freqToX(20000.0), c.outsideX);
    NotingSurface s;
    EXPECT_TRUE(view.drawHarmonics(&s, c.fundamental, kRed));
    for (int x = 0; x < 240; ++x) ASSERT_FALSE(lit(s, x)) << c.minimum << " " << x;
  }
}

TEST_F(FilterViewTest, LevelLineAndCaptionGoWhereTheySay) {
  NotingSurface s;
  EXPECT_TRUE(view.drawLevelLine(&s, 0.5, kRed));
  EXPECT_EQ(s.dotted, 1);
  EXPECT_EQ(pixelAt(s, 10, 70), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixelAt(s, 10, 69), kBlack);
  NotingSurface empty;
  EXPECT_TRUE(view.drawCaption(&empty, 10, 20));
  for (int x = 0; x < 60; ++x) ASSERT_EQ(pixelAt(empty, x, 28), kBlack) << x;
}

TEST_F(FilterViewTest, NoteInfoNamesAndColoursEveryPitchClass) {
  struct Case {
    int note;
    const char* name;
    COLORREF colour;
    bool sharp;
  } cases[] = {
      {0, "C", RGB(255, 0, 0), false},     {1, "C", RGB(255, 0, 0), true},
      {2, "D", RGB(255, 128, 0), false},   {3, "D", RGB(255, 128, 0), true},
      {4, "E", RGB(255, 255, 0), false},   {5, "F", RGB(0, 255, 0), false},
      {6, "F", RGB(0, 255, 0), true},      {7, "G", RGB(0, 255, 255), false},
      {8, "G", RGB(0, 255, 255), true},    {9, "A", RGB(0, 128, 255), false},
      {10, "A", RGB(0, 128, 255), true},   {11, "B", RGB(255, 128, 255), false},
      {127, "G", RGB(0, 255, 255), false}, {-1, "", RGB(255, 255, 255), false},
  };
  for (const Case& c : cases) {
    qoStr name = "x";
    COLORREF colour = 1;
    bool sharp = !c.sharp;
    EXPECT_TRUE(view.noteInfo(c.note, &name, &colour, &sharp));
    EXPECT_STREQ(name.text(), c.name) << c.note;
    EXPECT_EQ(colour, c.colour) << c.note;
    EXPECT_EQ(sharp, c.sharp) << c.note;
  }
}

// All 128 notes on a twelve-octave axis from 8 Hz: bare names for notes 0
// to 11, then the octave before the name; sharps as dotted lines.
TEST_F(FilterViewTest, NoteGridLabelsTheNaturalNotesAndSkipsWhatLiesOutside) {
  suTemperament tuning;
  view.logarithmic = true;
  view.setLogBounds(3.0, 16.0);
  view.setLogWindow(12.0);
  view.setBounds(10, 20, 1200, 100);
  NotingSurface all;
  ASSERT_TRUE(view.drawNoteGrid(&all, &tuning, 0.0));
  ASSERT_EQ(all.labels.size(), 75u);
  EXPECT_EQ(all.dotted, 53);
  const char* first[] = {"C", "D", "E", "F", "G", "A", "B", "0C"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(all.labels[i], first[i]) << i;
  EXPECT_EQ(all.labels[35], "4C");  // note 60
  EXPECT_EQ(all.labels[40], "4A");  // note 69
  EXPECT_EQ(all.labels.back(), "9G");
  EXPECT_EQ(all.labelXs[40], view.freqToX(440.0));

  // 10 .. 40 Hz: notes 4 to 27; notes below are skipped, the first past
  // the right edge ends the grid. Twelve semitones up moves it an octave.
  view.setBounds(10, 20, 200, 100);
  view.setLogBounds(std::log2(10.0), std::log2(10000.0));
  view.setLogWindow(2.0);
  NotingSurface window;
  ASSERT_TRUE(view.drawNoteGrid(&window, &tuning, 0.0));
  ASSERT_FALSE(window.labels.empty());
  EXPECT_EQ(window.labels.front(), "E");
  EXPECT_EQ(window.labels.back(), "1D");
  EXPECT_EQ(window.labels.size(), 14u);
  NotingSurface shifted;
  ASSERT_TRUE(view.drawNoteGrid(&shifted, &tuning, 12.0));
  EXPECT_EQ(shifted.labels.front(), "C");  // note 0 now sounds as note 12
  EXPECT_EQ(shifted.labelXs.front(), view.freqToX(tuning.noteFrequency(12)));
  EXPECT_FALSE(view.drawNoteGrid(&shifted, nullptr, 0.0));
}

// Filter markers of three stages: only the filters that are on; the later
// stage of the order input, output, third wins a shared spot; a drag sets
// the grabbed filter's frequency within the stage's limits.
TEST_F(FilterViewTest, MarkersAreHitInOrderAndDragTheirFilter) {
  suFilterStage input, output, third;
  input.highPassOn = true;
  input.setHighPassCutoff(11025.0);
  output.highPassOn = true;
  output.setHighPassCutoff(11025.0);
  output.lowPassOn = true;
  output.setLowPassCutoff(33075.0 > 20000 ? 20000.0 : 33075.0);
  int px = view.freqToX(11025.0);  // 60
  ASSERT_EQ(px, 60);
  EXPECT_TRUE(view.hitMarkers(px, 25, nullptr, &input, &output));
  EXPECT_EQ(view.grabbed, 1706);
  EXPECT_TRUE(view.hitMarkers(px + 4, 21, nullptr, &input, nullptr));
  EXPECT_EQ(view.grabbed, 1703);
  third.bandPassOn = true;
  third.setBandPassCentre(11025.0);
  EXPECT_TRUE(view.hitMarkers(px - 4, 29, &third, &input, &output));
  EXPECT_EQ(view.grabbed, 1702);
  // Off the box: below it, beside it, or a filter that is off.
  EXPECT_FALSE(view.hitMarkers(px, 30, &third, &input, &output));
  EXPECT_EQ(view.grabbed, 0);
  EXPECT_FALSE(view.hitMarkers(px + 5, 25, &third, &input, &output));
  EXPECT_FALSE(view.hitMarkers(view.freqToX(1760.0), 25, &third, &input, &output));

  // Drag the output high-pass to the column of 15435 Hz.
  ASSERT_TRUE(view.hitMarkers(px, 25, nullptr, &input, &output));
  EXPECT_TRUE(view.beginMarkerDrag());
  EXPECT_TRUE(view.dragging);
  EXPECT_TRUE(view.dragMarker(80, nullptr, &input, &output));
  EXPECT_DOUBLE_EQ(output.highPassCutoff(), 15435.0);
  EXPECT_DOUBLE_EQ(input.highPassCutoff(), 11025.0);
  EXPECT_TRUE(view.dragMarker(10, nullptr, &input, &output));
  EXPECT_DOUBLE_EQ(output.highPassCutoff(), 10.0);  // 1 Hz, then the stage's floor
  EXPECT_FALSE(view.dragMarker(50, nullptr, &input, nullptr));  // its stage not given
  EXPECT_TRUE(view.endMarkerDrag());
  EXPECT_FALSE(view.dragging);
  EXPECT_EQ(view.grabbed, 0);
  EXPECT_FALSE(view.dragMarker(50, nullptr, &input, &output));
  EXPECT_DOUBLE_EQ(output.highPassCutoff(), 10.0);
}

TEST_F(FilterViewTest, TheGrabbedMarkerIsDrawnFilledAndTheOthersOutlined) {
  suFilterStage input, output;
  input.lowPassOn = true;
  input.setLowPassCutoff(4410.0);  // x 30
  output.bandPassOn = true;
  output.setBandPassCentre(13230.0);  // x 70
  ASSERT_TRUE(view.hitMarkers(70, 25, nullptr, &input, &output));
  NotingSurface s;
  ASSERT_TRUE(view.drawMarkers(&s, nullptr, &input, &output));
  const Rgb in{255, 160, 0}, out{0, 200, 255};
  // Boxes from (px - 4, 21), 9 across.
  EXPECT_EQ(pixelAt(s, 26, 21), in);
  EXPECT_EQ(pixelAt(s, 30, 25), kBlack);  // outlined
  EXPECT_EQ(pixelAt(s, 66, 21), out);
  EXPECT_EQ(pixelAt(s, 70, 25), out);  // filled: grabbed
  EXPECT_EQ(s.labels, (std::vector<std::string>{"IN-LPF", "OUT-BPF"}));
  EXPECT_EQ(s.dotted, 2);
  // The dotted line under the label runs down to the bottom of the area.
  bool reached = false;
  for (int y = 112; y <= 119; ++y) reached = reached || pixelAt(s, 30, y) == in;
  EXPECT_TRUE(reached);
  EXPECT_EQ(pixelAt(s, 30, 120), kBlack);
}

}  // namespace filterviewtest
