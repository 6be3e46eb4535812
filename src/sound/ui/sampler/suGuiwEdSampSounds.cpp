// The sampler editor's sound list: creating, loading, duplicating and
// deleting sounds, showing one in the waveform view, the span choices,
// handing the instrument to the sound source, and the two windows that
// follow the current sound (performance control, variation list).
#include "suGuiwEdSamp.h"

#include <windows.h>

#include <memory>
#include <new>

#include "muiMain.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "suCommand.h"
#include "suGuiwModelGrid.h"
#include "suGuiwPerfCtrl.h"
#include "suGuiwTrackSet.h"
#include "suGuiwVarList.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suValueNames.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suWs.h"
#include "waveCurve.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

// The document kind whose sounds are layers of one fixed-pitch sound.
constexpr int kEdSampPercussionDocKind = 6;
// What such a sound rings on for after its key is released.
constexpr double kEdSampPercussionRelease = 4.0;

// Runs in the drain after the rebuild that applySound queued before it, so
// the window hears of the apply once the source plays the new contents.
// Posted, never sent: the drain may run on the device thread.
class suGuiwEdSampAppliedNotice : public suCommand {
public:
  suGuiwEdSampAppliedNotice(HWND window, suInstFile* instrument)
      : suCommand(suWs::kindOwnCall, instrument), m_window(window), m_instrument(instrument) {}
  // Posted where the command is freed, on the interface thread, once the
  // drain has run it: a block's drain calls no window.
  ~suGuiwEdSampAppliedNotice() override {
    if (m_ran) PostMessageA(m_window, WM_COMMAND, (WPARAM)suGuiwEdSamp::kApplyDoneId, (LPARAM)m_instrument);
  }
  bool run(suWs*) override {
    m_ran = true;
    return true;
  }

private:
  HWND m_window;
  suInstFile* m_instrument;
  bool m_ran = false;
};

// Frames of a rate as the data side counts them (truncated, NaN none).
int32_t suGuiwEdSampFramesOf(double rate) {
  if (!(rate >= 1.0)) return 0;
  if (rate >= 2147483647.0) return 2147483647;
  return static_cast<int32_t>(rate);
}

}  // namespace

bool suGuiwEdSamp::notifySoundChanged() { return onCurrentSoundChanged(); }

suPerfItem* suGuiwEdSamp::currentSoundInList() const {
  suPerfItem* sound = currentSound();
  if (!sound || !m_tracks) return nullptr;
  const int index = m_tracks->indexOf(sound);
  return index < 0 ? nullptr : m_tracks->at(index);
}

bool suGuiwEdSamp::showSound(suPerfItem* sound) {
  suGuiwWaveView& view = waveView();
  if (sound) {
    suWaveData& wave = sound->wave;
    view.setTotalSamples(wave.frameCount);
    if (wave.zoom == 11) {
      wave.viewStart = 0;
      sound->setViewWidth(wave.frameCount);
    } else {
      // A code without a span of its own shows the whole sound.
      sound->setViewSeconds(suValueNames().timeSeconds(wave.zoom, wave.lengthSeconds()));
    }
    // Width before start: the view keeps its start within total - width.
    view.setVisibleSamples(wave.viewWidth);
    view.setScrollPosition(wave.viewStart);
  } else {
    view.setTotalSamples(0);
    view.setVisibleSamples(0);
    view.setScrollPosition(0);
  }
  layoutControls();
  return true;
}

qoStr suGuiwEdSamp::newSoundName() const {
  // No prefix: a new document's first sound is "00", so the user's next
  // ones continue "01", "02" in the same form.
  return m_tracks ? m_tracks->uniqueName(qoStr("")) : qoStr("");
}

suPerfItem* suGuiwEdSamp::createSound(const qoStr& name) {
  if (!m_tracks) {
    fail(__LINE__);
    return nullptr;
  }
  std::unique_ptr<suPerfItem> sound(new (std::nothrow) suPerfItem());
  if (!sound) {
    fail(__LINE__);
    return nullptr;
  }
  sound->name = name.length() > 0 ? name : newSoundName();
  if (instrument && instrument->kind == kEdSampPercussionDocKind) {
    sound->fixedPitch = 1;
    sound->setReleaseTime(kEdSampPercussionRelease);
  }
  if (m_variations) sound->varSet = m_variations->defaultSet();
  // The application's analysis size; a host without one (0) or with one
  // out of range leaves the sound's own default.
  muiMain* host = muiMain::instance();
  const int bits = host ? host->settingValue(1) : 0;
  if (bits >= 8 && bits <= 12) {
    sound->spectrumSet.setBits(bits);
    sound->setAnalysisBits(bits);
  }
  const double rate = workstation ? workstation->outFormat.rate : 44100.0;
  sound->setSampleRate(rate);
  waveOpContext ctx;
  // A sound without its second of silence is still a sound (logged there).
  sound->makeSilence(ctx, suGuiwEdSampFramesOf(rate));
  const int current = m_tracks->indexOf(currentSound());
  const int at = current < 0 ? m_tracks->count() : current + 1;
  // The list deletes an item it refuses.
  suPerfItem* placed = m_tracks->insertAt(at, sound.release());
  if (!placed) fail(__LINE__);
  return placed;
}

