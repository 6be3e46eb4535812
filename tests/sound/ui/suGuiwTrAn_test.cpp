// The analyser window through a real window over a started workstation:
// its drop lists and layout, typed and chosen settings, the switches and
// sliders by their commands and presses, and its settings attached to and
// detached from the workstation's audio through the command queue (blocks
// rendered here feed them), a size change between blocks, and a window
// destroyed while the workstation still renders.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoTestClock.h"
#include "../../base/core/qoTraceCapture.h"
#include "controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoValueText.h"
#include "suAnalysisSet.h"
#include "suGuiwTrAn.h"
#include "suTemperament.h"
#include "suWs.h"

namespace trananalyser {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

class AnalyserPanel : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    out.assign(kFrames * 2, 0);
    panel.reset(new suGuiwTrAn());
    ASSERT_TRUE(panel->setOwner(&owner, &ws));
  }
  void TearDown() override {
    qoTestClock::advance(5000);
    panel.reset();
    sucontrols::pumpRounds();
    block();
    owner.destroyWindow();
  }
  // One output block of 16-bit stereo; the output is busy afterwards, so
  // what the window posts waits in the queue for the next block.
  void block() {
    qoTestClock::advance(1);
    ws.render(out.data(), kFrames, 7, position);
    position += kFrames;
  }
  void show() {
    ASSERT_TRUE(panel->open(owner));
    sucontrols::pumpRounds();
  }
  void command(int id, LPARAM code, int high = 0) {
    SendMessageA(panel->hwnd, WM_COMMAND, MAKEWPARAM(id, high), code);
  }
  void choose(int id, int row) { command(id, row, qoDropListChosen); }
  int pressAt(int x, int y) {
    qoCtrlEvent event;
    event.pointerId = qoCtrlEvent::kMousePointer;
    event.kind = qoCtrlEvent::kPress;
    event.x = x;
    event.y = y;
    event.button = 1;
    event.primary = true;
    event.window = panel.get();
    return panel->controlsPointerDown(&event);
  }
  static int centreX(const qoCtrl& c) { return c.rect.x + c.rect.width / 2; }
  static int centreY(const qoCtrl& c) { return c.rect.y + c.rect.height / 2; }
  suAnalysisSet& settings() { return *panel->settings(); }
  bool tapped() { return ws.tap.indexOf(panel->attachedTap()) >= 0 && panel->attachedTap(); }

  static constexpr int kFrames = 512;
  qoTestClock clock{300000};
  sucontrols::ToolOwner owner;
  suWs ws;
  std::vector<int16_t> out;
  std::unique_ptr<suGuiwTrAn> panel;
  int position = 0;
};

// ---- The window and its lists

TEST_F(AnalyserPanel, IsAResizableToolWindowWithItsListsFilledOnce) {
  EXPECT_EQ(str(panel->className), "suGuiwTrAn");
  EXPECT_EQ(str(panel->title), "ｽﾍﾟｸﾄﾙｱﾅﾗｲｻﾞ");
  EXPECT_EQ(panel->commandId, 101);
  EXPECT_TRUE(panel->style & WS_THICKFRAME);
  EXPECT_TRUE(panel->style & WS_CLIPCHILDREN);
  EXPECT_FALSE(panel->deleteOnDestroy);
  int w = 0, h = 0;
  ASSERT_TRUE(panel->preferredSize(w, h));
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 240);
  ASSERT_NE(panel->settings(), nullptr);
  EXPECT_EQ(panel->view.analysis, panel->settings());
  EXPECT_EQ(panel->view.workstation, &ws);

  const char* const ranges[] = {"100Hz", "200Hz", "400Hz", "1kHz", "2kHz", "4kHz", "10kHz", "20kHz"};
  ASSERT_EQ(panel->rangeList.choices.count(), 8);
  ASSERT_EQ(panel->octaveList.choices.count(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(str(panel->rangeList.choices.labelForValue(i + 1)), ranges[i]);
    EXPECT_EQ(str(panel->octaveList.choices.labelForValue(i + 1)), std::to_string(i + 1) + " oct");
  }
  ASSERT_EQ(panel->noteList.choices.count(), 128);
  for (int note : {0, 60, 127})
    EXPECT_EQ(str(panel->noteList.choices.labelForValue(note)), str(noteNumberText(note)));
  ASSERT_EQ(panel->sizeList.choices.count(), 5);
  for (int bits = 8; bits <= 12; ++bits)
    EXPECT_EQ(str(panel->sizeList.choices.labelForValue(bits)), std::to_string(bits));
}

