// Markers, grid points and tempo settings of the current sound: what the
// waveform view's menu and the marker and tempo controls call. The view
// owns the marker dialog, the grid creation and the tempo stretch; the
// wave data owns the markers and grid points; this file ties them to the
// editor's ends of an edit.
#include "suGuiwEdSamp.h"

#include <cmath>

#include "qoMessageBox.h"
#include "qoTrace.h"
#include "suPerfItem.h"
#include "suSampleVoice.h"
#include "suSweep.h"
#include "suTemperament.h"
#include "suWaveData.h"
#include "suWs.h"
#include "waveBeatPoint.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"
#include "waveWinVolume.h"

namespace {

const char* const kMarkersTag = "suGuiwEdSamp";

bool markersFail(int line) {
  traceLog("E:%s:%d\n", kMarkersTag, line);
  return false;
}

// The keys of the fixed choice lists.
constexpr int kLastNote = 127;
constexpr int kLastPerfSource = 4;
constexpr int kFirstEnvelope = 1;
constexpr int kLastEnvelope = 3;
constexpr int kLastNoteLength = 8;
constexpr int kFirstBeats = 1;
constexpr int kLastBeats = 32;

// The marker a menu command acts on: the one at the menu point, else the
// view's current one; only a marker of this wave (the view may still hold
// one an edit has taken away).
waveSample* viewMarker(suGuiwWaveView& view, const suWaveData& wave) {
  waveSample* marker = view.actionMarker();
  if (!marker || wave.markNumber(marker) < 1) marker = view.currentMarker;
  if (!marker || wave.markNumber(marker) < 1) return nullptr;
  return marker;
}

// The grid point a menu command acts on: the one under the pointer when
// the menu opened, else the view's current one; only one of this wave.
waveSampleSet* viewGrid(suGuiwWaveView& view, const suWaveData& wave) {
  waveSampleSet* grid = view.hoveredGridObject();
  if (!grid || wave.sets.indexOf(grid) < 0) grid = view.currentGrid;
  if (!grid || wave.sets.indexOf(grid) < 0) return nullptr;
  return grid;
}

// The shared delete confirmation ("%s を" + "削除しますか？"), also before
// the program's boxes are open.
bool confirmDeleteOf(qoWin* owner, const qoStr& name) {
  qoMessageBox local;
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &local;
  return boxes->confirmDelete(owner ? owner->hwnd : nullptr, name);
}

// The view lets go of a marker before the wave deletes it.
void releaseMarker(suGuiwWaveView& view, const waveSample* marker) {
  if (view.actionMarker() == marker) view.clearMenuTarget();
  if (view.editedMarkerObject() == marker) view.clearMarkerHit();
  if (view.pressedMarker == marker) view.pressedMarker = nullptr;
  if (view.currentMarker == marker) view.currentMarker = nullptr;
}

// The same for a grid point.
void releaseGrid(suGuiwWaveView& view, const waveSampleSet* grid) {
  if (view.hoveredGridObject() == grid) view.clearGridHover();
  if (view.pressedGrid == grid) view.pressedGrid = nullptr;
  if (view.stretchGrid == grid) view.stretchGrid = nullptr;
  if (view.stretchHover == grid) view.stretchHover = nullptr;
  if (view.currentGrid == grid) view.currentGrid = nullptr;
}

}  // namespace

qoStr suGuiwEdSamp::markerLabelText() const {
  qoStr label;
  if (const waveSample* marker = currentMarker()) marker->text(label);
  return label;
}

bool suGuiwEdSamp::createOrChangeMarker(bool withFile) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  // A marker's file replaces frames, as a load does: not under "再生".
  if (withFile && isAuditioning()) return false;
  suGuiwWaveView& view = waveView();
  const bool keepView = view.hasSelection();
  bool targeted = false;
  waveOpContext ctx;
  const bool done = view.editMarker(this, workstation, &sound->wave, &targeted,
                                    m_features.hasMarkerRename,
                                    m_features.hasVariationTabs && !m_features.hasPerformanceControl,
                                    withFile, m_features.hasTuning, false, &ctx);
  // Markers a file replace took away die with the context: nothing may
  // point at them then.
  view.forgetRemoved(ctx);
  sound->wave.forgetRemoved(ctx);
  if (!done) return false;
  if (withFile)
    afterEdit(sound, true, keepView, true);
  else
    updateRecordTarget();
  return markerChanged(true, true);
}

