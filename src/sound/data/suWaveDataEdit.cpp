// The wave's edits, its files and dialogs, and the mark bookkeeping they
// share. Every edit that takes frames out first lets the marks follow (those
// it swallows go to the edit's context), then changes the frames, so a mark
// never points past what it describes for longer than the edit runs.

#include "suWaveData.h"

#include <cmath>
#include <climits>

#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suAudioFileRef.h"
#include "suGuiwMarkerDialog.h"
#include "suGuiwTimeDialog.h"
#include "suWsServices.h"
#include "waveAudioFormat.h"
#include "waveBufferFiles.h"
#include "waveConvert.h"
#include "waveEdit.h"
#include "waveLevels.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"
#include "waveWinFormat.h"

// The helpers carry the file's prefix: the library is built in unity
// batches, where anonymous namespaces of neighbouring files meet.
namespace {

bool editRateUsable(double rate) {
  return std::isfinite(rate) && rate > 0.0;
}

HWND__* editOwnerHandle(qoWin* owner) {
  return owner ? owner->hwnd : nullptr;
}

// The read-error box over owner; the program-wide service when it is open.
void editShowReadFailed(qoWin* owner, qoStr path, int error) {
  qoMessageBox spare;
  qoMessageBox* boxes = qoMessageBox::instance();
  (boxes ? boxes : &spare)->readFailedCode(editOwnerHandle(owner), path, error);
}

// The file into a buffer of its own, normalised when asked. The wave is not
// touched before the file has been read: a file that fails to load must not
// cost the user the frames it was to replace.
bool editReadWaveFile(qoWin* owner, qoStr path, bool normalize, waveBuffer& loaded) {
  const int error = waveLoadFile(path, loaded);
  if (error != 0) {
    traceLog("E:%s:%d\n", "suWaveDataEdit", __LINE__);
    editShowReadFailed(owner, path, error);
    return false;
  }
  if (normalize) waveNormalize(loaded, 1.0);
  return true;
}

// trunc(seconds x rate + 0.5) frames, or -1 for a time that is negative,
// no number, or more frames than a wave holds.
int32_t editFramesForSeconds(double seconds, double rate) {
  if (!std::isfinite(seconds) || seconds < 0.0 || !editRateUsable(rate)) return -1;
  const double frames = std::trunc(seconds * rate + 0.5);
  if (!(frames <= static_cast<double>(INT32_MAX))) return -1;
  return static_cast<int32_t>(frames);
}

}  // namespace

// ---- Silence and files

bool suWaveData::makeSilence(waveOpContext& ctx) {
  if (!editRateUsable(sampleRate)) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  const int64_t frames = static_cast<int64_t>(extent()) + static_cast<int64_t>(sampleRate);
  if (frames > INT32_MAX) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  // A wave that never had a format takes the one every new wave starts with.
  const int32_t code = typeCode != 0 ? typeCode : 2;
  if (!setFormatAndResize(ctx, static_cast<int32_t>(frames), sampleRate, code)) return false;
  clear();
  viewStart = 0;
  viewWidth = static_cast<int32_t>(frames);
  zoom = 5;
  return refreshMarks();
}

bool suWaveData::loadFile(waveOpContext& ctx, qoWin* owner, qoStr path, bool normalize) {
  waveBuffer loaded;
  if (!editReadWaveFile(owner, path, false, loaded)) return false;
  const bool placed = fixedFormat ? waveConvertFrom(ctx, *this, loaded) : takeOver(ctx, loaded);
  if (!placed) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  if (normalize) return normalizeAll(1.0);
  return refreshMarks();
}

bool suWaveData::insertFile(waveOpContext& ctx, qoWin* owner, qoStr path, int32_t position,
                            bool normalize, int32_t& count) {
  count = 0;
  waveBuffer loaded;
  if (!editReadWaveFile(owner, path, normalize, loaded)) return false;
  count = waveInsert(ctx, *this, position, loaded);
  return count > 0;
}

