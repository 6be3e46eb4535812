// The sampler editor's controls in a real window: which exist and are
// placed for each kind, how the rows share the height as the analyser, the
// FFT row and the edit mode change, presses reaching only the placed
// controls, the fixed drop lists, and the waiting text while busy.
#include "suGuiwEdSamp.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "qocGuiSkin.h"
#include "suGuiwModelGrid.h"
#include "suGuiwTrackGrid.h"
#include "suPerfMode.h"
#include "suPresetStore.h"
#include "suSamplerTestDocument.h"
#include "suSweep.h"
#include "suWs.h"

namespace edsamplayouttest {

using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// The editor with the commands that reach its window counted.
class CommandLog : public suGuiwEdSamp {
public:
  explicit CommandLog(int kind) : suGuiwEdSamp(kind) { ++live(); }
  ~CommandLog() override { --live(); }
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return suGuiwEdSamp::controlsCommand(window, wParam, lParam);
  }
  static int& live() {
    static int n = 0;
    return n;
  }
  std::vector<int> commands;
};

class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
  muiMain* before = nullptr;
};

class EdSampLayout : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(qocGuiSkin::createGlobal());
    // The note-length strip: nine cells of 18 rows, 22 wide.
    solidImage(*qocGuiSkin::instance()->picture(qocGuiSkinPictures::kNoteLengths), 22, 9 * 18,
               Rgb{200, 200, 200});
    // The keyboard's key strip gives it its height.
    qocGuiSkin* skin = qocGuiSkin::instance();
    solidImage(*skin->picture(18), 113, 64, Rgb{250, 250, 250});
    ASSERT_TRUE(qocGuiSkin::setSlot(skin->darkStyle, qoColorSet::kSoundKeys + 1, skin->picture(18)));
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
  }
  void TearDown() override {
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pumpRounds();
      qoTestClock::advance(10000);
      qoWin::flushDeleteQueue();
      if (CommandLog::live() == 0) editor = nullptr;
    }
    owner.destroyWindow();
    pumpRounds();
    qoWinDeleteQueue::destroy();
    qocGuiSkin::destroyGlobal();
  }
  // The editor over its document's view settings, its controls made and
  // placed.
  void open(int kind) {
    editor = new CommandLog(kind);
    ASSERT_TRUE(editor->attachSampleData(&view, &recorder));
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
    ASSERT_TRUE(editor->createControls());
    ASSERT_TRUE(editor->fillDropLists());
    ASSERT_TRUE(editor->layoutControls());
    g = editor->look->layout.cellGap;
    h = editor->look->layout.rowHeight;
    inner = editor->clientRect.height - 2 * g;
  }
  // The window goes and the editor frees itself through the queue.
  void close() {
    editor->destroyWindow();
    pumpRounds();
    qoTestClock::advance(10000);
    qoWin::flushDeleteQueue();
    ASSERT_EQ(CommandLog::live(), 0);
    editor = nullptr;
  }
  void relayout(int mode, bool analyserRow, bool fftRow) {
    view.mode = mode;
    view.flagA = analyserRow ? 1 : 0;
    view.flagB = fftRow ? 1 : 0;
    ASSERT_TRUE(editor->layoutControls());
  }
  int pressAt(int x, int y) {
    qoCtrlEvent event;
    event.pointerId = qoCtrlEvent::kMousePointer;
    event.kind = qoCtrlEvent::kPress;
    event.x = x;
    event.y = y;
    event.button = 1;
    event.primary = true;
    event.window = editor;
    return editor->controlsPointerDown(&event);
  }
  static int centreX(const qoCtrl& c) { return c.rect.x + c.rect.width / 2; }
  static int centreY(const qoCtrl& c) { return c.rect.y + c.rect.height / 2; }

  qoTestClock clock;
  Host host;
  qoWin owner;
  suSweep view;
  suPerfMode recorder;
  CommandLog* editor = nullptr;
  int g = 0, h = 0, inner = 0;
};

// ---- Which controls each kind places (marker mode, no analyser, no FFT)

struct KindRow {
  int kind;
  std::vector<int> tabs;  // in bar order
  bool fork, enable, note, tuning, loop, perf, release, rename, keyboard, markerRow;
  int modeCells;
};

