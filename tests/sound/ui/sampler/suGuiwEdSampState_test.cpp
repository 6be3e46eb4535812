// The sampler editor's value display and enabled states, through the real
// window over a keyboard-sampler document whose sounds, marks and tempo
// settings each test makes: what resyncControls writes into the controls
// (formats, list texts, cleared values) and which controls
// updateEnabledStates leaves usable for the recorder, the sound, its
// marker and its tempo settings.
#include "suGuiwEdSamp.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoBitmap.h"
#include "qoValueText.h"
#include "suGuiwTrackGrid.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suPresetStore.h"
#include "suSweep.h"
#include "suWaveData.h"
#include "suWs.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace edsampstatetest {

using namespace sucontrols;

// qoStr::text() may give a null pointer, and building a std::string from null is undefined.
// Mapping null to "" also lets a cleared field compare equal to "" in the tests.
std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }
std::string textOf(qoCtrl& control) { return str(control.text()); }

// Installs itself as the running muiMain for its own lifetime. install() returns the instance it
// replaces, which is kept in before and put back by the destructor, so the next test starts with
// the earlier one. mainWindow() answers null until SetUp points main at the owner window.
class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
  muiMain* before = nullptr;
};

// The editor with the look-ups the header defines for the current marker,
// the tempo settings and the recorder's state answered from the model as
// the header maps them, so these tests do not wait for the lifecycle's.
class StateEditor : public suGuiwEdSamp {
public:
  explicit StateEditor(int kind) : suGuiwEdSamp(kind) {}
  // Reads the model on each call instead of keeping a copy. A test can therefore change
  // currentMark or the selected sound directly, and the next resyncControls or updateEnabledStates
  // sees it. With no sound selected the answer is null.
  waveSample* currentMarker() const override {
    suPerfItem* sound = currentSound();
    return sound ? sound->wave.currentMark : nullptr;
  }
  waveSampleSet* tempoSettings() const override {
    suPerfItem* sound = currentSound();
    return sound ? sound->wave.currentSet : nullptr;
  }
  // False without a recorder as well as with an idle one, so the tests that never attach one run
  // under the sound's rules. In the recording test, setting the recorder's finished flag is enough
  // to turn this false again.
  bool isRecording() const override { return recorder() && !recorder()->isIdle(); }
};

// The fixed lists and control ranges as the layout makes them; given here
// only where the layout has not made them.
void giveListsAndRanges(suGuiwEdSamp& ed, qoBitmap& noteStrip) {
  // A list that already has entries is left as it is, so the layout's own lists win. The key of
  // each entry is its number as text, which ties a model value to its entry: width code 3 is
  // looked up under key "3".
  auto fill = [](qoWinDropList& list, int first, int last, const std::function<qoStr(int)>& text) {
    if (list.choices.count() > 0) return;
    for (int key = first; key <= last; ++key) list.choices.add(text(key), qoStr(key), 0);
  };
  const char* const ranges[] = {"100Hz", "200Hz", "400Hz", "1kHz",
                                "2kHz",  "4kHz",  "10kHz", "20kHz"};
  const char* const sources[] = {"OFF", "ﾀﾞｲﾅﾐｸｽ", "ｱｸｾﾝﾄ", "ﾉｲｽﾞ", "ﾄｰﾝ"};
  const char* const strengths[] = {"弱", "中", "強"};
  fill(ed.noteList, 0, 127, [](int n) { return suGuiwEdSamp::noteText(n); });
  // Width codes start at 1 and the array at 0, hence n - 1: code 3 shows "400Hz" and code 6 shows
  // "4kHz". The FFT range list uses the same texts.
  fill(ed.linearRangeList, 1, 8, [&](int n) { return qoStr(ranges[n - 1]); });
  fill(ed.fftRangeList, 1, 8, [&](int n) { return qoStr(ranges[n - 1]); });
  fill(ed.logRangeList, 1, 8, [](int n) { return strFormat("%d oct", n); });
  fill(ed.analyserBitsList, 8, 12, [](int n) { return qoStr(n); });
  fill(ed.fftBitsList, 8, 12, [](int n) { return qoStr(n); });
  // This list starts at 0, because controller 0 is a real choice, "OFF"; controller 2 gives
  // "ｱｸｾﾝﾄ". The strengths below start at 1, so curve shape 3 is strengths[2], "強".
  fill(ed.perfSourceList, 0, 4, [&](int n) { return qoStr(sources[n]); });
  fill(ed.envelopeList, 1, 3, [&](int n) { return qoStr(strengths[n - 1]); });
  fill(ed.beatsList, 1, 32, [](int n) { return qoStr(n); });
  // The model holds these values as fractions and the slider shows them times 10000, so 0.5 stands
  // at 5000 and -0.75 at -7500. Signed values need the range on both sides of zero; the two
  // sensitivities below only run upward from 0.
  for (suGuiwSlider* s : {&ed.pitchSlider, &ed.inSlider, &ed.outSlider, &ed.trackSlider,
                          &ed.waveGainSlider, &ed.fftGainSlider, &ed.fineSlider, &ed.tuningSlider})
    if (s->minimum() != -10000 || s->maximum() != 10000) s->setRange(-10000, 10000);
  for (suGuiwSlider* s : {&ed.sensSlider, &ed.fftSensSlider})
    if (s->minimum() != 0 || s->maximum() != 10000) s->setRange(0, 10000);
  if (ed.semitoneSpin.minimum() != -48 || ed.semitoneSpin.maximum() != 48)
    ed.semitoneSpin.setRange(-48, 48, 0);
  // Nine note symbols of 18 pixels, one above the other.
  if (ed.noteLengthCell.count < 9) ed.noteLengthCell.setImage(&noteStrip, 0, 18);
}