bool suWaveData::insertSilence(waveOpContext& ctx, int32_t position, double seconds,
                               int32_t& count) {
  count = 0;
  const int32_t frames = editFramesForSeconds(seconds, sampleRate);
  if (frames < 0 || position < 0) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  // No time is nothing to insert, which is no failure.
  if (frames == 0) return true;
  waveBuffer silence;
  if (!silence.setFormat(sampleRate, typeCode) || !silence.resizeTo(ctx, frames) ||
      !silence.clear())
    return false;
  count = waveInsert(ctx, *this, position, silence);
  return count > 0;
}

// ---- Levels

bool suWaveData::normalizeAll(double level) {
  if (!waveNormalize(*this, level)) return false;
  return refreshMarks();
}

bool suWaveData::normalizeRange(int32_t position, int32_t length) {
  if (!waveNormalizeRange(*this, position, length, 1.0)) return false;
  return refreshMarks();
}

bool suWaveData::gainSteps(int32_t steps, int32_t position, int32_t length) {
  if (length < 1 || !waveApplyGain(*this, position, length, std::pow(1.1, steps))) return false;
  return refreshMarks();
}

bool suWaveData::silenceRange(int32_t position, int32_t length) {
  if (!waveNormalizeRange(*this, position, length, 0.0)) return false;
  return refreshMarks();
}

// ---- Marks following the frames

bool suWaveData::scalePositions(double factor) {
  // A factor that is no number would truncate to undefined integers.
  if (!std::isfinite(factor) || factor < 0.0) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  selection.scale(factor);
  marks.scalePositions(factor);
  sets.scalePositions(factor);
  return true;
}

bool suWaveData::clampMarks(waveOpContext& ctx) {
  if (frameCount < 1) {
    selection.reset();
  } else {
    selection.limit(0, frameCount - 1);
  }
  marks.cropTo(ctx, 0, frameCount);
  sets.cropTo(ctx, 0, frameCount);
  return forgetRemoved(ctx);
}

bool suWaveData::sortMarks() {
  marks.sortByStart();
  sets.sortByPosition();
  sets.linkEnabled();
  return refreshMarks();
}

bool suWaveData::takeMarksForReplace(waveOpContext& ctx, int32_t position, int32_t length) {
  marks.collectRemovedA(ctx, position, length);
  sets.collectRemovedA(ctx, position, length);
  return forgetRemoved(ctx);
}

bool suWaveData::takeMarksForDelete(waveOpContext& ctx, int32_t position, int32_t length) {
  marks.collectRemovedB(ctx, position, length);
  sets.collectRemovedB(ctx, position, length);
  return forgetRemoved(ctx);
}

bool suWaveData::shiftMarks(int32_t position, int32_t count) {
  marks.shiftForInsert(position, count);
  sets.shiftForInsert(position, count);
  return true;
}

bool suWaveData::cropMarks(waveOpContext& ctx, int32_t start, int32_t length) {
  const int64_t tail = static_cast<int64_t>(start) + length;
  if (tail < frameCount) {
    takeMarksForDelete(ctx, static_cast<int32_t>(tail), frameCount - static_cast<int32_t>(tail));
  }
  return takeMarksForDelete(ctx, 0, start);
}

bool suWaveData::tidyMarks() {
  return marks.centreLoopStarts();
}

bool suWaveData::rescaleFromRate(double oldRate) {
  // A rate from a damaged record or file gives no factor: the positions stay.
  if (!editRateUsable(oldRate) || !editRateUsable(sampleRate)) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  return scalePositions(sampleRate / oldRate);
}

// ---- Marks made and removed by the user

bool suWaveData::addMarkHere(int32_t position, bool named) {
  if (!hasCursorOrSelection()) return addMark(position, 0, named);
  // The range read against the frames: the selection's own reading needs
  // the view's scroll record, which a wave without a window has not got.
  int start = 0;
  int count = 0;
  if (selection.hasSelection && selection.rangeBetween(&start, &count, frameCount, 1, 2)) {
    return addMark(start, count, named);
  }
  if (selection.cursorShown) return addMark(selection.cursorPosition, 0, named);
  return false;
}

