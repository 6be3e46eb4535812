#include "suGuiwEdSamp.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "muiMain.h"
#include "qoClock.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suCommand.h"
#include "suGuiwControl.h"
#include "suGuiwModelGrid.h"
#include "suGuiwPerfCtrl.h"
#include "suGuiwTrackGrid.h"
#include "suGuiwTrackSet.h"
#include "suGuiwVarList.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suSweep.h"
#include "suTemperament.h"
#include "suVarSetList.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

const char* const kEdSampLifeTag = "suGuiwEdSamp";

// The instrument's contents are built from its tracks on this thread,
// where the panels edit the tracks, and put in force between two blocks:
// the voices may be reading the contents the new ones replace, so the
// players of the instrument are silenced first, as when it closes. The old
// contents leave with the command.
class suGuiwEdSampRebuild : public suCommand {
public:
  explicit suGuiwEdSampRebuild(suInstFile* instrument)
      : suCommand(suWs::kindOwnCall, instrument), m_instrument(instrument) {}
  bool run(suWs* ws) override {
    if (ws) {
      for (int i = 0; i < ws->participants.size(); ++i) {
        suVqsInst* player = ws->participants.at(i);
        if (player && player->instrument() == m_instrument) player->clearAll();
      }
      for (suVqsInst& preview : ws->previews)
        if (preview.instrument() == m_instrument) preview.clearAll();
    }
    m_instrument->takeContents(built);
    return true;
  }

  suContentList built;

private:
  suInstFile* m_instrument;
};

// The recorder and the analysis settings the render may be reading leave
// it between two blocks: the queue's check runs once the block that may
// still use them is over. The objects stay the document's.
bool edSampHandToQueue(suWs* ws, void* object) {
  if (!ws || !object) return true;
  return ws->postPing(object);
}

// Waits, dispatching messages, until the recorder is idle. A recording
// that stops receiving blocks would never end by its stop request: after
// kRecorderWaitMs without a block the recorder is ended here.
bool edSampWaitForRecorder(suPerfMode* recorder) {
  if (!recorder) return true;
  waveRecorder& rec = recorder->recorder;
  int32_t seen = rec.offeredFrames;
  uint32_t since = qoTimeMs();
  while (!recorder->isIdle()) {
    while (pumpMessages()) {
    }
    if (rec.offeredFrames != seen) {
      seen = rec.offeredFrames;
      since = qoTimeMs();
    } else if (qoTimeMs() - since >= static_cast<uint32_t>(suGuiwEdSamp::kRecorderWaitMs)) {
      // No block comes to end it (the device stopped): the recording ends
      // here as the next block would have ended it.
      traceLog("E:%s:%d\n", kEdSampLifeTag, __LINE__);
      rec.requestStop();
      rec.onData(nullptr, 0, rec.sampleRate, rec.typeCode);
      return recorder->isIdle();
    }
    qoWaitMs(1);
  }
  return true;
}

}  // namespace

// ---- Construction

suGuiwEdSamp::suGuiwEdSamp()
    : m_keyboard(new suGuiwModelGrid()),
      m_player(new suVqsInst()),
      m_grid(new suGuiwTrackGrid()),
      m_trackSet(new suGuiwTrackSet()),
      m_perfCtrl(new suGuiwPerfCtrl()),
      m_varList(new suGuiwVarList()) {
  style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  exStyle |= WS_EX_ACCEPTFILES;
  title = "ｻﾝﾌﾟﾗｰ";
  m_recordTarget = 1;
  m_grid->setId(kTrackGridId);
  m_grid->attach(look);
  m_grid->setSources(nullptr, nullptr, this);
  m_keyboard->setId(kKeyboardId);
  bindChildren();
  fillDropLists();
}

suGuiwEdSamp::suGuiwEdSamp(int kindCode) : suGuiwEdSamp() {
  title = kindName(kindCode);
  setKind(kindCode);
}

suGuiwEdSamp::~suGuiwEdSamp() {
  // No recorder callback may reach an editor that is gone.
  closeRecording();
  // A child window still open would call back into an editor half gone.
  varListClose();
  perfCtrlClose();
  m_varList->setEditor(nullptr);
  m_perfCtrl->editor = nullptr;
  // An editor that never had a window still hands its player back before
  // the player dies with it.
  m_keyboard->bindSource(nullptr, nullptr);
  if (m_playerAdded && workstation) workstation->unregisterPlayer(m_player.get());
  m_playerAdded = false;
  m_player->detachInstrument(false);
  // Nothing it started may sound on, reading a sound or posting its end
  // to an editor that is gone.
  endAudition();
  stopReferenceTone();
}

bool suGuiwEdSamp::fail(int line) const {
  traceLog("E:%s:%d\n", kEdSampLifeTag, line);
  return false;
}

bool suGuiwEdSamp::bindChildren() {
  muiMain* host = muiMain::instance();
  // Curves lent before (tracks since gone) must not be painted by create.
  if (!m_perfCtrl->hwnd) m_perfCtrl->setCurves({});
  m_perfCtrl->setController(host);
  if (!m_perfCtrl->create(look, this)) return fail(__LINE__);
  m_varList->setController(host);
  m_varList->create(look);
  m_varList->setEditor(this);
  return true;
}

// ---- Kinds

qoStr suGuiwEdSamp::kindName(int kindCode) {
  switch (kindCode) {
    case samplerKindVoice:
      return "ボイスサンプラー";
    case samplerKindKeyboard:
      return "キーボードサンプラー";
    case samplerKindPercussion:
      return "パーカッションサンプラー";
    case samplerKindSoundPad:
      return "サウンドパッドサンプラー";
    default:
      return "";
  }
}