// Each test gets a fresh document with two sounds, of which the first carries one marker and one
// tempo set. A test calls open(), changes the model through sound, marker and tempo, then calls
// resyncControls or updateEnabledStates and looks at the controls. The table tests call baseline()
// before each row, so that rows do not affect one another.
class EdSampState : public ::testing::Test {
public:
  // The order matters: the owner window must exist before the host hands it out, and ws.startUp
  // comes before baseline(), which takes the recording format from ws.inFormat.
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    ws.startUp(0);
    doc.header.kind = suPresetStore::kindWork;
    for (const char* name : {"kick", "snare"}) {
      // This local hides the member of the same name; the member is set after the loop, to the
      // first item.
      suPerfItem* sound = doc.items.append(new suPerfItem());
      ASSERT_NE(sound, nullptr);
      sound->name = name;
    }
    sound = doc.items.at(0);
    marker = sound->wave.marks.createRange(100, 1000);
    ASSERT_NE(marker, nullptr);
    tempo = sound->wave.sets.createAt(200);
    ASSERT_NE(tempo, nullptr);
    baseline();
  }
  // A sound of recordable frames whose current marker and tempo settings
  // can be edited in every way, selected when the editor is open.
  void baseline() {
    // Rebuilds 4000 frames in the input format, because table rows free the data, make it mono or
    // halve its rate. The function returns void since the ASSERT macros of GoogleTest contain a
    // plain return.
    ASSERT_TRUE(
        sound->wave.setFormatAndResize(ctx, 4000, ws.inFormat.rate, ws.inFormat.typeCode()));
    sound->wave.externalFlag = 0;
    sound->protect = 0;
    // Any code below 8 will do here: 8 is the 20kHz range, which greys the reference frequency.
    sound->spectrumSettings.widthCode = 1;
    marker->locked = 0;
    marker->hasEnd = 1;
    marker->keyInfo.followPitch = 1;
    marker->looped = 1;
    marker->editorFlag = 1;
    // Controller 0 is the source "OFF", so in the baseline state the envelope controls are greyed
    // although everything else of the marker can be edited.
    marker->curve.controller = 0;
    // Put back on each call, since the row without a marker sets this pointer to null. The same
    // goes for currentSet below.
    sound->wave.currentMark = marker;
    tempo->locked = 0;
    tempo->enabled = 1;
    tempo->hasNext = 1;
    tempo->tempoChange = 1;
    sound->wave.currentSet = tempo;
    // SetUp calls this before there is an editor, hence the check. Later calls must select the
    // sound again, because the "no sound" rows leave the grid with nothing selected.
    if (editor) { ASSERT_TRUE(editor->trackGrid().selectTrack(sound)); }
  }
  // The window is destroyed and its pending messages are pumped while the editor object still
  // exists; only then is the object deleted. The owner goes last because the editor was opened on
  // it. The wave data needs the context to be freed, so that is done here too, while both are
  // alive.
  void TearDown() override {
    qoTestClock::advance(5000);
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pumpRounds();
      editor.reset();
    }
    sound->wave.freeData(ctx);
    owner.destroyWindow();
  }
  // Attaches the owner, workspace and document before the window is created. The lists are filled
  // only after opening, when it is known which ones the layout has made. Selecting the sound last
  // leaves every test with a current sound.
  void open(int kind = 5) {
    editor.reset(new StateEditor(kind));
    editor->deleteOnDestroy = false;  // the test owns it
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
    giveListsAndRanges(*editor, noteStrip);
    ASSERT_TRUE(editor->trackGrid().selectTrack(sound));
    ASSERT_EQ(editor->currentSound(), sound);
  }
  // The document's view settings and recorder; false while the editor
  // cannot take them yet.
  bool attachView() { return editor->attachSampleData(&doc.sweep, &doc.perfMode); }
  bool disabled(qoCtrl& control) { return control.disabled; }

  // Members are destroyed in reverse order, so the editor would go first and the clock last. Keep
  // the editor at the end: it refers to the owner, ws, doc and noteStrip above it.
  qoTestClock clock{300000};
  Host host;
  ToolOwner owner;
  suWs ws;
  waveOpContext ctx;
  suPerfInstFileKeyed doc;
  qoBitmap noteStrip{18, 18 * 9};
  // These three point at objects made through the document; the fixture never deletes them itself.
  suPerfItem* sound = nullptr;
  waveSample* marker = nullptr;
  waveSampleSet* tempo = nullptr;
  std::unique_ptr<StateEditor> editor;
};

