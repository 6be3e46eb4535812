#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suBreakCurve.h"
#include "suEnvPlayer.h"
#include "suEnvelope.h"
#include "suGuiwPitchCurveView.h"
#include "suGuiwVolumeCurveView.h"

namespace curveviewtest {

using namespace sucontrols;

const Rgb kOutside{1, 2, 3};
const Rgb kPlotFill{50, 50, 50};   // background + 20
const Rgb kStripFill{30, 30, 30};  // background
const Rgb kGrid{110, 110, 110};
const Rgb kCurve{200, 200, 200};
const Rgb kMarker{200, 200, 200};
const Rgb kHighlight{255, 180, 80};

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

// Views that note the sample positions their curve is drawn through.
class PitchView : public suGuiwPitchCurveView {
public:
  double playerValue(double sample) override {
    samples.push_back(sample);
    return suGuiwPitchCurveView::playerValue(sample);
  }
  std::vector<double> samples;
};

class VolumeView : public suGuiwVolumeCurveView {
public:
  double playerValue(double sample) override {
    samples.push_back(sample);
    return suGuiwVolumeCurveView::playerValue(sample);
  }
  std::vector<double> samples;
};

// A volume point that notes the times it is given.
class NotedPoint : public suEnvPoint {
public:
  NotedPoint(double time, double level) : suEnvPoint(time, level, 0.0) {}
  bool setTime(double seconds) override {
    given.push_back(seconds);
    return suEnvPoint::setTime(seconds);
  }
  std::vector<double> given;
};

suCurvePoint* pitchPoint(int ms, int value) {
  suCurvePoint* p = new suCurvePoint();
  p->setMilliseconds(ms);
  p->setValue(value);
  return p;
}

// Both views at (10, 10), 216 x 136 over one second at 1000 samples a
// second: the plot is (26, 18) 200 x 100 (the pitch centre row 68, the
// volume base row 118), the label strip rows 126 .. 145.
class CurveViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    pitchCurve.clear();
    pitchCurve.startPoint.setValue(50);
    pitchCurve.append(pitchPoint(500, -50));
    pitchCurve.append(pitchPoint(1000, 40));  // the end point: drawn at 0
    volumeCurve.clear();
    volumeCurve.append(new suEnvPoint(0.25, 1.0, 0.0));
    volumeCurve.append(new suEnvPoint(0.75, 0.5, 0.0));
    for (suGuiwTimeCurveView* v : {(suGuiwTimeCurveView*)&pitch, (suGuiwTimeCurveView*)&volume}) {
      v->setOwner(&colours);
      v->setId(1865);
      v->setDuration(1.0);
      v->setBounds(10, 10, 216, 136);
    }
    pitch.setCurve(&pitchCurve, 1000.0);
    volume.setCurve(&volumeCurve, 1000.0);
    pitch.rebuildBackground();
    volume.rebuildBackground();
    event.window = &box;
  }
  void paint(suGuiwTimeCurveView& v) {
    clearSurface(surface, 260, 170, kOutside);
    surface.texts.clear();
    ASSERT_TRUE(v.draw(&surface, 0, 0));
  }
  Rgb at(int x, int y) { return pixelAt(surface, x, y); }
  int move(suGuiwTimeCurveView& v, int x, int y) {
    event.x = x;
    event.y = y;
    return v.onMouseMove(&event);
  }
  int press(suGuiwTimeCurveView& v, int x, int y) {
    move(v, x, y);
    return v.onMouseDown(&event);
  }
  int release(suGuiwTimeCurveView& v) { return v.onMouseUp(&event); }
  // The middle of a label box drawn for the point at ms.
  int labelX(int ms) { return 26 + ms / 5; }
  static constexpr int kLabelY = 135;

  qoColorSet colours;
  suBreakCurve pitchCurve;
  suEnvelope volumeCurve;
  PitchView pitch;
  VolumeView volume;
  TextSurface surface;
  PostBox box;
  qoCtrlEvent event;
};

