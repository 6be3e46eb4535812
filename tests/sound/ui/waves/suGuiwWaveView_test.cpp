/*
 * Checks a wave view by drawing it into an off-screen bitmap filled with one known colour and
 * reading back pixels at coordinates worked out from its layout. A shared rig wires view, colour
 * set, marker list and grid list together at a scale where samples map to round pixel columns.
 * Most tests then change one setting, draw, and compare single pixels, colour counts or a whole
 * bitmap built by hand. The mapping tests need no drawing and compare the returned numbers. One
 * test shows the view in a real window and reads the client area back, which covers the painting
 * order of background, content, controls and file line.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../../../base/ui/qoBitmapTestUtil.h"
#include "../controls/suControlTestUtil.h"
#include "qoTextScan.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoValueText.h"
#include "suGuiwWaveView.h"
#include "suWaveData.h"
#include "suWaveSelection.h"
#include "suWaveStrip.h"
#include "waveBeatPoint.h"
#include "waveBuffer.h"
#include "waveSample.h"
#include "waveSampleList.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"

namespace {

// Three different, low channel values, so that a swapped channel shows up and the tint used below
// can be added without reaching 255.
const Rgb kGround{10, 20, 30};

// A COLORREF keeps red in its lowest byte, so 0x32C8FF becomes red 255, green 200, blue 50. Hex
// colours in the expectations below read in that reversed order.
Rgb rgbOf(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// Models the tint of ranges and selections: each channel is summed and held at 255. Ground (10,
// 20, 30) plus 0x503C3C, which is red 60, green 60, blue 80, gives (70, 80, 110).
Rgb added(const Rgb& a, COLORREF c) {
  auto clamp = [](int v) { return v > 255 ? 255 : v; };
  return Rgb{clamp(a.r + GetRValue(c)), clamp(a.g + GetGValue(c)), clamp(a.b + GetBValue(c))};
}

// Pixels of one colour within x1 .. x2 - 1, y1 .. y2 - 1 (clipped).
int countColour(qoBitmap& s, int x1, int y1, int x2, int y2, const Rgb& c) {
  int n = 0;
  // The upper limits are exclusive, so a box from 25 to 188 covers 163 rows. A box that is
  // reversed or wholly outside the surface counts 0.
  for (int y = std::max(0, y1); y < std::min(y2, s.height()); ++y)
    for (int x = std::max(0, x1); x < std::min(x2, s.width()); ++x)
      if (pixelAt(s, x, y) == c) ++n;
  return n;
}

bool sameSurface(qoBitmap& a, qoBitmap& b) {
  // Sizes are compared first because the loop below uses the limits of a for both bitmaps.
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(pixelAt(a, x, y) == pixelAt(b, x, y))) return false;
  return true;
}

// Creates the bitmap anew, so it also serves to change the size of a surface between two drawings.
void clearTo(qoBitmap& s, int w, int h, const Rgb& c) {
  s.create(w, h);
  fillAll(s, c);
}

// A view of w x h pixels at (x, 0) over a wave of total samples at 44100 Hz,
// 16-bit stereo, all of it visible: wave area x0 = x + 40, W = w - 40, top
// 24, height h - 36.
struct ViewRig {
  // The view is given the addresses of this object and of the two lists, so a rig has to stay
  // where it was constructed. Items added to the lists after construction are still drawn.
  qoColorSet look;
  suGuiwWaveView view;
  qoBitmap surface;
  waveSampleList markers;
  waveSampleSetList grids;

  // With the defaults, 44100 samples lie on 400 pixels, which is 110.25 samples or about 2.27 ms a
  // pixel. Sample 11025 is then at x 140, 22050 at 240 and 33075 at 340.
  explicit ViewRig(int w = 440, int h = 200, int total = 44100, int x = 0) {
    view.setOwner(&look);
    view.setFormat(44100.0, 7);
    // The total has to be set before the visible span, since the view limits the visible span to
    // the total.
    view.setTotalSamples(total);
    view.setVisibleSamples(total);
    view.setRect(qoRect(x, 0, w, h));
    view.setMarkerList(&markers);
    view.setGridList(&grids);
    // The surface is x pixels wider than the view, so drawing to the left of a shifted view can be
    // checked too.
    clearTo(surface, x + w, h, kGround);
  }
  Rgb text() const { return rgbOf(look.fieldColour(suGuiwWaveView::kTextField)); }
  Rgb marker() const { return rgbOf(look.fieldColour(suGuiwWaveView::kMarkerField)); }
  Rgb highlight() const { return rgbOf(look.fieldColour(suGuiwWaveView::kHighlightField)); }
  // Middle row of the marker and grid names: the text ends 4 pixels above the waveform's lower
  // edge, and half a text height is taken off from there. The height comes from the surface's own
  // font, so the row follows the font in use.
  int labelY() { return 24 + view.waveformHeight() - 4 - surface.textSize("あ").height / 2; }
  // Adds an enabled grid of constant tempo, both tempos being equal. The beats of a bar go into
  // keptByte, one unsigned byte, so only 0 to 255 survive the cast. No lines exist until
  // refreshGrids has run.
  waveSampleSet* grid(int32_t at, double tempo, int beatsPerBar = 4) {
    waveSampleSet* g = grids.createAt(at);
    g->tempo = tempo;
    g->endTempo = tempo;
    g->beatUnit = 4;
    g->keptByte = (unsigned char)beatsPerBar;
    g->enabled = 1;
    return g;
  }
  // Needs a preceding refreshGrids, which fills beatPoints. For a grid at 0 in a 441000-sample
  // wave, an offset of 44100 gives x 40 + 400 / 10 = 80.
  std::vector<int> lineXs(waveSampleSet* g) {
    std::vector<int> xs;
    for (int i = 0; i < g->beatPoints.count(); ++i) {
      // The view's lines keep their sample offset as the point's frame.
      xs.push_back(view.xOfSample(g->position + g->pointAt(i)->frame));
    }
    return xs;
  }
};

}  // namespace

// ---- ruler -------------------------------------------------------------------

TEST(suGuiwWaveView, RulerTicksAndLabelsFollowTheVisibleSpan) {
  // 1000 ms across 400 pixels: minor ticks every 100 ms (40 px, 4 long),
  // labelled ticks every 500 ms (200 px, full height) with their labels.
  ViewRig rig;
  ASSERT_TRUE(rig.view.drawRuler(&rig.surface, 400));
  const Rgb t = rig.text();
  // 100 ms is a tenth of 400 pixels, so its tick is at 40 + 40 = 80. Ticks grow upwards from row
  // 21, and one of length 4 covers rows 18 to 21.
  EXPECT_EQ(pixelAt(rig.surface, 80, 21), t);       // minor at 100 ms
  EXPECT_EQ(pixelAt(rig.surface, 80, 18), t);
  EXPECT_EQ(pixelAt(rig.surface, 80, 17), kGround);  // only 4 long
  EXPECT_EQ(pixelAt(rig.surface, 240, 1), t);        // labelled at 500 ms
  EXPECT_EQ(pixelAt(rig.surface, 40, 1), t);         // labelled at 0 ms
  EXPECT_EQ(pixelAt(rig.surface, 60, 21), kGround);  // between ticks
  // The width is measured with the surface's font, so the search box fits whatever font is used.
  // The label begins 4 pixels right of its tick at x 240.
  const int label500 = rig.surface.textSize(millisecondsText(500)).width;
  EXPECT_GT(countColour(rig.surface, 244, 0, 244 + label500, 14, t), 0);
  // Nothing below the baseline.
  EXPECT_EQ(countColour(rig.surface, 40, 23, 440, 200, t), 0);
}

TEST(suGuiwWaveView, RulerLabelStepDoublesUntilTheLongestLabelFits) {
  // 1000 ms over 100 pixels: a 500 ms label step would leave 50 pixels for
  // "1 s 000 ms", so labels stand every 1000 ms; the 500 ms tick stays a
  // medium one (8 long).
  ViewRig rig(140, 200);
  const int longest = rig.surface.textSize(millisecondsText(1000)).width;
  // These two limits are preconditions on the font: the longest label plus its 4 pixels must not
  // fit 50 pixels but must fit 100. With a font outside them the step would not double exactly
  // once, and the checks below would mean nothing.
  ASSERT_GE(longest + 4, 50);
  ASSERT_LT(longest + 4, 100);
  ASSERT_TRUE(rig.view.drawRuler(&rig.surface, 100));
  const Rgb t = rig.text();
  // 500 ms is at 40 + 50 = 90, and a tick of length 8 covers rows 14 to 21, so row 13 stays empty.
  EXPECT_EQ(pixelAt(rig.surface, 90, 14), t);
  EXPECT_EQ(pixelAt(rig.surface, 90, 13), kGround);
  EXPECT_EQ(countColour(rig.surface, 92, 0, 140, 13, t), 0);  // no "500 ms"
  EXPECT_EQ(pixelAt(rig.surface, 40, 0), t);
}

TEST(suGuiwWaveView, RulerHasNoTicksUnderTenMilliseconds) {
  struct Case {
    // 440 samples last 9.98 ms and 441 last exactly 10 ms, so these two stand on either side of
    // the limit.
    int visible;  // samples at 44100 Hz
    bool ticks;
  } cases[] = {{396, false}, {440, false}, {441, true}, {4410, true}};
  for (const Case& c : cases) {
    ViewRig rig(440, 200, 44100);
    rig.view.setVisibleSamples(c.visible);
    ASSERT_TRUE(rig.view.drawRuler(&rig.surface, 400));
    // The whole ruler band is searched, so a label left standing without its tick would fail the
    // check as well.
    EXPECT_EQ(countColour(rig.surface, 0, 0, 440, 24, rig.text()) > 0, c.ticks) << c.visible;
  }
}

TEST(suGuiwWaveView, RulerOfNoWidthOrNoRateShowsZeroMilliseconds) {
  qoBitmap expected;
  // Width 0, rate 0 and a rate that is not a number must each give the same picture: one tick at
  // the left edge and "0 ms". NaN needs its own pass because it compares false with everything, so
  // a test such as rate <= 0 does not catch it.
  for (int variant = 0; variant < 3; ++variant) {
    ViewRig rig;
    int width = 400;
    if (variant == 0) width = 0;
    if (variant == 1) rig.view.setFormat(0.0, 7);  // a stored rate of 0
    if (variant == 2) rig.view.setFormat(std::numeric_limits<double>::quiet_NaN(), 7);
    ASSERT_TRUE(rig.view.drawRuler(&rig.surface, width));
    // Cleared in every pass, as the previous pass left its line and text in the bitmap. Drawing
    // the expected text with the same bitmap class makes the comparison independent of the font.
    clearTo(expected, 440, 200, kGround);
    expected.line(40, 0, 40, 22, rig.look.fieldColour(suGuiwWaveView::kTextField));
    expected.textOut(44, 0, "0 ms", rig.look.fieldColour(suGuiwWaveView::kTextField));
    EXPECT_TRUE(sameSurface(rig.surface, expected)) << variant;
  }
}

TEST(suGuiwWaveView, RecordingStatusReplacesTheRuler) {
  struct Case {
    // Sizes count 1000000 bytes to the MB and are rounded to one decimal: 59 * 44100 * 4 =
    // 10407600 bytes gives 10.4, and 88200 * 4 = 352800 gives 0.4. From 60 seconds on, the time is
    // split into minutes and seconds.
    int32_t frames;
    const char* text;
  } cases[] = {
      {59 * 44100, "録音中 59 秒 (10.4 MB)"},
      {60 * 44100, "録音中 1 分 0 秒 (10.6 MB)"},
      {88200, "録音中 2 秒 (0.4 MB)"},  // 4 bytes a frame of 16-bit stereo
  };
  for (const Case& c : cases) {
    ViewRig rig;
    rig.view.setRecordingLabel("");
    rig.view.setRecordedFrames(c.frames);
    EXPECT_STREQ(c.text, rig.view.recordingText.text());
  }
  ViewRig rig;
  rig.view.setRecordingLabel("Rec");
  // Half of the limit is recorded. The check further down only asks that something is drawn after
  // the text, not how far the bar is filled.
  rig.view.setRecordingLimit(44100);
  rig.view.setRecordedFrames(22050);
  ASSERT_TRUE(rig.view.drawRuler(&rig.surface, 400));
  // The ruler would have its 900 ms tick here, at 40 + 360. The same pixel is read again after the
  // status is cleared, to show that the ruler has come back.
  EXPECT_EQ(pixelAt(rig.surface, 400, 21), kGround);  // no 900 ms tick
  const int w = rig.surface.textSize(rig.view.recordingText).width;
  EXPECT_GT(countColour(rig.surface, 40, 0, 40 + w, 24, rig.text()), 0);
  // The progress bar follows the text.
  int drawn = 0;
  // Any colour other than the ground counts, so the bar's own colours can change without touching
  // this test.
  for (int x = 44 + w; x < 44 + w + 80; ++x)
    if (!(pixelAt(rig.surface, x, 12) == kGround)) ++drawn;
  EXPECT_GT(drawn, 0);
  rig.view.clearRecordingStatus();
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.drawRuler(&rig.surface, 400);
  EXPECT_EQ(pixelAt(rig.surface, 400, 21), rig.text());
}

// ---- scales and status -------------------------------------------------------

TEST(suGuiwWaveView, AmplitudeScaleTicksByWaveformHeight) {
  struct Case {
    // The pairs 100 and 99, 50 and 49 stand on either side of the two height limits: the half
    // values need 100 rows, and the zero needs 50.
    int formHeight;
    std::vector<double> shown;
  } cases[] = {
      {100, {-1.0, -0.5, 0.0, 0.5, 1.0}},
      {99, {-1.0, 0.0, 1.0}},
      {50, {-1.0, 0.0, 1.0}},
      {49, {-1.0, 1.0}},
  };
  const double all[] = {-1.0, -0.5, 0.0, 0.5, 1.0};
  for (const Case& c : cases) {
    // The layout takes 24 rows above the waveform and 12 below it, hence the 36.
    ViewRig rig(440, c.formHeight + 36);
    ASSERT_EQ(c.formHeight, rig.view.waveformHeight());
    ASSERT_TRUE(rig.view.drawAmplitudeScale(&rig.surface));
    const int h = c.formHeight;
    for (double v : all) {
      // Both the halving and the cast cut towards zero, and the view's rows depend on it. With
      // height 99 the half is 49, so 0.5 gives 24 + 49 - 24 = 49 and -0.5 gives 24 + 49 + 24 = 97.
      const int y = 24 + h / 2 - (int)((h / 2) * v);
      bool expected = false;
      // Comparing doubles with == is exact here, since both lists hold the same literals and each
      // is a binary fraction.
      for (double s : c.shown) expected = expected || s == v;
      // A tick from x 34 to 38; a hidden value leaves its column empty.
      EXPECT_EQ(pixelAt(rig.surface, 36, y) == rig.text(), expected) << h << " " << v;
    }
    EXPECT_EQ(pixelAt(rig.surface, 33, 24 + h / 2), kGround);
    EXPECT_EQ(pixelAt(rig.surface, 39, 24 + h / 2), kGround);
  }
}

TEST(suGuiwWaveView, StatusLineShowsRateAndFormatInTheStatusColour) {
  ViewRig rig;
  suWaveStrip strip;
  // An attached strip is what makes drawContent draw anything, even when no samples were added to
  // it.
  rig.view.setWaveStrip(&strip);
  ASSERT_TRUE(rig.view.drawContent(&rig.surface));
  const char* status = "44100 Hz 16 ﾋﾞｯﾄ ｽﾃﾚｵ";
  EXPECT_EQ(0x32C8FFu, rig.look.fieldColour(suGuiwWaveView::kStatusField));
  const qoSize size = rig.surface.textSize(status);
  // Right-aligned with 4 pixels to spare, and one text height above the lowest text line of the
  // waveform area.
  const int x = 40 + 400 - size.width - 4;
  const int y = 24 + 164 - 2 * size.height - 2;
  const Rgb statusColour{255, 200, 50};
  const int inBox = countColour(rig.surface, x, y, x + size.width, y + size.height, statusColour);
  EXPECT_GT(inBox, 10);
  // Equal counts for the box and the whole surface prove that the colour appears nowhere outside
  // the box.
  EXPECT_EQ(inBox, countColour(rig.surface, 0, 0, 440, 200, statusColour));
  // The very text, at that place.
  qoBitmap expected;
  clearTo(expected, 440, 200, kGround);
  expected.textOut(x, y, status, 0x32C8FF);
  // Only the question "status colour or not" is compared, because the ground behind the text
  // differs: the strip's picture on one side, the plain test colour on the other.
  for (int yy = y; yy < y + size.height; ++yy)
    for (int xx = x; xx < x + size.width; ++xx)
      ASSERT_EQ(pixelAt(expected, xx, yy) == statusColour, pixelAt(rig.surface, xx, yy) == statusColour);
}

TEST(suGuiwWaveView, FormatNamesByTypeCode) {
  suGuiwWaveView view;
  // Indexed by type code. Codes 6 to 10 repeat 1 to 5 with the stereo word added, and the codes
  // just outside that range, 0 and 11, give no name.
  const char* names[] = {"",
                         "8 ﾋﾞｯﾄ",
                         "16 ﾋﾞｯﾄ",
                         "24 ﾋﾞｯﾄ",
                         "32 ﾋﾞｯﾄ(float)",
                         "64 ﾋﾞｯﾄ(float)",
                         "8 ﾋﾞｯﾄ ｽﾃﾚｵ",
                         "16 ﾋﾞｯﾄ ｽﾃﾚｵ",
                         "24 ﾋﾞｯﾄ ｽﾃﾚｵ",
                         "32 ﾋﾞｯﾄ(float) ｽﾃﾚｵ",
                         "64 ﾋﾞｯﾄ(float) ｽﾃﾚｵ",
                         ""};
  for (int code = 0; code <= 11; ++code) EXPECT_STREQ(names[code], view.formatName(code).text()) << code;
  view.setFormat(48000.0, 8);
  // Code 8 is 24-bit stereo: 3 bytes for each of 2 channels.
  EXPECT_EQ(6, view.bytesPerFrame);
}

TEST(suGuiwWaveView, WithoutAWaveformImageNothingOfTheContentIsDrawn) {
  ViewRig rig;
  qoBitmap before;
  clearTo(before, 440, 200, kGround);
  // Having nothing to draw still counts as success, so true is expected together with an unchanged
  // surface.
  ASSERT_TRUE(rig.view.drawContent(&rig.surface));
  EXPECT_TRUE(sameSurface(before, rig.surface));
  // Split without a spectrum image: ruler, scale and waveform, no status.
  suWaveStrip strip;
  rig.view.setWaveStrip(&strip);
  rig.view.setSplitHeights(80, 2);
  rig.view.setLowerPanelShown(true);
  ASSERT_TRUE(rig.view.drawContent(&rig.surface));
  // The status line is missing until the split view has its lower image too.
  // SplitViewScalesTheLowerPanelInHertz below covers the case with both images.
  EXPECT_EQ(countColour(rig.surface, 0, 0, 440, 200, Rgb{255, 200, 50}), 0);
  EXPECT_GT(countColour(rig.surface, 0, 0, 440, 24, rig.text()), 0);
}

// ---- markers -----------------------------------------------------------------

TEST(suGuiwWaveView, RangeMarkerIsTintedPointMarkerIsALine) {
  ViewRig rig;
  // Arguments are start and length. The end, sample 22050, maps to x 240 and is exclusive, so 239
  // is the last tinted column.
  waveSample* range = rig.markers.createRange(11025, 11025);  // x 140 .. 239
  waveSample* point = rig.markers.createAt(33075);            // x 340
  ASSERT_TRUE(range && point);
  range->name = "";
  point->name = "";
  rig.view.setMarkerList(&rig.markers);
  rig.view.markersShown = true;
  ASSERT_TRUE(rig.view.draw(&rig.surface));
  const Rgb tinted = added(kGround, 0x503C3C);
  EXPECT_EQ(tinted, (Rgb{70, 80, 110}));
  EXPECT_EQ(pixelAt(rig.surface, 140, 100), tinted);
  // The waveform covers rows 24 to 187. The band leaves out row 24, so its first and last rows are
  // 25 and 187.
  EXPECT_EQ(pixelAt(rig.surface, 239, 25), tinted);
  EXPECT_EQ(pixelAt(rig.surface, 239, 187), tinted);
  EXPECT_EQ(pixelAt(rig.surface, 139, 100), kGround);
  EXPECT_EQ(pixelAt(rig.surface, 240, 100), kGround);
  EXPECT_EQ(pixelAt(rig.surface, 150, 24), kGround);   // the band starts below the top
  EXPECT_EQ(pixelAt(rig.surface, 150, 188), kGround);  // and ends above the bottom
  EXPECT_EQ(pixelAt(rig.surface, 340, 25), rig.marker());
  EXPECT_EQ(pixelAt(rig.surface, 340, 187), rig.marker());
  EXPECT_EQ(pixelAt(rig.surface, 339, 100), kGround);
  EXPECT_EQ(pixelAt(rig.surface, 341, 100), kGround);
  // No current marker: no triangle.
  EXPECT_EQ(pixelAt(rig.surface, 347, rig.labelY()), kGround);
}

TEST(suGuiwWaveView, CurrentMarkerGetsATriangleAndItsNameMovesRight) {
  ViewRig rig;
  suWaveData wave;
  waveSample* point = wave.marks.createAt(33075);  // x 340
  ASSERT_TRUE(point);
  point->name = "";
  // Being current is a property of the wave data, and the view only learns of it through
  // takeCurrentItems. Creating the marker does not select it.
  wave.currentMark = point;
  rig.view.setMarkerList(&wave.marks);
  rig.view.takeCurrentItems(&wave);
  EXPECT_EQ(point, rig.view.currentMarker);
  rig.view.markersShown = true;
  rig.view.draw(&rig.surface);
  const int y = rig.labelY();
  // The triangle beside the line at 340 reaches x 347 on its middle row but is narrower 3 rows
  // further down, where 345 is still filled and 348 is not.
  EXPECT_EQ(pixelAt(rig.surface, 347, y), rig.marker());
  EXPECT_EQ(pixelAt(rig.surface, 348, y + 3), kGround);
  EXPECT_EQ(pixelAt(rig.surface, 345, y + 3), rig.marker());

  // A named marker: the name starts 11 pixels right of the line.
  point->name = "Piano";
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.draw(&rig.surface);
  // Columns 349 and 350 form the gap between the triangle and the name, which starts at 340 + 11 =
  // 351.
  EXPECT_EQ(countColour(rig.surface, 349, 25, 351, 187, rig.marker()), 0);
  EXPECT_GT(countColour(rig.surface, 351, 25, 440, 187, rig.marker()), 0);
  // Not current: it starts 4 pixels right of the line.
  rig.view.takeCurrentItems(nullptr);
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.draw(&rig.surface);
  // Without the triangle the name starts at 344, so marker colour in columns 344 to 349 can only
  // come from the text.
  EXPECT_GT(countColour(rig.surface, 344, 25, 350, 187, rig.marker()), 0);
}

TEST(suGuiwWaveView, MarkerUnderEditLoopLineAndGridMode) {
  ViewRig rig;
  waveSample* range = rig.markers.createRange(11025, 11025);  // x 140 .. 239
  waveSample* point = rig.markers.createAt(33075);            // x 340
  range->name = "";
  point->name = "";
  range->looped = 1;
  // Counted from the start of the wave, not of the range. 150 pixels span 16537.5 samples, so
  // 16538 is the first whole sample that reaches x 190.
  range->loopStart = 16538;  // x 190
  rig.view.setMarkerList(&rig.markers);
  rig.view.markersShown = true;
  const Rgb tinted = added(kGround, 0x503C3C);

  // The loop point: a dashed line under the tint.
  rig.view.draw(&rig.surface);
  // The column has 163 rows from 25 to 187. Rows that are not plainly tinted belong to the dashes,
  // and the wide limits accept any dash pattern that is neither empty nor a full line.
  const int dashed = 163 - countColour(rig.surface, 190, 25, 191, 188, tinted);
  EXPECT_GT(dashed, 40);
  EXPECT_LT(dashed, 120);

  // The point marker under edit is drawn in the highlight colour; the
  // range's dragged end as a full line in it, unless the range is locked.
  struct Case {
    waveSample* edited;
    int edge;
    bool locked;
    int x;
    Rgb colour;
  } cases[] = {
      {point, suGuiwWaveView::kEdgeNone, false, 340, rig.highlight()},
      {range, suGuiwWaveView::kEdgeEnd, false, 239, rig.highlight()},
      {range, suGuiwWaveView::kEdgeStart, false, 140, rig.highlight()},
      {range, suGuiwWaveView::kEdgeEnd, true, 239, tinted},
      {range, suGuiwWaveView::kEdgeNone, false, 239, tinted},
  };
  for (const Case& c : cases) {
    range->locked = c.locked;
    rig.view.editedMarker = c.edited;
    rig.view.editedEdge = c.edge;
    // Clearing is needed before each drawing because the tint is added to what is already there. A
    // second drawing over the first would turn red 70 into 130 and miss the expected colour.
    clearTo(rig.surface, 440, 200, kGround);
    rig.view.draw(&rig.surface);
    EXPECT_EQ(pixelAt(rig.surface, c.x, 100), c.colour) << c.x << " " << c.edge;
  }
  // Undoes what the last cases left behind, so the grid-mode checks start from an unlocked range
  // with no marker under edit.
  range->locked = 0;
  rig.view.editedMarker = nullptr;

  // Grid mode: no point line, no loop line, no names; the tint stays.
  rig.view.setGridMode(true);
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.draw(&rig.surface);
  EXPECT_EQ(pixelAt(rig.surface, 340, 100), kGround);
  // All 163 rows show the plain tint, which means that not one dash of the loop line is left.
  EXPECT_EQ(countColour(rig.surface, 190, 25, 191, 188, tinted), 163);
  EXPECT_EQ(pixelAt(rig.surface, 150, 100), tinted);

  // Markers not shown: nothing.
  rig.view.setGridMode(false);
  rig.view.markersShown = false;
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.draw(&rig.surface);
  EXPECT_EQ(pixelAt(rig.surface, 150, 100), kGround);
}

// ---- grids -------------------------------------------------------------------

TEST(suGuiwWaveView, GridLinesRedAtBarStartsGreenYellowElse) {
  // 10 s across 400 pixels; 120 beats a minute, quarter beats: 20 px each.
  ViewRig rig(440, 200, 441000);
  // At 120 a minute a beat lasts 22050 samples, which is 20 of the 400 pixels. With 4 beats to a
  // bar, bars start at x 40, 120, 200 and so on.
  rig.grid(0, 120.0);
  rig.view.setMarkerList(&rig.markers);
  rig.view.setGridList(&rig.grids);
  rig.view.markersShown = true;
  ASSERT_TRUE(rig.view.refreshGrids());
  waveSampleSet* g = rig.grids.at(0);
  // The beats run from 0 to 9.5 s. The one at 10 s would map to x 440, just outside the area.
  ASSERT_EQ(20, g->beatPoints.count());
  rig.view.draw(&rig.surface);
  const Rgb red{255, 0, 0};
  const Rgb other{0, 255, 200};  // 0xC8FF00
  EXPECT_EQ(pixelAt(rig.surface, 40, 100), red);
  EXPECT_EQ(pixelAt(rig.surface, 60, 100), other);
  EXPECT_EQ(pixelAt(rig.surface, 100, 100), other);
  EXPECT_EQ(pixelAt(rig.surface, 120, 100), red);
  EXPECT_EQ(pixelAt(rig.surface, 50, 100), kGround);
  // Bar 1 (the second) carries "2" over its line, which starts below it.
  const int th = rig.surface.textSize("2").height;
  // The bar number occupies the rows from 25 down for one text height, and the red line only
  // begins beneath it.
  EXPECT_FALSE(pixelAt(rig.surface, 120, 26) == red);
  EXPECT_EQ(pixelAt(rig.surface, 120, 25 + th), red);
  EXPECT_GT(countColour(rig.surface, 110, 25, 130, 25 + th, rig.text()), 0);
  // The first bar has no number: its line runs the full height.
  EXPECT_EQ(pixelAt(rig.surface, 40, 25), red);

  // Hidden grids lose their lines.
  g->enabled = 0;
  // The lines are a stored result, so a change to the grid shows only after another refresh. For a
  // disabled grid the refresh empties the list.
  rig.view.refreshGrids();
  EXPECT_EQ(0, g->beatPoints.count());
}

TEST(suGuiwWaveView, GridLinesFiveOrFewerPixelsApartOnlyAtBarStarts) {
  struct Case {
    // 400 a minute gives 0.15 s or 6 pixels a beat, and 10 / 0.15 = 66.7 leaves beats 0 to 66,
    // which is 67 lines. 480 gives 5 pixels a beat, so only each fourth beat keeps its line.
    double tempo;  // at 10 s over 400 px
    int spacing;
    int lines;
  } cases[] = {
      {120.0, 20, 20},
      {400.0, 6, 67},  // every beat
      {480.0, 5, 20},  // bar starts only, every 20 px
  };
  for (const Case& c : cases) {
    ViewRig rig(440, 200, 441000);
    waveSampleSet* g = rig.grid(0, c.tempo);
    rig.view.refreshGrids();
    EXPECT_EQ(c.lines, g->beatPoints.count()) << c.tempo;
    std::vector<int> xs = rig.lineXs(g);
    ASSERT_FALSE(xs.empty());
    for (size_t i = 1; i < xs.size(); ++i) {
      // The two cases with 20 lines both have gaps of 20 pixels, one from single beats and one
      // from whole bars. In the remaining case the gap is the beat's own 6 pixels.
      EXPECT_EQ(c.lines == 20 ? 20 : c.spacing, xs[i] - xs[i - 1]) << c.tempo << " " << i;
    }
    EXPECT_LE(xs.back(), 439);  // a grid without end runs to the area's right edge
    // The widest gap is 20 pixels, so a last line left of 420 would mean that the walk stopped too
    // early.
    EXPECT_GT(xs.back(), 439 - 20);
  }
}

TEST(suGuiwWaveView, AcceleratingGridShortensItsBeatsUpToItsEnd) {
  ViewRig rig(440, 200, 441000);
  // With one beat to a bar each beat is a bar start, so no line can be dropped for standing too
  // close to its neighbour.
  waveSampleSet* g = rig.grid(0, 60.0, 1);
  g->tempoChange = 1;
  g->endTempo = 120.0;
  rig.grid(220500, 120.0);
  // Linking gives the first grid its end at 220500 samples, that is 5 s or x 240. Without it the
  // grid would run on to the right edge.
  rig.grids.linkEnabled();  // the first ends where the second starts
  ASSERT_TRUE(g->hasNext);
  rig.view.refreshGrids();
  std::vector<int> xs = rig.lineXs(g);
  // Also guards the indexing below, which reads xs[1] and the last two entries.
  ASSERT_GE(xs.size(), 5u);
  EXPECT_EQ(40, xs.front());
  EXPECT_LE(xs.back(), 240);  // limited to the end's x
  EXPECT_EQ(40, xs[1] - xs[0]);  // the first beat at 60
  // Neighbouring gaps may be equal, since positions are whole pixels and a small gain in tempo can
  // vanish in the rounding.
  for (size_t i = 2; i < xs.size(); ++i) EXPECT_LE(xs[i] - xs[i - 1], xs[i - 1] - xs[i - 2]);
  // The gap starts at 40 pixels for tempo 60 and would be 20 at tempo 120, so a last gap under 30
  // shows that the change took effect.
  EXPECT_LT(xs.back() - xs[xs.size() - 2], 30);
  // The line offsets are the beats' samples from the grid start.
  EXPECT_EQ(44100, g->pointAt(1)->frame);
  // Beats are counted from 0 at the grid start, so the second point carries 1.
  EXPECT_EQ(1, g->pointAt(1)->beat);
}

TEST(suGuiwWaveView, GridsThatCannotBeWalkedGetNoLines) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    // Each row spoils one input of the beat length, which is 60 / tempo * rate samples. A tiny
    // rate is as bad as none: at 1e-300 a beat is 5e-301 samples long, and steps of that size
    // would never bring a walk to its end.
    double tempo;
    double endTempo;
    bool change;
    int beatsPerBar;
    double rate;
    int32_t nextAt;  // 0: no end
  } cases[] = {
      {"tempo 0", 0.0, 0.0, false, 4, 44100.0, 0},
      {"tempo negative", -120.0, -120.0, false, 4, 44100.0, 0},
      {"tempo nan", nan, nan, false, 4, 44100.0, 0},
      {"tempo infinite", inf, inf, false, 4, 44100.0, 0},
      {"second tempo 0", 120.0, 0.0, true, 4, 44100.0, 0},
      {"second tempo nan", 120.0, nan, true, 4, 44100.0, 0},
      {"no beats a bar", 120.0, 120.0, false, 0, 44100.0, 0},
      {"rate 0", 120.0, 120.0, false, 4, 0.0, 0},
      {"rate tiny", 120.0, 120.0, false, 4, 1e-300, 0},
      {"rate nan", 120.0, 120.0, false, 4, nan, 0},
  };
  for (const Case& c : cases) {
    ViewRig rig(440, 200, 441000);
    rig.view.setFormat(c.rate, 7);
    waveSampleSet* g = rig.grid(0, 120.0, c.beatsPerBar);
    // Past the setters, as a damaged record would hold them.
    g->tempo = c.tempo;
    g->endTempo = c.endTempo;
    g->tempoChange = c.change;
    // A grid that gives no lines is not an error, so the refresh still reports success.
    EXPECT_TRUE(rig.view.refreshGrids()) << c.what;
    EXPECT_EQ(0, g->beatPoints.count()) << c.what;
  }
  // A span of exactly one beat at the faster tempo leaves the change no
  // room: no lines either. A longer span has its lines.
  ViewRig rig(440, 200, 441000);
  waveSampleSet* g = rig.grid(0, 60.0, 4);
  g->tempoChange = 1;
  g->endTempo = 120.0;
  // One beat at 120 a minute is 22050 samples, so this second grid starts exactly one fast beat
  // after the first.
  rig.grid(22050, 120.0);
  rig.grids.linkEnabled();
  EXPECT_TRUE(rig.view.refreshGrids());
  EXPECT_EQ(0, g->beatPoints.count());
  rig.grids.at(1)->position = 22051;
  // Links have to be renewed after a position changes, because the end of the first grid is taken
  // from where the next one starts.
  rig.grids.linkEnabled();
  EXPECT_TRUE(rig.view.refreshGrids());
  EXPECT_EQ(1, g->beatPoints.count());  // the start; the next beat lies past the end
}

TEST(suGuiwWaveView, GridLabelAndCurrentGridInGridMode) {
  ViewRig rig(440, 200, 441000);
  suWaveData wave;
  // At 120 a minute the lines are 20 pixels apart, so beat 2 of this grid lies at 60 + 2 * 20 =
  // 100.
  waveSampleSet* g = wave.sets.createAt(22050);  // x 60
  g->tempo = 120.0;
  g->keptByte = 4;
  g->beatIndex = 2;  // labelled at its third line, x 100
  g->name = "";
  rig.view.setMarkerList(&wave.marks);
  rig.view.setGridList(&wave.sets);
  rig.view.markersShown = true;
  rig.view.setGridMode(true);
  rig.view.refreshGrids();
  rig.view.draw(&rig.surface);
  const int y = rig.labelY();
  // Line 0 takes the marker colour in grid mode.
  EXPECT_EQ(pixelAt(rig.surface, 60, 100), rig.marker());
  // The dot at the start and the dashed leader to the label beat.
  EXPECT_EQ(pixelAt(rig.surface, 60, y + 2), rig.marker());
  // The stretch from 66 to 98 has 33 columns. More than 8 and fewer than 30 of them filled means
  // that a line is there and that it has gaps.
  EXPECT_GT(countColour(rig.surface, 66, y, 99, y + 1, rig.marker()), 8);
  EXPECT_LT(countColour(rig.surface, 66, y, 99, y + 1, rig.marker()), 30);
  EXPECT_EQ(pixelAt(rig.surface, 105, y + 3), kGround);  // no triangle
  wave.currentSet = g;
  rig.view.takeCurrentItems(&wave);
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.draw(&rig.surface);
  // The triangle stands at the label beat, not at the grid start: 100 + 7 = 107, the same distance
  // as for a marker.
  EXPECT_EQ(pixelAt(rig.surface, 107, y), rig.marker());
  EXPECT_EQ(pixelAt(rig.surface, 105, y + 3), rig.marker());
}

// ---- time window and mapping -------------------------------------------------

TEST(suGuiwWaveView, AWaveHalfTheZoomSpanFillsTheLeftHalf) {
  ViewRig rig(440, 200, 22050);
  // 22050 frames of full-scale 16-bit stereo, drawn into an image zoomed to
  // 44100 samples.
  waveBuffer wave(22050, 44100.0, 7);
  ASSERT_NE(nullptr, wave.data);
  int16_t* s = reinterpret_cast<int16_t*>(wave.data);
  // Dividing by 2 turns the index into a frame number, so both channels get equal values. The sign
  // changes every 50 frames, and a pixel column covers 110.25 frames. Each fully covered column
  // therefore holds both extremes and is drawn over nearly the full height.
  for (int i = 0; i < 22050 * 2; ++i) s[i] = (i / 2 / 50) % 2 ? 32767 : -32767;
  suWaveStrip strip;
  strip.setColumns(44100);
  // The view gives the strip's bitmap its size when it takes the strip, so samples are appended
  // only after this call.
  rig.view.setWaveStrip(&strip);
  strip.clear();
  ASSERT_TRUE(strip.appendFromReader(wave, 0, 22050));
  strip.setCursor(22050);

  // The strip is zoomed to 44100 samples but the wave has 22050, so it takes 400 * 22050 / 44100 =
  // 200 pixels, from x 40 up to 240.
  EXPECT_EQ(200, rig.view.drawWidth());
  EXPECT_EQ(240, rig.view.xOfSample(22050));
  EXPECT_EQ(140, rig.view.xOfSample(11025));
  EXPECT_EQ(11025, rig.view.sampleAtX(140));
  // x 300 is right of the drawn wave, and the answer is the last valid index rather than the
  // sample count.
  EXPECT_EQ(22049, rig.view.sampleAtX(300));  // clamped to the last sample
  EXPECT_EQ(0, rig.view.sampleAtX(10));
  // sampleAtAreaX maps with the whole width.
  EXPECT_EQ(5512, rig.view.sampleAtAreaX(140));

  ASSERT_TRUE(rig.view.drawContent(&rig.surface));
  EXPECT_EQ(pixelAt(rig.surface, 140, 30), rgbOf(strip.lineColour));
  // Column 238 lies just inside the drawn half and 241 just outside, which brackets the end at x
  // 240.
  EXPECT_EQ(pixelAt(rig.surface, 238, 30), rgbOf(strip.lineColour));
  EXPECT_EQ(pixelAt(rig.surface, 340, 30), rgbOf(strip.background));
  EXPECT_EQ(pixelAt(rig.surface, 241, 30), rgbOf(strip.background));

  // The selection maps with the narrower width too.
  suWaveSelection selection;
  rig.view.setSelectionModel(&selection);
  selection.select(0, 11025);
  // Mapping over the full width would give 240 instead, and the selection would no longer lie over
  // the drawn samples.
  EXPECT_EQ(140, selection.sampleToX(11025));
}

TEST(suGuiwWaveView, RangeBarTakesHeightOnlyWhenItCanScroll) {
  struct Case {
    // The bar needs to be shown and, in addition, either a visible span below the total of 1000 or
    // a split view. A split view keeps the bar's 16 rows even when the whole wave is visible.
    bool shown;
    bool split;
    int visible;
    int barHeight;
  } cases[] = {
      {false, false, 1000, 0}, {true, false, 1000, 0}, {true, false, 999, 16},
      {true, true, 1000, 16},  {false, true, 500, 0},
  };
  for (const Case& c : cases) {
    ViewRig rig(440, 200, 1000);
    rig.view.setSplitHeights(60, 2);
    rig.view.setRangeBarShown(c.shown);
    rig.view.setLowerPanelShown(c.split);
    rig.view.setVisibleSamples(c.visible);
    EXPECT_EQ(c.barHeight, rig.view.rangeBarHeight());
    EXPECT_EQ(200 - 36 - c.barHeight, rig.view.waveRect().height);
    EXPECT_EQ(c.split ? 60 : 164 - c.barHeight, rig.view.waveformHeight());
    // In a split view the waveform keeps its fixed height and the lower panel gives up the rows of
    // the bar: 102 without it, 86 with it.
    EXPECT_EQ(c.split ? 200 - c.barHeight - 2 - 12 - 60 - 24 : 0, rig.view.lowerPanelHeight());
    // The bar is laid out against the bottom edge also when it is hidden; it then has height 0 at
    // y 200.
    EXPECT_EQ(200 - c.barHeight, rig.view.rangeBar.rect.y);
    EXPECT_EQ(c.barHeight, rig.view.rangeBar.rect.height);
  }
}

TEST(suGuiwWaveView, TimeWindowStaysInsideTheWave) {
  ViewRig rig(440, 200, 100000);
  rig.view.setVisibleSamples(200000);
  EXPECT_EQ(100000, rig.view.visibleSamples());
  rig.view.setVisibleSamples(10000);
  rig.view.setScrollPosition(95000);
  // The last possible start is total less visible, 100000 - 10000.
  EXPECT_EQ(90000, rig.view.scrollPosition());
  rig.view.setScrollPosition(-5);
  EXPECT_EQ(0, rig.view.scrollPosition());
  EXPECT_DOUBLE_EQ(0.1, rig.view.zoomRatio());

  struct Case {
    // A sample inside the window moves nothing unless forced. Otherwise the window starts a tenth
    // of its span, 1000 samples, before the sample, within the allowed range: 30000 is the first
    // sample past the window and gives 29000, 500 gives 0, and 99999 is held at 90000.
    int32_t from;
    int32_t sample;
    bool force;
    int32_t position;
  } cases[] = {
      {20000, 25000, false, 20000}, {20000, 25000, true, 24000}, {20000, 20000, false, 20000},
      {20000, 30000, false, 29000}, {20000, 5000, false, 4000},  {20000, 500, true, 0},
      {20000, 99999, false, 90000},
  };
  for (const Case& c : cases) {
    rig.view.setScrollPosition(c.from);
    rig.view.ensureVisible(c.sample, c.force);
    EXPECT_EQ(c.position, rig.view.scrollPosition()) << c.sample << " " << c.force;
  }
}

TEST(suGuiwWaveView, MappingWithoutWidthOrSamplesIsZero) {
  // A view straight from its constructor has neither a width nor samples, so each mapping would
  // divide by zero if it did not answer 0 first.
  suGuiwWaveView view;
  EXPECT_EQ(0, view.xOfSample(100));
  EXPECT_EQ(0, view.sampleAtX(100));
  EXPECT_EQ(0, view.sampleAtAreaX(100));
  EXPECT_EQ(0.0, view.zoomRatio());
  // Now there is a width but still no sample, which is a separate way to reach a zero divisor.
  view.setRect(qoRect(0, 0, 440, 200));
  EXPECT_EQ(0, view.sampleAtX(100));  // an empty wave
  EXPECT_TRUE(view.refreshGrids());
  ViewRig rig;
  EXPECT_EQ(40, rig.view.clampToArea(-100));
  EXPECT_EQ(439, rig.view.clampToArea(1000));
  EXPECT_EQ(240, rig.view.xOfFraction(0.5));
  EXPECT_EQ(439, rig.view.xOfFraction(2.0));
  // A negative fraction is not held at the left edge, x 40, as clampToArea would do, but gives 0,
  // a column outside the wave area.
  EXPECT_EQ(0, rig.view.xOfFraction(-1.0));
}

// ---- position marks and the lower panel ---------------------------------------

TEST(suGuiwWaveView, PositionHandleLineAndSquare) {
  ViewRig rig;
  const COLORREF c = RGB(200, 10, 10);
  rig.view.handleKind = 1;
  rig.view.handleColour = c;
  rig.view.handleFraction = 0.25;  // x 140
  rig.view.handleShape = 1;
  rig.view.draw(&rig.surface);
  EXPECT_EQ(pixelAt(rig.surface, 140, 24), rgbOf(c));
  EXPECT_EQ(pixelAt(rig.surface, 140, 187), rgbOf(c));
  EXPECT_EQ(pixelAt(rig.surface, 140, 188), kGround);
  rig.view.handleShape = 2;
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.draw(&rig.surface);
  // The count over the whole surface shows that shape 2 draws the square alone. It is centred on x
  // 140 and hangs from the top row, covering 135 to 145 and rows 24 to 34.
  EXPECT_EQ(countColour(rig.surface, 0, 0, 440, 200, rgbOf(c)), 11 * 11);
  EXPECT_EQ(pixelAt(rig.surface, 135, 24), rgbOf(c));
  EXPECT_EQ(pixelAt(rig.surface, 145, 34), rgbOf(c));
  // A fraction of 1 or more, or an unarmed handle, draws nothing.
  rig.view.handleFraction = 1.0;
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.draw(&rig.surface);
  EXPECT_EQ(countColour(rig.surface, 0, 0, 440, 200, rgbOf(c)), 0);
}

TEST(suGuiwWaveView, HarmonicTicksBesideTheLowerPanel) {
  // Control at x 20; split with a 60-pixel waveform: the lower panel runs
  // from y 86 over 102 rows (last row 187).
  struct Case {
    // Harmonic n has its tick at row 188 - (int)(102 * n * fundamental / top). For 100 of 1000 the
    // first is at 188 - 10 = 178 and the tenth at 188 - 102 = 86. For 5 the offset is cut to 0,
    // which gives row 188, outside the panel.
    double fundamental;
    double top;
    std::vector<int> firstRows;  // ticks 14 .. 4 left of the control
    std::vector<int> otherRows;  // ticks 8 .. 4 left
  } cases[] = {
      {100.0, 1000.0, {178}, {168, 158, 148, 137, 127, 117, 107, 97, 86}},
      {30.0, 1000.0, {185}, {}},  // the second only 3 pixels above
      {5.0, 1000.0, {}, {}},      // the first below the last row
      {0.0, 1000.0, {}, {}},
      {-50.0, 1000.0, {}, {}},
      {std::numeric_limits<double>::quiet_NaN(), 1000.0, {}, {}},
      {100.0, 0.0, {}, {}},
  };
  const COLORREF c = RGB(1, 250, 3);
  for (const Case& k : cases) {
    // The view starts at x 20 because the ticks stand left of it, from column 6 to 16. At x 0 they
    // would fall off the surface.
    ViewRig rig(420, 200, 44100, 20);
    rig.view.setSplitHeights(60, 2);
    rig.view.setLowerPanelShown(true);
    ASSERT_EQ(102, rig.view.lowerPanelHeight());
    ASSERT_TRUE(rig.view.drawHarmonicTicks(&rig.surface, k.fundamental, k.top, c));
    int expected = 0;
    for (int y : k.firstRows) {
      EXPECT_EQ(pixelAt(rig.surface, 6, y), rgbOf(c)) << k.fundamental << " " << y;
      EXPECT_EQ(pixelAt(rig.surface, 16, y), rgbOf(c));
      // A long tick covers columns 6 to 16, which is 11 pixels, and a short one 12 to 16, which is
      // 5. The sum is compared with the whole surface, so an extra tick anywhere fails the test.
      expected += 11;
    }
    for (int y : k.otherRows) {
      EXPECT_EQ(pixelAt(rig.surface, 12, y), rgbOf(c)) << k.fundamental << " " << y;
      EXPECT_EQ(pixelAt(rig.surface, 11, y), kGround);
      expected += 5;
    }
    EXPECT_EQ(expected, countColour(rig.surface, 0, 0, 440, 200, rgbOf(c))) << k.fundamental;
  }
  // Without split nothing.
  ViewRig rig(420, 200, 44100, 20);
  rig.view.drawHarmonicTicks(&rig.surface, 100.0, 1000.0, c);
  EXPECT_EQ(0, countColour(rig.surface, 0, 0, 440, 200, rgbOf(c)));
}

TEST(suGuiwWaveView, ExternalFileLineNamesTheFileAndItsLoadError) {
  struct Case {
    int external;
    int number;
    // Moves the line up by one text height, which leaves the lowest line of the area free.
    bool raise;
    const char* text;  // null: nothing drawn
  } cases[] = {
      {0, 0, false, nullptr},
      {1, 0, false, "外部ﾌｧｲﾙ：kick"},
      {1, 3, false, "外部ﾌｧｲﾙ：kick ERR (3)"},
      {1, 0, true, "外部ﾌｧｲﾙ：kick"},
  };
  for (const Case& c : cases) {
    ViewRig rig;
    suWaveData wave;
    wave.fileRef.external = c.external;
    // The folder and the extension are both left out of the line, so "kick" is what remains.
    wave.fileRef.path = "C:\\sounds\\kick.wav";
    wave.fileRef.number = c.number;
    const COLORREF colour = RGB(250, 250, 0);
    ASSERT_TRUE(rig.view.drawExternalFileLine(&rig.surface, &wave, c.raise, colour));
    qoBitmap expected;
    clearTo(expected, 440, 200, kGround);
    if (c.text) {
      const int th = expected.textSize(c.text).height;
      const int margin = rig.look.unitSmall;
      // Row 188 is the first one below the waveform. The text's top is found by going up from
      // there by the margin and the text height.
      expected.textOut(40 + margin, 188 - margin - th - (c.raise ? th : 0), c.text, colour);
    }
    EXPECT_TRUE(sameSurface(expected, rig.surface)) << (c.text ? c.text : "none");
  }
}

TEST(suGuiwWaveView, BackgroundHasASunkenFrame) {
  ViewRig rig(100, 50);
  rig.view.drawBackground(&rig.surface);
  const COLORREF ground = rig.look.fieldColour(suGuiwWaveView::kBackgroundField);
  const Rgb g = rgbOf(ground);
  // Shifts each channel by d and holds it within 0 to 255, so the expected colour is right for
  // dark and light backgrounds alike.
  auto shade = [&](int d) {
    auto cl = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    return Rgb{cl(g.r + d), cl(g.g + d), cl(g.b + d)};
  };
  EXPECT_EQ(pixelAt(rig.surface, 50, 25), g);
  // Light seems to come from the upper left: a darker line at the top and left and a lighter one
  // at the bottom and right make the area look sunken.
  EXPECT_EQ(pixelAt(rig.surface, 50, 0), shade(-50));
  EXPECT_EQ(pixelAt(rig.surface, 0, 25), shade(-50));
  EXPECT_EQ(pixelAt(rig.surface, 50, 49), shade(50));
  EXPECT_EQ(pixelAt(rig.surface, 99, 25), shade(50));
}

TEST(suGuiwWaveView, DrawAtMovesTheDrawingAndKeepsTheLayout) {
  ViewRig rig;
  waveSample* point = rig.markers.createAt(33075);  // x 340 at the view's place
  point->name = "";
  rig.view.setMarkerList(&rig.markers);
  rig.view.markersShown = true;
  // Larger than the view, since the shifted drawing ends at 50 + 440 = 490 and 40 + 200 = 240.
  clearTo(rig.surface, 500, 260, kGround);
  ASSERT_TRUE(rig.view.drawAt(&rig.surface, 50, 40, 440, 200));
  // The line moves by the 50 pixels of the new place, from 340 to 390.
  EXPECT_EQ(pixelAt(rig.surface, 390, 100), rig.marker());
  EXPECT_EQ(pixelAt(rig.surface, 340, 100), kGround);
  EXPECT_EQ(40, rig.view.waveRect().x);
  EXPECT_EQ(24, rig.view.waveRect().y);
}

TEST(suGuiwWaveView, ClearingEditableDropsTheSelectionAndStateAnswersAsReadOnly) {
  ViewRig rig;
  suWaveSelection selection;
  rig.view.setSelectionModel(&selection);
  selection.select(100, 200);
  EXPECT_TRUE(rig.view.hasSelection());
  // The selection runs from sample 100 to 300, about x 40.9 to 42.7, so column 41 is inside. Row
  // 20 belongs to the ruler and never counts as selected.
  EXPECT_TRUE(rig.view.pointInSelection(41, 100));
  EXPECT_FALSE(rig.view.pointInSelection(41, 20));
  rig.view.setEditable(true);
  // Switching to editable leaves an existing selection alone; only switching it off drops it.
  EXPECT_TRUE(selection.hasSelection);
  rig.view.setEditable(false);
  EXPECT_FALSE(selection.hasSelection);
  EXPECT_TRUE(rig.view.hasNoSelection());
  rig.view.setState(true);
  EXPECT_TRUE(rig.view.readOnly);
  rig.view.setState(false);
  EXPECT_FALSE(rig.view.readOnly);
}

// ---- through a real window ------------------------------------------------------

namespace {

// A tool window that shows one view as its owners do: background, content,
// the control itself (through the window's control list), the external-file
// line.
class WaveViewTool : public sucontrols::ControlTool {
public:
  WaveViewTool() : ControlTool(440, 200) {}
  bool drawContent(qoDraw& d) override {
    // The order matters. The background covers the whole view and must come first, and the
    // controls must follow the content because marker and selection tints are added to the colours
    // beneath them.
    view.drawBackground(&d);
    view.drawContent(&d);
    controls.drawAll(&d);
    view.drawExternalFileLine(&d, wave, false, RGB(250, 250, 0));
    return true;
  }
  suGuiwWaveView view;
  // Borrowed from the test, which sets it before the window is opened and painted.
  suWaveData* wave = nullptr;
};

// The client area as the screen shows it.
bool readClient(HWND window, qoBitmap& out) {
  RECT client = {};
  if (!GetClientRect(window, &client)) return false;
  out.create(client.right, client.bottom);
  HDC windowDc = GetDC(window);
  HDC memory = CreateCompatibleDC(windowDc);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  // A negative height makes the bitmap top-down, so row y starts at y * width * 4 without
  // flipping. At 32 bits a pixel the rows need no padding.
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, windowDc, 0, 0, SRCCOPY);
  // GDI may still hold the copy in its batch, so it is flushed before the bits are read through
  // the pointer.
  GdiFlush();
  const unsigned char* bytes = static_cast<const unsigned char*>(bits);
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) {
      const unsigned char* p = bytes + ((size_t)y * client.right + x) * 4;
      // The bytes of a pixel are stored as blue, green, red, unused.
      putPixel(out, x, y, Rgb{p[2], p[1], p[0]});
    }
  // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected into a
  // device context. The bits are gone after the deletion, so the loop has to come before it.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, windowDc);
  return true;
}

}  // namespace

TEST(suGuiwWaveViewWindow, AWindowShowsTheWaveWithItsMarkersGridSelectionAndStatus) {
  sucontrols::ToolOwner owner;
  // Shown without being activated, so running the test does not take the keyboard focus.
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  WaveViewTool tool;
  suWaveData wave;
  tool.wave = &wave;
  // A quarter-scale wave: its lines stay within the middle rows.
  waveBuffer samples(44100, 44100.0, 7);
  ASSERT_NE(nullptr, samples.data);
  int16_t* s = reinterpret_cast<int16_t*>(samples.data);
  // By the amplitude scale, 8000 of 32767 is about 20 rows to either side of the middle row 106,
  // well clear of row 30, where the colours are read.
  for (int i = 0; i < 44100 * 2; ++i) s[i] = (i / 2 / 50) % 2 ? 8000 : -8000;
  suWaveStrip strip;
  strip.setColumns(44100);

  suGuiwWaveView& view = tool.view;
  view.setOwner(&tool.colours);
  view.setId(70);
  view.setRect(qoRect(0, 0, 440, 200));
  view.setFormat(44100.0, 7);
  view.setTotalSamples(44100);
  view.setVisibleSamples(44100);
  view.setWaveStrip(&strip);
  strip.clear();
  ASSERT_TRUE(strip.appendFromReader(samples, 0, 44100));
  strip.setCursor(44100);
  waveSample* range = wave.marks.createRange(11025, 11025);  // x 140 .. 239
  waveSample* point = wave.marks.createAt(33075);            // x 340
  range->name = "";
  point->name = "Kick";
  wave.currentMark = point;
  waveSampleSet* grid = wave.sets.createAt(0);  // 120 a minute: 200 px a beat
  grid->keptByte = 4;
  wave.selection.select(38000, 2000);  // x 384 .. 402
  wave.fileRef.external = 1;
  wave.fileRef.path = "C:\\sounds\\kick.wav";
  view.setSelectionModel(&wave.selection);
  view.setMarkerList(&wave.marks);
  view.setGridList(&wave.sets);
  view.takeCurrentItems(&wave);
  view.markersShown = true;
  // Called once rectangle, rate, visible span and grids are all set, since the stored lines are
  // worked out from them.
  view.refreshGrids();
  tool.controls.add(&view);
  ASSERT_TRUE(tool.open(owner));
  // Painting takes place while window messages are handled, so they have to run before the client
  // area is read.
  sucontrols::pumpRounds();
  qoBitmap screen;
  ASSERT_TRUE(readClient(tool.hwnd, screen));
  // The coordinates below hold only for a client area of this width, so the test stops here if the
  // window came out differently.
  ASSERT_EQ(440, screen.width());

  const Rgb fill = rgbOf(strip.fillColour);
  const int row = 30;  // above the quarter-scale lines
  EXPECT_EQ(pixelAt(screen, 130, row), fill);
  // The tint is added to the strip's fill colour rather than to the background, which shows that
  // the control was drawn after the content.
  EXPECT_EQ(pixelAt(screen, 150, row), added(fill, 0x503C3C));
  EXPECT_EQ(pixelAt(screen, 340, row), rgbOf(tool.colours.fieldColour(suGuiwWaveView::kMarkerField)));
  EXPECT_EQ(pixelAt(screen, 390, row),
            added(fill, tool.colours.fieldColour(suGuiwWaveView::kSelectionField)));
  EXPECT_EQ(pixelAt(screen, 240, row), (Rgb{0, 255, 200}));  // beat 1 of the grid
  EXPECT_EQ(pixelAt(screen, 40, row), (Rgb{255, 0, 0}));     // its first bar
  EXPECT_EQ(pixelAt(screen, 80, 21), rgbOf(tool.colours.fieldColour(suGuiwWaveView::kTextField)));
  // Status line and external-file line.
  EXPECT_GT(countColour(screen, 200, 100, 440, 188, Rgb{255, 200, 50}), 10);
  EXPECT_GT(countColour(screen, 40, 150, 300, 188, Rgb{250, 250, 0}), 10);
  // The current marker's triangle and name.
  EXPECT_GT(countColour(screen, 345, 150, 440, 188, rgbOf(tool.colours.fieldColour(suGuiwWaveView::kMarkerField))), 10);
  // The frame of the background.
  EXPECT_EQ(pixelAt(screen, 220, 199),
            rgbOf(colorAddClamped(tool.colours.fieldColour(suGuiwWaveView::kBackgroundField), 50)));
  // The control list refers to a member of the tool, so it is emptied first. The tool window is
  // then destroyed before the window that owns it.
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
}

TEST(suGuiwWaveView, PositionLineLabelAndRangeArrow) {
  ViewRig rig;
  const COLORREF c = RGB(200, 10, 10);
  const int w = rig.surface.textSize("Play").width;
  const int th = rig.surface.textSize("あ").height;
  // Room on the right: the label 8 pixels right of the line.
  rig.view.drawPositionLine(&rig.surface, 0.25, "Play", c);  // x 140
  // The label starts at 140 + 8 = 148. The next check makes sure that nothing was also written
  // left of the line.
  EXPECT_GT(countColour(rig.surface, 148, 24, 148 + w, 24 + th, rgbOf(c)), 0);
  EXPECT_EQ(countColour(rig.surface, 100, 24, 139, 24 + th, rgbOf(c)), 0);
  // None at the right edge: it ends 8 pixels left of the line.
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.drawPositionLine(&rig.surface, 0.99, "Play", c);  // x 436
  // Right of x 436 only three columns remain, so the label is placed on the other side and ends at
  // 436 - 8 = 428.
  EXPECT_GT(countColour(rig.surface, 428 - w, 24, 428, 24 + th, rgbOf(c)), 0);
  EXPECT_EQ(countColour(rig.surface, 437, 24, 440, 24 + th, rgbOf(c)), 0);

  // The arrow from 144 to 236 two text heights below the top, the label
  // centred above it.
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.drawRangeArrow(&rig.surface, 0.25, 0.5, "Play", c);
  const int y = 24 + 2 * th;
  EXPECT_EQ(pixelAt(rig.surface, 190, y), rgbOf(c));
  EXPECT_EQ(pixelAt(rig.surface, 143, y), kGround);
  EXPECT_EQ(pixelAt(rig.surface, 237, y), kGround);
  // The arrow keeps 4 pixels away from both positions, 140 and 240. That leaves 92 pixels, in
  // which the label is centred.
  const int labelX = 144 + (92 - w) / 2;
  EXPECT_GT(countColour(rig.surface, labelX, y - th - 4, labelX + w, y - 4, rgbOf(c)), 0);
  EXPECT_EQ(countColour(rig.surface, 144, y - th - 4, labelX, y - 4, rgbOf(c)), 0);
  // Too short for its label: the arrow alone.
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.drawRangeArrow(&rig.surface, 0.25, 0.27, "A much longer label", c);
  // 0.25 to 0.27 is about 8 pixels, too little for the text. Only the rows above the arrow are
  // searched, so its own shape does not matter here.
  EXPECT_EQ(countColour(rig.surface, 0, 0, 440, y - 4, rgbOf(c)), 0);
}

TEST(suGuiwWaveView, SplitViewScalesTheLowerPanelInHertz) {
  // A 60-pixel waveform, gap 2, a lower panel of 102 rows from y 86.
  ViewRig rig;
  suWaveStrip strip;
  suWaveStrip spectrum;
  rig.view.setWaveStrip(&strip);
  rig.view.setSplitHeights(60, 2);
  rig.view.setLowerPanelShown(true);
  rig.view.setSpectrumStrip(&spectrum, 500.0, 20000.0);
  ASSERT_EQ(102, rig.view.lowerPanelHeight());
  // Attaching the strips and splitting the view sizes both images: the full 400 columns, with 102
  // rows for the spectrum and 60 for the waveform.
  EXPECT_EQ(400, spectrum.bitmap.width());
  EXPECT_EQ(102, spectrum.bitmap.height());
  EXPECT_EQ(60, strip.bitmap.height());
  ASSERT_TRUE(rig.view.drawFrequencyScale(&rig.surface));
  const COLORREF text = rig.look.fieldColour(suGuiwWaveView::kTextField);
  qoBitmap expected;
  clearTo(expected, 440, 200, kGround);
  struct Tick {
    // Labels lie on a straight line from 500 to 20000: a quarter of the way up is 500 + 4875 =
    // 5375, shown as "5.4k", and the middle is 10250, shown as "10k".
    double f;
    const char* label;
  } ticks[] = {{0.0, "500"}, {0.25, "5.4k"}, {0.5, "10k"}, {0.75, "15k"}, {1.0, "20k"}};
  for (const Tick& t : ticks) {
    // The offset is cut before it is subtracted: a quarter of 102 is 25.5, so the tick is at 188 -
    // 25 = 163.
    const int y = 86 + 102 - (int)(102 * t.f);
    expected.line(34, y, 38, y, text);
    expected.textAnchored(30, y, t.label, text, 2, 4);
  }
  EXPECT_TRUE(sameSurface(expected, rig.surface));

  // The amplitude scale beside a split waveform: 0.0 and 1.0 only.
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.drawAmplitudeScale(&rig.surface);
  EXPECT_EQ(pixelAt(rig.surface, 36, 24 + 30), rgbOf(text));
  EXPECT_EQ(pixelAt(rig.surface, 36, 24), rgbOf(text));
  // The row of -1.0 would be 24 + 60 = 84. An unsplit waveform of this height would have a tick
  // there.
  EXPECT_EQ(pixelAt(rig.surface, 36, 24 + 60), kGround);
  // With the lower image the status line is drawn again.
  clearTo(rig.surface, 440, 200, kGround);
  rig.view.drawContent(&rig.surface);
  EXPECT_GT(countColour(rig.surface, 0, 0, 440, 200, Rgb{255, 200, 50}), 10);
}

TEST(suGuiwWaveView, MarkersFarOutsideANarrowWindowAreSkipped) {
  // The longest possible wave seen through 10 samples, so one sample is 40 pixels wide. Pixel
  // positions of far samples then pass 32 bits: the last one is about 8.6e10 pixels to the right.
  ViewRig rig(440, 200, INT32_MAX);
  rig.view.setVisibleSamples(10);
  rig.view.setScrollPosition(1000);
  waveSample* wide = rig.markers.createRange(0, INT32_MAX - 1);  // covers the window
  waveSample* after = rig.markers.createAt(INT32_MAX - 1);
  wide->name = "";
  after->name = "";
  rig.view.markersShown = true;
  ASSERT_TRUE(rig.view.draw(&rig.surface));
  // Both ends of the range lie outside the window, so the first and last columns are tinted like
  // any other between them.
  EXPECT_EQ(pixelAt(rig.surface, 40, 100), added(kGround, 0x503C3C));
  EXPECT_EQ(pixelAt(rig.surface, 439, 100), added(kGround, 0x503C3C));
  // Checks the side rather than an exact value: a far sample must stay on its own side of the area
  // and not wrap round to the other.
  EXPECT_GT(rig.view.xOfSample(INT32_MAX - 1), 439);
  EXPECT_LT(rig.view.xOfSample(0), 40);
}
