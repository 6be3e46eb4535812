// The sampler editor's dispatch through a real window: commands, the
// waveform view's notifications, drop-list choices and typed values reach
// their operations; sliders write only at the release; the pointer opens
// the choice lists at the edited key, arms the delayed position's handle
// and opens the waveform menu with the sound's answers; a busy editor
// ignores the pointer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "qoPopupMenu.h"
#include "suAnalysisSet.h"
#include "suEdSampAudioFixture.h"
#include "suGuiwControl.h"
#include "suGuiwSlider.h"
#include "suSweep.h"
#include "suTemperament.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace edsampdispatch {

using edsampaudio::SamplerWindow;
using edsampaudio::str;

std::string call(const char* name, std::vector<int> args = {}) {
  std::string text = name;
  text += "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + std::to_string(args[i]);
  return text + ")";
}

// The editor with the operations of the marker, grid-point and recording
// files recorded by name and arguments: they are their owners' to test;
// here only that each input reaches the right one.
class RoutingEditor : public suGuiwEdSamp {
public:
  explicit RoutingEditor(int kind) : suGuiwEdSamp(kind) {}
  bool note(const std::string& text) {
    calls.push_back(text);
    return true;
  }
  bool jumpToMarker(int i, bool f) override { return note(call("jumpToMarker", {i, f})); }
  bool jumpToGridPoint(int i, bool f) override { return note(call("jumpToGridPoint", {i, f})); }
  bool startRecording() override { return note(call("startRecording")); }
  bool stopRecording() override { return note(call("stopRecording")); }
  bool isRecording() const override { return recording; }
  bool onChooseMarker(int i) override { return note(call("onChooseMarker", {i})); }
  bool renameMarker() override { return note(call("renameMarker")); }
  bool setMarkerNote(int n) override { return note(call("setMarkerNote", {n})); }
  bool onChoosePerformanceSource(int k) override { return note(call("onChoosePerformanceSource", {k})); }
  bool onChooseEnvelope(int k) override { return note(call("onChooseEnvelope", {k})); }
  bool onChooseGrid(int i) override { return note(call("onChooseGrid", {i})); }
  bool renameTempo() override { return note(call("renameTempo")); }
  bool resyncOnRequest() override { return note(call("resyncOnRequest")); }
  bool onChooseNoteLength(int k) override { return note(call("onChooseNoteLength", {k})); }
  bool toggleTempoCell(int id) override { return note(call("toggleTempoCell", {id})); }
  bool onChooseBeats(int k) override { return note(call("onChooseBeats", {k})); }
  bool createOrChangeMarker(bool f) override { return note(call("createOrChangeMarker", {f})); }
  bool deleteMarker(qoWin* owner) override { return note(call("deleteMarker", {owner == this})); }
  bool markerSettings() override { return note(call("markerSettings")); }
  bool selectMarker(bool s, bool l, bool e) override { return note(call("selectMarker", {s, l, e})); }
  bool setMarkerKind(bool range) override { return note(call("setMarkerKind", {range})); }
  bool fitMarkerStart() override { return note(call("fitMarkerStart")); }
  bool createGridPoint() override { return note(call("createGridPoint")); }
  bool deleteGridPoint(qoWin* owner) override { return note(call("deleteGridPoint", {owner == this})); }
  bool fitSelectionStart() override { return note(call("fitSelectionStart")); }
  bool scrollToPlayPosition() override { return note(call("scrollToPlayPosition")); }
  bool refreshTempoCells() override { return note(call("refreshTempoCells")); }
  bool applyTempoCells() override { return note(call("applyTempoCells")); }
  bool selectMarkerFromView(int i) override { return note(call("selectMarkerFromView", {i})); }
  bool applyGridEdit() override { return note(call("applyGridEdit")); }
  bool refreshGridList() override { return note(call("refreshGridList")); }
  bool applyGridEditAlways() override { return note(call("applyGridEditAlways")); }
  // Real, and recorded for the order it runs in.
  bool updateRecordTarget() override {
    note(call("updateRecordTarget"));
    return suGuiwEdSamp::updateRecordTarget();
  }

  std::vector<std::string> calls;
  bool recording = false;
};

class Dispatch : public SamplerWindow {
protected:
  // A routing editor over the document, shown, the first sound current.
  void openRouting(int kind = suGuiwEdSamp::samplerKindVoice) {
    routing = new RoutingEditor(kind);
    editor.reset(routing);
    editor->deleteOnDestroy = false;
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor->attachSampleData(&doc.sweep, &doc.perfMode));
    ASSERT_TRUE(editor->open(owner));
    sucontrols::pumpRounds();
    if (doc.items.count() > 0) editor->trackGrid().select(0);
    routing->calls.clear();
  }
  void closeEditor() {
    qoTestClock::advance(5000);
    editor->destroyWindow();
    sucontrols::pumpRounds();
    editor.reset();
    routing = nullptr;
  }
  void command(int id, int code, int high = 0) {
    SendMessageA(editor->hwnd, WM_COMMAND, MAKEWPARAM(id, high), code);
  }
  void choose(int id, int row) { command(id, row, qoDropListChosen); }
  void type(int id, const char* text) { editor->controlsEditedText(editor.get(), id, text); }
  // A sound of a second with two range markers, the second current, and,
  // for the audio track kind, two grid points, the first current.
  suPerfItem* markedSound() {
    suPerfItem* s = addSound("voice", 1.0);
    if (!s) return nullptr;
    first = s->wave.marks.createRange(100, 1000);
    second = s->wave.marks.createRange(5000, 2000);
    s->wave.currentMark = second;
    grid = s->wave.sets.createAt(2000);
    s->wave.sets.createAt(9000);
    s->wave.currentSet = grid;
    return s;
  }

  RoutingEditor* routing = nullptr;
  waveSample* first = nullptr;
  waveSample* second = nullptr;
  waveSampleSet* grid = nullptr;
};

