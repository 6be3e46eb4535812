/*
 * Checks the pitch and volume curve pages against one tone layer: where their controls sit, how
 * points are added, deleted and edited, and what each page tells its notify target. The fixture
 * tests call the pages directly, with commands passed to onCommand and onCommandText as a control
 * would send them; the window tests at the end send mouse messages to a host window instead. Edits
 * land in the layer's pitch curve, envelope or gain, and the tests read them back there and in the
 * controls. The selection is set through a page's view, and showValues then brings the controls in
 * line with it. Both pages share one frame strip and one counting target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suBreakCurve.h"
#include "suEnvelope.h"
#include "suGuiwToneNotify.h"
#include "suGuiwFrameStrip.h"
#include "suGuiwTonePitch.h"
#include "suGuiwToneVolume.h"
#include "suPartialGen.h"
#include "suPcmTone.h"
#include "suVoiceSetup.h"

namespace curvepagetest {

using namespace sucontrols;

// Background colour the surface is filled with before a page is drawn on it.
const Rgb kOutside{1, 2, 3};

// Counts toneChanged calls so a test can tell how often a page reported an edit. It offers no
// current layer, so the tests hand the layer to the pages through attach.
class CountingTarget : public suGuiwToneNotify {
public:
  bool toneChanged() override {
    ++told;
    return true;
  }
  bool showValues() override { return true; }
  bool refreshLists() override { return true; }
  suTone* currentLayer() override { return nullptr; }
  int told = 0;
};

// Returns a raw heap object; the fixture appends it to a curve at once and never deletes it
// itself. The time goes in as whole milliseconds but is read back in seconds: 200 here is 0.2 from
// time().
suCurvePoint* pitchPoint(int ms, int value, int curve) {
  suCurvePoint* p = new suCurvePoint();
  p->setMilliseconds(ms);
  p->setValue(value);
  p->setCurve(curve);
  return p;
}

// A vector, so one EXPECT_EQ compares x, y, width and height together and a failure prints all
// four numbers.
typedef std::vector<int> Box;
Box box(const qoCtrl& c) { return {c.rect.x, c.rect.y, c.rect.width, c.rect.height}; }

// Both pages at (0, 0), 600 x 200, lent a strip, on one layer whose pitch
// curve starts at value 10 and holds points at 0.2 s (30, shape 40) and
// 0.6 s (-20, shape 60), and whose envelope has its three default points
// (0.05 s, 0.2 s, 1.0 s).
class CurvePagesTest : public ::testing::Test {
protected:
  // Tests also call this in the middle of a loop to get fresh points for the next case, so both
  // lists are emptied before they are filled. It leaves target.told alone; a test that counts
  // exactly must zero it afterwards.
  void SetUp() override {
    suBreakCurve& c = layer.pitchCurve;
    c.clear();
    c.startPoint.setValue(10);
    c.append(pitchPoint(200, 30, 40));
    c.append(pitchPoint(600, -20, 60));
    layer.envelope.clear();
    // The arguments are time in seconds, level and shape. The shape slider works in
    // ten-thousandths, so -0.2 here shows as -2000.
    layer.envelope.append(new suEnvPoint(0.05, 1.0, -0.2));
    layer.envelope.append(new suEnvPoint(0.2, 0.5, -0.4));
    layer.envelope.append(new suEnvPoint(1.0, 0.0, -0.4));
    // The casts give both pages one common pointer type, which the braced list needs to deduce its
    // element type.
    for (qoCtrlPanel* page : {(qoCtrlPanel*)&pitch, (qoCtrlPanel*)&volume}) {
      page->setOwner(&colours);
      page->setBounds(0, 0, 600, 200);
    }
    pitch.setFrameStrip(&strip);
    volume.setFrameStrip(&strip);
    pitch.setNotifyTarget(&target);
    volume.setNotifyTarget(&target);
    // Attached after the strip and target are in place. The tests rely on this call leaving the
    // first listed point selected.
    pitch.attach(nullptr, &layer);
    volume.attach(nullptr, &layer);
    pitch.setDuration(1.0);
    volume.setDuration(1.0);
  }
  suBreakCurve& curve() { return layer.pitchCurve; }
  // Members are destroyed in reverse order, so the pages, declared last, go before the colours,
  // layer, strip and target they were given pointers to.
  qoColorSet colours;
  suPcmTone layer;
  suGuiwFrameStrip strip;
  CountingTarget target;
  suGuiwTonePitch pitch;
  suGuiwToneVolume volume;
};

// Down the page: strip 0 to 20, a gap of 4, view 24 to 176, a gap of 4, then the row from 180 to
// 200. Along the row a label touches its control and groups are 4 apart: the shape label ends at
// 108 + 35 = 143, where its slider starts, and the slider ends at 243, so the next label starts at
// 247.
TEST_F(CurvePagesTest, LayoutPlacesStripViewAndTheRow) {
  EXPECT_EQ(Box({0, 0, 600, 20}), box(strip));
  EXPECT_EQ(Box({0, 24, 600, 152}), box(pitch.view));
  EXPECT_EQ(Box({0, 24, 600, 152}), box(volume.view));
  const struct Case {
    qoCtrl* member;
    int x, w;
  } cases[] = {{&pitch.addButton, 0, 50},      {&pitch.deleteButton, 54, 50},
               {&pitch.shapeLabel, 108, 35},   {&pitch.shapeSlider, 143, 100},
               {&pitch.pitchLabel, 247, 35},   {&pitch.pitchField, 282, 45},
               {&pitch.rangeLabel, 331, 35},   {&pitch.rangeField, 366, 50},
               {&pitch.enabledLabel, 420, 32}, {&pitch.enabledToggle, 452, 24},
               {&volume.addButton, 0, 50},     {&volume.deleteButton, 54, 50},
               {&volume.shapeLabel, 108, 35},  {&volume.shapeSlider, 143, 100},
               {&volume.volumeLabel, 247, 60}, {&volume.volumeSlider, 307, 100}};
  for (const Case& c : cases) EXPECT_EQ(Box({c.x, 180, c.w, 20}), box(*c.member)) << c.x;
}

TEST_F(CurvePagesTest, AttachHighlightsTheFirstListedPointAndShowsItsValues) {
  // Index 0 is the point at 0.2 s with value 30 and shape 40. The start point is held apart from
  // the list and is not what attach selects.
  EXPECT_EQ(curve().pointAt(0), pitch.selectedPoint());
  EXPECT_STREQ("30", pitch.pitchField.text().text());
  EXPECT_EQ(40, pitch.shapeSlider.value());
  EXPECT_STREQ("1.00", pitch.rangeField.text().text());
  EXPECT_EQ(layer.envelope.pointAt(0), volume.selectedPoint());
  EXPECT_EQ(-2000, volume.shapeSlider.value());
  // Without a layer: nothing selected, fields empty.
  pitch.attach(nullptr, nullptr);
  EXPECT_EQ(nullptr, pitch.curve());
  EXPECT_EQ(nullptr, pitch.selectedPoint());
  EXPECT_STREQ("", pitch.rangeField.text().text());
  EXPECT_STREQ("", pitch.pitchField.text().text());
  // The pages differ without a layer: pitch disables its add button, while volume leaves it
  // enabled and addPoint simply returns false.
  EXPECT_TRUE(pitch.addButton.disabled);
  EXPECT_FALSE(pitch.addPoint());
  volume.attach(nullptr, nullptr);
  EXPECT_EQ(0, volume.volumeSlider.value());
  EXPECT_FALSE(volume.addPoint());
  EXPECT_FALSE(volume.addButton.disabled);
}

// A new point goes halfway to the next listed point, or 0.1 s past the last one, and copies the
// value of the point it follows. After the point at 0.2 s it lands at (0.2 + 0.6) / 2 = 0.4 with
// value 30; after the start point at 0.1 with value 10; after the last at 0.7 with value -20.
TEST_F(CurvePagesTest, PitchPointsAreAddedAfterTheSelectedOrLastPoint) {
  const struct Case {
    int selected;  // -1 none, 0 the start point, i > 0 listed point i - 1
    int at;        // list position of the new point
    double time;
    int value;
  } cases[] = {{-1, 2, 0.7, -20}, {1, 1, 0.4, 30}, {0, 0, 0.1, 10}, {2, 2, 0.7, -20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    // The previous case added a point, so the curve is rebuilt; otherwise the expected count of 3
    // and the list positions would drift.
    SetUp();
    target.told = 0;
    suCurvePoint* chosen = c.selected < 0 ? nullptr : c.selected == 0 ? &curve().startPoint
                                                                      : curve().pointAt(c.selected - 1);
    pitch.view.setSelected(chosen);
    // Succeeds for the last point too, although the add button is disabled while that point is
    // selected: the limit is on the button, not in this call.
    ASSERT_TRUE(pitch.addPoint());
    ASSERT_EQ(3, curve().count());
    suCurvePoint* added = curve().pointAt(c.at);
    EXPECT_DOUBLE_EQ(c.time, added->time());
    EXPECT_EQ(c.value, added->value());
    // The shape is not copied from the neighbour; a new point starts at 0.
    EXPECT_EQ(0, added->curve());
    EXPECT_EQ(added, pitch.selectedPoint());
    EXPECT_GE(target.told, 1);
  }
  // A curve of the start point only: the first listed point 0.1 s after it.
  curve().clear();
  // The view still has the point added in the last case selected, and clear() has just removed it.
  // The selection is dropped first, then showValues updates the button.
  pitch.view.setSelected(nullptr);
  pitch.showValues();
  EXPECT_FALSE(pitch.addButton.disabled);
  ASSERT_TRUE(pitch.addPoint());
  ASSERT_EQ(1, curve().count());
  EXPECT_DOUBLE_EQ(0.1, curve().pointAt(0)->time());
}

// Same placing rule as for pitch, but the envelope has no separate start point, so 0 means the
// first listed point. After it the time is (0.05 + 0.2) / 2 = 0.125 and the level 1.0 is copied;
// with nothing selected the point goes to 1.0 + 0.1 = 1.1 at level 0.
TEST_F(CurvePagesTest, VolumePointsAreAddedAfterTheSelectedOrLastPoint) {
  const struct Case {
    int selected;
    int at;
    double time;
    double level;
  } cases[] = {{-1, 3, 1.1, 0.0}, {0, 1, 0.125, 1.0}, {1, 2, 0.6, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    SetUp();
    volume.view.setSelected(c.selected < 0 ? nullptr : layer.envelope.pointAt(c.selected));
    ASSERT_TRUE(volume.addPoint());
    ASSERT_EQ(4, layer.envelope.count());
    suEnvPoint* added = layer.envelope.pointAt(c.at);
    EXPECT_DOUBLE_EQ(c.time, added->time());
    EXPECT_DOUBLE_EQ(c.level, added->level());
    EXPECT_DOUBLE_EQ(0.0, added->curve());
    EXPECT_EQ(added, volume.selectedPoint());
  }
  layer.envelope.clear();
  volume.view.setSelected(nullptr);
  // With an empty envelope the 0.1 s is counted from time zero.
  ASSERT_TRUE(volume.addPoint());
  EXPECT_DOUBLE_EQ(0.1, layer.envelope.pointAt(0)->time());
}

// The last listed point is the end point: only its shape can be edited, its pitch field is empty
// and disabled, and it can be neither deleted nor followed by another from the button. With
// nothing selected only adding is enabled.
TEST_F(CurvePagesTest, TheStartAndEndPointsAndWhatTheyEnable) {
  const struct Case {
    int selected;  // as above
    bool shape, remove, add, pitchField;
    const char* pitchText;
  } cases[] = {{0, false, false, true, true, "10"},
               {1, true, true, true, true, "30"},
               {2, true, false, false, false, ""},
               {-1, false, false, true, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    pitch.view.setSelected(c.selected < 0 ? nullptr : c.selected == 0 ? &curve().startPoint
                                                                      : curve().pointAt(c.selected - 1));
    // Selecting through the view does not by itself promise updated controls, so they are
    // refreshed before the checks.
    pitch.showValues();
    EXPECT_EQ(!c.shape, pitch.shapeSlider.disabled);
    EXPECT_EQ(!c.shape, pitch.shapeLabel.disabled);
    EXPECT_EQ(!c.remove, pitch.deleteButton.disabled);
    EXPECT_EQ(!c.add, pitch.addButton.disabled);
    EXPECT_EQ(!c.pitchField, pitch.pitchField.disabled);
    EXPECT_STREQ(c.pitchText, pitch.pitchField.text().text());
  }
  // The start point cannot be deleted, has no shape, and its pitch is set.
  pitch.view.setSelected(&curve().startPoint);
  EXPECT_FALSE(pitch.deletePoint());
  EXPECT_EQ(2, curve().count());
  pitch.shapeSlider.setValue(70);
  // The command is sent although the slider would be disabled here, so the page itself has to
  // leave the start point's shape at 0.
  pitch.onCommand(0, suGuiwTonePitch::kShapeId, 14);
  EXPECT_EQ(0, curve().startPoint.curve());
  EXPECT_EQ(1, pitch.onCommandText(0, suGuiwTonePitch::kPitchId, "25"));
  EXPECT_EQ(25, curve().startPoint.value());
  // Volume: delete and shape need a selected point.
  volume.view.setSelected(nullptr);
  volume.showValues();
  EXPECT_TRUE(volume.deleteButton.disabled);
  EXPECT_TRUE(volume.shapeSlider.disabled);
  EXPECT_FALSE(volume.addButton.disabled);
  EXPECT_FALSE(volume.volumeSlider.disabled);
}

// On the pitch page the selection falls back to the start point when the first listed point goes.
// The envelope has nothing before its first point, so there the selection becomes null and a
// further delete returns false, leaving the one remaining point.
TEST_F(CurvePagesTest, DeletingSelectsThePointBefore) {
  pitch.view.setSelected(curve().pointAt(0));
  ASSERT_TRUE(pitch.deletePoint());
  EXPECT_EQ(1, curve().count());
  EXPECT_EQ(&curve().startPoint, pitch.selectedPoint());
  EXPECT_EQ(&curve().startPoint, pitch.view.selected());
  EXPECT_GE(target.told, 1);
  volume.view.setSelected(layer.envelope.pointAt(1));
  ASSERT_TRUE(volume.deletePoint());
  EXPECT_EQ(layer.envelope.pointAt(0), volume.selectedPoint());
  ASSERT_TRUE(volume.deletePoint());
  EXPECT_EQ(nullptr, volume.selectedPoint());
  EXPECT_EQ(nullptr, volume.view.hoveredPoint());
  EXPECT_TRUE(volume.deleteButton.disabled);
  EXPECT_FALSE(volume.deletePoint());
  EXPECT_EQ(1, layer.envelope.count());
}

// Text that is not a number counts as 0, and the field is rewritten with the stored value, so
// "abc" shows "0" and "x" shows "0.00". Each entry changes only its own value: the range rows
// still expect pitch 30. SetUp sets no range itself, so the rows expecting 1.0 come first.
TEST_F(CurvePagesTest, TypedPitchAndRange) {
  const struct Case {
    int id;
    const char* text;
    int value;
    double range;
    const char* shown;
  } cases[] = {{suGuiwTonePitch::kPitchId, "abc", 0, 1.0, "0"},
               {suGuiwTonePitch::kPitchId, "", 0, 1.0, "0"},
               {suGuiwTonePitch::kPitchId, "-7", -7, 1.0, "-7"},
               {suGuiwTonePitch::kRangeId, "2.5", 30, 2.5, "2.50"},
               {suGuiwTonePitch::kRangeId, "x", 30, 0.0, "0.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    target.told = 0;
    EXPECT_EQ(1, pitch.onCommandText(0, c.id, c.text));
    EXPECT_EQ(c.value, curve().pointAt(0)->value());
    EXPECT_DOUBLE_EQ(c.range, curve().range());
    qoCtrl* field = c.id == suGuiwTonePitch::kPitchId ? (qoCtrl*)&pitch.pitchField
                                                      : (qoCtrl*)&pitch.rangeField;
    EXPECT_STREQ(c.shown, field->text().text());
    // One notice for each typed entry, even when the text was not a number.
    EXPECT_EQ(1, target.told);
  }
}

TEST_F(CurvePagesTest, NotificationsOfTheMembers) {
  target.told = 0;
  // The strip is lent to both pages, and each page passes its move on to the target, hence two
  // notices.
  pitch.onCommand(0, suGuiwTonePitch::kStripId, suGuiwFrameStrip::kFrameMoved);
  volume.onCommand(0, suGuiwToneVolume::kStripId, suGuiwFrameStrip::kFrameMoved);
  EXPECT_EQ(2, target.told);
  // The view moved a point: the pitch page shows the new value.
  curve().pointAt(0)->setValue(-45);
  pitch.onCommand(0, suGuiwTonePitch::kViewId, suGuiwTimeCurveView::kCurveChanged);
  EXPECT_STREQ("-45", pitch.pitchField.text().text());
  EXPECT_EQ(3, target.told);
  // The shape follows the slider while it moves, the change is told at 15.
  pitch.shapeSlider.setValue(-80);
  pitch.onCommand(0, suGuiwTonePitch::kShapeId, 14);
  EXPECT_EQ(-80, curve().pointAt(0)->curve());
  EXPECT_EQ(3, target.told);
  pitch.onCommand(0, suGuiwTonePitch::kShapeId, 15);
  EXPECT_EQ(4, target.told);
  volume.shapeSlider.setValue(5000);
  // 5000 / 10000 gives the stored shape 0.5 of the selected envelope point.
  volume.onCommand(0, suGuiwToneVolume::kShapeId, 14);
  EXPECT_DOUBLE_EQ(0.5, layer.envelope.pointAt(0)->curve());
  // The switch.
  ASSERT_EQ(0, curve().enabled);
  // The command flips the switch whatever it carries: the same argument 1 turns it on here and off
  // again below.
  pitch.onCommand(0, suGuiwTonePitch::kEnabledId, 1);
  EXPECT_EQ(1, curve().enabled);
  EXPECT_EQ(1, pitch.enabledToggle.value());
  pitch.onCommand(0, suGuiwTonePitch::kEnabledId, 1);
  EXPECT_EQ(0, curve().enabled);
  // An id the page does not know is reported as not handled.
  EXPECT_FALSE(pitch.onCommand(0, 4242, 1));
}

// What a volume slider stored comes back to the same step: values whose
// ten-thousandths are not exact in binary (v / 10000 x 10000 just under v)
// and the ends.
TEST_F(CurvePagesTest, VolumeSlidersShowTheStepTheyStored) {
  // Cutting instead of rounding would lose a step: 29 stored as 0.0029 can come back just under 29
  // and would then show as 28.
  for (int v : {3, 29, 113, -8190, 8190, 10000, -10000, 0}) {
    SCOPED_TRACE(v);
    volume.volumeSlider.setValue(v);
    volume.onCommand(0, suGuiwToneVolume::kVolumeId, 14);
    volume.shapeSlider.setValue(v);
    volume.onCommand(0, suGuiwToneVolume::kShapeId, 14);
    volume.showValues();
    EXPECT_EQ(v, volume.volumeSlider.value());
    EXPECT_EQ(v, volume.shapeSlider.value());
    // A press that stores the shown step again changes nothing.
    const double gain = layer.gain;
    volume.onCommand(0, suGuiwToneVolume::kVolumeId, 14);
    // Compared exactly, not within a tolerance, so repeated presses cannot make the gain creep.
    EXPECT_EQ(gain, layer.gain);
  }
}

// Points are removed straight from the layer's lists, behind the pages' backs, so the views still
// have them selected. Edits must then change no other point, and deletePoint must return false.
// The second half does the same with the layer detached; the layer object itself lives on, so its
// values can still be checked.
TEST_F(CurvePagesTest, EditsAfterTheHolderWentNeitherFaultNorWrite) {
  // A point removed by its owner while selected.
  volume.view.setSelected(layer.envelope.pointAt(2));
  layer.envelope.removeAt(2);
  volume.shapeSlider.setValue(9000);
  volume.onCommand(0, suGuiwToneVolume::kShapeId, 14);
  volume.onCommand(0, suGuiwToneVolume::kShapeId, 15);
  EXPECT_FALSE(volume.deletePoint());
  EXPECT_EQ(2, layer.envelope.count());
  pitch.view.setSelected(curve().pointAt(1));
  curve().removeAt(1);
  // The text still counts as handled, though there is no point left to take it; the remaining
  // point keeps its 30.
  EXPECT_EQ(1, pitch.onCommandText(0, suGuiwTonePitch::kPitchId, "9"));
  pitch.onCommand(0, suGuiwTonePitch::kShapeId, 14);
  EXPECT_EQ(30, curve().pointAt(0)->value());
  EXPECT_FALSE(pitch.deletePoint());
  // The layer let go.
  const double gain = layer.gain;
  pitch.attach(nullptr, nullptr);
  volume.attach(nullptr, nullptr);
  // Set to the end of the slider so that a stray write would show up as a changed gain.
  volume.volumeSlider.setValue(10000);
  volume.onCommand(0, suGuiwToneVolume::kVolumeId, 14);
  pitch.onCommand(0, suGuiwTonePitch::kEnabledId, 1);
  pitch.onCommandText(0, suGuiwTonePitch::kRangeId, "5");
  EXPECT_DOUBLE_EQ(gain, layer.gain);
  EXPECT_EQ(0, curve().enabled);
  EXPECT_DOUBLE_EQ(1.0, curve().range());
}

// A duration of 0 leaves no time span to scale by, and 10 x 10 is smaller than the 20 high strip
// and row. Presses start on a grid from -2 to 10, inside and outside the page, and each drags 7
// pixels right before release.
TEST_F(CurvePagesTest, AZeroLengthToneAnd10PixelPagesDrawAndTakeEvents) {
  qoBitmap surface;
  qoCtrlEvent event;
  PostBox posts;
  event.window = &posts;
  for (qoCtrlPanel* page : {(qoCtrlPanel*)&pitch, (qoCtrlPanel*)&volume}) {
    pitch.setDuration(0.0);
    volume.setDuration(0.0);
    page->setBounds(0, 0, 10, 10);
    clearSurface(surface, 40, 40, kOutside);
    EXPECT_TRUE(page->draw(&surface, 0, 0));
    for (int y = -2; y < 12; y += 2)
      for (int x = -2; x < 12; x += 2) {
        event.x = x;
        event.y = y;
        page->onMouseMove(&event);
        page->onMouseDown(&event);
        event.x = x + 7;
        page->onMouseMove(&event);
        page->onMouseUp(&event);
      }
    // After the last release no control may still hold a drag.
    EXPECT_FALSE(page->isBusy());
  }
}

// ---- by real pointer messages in a window

struct PageWindow {
  // Opens the owner window first, then the host over it. The checks are EXPECT because the fatal
  // ASSERT forms return from the function and cannot be used in a constructor.
  PageWindow() {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    for (qoCtrlPanel* page : {(qoCtrlPanel*)&pitch, (qoCtrlPanel*)&volume})
      page->setOwner(&host.colours);
    pitch.setFrameStrip(&strip);
    volume.setFrameStrip(&strip);
    pitch.setNotifyTarget(&target);
    volume.setNotifyTarget(&target);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
  }
  // The host drops its page pointers first, since the pages, declared after it, are destroyed
  // before it. The host window then closes before the window it was opened over.
  ~PageWindow() {
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  // Both pages use the same place in the host, so the other one is taken out first and only one
  // receives the mouse.
  void show(qoCtrlPanel& page) {
    host.controls.clear();
    host.controls.add(&page);
    page.setBounds(0, 0, 600, 200);
  }
  // SendMessageA returns once the window has handled the mouse message, but commands posted
  // meanwhile are still queued; pumping lets them take effect before the caller checks.
  void at(UINT message, WPARAM keys, int x, int y) {
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  void click(int x, int y) {
    at(WM_MOUSEMOVE, 0, x, y);
    at(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    at(WM_LBUTTONUP, 0, x, y);
  }
  ToolOwner owner;
  ControlTool host{620, 220};
  suPcmTone layer;
  suVoiceSetup state;
  suGuiwFrameStrip strip;
  CountingTarget target;
  suGuiwTonePitch pitch;
  suGuiwToneVolume volume;
};

TEST(suGuiwCurvePagesWindow, TheOverallVolumeSliderEndsAndMiddle) {
  PageWindow w;
  w.show(w.volume);
  w.volume.attach(nullptr, &w.layer);
  suGuiwSlider& slider = w.volume.volumeSlider;
  // The track is 91 pixels: its middle pixel lies within one step of 0.
  const double step = 2.0 / (slider.trackRight - slider.trackLeft);
  const struct Case {
    int x;
    double gain;
    double within;
  } cases[] = {{slider.rect.x + slider.rect.width - 1, 1.0, 0.0},
               {slider.rect.x, -1.0, 0.0},
               {slider.valueToX(0), 0.0, step}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const int told = w.target.told;
    // The gain is already stored on the press; y 190 is the middle of the control row. The release
    // below brings the total to exactly one notice.
    w.at(WM_LBUTTONDOWN, MK_LBUTTON, c.x, 190);
    EXPECT_NEAR(c.gain, w.layer.gain, c.within);
    w.at(WM_LBUTTONUP, 0, c.x, 190);
    EXPECT_EQ(told + 1, w.target.told);
    EXPECT_FALSE(w.volume.isBusy());
  }
  // The slider's own middle value is 0.0 exactly.
  slider.setValue(0);
  w.volume.onCommand(0, suGuiwToneVolume::kVolumeId, 14);
  EXPECT_DOUBLE_EQ(0.0, w.layer.gain);
  slider.setValue(5000);
  w.volume.onCommand(0, suGuiwToneVolume::kVolumeId, 14);
  EXPECT_DOUBLE_EQ(0.5, w.layer.gain);
}

TEST(suGuiwCurvePagesWindow, PointsAreAddedDraggedSwitchedAndTyped) {
  PageWindow w;
  w.show(w.pitch);
  suBreakCurve& curve = w.layer.pitchCurve;
  curve.clear();
  w.pitch.attach(nullptr, &w.layer);
  w.pitch.setDuration(1.0);
  // "追加" with nothing selected: the first listed point 0.1 s in.
  w.click(25, 190);
  ASSERT_EQ(1, curve.count());
  EXPECT_DOUBLE_EQ(0.1, curve.pointAt(0)->time());
  EXPECT_EQ(curve.pointAt(0), w.pitch.selectedPoint());
  // It is the end point: no second add while it is selected.
  EXPECT_TRUE(w.pitch.addButton.disabled);
  // Its label dragged in the view (plot 584 pixels over one second).
  const suGuiwPitchCurveView& view = w.pitch.view;
  const int labelY = view.labelStrip.y + 10;
  const int x = view.timeToX(0.1);
  const int told = w.target.told;
  w.at(WM_MOUSEMOVE, 0, x, labelY);
  w.at(WM_LBUTTONDOWN, MK_LBUTTON, x, labelY);
  w.at(WM_MOUSEMOVE, MK_LBUTTON, view.timeToX(0.5), labelY);
  w.at(WM_LBUTTONUP, 0, view.timeToX(0.5), labelY);
  // One pixel is 1 / 584, about 0.0017 s, so the tolerance allows for rounding to a single pixel.
  EXPECT_NEAR(0.5, curve.pointAt(0)->time(), 0.002);
  EXPECT_GT(w.target.told, told);
  // The switch.
  w.click(464, 190);
  EXPECT_EQ(1, curve.enabled);
  // The range typed into its field.
  w.click(380, 190);
  // The click on the range field, 366 to 416, must have opened the host's text editor; the next
  // lines need its window, so the test stops here otherwise.
  ASSERT_NE(nullptr, w.host.editor.hwnd);
  SetWindowTextA(w.host.editor.hwnd, "3.25");
  // Ending the edit hands the text over, and the page gets it only once the queued messages are
  // pumped.
  w.host.endTextEdit();
  pumpRounds();
  EXPECT_DOUBLE_EQ(3.25, curve.range());
  EXPECT_STREQ("3.25", w.pitch.rangeField.text().text());
}

}  // namespace curvepagetest