TEST_F(CurveViewTest, LayoutAndMappings) {
  EXPECT_EQ(26, pitch.plot.x);
  EXPECT_EQ(18, pitch.plot.y);
  EXPECT_EQ(200, pitch.plot.width);
  EXPECT_EQ(100, pitch.plot.height);
  EXPECT_EQ(126, pitch.labelStrip.y);
  EXPECT_EQ(20, pitch.labelStrip.height);
  EXPECT_EQ(126, pitch.timeToX(0.5));
  EXPECT_DOUBLE_EQ(0.25, pitch.xToTime(76));
  const struct PitchCase {
    int level;
    int y;
  } pitchCases[] = {{0, 68}, {100, 18}, {-100, 118}, {33, 52}, {-33, 84}};
  for (const PitchCase& c : pitchCases) {
    EXPECT_EQ(c.y, pitch.levelToY(c.level, false)) << c.level;
    EXPECT_EQ(68, pitch.levelToY(c.level, true)) << c.level;
  }
  EXPECT_DOUBLE_EQ(50.0, pitch.yToLevel(43));
  EXPECT_DOUBLE_EQ(-100.0, pitch.yToLevel(118));
  const struct VolumeCase {
    double level;
    int y;
  } volumeCases[] = {{0.0, 118}, {1.0, 18}, {0.5, 68}, {0.333, 85}};
  for (const VolumeCase& c : volumeCases) EXPECT_EQ(c.y, volume.levelToY(c.level)) << c.level;
  EXPECT_DOUBLE_EQ(0.75, volume.yToLevel(43));
}

TEST_F(CurveViewTest, BackgroundFillsReferenceLinesAndCurves) {
  struct Case {
    suGuiwTimeCurveView* view;
    int reference;
  };
  for (const Case& c : {Case{&pitch, 68}, Case{&volume, 118}}) {
    SCOPED_TRACE(c.reference);
    paint(*c.view);
    EXPECT_EQ(kPlotFill, at(12, 30));   // left margin beside the plot
    EXPECT_EQ(kPlotFill, at(12, 125));  // bottom margin above the strip
    EXPECT_EQ(kStripFill, at(12, 126));
    EXPECT_EQ(kStripFill, at(225, 145));
    EXPECT_EQ(kOutside, at(240, 100));
    // The reference line across the whole width.
    EXPECT_EQ(kGrid, at(10, c.reference));
    EXPECT_EQ(kGrid, at(20, c.reference));
  }
  // Each column of the pitch curve where the player puts it.
  suEnvPlayerKey player;
  player.setup(&pitchCurve, 1000.0, true);
  const int n = 1000;
  paint(pitch);
  int matched = 0;
  for (int i = 0; i < 200; ++i) {
    const double v = player.valueAt((double)(n * i / 199));
    matched += at(26 + i, 68 - (int)(50 * v)) == kCurve;
  }
  EXPECT_EQ(200, matched);
  // The curve starts from the start point's level and falls to -0.5 at
  // half the span; nothing of it is above row 43.
  EXPECT_EQ(kCurve, at(26, 43));
  for (int y = 18; y < 43; ++y) EXPECT_FALSE(kCurve == at(40, y)) << y;
  // The volume curve rises from its base line to the full level at 0.25 s.
  paint(volume);
  suEnvPlayer volumePlayer;
  volumePlayer.setup(&volumeCurve, 1000.0, true);
  matched = 0;
  for (int i = 0; i < 200; ++i) {
    const double v = volumePlayer.valueAt((double)(n * i / 199));
    matched += at(26 + i, 118 - (int)(100 * v)) == kCurve;
  }
  EXPECT_EQ(200, matched);
}