bool suGuiwEdSamp::setKind(int kindCode) {
  m_features = SamplerFeatures();
  m_kind = kindCode;
  m_designWidth = 1050;
  m_designHeight = 400;
  SamplerFeatures& f = m_features;
  switch (kindCode) {
    case samplerKindAudioTrack:
      f.hasMarkerRename = f.hasLoopOptions = f.hasAnalyserTab = f.hasTempoGrid = f.hasFftTab = true;
      break;
    case samplerKindVoice:
    case samplerKindSoundPad:
      f.hasVariationTabs = true;
      break;
    case samplerKindKeyboard:
      f.hasVariationTabs = f.hasKeyboard = f.hasMarkerEnable = f.hasMarkerNote = true;
      f.hasTuning = f.hasLoopOptions = f.hasAnalyserTab = f.hasRelease = f.hasFftTab = true;
      m_designWidth = 1430;
      m_designHeight = 480;
      break;
    case samplerKindPercussion:
      f.hasVariationTabs = f.hasKeyboard = f.hasMarkerRename = f.hasMarkerEnable = true;
      f.hasPerformanceControl = f.hasLoopOptions = f.hasAnalyserTab = f.hasRelease = true;
      f.hasFftTab = true;
      m_designWidth = 1430;
      m_designHeight = 480;
      break;
    default:
      break;
  }
  // The variation list reads its wide form (the gain and release panel)
  // from the editor's kind.
  m_varList->setEditor(this);
  const bool done = m_grid->setMode(kindCode);
  if (hwnd) layoutControls();
  return done;
}

bool suGuiwEdSamp::preferredSize(int& width, int& height) {
  width = m_designWidth;
  height = m_designHeight;
  return true;
}

// ---- Collaborators

bool suGuiwEdSamp::attachSampleData(suSweep* view, suPerfMode* recorder) {
  m_view = view;
  m_recorder = recorder;
  return true;
}

bool suGuiwEdSamp::setWorkstation(suWs* ws) {
  suGuiwEd::setWorkstation(ws);
  waveView().setWorkstation(ws);
  m_keyboard->owner = ws;
  return true;
}

bool suGuiwEdSamp::configureEditor(suWs* ws, qoWin* owner, suInstFile* document) {
  setWorkstation(ws);
  analyser.attachWorkstation(ws);
  instrument = document;
  m_mainWindow = owner;
  if (!m_view && !m_recorder) {
    if (suPerfInstFile* perf = dynamic_cast<suPerfInstFile*>(document))
      attachSampleData(&perf->sweep, &perf->perfMode);
  }
  bool done = bindSamplerData(document ? document->perfItems() : nullptr,
                              document ? document->varSets() : nullptr);
  m_grid->setId(kTrackGridId);
  m_grid->attach(look);
  m_grid->setMode(m_kind);
  if (!bindChildren()) done = false;
  if (!bindKeyboard()) done = false;
  // The controls and lists of the layout log their own failures; the
  // editor still opens with what they made.
  createControls();
  fillDropLists();
  if (!setSoundList(document ? document->perfItems() : nullptr)) done = false;
  return done;
}

bool suGuiwEdSamp::attach(qoWin* mainWindow, suWs* ws, suInstFile* document) {
  if (!suGuiwEd::attach(mainWindow, ws, document)) return fail(__LINE__);
  return configureEditor(ws, mainWindow, document);
}

bool suGuiwEdSamp::bindKeyboard() {
  if (!m_features.hasKeyboard) {
    m_keyboardHeight = 0;
    return true;
  }
  m_keyboard->setOwner(look);
  m_keyboardHeight = m_keyboard->preferredHeight(nullptr);
  if (!workstation || !instrument) return fail(__LINE__);
  if (m_player->instrument() != instrument) {
    // The player takes the document while no block reaches it.
    if (m_playerAdded) workstation->unregisterPlayer(m_player.get());
    m_playerAdded = false;
    m_player->attachInstrument(instrument);
  }
  if (!m_playerAdded) m_playerAdded = workstation->registerPlayer(m_player.get());
  if (!m_playerAdded) return fail(__LINE__);
  return m_keyboard->bindSource(workstation, m_player.get());
}

bool suGuiwEdSamp::bindSamplerData(suPerfItemList* items, suVarSetList* sets) {
  m_tracks = items;
  m_variations = sets;
  const bool done = m_grid->setSources(items, sets, this);
  // The child windows must not keep the records of before, open or not.
  if (!sets) varListClose();
  m_varList->setVariations(sets);
  perfCtrlRefresh();
  return done;
}

// ---- The sound list

bool suGuiwEdSamp::setSoundList(suPerfItemList* sounds) {
  m_tracks = sounds;
  m_grid->setSources(sounds, m_variations, this);
  refreshSoundList();
  if (currentSound()) return onCurrentSoundChanged();
  return selectSound(sounds && sounds->count() > 0 ? sounds->at(0) : nullptr);
}

bool suGuiwEdSamp::selectSound(suPerfItem* sound) {
  stopRecording();
  m_grid->selectTrack(sound);
  if (sound && currentSound() != sound) fail(__LINE__);  // not of this list
  onCurrentSoundChanged();
  if (hwnd) layoutControls();
  return !sound || currentSound() == sound;
}