bool suWaveData::addMark(int32_t start, int32_t length, bool named) {
  qoStr name;
  if (named) marks.uniqueName(name);
  waveSample* mark = length > 0 ? marks.createRange(start, length) : marks.createAt(start);
  if (!mark) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  if (named) mark->name = name;
  marks.sortByStart();
  currentMark = mark;
  return true;
}

bool suWaveData::deleteMark(waveSample* mark) {
  if (!mark) return false;
  forgetMark(mark);
  currentMark = nullptr;
  if (!marks.detach(mark)) return false;
  // Gone from the wave at once; a preview may still be playing its loop
  // block, so the workstation deletes it once no block reads it.
  return suWsServices::disposeMark(mark);
}

bool suWaveData::editMarkDialog(qoWin* owner, waveSample* mark) {
  if (!owner || !mark || marks.indexOf(mark) < 0) return false;
  suGuiwMarkerDialog dialog;
  dialog.edit(nullptr, nullptr, mark);
  if (dialog.run(*owner) != 1) return false;
  mark->assign(dialog.marker);
  // The loop switch may have changed: the mark's own samples follow.
  mark->prepareLoop(*this);
  return true;
}

// ---- Format and the outside file

bool suWaveData::formatDialog(waveOpContext& ctx, qoWin* owner) {
  if (!owner) return false;
  waveAudioFormat current;
  writeFormatTo(current);
  waveWinFormat dialog;
  dialog.showFileSection = true;
  dialog.prepare(owner, &current, fileRef.path);
  if (dialog.run(*owner) != 1) return false;
  const waveAudioFormat& chosen = dialog.format;
  const double oldRate = sampleRate;
  setFormatRecord(chosen);
  if (fileRef.external == 1) {
    if (!waveImportFileAs(ctx, *this, fileRef, chosen)) return false;
  } else if (waveFormatDiffers(*this, chosen)) {
    if (!waveConvertFormat(ctx, *this, chosen.sampleRate, chosen.typeCode)) return false;
  }
  rescaleFromRate(oldRate);
  return refreshMarks();
}

bool suWaveData::reloadExternal(waveOpContext& ctx) {
  const double oldRate = sampleRate;
  // The import answers true for a file that did not load, leaving the
  // reader's code in the reference: only code 0 brought new frames.
  if (waveImportFileKeep(ctx, *this, fileRef, fixedFormat != 0) && fileRef.number == 0) {
    rescaleFromRate(oldRate);
    refreshMarks();
    return true;
  }
  refreshMarks();
  return false;
}

// ---- Edits of a range

bool suWaveData::insertSilenceDialog(waveOpContext& ctx, qoWin* owner, double& seconds,
                                     int32_t position, int32_t length) {
  if (!owner) return false;
  suGuiwTimeDialog dialog;
  dialog.edit(nullptr, "空白時間の挿入", seconds * 1000.0);
  if (dialog.run(*owner) != 1) return false;
  const double entered = dialog.value / 1000.0;
  // A negative time would make a negative frame count for the resize.
  const int32_t frames = editFramesForSeconds(entered, sampleRate);
  if (frames < 0) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  seconds = entered;
  if (isWhole(position, length)) {
    if (!resizeTo(ctx, frames)) return false;
    clear();
    return releaseMarks(ctx);
  }
  if (position < 0 || position > frameCount || length < 0) return false;
  if (length > 0) {
    if (length > frameCount - position) length = frameCount - position;
    takeMarksForReplace(ctx, position, length);
    if (!waveRemoveRange(ctx, *this, position, length)) return false;
  }
  int32_t count = 0;
  if (!insertSilence(ctx, position, entered, count)) return false;
  shiftMarks(position, count);
  tidyMarks();
  return length > 0 ? select(position, count) : select(position + count, 0);
}