bool suGuiwEdSamp::deleteMarker(qoWin* owner) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  suGuiwWaveView& view = waveView();
  waveSample* marker = viewMarker(view, sound->wave);
  if (!marker) return false;
  qoStr label;
  marker->text(label);
  if (!confirmDeleteOf(owner ? owner : this, label)) return false;
  releaseMarker(view, marker);
  if (!sound->wave.deleteMark(marker)) return markersFail(__LINE__);
  view.takeCurrentItems(&sound->wave);
  // The performance-control window may show the deleted marker's curve.
  perfCtrlRefresh();
  refreshGridList();
  refreshTempoCells();
  updateRecordTarget();
  return applyChanges(true, true);
}

bool suGuiwEdSamp::markerSettings() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  waveSample* marker = waveView().currentMarker;
  if (!marker || sound->wave.markNumber(marker) < 1) return false;
  if (isAuditioning()) stopAudition(true);
  if (!sound->wave.editMarkDialog(this, marker)) return false;
  perfCtrlRefresh();
  return applyChanges(true, true);
}

bool suGuiwEdSamp::selectMarker(bool s, bool l, bool e) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  const waveSample* marker = viewMarker(waveView(), sound->wave);
  if (!marker) return false;
  // A cursor-only choice answers true from the wave as well.
  sound->wave.selectInMark(marker, s, l, e);
  updateRecordTarget();
  return applyChanges(false, false);
}

bool suGuiwEdSamp::setMarkerKind(bool range) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  waveSample* marker = viewMarker(waveView(), sound->wave);
  if (!marker) return false;
  marker->hasEnd = range ? 1 : 0;
  // Assigned, not through the setter: a loop point past the start would
  // hold the end there. The loop point comes back into S..E whatever the
  // kind (the marker's own recentring leaves a position marker's alone).
  marker->endFrame = marker->startFrame;
  if (marker->loopStart < marker->startFrame || marker->loopStart > marker->endFrame)
    marker->loopStart = marker->startFrame + (marker->endFrame - marker->startFrame + 1) / 2;
  sound->wave.refreshMarks();
  refreshGridList();
  // A take into the marker replaces what it spans now.
  updateRecordTarget();
  return applyChanges(true, true);
}

bool suGuiwEdSamp::fitMarkerStart() {
  suPerfItem* sound = currentSound();
  if (!sound || !workstation) return false;
  waveSample* marker = viewMarker(waveView(), sound->wave);
  if (!marker) return false;
  suWaveData& wave = sound->wave;
  const int32_t length = marker->lengthFrom(wave.frameCount);
  if (length < 1) return false;
  int32_t frame = marker->startFrame;
  // Cancelled or nothing loud enough: the marker stays.
  if (!runStartVolumeDialog(frame, *this, look, wave, workstation->gain, marker->startFrame, length))
    return false;
  // The found frame lies inside the marker; the loop point follows when it
  // is left outside (the setter would hold the start at it instead).
  marker->startFrame = frame;
  marker->centreLoopStart();
  wave.refreshMarks();
  refreshGridList();
  reloadWaveView();
  updateRecordTarget();
  return applyChanges(true, true);
}

bool suGuiwEdSamp::fitSelectionStart() {
  suPerfItem* sound = currentSound();
  if (!sound || !workstation) return false;
  suWaveData& wave = sound->wave;
  int32_t start = 0, count = 0;
  if (!wave.selection.hasSelection || !wave.playRange(start, count, false, false) || count < 1)
    return false;
  int32_t frame = start;
  if (!runStartVolumeDialog(frame, *this, look, wave, workstation->gain, start, count)) return false;
  wave.selection.moveTo(frame);
  sound->updateAnalysisB();
  updateRecordTarget();
  return resyncControls();
}

bool suGuiwEdSamp::createGridPoint() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (!waveView().createGridPoint(&sound->wave)) return markersFail(__LINE__);
  updateRecordTarget();
  reloadWaveView();
  return applyChanges(false, false);
}

bool suGuiwEdSamp::deleteGridPoint(qoWin* owner) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  suGuiwWaveView& view = waveView();
  waveSampleSet* grid = viewGrid(view, sound->wave);
  if (!grid) return false;
  if (!confirmDeleteOf(owner ? owner : this, grid->name)) return false;
  releaseGrid(view, grid);
  if (!sound->wave.deleteSet(grid)) return markersFail(__LINE__);
  // The grid before it now runs on to the next one.
  sound->wave.sets.linkEnabled();
  view.takeCurrentItems(&sound->wave);
  refreshGridList();
  refreshTempoCells();
  updateRecordTarget();
  return applyChanges(false, false);
}