// The rows and the view as laid out in the default size, and again after a
// resize: the view takes what the two rows leave.
TEST_F(AnalyserPanel, LaysOutTheRowsAroundTheViewAndAgainWhenResized) {
  show();
  const int g = panel->look->layout.cellGap;
  const int r = panel->look->layout.rowHeight;
  RECT client;
  GetClientRect(panel->hwnd, &client);
  ASSERT_EQ(client.right, 1000);
  ASSERT_EQ(client.bottom, 240);
  struct Case {
    const qoCtrl* control;
    int x, y, w;
  };
  const int bottom = g + r + g + (240 - 2 * g - 2 * (r + g)) + g;
  const Case cases[] = {
      {&panel->rangeLabel, g, g, 35},
      {&panel->linearRangeField, g + 35, g, 80},
      {&panel->gridHzLabel, g + 115 + g, g, 60},
      {&panel->gridHzField, g + 175 + g, g, 70},
      {&panel->noteField, g + 245 + 2 * g, g, 80},
      {&panel->pitchLabel, g + 325 + 3 * g, g, 35},
      {&panel->pitchCheck, g + 360 + 3 * g, g, 24},
      {&panel->pitchSlider, g + 384 + 4 * g, g, 100},
      {&panel->pitchResetButton, g + 484 + 5 * g, g, 30},
      {&panel->scaleLabel, g + 514 + 6 * g, g, 35},
      {&panel->scaleCheck, g + 549 + 6 * g, g, 24},
      {&panel->inLabel, g, bottom, 20},
      {&panel->inCheck, g + 20, bottom, 24},
      {&panel->inSlider, g + 44 + g, bottom, 100},
      {&panel->outLabel, g + 144 + 2 * g, bottom, 35},
      {&panel->outCheck, g + 179 + 2 * g, bottom, 24},
      {&panel->outSlider, g + 203 + 3 * g, bottom, 100},
      {&panel->sensLabel, g + 303 + 4 * g, bottom, 35},
      {&panel->sensSlider, g + 338 + 4 * g, bottom, 100},
      {&panel->sizeLabel, g + 438 + 5 * g, bottom, 45},
      {&panel->sizeField, g + 483 + 5 * g, bottom, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_TRUE(panel->isPlaced(c.control));
    EXPECT_EQ(c.control->rect.x, c.x);
    EXPECT_EQ(c.control->rect.y, c.y);
    EXPECT_EQ(c.control->rect.width, c.w);
    EXPECT_EQ(c.control->rect.height, r);
  }
  const qoRect& v = panel->view.rect;
  EXPECT_EQ(v.x, g);
  EXPECT_EQ(v.y, g + r + g);
  EXPECT_EQ(v.width, 1000 - 2 * g);
  EXPECT_EQ(v.height, 240 - 2 * g - 2 * (r + g));

  RECT frame;
  GetWindowRect(panel->hwnd, &frame);
  SetWindowPos(panel->hwnd, nullptr, 0, 0, frame.right - frame.left + 200, frame.bottom - frame.top + 100,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  sucontrols::pumpRounds();
  EXPECT_EQ(panel->view.rect.width, 1200 - 2 * g);
  EXPECT_EQ(panel->view.rect.height, 340 - 2 * g - 2 * (r + g));
  EXPECT_EQ(panel->sizeField.rect.y, panel->view.rect.y + panel->view.rect.height + g);
}

// ---- Typed and chosen settings

TEST_F(AnalyserPanel, TypedGridFrequenciesAreHeldToTheRangeAndEmptyIs440) {
  show();
  const struct {
    const char* typed;
    double hz;
    const char* shown;
  } cases[] = {{"0", 1.0, "1.00"},
               {"20000", 9999.99, "9999.99"},
               {"", 440.0, "440.00"},
               {"-5", 1.0, "1.00"},
               {"261.63", 261.63, "261.63"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    settings().setReferenceHz(123.0);
    EXPECT_EQ(panel->controlsEditedText(panel.get(), suGuiwTrAn::kGridHzId, c.typed), 1);
    EXPECT_DOUBLE_EQ(settings().referenceHz, c.hz);
    EXPECT_EQ(str(panel->gridHzField.text()), c.shown);
  }
  // A text that gives no finite number leaves the frequency and its field
  // as they were.
  for (const char* typed : {"1e999", "-1e999", "nan", "inf", "abc"}) {
    SCOPED_TRACE(typed);
    settings().setReferenceHz(123.0);
    panel->controlsEditedText(panel.get(), suGuiwTrAn::kGridHzId, "300");
    EXPECT_EQ(panel->controlsEditedText(panel.get(), suGuiwTrAn::kGridHzId, typed), 1);
    EXPECT_DOUBLE_EQ(settings().referenceHz, 300.0);
    EXPECT_EQ(str(panel->gridHzField.text()), "300.00");
  }
  panel->controlsEditedText(panel.get(), suGuiwTrAn::kGridHzId, "261.63");
  // The note choice shows the note of the frequency in the workstation's
  // temperament.
  const suTemperament* tuning = ws.temperamentFor(0);
  ASSERT_NE(tuning, nullptr);
  EXPECT_EQ(str(panel->noteField.text()), str(noteNumberText(tuning->nearestNote(261.63))));
}

// A press on the grid box opens the in-place editor; what Enter commits
// arrives as text command 1545.
TEST_F(AnalyserPanel, ThePressedGridBoxIsEditedInPlace) {
  show();
  EXPECT_NE(pressAt(centreX(panel->gridHzField), centreY(panel->gridHzField)), 0);
  ASSERT_NE(panel->editor.hwnd, nullptr);
  SetWindowTextA(panel->editor.hwnd, "20000");
  ASSERT_TRUE(panel->endTextEdit());
  EXPECT_EQ(panel->editor.hwnd, nullptr);
  EXPECT_DOUBLE_EQ(settings().referenceHz, 9999.99);
  EXPECT_EQ(str(panel->gridHzField.text()), "9999.99");
  // An overflowing number committed the same way changes nothing.
  EXPECT_NE(pressAt(centreX(panel->gridHzField), centreY(panel->gridHzField)), 0);
  ASSERT_NE(panel->editor.hwnd, nullptr);
  SetWindowTextA(panel->editor.hwnd, "1e999");
  ASSERT_TRUE(panel->endTextEdit());
  EXPECT_DOUBLE_EQ(settings().referenceHz, 9999.99);
  EXPECT_EQ(str(panel->gridHzField.text()), "9999.99");
}

TEST_F(AnalyserPanel, ChosenRangeNoteOctavesAndSizeReachTheSettings) {
  show();
  choose(suGuiwTrAn::kRangeListId, 3);  // "1kHz"
  EXPECT_EQ(settings().widthCode, 4);
  EXPECT_EQ(settings().rangeWidth, 1000);
  EXPECT_EQ(str(panel->linearRangeField.text()), "1kHz");

  choose(suGuiwTrAn::kNoteListId, 57);
  EXPECT_DOUBLE_EQ(settings().referenceHz, ws.temperamentFor(0)->noteFrequency(57));
  EXPECT_EQ(str(panel->noteField.text()), str(noteNumberText(57)));
  EXPECT_EQ(str(panel->gridHzField.text()), str(strFormat("%.02lf", settings().referenceHz)));

  choose(suGuiwTrAn::kOctaveListId, 2);
  EXPECT_DOUBLE_EQ(settings().logOctaves, 3.0);
  EXPECT_EQ(str(panel->octaveField.text()), "3 oct");

  choose(suGuiwTrAn::kSizeListId, 4);
  EXPECT_EQ(settings().bits, 12);
  EXPECT_EQ(str(panel->sizeField.text()), "12");

  // Rows outside a list change nothing and are logged.
  qoTraceCapture trace;
  choose(suGuiwTrAn::kRangeListId, 8);
  choose(suGuiwTrAn::kSizeListId, -1);
  EXPECT_EQ(settings().widthCode, 4);
  EXPECT_EQ(settings().bits, 12);
  EXPECT_NE(trace.contents().find("E:suGuiwTrAn:"), std::string::npos);
}

// A press on a choice opens its list with the current value marked; the
// note list at the grid frequency's note.
TEST_F(AnalyserPanel, PressedChoicesOpenTheirListsAtTheCurrentValues) {
  settings().setReferenceHz(445.0);
  settings().widthCode = 2;
  show();
  const struct {
    qoCtrl* field;
    qoWinDropList* list;
    int row;
  } cases[] = {{&panel->noteField, &panel->noteList, ws.temperamentFor(0)->nearestNote(445.0)},
               {&panel->linearRangeField, &panel->rangeList, 1},
               {&panel->sizeField, &panel->sizeList, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_NE(pressAt(centreX(*c.field), centreY(*c.field)), 0);
    ASSERT_NE(c.list->hwnd, nullptr);
    EXPECT_EQ(c.list->markedRow, c.row);
    c.list->destroyWindow();
  }
}

// ---- Switches and sliders

// The scale check box puts the octave choice in the linear choice's place;
// a press there opens the octave list, whose choice reaches the settings.
TEST_F(AnalyserPanel, TheScaleSwitchReplacesTheRangeChoiceInItsPlace) {
  show();
  const qoRect linear = panel->linearRangeField.rect;
  EXPECT_TRUE(panel->isPlaced(&panel->linearRangeField));
  EXPECT_FALSE(panel->isPlaced(&panel->octaveField));

  command(suGuiwTrAn::kScaleCheckId, 1);
  EXPECT_EQ(settings().logAxis, 1);
  EXPECT_EQ(panel->scaleCheck.value(), 1);
  EXPECT_TRUE(panel->view.logAxis);
  EXPECT_TRUE(panel->isPlaced(&panel->octaveField));
  EXPECT_FALSE(panel->isPlaced(&panel->linearRangeField));
  EXPECT_EQ(panel->octaveField.rect.x, linear.x);
  EXPECT_EQ(panel->octaveField.rect.y, linear.y);
  EXPECT_EQ(panel->octaveField.rect.width, linear.width);
  EXPECT_EQ(panel->gridHzLabel.rect.x, linear.x + linear.width + panel->look->layout.cellGap);

  EXPECT_NE(pressAt(linear.x + 5, linear.y + 5), 0);
  EXPECT_NE(panel->octaveList.hwnd, nullptr);
  EXPECT_EQ(panel->rangeList.hwnd, nullptr);
  panel->octaveList.destroyWindow();

  command(suGuiwTrAn::kScaleCheckId, 1);
  EXPECT_EQ(settings().logAxis, 0);
  EXPECT_TRUE(panel->isPlaced(&panel->linearRangeField));
  EXPECT_NE(pressAt(linear.x + 5, linear.y + 5), 0);
  EXPECT_NE(panel->rangeList.hwnd, nullptr);
  panel->rangeList.destroyWindow();
}

// Each check box toggles its flag; a level slider is usable only while its
// curve is shown, and a press on a disabled one changes nothing.
TEST_F(AnalyserPanel, ALevelSliderIsDisabledWhileItsCurveIsOff) {
  show();
  ASSERT_TRUE(settings().engines[suGuiwTrAn::kInEngine].enabled);
  EXPECT_FALSE(panel->inSlider.disabled);
  command(suGuiwTrAn::kInCheckId, 1);
  EXPECT_FALSE(settings().engines[suGuiwTrAn::kInEngine].enabled);
  EXPECT_EQ(panel->inCheck.value(), 0);
  EXPECT_TRUE(panel->inSlider.disabled);
  EXPECT_FALSE(panel->outSlider.disabled);
  const int before = panel->inSlider.value();
  pressAt(panel->inSlider.rect.x + panel->inSlider.rect.width - 3, centreY(panel->inSlider));
  EXPECT_EQ(panel->inSlider.value(), before);

  command(suGuiwTrAn::kOutCheckId, 1);
  EXPECT_TRUE(panel->outSlider.disabled);
  command(suGuiwTrAn::kOutCheckId, 1);
  command(suGuiwTrAn::kInCheckId, 1);
  EXPECT_FALSE(panel->inSlider.disabled);
  EXPECT_FALSE(panel->outSlider.disabled);

  // Press and release notes of a switch are progress only.
  command(suGuiwTrAn::kPitchCheckId, 10);
  command(suGuiwTrAn::kPitchCheckId, 12);
  EXPECT_EQ(settings().pitchOn, 0);
  command(suGuiwTrAn::kPitchCheckId, 1);
  EXPECT_EQ(settings().pitchOn, 1);
  EXPECT_EQ(panel->pitchCheck.value(), 1);
}

// Slider values in 1/10000 reach the settings while moving (14) and at the
// release (15); "±0" resets the pitch.
TEST_F(AnalyserPanel, SlidersWriteTheirValuesAndTheResetButtonClearsThePitch) {
  show();
  const struct {
    suGuiwSlider* slider;
    int id;
    int value;
    double expect;
  } cases[] = {{&panel->pitchSlider, suGuiwTrAn::kPitchSliderId, -2500, -0.25},
               {&panel->outSlider, suGuiwTrAn::kOutSliderId, 5000, 0.5},
               {&panel->inSlider, suGuiwTrAn::kInSliderId, -10000, -1.0},
               {&panel->sensSlider, suGuiwTrAn::kSensSliderId, 7500, 0.75}};
  auto read = [&](int id) {
    suAnalysisSet& s = settings();
    switch (id) {
      case suGuiwTrAn::kPitchSliderId: return s.pitch;
      case suGuiwTrAn::kOutSliderId: return s.engines[suGuiwTrAn::kOutEngine].inputLevel;
      case suGuiwTrAn::kInSliderId: return s.engines[suGuiwTrAn::kInEngine].inputLevel;
      default: return s.sensitivity;
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    c.slider->setValue(c.value);
    command(c.id, 14);
    EXPECT_DOUBLE_EQ(read(c.id), c.expect);
    c.slider->setValue(c.value / 2);
    command(c.id, 15);
    EXPECT_DOUBLE_EQ(read(c.id), c.expect / 2);
    // Other notes write nothing.
    c.slider->setValue(0);
    command(c.id, 10);
    EXPECT_DOUBLE_EQ(read(c.id), c.expect / 2);
  }
  // A real press on the pitch slider's right end: the pitch follows.
  const int rightEnd = panel->pitchSlider.rect.x + panel->pitchSlider.rect.width - 1;
  EXPECT_NE(pressAt(rightEnd, centreY(panel->pitchSlider)), 0);
  sucontrols::pumpRounds();
  EXPECT_GT(settings().pitch, 0.5);
  qoCtrlEvent up;
  up.window = panel.get();
  up.x = rightEnd;
  up.y = centreY(panel->pitchSlider);
  panel->controlsPointerUp(&up);
  sucontrols::pumpRounds();
  EXPECT_FALSE(panel->pitchSlider.isBusy());

  command(suGuiwTrAn::kPitchResetId, 1);
  EXPECT_DOUBLE_EQ(settings().pitch, 0.0);
  EXPECT_EQ(panel->pitchSlider.value(), 0);
}

// A drag of the view's range bar (code 2 in the high word) moves the
// settings' linear start with it.
TEST_F(AnalyserPanel, TheRangeBarsDragMovesTheLinearStart) {
  show();
  choose(suGuiwTrAn::kRangeListId, 3);  // 1 kHz of 20 kHz
  panel->view.rangeBar.scroll.setPosition(5000);
  command(suGuiwTrAn::kViewId, 2 * 65536 + 100);
  EXPECT_EQ(settings().rangeStart, 5000);
  EXPECT_EQ(settings().rangeEnd(), 6000);
}

// ---- The settings and the workstation's audio

// Opening queues the attach: the settings are fed only from the block that
// drains it; closing queues the detach, after which blocks feed nothing.
// The settings persist between openings.
TEST_F(AnalyserPanel, OpeningAttachesAndClosingDetachesThroughTheQueue) {
  block();  // output busy: posts wait for the next block
  settings().setReferenceHz(300.0);
  show();
  ASSERT_NE(panel->attachedTap(), nullptr);
  EXPECT_EQ(ws.tap.indexOf(panel->attachedTap()), -1);
  block();
  EXPECT_TRUE(tapped());
  waveSpectrumView* first = settings().engines[suGuiwTrAn::kOutEngine].current.load();
  block();  // 1024 frames fed: one analysis
  EXPECT_NE(settings().engines[suGuiwTrAn::kOutEngine].current.load(), first);
  EXPECT_DOUBLE_EQ(settings().engines[suGuiwTrAn::kOutEngine].viewA.sampleRate, 44100.0);

  const int listeners = ws.tap.allListeners.count();
  SendMessageA(panel->hwnd, WM_CLOSE, 0, 0);
  sucontrols::pumpRounds();
  EXPECT_EQ(panel->hwnd, nullptr);
  EXPECT_EQ(panel->attachedTap(), nullptr);
  EXPECT_EQ(ws.tap.allListeners.count(), listeners);  // still queued
  block();
  EXPECT_EQ(ws.tap.allListeners.count(), listeners - 1);
  waveSpectrumView* closed = settings().engines[suGuiwTrAn::kOutEngine].current.load();
  for (int i = 0; i < 4; ++i) block();
  EXPECT_EQ(settings().engines[suGuiwTrAn::kOutEngine].current.load(), closed);

  show();
  EXPECT_DOUBLE_EQ(settings().referenceHz, 300.0);
  EXPECT_EQ(str(panel->gridHzField.text()), "300.00");
  block();
  EXPECT_TRUE(tapped());
}

// While fed, a new size waits for the drain; the window hears of it (1005)
// and the engines analyse blocks of the new size.
TEST_F(AnalyserPanel, ASizeChosenWhileFedChangesBetweenBlocks) {
  block();
  show();
  block();
  ASSERT_TRUE(tapped());
  choose(suGuiwTrAn::kSizeListId, 0);  // 8
  EXPECT_EQ(settings().bits, 8);
  EXPECT_EQ(str(panel->sizeField.text()), "8");
  EXPECT_EQ(settings().engines[suGuiwTrAn::kOutEngine].order, 10);
  block();
  EXPECT_EQ(settings().engines[suGuiwTrAn::kOutEngine].order, 8);
  EXPECT_EQ(settings().engines[suGuiwTrAn::kOutEngine].blockSize(), 256);
  sucontrols::pumpRounds();
  EXPECT_EQ(str(panel->sizeField.text()), "8");
}

// A window destroyed with its object while the workstation renders: the
// detach and the settings go through the queue, and the blocks after it
// feed nothing that is gone.
TEST_F(AnalyserPanel, AWindowDestroyedWhileFedLeavesTheAudioSafely) {
  block();
  show();
  block();
  ASSERT_TRUE(tapped());
  const int listeners = ws.tap.allListeners.count();
  panel.reset();
  EXPECT_EQ(ws.tap.allListeners.count(), listeners);
  for (int i = 0; i < 4; ++i) block();
  EXPECT_EQ(ws.tap.allListeners.count(), listeners - 1);
}

// Without a workstation the window still opens and sets its own size.
TEST_F(AnalyserPanel, WithoutAWorkstationNothingIsAttached) {
  suGuiwTrAn alone;
  ASSERT_TRUE(alone.setOwner(&owner, nullptr));
  ASSERT_TRUE(alone.open(owner));
  sucontrols::pumpRounds();
  EXPECT_EQ(alone.attachedTap(), nullptr);
  SendMessageA(alone.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwTrAn::kSizeListId, qoDropListChosen), 1);
  EXPECT_EQ(alone.settings()->engines[0].order, 9);
  alone.destroyWindow();
}

}  // namespace trananalyser