TEST_F(EdSampLayout, EachKindPlacesTheControlsOfItsFlags) {
  const KindRow rows[] = {
      {3, {1463, 1465}, false, false, false, false, true, false, false, true, false, true, 4},
      {4, {1462, 1461}, false, false, false, false, false, false, false, false, false, false, 2},
      {5, {1463, 1465, 1462, 1461}, true, true, true, true, true, false, true, false, true, true, 2},
      {6, {1463, 1465, 1462, 1461}, false, true, false, false, true, true, true, true, true, true, 2},
      {7, {1462, 1461}, false, false, false, false, false, false, false, false, false, false, 2},
      {9, {}, false, false, false, false, false, false, false, false, false, false, 2},
  };
  for (const KindRow& r : rows) {
    SCOPED_TRACE(r.kind);
    open(r.kind);
    std::vector<int> tabs;
    for (const auto& b : editor->tabBar.buttons) tabs.push_back(b->id);
    EXPECT_EQ(tabs, r.tabs);
    EXPECT_EQ(editor->isShown(&editor->forkButton), r.fork);
    EXPECT_EQ(editor->isShown(&editor->forkHoldCheck), r.fork);
    EXPECT_EQ(editor->isShown(&editor->markerEnableCheck), r.enable);
    EXPECT_EQ(editor->isShown(&editor->noteField), r.note);
    EXPECT_EQ(editor->isShown(&editor->tuningSlider), r.tuning);
    EXPECT_EQ(editor->isShown(&editor->tunedField), r.tuning);
    EXPECT_EQ(editor->isShown(&editor->loopCheck), r.loop);
    EXPECT_EQ(editor->isShown(&editor->complementCheck), r.loop);
    EXPECT_EQ(editor->isShown(&editor->perfSourceField), r.perf);
    EXPECT_EQ(editor->isShown(&editor->envelopeField), r.perf);
    EXPECT_EQ(editor->isShown(&editor->releaseField), r.release);
    EXPECT_EQ(editor->isShown(&editor->markerRenameButton), r.rename);
    EXPECT_EQ(editor->isShown(&editor->keyboard()), r.keyboard);
    EXPECT_EQ(editor->hasMarkerRow(), r.markerRow);
    EXPECT_EQ(static_cast<int>(editor->modeChoice.cells.size()), r.modeCells);
    // Every kind has the list, the display and transport rows and the
    // marker choice in marker mode; no analyser, FFT or tempo control.
    for (qoCtrl* c : {static_cast<qoCtrl*>(&editor->trackGrid()), static_cast<qoCtrl*>(&editor->soundButtons),
                      static_cast<qoCtrl*>(&editor->spanField), static_cast<qoCtrl*>(&editor->modeChoice),
                      static_cast<qoCtrl*>(&editor->wavePane), static_cast<qoCtrl*>(&editor->playButton),
                      static_cast<qoCtrl*>(&editor->semitoneSpin), static_cast<qoCtrl*>(&editor->recordButton),
                      static_cast<qoCtrl*>(&editor->markerField), static_cast<qoCtrl*>(&editor->markerLock)})
      EXPECT_TRUE(editor->isShown(c)) << c->elementId;
    for (qoCtrl* c : {static_cast<qoCtrl*>(&editor->analyser), static_cast<qoCtrl*>(&editor->linearRangeField),
                      static_cast<qoCtrl*>(&editor->delayCheck), static_cast<qoCtrl*>(&editor->fftRunButton),
                      static_cast<qoCtrl*>(&editor->gridPointField), static_cast<qoCtrl*>(&editor->beatsField),
                      static_cast<qoCtrl*>(&editor->startAdjustBar)})
      EXPECT_FALSE(editor->isShown(c)) << c->elementId;
    EXPECT_EQ(editor->shownControl(suGuiwEdSamp::kPlayId), &editor->playButton);
    EXPECT_EQ(editor->shownControl(suGuiwEdSamp::kFftRunId), nullptr);
    close();
  }
}

// The grid modes exist only where the kind has the tempo grid: a kind
// without it lays a stored grid mode out as the marker mode.
TEST_F(EdSampLayout, GridModesShowTheTempoRowOnlyWithTheTempoGrid) {
  open(3);
  relayout(3, false, false);
  for (qoCtrl* c : {static_cast<qoCtrl*>(&editor->gridCheck), static_cast<qoCtrl*>(&editor->gridPointField),
                    static_cast<qoCtrl*>(&editor->tempoLock), static_cast<qoCtrl*>(&editor->noteLengthCell),
                    static_cast<qoCtrl*>(&editor->startTempoField), static_cast<qoCtrl*>(&editor->startAdjustBar),
                    static_cast<qoCtrl*>(&editor->endTempoCheck), static_cast<qoCtrl*>(&editor->endAdjustBar),
                    static_cast<qoCtrl*>(&editor->beatsField)})
    EXPECT_TRUE(editor->isShown(c)) << c->elementId;
  EXPECT_FALSE(editor->isShown(&editor->markerField));
  EXPECT_FALSE(editor->isShown(&editor->loopCheck));
  EXPECT_EQ(editor->beatsField.rect.y, editor->gridCheck.rect.y);
  EXPECT_GT(editor->beatsField.rect.y, editor->playButton.rect.y);
  relayout(1, false, false);
  EXPECT_TRUE(editor->isShown(&editor->markerField));
  EXPECT_FALSE(editor->isShown(&editor->beatsField));
  close();

  open(5);
  relayout(4, false, false);
  EXPECT_TRUE(editor->isShown(&editor->markerField));
  EXPECT_TRUE(editor->isShown(&editor->tuningSlider));
  EXPECT_FALSE(editor->isShown(&editor->gridCheck));
  EXPECT_FALSE(editor->isShown(&editor->noteLengthCell));
}

// ---- Rows and heights