typedef std::vector<std::string> Calls;

// ---- Commands

TEST_F(Dispatch, CommandsReachTheirOperations) {
  ASSERT_NE(markedSound(), nullptr);
  openRouting(suGuiwEdSamp::samplerKindAudioTrack);
  struct Row {
    int id;
    int code;
    Calls expected;
  } rows[] = {
      {1107, 0, {"jumpToMarker(0,1)"}},
      {1108, 0, {"jumpToMarker(1,1)"}},
      {1206, 0, {"jumpToMarker(99,1)"}},
      {1307, 0, {"jumpToGridPoint(0,1)"}},
      {1406, 0, {"jumpToGridPoint(99,1)"}},
      // Between and past the two ranges: no jump.
      {1207, 0, {}},
      {1306, 0, {}},
      {1407, 0, {}},
      {1469, 0, {"startRecording()"}},
      {1473, 0, {"renameMarker()"}},
      {1518, 0, {"renameTempo()"}},
      {1520, 0, {"resyncOnRequest()"}},
      {1527, 0, {"toggleTempoCell(1527)"}},
      {1528, 0, {"toggleTempoCell(1528)"}},
      {2042, 0, {"createOrChangeMarker(0)"}},
      {2043, 0, {"createOrChangeMarker(1)"}},
      {2044, 0, {}},
      {2045, 0, {"deleteMarker(1)"}},
      {2046, 0, {"markerSettings()"}},
      {2047, 0, {"selectMarker(1,0,0)"}},
      {2048, 0, {"selectMarker(0,0,1)"}},
      {2049, 0, {"selectMarker(0,1,0)"}},
      {2050, 0, {"selectMarker(1,0,1)"}},
      {2051, 0, {"selectMarker(1,1,0)"}},
      {2052, 0, {"selectMarker(0,1,1)"}},
      {2053, 0, {}},
      {2054, 0, {"setMarkerKind(0)"}},
      {2055, 0, {"setMarkerKind(1)"}},
      {2056, 0, {"fitMarkerStart()"}},
      {2057, 0, {"createGridPoint()"}},
      {2058, 0, {"deleteGridPoint(1)"}},
      {2059, 0, {"fitSelectionStart()"}},
      {2060, 0, {"refreshTempoCells()"}},
      {2062, 0, {"scrollToPlayPosition()"}},
      {1476, 0, {"refreshTempoCells()"}},
      {1521, 0, {"refreshTempoCells()"}},
  };
  for (const Row& r : rows) {
    routing->calls.clear();
    command(r.id, r.code);
    EXPECT_EQ(routing->calls, r.expected) << r.id;
  }
  // A running recording is stopped by the same command.
  routing->recording = true;
  routing->calls.clear();
  command(1469, 0);
  EXPECT_EQ(routing->calls, Calls{"stopRecording()"});
}

// The waveform view's notifications on 1414: 20 and 29 report the marker
// the press landed on (its index, -1 for none).
TEST_F(Dispatch, ViewNotificationsReachTheirOperations) {
  suPerfItem* sound = markedSound();
  ASSERT_NE(sound, nullptr);
  openRouting(suGuiwEdSamp::samplerKindAudioTrack);
  suGuiwWaveView& view = editor->waveView();
  struct Row {
    int code;
    waveSample* pressed;
    Calls expected;
  } rows[] = {
      {19, nullptr, {}},
      {20, nullptr, {"selectMarkerFromView(-1)"}},
      {20, second, {"selectMarkerFromView(1)"}},
      {29, first, {"selectMarkerFromView(0)"}},
      {21, nullptr, {"updateRecordTarget()"}},
      {23, nullptr, {}},
      {27, nullptr, {}},
      {28, nullptr, {}},
      {30, nullptr, {}},
      {31, nullptr, {"updateRecordTarget()"}},
      {32, nullptr, {"applyGridEdit()", "updateRecordTarget()"}},
      {33, nullptr, {"refreshGridList()"}},
      {34, nullptr, {"updateRecordTarget()"}},
      {35, nullptr, {"applyGridEditAlways()"}},
      {36, nullptr, {}},
      {39, nullptr, {}},
  };
  for (const Row& r : rows) {
    view.pressedMarker = r.pressed;
    routing->calls.clear();
    command(suGuiwEdSamp::kWaveViewId, r.code);
    EXPECT_EQ(routing->calls, r.expected) << r.code;
  }
  view.pressedMarker = nullptr;
}

// A click on the view (zone 1) moves the sound's position to the frame
// under the point; the delayed position's handle dragged (26) sets the
// delay from the cursor to the handle.
TEST_F(Dispatch, ViewPointMovesThePositionAndTheDelay) {
  suPerfItem* sound = addSound("voice", 1.0);
  ASSERT_NE(sound, nullptr);
  openRouting();
  suWaveData& wave = sound->wave;
  wave.viewStart = 1000;
  wave.viewWidth = 10000;
  suGuiwWaveView& view = editor->waveView();
  view.zoneCode = 1;
  view.pointerFractionX = 0.25;
  command(suGuiwEdSamp::kWaveViewId, suGuiwWaveView::kSelectMoved);
  ASSERT_TRUE(wave.selection.cursorShown);
  EXPECT_EQ(wave.selection.cursorPosition, 3500);
  // The dragged handle 2000 frames before the cursor at 44100 Hz.
  view.handleFraction = 0.05;
  command(suGuiwEdSamp::kWaveViewId, suGuiwWaveView::kHandleMoved);
  EXPECT_NEAR(sound->analysisOffset, 2000.0 / 44100.0, 1e-9);
  // A point after the cursor is no delay.
  view.handleFraction = 0.9;
  command(suGuiwEdSamp::kWaveViewId, suGuiwWaveView::kHandleMoved);
  EXPECT_EQ(sound->analysisOffset, 0.0);
  // While a recording writes the sound its position stays.
  routing->recording = true;
  view.pointerFractionX = 0.75;
  command(suGuiwEdSamp::kWaveViewId, suGuiwWaveView::kSelectMoved);
  EXPECT_EQ(wave.selection.cursorPosition, 3500);
}