bool suGuiwEdSamp::onCurrentSoundChanged() {
  suPerfItem* sound = currentSound();
  suGuiwWaveView& view = waveView();
  // 1. A drawn volume edit belongs to the sound it was drawn on.
  if (view.activeTool) view.endTool(false);
  // The tempo adjustments are released without refreshTempoCells: its
  // resync would set the FFT sliders to the new sound before their values
  // pass over to it (step 3).
  startAdjustBar.uncheckAll();
  endAdjustBar.uncheckAll();
  view.stretchFirstTempo = false;
  view.stretchSecondTempo = false;
  // 2.
  bindWaveViewFormat();
  // 3. The settings of before leave the render first.
  suAnalysisSet* before = m_analysis;
  unregisterAnalysis();
  if (sound) {
    m_analysis = &sound->spectrumSet;
    analyser.attachAnalysis(m_analysis);
    view.setSelectionModel(&sound->wave.selection);
    view.setMarkerList(&sound->wave.marks);
    view.setGridList(&sound->wave.sets);
    invalidateFft();
    // The two FFT sliders carry their values from the sound shown before;
    // with none before (the opening) they hold no sound's values, and the
    // same sound shown again keeps its own.
    if (before && before != m_analysis) {
      sound->setAnalysisGain(fftGainSlider.value() / 10000.0);
      sound->setAnalysisSensitivity(fftSensSlider.value() / 10000.0);
    }
    sound->updateAnalysisB();
  } else {
    m_analysis = nullptr;
    analyser.attachAnalysis(nullptr);
    view.setSelectionModel(nullptr);
    view.setMarkerList(nullptr);
    view.setGridList(nullptr);
  }
  // 4.
  toggleAnalyser();
  toggleFftStrip();
  syncThirdCurve();
  reloadWaveView();
  showWaveSwitch();
  showSound(sound);
  layoutControls();
  if (hwnd) redraw();
  refreshGridList();
  updateRecordTarget();
  resyncControls();
  perfCtrlRefresh();
  if (muiMain* host = muiMain::instance()) host->refreshSoundPanel();
  return true;
}

int suGuiwEdSamp::currentSoundIndex() const {
  suPerfItem* sound = currentSound();
  if (!m_tracks || !sound) return -1;
  return m_tracks->indexOf(sound);
}

bool suGuiwEdSamp::selectFirstSound() {
  return selectSound(m_tracks && m_tracks->count() > 0 ? m_tracks->at(0) : nullptr);
}

bool suGuiwEdSamp::refreshSoundList() {
  m_grid->reload();
  if (hwnd) redraw();
  return true;
}

suPerfItem* suGuiwEdSamp::currentSound() const { return m_grid->selectedTrack(); }

suPerfItem* suGuiwEdSamp::selectedTrack() const { return m_grid->selectedTrack(); }

waveSample* suGuiwEdSamp::currentMarker() const {
  suPerfItem* sound = currentSound();
  return sound ? sound->wave.currentMark : nullptr;
}

waveSampleSet* suGuiwEdSamp::tempoSettings() const {
  suPerfItem* sound = currentSound();
  return sound && m_features.hasTempoGrid ? sound->wave.currentSet : nullptr;
}

// ---- Edit mode and the end of an edit

bool suGuiwEdSamp::applyEditMode() {
  int mode = m_view ? m_view->mode : kModeMarker;
  // A stored mode outside the four, or a grid mode where no grid exists,
  // shows markers; the shared settings keep what is shown.
  if (mode < kModeTime || mode > kModeGridPlay) mode = kModeMarker;
  if (!m_features.hasTempoGrid && (mode == kModeGridEdit || mode == kModeGridPlay)) mode = kModeMarker;
  if (m_view) m_view->mode = mode;
  modeChoice.chooseOnly(kModeTimeId + mode - kModeTime);
  suGuiwWaveView& view = waveView();
  view.setGridMode(mode >= kModeGridEdit);
  view.setGridPointsMode(mode == kModeGridPlay);
  view.setEditable(mode != kModeTime);
  if (hwnd) layoutControls();
  return true;
}

bool suGuiwEdSamp::applyChanges(bool apply, bool modified) {
  if (isRecording()) invalidateFft();
  reloadWaveView();
  showWaveSwitch();
  perfCtrlRefresh();
  if (hwnd) redraw();
  if (modified) {
    if (instrument) instrument->setModified(true);
    // The score is marked only when asked, as the document is: a refresh
    // without a change leaves both as they are.
    if (muiMain* host = muiMain::instance()) host->markModified();
  }
  if (apply) applySound();
  resyncControls();
  return true;
}

// ---- Recording and closing

bool suGuiwEdSamp::stopRecording() {
  if (!m_recorder || m_recorder->isIdle()) return true;
  return m_recorder->stopRecording();
}

// A take whose end is on its way to the window still holds the sound.
bool suGuiwEdSamp::isRecording() const {
  return m_recordPending || (m_recorder && !m_recorder->isIdle());
}

bool suGuiwEdSamp::prepareClose() {
  stopRecording();
  waveView().setSelectionModel(nullptr);
  if (instrument) setSoundList(nullptr);
  perfCtrlClose();
  varListClose();
  m_keyboard->bindSource(nullptr, nullptr);
  if (m_playerAdded && workstation) workstation->unregisterPlayer(m_player.get());
  m_playerAdded = false;
  return !keepOnClose();
}

bool suGuiwEdSamp::onClose() {
  // The recording, the player and the child windows end before the window
  // goes (or hides): the base's close knows none of them.
  prepareClose();
  return suGuiwEd::onClose();
}