// The octave is note / 12 - 1, so 60 gives C4 and 127 gives G9 (127 / 12 is 10, remainder 7).
// Notes 0 and 1 would be octave -1 and show a blank in its place, which is why "000:C " ends in a
// space. The sharp sign follows the octave. Numbers outside 0 to 127 give an empty text.
TEST(suGuiwEdSampNote, NoteTextIsNumberLetterOctaveAndSharp) {
  const struct {
    int note;
    const char* text;
  } cases[] = {{0, "000:C "},  {1, "001:C #"},  {60, "060:C4"}, {61, "061:C4#"},
               {69, "069:A4"}, {127, "127:G9"}, {-1, ""},       {128, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(str(suGuiwEdSamp::noteText(c.note)), c.text);
  }
}

// Every value of the sound, its analyser and FFT settings and its marker
// reaches its control in the control's format.
TEST_F(EdSampState, ResyncWritesTheSoundsAnalyserFftAndMarkerValues) {
  open();
  suAnalysisSet& a = sound->spectrumSet;
  a.logAxis = 1;
  a.widthCode = 3;
  // The fraction is dropped, not rounded: rounding to the nearest would give "6 oct".
  a.logOctaves = 5.7;  // the octave list item of 5
  // One value feeds two fields: the frequency itself as "261.63" and the nearest note name as
  // "060:C4".
  a.referenceHz = 261.63;
  a.bits = 11;
  a.pitchOn = 1;
  a.pitch = -0.25;
  a.engines[0].enabled = true;   // OUT
  a.engines[1].enabled = false;  // IN
  a.engines[3].enabled = true;   // ﾄﾗｯｸ
  // The levels differ in size and sign, so a slider wired to the wrong engine shows up: 5000,
  // -7500 and 1250 are expected. Engine 2 is not set here.
  a.engines[0].inputLevel = 0.5;
  a.engines[1].inputLevel = -0.75;
  a.engines[3].inputLevel = 0.125;
  a.sensitivity = 0.4;
  suAnalysisSettings& fft = sound->spectrumSettings;
  fft.gain = -0.3;
  fft.sensitivity = 0.6;
  fft.referenceHz = 1234.567;
  fft.widthCode = 6;
  fft.bits = 9;
  sound->displayLevel = 0.2;
  sound->analysisOn = 1;
  sound->wave.zoom = 4;
  marker->name = "attack";
  // The lock must not keep values from being shown: the fields below are expected to be filled
  // although the marker is locked.
  marker->locked = 1;
  marker->active = 0;
  marker->keyInfo.rootKey = 61;
  marker->keyInfo.rootFrequency = 440.0;
  // Half a semitone above the root frequency: 440 * 2^(0.5 / 12) is 452.89, the text expected in
  // tunedField. The tuning slider shows the same 0.5 as 5000.
  marker->keyInfo.fineTune = 0.5;
  marker->crossfadeLoop = 1;
  marker->setTimeMs(250.0);
  marker->curve.controller = 2;
  marker->curve.shape = 3;

  ASSERT_TRUE(editor->resyncControls());

  EXPECT_EQ(editor->logCheck.value(), 1);
  EXPECT_EQ(textOf(editor->linearRangeField), "400Hz");
  EXPECT_EQ(textOf(editor->logRangeField), "5 oct");
  EXPECT_EQ(textOf(editor->gridHzField), "261.63");
  EXPECT_EQ(textOf(editor->gridNoteField), "060:C4");
  EXPECT_EQ(textOf(editor->bitsField), "11");
  EXPECT_EQ(editor->pitchCheck.value(), 1);
  EXPECT_EQ(editor->outCheck.value(), 1);
  EXPECT_EQ(editor->inCheck.value(), 0);
  EXPECT_EQ(editor->trackCheck.value(), 1);
  EXPECT_EQ(editor->pitchSlider.value(), -2500);
  EXPECT_EQ(editor->outSlider.value(), 5000);
  EXPECT_EQ(editor->inSlider.value(), -7500);
  EXPECT_EQ(editor->trackSlider.value(), 1250);
  EXPECT_EQ(editor->sensSlider.value(), 4000);

  EXPECT_EQ(textOf(editor->spanField), str(suGuiwEdSamp::spanName(4)));
  EXPECT_EQ(editor->waveGainSlider.value(), 2000);
  EXPECT_EQ(editor->fftGainSlider.value(), -3000);
  EXPECT_EQ(editor->fftSensSlider.value(), 6000);
  EXPECT_EQ(textOf(editor->referenceField), "1234.57");
  EXPECT_EQ(textOf(editor->fftRangeField), "4kHz");
  EXPECT_EQ(textOf(editor->fftBitsField), "9");
  qoStr label;
  marker->text(label);
  EXPECT_EQ(textOf(editor->markerField), str(label));
  // Without this check the comparison above would also pass if both the label and the field were
  // empty.
  EXPECT_FALSE(str(label).empty());
  EXPECT_EQ(editor->delayCheck.value(), 1);

  EXPECT_EQ(editor->markerLock.value(), 1);
  EXPECT_EQ(editor->markerEnableCheck.value(), 0);
  EXPECT_EQ(textOf(editor->noteField), "061:C4#");
  EXPECT_EQ(textOf(editor->tunedField),
            str(strFormat("%.02lf", 440.0 * std::pow(2.0, 0.5 / 12.0))));
  // The formula above shows where the number comes from; the literal pins the result, so a shared
  // mistake in formatting cannot pass unnoticed.
  EXPECT_EQ(textOf(editor->tunedField), "452.89");
  EXPECT_EQ(textOf(editor->releaseField), "250.00");
  EXPECT_EQ(editor->tuningSlider.value(), 5000);
  // looped is not set in this test but comes from baseline(), as does editorFlag, which
  // releaseCheck shows.
  EXPECT_EQ(editor->loopCheck.value(), 1);
  EXPECT_EQ(editor->complementCheck.value(), 1);
  EXPECT_EQ(editor->releaseCheck.value(), 1);
  EXPECT_EQ(textOf(editor->perfSourceField), "ｱｸｾﾝﾄ");
  EXPECT_EQ(textOf(editor->envelopeField), "強");
}

TEST_F(EdSampState, ResyncWritesTheTempoSettings) {
  open();
  tempo->name = "intro";
  tempo->locked = 1;
  tempo->enabled = 1;
  tempo->beatUnit = 6;
  tempo->tempo = 98.5;
  tempo->tempoChange = 1;
  // Three decimals, to show that the field rounds to two: "140.26". The start tempo of 98.5 is
  // padded to "98.50".
  tempo->endTempo = 140.256;
  // keptByte is the number shown in the beats field.
  tempo->keptByte = 3;
  ASSERT_TRUE(editor->resyncControls());
  EXPECT_EQ(textOf(editor->gridPointField), "intro");
  EXPECT_EQ(editor->tempoLock.value(), 1);
  EXPECT_EQ(editor->gridCheck.value(), 1);
  EXPECT_EQ(editor->noteLengthCell.value(), 6);
  EXPECT_EQ(textOf(editor->startTempoField), "98.50");
  EXPECT_EQ(editor->endTempoCheck.value(), 1);
  EXPECT_EQ(textOf(editor->endTempoField), "140.26");
  EXPECT_EQ(textOf(editor->beatsField), "3");
}

// Values of before are not left standing: without tempo settings, marker or
// sound their controls are cleared, and the note-length picker shows the
// quarter note.
TEST_F(EdSampState, ResyncClearsWhatHasNoModel) {
  open();
  sound->spectrumSet.pitch = 0.5;
  sound->displayLevel = 0.5;
  // Deliberately not 4, the value the picker falls back to, so that the reset after removing the
  // tempo settings can be seen.
  tempo->beatUnit = 1;
  tempo->name = "grid";
  marker->keyInfo.fineTune = 0.3;
  marker->name = "m";
  ASSERT_TRUE(editor->resyncControls());
  // Makes sure the controls held something first; otherwise the checks for cleared values would
  // prove nothing.
  ASSERT_EQ(editor->noteLengthCell.value(), 1);
  ASSERT_NE(textOf(editor->noteField), "");

  // The model is taken away from the inside out: tempo settings, then marker, then sound. After
  // each of the first two steps one control of the level that remains is checked, so clearing too
  // much fails as well.
  sound->wave.currentSet = nullptr;
  ASSERT_TRUE(editor->resyncControls());
  EXPECT_EQ(editor->noteLengthCell.value(), 4);
  EXPECT_EQ(textOf(editor->gridPointField), "");
  EXPECT_EQ(textOf(editor->startTempoField), "");
  EXPECT_EQ(textOf(editor->endTempoField), "");
  EXPECT_EQ(textOf(editor->beatsField), "");
  EXPECT_EQ(editor->endTempoCheck.value(), 0);
  EXPECT_EQ(editor->gridCheck.value(), 0);
  EXPECT_NE(textOf(editor->noteField), "");  // the marker stays

  sound->wave.currentMark = nullptr;
  ASSERT_TRUE(editor->resyncControls());
  // The casts are needed because a braced list in a range-for must have elements of a single type,
  // and these fields are of different control classes.
  for (qoCtrl* field :
       {static_cast<qoCtrl*>(&editor->noteField), static_cast<qoCtrl*>(&editor->tunedField),
        static_cast<qoCtrl*>(&editor->releaseField), static_cast<qoCtrl*>(&editor->perfSourceField),
        static_cast<qoCtrl*>(&editor->envelopeField), static_cast<qoCtrl*>(&editor->markerField)})
    EXPECT_EQ(textOf(*field), "");
  EXPECT_EQ(editor->tuningSlider.value(), 0);
  EXPECT_EQ(editor->loopCheck.value(), 0);
  EXPECT_EQ(editor->releaseCheck.value(), 0);
  EXPECT_EQ(editor->waveGainSlider.value(), 5000);  // the sound stays

  // The sound object stays intact with its displayLevel of 0.5; only the selection goes. The
  // sliders must therefore return to 0 because there is no current sound.
  editor->trackGrid().selectTrack(nullptr);
  ASSERT_EQ(editor->currentSound(), nullptr);
  ASSERT_TRUE(editor->resyncControls());
  EXPECT_EQ(editor->waveGainSlider.value(), 0);
  EXPECT_EQ(editor->pitchSlider.value(), 0);
  EXPECT_EQ(editor->fftGainSlider.value(), 0);
  EXPECT_EQ(textOf(editor->referenceField), "");
  EXPECT_EQ(textOf(editor->linearRangeField), "");
  EXPECT_EQ(textOf(editor->gridHzField), "");
  EXPECT_EQ(textOf(editor->spanField), "");
  EXPECT_EQ(editor->delayCheck.value(), 0);
  EXPECT_EQ(editor->noteLengthCell.value(), 4);
}

// One row per state of the sound and its marker: which of the marker's and
// the sound's controls may be used. A label goes with its control.
TEST_F(EdSampState, EnabledStatesFollowTheSoundAndItsMarker) {
  // A row names only the controls it is about; one in neither list is not checked. setup receives
  // the fixture, so it can change the model after baseline() has run.
  struct Case {
    const char* name;
    std::function<void(EdSampState&)> setup;
    std::vector<qoCtrl*> usable;
    std::vector<qoCtrl*> greyed;
  };
  open();
  StateEditor& e = *editor;
  // Everything a marker lock greys. The lock switch is kept out of the list because it must stay
  // usable on a locked marker, or the lock could not be taken off; a protected sound greys it too.
  std::vector<qoCtrl*> markerSettings = {
      &e.markerEnableCheck, &e.noteLabel,       &e.noteField,       &e.forkButton,
      &e.forkHoldLabel,     &e.forkHoldCheck,   &e.releaseLabel,    &e.releaseCheck,
      &e.releaseField,      &e.perfSourceLabel, &e.perfSourceField, &e.tuningLabel,
      &e.tuningSlider,      &e.tunedLabel,      &e.tunedField,      &e.loopLabel,
      &e.loopCheck,         &e.complementLabel, &e.complementCheck, &e.markerRenameButton};
  std::vector<qoCtrl*> withLock = markerSettings;
  withLock.push_back(&e.markerLock);
  // Rows come in contrasting pairs where a limit matters: FFT width code 8 greys the reference
  // frequency and 7 does not; frames in the input format allow recording, while mono frames or
  // another rate do not.
  const Case cases[] = {
      {"editable marker", [](EdSampState&) {}, withLock, {&e.envelopeLabel, &e.envelopeField}},
      {"range-locked marker",
       [](EdSampState& t) { t.marker->locked = 1; },
       {&e.markerLock},
       markerSettings},
      {"protected sound", [](EdSampState& t) { t.sound->protect = 1; }, {}, withLock},
      {"source other than OFF",
       [](EdSampState& t) { t.marker->curve.controller = 3; },
       {&e.envelopeLabel, &e.envelopeField, &e.perfSourceField},
       {&e.markerRenameButton}},
      {"pitch not followed",
       [](EdSampState& t) { t.marker->keyInfo.followPitch = 0; },
       {&e.noteField},
       {&e.tuningLabel, &e.tuningSlider, &e.tunedLabel, &e.tunedField}},
      {"position marker, no loop, no release",
       [](EdSampState& t) {
         t.marker->hasEnd = 0;
         t.marker->looped = 0;
         // With this off, the release field greys but its check box stays usable, so that release
         // can be switched on again.
         t.marker->editorFlag = 0;
       },
       {&e.releaseCheck},
       {&e.loopLabel, &e.loopCheck, &e.complementLabel, &e.complementCheck, &e.releaseField}},
      {"no marker",
       [](EdSampState& t) { t.sound->wave.currentMark = nullptr; },
       {&e.markerField, &e.markerLabel, &e.playButton},
       withLock},
      {"FFT range 20kHz",
       [](EdSampState& t) { t.sound->spectrumSettings.widthCode = 8; },
       {&e.fftRangeField, &e.fftRangeLabel},
       {&e.referenceLabel, &e.referenceField}},
      {"FFT range 10kHz",
       [](EdSampState& t) { t.sound->spectrumSettings.widthCode = 7; },
       {&e.referenceLabel, &e.referenceField},
       {}},
      {"wave data, input format",
       [](EdSampState&) {},
       {&e.volumeLabelButton, &e.volumeUpButton, &e.volumeDownButton, &e.recordDrawLabel,
        &e.recordDrawCheck, &e.recordButton, &e.pitchSlider, &e.inCheck, &e.bitsField,
        &e.fftGainSlider, &e.spanField, &e.modeChoice, &e.playButton, &e.gridPointField,
        &e.transposeCheck},
       {&e.reloadButton}},
      {"no wave data",
       [](EdSampState& t) { t.sound->wave.freeData(t.ctx); },
       {},
       {&e.volumeLabelButton, &e.volumeUpButton, &e.volumeDownButton, &e.recordDrawLabel,
        &e.recordDrawCheck, &e.recordButton}},
      {"mono frames",
       [](EdSampState& t) {
         // Same rate and length, but one channel. Only the record button greys; the volume
         // controls still have data to work on.
         ASSERT_TRUE(t.sound->wave.setFormatAndResize(t.ctx, 4000, t.ws.inFormat.rate, 1));
         ASSERT_EQ(t.sound->wave.channels(), 1);
       },
       {&e.volumeLabelButton, &e.recordDrawCheck},
       {&e.recordButton}},
      {"another rate",
       [](EdSampState& t) {
         // The type code stays that of the input, so the rate is the only difference that can grey
         // the record button.
         ASSERT_TRUE(t.sound->wave.setFormatAndResize(t.ctx, 4000, t.ws.inFormat.rate / 2,
                                                      t.ws.inFormat.typeCode()));
       },
       {&e.volumeLabelButton},
       {&e.recordButton}},
      {"external file",
       [](EdSampState& t) { t.sound->wave.externalFlag = 1; },
       {&e.reloadButton},
       {}},
      {"no sound",
       [](EdSampState& t) {
         t.editor->trackGrid().selectTrack(nullptr);
         ASSERT_EQ(t.editor->currentSound(), nullptr);
       },
       {},
       {&e.rangeLabel,      &e.linearRangeField, &e.gridHzField,    &e.pitchSlider,
        &e.inCheck,         &e.sensSlider,       &e.bitsField,      &e.fftRangeField,
        &e.fftGainSlider,   &e.fftBitsField,     &e.spanLabel,      &e.spanField,
        &e.zoomInButton,    &e.zoomAllButton,    &e.waveGainSlider, &e.modeChoice,
        &e.markerLabel,     &e.markerField,      &e.playButton,     &e.replayButton,
        &e.referenceField,  &e.gridPointField,   &e.recordButton,   &e.volumeUpButton,
        &e.markerLock,      &e.tempoLock,        &e.semitoneSpin,   &e.fineSlider,
        &e.fineResetButton, &e.delayCheck}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    baseline();
    c.setup(*this);
    // resyncControls is not called in between, so the states have to follow from the model and not
    // from what the check boxes happen to show.
    ASSERT_TRUE(e.updateEnabledStates());
    for (qoCtrl* control : c.usable) EXPECT_FALSE(control->disabled) << control->id();
    for (qoCtrl* control : c.greyed) EXPECT_TRUE(control->disabled) << control->id();
  }
}

// The tempo settings: a lock, the grid switch and the end tempo open the
// controls one after the other.
TEST_F(EdSampState, EnabledStatesFollowTheTempoSettings) {
  open();
  StateEditor& e = *editor;
  struct Case {
    const char* name;
    std::function<void(EdSampState&)> setup;
    std::vector<qoCtrl*> usable;
    std::vector<qoCtrl*> greyed;
  };
  // The groups follow the switches that open them: the grid switch opens gridControls,
  // endTempoCheck and the end controls, and the end tempo switch opens endControls.
  std::vector<qoCtrl*> gridControls = {&e.noteLengthCell, &e.startTempoField, &e.startAdjustBar,
                                       &e.beatsLabel, &e.beatsField};
  std::vector<qoCtrl*> endControls = {&e.tildeLabel, &e.endTempoField, &e.endAdjustBar};
  std::vector<qoCtrl*> all = {&e.gridLabel, &e.gridCheck, &e.tempoRenameButton, &e.endTempoCheck};
  all.insert(all.end(), gridControls.begin(), gridControls.end());
  all.insert(all.end(), endControls.begin(), endControls.end());
  std::vector<qoCtrl*> allWithLock = all;
  allWithLock.push_back(&e.tempoLock);
  // hasNext and tempoChange act apart. Without a next set only the check box is greyed, and the
  // end tempo fields stay usable as long as tempoChange is 1; without tempoChange it is the other
  // way round.
  const Case cases[] = {
      {"editable", [](EdSampState&) {}, allWithLock, {}},
      {"locked",
       [](EdSampState& t) { t.tempo->locked = 1; },
       {&e.tempoLock, &e.gridPointField},
       all},
      {"protected sound",
       [](EdSampState& t) { t.sound->protect = 1; },
       {&e.gridPointField},
       allWithLock},
      {"grid off",
       [](EdSampState& t) { t.tempo->enabled = 0; },
       {&e.gridCheck, &e.gridLabel, &e.tempoRenameButton, &e.tempoLock},
       [&] {
         std::vector<qoCtrl*> v = gridControls;
         v.insert(v.end(), endControls.begin(), endControls.end());
         v.push_back(&e.endTempoCheck);
         return v;
       }()},
      {"no end tempo",
       [](EdSampState& t) { t.tempo->tempoChange = 0; },
       {&e.endTempoCheck, &e.startTempoField},
       endControls},
      {"no next set",
       [](EdSampState& t) { t.tempo->hasNext = 0; },
       endControls,
       {&e.endTempoCheck}},
      {"no tempo settings",
       [](EdSampState& t) { t.sound->wave.currentSet = nullptr; },
       {&e.gridPointField},
       allWithLock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    baseline();
    c.setup(*this);
    ASSERT_TRUE(e.updateEnabledStates());
    for (qoCtrl* control : c.usable) EXPECT_FALSE(control->disabled) << control->id();
    for (qoCtrl* control : c.greyed) EXPECT_TRUE(control->disabled) << control->id();
  }
  // The icon bars are drawn from their own greyed flags.
  baseline();
  // baseline() has just brought back the tempo settings that the last row removed. With the grid
  // off, each button of the bar must carry the greyed flag, not just the bar its disabled state.
  tempo->enabled = 0;
  ASSERT_TRUE(e.updateEnabledStates());
  for (const auto& button : e.startAdjustBar.buttons) EXPECT_TRUE(button->greyed);
}

// ---- With the document's view settings and recorder attached

TEST_F(EdSampState, TranspositionOffGreysItsControlsButKeepsTheirValues) {
  open();
  if (!attachView()) GTEST_SKIP() << "the editor takes no view settings yet";
  doc.sweep.enabled = 1;
  doc.sweep.semitones = -7;
  doc.sweep.fine = 0.25;
  // resyncControls has to refresh the enabled states as well as the values, since both are checked
  // after this one call.
  ASSERT_TRUE(editor->resyncControls());
  EXPECT_EQ(editor->transposeCheck.value(), 1);
  EXPECT_EQ(editor->semitoneSpin.value(), -7);
  EXPECT_EQ(editor->fineSlider.value(), 2500);
  for (qoCtrl* c :
       {static_cast<qoCtrl*>(&editor->semitoneSpin), static_cast<qoCtrl*>(&editor->fineSlider),
        static_cast<qoCtrl*>(&editor->fineResetButton)})
    EXPECT_FALSE(c->disabled);

  doc.sweep.enabled = 0;
  ASSERT_TRUE(editor->resyncControls());
  EXPECT_EQ(editor->transposeCheck.value(), 0);
  // The switch itself must stay usable, or transposition could not be turned on again.
  EXPECT_FALSE(editor->transposeCheck.disabled);
  EXPECT_EQ(editor->semitoneSpin.value(), -7);
  EXPECT_EQ(editor->fineSlider.value(), 2500);
  for (qoCtrl* c :
       {static_cast<qoCtrl*>(&editor->semitoneSpin), static_cast<qoCtrl*>(&editor->fineSlider),
        static_cast<qoCtrl*>(&editor->fineResetButton)})
    EXPECT_TRUE(c->disabled);
}

TEST_F(EdSampState, ViewSettingsAndRecorderFlagsReachTheirControls) {
  open();
  if (!attachView()) GTEST_SKIP() << "the editor takes no view settings yet";
  for (int mode = 1; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    doc.sweep.mode = mode;
    ASSERT_TRUE(editor->updateEnabledStates());
    // Only mode 1 leaves the delay check box and its label usable.
    EXPECT_EQ(editor->delayCheck.disabled, mode != 1);
    EXPECT_EQ(editor->delayLabel.disabled, mode != 1);
  }
  doc.perfMode.modeFlag = 1;
  // flagA belongs to the analyser tab and flagB to the FFT tab; they are set differently so that
  // swapping them fails.
  doc.sweep.flagA = 1;
  doc.sweep.flagB = 0;
  ASSERT_TRUE(editor->resyncControls());
  EXPECT_EQ(editor->recordDrawCheck.value(), 1);
  if (editor->tabBar.button(suGuiwEdSamp::kAnalyserTabId)) {
    EXPECT_TRUE(editor->tabBar.isChecked(suGuiwEdSamp::kAnalyserTabId));
    EXPECT_FALSE(editor->tabBar.isChecked(suGuiwEdSamp::kFftTabId));
  }
  doc.perfMode.modeFlag = 0;
  ASSERT_TRUE(editor->resyncControls());
  EXPECT_EQ(editor->recordDrawCheck.value(), 0);
}

// "更新" only while the FFT row is shown and the sound's FFT is out of date.
TEST_F(EdSampState, FftRunNeedsTheRowShownAndAnOutdatedFft) {
  open();
  if (!attachView()) GTEST_SKIP() << "the editor takes no view settings yet";
  // The sound's FFT is out of date from the start, so in the first check only the hidden row can
  // grey the button. Then the row is shown, and last the FFT is marked up to date, changing one
  // condition at a time.
  sound->spectrumSettings.changed = 1;
  doc.sweep.flagB = 0;
  ASSERT_TRUE(editor->updateEnabledStates());
  EXPECT_TRUE(editor->fftRunButton.disabled);
  doc.sweep.flagB = 1;
  if (!editor->fftAvailable()) GTEST_SKIP() << "the FFT state is not read yet";
  ASSERT_TRUE(editor->updateEnabledStates());
  EXPECT_FALSE(editor->fftRunButton.disabled);
  sound->spectrumSettings.changed = 0;
  ASSERT_TRUE(editor->updateEnabledStates());
  EXPECT_TRUE(editor->fftRunButton.disabled);
}

// A real recording of the document's recorder: nearly everything greys at
// once; stopping it, drawing, the display gains stay; the analyser rows
// keep what they had.
TEST_F(EdSampState, RecordingGreysAllButStopDrawAndTheDisplayGains) {
  open();
  if (!attachView()) GTEST_SKIP() << "the editor takes no view settings yet";
  StateEditor& e = *editor;
  // States set by hand, one greyed and one usable, to tell "left alone" from "set": both must be
  // unchanged after the update. The record button is greyed first, so the update has to enable it
  // actively for stopping.
  e.pitchSlider.setDisabled(true);
  e.inCheck.setDisabled(false);
  e.recordButton.setDisabled(true);
  ASSERT_TRUE(doc.perfMode.startRecording(ws.inFormat.rate, ws.inFormat.typeCode(), nullptr,
                                          nullptr, 0, 0, 0));
  ASSERT_TRUE(e.isRecording());
  ASSERT_TRUE(e.updateEnabledStates());
  for (qoCtrl* c : std::vector<qoCtrl*>{
           &e.delayCheck,       &e.modeChoice,      &e.fftRangeField,     &e.referenceField,
           &e.fftRunButton,     &e.spanLabel,       &e.spanField,         &e.zoomInButton,
           &e.zoomOutButton,    &e.zoomAllButton,   &e.volumeLabelButton, &e.volumeUpButton,
           &e.volumeDownButton, &e.reloadButton,    &e.transposeCheck,    &e.semitoneSpin,
           &e.fineSlider,       &e.fineResetButton, &e.playButton,        &e.replayButton,
           &e.markerField,      &e.markerLock,      &e.markerEnableCheck, &e.markerRenameButton,
           &e.noteField,        &e.tuningSlider,    &e.tunedField,        &e.forkButton,
           &e.forkHoldCheck,    &e.loopCheck,       &e.complementCheck,   &e.releaseCheck,
           &e.releaseField,     &e.perfSourceField, &e.envelopeField,     &e.gridCheck,
           &e.gridPointField,   &e.tempoLock,       &e.tempoRenameButton, &e.noteLengthCell,
           &e.startTempoField,  &e.startAdjustBar,  &e.endTempoCheck,     &e.endTempoField,
           &e.endAdjustBar,     &e.beatsField})
    EXPECT_TRUE(c->disabled) << c->id();
  for (qoCtrl* c :
       std::vector<qoCtrl*>{&e.fftGainSlider, &e.fftSensSlider, &e.waveGainLabel, &e.waveGainSlider,
                            &e.recordButton, &e.recordDrawLabel, &e.recordDrawCheck})
    EXPECT_FALSE(c->disabled) << c->id();
  EXPECT_TRUE(e.pitchSlider.disabled);
  EXPECT_FALSE(e.inCheck.disabled);

  // Ended: the sound's rules again.
  doc.perfMode.recorder.finished.store(true);
  ASSERT_FALSE(e.isRecording());
  ASSERT_TRUE(e.updateEnabledStates());
  // This slider was greyed by hand before the recording, so finding it usable shows that the
  // sound's rules have been applied to the analyser rows again.
  EXPECT_FALSE(e.pitchSlider.disabled);
  EXPECT_FALSE(e.playButton.disabled);
  EXPECT_FALSE(e.markerField.disabled);
}

}  // namespace edsampstatetest