// The drop lists' rows arrive as their keys; a row outside a list calls
// nothing.
TEST_F(Dispatch, ChoicesArriveAsTheirKeys) {
  ASSERT_NE(markedSound(), nullptr);
  openRouting(suGuiwEdSamp::samplerKindAudioTrack);
  editor->markerList.choices.clear();
  editor->gridPointList.choices.clear();
  for (int i = 0; i < 2; ++i) {
    editor->markerList.choices.add("m", qoStr(i), 0);
    editor->gridPointList.choices.add("g", qoStr(i), 0);
  }
  struct Row {
    int id;
    int row;
    Calls expected;
  } rows[] = {
      {1503, 60, {"setMarkerNote(60)"}},
      {1503, 128, {}},
      {1510, 2, {"onChoosePerformanceSource(2)"}},
      {1511, 0, {"onChooseEnvelope(1)"}},
      {1511, 3, {}},
      {1471, 1, {"onChooseMarker(1)"}},
      {1471, 2, {}},
      {1517, 0, {"onChooseGrid(0)"}},
      {1517, -1, {}},
      {1523, 3, {"onChooseNoteLength(3)"}},
      {1529, 3, {"onChooseBeats(4)"}},
      {1529, 32, {}},
  };
  for (const Row& r : rows) {
    routing->calls.clear();
    choose(r.id, r.row);
    EXPECT_EQ(routing->calls, r.expected) << r.id << " row " << r.row;
  }
}

// The marker and tempo switches the dispatch changes itself.
TEST_F(Dispatch, MarkerAndTempoSwitches) {
  suPerfItem* sound = markedSound();
  ASSERT_NE(sound, nullptr);
  openRouting(suGuiwEdSamp::samplerKindAudioTrack);
  ASSERT_EQ(editor->currentMarker(), second);
  ASSERT_EQ(editor->tempoSettings(), grid);
  struct Row {
    int id;
    std::function<int()> value;
  } rows[] = {
      {1472, [&] { return static_cast<int>(second->active); }},
      {1476, [&] { return static_cast<int>(second->locked); }},
      {1514, [&] { return static_cast<int>(second->editorFlag); }},
      {1521, [&] { return static_cast<int>(grid->locked); }},
      {1522, [&] { return static_cast<int>(grid->enabled); }},
      {1526, [&] { return static_cast<int>(grid->tempoChange); }},
  };
  for (const Row& r : rows) {
    const int before = r.value();
    command(r.id, 0);
    EXPECT_EQ(r.value(), before ? 0 : 1) << r.id;
    command(r.id, 0);
    EXPECT_EQ(r.value(), before) << r.id;
  }
  // The grid switched off releases the adjust cells and retargets the
  // recording; the end tempo switched off releases the end cell.
  grid->enabled = 1;
  routing->calls.clear();
  command(1522, 0);
  EXPECT_EQ(routing->calls, (Calls{"refreshTempoCells()", "updateRecordTarget()"}));
  grid->tempoChange = 1;
  ASSERT_TRUE(editor->endAdjustBar.setChecked(1528, true));
  routing->calls.clear();
  command(1526, 0);
  EXPECT_FALSE(editor->endAdjustBar.isChecked(1528));
  EXPECT_EQ(routing->calls, Calls{"applyTempoCells()"});
  // Without a marker or tempo settings the switches change nothing.
  sound->wave.currentMark = nullptr;
  sound->wave.currentSet = nullptr;
  const unsigned char active = second->active, enabled = grid->enabled;
  command(1472, 0);
  command(1522, 0);
  EXPECT_EQ(second->active, active);
  EXPECT_EQ(grid->enabled, enabled);
}

// Through the real operations: a scroll entry past the sound's markers or
// grid points changes nothing.
TEST_F(Dispatch, ScrollEntriesPastTheListsChangeNothing) {
  suPerfItem* sound = markedSound();
  ASSERT_NE(sound, nullptr);
  open(true, suGuiwEdSamp::samplerKindAudioTrack);
  suWaveData& wave = sound->wave;
  wave.viewWidth = 4410;
  wave.viewStart = 300;
  for (int id : {1109, 1150, 1206, 1309, 1406}) {
    SCOPED_TRACE(id);
    command(id, 0);
    EXPECT_EQ(wave.currentMark, second);
    EXPECT_EQ(wave.currentSet, grid);
    EXPECT_EQ(wave.viewStart, 300);
  }
  // Without a sound at all.
  editor->trackGrid().selectTrack(nullptr);
  command(1107, 0);
  command(1307, 0);
  EXPECT_EQ(wave.viewStart, 300);
}