bool suGuiwEdSamp::onDestroying() {
  // Both windows call the editor while they close.
  perfCtrlClose();
  varListClose();
  // A drop-down of the grid is a window of its own: a choice made in it
  // now would reach no editor.
  for (qoWinDropList* list : {&m_grid->sourceList, &m_grid->strengthList, &m_grid->variationList})
    if (list->hwnd) list->destroyWindow();
  // So are the editor's own: unowned and topmost, they would stay on the
  // screen holding the mouse after the window went.
  for (qoWinDropList* list :
       {&noteList, &linearRangeList, &logRangeList, &analyserBitsList, &perfSourceList,
        &envelopeList, &fftRangeList, &fftBitsList, &recordSourceList, &beatsList,
        &noteLengthList, &spanList, &markerList, &gridPointList})
    if (list->hwnd) list->destroyWindow();
  stopRecording();
  // The audition and the tone end with the window: the player would read
  // a sound of a document that may close, and post to a window gone.
  stopAudition(true);
  stopReferenceTone();
  edSampWaitForRecorder(m_recorder);
  // A take still to finish is finished now, before its listener may go.
  closeRecording();
  if (waveView().activeTool) waveView().endTool(false);
  edSampHandToQueue(workstation, m_recorder);
  unregisterAnalysis();
  // The player dies with the editor: the render must not reach it.
  m_keyboard->bindSource(nullptr, nullptr);
  if (m_playerAdded && workstation) workstation->unregisterPlayer(m_player.get());
  m_playerAdded = false;
  // A rebuild posted while output ran waits for the next block; output that
  // stopped since leaves it queued, and the instrument may be closed at
  // once now that no block renders. The rebuild runs before that can be.
  if (workstation && workstation->isOutputIdle()) workstation->drainCommands();
  return suGuiwEd::onDestroying();
}

// ---- The panel hub

bool suGuiwEdSamp::change(bool rebuild, bool modified) {
  refresh();
  bool done = true;
  if (modified) {
    if (instrument)
      instrument->setModified(true);
    else
      done = fail(__LINE__);
  }
  if (rebuild) {
    if (!instrument || !workstation) return fail(__LINE__);
    suGuiwEdSampRebuild* command = new (std::nothrow) suGuiwEdSampRebuild(instrument);
    if (!command) return fail(__LINE__);
    // A document without tracks builds no contents: not a failure.
    instrument->buildContents(command->built, workstation->temperamentFor(0));
    // postCommand destroys a command it refuses.
    if (!workstation->postCommand(command)) return fail(__LINE__);
  }
  return done;
}

bool suGuiwEdSamp::refresh() {
  m_grid->reload();
  perfCtrlRefresh();
  if (hwnd) redraw();
  return true;
}

bool suGuiwEdSamp::setButtonLit(int id, bool lit) {
  if (id == kPerfCtrlButtonId)
    m_perfLit = lit;
  else if (id == kVarListButtonId)
    m_varLit = lit;
  else if (id == kAnalyserTabId || id == kFftTabId)
    return tabBar.setChecked(id, lit) && (!hwnd || redraw() || true);
  else
    return false;
  // The window's tab exists once the controls are made; its state is kept
  // either way, for the tab made later.
  tabBar.setChecked(id, lit);
  if (hwnd) redraw();
  return true;
}

bool suGuiwEdSamp::buttonLit(int id) const {
  if (id == kPerfCtrlButtonId) return m_perfLit;
  if (id == kVarListButtonId) return m_varLit;
  if (id != kAnalyserTabId && id != kFftTabId) return false;
  return const_cast<suGuiwIconBar&>(tabBar).isChecked(id);
}

bool suGuiwEdSamp::followSelection(const suPerfItem* before) {
  if (selectedTrack() != before) perfCtrlRefresh();
  return true;
}

// ---- Tool window

bool suGuiwEdSamp::onCreate() {
  // The style may have been chosen after construction.
  m_grid->attach(look);
  bindChildren();
  return suGuiwEd::onCreate();
}

bool suGuiwEdSamp::onCreated() {
  onCurrentSoundChanged();
  applyEditMode();
  return suGuiwEd::onCreated();
}

bool suGuiwEdSamp::onLayout() {
  layoutControls();
  if (hwnd) redraw();
  return true;
}

bool suGuiwEdSamp::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The pointer taken away mid-press (another window, a box) brings no
  // release: the held buttons end here as their release would.
  if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd && hwnd) {
    qoCtrlType3* held[] = {&playButton, &replayButton, &forkButton};
    for (qoCtrlType3* button : held) {
      if (!button->pressed) continue;
      button->pressed = false;
      PostMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(button->elementId), 12);
    }
    analyser.releasePresses();
  }
  return suGuiwEd::preTranslate(msg, wParam, lParam);
}

bool suGuiwEdSamp::onFilesDropped(qoStrList paths) {
  std::vector<qoStr> files;
  for (int i = 0; i < paths.count(); ++i) files.push_back(paths.get(i));
  if (files.empty()) return true;
  return addSoundsFromFiles(files);
}

// ---- Commands