TEST_F(EdSampLayout, AnalyserAndFftRowsShareTheGraphicsHeight) {
  open(3);  // a kind with the marker row: 3 rows without the FFT row
  struct Case {
    bool analyserRow, fftRow;
    int rows;
    int strip;  // -1: the strip is not placed
  };
  const int analyserRows = 2 * h + 3 * g;
  const Case cases[] = {
      {false, false, 3, -1}, {true, false, 3, 0}, {true, true, 4, 100}, {false, true, 4, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.analyserRow << c.fftRow);
    relayout(2, c.analyserRow, c.fftRow);
    const int graphics = inner - c.rows * (h + g);
    int wave = graphics;
    if (c.analyserRow) wave = c.fftRow ? graphics - analyserRows - 100 : 120;
    EXPECT_EQ(editor->waveAreaHeight(), wave);
    EXPECT_EQ(editor->wavePane.rect.height, wave);
    EXPECT_EQ(editor->isShown(&editor->analyser), c.analyserRow);
    EXPECT_EQ(editor->isShown(&editor->pitchSlider), c.analyserRow);
    EXPECT_EQ(editor->isShown(&editor->fftGainSlider), c.fftRow);
    if (c.analyserRow) {
      const int strip = c.fftRow ? 100 : graphics - analyserRows - 120;
      EXPECT_EQ(editor->analyser.rect.height, strip);
      // Two rows above the strip, the display row below it.
      EXPECT_EQ(editor->analyser.rect.y, g + 2 * (h + g));
      EXPECT_EQ(editor->spanField.rect.y, editor->analyser.rect.y + strip + g);
    } else {
      EXPECT_EQ(editor->spanField.rect.y, g);
    }
    // The rows fill the height to its end: the settings row is the last.
    EXPECT_EQ(editor->loopCheck.rect.y + h, g + inner);
    EXPECT_EQ(editor->playButton.rect.y, editor->wavePane.rect.y + wave + g);
  }
}

// The keyboard takes its height off the bottom of the right area, one gap
// wider than it.
TEST_F(EdSampLayout, KeyboardStandsBelowTheRowsAtItsPreferredHeight) {
  open(5);
  const int keys = editor->keyboard().preferredHeight(nullptr);
  ASSERT_GT(keys, 0);
  EXPECT_EQ(editor->keyboardHeight(), keys);
  const qoRect& k = editor->keyboard().rect;
  EXPECT_EQ(k.height, keys);
  EXPECT_EQ(k.y + k.height, g + inner);
  EXPECT_EQ(k.x, editor->wavePane.rect.x);
  EXPECT_EQ(k.width, editor->wavePane.rect.width + g);
  EXPECT_EQ(editor->noteField.rect.y + h, k.y);
  EXPECT_EQ(editor->waveAreaHeight(), inner - keys - 3 * (h + g));
}

// The left column: the list over a 30-pixel line with the button strip and
// the tab bar at its right end.
TEST_F(EdSampLayout, TheListColumnEndsInTheButtonStripAndTheTabBar) {
  open(6);
  const qoRect& list = editor->trackGrid().rect;
  EXPECT_EQ(list.x, g);
  EXPECT_EQ(list.y, g);
  EXPECT_EQ(list.height, inner - 30 - g);
  const qoRect& strip = editor->soundButtons.rect;
  const qoRect& tabs = editor->tabBar.rect;
  EXPECT_EQ(strip.y, g + inner - 30);
  EXPECT_EQ(tabs.y, strip.y);
  EXPECT_EQ(strip.x + strip.width, tabs.x);
  EXPECT_EQ(tabs.x + tabs.width, g + list.width);
  EXPECT_EQ(editor->wavePane.rect.x, g + list.width + g);
  EXPECT_EQ(editor->wavePane.rect.x + editor->wavePane.rect.width, editor->clientRect.width - g);
}

// Marker controls stand on the settings row where the kind has one, on the
// transport row otherwise.
TEST_F(EdSampLayout, MarkerControlsStandOnTheSettingsRowOrTheTransportRow) {
  struct Case {
    int kind;
    int mode;
    bool onSettingsRow;
  };
  const Case cases[] = {{5, 2, true}, {5, 1, true}, {4, 2, false}, {4, 1, false}, {7, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.mode);
    open(c.kind);
    relayout(c.mode, false, false);
    const int transportY = editor->playButton.rect.y;
    EXPECT_EQ(editor->markerField.rect.y, c.onSettingsRow ? transportY + h + g : transportY);
    EXPECT_EQ(editor->markerLock.rect.y, editor->markerField.rect.y);
    if (c.onSettingsRow) {
      EXPECT_EQ(editor->markerField.rect.y, editor->noteField.rect.y);
      // The enable check comes between the label and the choice.
      EXPECT_EQ(editor->markerEnableCheck.rect.x + 24, editor->markerField.rect.x);
    } else {
      // After "再生" 60 and "♪" 30 and a gap.
      EXPECT_EQ(editor->markerLabel.rect.x, editor->playButton.rect.x + 90 + g);
      EXPECT_EQ(editor->waveAreaHeight(), inner - 2 * (h + g));
    }
    close();
  }
}