// The view changed a marker's edges by a drag and reports 31: the marker's
// loop, which auditions and the instrument play, is made again from the
// new range.
TEST_F(Dispatch, AMarkerEdgeDragRebuildsItsLoop) {
  suPerfItem* sound = markedSound();
  ASSERT_NE(sound, nullptr);
  second->looped = 1;
  second->loopStart = 6000;
  ASSERT_TRUE(sound->wave.refreshMarks());
  ASSERT_EQ(second->loopBlock.frameCount, 2000);
  openRouting(suGuiwEdSamp::samplerKindAudioTrack);
  struct Row {
    int32_t start, end;
  } rows[] = {{5000, 7999}, {5500, 7999}, {5000, 6500}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.start) + ".." + std::to_string(r.end));
    // What the view's drag did to the marker before it reported the end.
    ASSERT_TRUE(second->setEnd(r.end));
    ASSERT_TRUE(second->setStart(r.start));
    command(suGuiwEdSamp::kWaveViewId, suGuiwWaveView::kEdgeDragEnded);
    waveSample fresh;
    ASSERT_TRUE(fresh.copyFrom(*second));
    ASSERT_TRUE(fresh.prepareLoop(sound->wave));
    EXPECT_EQ(second->loopBlock.frameCount, fresh.loopBlock.frameCount);
    EXPECT_EQ(second->loopBlock.blockLoopStart, fresh.loopBlock.blockLoopStart);
    EXPECT_EQ(second->loopBlock.blockLoopLength, fresh.loopBlock.blockLoopLength);
  }
}

// A tempo adjustment armed in grid editing ends when another mode is
// chosen: its cells are not shown there, and the view would go on
// stretching the grid under marker presses.
TEST_F(Dispatch, LeavingGridEditingReleasesTheTempoAdjustment) {
  ASSERT_NE(markedSound(), nullptr);
  grid->enabled = 1;
  doc.sweep.mode = suGuiwEdSamp::kModeGridEdit;
  open(true, suGuiwEdSamp::samplerKindAudioTrack);
  ASSERT_EQ(editor->tempoSettings(), grid);
  suGuiwWaveView& view = editor->waveView();
  for (int mode : {1447, 1448, 1450}) {
    SCOPED_TRACE(mode);
    command(1449, 0);
    ASSERT_EQ(doc.sweep.mode, suGuiwEdSamp::kModeGridEdit);
    command(1527, 0);
    ASSERT_TRUE(view.stretchModeOn());
    command(mode, 0);
    EXPECT_EQ(doc.sweep.mode, mode - 1446);
    EXPECT_FALSE(view.stretchModeOn());
    EXPECT_FALSE(editor->startAdjustBar.isChecked(1527));
  }
  // Choosing grid editing again keeps what is armed.
  command(1449, 0);
  command(1528, 0);
  command(1449, 0);
  EXPECT_TRUE(view.stretchSecondTempo);
}

// ---- Sliders: the drag (kChanging) writes nothing, the release does.

TEST_F(Dispatch, SlidersWriteOnlyAtTheRelease) {
  suPerfItem* sound = addSound("voice", 1.0);
  ASSERT_NE(sound, nullptr);
  doc.sweep.enabled = 1;
  openRouting();
  suAnalysisSet& a = sound->spectrumSet;
  struct Row {
    int id;
    suGuiwSlider* slider;
    std::function<double()> value;
  } rows[] = {
      {1432, &editor->pitchSlider, [&] { return a.pitch; }},
      {1438, &editor->outSlider, [&] { return a.engines[0].inputLevel; }},
      {1439, &editor->inSlider, [&] { return a.engines[1].inputLevel; }},
      {1440, &editor->trackSlider, [&] { return a.engines[3].inputLevel; }},
      {1441, &editor->sensSlider, [&] { return a.sensitivity; }},
      {1468, &editor->waveGainSlider, [&] { return sound->displayLevel; }},
      {1486, &editor->fineSlider, [&] { return doc.sweep.fine; }},
      {1491, &editor->fftGainSlider, [&] { return sound->analysisGain(); }},
      {1492, &editor->fftSensSlider, [&] { return sound->analysisSensitivity(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const double before = r.value();
    ASSERT_TRUE(r.slider->setValue(3000));
    command(r.id, suGuiwControl::kChanging);
    EXPECT_EQ(r.value(), before);
    command(r.id, suGuiwControl::kChanged);
    EXPECT_NEAR(r.value(), 0.3, 1e-9);
  }
  // The sound curve's level is the delayed curve's too.
  EXPECT_NEAR(a.engines[2].inputLevel, 0.3, 1e-9);
}

// ---- Typed values

TEST_F(Dispatch, TypedValuesTakeTheirDefaultsAndRefuseNoNumber) {
  suPerfItem* sound = markedSound();
  ASSERT_NE(sound, nullptr);
  openRouting(suGuiwEdSamp::samplerKindAudioTrack);
  suAnalysisSet& a = sound->spectrumSet;
  enum Field { kGridHz, kReference, kRelease, kStart, kEnd };
  auto value = [&](Field f) -> double {
    switch (f) {
      case kGridHz: return a.referenceHz;
      case kReference: return sound->spectrumSettings.referenceHz;
      case kRelease: return second->timeSeconds();
      case kStart: return grid->tempo;
      case kEnd: return grid->endTempo;
    }
    return NAN;
  };
  struct Row {
    int id;
    Field field;
    const char* text;
    bool endUsed;  // the tempo settings' end tempo in use
    double expected;
    double endExpected;  // NAN: not checked
  } rows[] = {
      {1430, kGridHz, "", false, 440.0, NAN},
      {1430, kGridHz, "250.5", false, 250.5, NAN},
      {1490, kReference, "300", false, 300.0, NAN},
      {1515, kRelease, "250", false, 0.25, NAN},
      {1515, kRelease, "", false, 0.05, NAN},
      {1524, kStart, "", false, 120.0, 120.0},
      {1524, kStart, "90", false, 90.0, 90.0},
      {1524, kStart, "90", true, 90.0, 100.0},
      {1525, kEnd, "140", true, 140.0, NAN},
      {1525, kEnd, "", true, 80.0, NAN},  // the start tempo
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.id) + " '" + r.text + "'");
    a.referenceHz = 1000.0;
    sound->spectrumSettings.referenceHz = 1000.0;
    second->setTimeSeconds(1.0);
    grid->tempo = 80.0;
    grid->endTempo = 100.0;
    grid->tempoChange = r.endUsed ? 1 : 0;
    type(r.id, r.text);
    EXPECT_DOUBLE_EQ(value(r.field), r.expected);
    if (!std::isnan(r.endExpected)) { EXPECT_DOUBLE_EQ(grid->endTempo, r.endExpected); }
  }
  // No number, or none that is finite: the field keeps its value.
  const char* refused[] = {"abc", "inf", "-inf", "nan", "1e999", " "};
  const int ids[] = {1430, 1490, 1515, 1524, 1525};
  const Field fields[] = {kGridHz, kReference, kRelease, kStart, kEnd};
  for (int i = 0; i < 5; ++i)
    for (const char* text : refused) {
      SCOPED_TRACE(std::to_string(ids[i]) + " '" + text + "'");
      a.referenceHz = 1000.0;
      sound->spectrumSettings.referenceHz = 1000.0;
      second->setTimeSeconds(1.0);
      grid->tempo = 80.0;
      grid->endTempo = 100.0;
      grid->tempoChange = 0;
      const double before = value(fields[i]);
      type(ids[i], text);
      EXPECT_EQ(value(fields[i]), before);
      EXPECT_EQ(grid->endTempo, 100.0);
    }
  // The names.
  type(1474, "intro");
  EXPECT_EQ(str(second->name), "intro");
  type(1519, "fast");
  EXPECT_EQ(str(grid->name), "fast");
}

// ---- The pointer

class DispatchPointer : public Dispatch {
protected:
  void send(UINT msg, WPARAM keys, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, msg, keys, MAKELPARAM(x, y));
    sucontrols::pumpRounds();
  }
  void pressOn(const qoCtrl& c) {
    const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
    send(WM_MOUSEMOVE, 0, x, y);
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
  }
  // The value of the row an open list marks.
  static int markedKey(qoWinDropList& list) {
    if (!list.hwnd || list.markedRow < 0) return -1;
    return list.choices.valueAt(list.markedRow).toInt();
  }
  static void close(qoWinDropList& list) {
    if (list.hwnd) list.destroyWindow();
    sucontrols::pumpRounds();
  }
};