bool suWaveData::replaceFromFileDialog(waveOpContext& ctx, suAudioFileRef& fileDialog,
                                       qoWin* owner, int32_t position, int32_t length,
                                       bool normalize) {
  if (!fileDialog.chooseToOpen(owner, qoStr())) return false;
  FileReplace request;
  request.ctx = &ctx;
  request.owner = owner;
  request.path = fileDialog.path;
  request.position = position;
  request.length = length;
  request.normalize = normalize;
  return replaceFromFile(request);
}

bool suWaveData::replaceFromFile(FileReplace& request) {
  request.count = 0;
  if (!request.ctx) return false;
  waveOpContext& ctx = *request.ctx;
  if (isWhole(request.position, request.length)) {
    if (!loadFile(ctx, request.owner, request.path, request.normalize)) return false;
    request.count = frameCount;
    return releaseMarks(ctx);
  }
  int32_t position = request.position;
  int32_t length = request.length;
  if (position < 0 || position > frameCount || length < 0) return false;
  // Read first: the range goes only once its replacement is in hand.
  waveBuffer loaded;
  if (!editReadWaveFile(request.owner, request.path, request.normalize, loaded)) return false;
  if (length > 0) {
    if (length > frameCount - position) length = frameCount - position;
    takeMarksForReplace(ctx, position, length);
    if (!waveRemoveRange(ctx, *this, position, length)) return false;
  }
  request.count = waveInsert(ctx, *this, position, loaded);
  if (request.count < 1) return false;
  shiftMarks(position, request.count);
  tidyMarks();
  fileRef.path = request.path;
  return length > 0 ? select(position, request.count) : select(position + request.count, 0);
}

bool suWaveData::saveRangeDialog(suAudioFileRef& fileDialog, qoWin* owner, int32_t position,
                                 int32_t length) {
  if (!fileDialog.chooseToSave(owner, qoStr()) || fileDialog.path.length() < 1) return false;
  return exportWave(editOwnerHandle(owner), fileDialog.path, position, length);
}

bool suWaveData::replaceRange(waveOpContext& ctx, const waveBuffer& source, int32_t position,
                              int32_t length) {
  if (source.frameCount < 1) return false;
  if (isWhole(position, length)) {
    if (!assign(ctx, source)) return false;
    releaseMarks(ctx);
    return refreshMarks();
  }
  if (position < 0 || position > frameCount || length < 0) return false;
  if (length > 0) {
    if (length > frameCount - position) length = frameCount - position;
    takeMarksForReplace(ctx, position, length);
    if (!waveRemoveRange(ctx, *this, position, length)) return false;
  }
  const int32_t count = waveInsert(ctx, *this, position, source);
  if (count < 1) return false;
  shiftMarks(position, count);
  tidyMarks();
  return length > 0 ? select(position, count) : select(position + count, 0);
}

bool suWaveData::deleteRange(waveOpContext& ctx, int32_t position, int32_t length) {
  if (position < 0 || position >= frameCount || length < 1) return false;
  if (length > frameCount - position) length = frameCount - position;
  takeMarksForDelete(ctx, position, length);
  tidyMarks();
  if (!waveRemoveRange(ctx, *this, position, length)) return false;
  return select(position, 0);
}

bool suWaveData::cropTo(waveOpContext& ctx, int32_t position, int32_t length) {
  if (isWhole(position, length)) return false;
  if (position < 0 || position >= frameCount || length < 1) return false;
  if (length > frameCount - position) length = frameCount - position;
  clearCurrent();
  cropMarks(ctx, position, length);
  tidyMarks();
  if (!waveCropRange(ctx, *this, position, length)) return false;
  // The deletion rule keeps a mark standing on the first cut frame (a
  // region equal to the cut part becomes a marker there): after the crop it
  // would lie past the last frame.
  clampMarks(ctx);
  return refreshMarks();
}