bool suGuiwEdSamp::jumpToMarker(int index, bool flag) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  // The menu offers the first hundred; any other number finds none.
  waveSample* marker = index >= 0 ? sound->wave.markAt(index + 1) : nullptr;
  if (!marker) return false;
  suGuiwWaveView& view = waveView();
  view.selectMarker(&sound->wave, marker);
  view.ensureVisible(marker->startFrame, flag);
  followViewScroll();
  // The record button names and records into the new current marker.
  updateRecordTarget();
  return resyncControls();
}

bool suGuiwEdSamp::jumpToGridPoint(int index, bool flag) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  const waveSampleSet* grid = index >= 0 ? sound->wave.setAt(index + 1) : nullptr;
  if (!grid) return false;
  waveView().ensureVisible(grid->position, flag);
  return followViewScroll();
}

bool suGuiwEdSamp::scrollToPlayPosition() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  int32_t frame = 0;
  const suSampleVoice* voice = auditionHandle();
  if (voice && voice->playing && voice->tag2 == reinterpret_cast<intptr_t>(sound)) {
    const double position = voice->playPosition();
    if (std::isfinite(position) && position >= 0.0 && position < sound->wave.frameCount)
      frame = static_cast<int32_t>(position);
  }
  waveView().ensureVisible(frame, true);
  return followViewScroll();
}

bool suGuiwEdSamp::renameMarker() {
  const waveSample* marker = currentMarker();
  if (!marker) return false;
  return beginElementEditWithText(0, kTypedId, &markerField, marker->name);
}

bool suGuiwEdSamp::markerNoteList(int id) {
  const waveSample* marker = currentMarker();
  if (!marker) return false;
  return openChoice(noteList, noteField, id, marker->keyInfo.rootKey);
}

bool suGuiwEdSamp::setMarkerNote(int note) {
  waveSample* marker = currentMarker();
  if (!marker) return false;
  if (note < 0 || note > kLastNote) return markersFail(__LINE__);
  // The note number is the root key: the "ﾉｰﾄ" field and the marker's
  // label show it.
  marker->keyInfo.rootKey = note;
  marker->keyInfo.hasRootKey = 1;
  const suTemperament* tuning = workstation ? workstation->temperamentFor(0) : nullptr;
  if (tuning) marker->keyInfo.setRootFrequency(tuning->noteFrequency(note));
  marker->keyInfo.setFineTune(0.0);
  return applyChanges(true, true);
}

bool suGuiwEdSamp::selectMarkerFromView(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  waveSample* marker = index >= 0 ? sound->wave.markAt(index + 1) : nullptr;
  if (!marker) return false;
  return waveView().selectMarker(&sound->wave, marker);
}

bool suGuiwEdSamp::onChooseMarker(int index) {
  // Within sight stays put; the list's choice scrolls only when needed.
  return jumpToMarker(index, false);
}

bool suGuiwEdSamp::selectGridFromView(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  waveSampleSet* grid = index >= 0 ? sound->wave.setAt(index + 1) : nullptr;
  if (!grid) return false;
  return waveView().selectGrid(&sound->wave, grid);
}

bool suGuiwEdSamp::onChooseGrid(int index) {
  // The list shows the current grid point: the chosen one becomes it.
  if (!selectGridFromView(index)) return false;
  jumpToGridPoint(index, false);
  updateRecordTarget();
  return resyncControls();
}

bool suGuiwEdSamp::refreshGridList() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  // A grid point dragged or switched on or off changes where the one
  // before it runs to: the list is put in order and chained again.
  sound->wave.sets.sortByPosition();
  sound->wave.sets.linkEnabled();
  waveView().refreshGrids();
  if (hwnd) redraw();
  return resyncControls();
}

qoStr suGuiwEdSamp::tempoName() const {
  const waveSampleSet* tempo = tempoSettings();
  return tempo ? tempo->name : qoStr();
}

bool suGuiwEdSamp::renameTempo() {
  const waveSampleSet* tempo = tempoSettings();
  if (!tempo) return false;
  return beginElementEditWithText(0, kTempoTypedId, &gridPointField, tempo->name);
}

bool suGuiwEdSamp::resyncOnRequest() { return resyncControls(); }

bool suGuiwEdSamp::setEditMode(int id) {
  if (id < kModeTimeId || id > kModeGridPlayId) return markersFail(__LINE__);
  if (!currentSound() || !m_view) return false;
  // Leaving grid editing ends a tempo adjustment in progress.
  if (id != kModeGridEditId) refreshTempoCells();
  m_view->mode = id - kModeTimeId + kModeTime;
  // The stored mode, the chosen cell and the view's grid, grid-playback
  // and editing flags; a grid mode without a grid shows markers.
  return applyEditMode();
}