// The analyser row's lists open at the settings' range, width and the
// tempered note of the grid frequency.
TEST_F(DispatchPointer, AnalyserListsOpenAtTheSettings) {
  suPerfItem* sound = addSound("voice", 1.0);
  ASSERT_NE(sound, nullptr);
  doc.sweep.flagA = 1;
  openRouting();
  ASSERT_TRUE(editor->layoutControls());
  suAnalysisSet& a = sound->spectrumSet;
  a.widthCode = 5;
  a.logOctaves = 3;
  a.referenceHz = 445.0;  // nearest to A4
  a.logAxis = 0;
  ASSERT_TRUE(editor->attachAnalysis());
  ASSERT_TRUE(editor->isShown(&editor->linearRangeField));
  pressOn(editor->linearRangeField);
  EXPECT_EQ(markedKey(editor->linearRangeList), 5);
  close(editor->linearRangeList);
  pressOn(editor->gridNoteField);
  EXPECT_EQ(markedKey(editor->noteList), ws.temperamentFor(0)->nearestNote(445.0));
  EXPECT_EQ(markedKey(editor->noteList), 69);
  close(editor->noteList);
  ASSERT_TRUE(editor->setLogScale(true));
  ASSERT_TRUE(editor->isShown(&editor->logRangeField));
  pressOn(editor->logRangeField);
  EXPECT_EQ(markedKey(editor->logRangeList), 3);
  close(editor->logRangeList);
  // The operations themselves: the lists answer without settings.
  editor->trackGrid().selectTrack(nullptr);
  EXPECT_FALSE(editor->openRangeList(suGuiwEdSamp::kLinearRangeId));
  EXPECT_FALSE(editor->openWidthList(suGuiwEdSamp::kLogRangeId));
  EXPECT_FALSE(editor->openNoteList(suGuiwEdSamp::kGridNoteId));
}