bool suGuiwEdSamp::addSound(suPerfItem* sound) {
  if (!sound) return fail(__LINE__);
  afterEdit(sound, true, false, true);
  refreshSoundList();
  return selectSound(sound);
}

bool suGuiwEdSamp::addNewSound() {
  suPerfItem* sound = createSound(qoStr(""));
  if (!sound) return false;
  return addSound(sound);
}

suPerfItem* suGuiwEdSamp::soundFromFile(const qoStr& path) {
  if (path.length() == 0) return nullptr;
  suPerfItem* sound = createSound(path.fileTitle());
  if (!sound) return nullptr;
  waveOpContext ctx;
  // The wave shows its own read error over this window; the empty sound
  // stays in the list.
  if (!sound->wave.loadFile(ctx, this, path, false)) {
    fail(__LINE__);
    return nullptr;
  }
  // Rates, orders and displays follow the frames read.
  sound->refreshAfterLoad();
  return sound;
}

bool suGuiwEdSamp::addSoundFromFile(qoWin* owner) {
  if (!workstation) return fail(__LINE__);
  qoStr path;
  // A cancelled dialog is no failure.
  if (!workstation->chooseWaveToOpen(owner, path)) return false;
  suPerfItem* sound = soundFromFile(path);
  if (!sound) return false;
  return addSound(sound);
}

bool suGuiwEdSamp::addSoundsFromFiles(const std::vector<qoStr>& paths) {
  if (paths.empty()) return true;
  if (!m_tracks) return fail(__LINE__);
  // Without a current sound each one goes to the end, in the drop's order.
  selectSound(nullptr);
  for (const qoStr& path : paths) soundFromFile(path);
  suPerfItem* last = m_tracks->at(m_tracks->count() - 1);
  if (!last) return fail(__LINE__);
  return addSound(last);
}

bool suGuiwEdSamp::duplicateSound() {
  suPerfItem* sound = currentSound();
  const int index = sound && m_tracks ? m_tracks->indexOf(sound) : -1;
  if (index < 0) return fail(__LINE__);
  waveView().clearMenuTarget();
  waveView().clearMarkerHit();
  suPerfItem* copy = sound->clone();
  if (!copy) return fail(__LINE__);
  // The copy's analysis takes its settings; clone copies them only.
  copy->refreshAfterLoad();
  copy->setAnalysisGain(copy->spectrumSettings.gain);
  copy->setAnalysisSensitivity(copy->spectrumSettings.sensitivity);
  if (!m_tracks->insertAt(index + 1, copy)) return fail(__LINE__);
  applyChanges(true, true);
  refreshSoundList();
  return selectSound(copy);
}

bool suGuiwEdSamp::deleteSound(qoWin* owner) {
  suPerfItem* sound = currentSound();
  const int index = sound && m_tracks ? m_tracks->indexOf(sound) : -1;
  if (index < 0) return fail(__LINE__);
  stopAudition(true);
  stopRecording();
  qoMessageBox local;
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &local;
  HWND over = owner && owner->hwnd ? owner->hwnd : hwnd;
  if (!boxes->confirmDelete(over, sound->name)) return false;
  selectSound(nullptr);
  // The view lets go of the sound's markers before they go with it.
  suGuiwWaveView& view = waveView();
  view.clearMarkerHit();
  view.clearMenuTarget();
  view.pressedMarker = nullptr;
  view.takeCurrentItems(nullptr);
  suPerfItem* taken = m_tracks->take(index);
  if (!taken) return fail(__LINE__);
  // A take into it ends here: the input thread, which the queue below
  // does not wait for, may be drawing a block into it.
  closeRecording();
  // The performance window shows no curve of it from now on.
  perfCtrlRefresh();
  if (workstation) {
    // The engine may still read it: it goes between two blocks. A refused
    // command destroys it with itself.
    if (!workstation->postDestroy(taken)) fail(__LINE__);
  } else {
    delete taken;
  }
  applyChanges(true, true);
  refreshSoundList();
  return selectSound(m_tracks->at(index > 0 ? index - 1 : 0));
}

bool suGuiwEdSamp::fillSpanChoices(const suPerfItem* sound) {
  suValueNames names;
  qoChoiceList& choices = spanList.choices;
  choices.clear();
  const int last = names.timeCodeFor(sound ? sound->wave.lengthSeconds() : 0.0);
  for (int code = 1; code <= last; ++code)
    if (!choices.add(names.timeName(code), strFormat("%d", code), 0)) return fail(__LINE__);
  return true;
}

int suGuiwEdSamp::articulationIndex() const {
  const suPerfItem* sound = currentSound();
  if (!sound || !sound->varSet || !m_variations) return 0;
  const int index = m_variations->indexOf(sound->varSet);
  return index < 0 ? 0 : index;
}