TEST_F(CurveViewTest, TheCurveRunsOn16PixelsThroughSamplesBeyondTheSpan) {
  for (auto* samples : {&pitch.samples, &volume.samples}) samples->clear();
  pitch.rebuildBackground();
  volume.rebuildBackground();
  // The pitch view reads sample 0 once before its columns.
  ASSERT_EQ(1u + 216u, pitch.samples.size());
  ASSERT_EQ(216u, volume.samples.size());
  EXPECT_DOUBLE_EQ(0.0, pitch.samples[0]);
  // Column 215 of a 200-pixel plot: sample 1000 x 215 / 199 in whole numbers.
  EXPECT_DOUBLE_EQ(1080.0, volume.samples.back());
  EXPECT_DOUBLE_EQ(1000.0, volume.samples[199]);
}

TEST_F(CurveViewTest, LabelsAreNumberedAndTheLaterLiesOnTop) {
  paint(pitch);
  ASSERT_EQ(3u, surface.texts.size());
  EXPECT_EQ("01", surface.texts[0].text);
  EXPECT_EQ("02", surface.texts[1].text);
  EXPECT_EQ("03", surface.texts[2].text);
  // Label boxes in the marker colour on the strip, handles on the points
  // but none on the end point, which lies on the centre line.
  qoRect label;
  pitch.labelRect(&pitch.surface, &label, 0.5, "02");
  EXPECT_EQ(kMarker, at(label.x + 1, label.y + 1));
  EXPECT_EQ(kMarker, at(123, 96));  // the handle at (126, 93): -50 %
  EXPECT_EQ(kMarker, at(129, 90));
  EXPECT_EQ(kMarker, at(26 + 3, 43 + 3));
  EXPECT_EQ(kOutside, at(228, 71));  // the end point's handle would be here
  // Dotted lines: 2 drawn, 2 left out, from the plot's last row up.
  EXPECT_EQ(kGrid, at(126, 117));
  int dots = 0;
  for (int y = 97; y <= 116; ++y) dots += at(126, y) == kGrid;
  EXPECT_EQ(10, dots);
  // Two labels at one time: the later is drawn last and is the one picked.
  volumeCurve.append(new suEnvPoint(0.75, 0.2, 0.0));
  paint(volume);
  ASSERT_EQ(3u, surface.texts.size());
  EXPECT_EQ("03", surface.texts[2].text);
  EXPECT_EQ(surface.texts[1].x, surface.texts[2].x);
  EXPECT_EQ(volumeCurve.pointAt(2), volume.labelAt(labelX(750), kLabelY));
  EXPECT_EQ(suGuiwTimeCurveView::kModeLabel, press(volume, labelX(750), kLabelY));
  EXPECT_EQ(volumeCurve.pointAt(2), volume.selected());
  release(volume);
  // The picked point is drawn highlighted.
  paint(volume);
  volume.labelRect(&volume.surface, &label, 0.75, "03");
  EXPECT_EQ(kHighlight, at(label.x + 1, label.y + 1));
  volume.labelRect(&volume.surface, &label, 0.25, "01");
  EXPECT_EQ(kMarker, at(label.x + 1, label.y + 1));
}

TEST_F(CurveViewTest, DragsOfLabelsAndHandlesChangeThePointAndReport4) {
  // A label drag moves the time (the pointer's distance kept).
  EXPECT_EQ(suGuiwTimeCurveView::kModeLabel, press(volume, labelX(250) + 2, kLabelY));
  EXPECT_TRUE(volume.isBusy());
  move(volume, labelX(250) + 2 + 20, kLabelY + 5);
  EXPECT_DOUBLE_EQ(0.35, volumeCurve.pointAt(0)->time());
  EXPECT_DOUBLE_EQ(1.0, volumeCurve.pointAt(0)->level());
  EXPECT_EQ(1, release(volume));
  EXPECT_EQ((Posts{{1865, 4}}), box.commands());
  // Past the next point the curve puts itself in order.
  press(volume, labelX(350), kLabelY);
  move(volume, labelX(350) + 120, kLabelY);
  release(volume);
  EXPECT_DOUBLE_EQ(0.75, volumeCurve.pointAt(0)->time());
  EXPECT_DOUBLE_EQ(0.95, volumeCurve.pointAt(1)->time());
  box.commands();
  // A handle drag moves the level.
  EXPECT_EQ(suGuiwTimeCurveView::kModeHandle, press(volume, 26 + 150 + 1, 68 + 1));
  move(volume, 26 + 150 + 1, 93 + 1);
  EXPECT_DOUBLE_EQ(0.25, volumeCurve.pointAt(0)->level());
  release(volume);
  EXPECT_EQ((Posts{{1865, 4}}), box.commands());
  // The pitch view's level in whole percent.
  EXPECT_EQ(suGuiwTimeCurveView::kModeHandle, press(pitch, 126, 93));
  move(pitch, 126, 80);
  EXPECT_EQ(-24, pitchCurve.pointAt(0)->value());
  release(pitch);
}