// The marker and tempo lists open at the key of what they edit; the
// marker and grid-point lists are refilled with the sound's own, keyed
// by index, and the chosen row reaches the operation.
TEST_F(DispatchPointer, MarkerAndTempoListsOpenAtTheirKeys) {
  suPerfItem* sound = markedSound();
  ASSERT_NE(sound, nullptr);
  first->name = "one";
  second->name = "two";
  second->curve.controller = 3;
  second->curve.shape = 2;
  second->keyInfo.rootKey = 64;
  grid->beatUnit = 6;
  grid->keptByte = 7;
  doc.sweep.mode = suGuiwEdSamp::kModeMarker;
  // The keyboard sampler has the note field, the percussion sampler the
  // performance controls.
  openRouting(suGuiwEdSamp::samplerKindKeyboard);
  ASSERT_TRUE(editor->layoutControls());
  editor->noteField.setDisabled(false);
  pressOn(editor->noteField);
  EXPECT_EQ(markedKey(editor->noteList), 64);
  close(editor->noteList);

  closeEditor();
  openRouting(suGuiwEdSamp::samplerKindPercussion);
  ASSERT_TRUE(editor->layoutControls());
  qoCtrl* markerFields[] = {&editor->perfSourceField, &editor->envelopeField, &editor->markerField};
  for (qoCtrl* c : markerFields) c->setDisabled(false);
  pressOn(editor->perfSourceField);
  EXPECT_EQ(markedKey(editor->perfSourceList), 3);
  close(editor->perfSourceList);
  pressOn(editor->envelopeField);
  EXPECT_EQ(markedKey(editor->envelopeList), 2);
  close(editor->envelopeList);
  pressOn(editor->markerField);
  ASSERT_NE(editor->markerList.hwnd, nullptr);
  ASSERT_EQ(editor->markerList.choices.count(), 2);
  EXPECT_EQ(str(editor->markerList.choices.labelAt(0)), "one");
  EXPECT_EQ(markedKey(editor->markerList), 1);
  close(editor->markerList);
  routing->calls.clear();
  choose(suGuiwEdSamp::kMarkerListId, 0);
  EXPECT_EQ(routing->calls, Calls{"onChooseMarker(0)"});

  // The audio track's grid mode.
  closeEditor();
  doc.sweep.mode = suGuiwEdSamp::kModeGridEdit;
  openRouting(suGuiwEdSamp::samplerKindAudioTrack);
  ASSERT_TRUE(editor->layoutControls());
  ASSERT_EQ(editor->tempoSettings(), grid);
  grid->enabled = 1;
  ASSERT_TRUE(editor->resyncControls());
  ASSERT_TRUE(editor->updateEnabledStates());
  qoCtrl* tempoFields[] = {&editor->gridPointField, &editor->beatsField, &editor->noteLengthCell};
  for (qoCtrl* c : tempoFields) c->setDisabled(false);
  pressOn(editor->gridPointField);
  ASSERT_NE(editor->gridPointList.hwnd, nullptr);
  EXPECT_EQ(editor->gridPointList.choices.count(), 2);
  EXPECT_EQ(markedKey(editor->gridPointList), 0);
  close(editor->gridPointList);
  pressOn(editor->beatsField);
  EXPECT_EQ(markedKey(editor->beatsList), 7);
  close(editor->beatsList);
  pressOn(editor->noteLengthCell);
  EXPECT_EQ(markedKey(editor->noteLengthList), 6);
  close(editor->noteLengthList);
}

// Over the waveform, with the sound's delay on and a cursor set, the move
// arms the view's handle on the delayed position, in the editor colour
// lightened by 80; a press there drags the delay. Away from it, or with
// the delay off, nothing is armed.
TEST_F(DispatchPointer, TheDelayedPositionCanBeTakenAndDragged) {
  suPerfItem* sound = addSound("voice", 1.0);
  ASSERT_NE(sound, nullptr);
  openRouting();
  suWaveData& wave = sound->wave;
  wave.viewStart = 0;
  wave.viewWidth = 44100;
  wave.selection.setCursor(22050);
  sound->analysisOn = 1;
  sound->analysisOffset = 0.25;  // the delayed position at a quarter
  ASSERT_TRUE(editor->reloadWaveView());
  suGuiwWaveView& view = editor->waveView();
  ASSERT_GT(view.areaWidth, 100);
  const int hx = view.x0 + static_cast<int>(view.areaWidth * sound->analysisViewPosition());
  const int hy = view.waveTop + 2;
  send(WM_MOUSEMOVE, 0, hx, hy);
  EXPECT_EQ(view.handleKind, 1);
  EXPECT_EQ(view.handleColour, RGB(255, 160, 160));
  // Pressed and dragged to the left: a longer delay.
  send(WM_LBUTTONDOWN, MK_LBUTTON, hx, hy);
  EXPECT_TRUE(view.handleDragging);
  send(WM_MOUSEMOVE, MK_LBUTTON, hx - 40, hy);
  send(WM_LBUTTONUP, 0, hx - 40, hy);
  EXPECT_FALSE(view.handleDragging);
  EXPECT_GT(sound->analysisOffset, 0.25);
  // Away from the square the handle goes.
  send(WM_MOUSEMOVE, 0, view.x0 + view.areaWidth - 5, hy + 40);
  EXPECT_EQ(view.handleKind, 0);
  // Without the delay flag the square is not offered.
  const double offset = sound->analysisOffset;
  sound->analysisOn = 0;
  const int dx = view.x0 + static_cast<int>(view.areaWidth * sound->analysisViewPosition());
  send(WM_MOUSEMOVE, 0, dx, hy);
  EXPECT_EQ(view.handleKind, 0);
  EXPECT_EQ(sound->analysisOffset, offset);
}

// A busy editor takes no press, move or release: a slider held when the
// editor became busy is neither moved nor written until it is not.
TEST_F(DispatchPointer, ABusyEditorIgnoresMovesAndReleases) {
  suPerfItem* sound = addSound("voice", 1.0);
  ASSERT_NE(sound, nullptr);
  sound->analysisOn = 1;
  sound->wave.selection.setCursor(22050);
  openRouting();
  const qoRect& r = editor->waveGainSlider.rect;
  const int x = r.x + r.width / 2, y = r.y + r.height / 2;
  const double level = sound->displayLevel;
  send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  ASSERT_TRUE(editor->waveGainSlider.isBusy());
  const int value = editor->waveGainSlider.value();
  ASSERT_TRUE(editor->setBusy(true));
  send(WM_MOUSEMOVE, MK_LBUTTON, r.x + 2, y);
  send(WM_LBUTTONUP, 0, r.x + 2, y);
  EXPECT_TRUE(editor->waveGainSlider.isBusy());
  EXPECT_EQ(editor->waveGainSlider.value(), value);
  EXPECT_EQ(sound->displayLevel, level);
  // Not over the delayed position's square either.
  suGuiwWaveView& view = editor->waveView();
  const int hx = view.x0 + static_cast<int>(view.areaWidth * sound->analysisViewPosition());
  send(WM_MOUSEMOVE, 0, hx, view.waveTop + 2);
  EXPECT_EQ(view.handleKind, 0);
  ASSERT_TRUE(editor->setBusy(false));
  send(WM_MOUSEMOVE, MK_LBUTTON, r.x + 2, y);
  send(WM_LBUTTONUP, 0, r.x + 2, y);
  EXPECT_FALSE(editor->waveGainSlider.isBusy());
  EXPECT_LT(sound->displayLevel, level);
}