// Both "範囲" fields take the one place after the label: the linear while
// the scale is linear, the logarithmic while it is logarithmic.
TEST_F(EdSampLayout, LinearAndLogRangeFieldsShareOnePlace) {
  suWs ws;
  ws.startUp(0);
  suSamplerTest::CountingDocument doc;
  doc.header.kind = suPresetStore::kindWork;
  suVarSet* normal = nullptr;
  suVarSet* other = nullptr;
  std::vector<suPerfItem*> tracks;
  suSamplerTest::addVariationsAndTracks(doc, normal, other, tracks);
  editor = new CommandLog(3);
  ASSERT_TRUE(editor->attachSampleData(&view, &recorder));
  ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
  ASSERT_TRUE(editor->open(owner));
  pumpRounds();
  ASSERT_NE(editor->currentSound(), nullptr);
  ASSERT_TRUE(editor->setLogScale(false));
  relayout(2, true, false);
  ASSERT_TRUE(editor->isShown(&editor->linearRangeField));
  EXPECT_FALSE(editor->isShown(&editor->logRangeField));
  const qoRect place = editor->linearRangeField.rect;
  EXPECT_EQ(place.x, editor->rangeLabel.rect.x + 35);
  EXPECT_EQ(place.width, 80);
  ASSERT_TRUE(editor->setLogScale(true));
  relayout(2, true, false);
  EXPECT_TRUE(editor->isShown(&editor->logRangeField));
  EXPECT_FALSE(editor->isShown(&editor->linearRangeField));
  const qoRect& logPlace = editor->logRangeField.rect;
  EXPECT_EQ(logPlace.x, place.x);
  EXPECT_EQ(logPlace.y, place.y);
  EXPECT_EQ(logPlace.width, place.width);
  close();
}

// ---- Creation

TEST_F(EdSampLayout, ControlsTakeTheirIdsCaptionsAndIcons) {
  open(3);
  qoBitmap* icons = qocGuiSkin::instance()->picture(33);
  // The tab bar: icons 1 and 2 of the 20-pixel strip, inset 3, gap 1.
  ASSERT_EQ(editor->tabBar.buttons.size(), 2u);
  EXPECT_EQ(editor->tabBar.buttons[0]->iconIndex, 1);
  EXPECT_EQ(str(editor->tabBar.buttons[0]->text), "ｱﾅﾗｲｻﾞ");
  EXPECT_EQ(editor->tabBar.buttons[1]->iconIndex, 2);
  EXPECT_EQ(str(editor->tabBar.buttons[1]->text), "FFT");
  EXPECT_EQ(editor->tabBar.strip, icons);
  EXPECT_EQ(editor->tabBar.iconWidth, 20);
  EXPECT_EQ(editor->tabBar.iconHeight, 20);
  EXPECT_EQ(editor->tabBar.iconInset, 3);
  EXPECT_EQ(editor->tabBar.gap, 1);
  EXPECT_EQ(editor->tabBar.verticalMargin, 0);
  // The tempo adjustment bars: one button each, icon 5, inset 0.
  struct Bar {
    suGuiwIconBar* bar;
    int id;
    const char* text;
  } bars[] = {{&editor->startAdjustBar, 1527, "開始ﾃﾝﾎﾟ調整"}, {&editor->endAdjustBar, 1528, "終了ﾃﾝﾎﾟ調整"}};
  for (const Bar& b : bars) {
    ASSERT_EQ(b.bar->buttons.size(), 1u);
    EXPECT_EQ(b.bar->buttons[0]->id, b.id);
    EXPECT_EQ(b.bar->buttons[0]->iconIndex, 5);
    EXPECT_EQ(str(b.bar->buttons[0]->text), b.text);
    EXPECT_EQ(b.bar->iconInset, 0);
  }
  // The note-length picker: cells of the strip's width, 18 high, cell 4.
  EXPECT_EQ(editor->noteLengthCell.cellWidth, 22);
  EXPECT_EQ(editor->noteLengthCell.cellHeight, 18);
  EXPECT_EQ(editor->noteLengthCell.count, 9);
  EXPECT_EQ(editor->noteLengthCell.value(), 4);
  // The mode cells in their order, the grid's two with the tempo grid.
  std::vector<int> cells;
  for (const auto& c : editor->modeChoice.cells) cells.push_back(c->id);
  EXPECT_EQ(cells, (std::vector<int>{1448, 1447, 1449, 1450}));
  EXPECT_EQ(str(editor->modeChoice.cells[1]->text), "時刻指定");
  // The button strip.
  for (int id : {1451, 1453, 1454}) EXPECT_NE(editor->soundButtons.elementById(id), nullptr) << id;
  EXPECT_EQ(str(static_cast<qoCtrlType3*>(editor->soundButtons.elementById(1453))->label), "複製");
  // Press-and-release buttons, the spin's range, the sliders' unit forms.
  EXPECT_TRUE(editor->playButton.notifyPress);
  EXPECT_TRUE(editor->replayButton.notifyPress);
  EXPECT_TRUE(editor->forkButton.notifyPress);
  EXPECT_FALSE(editor->zoomInButton.notifyPress);
  EXPECT_EQ(editor->semitoneSpin.minValue, -48);
  EXPECT_EQ(editor->semitoneSpin.maxValue, 48);
  EXPECT_EQ(editor->semitoneSpin.value(), 0);
  EXPECT_EQ(editor->semitoneSpin.elementId, 1484);
  struct Slider {
    suGuiwSlider* slider;
    int id;
    int minimum;
  } sliders[] = {{&editor->fineSlider, 1486, -10000},    {&editor->sensSlider, 1441, 0},
                 {&editor->fftSensSlider, 1492, 0},      {&editor->fftGainSlider, 1491, -10000},
                 {&editor->waveGainSlider, 1468, -10000}, {&editor->tuningSlider, 1504, -10000}};
  for (const Slider& s : sliders) {
    EXPECT_EQ(s.slider->elementId, s.id);
    EXPECT_EQ(s.slider->minimum(), s.minimum) << s.id;
    EXPECT_EQ(s.slider->maximum(), 10000) << s.id;
  }
  EXPECT_TRUE(editor->tuningSlider.notifyPressRelease);
  struct Caption {
    qoCtrlType3* button;
    int id;
    const char* text;
  } captions[] = {{&editor->playButton, 1477, "再生"},       {&editor->replayButton, 1480, "♪"},
                  {&editor->recordButton, 1469, "録音(全体)"}, {&editor->reloadButton, 2041, "再読込"},
                  {&editor->fftRunButton, 1493, "更新"},     {&editor->forkButton, 1506, "音叉"}};
  for (const Caption& c : captions) {
    EXPECT_EQ(str(c.button->label), c.text);
    EXPECT_EQ(c.button->elementId, c.id) << c.text;
  }
  for (const auto& l : {std::make_pair(&editor->spanLabel, "表示区間"),
                        std::make_pair(&editor->loopLabel, "ﾙｰﾌﾟ再生を行う"),
                        std::make_pair(&editor->tildeLabel, "～")})
    EXPECT_EQ(str(l.first->text()), l.second);
  EXPECT_EQ(editor->wavePane.elementId, 1497);
  EXPECT_EQ(editor->wavePane.stripWidth(), 0);
  EXPECT_EQ(editor->analyser.elementId, 1442);
  EXPECT_EQ(editor->keyboard().elementId, 1513);
}