bool suGuiwEdSamp::refreshTempoCells() {
  startAdjustBar.uncheckAll();
  endAdjustBar.uncheckAll();
  return applyTempoCells();
}

bool suGuiwEdSamp::toggleTempoCell(int id) {
  if (id != kStartAdjustId && id != kEndAdjustId) return markersFail(__LINE__);
  if (!tempoSettings()) return false;
  suGuiwIconBar& pressed = id == kStartAdjustId ? startAdjustBar : endAdjustBar;
  suGuiwIconBar& other = id == kStartAdjustId ? endAdjustBar : startAdjustBar;
  pressed.setChecked(id, !pressed.isChecked(id));
  // At most one adjustment is armed.
  other.uncheckAll();
  return applyTempoCells();
}

bool suGuiwEdSamp::applyTempoCells() {
  suGuiwWaveView& view = waveView();
  view.stretchFirstTempo = startAdjustBar.isChecked(kStartAdjustId);
  view.stretchSecondTempo = endAdjustBar.isChecked(kEndAdjustId);
  suPerfItem* sound = currentSound();
  if (sound && view.stretchModeOn()) {
    // A stretch drags over the wave: a selection would take the presses.
    sound->wave.selection.hasSelection = false;
    view.refreshGrids();
  }
  if (hwnd) redraw();
  return resyncControls();
}

// The grid point the view edited becomes the current one; with take, the
// beat line pressed on it becomes its current beat.
static bool suGuiwEdSampTakeGridEdit(suGuiwEdSamp& editor, waveSampleSet* grid, bool take) {
  suPerfItem* sound = editor.currentSound();
  if (!sound || !grid) return false;
  const int index = sound->wave.sets.indexOf(grid);
  if (index < 0) return false;
  editor.selectGridFromView(index);
  suGuiwWaveView& view = editor.waveView();
  if (take && view.hoveredGridObject() == grid && view.hoverGridLine >= 0) {
    if (const waveBeatPoint* line = grid->pointAt(view.hoverGridLine)) grid->selectBeat(line->beat);
  }
  return editor.reloadWaveView();
}

bool suGuiwEdSamp::applyGridEdit() {
  const bool playing = m_view && m_view->mode == kModeGridPlay;
  return suGuiwEdSampTakeGridEdit(*this, waveView().pressedGrid, playing);
}

bool suGuiwEdSamp::applyGridEditAlways() {
  if (!suGuiwEdSampTakeGridEdit(*this, waveView().stretchGrid, true)) return false;
  // The stretched grid point is current now (its notification brings no
  // record-target update of its own, unlike a press on a grid point).
  return updateRecordTarget();
}

bool suGuiwEdSamp::markerChanged(bool apply, bool mark) {
  if (!currentSound()) return false;
  reloadWaveView();
  perfCtrlRefresh();
  return applyChanges(apply, mark);
}

bool suGuiwEdSamp::onChoosePerformanceSource(int key) {
  suPerfItem* sound = currentSound();
  waveSample* marker = currentMarker();
  if (!sound || !marker) return false;
  if (key < 0 || key > kLastPerfSource) return markersFail(__LINE__);
  marker->curve.controller = key;
  sound->wave.refreshMarks();
  return applyChanges(true, true);
}

bool suGuiwEdSamp::onChooseEnvelope(int key) {
  suPerfItem* sound = currentSound();
  waveSample* marker = currentMarker();
  if (!sound || !marker) return false;
  if (key < kFirstEnvelope || key > kLastEnvelope) return markersFail(__LINE__);
  marker->curve.shape = key;
  sound->wave.refreshMarks();
  return applyChanges(true, true);
}

bool suGuiwEdSamp::onChooseNoteLength(int key) {
  waveSampleSet* tempo = tempoSettings();
  if (!tempo) return false;
  if (key < 0 || key > kLastNoteLength) return markersFail(__LINE__);
  tempo->beatUnit = key;
  waveView().refreshGrids();
  return applyChanges(false, true);
}

bool suGuiwEdSamp::onChooseBeats(int key) {
  waveSampleSet* tempo = tempoSettings();
  if (!tempo) return false;
  if (key < kFirstBeats || key > kLastBeats) return markersFail(__LINE__);
  tempo->keptByte = static_cast<unsigned char>(key);
  waveView().refreshGrids();
  return applyChanges(false, true);
}