qoStr suGuiwEdSamp::articulationName() const {
  const suPerfItem* sound = currentSound();
  if (!sound || !sound->varSet) return qoStr("normal");
  return sound->varSet->name;
}

bool suGuiwEdSamp::applySound() {
  // The audio track has no instrument: the workstation plays its items as
  // they stand, so there is nothing to hand over.
  if (!instrument) return true;
  // The contents are built here, from the list as it is now: the apply on
  // its way carries the list of before (a sound deleted since among it), so
  // this one is rebuilt too, queued behind it; only its notice is not sent
  // again.
  if (m_applyPending) return change(true, false) || fail(__LINE__);
  if (!hwnd || !workstation) return fail(__LINE__);
  m_applyPending = true;
  // The sound list's state becomes the instrument's contents, queued.
  if (!change(true, false)) {
    m_applyPending = false;
    return fail(__LINE__);
  }
  suGuiwEdSampAppliedNotice* notice =
      new (std::nothrow) suGuiwEdSampAppliedNotice(hwnd, instrument);
  // postCommand destroys a command it refuses; nothing would clear the
  // flag then.
  if (!notice || !workstation->postCommand(notice)) {
    m_applyPending = false;
    return fail(__LINE__);
  }
  return true;
}

bool suGuiwEdSamp::applyDone() {
  // The keyboard plays the articulation of the sound being edited.
  m_keyboard->acceptText(articulationName());
  m_applyPending = false;
  resyncControls();
  if (muiMain* host = muiMain::instance()) host->instrumentChanged(instrument);
  return true;
}

bool suGuiwEdSamp::collectSoundCurves(std::vector<waveCurve*>& list,
                                      const suVarSet* articulation) const {
  list.clear();
  if (!m_tracks) return true;
  for (int i = 0; i < m_tracks->count(); ++i) {
    suPerfItem* sound = m_tracks->at(i);
    if (sound && sound->varSet == articulation && sound->layer.enabled)
      list.push_back(&sound->layer);
  }
  return true;
}

bool suGuiwEdSamp::collectVariationCurves(std::vector<waveCurve*>& list,
                                          const suVarSet* articulation) const {
  list.clear();
  if (!m_tracks) return true;
  for (int i = 0; i < m_tracks->count(); ++i) {
    suPerfItem* sound = m_tracks->at(i);
    if (!sound || sound->varSet != articulation) continue;
    const waveSampleList& marks = sound->wave.marks;
    for (int m = 0; m < marks.count(); ++m) {
      waveSample* mark = marks.at(m);
      if (mark && mark->curve.controller != 0) list.push_back(&mark->curve);
    }
  }
  return true;
}

bool suGuiwEdSamp::perfCurves(std::vector<waveCurve*>& shared, waveCurve*& current) const {
  shared.clear();
  current = nullptr;
  suPerfItem* sound = currentSound();
  if (!sound) return true;
  if (m_features.hasPerformanceControl) {
    waveSample* marker = currentMarker();
    current = marker ? &marker->curve : nullptr;
    return collectVariationCurves(shared, sound->varSet);
  }
  current = &sound->layer;
  return collectSoundCurves(shared, sound->varSet);
}

bool suGuiwEdSamp::perfCtrlToggle() {
  if (m_perfCtrl->hwnd) return perfCtrlClose();
  if (!hwnd) return fail(__LINE__);
  // Handed over before the window paints for the first time.
  perfCtrlRefresh();
  if (!m_perfCtrl->open(*this)) return fail(__LINE__);
  return perfCtrlRefresh();
}

bool suGuiwEdSamp::perfCtrlRefresh() {
  // Also while closed: the window never keeps curves of sounds since gone.
  std::vector<waveCurve*> shared;
  waveCurve* current = nullptr;
  perfCurves(shared, current);
  m_perfCtrl->setCurves(shared);
  m_perfCtrl->setCurrent(current);
  return m_perfCtrl->refreshView();
}

bool suGuiwEdSamp::perfCtrlClose() {
  if (m_perfCtrl->hwnd) m_perfCtrl->closeWindow();
  return true;
}

bool suGuiwEdSamp::varListToggle() {
  if (m_varList->hwnd) return varListClose();
  if (!m_variations || !hwnd) return fail(__LINE__);
  m_varList->setEditor(this);
  m_varList->setVariations(m_variations);
  if (!m_varList->open(*this)) return fail(__LINE__);
  return true;
}

bool suGuiwEdSamp::varListClose() {
  if (m_varList->hwnd) m_varList->closeWindow();
  return true;
}

bool suGuiwEdSamp::openTrackSettings() {
  qoWin* parent = trackSetParent();
  if (!parent || !parent->hwnd) return fail(__LINE__);
  // Nothing is read back: the dialog keeps its values for the next run.
  m_trackSet->runWithLook(*parent, look);
  return true;
}
