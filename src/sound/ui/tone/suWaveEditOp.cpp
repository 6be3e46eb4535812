/*
 * Runs an edit on a range of a wave so that it can be repeated or taken back. attach picks the
 * target range from the view and copies its samples into two backups, an initial and a working
 * one. A drag runs from press to release, which puts samples back and calls refresh, where apply()
 * does the edit and the window is told. cancel writes the working backup back and detaches; with
 * no wave set, the restore calls do nothing.
 */
#include "suWaveEditOp.h"

#include <algorithm>

#include "qoCtrl.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suGuiwWaveView.h"
#include "suWaveData.h"
#include "waveOpContext.h"

namespace {
const char* const suWaveEditOpTag = "suWaveEditOp";
}  // namespace

suWaveEditOp::suWaveEditOp()
    : window(nullptr),
      view(nullptr),
      wave(nullptr),
      frames(0),
      targetFound(false),
      targetStart(0),
      targetLength(0),
      initialStart(0),
      initialLength(0),
      workingStart(0),
      workingLength(0),
      dragging(false),
      pressX(0),
      pressY(0),
      grabOffsetX(0),
      grabOffsetY(0),
      initialSaved(false),
      workingSaved(false) {}

suWaveEditOp::~suWaveEditOp() {}

bool suWaveEditOp::isAttached() const { return wave != nullptr; }

bool suWaveEditOp::attach(qoWin* w, suGuiwWaveView* v, suWaveData* data) {
  if (!v || !data) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  window = w;
  view = v;
  wave = data;
  frames = data->frameCount;
  targetFound = v->menuTargetRange(&targetStart, &targetLength, frames);
  // The start is clamped first because the length limit depends on it: of 1000 frames, a start of
  // 900 and a length of 300 become 900 and 100.
  targetStart = std::max(0, std::min(targetStart, frames));
  targetLength = std::max(0, std::min(targetLength, frames - targetStart));
  data->clearCurrent();
  data->selection.reset();
  v->takeCurrentItems(data);
  // Both backups are taken from the same untouched samples, before any edit runs.
  return saveWorking(targetStart, targetLength) && saveInitial(targetStart, targetLength);
}

bool suWaveEditOp::saveInitial(int32_t start, int32_t length) {
  if (!wave) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  // Cleared until the copy succeeds, so restoreInitial never writes back a failed or empty backup.
  // An empty range counts as success with nothing saved.
  initialSaved = false;
  initialStart = start;
  initialLength = length;
  if (length <= 0) return true;
  waveOpContext ctx;
  if (!wave->copyRangeTo(ctx, initialBackup, start, length)) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  initialSaved = true;
  return true;
}

// Keeps its own range apart from the initial one, so it can be saved again over a different
// stretch without losing the first backup.
bool suWaveEditOp::saveWorking(int32_t start, int32_t length) {
  if (!wave) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  workingSaved = false;
  workingStart = start;
  workingLength = length;
  if (length <= 0) return true;
  waveOpContext ctx;
  if (!wave->copyRangeTo(ctx, workingBackup, start, length)) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  workingSaved = true;
  return true;
}

bool suWaveEditOp::restoreWorking() {
  if (!wave || !workingSaved) return true;
  if (!wave->writeAt(workingBackup, workingStart, workingLength)) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  return true;
}

bool suWaveEditOp::restoreInitial() {
  if (!wave || !initialSaved) return true;
  if (!wave->writeAt(initialBackup, initialStart, initialLength)) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  return true;
}

bool suWaveEditOp::postChanged() {
  if (window) window->postCommand((WPARAM)kChangedCommand, 0);
  return true;
}

bool suWaveEditOp::cancel() {
  if (!wave) return true;
  const bool restored = restoreWorking();
  // Posted before detach, which forgets the window.
  postChanged();
  detach();
  return restored;
}

// The backups and their flags stay as they are; the null wave is what keeps them from being
// written.
bool suWaveEditOp::detach() {
  window = nullptr;
  view = nullptr;
  wave = nullptr;
  dragging = false;
  return true;
}

bool suWaveEditOp::press(qoCtrlEvent* event, int grabX, int grabY) {
  if (!event) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  pressX = event->x;
  pressY = event->y;
  // The distance from the pointer to the grabbed spot: a spot at x 120 pressed at 117 gives 3, and
  // adding it to a later pointer position keeps the spot from jumping.
  grabOffsetX = grabX - event->x;
  grabOffsetY = grabY - event->y;
  dragging = true;
  event->captureMouse();
  return true;
}

bool suWaveEditOp::release(qoCtrlEvent* event) {
  // A release without a press before it changes nothing and still answers true.
  if (!dragging) return true;
  dragging = false;
  if (event) event->releaseMouse();
  // The initial backup covers the first target only; a press without a move
  // leaves the last edit in place wherever a drag widened the range, so the
  // unfaded working range comes back before the edit runs again.
  restoreWorking();
  return refresh(true);
}

bool suWaveEditOp::showMenu() {
  // The previous menu is dropped first, so opening it again does not add the items twice.
  menu.destroy();
  if (!menu.createPopup(true)) {
    traceLog("E:%s:%d\n", suWaveEditOpTag, __LINE__);
    return false;
  }
  menu.addDrawnItem(kKeepCommand, "確定(&A)", 93);
  menu.addDrawnItem(kUndoCommand, "取り消し(&C)", 0);
  menu.appendSeparator();
  menu.addDrawnItem(kCancelCommand, "キャンセル", 0);
  return menu.showAtCursor(window ? window->hwnd : nullptr);
}

bool suWaveEditOp::refresh(bool applyNow) {
  if (!applyNow || !wave) return true;
  // The first target's samples come back before the edit runs, so repeated refreshes do not pile
  // one edit on another there.
  restoreInitial();
  const bool applied = apply();
  postChanged();
  return applied;
}

int suWaveEditOp::onPress(qoCtrlEvent*) { return 0; }
int suWaveEditOp::onMove(qoCtrlEvent*) { return 0; }
// Ends the drag and runs the edit through release, but answers 0 whatever the outcome.
int suWaveEditOp::onRelease(qoCtrlEvent* event) {
  release(event);
  return 0;
}
bool suWaveEditOp::draw(qoDraw*) { return true; }