namespace {

// The waveform view's notifications (command 1414); codes outside 20-38
// and 23, 27, 28, 30, 36 change nothing.
bool edSampViewNotice(suGuiwEdSamp& editor, int code) {
  suPerfItem* sound = editor.currentSound();
  suGuiwWaveView& view = editor.waveView();
  switch (code) {
    case suGuiwWaveView::kSelectPressed:
    case suGuiwWaveView::kEdgeDragStarted:
    case suGuiwWaveView::kSelectMoved:
      if (code != suGuiwWaveView::kSelectMoved) {
        // The marker the press landed on (-1: none); the operation judges it.
        const int index =
            sound && view.pressedMarker ? sound->wave.markNumber(view.pressedMarker) - 1 : -1;
        editor.selectMarkerFromView(index);
        editor.resyncControls();
      }
      // A click (no selection made) moves the sound's position there and
      // the analysis follows it; not while a recording writes the sound.
      if (sound && !editor.isRecording() && view.zoneCode == 1) {
        sound->wave.setCursorAt(view.pointerFractionX);
        sound->updateAnalysisB();
      }
      return true;
    case suGuiwWaveView::kSelectReleased:
      return editor.updateRecordTarget();
    case suGuiwWaveView::kWindowMoved:
      return editor.followViewScroll();
    case suGuiwWaveView::kWindowMoveEnded:
      return editor.invalidateFft();
    case suGuiwWaveView::kHandleMoved:
      // The dragged handle is the delayed position: the view reports where
      // it now stands (the pointer is not tracked during the drag).
      if (!sound) return true;
      sound->setAnalysisFrame(sound->wave.frameAt(view.handleFraction));
      return sound->updateAnalysisA();
    case suGuiwWaveView::kEdgeDragEnded:
      if (sound) {
        // The drag moved a marker's edges: its loop, which the audition and
        // the instrument play, is made again from the new range.
        sound->wave.refreshMarks();
        if (editor.isAuditioning()) editor.stopAudition(true);
        editor.updateRecordTarget();
      }
      return editor.applyChanges(true, true);
    case suGuiwWaveView::kGridPressed:
      editor.applyGridEdit();
      return editor.updateRecordTarget();
    case suGuiwWaveView::kGridDragMoved:
      return editor.refreshGridList();
    case suGuiwWaveView::kGridDragEnded:
      editor.applyChanges(false, false);
      return editor.updateRecordTarget();
    case suGuiwWaveView::kEditBegins:
      return editor.applyGridEditAlways();
    case suGuiwWaveView::kStretchMoved:
      return editor.resyncControls();
    case suGuiwWaveView::kStretchEnded:
      return editor.applyChanges(false, true);
    default:
      return true;
  }
}

}  // namespace

namespace {

// The key of a drop list's row (the chosen choice's value); -1 outside.
int edSampKeyOfRow(const qoWinDropList& list, LPARAM row) {
  const int i = static_cast<int>(row);
  if (i < 0 || i >= list.choices.count()) return -1;
  return list.choices.valueAt(i).toInt();
}

// The drag notifications of a slider; only the final one writes. The
// sliders report kChanging while dragged and kChanged once at the release:
// ignoring both would leave the value never written.
bool edSampDragProgress(int code) { return code == suGuiwControl::kChanging; }

// The waveform menu's marker and grid point entries and the view's
// release of the tempo-adjust cells.
constexpr int kMenuMarkerEdit = 2042;
constexpr int kMenuMarkerFromFile = 2043;
constexpr int kMenuMarkerDelete = 2045;
constexpr int kMenuMarkerSettings = 2046;
constexpr int kMenuSelectS = 2047;
constexpr int kMenuSelectE = 2048;
constexpr int kMenuSelectL = 2049;
constexpr int kMenuSelectSE = 2050;
constexpr int kMenuSelectSL = 2051;
constexpr int kMenuSelectLE = 2052;
constexpr int kMenuToPositionMarker = 2054;
constexpr int kMenuToRangeMarker = 2055;
constexpr int kMenuFitMarkerStart = 2056;
constexpr int kMenuGridPointCreate = 2057;
constexpr int kMenuGridPointDelete = 2058;
constexpr int kMenuFitSelectionStart = 2059;
constexpr int kTempoCellsReleased = 2060;
constexpr int kMenuScrollToPlay = 2062;
// The tempo name's in-place entry (the text "名変" opens comes back here).
constexpr int kTempoNameId = 1519;

// The analyser's engines: what each curve of the strip shows.
constexpr int kEngineOut = 0;
constexpr int kEngineIn = 1;
constexpr int kEngineDelayed = 2;
constexpr int kEngineTrack = 3;

}  // namespace