// The wheel scrolls the waveform only over it: the sound takes the new
// first frame and its FFT goes out of date. Elsewhere the view stays.
TEST_F(DispatchPointer, TheWheelScrollsTheWaveformOnlyOverIt) {
  suPerfItem* sound = addSound("voice", 10.0);
  ASSERT_NE(sound, nullptr);
  openRouting();
  suWaveData& wave = sound->wave;
  wave.viewWidth = 44100;
  wave.viewStart = 3 * 44100;
  ASSERT_TRUE(editor->reloadWaveView());
  auto pointAt = [&](const qoCtrl& c) {
    POINT at = {c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
  };
  sound->spectrumSettings.changed = 0;
  pointAt(editor->spanField);
  editor->controlsWheel(2);
  EXPECT_EQ(wave.viewStart, 3 * 44100);
  EXPECT_EQ(sound->spectrumSettings.changed, 0);
  pointAt(editor->wavePane);
  EXPECT_NE(editor->controlsWheel(2), 0);
  EXPECT_NE(wave.viewStart, 3 * 44100);
  EXPECT_EQ(wave.viewStart, editor->waveView().scrollPosition());
  EXPECT_NE(sound->spectrumSettings.changed, 0);
}

// A slider's own menu: "リセット(&R)" puts that slider, and only it, to 0
// and writes the 0 as its release would.
int g_sliderMenuShown = 0;
int sliderMenuReset(HMENU, UINT, int, int, HWND) {
  ++g_sliderMenuShown;
  return suGuiwSlider::kMenuReset;
}

TEST_F(DispatchPointer, ASlidersMenuResetWritesZero) {
  suPerfItem* sound = addSound("voice", 1.0);
  ASSERT_NE(sound, nullptr);
  doc.sweep.enabled = 1;
  openRouting();
  sound->displayLevel = 0.5;
  doc.sweep.fine = 0.5;
  ASSERT_TRUE(editor->resyncControls());
  ASSERT_EQ(editor->waveGainSlider.value(), 5000);
  ASSERT_EQ(editor->fineSlider.value(), 5000);
  qoPopupMenuFn previous = qoPopupMenuInstall(&sliderMenuReset);
  auto rightPress = [&](const qoCtrl& c) {
    const int x = c.rect.x + c.rect.width / 4, y = c.rect.y + c.rect.height / 2;
    send(WM_MOUSEMOVE, 0, x, y);
    send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    send(WM_RBUTTONUP, 0, x, y);
  };
  rightPress(editor->waveGainSlider);
  EXPECT_EQ(g_sliderMenuShown, 1);
  EXPECT_EQ(sound->displayLevel, 0.0);
  EXPECT_EQ(editor->waveGainSlider.value(), 0);
  EXPECT_EQ(doc.sweep.fine, 0.5);
  EXPECT_EQ(editor->fineSlider.value(), 5000);
  rightPress(editor->fineSlider);
  EXPECT_EQ(g_sliderMenuShown, 2);
  EXPECT_EQ(doc.sweep.fine, 0.0);
  EXPECT_EQ(editor->fineSlider.value(), 0);
  qoPopupMenuInstall(previous);
  // The reset's own echo, and a reset no menu asked for, change nothing.
  sound->displayLevel = 0.5;
  ASSERT_TRUE(editor->resyncControls());
  command(suGuiwSlider::kMenuReset, suGuiwControl::kChanged);
  command(suGuiwSlider::kMenuReset, 0);
  sucontrols::pumpRounds();
  EXPECT_EQ(sound->displayLevel, 0.5);
  EXPECT_EQ(editor->waveGainSlider.value(), 5000);
}

// "再生", "♪" and "音叉" sound while held: a release away from the button
// ends them as a release on it does ("再生" keeps sounding under the hold).
TEST_F(DispatchPointer, HeldButtonsReleasedAwayStillEnd) {
  ASSERT_NE(markedSound(), nullptr);
  doc.sweep.mode = suGuiwEdSamp::kModeMarker;
  openRouting(suGuiwEdSamp::samplerKindKeyboard);
  ASSERT_TRUE(editor->layoutControls());
  ASSERT_TRUE(editor->isShown(&editor->playButton));
  ASSERT_TRUE(editor->isShown(&editor->forkButton));
  auto pressAndLeave = [&](const qoCtrl& c) {
    const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
    send(WM_MOUSEMOVE, 0, x, y);
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    const bool sounding = editor->isAuditioning() || editor->referenceTone();
    const int away = c.rect.y + c.rect.height + 60;
    send(WM_MOUSEMOVE, MK_LBUTTON, x, away);
    send(WM_LBUTTONUP, 0, x, away);
    return sounding;
  };
  EXPECT_TRUE(pressAndLeave(editor->playButton));
  EXPECT_FALSE(editor->isAuditioning());
  EXPECT_FALSE(editor->playButton.pressed);
  EXPECT_TRUE(pressAndLeave(editor->forkButton));
  EXPECT_EQ(editor->referenceTone(), nullptr);
  EXPECT_FALSE(editor->forkButton.pressed);
  // "♪" is no "再生" audition, but its voice is the editor's handle.
  {
    const qoCtrl& c = editor->replayButton;
    const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
    send(WM_MOUSEMOVE, 0, x, y);
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    EXPECT_NE(editor->auditionHandle(), nullptr);
    send(WM_MOUSEMOVE, MK_LBUTTON, x, y + c.rect.height + 60);
    send(WM_LBUTTONUP, 0, x, y + c.rect.height + 60);
    EXPECT_EQ(editor->auditionHandle(), nullptr);
  }
  ws.holdFlag = 1;
  EXPECT_TRUE(pressAndLeave(editor->playButton));
  EXPECT_TRUE(editor->isAuditioning());
  EXPECT_TRUE(editor->playButton.pressed);
  ASSERT_TRUE(editor->stopAudition(true));
  ws.holdFlag = 0;
  // Released on the button: as before.
  pressOn(editor->playButton);
  EXPECT_FALSE(editor->isAuditioning());
}

// ---- The waveform menu

std::vector<int> g_menuIds;
int g_menuAnswer = 0;
int g_menuShown = 0;

int menuAnswer(HMENU menu, UINT, int, int, HWND) {
  ++g_menuShown;
  g_menuIds.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT id = GetMenuItemID(menu, i);
    if (id != 0 && id != static_cast<UINT>(-1)) g_menuIds.push_back(static_cast<int>(id));
  }
  return g_menuAnswer;
}