TEST_F(EdSampLayout, FixedDropListsHoldTheirKeysAndTexts) {
  open(5);
  struct Row {
    qoWinDropList* list;
    int count;
    int firstKey;
    const char* firstText;
    int lastKey;
    const char* lastText;
  };
  const Row rows[] = {
      {&editor->linearRangeList, 8, 1, "100Hz", 8, "20kHz"},
      {&editor->fftRangeList, 8, 1, "100Hz", 8, "20kHz"},
      {&editor->logRangeList, 8, 1, "1 oct", 8, "8 oct"},
      {&editor->analyserBitsList, 5, 8, "8", 12, "12"},
      {&editor->fftBitsList, 5, 8, "8", 12, "12"},
      {&editor->perfSourceList, 5, 0, "OFF", 4, "ﾄｰﾝ"},
      {&editor->envelopeList, 3, 1, "弱", 3, "強"},
      {&editor->recordSourceList, 2, 1, "INPUT", 2, "OUTPUT"},
      {&editor->beatsList, 32, 1, "1", 32, "32"},
      {&editor->noteLengthList, 9, 0, "全音符", 8, "１６分音符"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.firstText);
    const qoChoiceList& c = r.list->choices;
    ASSERT_EQ(c.count(), r.count);
    EXPECT_EQ(str(c.valueAt(0)), std::to_string(r.firstKey));
    EXPECT_EQ(str(c.labelAt(0)), r.firstText);
    EXPECT_EQ(str(c.valueAt(r.count - 1)), std::to_string(r.lastKey));
    EXPECT_EQ(str(c.labelAt(r.count - 1)), r.lastText);
  }
  EXPECT_EQ(str(editor->linearRangeList.choices.labelForValue(4)), "1kHz");
  EXPECT_EQ(str(editor->noteLengthList.choices.labelForValue(3)), "４分音符(付点)");
  EXPECT_EQ(str(editor->perfSourceList.choices.labelForValue(2)), "ｱｸｾﾝﾄ");
  // The notes: every MIDI number, with the note text of that number.
  ASSERT_EQ(editor->noteList.choices.count(), 128);
  for (int note : {0, 60, 127}) {
    EXPECT_EQ(str(editor->noteList.choices.valueAt(note)), std::to_string(note));
    EXPECT_EQ(str(editor->noteList.choices.labelAt(note)), str(suGuiwEdSamp::noteText(note)));
  }
  // Filled again, the lists do not grow.
  ASSERT_TRUE(editor->fillDropLists());
  EXPECT_EQ(editor->beatsList.choices.count(), 32);
  EXPECT_EQ(editor->noteList.choices.count(), 128);
}