TEST_F(CurveViewTest, ThePitchStartPointKeepsItsTimeAndTheEndPointItsLevel) {
  pitchCurve.startPoint.setMilliseconds(0);
  // The start point's label: hovered and pressed, its time not dragged.
  EXPECT_EQ(suGuiwTimeCurveView::kModeLabel, press(pitch, labelX(0), kLabelY));
  move(pitch, labelX(0) + 50, kLabelY);
  EXPECT_EQ(0, pitchCurve.startPoint.milliseconds());
  release(pitch);
  // Its level is.
  EXPECT_EQ(suGuiwTimeCurveView::kModeHandle, press(pitch, 26, 43));
  move(pitch, 26, 68);
  EXPECT_EQ(0, pitchCurve.startPoint.value());
  release(pitch);
  box.commands();
  // The end point lies on the centre line; its level is not dragged.
  EXPECT_EQ(pitchCurve.pointAt(1), pitch.handleAt(226, 68));
  EXPECT_EQ(suGuiwTimeCurveView::kModeHandle, press(pitch, 226, 68));
  move(pitch, 226, 30);
  release(pitch);
  EXPECT_EQ(40, pitchCurve.pointAt(1)->value());
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(pitchCurve.pointAt(1), pitch.labelAt(labelX(1000), kLabelY));
  EXPECT_EQ(suGuiwTimeCurveView::kModeLabel, press(pitch, labelX(1000), kLabelY));
  move(pitch, labelX(1000) - 20, kLabelY - 40);
  EXPECT_DOUBLE_EQ(0.9, pitchCurve.pointAt(1)->time());
  EXPECT_EQ(40, pitchCurve.pointAt(1)->value());
  release(pitch);
  box.commands();
  // A curve of the start point only: it is the end point too, drawn on
  // the centre line without a handle, its label hovered but not moved.
  suBreakCurve lone;
  lone.clear();
  lone.startPoint.setValue(80);
  pitch.setCurve(&lone, 1000.0);
  pitch.rebuildBackground();
  EXPECT_EQ(68, pitch.levelToY(80, pitch.endPoint() == &lone.startPoint));
  EXPECT_EQ(nullptr, pitch.handleAt(26, 28));
  EXPECT_EQ(suGuiwTimeCurveView::kModeHandle, press(pitch, 26, 68));
  move(pitch, 26, 20);
  release(pitch);
  EXPECT_EQ(suGuiwTimeCurveView::kModeLabel, press(pitch, labelX(0), kLabelY));
  move(pitch, labelX(0) + 40, kLabelY - 60);
  release(pitch);
  EXPECT_EQ(80, lone.startPoint.value());
  EXPECT_EQ(0, lone.startPoint.milliseconds());
  EXPECT_TRUE(box.commands().empty());
}