bool suGuiwEdSamp::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const bool chosen = HIWORD(wParam) == qoDropListChosen;
  const int code = static_cast<int>(lParam);
  suPerfItem* sound = currentSound();
  waveSample* marker = currentMarker();
  // Choices of a drop list: the row becomes the list's key.
  if (chosen) {
    switch (id) {
      case suGuiwTrackGrid::kSourceListId:
        m_grid->chooseSource(code);
        return true;
      case suGuiwTrackGrid::kStrengthListId:
        m_grid->chooseStrength(code);
        return true;
      case suGuiwTrackGrid::kVariationListId:
        m_grid->chooseVariation(code);
        return true;
      case kSpanListId:
        onChooseSpan(edSampKeyOfRow(spanList, lParam));
        return true;
      case kFftRangeListId:
        onChooseFftRange(edSampKeyOfRow(fftRangeList, lParam));
        return true;
      case kLinearRangeId:
        setRange(edSampKeyOfRow(linearRangeList, lParam));
        return true;
      case kLogRangeId:
        setWidth(edSampKeyOfRow(logRangeList, lParam));
        return true;
      case kGridNoteId:
        setGridNote(edSampKeyOfRow(noteList, lParam));
        return true;
      case kAnalyserBitsId:
        setAnalyserBits(edSampKeyOfRow(analyserBitsList, lParam));
        return true;
      case kFftBitsId:
        setFftBits(edSampKeyOfRow(fftBitsList, lParam));
        return true;
      case kRecordSourceListId: {
        const int key = edSampKeyOfRow(recordSourceList, lParam);
        if (!m_recorder || key < 1) return true;
        m_recorder->mode = key;
        resyncControls();
        return true;
      }
      case kNoteListId: {
        const int key = edSampKeyOfRow(noteList, lParam);
        if (key >= 0) setMarkerNote(key);
        return true;
      }
      case kPerfSourceId: {
        const int key = edSampKeyOfRow(perfSourceList, lParam);
        if (key >= 0) onChoosePerformanceSource(key);
        return true;
      }
      case kEnvelopeId: {
        const int key = edSampKeyOfRow(envelopeList, lParam);
        if (key >= 0) onChooseEnvelope(key);
        return true;
      }
      // The marker and grid point lists hold the indices of the sound's
      // lists, counted from 0 as the jump commands count.
      case kMarkerListId: {
        const int key = edSampKeyOfRow(markerList, lParam);
        if (key >= 0) onChooseMarker(key);
        return true;
      }
      case kGridPointListId: {
        const int key = edSampKeyOfRow(gridPointList, lParam);
        if (key >= 0) onChooseGrid(key);
        return true;
      }
      case kNoteLengthId: {
        const int key = edSampKeyOfRow(noteLengthList, lParam);
        if (key >= 0) onChooseNoteLength(key);
        return true;
      }
      case kBeatsId: {
        const int key = edSampKeyOfRow(beatsList, lParam);
        if (key >= 0) onChooseBeats(key);
        return true;
      }
      default:
        break;
    }
    return suGuiwEd::controlsCommand(window, wParam, lParam);
  }
  // The waveform menu's scroll entries: the index is the operation's to
  // check against the sound's lists.
  if (id >= kMarkerItemFirst && id < kMarkerItemFirst + suGuiwWaveView::kSubmenuEntries) {
    jumpToMarker(id - kMarkerItemFirst, true);
    return true;
  }
  if (id >= kGridItemFirst && id < kGridItemFirst + suGuiwWaveView::kSubmenuEntries) {
    jumpToGridPoint(id - kGridItemFirst, true);
    return true;
  }
  // A slider's menu: only the slider whose menu was shown takes its reset,
  // and the 0 is written as the slider's release writes its value.
  if (id == suGuiwSlider::kMenuReset || id == suGuiwSlider::kMenuCancel) {
    suGuiwSlider* sliders[] = {&pitchSlider,   &inSlider,       &outSlider,
                               &trackSlider,   &sensSlider,     &waveGainSlider,
                               &fftGainSlider, &fftSensSlider,  &fineSlider,
                               &tuningSlider};
    for (suGuiwSlider* s : sliders)
      if (s->onCommand(0, static_cast<unsigned>(wParam), code))
        return controlsCommand(window, MAKEWPARAM(s->elementId, 0), suGuiwControl::kChanged);
  }
  waveSampleSet* tempo = tempoSettings();
  switch (id) {
    case kResyncId:
    case kRefreshId:
      resyncControls();
      return true;
    case kTempoRefreshId:
      resyncOnRequest();
      return true;
    case kTrackGridId:
      // The grid has told the editor of its own changes already.
      return true;
    case kLogScaleId:
      if (!m_analysis) return true;
      setLogScale(!isLogScale());
      attachAnalysis();
      applyChanges(false, true);
      return true;
    case kAnalyserStripId:
      if (code == 2) refreshAnalyserStrip();
      return true;
    case kPitchSliderId:
    case kPitchResetId:
      if (!m_analysis || (id == kPitchSliderId && edSampDragProgress(code))) return true;
      m_analysis->setPitch(id == kPitchSliderId ? pitchSlider.value() / 10000.0 : 0.0);
      applyChanges(false, true);
      return true;
    case kPitchCheckId:
      if (!m_analysis) return true;
      m_analysis->pitchOn = m_analysis->pitchOn ? 0 : 1;
      applyChanges(false, true);
      return true;
    case kOutCheckId:
    case kInCheckId:
    case kTrackCheckId: {
      if (!m_analysis) return true;
      waveSpectrum& engine =
          m_analysis->engines[id == kOutCheckId ? kEngineOut : id == kInCheckId ? kEngineIn : kEngineTrack];
      engine.enabled = !engine.enabled;
      if (id == kTrackCheckId) syncThirdCurve();
      applyChanges(false, true);
      return true;
    }
    case kOutSliderId:
    case kInSliderId:
    case kTrackSliderId:
    case kAnalyserSensId:
      if (!m_analysis || edSampDragProgress(code)) return true;
      if (id == kAnalyserSensId) {
        m_analysis->setSensitivity(sensSlider.value() / 10000.0);
      } else if (id == kTrackSliderId) {
        // The delayed curve trails the sound curve at the same level.
        m_analysis->engines[kEngineTrack].setInputLevel(trackSlider.value() / 10000.0);
        m_analysis->engines[kEngineDelayed].setInputLevel(trackSlider.value() / 10000.0);
      } else {
        suGuiwSlider& slider = id == kOutSliderId ? outSlider : inSlider;
        m_analysis->engines[id == kOutSliderId ? kEngineOut : kEngineIn].setInputLevel(
            slider.value() / 10000.0);
      }
      refreshAnalyserStrip();
      resyncControls();
      return true;
    case kModeTimeId:
    case kModeMarkerId:
    case kModeGridEditId:
    case kModeGridPlayId:
      // The mode operation ends an armed tempo adjustment when grid editing
      // is left; it refuses without a sound, and the mode is stored anyway.
      if (!setEditMode(id)) {
        if (id != kModeGridEditId) refreshTempoCells();
        if (m_view) m_view->mode = id - kModeTimeId + kModeTime;
        applyEditMode();
      }
      return true;
    case kAddId:
      addNewSound();
      return true;
    case kDuplicateId:
      duplicateSound();
      return true;
    case kDeleteId:
      deleteSound(this);
      return true;
    case kPerfCtrlButtonId:
      perfCtrlToggle();
      return true;
    case kVarListButtonId:
      varListToggle();
      return true;
    case kAnalyserTabId:
      if (m_view) m_view->flagA = m_view->flagA ? 0 : 1;
      toggleAnalyser();
      layoutControls();
      return true;
    case kFftTabId:
      if (m_view) m_view->flagB = m_view->flagB ? 0 : 1;
      toggleFftStrip();
      layoutControls();
      return true;
    case kTrackSettingsId:
      openTrackSettings();
      return true;
    case kWaveGainId:
      if (edSampDragProgress(code) || !sound) return true;
      sound->setDisplayLevel(waveGainSlider.value() / 10000.0);
      if (!isRecording()) sound->refresh();
      applyChanges(false, true);
      return true;
    case kRecordId:
      if (isRecording())
        stopRecording();
      else
        startRecording();
      return true;
    case kMarkerEnableId:
      if (!marker) return true;
      marker->active = marker->active ? 0 : 1;
      applyChanges(true, true);
      return true;
    case kMarkerRenameId:
      renameMarker();
      return true;
    case kMarkerLockId:
      refreshTempoCells();
      if (marker) marker->locked = marker->locked ? 0 : 1;
      applyChanges(false, true);
      return true;
    case kReleaseCheckId:
      if (!marker) return true;
      marker->editorFlag = marker->editorFlag ? 0 : 1;
      applyChanges(true, true);
      return true;
    case kTempoRenameId:
      renameTempo();
      return true;
    case kTempoLockId:
      refreshTempoCells();
      if (tempo) tempo->locked = tempo->locked ? 0 : 1;
      applyChanges(false, false);
      return true;
    case kGridCheckId:
      if (!tempo) return true;
      tempo->enabled = tempo->enabled ? 0 : 1;
      // The grid point before it runs on to the next one switched on.
      if (sound) sound->wave.sets.linkEnabled();
      waveView().refreshGrids();
      if (!tempo->enabled) refreshTempoCells();
      updateRecordTarget();
      applyChanges(false, true);
      return true;
    case kEndTempoCheckId:
      if (!tempo) return true;
      tempo->tempoChange = tempo->tempoChange ? 0 : 1;
      if (!tempo->tempoChange) {
        // No end tempo left to adjust.
        endAdjustBar.uncheckAll();
        applyTempoCells();
      }
      applyChanges(false, true);
      return true;
    case kStartAdjustId:
    case kEndAdjustId:
      toggleTempoCell(id);
      return true;
    case kRecordDrawId:
      if (!m_recorder) return true;
      m_recorder->modeFlag = m_recorder->modeFlag ? 0 : 1;
      applyChanges(false, true);
      return true;
    case kPlayId:
      if (code == 10)
        startAudition();
      else if (code == 12)
        stopAudition(false);
      return true;
    case kPlayEndedId:
      stopAudition(true);
      return true;
    case kReplayId:
      if (code == 10)
        restartAudition();
      else if (code == 12)
        endAudition();
      return true;
    case kSemitoneId:
      // The semitones are the document's: a change must reach its save.
      if (setSemitones(semitoneSpin.value())) applyChanges(false, true);
      return true;
    case kTransposeId:
      toggleTransposition();
      return true;
    case kFineId:
      if (edSampDragProgress(code)) return true;
      setFine(fineSlider.value() / 10000.0);
      return true;
    case kFineResetId:
      setFine(0.0);
      return true;
    case kDelayId:
      if (!sound) return true;
      sound->analysisOn = sound->analysisOn ? 0 : 1;
      syncThirdCurve();
      sound->updateAnalysisA();
      applyChanges(false, true);
      return true;
    case kFftGainId:
    case kFftSensId:
      if (edSampDragProgress(code) || !sound) return true;
      if (id == kFftGainId)
        sound->setAnalysisGain(fftGainSlider.value() / 10000.0);
      else
        sound->setAnalysisSensitivity(fftSensSlider.value() / 10000.0);
      invalidateFft();
      applyChanges(false, true);
      return true;
    case kFftRunId:
      runFft();
      return true;
    case kZoomInId:
      zoomStep(1);
      return true;
    case kZoomOutId:
      zoomStep(-1);
      return true;
    case kZoomAllId:
      zoomAll();
      return true;
    case kTuningId:
      // The slider's final report (kChanged) writes; its press and release
      // reports (10 to 12) and the drag (14) do not.
      if ((code != suGuiwControl::kChanged && (code < 0 || code > 5)) || !marker) return true;
      marker->keyInfo.setFineTune(tuningSlider.value() / 10000.0);
      resyncControls();
      retuneReferenceTone();
      applyChanges(true, true);
      return true;
    case kForkId:
      if (code == 10)
        startReferenceTone();
      else if (code == 12)
        stopReferenceTone();
      return true;
    case kForkHoldId:
      setToneFollowsAudition(!m_toneWithAudition);
      applyChanges(false, true);
      return true;
    case kLoopId:
    case kComplementLoopId:
      if (!sound || !marker) return true;
      if (id == kLoopId) {
        marker->looped = marker->looped ? 0 : 1;
        marker->fixLoopStart();
      } else {
        marker->crossfadeLoop = marker->crossfadeLoop ? 0 : 1;
      }
      sound->wave.refreshMarks();
      applyChanges(true, true);
      return true;
    case kApplyDoneId:
      applyDone();
      return true;
    case kWaveViewId:
      edSampViewNotice(*this, code);
      return true;
    case kMenuClearSelection:
      clearSelection();
      return true;
    case kMenuInsertSilence:
      insertSilence(this);
      return true;
    // Wave edit commands of the waveform menu and the gain buttons.
    case kMenuNormalise:
      normaliseWave();
      return true;
    case kMenuErase:
      eraseWave();
      return true;
    case kMenuTrim:
      trimWave();
      return true;
    case kMenuCut:
      cutWave();
      return true;
    case kMenuCopy:
      copyWave();
      return true;
    case kMenuPaste:
      if (workstation) pasteWave(workstation->clipboard.wave);
      return true;
    case kMenuDelete:
      deleteWave();
      return true;
    case kMenuLoad:
      loadWave(this);
      return true;
    case kMenuSave:
      saveWave(this);
      return true;
    case kVolumeUpId:
      changeGain(1);
      return true;
    case kVolumeDownId:
      changeGain(-1);
      return true;
    case kMenuTrackSettings:
      trackSettings();
      return true;
    case kReloadId:
      reloadExternal();
      return true;
    // Marker and grid point entries of the waveform menu.
    case kMenuMarkerEdit:
    case kMenuMarkerFromFile:
      createOrChangeMarker(id == kMenuMarkerFromFile);
      return true;
    case kMenuMarkerDelete:
      deleteMarker(this);
      return true;
    case kMenuMarkerSettings:
      markerSettings();
      return true;
    case kMenuSelectS:
      selectMarker(true, false, false);
      return true;
    case kMenuSelectE:
      selectMarker(false, false, true);
      return true;
    case kMenuSelectL:
      selectMarker(false, true, false);
      return true;
    case kMenuSelectSE:
      selectMarker(true, false, true);
      return true;
    case kMenuSelectSL:
      selectMarker(true, true, false);
      return true;
    case kMenuSelectLE:
      selectMarker(false, true, true);
      return true;
    case kMenuToPositionMarker:
    case kMenuToRangeMarker:
      setMarkerKind(id == kMenuToRangeMarker);
      return true;
    case kMenuFitMarkerStart:
      fitMarkerStart();
      return true;
    case kMenuGridPointCreate:
      createGridPoint();
      return true;
    case kMenuGridPointDelete:
      deleteGridPoint(this);
      return true;
    case kMenuFitSelectionStart:
      fitSelectionStart();
      return true;
    case kTempoCellsReleased:
      refreshTempoCells();
      return true;
    case kMenuScrollToPlay:
      scrollToPlayPosition();
      return true;
    case kMenuFadeIn:
    case kMenuFadeOut:
      fadeSelection(id);
      return true;
    case kVolumeEditEnded:
      if (sound) sound->renderOverview();
      return true;
    case kMenuVolumeCommit:
    case kMenuVolumeCancel:
      finishVolumeEdit(id);
      return true;
    default:
      return suGuiwEd::controlsCommand(window, wParam, lParam);
  }
}