// A choice opens under its field at the marked key; the chosen row comes
// back as the field's command.
TEST_F(EdSampLayout, AChoiceOpensUnderItsFieldAndSendsItsRow) {
  open(3);
  relayout(3, false, false);
  ASSERT_TRUE(editor->isShown(&editor->beatsField));
  editor->beatsField.setDisabled(false);
  ASSERT_TRUE(editor->openChoice(editor->beatsList, editor->beatsField, 1529, 4));
  ASSERT_NE(editor->beatsList.hwnd, nullptr);
  EXPECT_EQ(editor->beatsList.markedRow, 3);
  RECT list;
  GetWindowRect(editor->beatsList.hwnd, &list);
  POINT below = {editor->beatsField.rect.x, editor->beatsField.rect.y + editor->beatsField.rect.height};
  ClientToScreen(editor->hwnd, &below);
  EXPECT_GE(list.top, below.y - 2);
  EXPECT_LE(list.top, below.y + 2);
  // The first row chosen with a real click.
  const int rowY = editor->beatsList.rowHeight / 2;
  SendMessageA(editor->beatsList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, rowY));
  SendMessageA(editor->beatsList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, rowY));
  SendMessageA(editor->beatsList.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, rowY));
  pumpRounds();
  EXPECT_NE(std::find(editor->commands.begin(), editor->commands.end(), 1529), editor->commands.end());
  if (editor->beatsList.hwnd) editor->beatsList.destroyWindow();
  // Nothing opens for a disabled field.
  editor->beatsField.setDisabled(true);
  EXPECT_FALSE(editor->openChoice(editor->beatsList, editor->beatsField, 1529, 4));
  EXPECT_EQ(editor->beatsList.hwnd, nullptr);
}

// ---- The pointer reaches placed controls only

TEST_F(EdSampLayout, APressReachesAShownControlAndNotAHiddenOne) {
  open(3);
  // A real click on a tab reaches the window as the tab's command.
  relayout(2, false, false);
  suGuiwIconBarItem* tab = editor->tabBar.button(1465);
  ASSERT_NE(tab, nullptr);
  editor->commands.clear();
  const int tx = tab->area.x + tab->area.width / 2, ty = tab->area.y + tab->area.height / 2;
  POINT at = {tx, ty};
  ClientToScreen(editor->hwnd, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(editor->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(tx, ty));
  SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tx, ty));
  SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(tx, ty));
  pumpRounds();
  EXPECT_NE(std::find(editor->commands.begin(), editor->commands.end(), 1465), editor->commands.end());

  // In a grid mode the beats field sits at the end of the settings row and
  // opens its list.
  relayout(3, false, false);
  editor->beatsField.setDisabled(false);
  const int bx = centreX(editor->beatsField), by = centreY(editor->beatsField);
  EXPECT_NE(pressAt(bx, by), 0);
  EXPECT_NE(editor->beatsList.hwnd, nullptr);
  if (editor->beatsList.hwnd) editor->beatsList.destroyWindow();
  pumpRounds();

  // In marker mode the row ends before that point: the field keeps its
  // old place but is not placed, so the press there finds nothing.
  relayout(2, false, false);
  ASSERT_FALSE(editor->isShown(&editor->beatsField));
  editor->beatsField.setDisabled(false);
  ASSERT_TRUE(editor->beatsField.hitTest(bx, by));
  editor->commands.clear();
  EXPECT_EQ(pressAt(bx, by), 0);
  pumpRounds();
  EXPECT_EQ(editor->beatsList.hwnd, nullptr);
  EXPECT_TRUE(editor->commands.empty());
}

// The wheel scrolls what the pointer is over: the list scrolls its rows;
// over the waveform without a sound nothing moves.
TEST_F(EdSampLayout, TheWheelScrollsTheListUnderThePointer) {
  open(3);
  suPerfItemList sounds;
  for (int i = 0; i < 40; ++i) sounds.append(new suPerfItem());
  ASSERT_TRUE(editor->trackGrid().setSources(&sounds, nullptr, editor));
  editor->trackGrid().reload();
  relayout(2, false, false);
  auto pointAtControl = [&](const qoCtrl& c) {
    POINT at = {centreX(c), centreY(c)};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
  };
  pointAtControl(editor->trackGrid());
  EXPECT_NE(editor->controlsWheel(2), 0);
  const int scrolled = editor->trackGrid().vertical.position;
  EXPECT_GT(scrolled, 0);
  pointAtControl(editor->wavePane);
  EXPECT_EQ(editor->controlsWheel(2), 0);
  EXPECT_EQ(editor->trackGrid().vertical.position, scrolled);
  ASSERT_TRUE(editor->trackGrid().setSources(nullptr, nullptr, editor));
}

// ---- Busy