TEST_F(CurveViewTest, ATimeDraggedLeftOfThePlotIsPassedOnNegative) {
  EXPECT_LT(volume.xToTime(20), 0.0);
  NotedPoint* noted = new NotedPoint(0.1, 0.5);
  volumeCurve.clear();
  volumeCurve.append(noted);
  volume.setCurve(&volumeCurve, 1000.0);
  press(volume, labelX(100), kLabelY);
  move(volume, labelX(100) - 60, kLabelY);
  release(volume);
  ASSERT_FALSE(noted->given.empty());
  EXPECT_DOUBLE_EQ(-0.2, noted->given.back());
  // The point keeps its own limit.
  EXPECT_DOUBLE_EQ(0.0, noted->time());
}

TEST_F(CurveViewTest, WithoutACurveTwoFillsAndEventsPassThrough) {
  volume.setCurve(nullptr, 1000.0);
  volume.rebuildBackground();
  paint(volume);
  EXPECT_EQ(kPlotFill, at(100, 118));
  EXPECT_EQ(kStripFill, at(100, 135));
  EXPECT_TRUE(surface.texts.empty());
  EXPECT_EQ(0, move(volume, labelX(250), kLabelY));
  EXPECT_EQ(0, press(volume, labelX(250), kLabelY));
  EXPECT_EQ(0, release(volume));
  // Before its first bounds a view draws nothing.
  suGuiwVolumeCurveView fresh;
  EXPECT_FALSE(fresh.draw(&surface, 0, 0));
}

TEST_F(CurveViewTest, AHoverOrSelectionOfAnotherCurveIsDropped) {
  move(volume, labelX(250), kLabelY);
  ASSERT_NE(nullptr, volume.hoveredPoint());
  suEnvelope other;
  volume.setCurve(&other, 1000.0);
  EXPECT_EQ(nullptr, volume.hoveredPoint());
  EXPECT_EQ(nullptr, volume.selected());
  volume.setCurve(&volumeCurve, 1000.0);
  // A point removed by its owner after the hover takes no press.
  move(volume, labelX(250), kLabelY);
  volumeCurve.removeAt(0);
  EXPECT_EQ(0, volume.onMouseDown(&event));
  EXPECT_FALSE(volume.isBusy());
}

TEST_F(CurveViewTest, AZeroLengthToneAndTinyViewsDrawAndTakeEventsWithoutAFault) {
  const struct Size {
    int w, h;
    bool plot;  // at least 2 x 2 pixels of plot
  } sizes[] = {{10, 10, false}, {17, 60, false}, {18, 60, true}, {100, 37, false},
               {100, 38, true}, {1, 1, false}};
  for (suGuiwTimeCurveView* v : {(suGuiwTimeCurveView*)&pitch, (suGuiwTimeCurveView*)&volume}) {
    v->setDuration(0.0);
    EXPECT_DOUBLE_EQ(0.01, v->span);
    v->setDuration(std::nan(""));
    EXPECT_DOUBLE_EQ(0.01, v->span);
    for (const Size& s : sizes) {
      SCOPED_TRACE(s.w * 1000 + s.h);
      v->setBounds(0, 0, s.w, s.h);
      EXPECT_EQ(s.plot, v->plotUsable());
      paint(*v);
      if (!s.plot) {
        EXPECT_TRUE(surface.texts.empty());
        if (s.h > 20) {
          EXPECT_EQ(kPlotFill, at(s.w - 1, 0));
        }
      }
      for (int x = -5; x < s.w + 5; x += 3) {
        move(*v, x, s.h - 10);
        press(*v, x, s.h - 10);
        move(*v, x - 30, 0);
        release(*v);
      }
      EXPECT_FALSE(v->isBusy());
    }
  }
  for (int i = 0; i < pitchCurve.count(); ++i) {
    EXPECT_TRUE(std::isfinite(pitchCurve.pointAt(i)->time()));
  }
  for (int i = 0; i < volumeCurve.count(); ++i) {
    EXPECT_TRUE(std::isfinite(volumeCurve.pointAt(i)->time()));
    EXPECT_TRUE(std::isfinite(volumeCurve.pointAt(i)->level()));
  }
}

}  // namespace curveviewtest