int suGuiwEdSamp::controlsEditedText(qoWin* window, int id, qoStr text) {
  const bool empty = text.length() == 0;
  suPerfItem* sound = currentSound();
  double value = 0.0;
  // Empty takes the field's default; otherwise a text that gives no finite
  // number leaves the field as it was.
  auto typed = [&](double byDefault) {
    if (empty) {
      value = byDefault;
      return true;
    }
    return typedNumber(text, &value);
  };
  switch (id) {
    case suGuiwTrackGrid::kEditId:
      return m_grid->commitCellText(nullptr, text);
    case kGridHzId:
      if (!m_analysis || !typed(440.0)) return 1;
      m_analysis->setReferenceHz(value);
      layoutSpectrum();
      applyChanges(false, true);
      return 1;
    case kTypedId: {
      waveSample* marker = currentMarker();
      if (!marker) return 1;
      marker->name = text;
      applyChanges(true, true);
      return 1;
    }
    case kReferenceHzId:
      if (!sound || !typed(440.0)) return 1;
      sound->spectrumSettings.referenceHz = value;
      applyChanges(false, true);
      return 1;
    case kReleaseFieldId: {
      waveSample* marker = currentMarker();
      if (!marker) return 1;
      if (empty) {
        marker->setTimeSeconds(0.05);
      } else {
        if (!typedNumber(text, &value)) return 1;
        marker->setTimeMs(value);
      }
      applyChanges(true, true);
      return 1;
    }
    case kTempoNameId: {
      waveSampleSet* tempo = tempoSettings();
      if (!tempo) return 1;
      tempo->name = text;
      applyChanges(false, false);
      return 1;
    }
    case kStartTempoId: {
      waveSampleSet* tempo = tempoSettings();
      if (!tempo || !typed(120.0)) return 1;
      tempo->setTempo(value);
      // Without an end tempo of its own the grid keeps one tempo.
      if (!tempo->tempoChange) tempo->setEndTempo(tempo->tempo);
      applyChanges(false, true);
      return 1;
    }
    case kEndTempoId: {
      waveSampleSet* tempo = tempoSettings();
      if (!tempo) return 1;
      if (empty) {
        tempo->setEndTempo(tempo->tempo);
      } else {
        if (!typedNumber(text, &value)) return 1;
        tempo->setEndTempo(value);
      }
      applyChanges(false, true);
      return 1;
    }
    default:
      return suGuiwEd::controlsEditedText(window, id, text);
  }
}