TEST_F(EdSampLayout, WhileBusyOnlyTheWaitingTextIsDrawnAndThePointerIsIgnored) {
  open(3);
  // Without a sound most labels are greyed: ink is what differs from the
  // window's background.
  const COLORREF back = editor->look->colour(qoColorSet::kSoundBackground);
  const int w = editor->clientRect.width, hh = editor->clientRect.height;
  auto inkIn = [&](qoBitmap& surface, const qoRect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) n += colourOf(pixelAt(surface, x, y)) != back;
    return n;
  };
  const qoRect waiting(8, 8, 140, 20);
  const qoRect span = editor->spanLabel.rect;
  qoBitmap surface;
  surface.create(w, hh);
  ASSERT_TRUE(editor->drawContent(surface));
  EXPECT_GT(inkIn(surface, span), 5);

  // The mode cells carry their captions.
  ASSERT_EQ(editor->modeChoice.cells.size(), 4u);
  EXPECT_GT(inkIn(surface, editor->modeChoice.cells[1]->area), 5);

  ASSERT_TRUE(editor->setBusy(true));
  EXPECT_TRUE(editor->busy());
  surface.create(w, hh);
  ASSERT_TRUE(editor->drawContent(surface));
  EXPECT_GT(inkIn(surface, waiting), 20);
  EXPECT_EQ(inkIn(surface, span), 0);
  EXPECT_EQ(inkIn(surface, editor->playButton.rect), 0);

  suGuiwIconBarItem* tab = editor->tabBar.button(1463);
  ASSERT_NE(tab, nullptr);
  const int tx = tab->area.x + tab->area.width / 2, ty = tab->area.y + tab->area.height / 2;
  editor->commands.clear();
  EXPECT_EQ(pressAt(tx, ty), 0);
  pumpRounds();
  EXPECT_TRUE(editor->commands.empty());
  EXPECT_EQ(editor->controlsWheel(1), 0);

  ASSERT_TRUE(editor->setBusy(false));
  EXPECT_NE(pressAt(tx, ty), 0);
  pumpRounds();
  EXPECT_NE(std::find(editor->commands.begin(), editor->commands.end(), 1463), editor->commands.end());
}

}  // namespace edsamplayouttest

// ---- A user's presses in the real window over a started workstation

#include "suEdSampAudioFixture.h"