bool offered(int id) {
  for (int i : g_menuIds)
    if (i == id) return true;
  return false;
}

// A right press on the waveform opens its menu with the wave's answers:
// an outside file's wave is only copied and offers re-reading; a wave
// marked without track settings leaves that entry out. The chosen entry
// comes back as its command.
TEST_F(DispatchPointer, RightPressOpensTheMenuWithTheWavesAnswers) {
  suPerfItem* sound = addSound("voice", 1.0);
  ASSERT_NE(sound, nullptr);
  openRouting();
  ASSERT_TRUE(sound->wave.select(100, 1000));
  ASSERT_TRUE(editor->reloadWaveView());
  suGuiwWaveView& view = editor->waveView();
  const int x = view.x0 + view.areaWidth / 2, y = view.waveTop + view.areaHeight / 2;
  qoPopupMenuFn previous = qoPopupMenuInstall(&menuAnswer);
  struct Row {
    unsigned char externalFlag, flagA;
    bool editEntries, trackSettings, reload;
  } rows[] = {
      {0, 0, true, true, false},
      {1, 0, false, true, true},
      {0, 1, true, false, false},
  };
  g_menuAnswer = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.externalFlag) + "/" + std::to_string(r.flagA));
    sound->wave.externalFlag = r.externalFlag;
    sound->wave.fileRef.external = r.externalFlag;
    sound->wave.flagA = r.flagA;
    g_menuShown = 0;
    send(WM_MOUSEMOVE, 0, x, y);
    send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    send(WM_RBUTTONUP, 0, x, y);
    ASSERT_EQ(g_menuShown, 1);
    EXPECT_TRUE(offered(suGuiwEdSamp::kMenuCopy));
    EXPECT_EQ(offered(suGuiwEdSamp::kMenuNormalise), r.editEntries);
    EXPECT_EQ(offered(suGuiwEdSamp::kMenuPaste), r.editEntries);
    EXPECT_EQ(offered(suGuiwEdSamp::kMenuTrackSettings), r.trackSettings);
    EXPECT_EQ(offered(suGuiwEdSamp::kReloadId), r.reload);
  }
  sound->wave.externalFlag = 0;
  sound->wave.fileRef.external = 0;
  sound->wave.flagA = 0;
  // In marker mode the menu carries the marker entries and the scroll to
  // the play position, which reach their operations.
  ASSERT_EQ(doc.sweep.mode, suGuiwEdSamp::kModeMarker);
  EXPECT_TRUE(offered(2042));
  EXPECT_TRUE(offered(2043));
  EXPECT_TRUE(offered(2059));
  EXPECT_TRUE(offered(2062));
  for (int id : {2042, 2062}) {
    g_menuAnswer = id;
    routing->calls.clear();
    send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    send(WM_RBUTTONUP, 0, x, y);
    EXPECT_EQ(routing->calls, Calls{id == 2042 ? "createOrChangeMarker(0)" : "scrollToPlayPosition()"});
  }
  // "選択解除(&U)" chosen: the selection goes.
  ASSERT_TRUE(sound->wave.selection.hasSelection);
  g_menuAnswer = suGuiwEdSamp::kMenuClearSelection;
  send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
  send(WM_RBUTTONUP, 0, x, y);
  EXPECT_FALSE(sound->wave.selection.hasSelection);
  // While a recording writes the sound no menu opens.
  routing->recording = true;
  g_menuShown = 0;
  g_menuAnswer = 0;
  send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
  send(WM_RBUTTONUP, 0, x, y);
  EXPECT_EQ(g_menuShown, 0);
  routing->recording = false;
  qoPopupMenuInstall(previous);
  // Only the waveform view has a menu; without a sound there is none.
  EXPECT_FALSE(editor->prepareWaveMenu(suGuiwEdSamp::kAnalyserStripId, sound));
  EXPECT_FALSE(editor->prepareWaveMenu(suGuiwEdSamp::kWaveViewId, nullptr));
}

}  // namespace edsampdispatch