namespace edsamplayoutuse {

using edsampaudio::SamplerWindow;

class EdSampLayoutUse : public SamplerWindow {
protected:
  // A real click (press, then release) at the centre of a placed control.
  void press(const qoCtrl& c) { down(c), up(c); }
  void down(const qoCtrl& c) { send(c, WM_LBUTTONDOWN, MK_LBUTTON); }
  void up(const qoCtrl& c) { send(c, WM_LBUTTONUP, 0); }
  void send(const qoCtrl& c, UINT msg, WPARAM keys) {
    ASSERT_GT(c.rect.width, 0);
    const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
    POINT at = {x, y};
    ClientToScreen(editor->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(editor->hwnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
    SendMessageA(editor->hwnd, msg, keys, MAKELPARAM(x, y));
    sucontrols::pumpRounds();
  }
  // A click on a row of an open drop list.
  void chooseRow(qoWinDropList& list, int row) {
    ASSERT_NE(list.hwnd, nullptr);
    const int y = row * list.rowHeight + list.rowHeight / 2 + 1;
    SendMessageA(list.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
    SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    SendMessageA(list.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, y));
    sucontrols::pumpRounds();
  }
};

// Add a sound, zoom in, audition while held, choose a display span: each
// through the control the user presses.
TEST_F(EdSampLayoutUse, AddZoomPlayAndSpanThroughThePresses) {
  suPerfItem* first = addSound("first", 2.0);
  ASSERT_NE(first, nullptr);
  open();
  ASSERT_EQ(editor->currentSound(), first);

  // "追加": a new sound in the list, and it is the current one.
  qoCtrlBarItem* add = editor->soundButtons.itemById(suGuiwEdSamp::kAddId);
  ASSERT_TRUE(add && add->element);
  press(*add->element);
  ASSERT_EQ(doc.items.count(), 2);
  EXPECT_NE(editor->currentSound(), first);
  EXPECT_EQ(editor->currentSound(), doc.items.at(1));

  // Back to the sound with frames: "ｽﾞｰﾑｲﾝ" takes a shorter span.
  ASSERT_TRUE(editor->selectSound(first));
  first->wave.zoom = 5;  // "1s"
  ASSERT_TRUE(editor->resyncControls());
  press(editor->zoomInButton);
  EXPECT_EQ(first->wave.zoom, 4);
  EXPECT_EQ(edsampaudio::str(editor->spanField.text()), "0.5s");

  // "再生" sounds while held and stops at the release.
  down(editor->playButton);
  EXPECT_TRUE(editor->isAuditioning());
  EXPECT_NE(editor->auditionHandle(), nullptr);
  up(editor->playButton);
  EXPECT_FALSE(editor->isAuditioning());
  EXPECT_EQ(editor->auditionHandle(), nullptr);

  // "表示区間": the press opens the sound's spans; a row chosen becomes its
  // span and the field names it.
  press(editor->spanField);
  ASSERT_NE(editor->spanList.hwnd, nullptr);
  ASSERT_GE(editor->spanList.choices.count(), 6);
  chooseRow(editor->spanList, 5);  // "2s"
  EXPECT_EQ(editor->spanList.hwnd, nullptr);
  EXPECT_EQ(first->wave.zoom, 6);
  EXPECT_EQ(edsampaudio::str(editor->spanField.text()), "2s");
}

// A greyed slider neither moves nor writes (the fine step with
// transposition off); an enabled one writes its value at the release.
TEST_F(EdSampLayoutUse, AGreyedSliderIgnoresThePointer) {
  ASSERT_NE(addSound("voice", 1.0), nullptr);
  doc.sweep.enabled = 0;
  doc.sweep.fine = 0.25;
  open();
  ASSERT_TRUE(editor->resyncControls());
  ASSERT_TRUE(editor->fineSlider.disabled);
  const int shown = editor->fineSlider.value();
  // Well to the left of the knob.
  const qoRect& r = editor->fineSlider.rect;
  const int x = r.x + 3, y = r.y + r.height / 2;
  SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  sucontrols::pumpRounds();
  EXPECT_DOUBLE_EQ(doc.sweep.fine, 0.25);
  EXPECT_EQ(editor->fineSlider.value(), shown);
  EXPECT_FALSE(editor->fineSlider.isBusy());

  // Switched on, the same press moves it and writes the fine step.
  doc.sweep.enabled = 1;
  ASSERT_TRUE(editor->resyncControls());
  ASSERT_FALSE(editor->fineSlider.disabled);
  SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  sucontrols::pumpRounds();
  EXPECT_LT(doc.sweep.fine, 0.0);
}

// The tuning slider reports its press and release as well; the value it
// ends on becomes the current marker's tuning, and a range-locked marker
// keeps its own.
TEST_F(EdSampLayoutUse, TheTuningSliderTunesAnUnlockedMarker) {
  suPerfItem* sound = addSound("key", 1.0);
  ASSERT_NE(sound, nullptr);
  waveSample* marker = sound->wave.marks.createRange(100, 1000);
  ASSERT_NE(marker, nullptr);
  marker->keyInfo.followPitch = 1;
  sound->wave.currentMark = marker;
  open(true, suGuiwEdSamp::samplerKindKeyboard);
  ASSERT_TRUE(editor->layoutControls());
  ASSERT_TRUE(editor->isShown(&editor->tuningSlider));
  const qoRect& r = editor->tuningSlider.rect;
  const int x = r.x + 3, y = r.y + r.height / 2;
  auto drag = [&]() {
    SendMessageA(editor->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(editor->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    sucontrols::pumpRounds();
  };
  marker->locked = 1;
  ASSERT_TRUE(editor->resyncControls());
  drag();
  EXPECT_DOUBLE_EQ(marker->keyInfo.fineTune, 0.0);

  marker->locked = 0;
  ASSERT_TRUE(editor->resyncControls());
  ASSERT_FALSE(editor->tuningSlider.disabled);
  drag();
  EXPECT_LT(marker->keyInfo.fineTune, -0.5);
  EXPECT_EQ(editor->tuningSlider.value(), static_cast<int>(marker->keyInfo.fineTune * 10000.0));
}

// A note chosen from the "ﾉｰﾄ" list becomes the marker's note number,
// which the field then shows, at the tempered frequency and untuned.
TEST_F(EdSampLayoutUse, TheChosenNoteIsTheMarkersNoteNumber) {
  suPerfItem* sound = addSound("key", 1.0);
  ASSERT_NE(sound, nullptr);
  waveSample* marker = sound->wave.marks.createRange(100, 1000);
  ASSERT_NE(marker, nullptr);
  marker->keyInfo.followPitch = 1;
  marker->keyInfo.setFineTune(0.3);
  sound->wave.currentMark = marker;
  open(true, suGuiwEdSamp::samplerKindKeyboard);
  ASSERT_TRUE(editor->layoutControls());
  press(editor->noteField);
  ASSERT_NE(editor->noteList.hwnd, nullptr);
  // What a click on row 60 of the open list posts.
  editor->noteList.destroyWindow();
  PostMessageA(editor->hwnd, WM_COMMAND, MAKEWPARAM(suGuiwEdSamp::kNoteListId, qoDropListChosen),
               60);
  sucontrols::pumpRounds();
  EXPECT_EQ(marker->keyInfo.rootKey, 60);
  EXPECT_EQ(edsampaudio::str(editor->noteField.text()),
            edsampaudio::str(suGuiwEdSamp::noteText(60)));
  EXPECT_DOUBLE_EQ(marker->keyInfo.fineTune, 0.0);
  EXPECT_NEAR(marker->keyInfo.rootFrequency, 261.63, 0.01);
}

// A list left open when the window goes closes with it: it is a window of
// its own, topmost and holding the mouse.
TEST_F(EdSampLayoutUse, AnOpenListClosesWithTheWindow) {
  ASSERT_NE(addSound("voice", 2.0), nullptr);
  open();
  press(editor->spanField);
  HWND list = editor->spanList.hwnd;
  ASSERT_NE(list, nullptr);
  editor->destroyWindow();
  sucontrols::pumpRounds();
  EXPECT_EQ(editor->spanList.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(list));
}

}  // namespace edsamplayoutuse
