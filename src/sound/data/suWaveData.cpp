/*
 * Adds marks, entries, a selection, a view window and playback ranges to a sample buffer.
 * Operations that replace or free samples take a waveOpContext, which also receives the marks
 * removed on the way. The current mark and entry are unowned pointers into the two lists, so they
 * are cleared before a list is emptied, and the setters accept listed items or null. Editing and
 * playing both derive their range from the selection, cursor, current mark and current entry, in a
 * fixed order of preference. The two prepare methods turn such settings into a render request and
 * hand it to a PlayTarget.
 */
#include "suWaveData.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "qoTrace.h"
#include "waveAudioFormat.h"
#include "waveConvert.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

// Positions are divided by the rate and frames sized from it; a rate from a
// damaged file or record must not reach either.
bool rateUsable(double rate) {
  // Infinity and not-a-number fail the first test, zero and negative rates the second.
  return std::isfinite(rate) && rate > 0.0;
}

// The selected range in frames of a wave of `frames` frames. The
// selection's own answer is measured against the scroll range of the view
// it is drawn in; the data must answer without any view.
bool selectedRange(const suWaveSelection& selection, int32_t frames, int32_t& start,
                   int32_t& count) {
  // Without a selection start and count stay untouched, so the caller must have set them
  // beforehand, as playRange does.
  if (!selection.hasSelection) return false;
  int32_t a = selection.position(1);
  int32_t b = selection.position(2);
  if (frames > 0) {
    // Both ends are held inside the wave: in 100 frames, positions 90 and 250 become 90 and 99,
    // which gives start 90 and count 10.
    a = std::max(0, std::min(a, frames - 1));
    b = std::max(0, std::min(b, frames - 1));
  }
  // The two positions may come in either order and both belong to the range, hence the 1 added to
  // the count.
  start = std::min(a, b);
  count = std::max(a, b) - start + 1;
  return true;
}

}  // namespace

suWaveData::Visitor::~Visitor() {}

suWaveData::PlayTarget::~PlayTarget() {}

suWaveData::suWaveData()
    : flagA(0),
      externalFlag(0),
      fixedFormat(0),
      zoom(6),
      viewStart(0),
      viewWidth(0),
      currentMark(nullptr),
      currentSet(nullptr) {}

suWaveData::~suWaveData() {
  // The removed marks die with this context, before the lists themselves.
  waveOpContext ctx;
  freeData(ctx);
}

// ---- Buffer operations

bool suWaveData::assign(waveOpContext& ctx, const waveBuffer& source) {
  if (&source == this) return true;
  // A fixed format outranks the source's: the samples are then converted to this wave's format
  // instead of bringing their own.
  const bool ok = fixedFormat ? waveConvertFrom(ctx, *this, source) : replaceData(ctx, source);
  if (!ok) return false;
  // Reached only once the new samples are in, so a failed assign leaves the marks, the current
  // pointers and the view start in place.
  clearCurrent();
  marks.clear(ctx);
  sets.clear(ctx);
  viewStart = 0;
  return true;
}

bool suWaveData::replaceData(waveOpContext& ctx, const waveBuffer& source) {
  if (&source == this) return true;
  // An empty source empties this wave too and passes on just its rate and type. The samples go
  // first, so a refused rate returns false with the wave already empty.
  if (source.frameCount < 1 || !source.data) {
    waveBuffer::freeData(ctx);
    return setFormat(source.sampleRate, source.typeCode);
  }
  // Tested before the buffer is touched, so a refused source leaves this wave as it was.
  if (!rateUsable(source.sampleRate)) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  return waveBuffer::copyRange(ctx, source, 0, source.frameCount);
}

bool suWaveData::takeOver(waveOpContext& ctx, waveBuffer& other) {
  if (&other == this) return true;
  if (!rateUsable(other.sampleRate)) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  // The base version is named because this class's own freeData would also drop the marks and
  // reset the view. The rate was tested first, while both waves were still whole.
  waveBuffer::freeData(ctx);
  moveFramesFrom(other);
  return true;
}

bool suWaveData::resize(waveOpContext& ctx, int32_t frames, bool keep, bool zeroFill) {
  // With a type set, a size below 1 frees the samples alone; marks, selection and view remain,
  // unlike after freeData. With type 0 the base class handles any size.
  if (typeCode != 0 && frames < 1) return waveBuffer::freeData(ctx);
  return waveBuffer::resize(ctx, frames, keep, zeroFill);
}

suWaveData* suWaveData::clone() const {
  return waveCloneWith<suWaveData>("suWaveData", [this](suWaveData& copy, waveOpContext& ctx) { return copy.copyFrom(ctx, *this); });
}

bool suWaveData::resizeTo(waveOpContext& ctx, int32_t frames) {
  // The old frames are not kept, since setFormatAndResize resizes with keep off.
  return setFormatAndResize(ctx, frames, sampleRate, typeCode);
}

bool suWaveData::freeData(waveOpContext& ctx) {
  waveBuffer::freeData(ctx);
  clearCurrent();
  // With the fixed format off, the next assign takes on its source's format instead of converting.
  // The file reference, flagA and externalFlag are not reset here.
  fixedFormat = 0;
  zoom = 6;
  viewStart = 0;
  viewWidth = 0;
  marks.clear(ctx);
  sets.clear(ctx);
  return true;
}

bool suWaveData::writeFormatTo(waveAudioFormat& format) const {
  waveBuffer::writeFormatTo(format);
  format.fixedFormat = fixedFormat != 0;
  format.importRequest.copyFrom(fileRef);
  return true;
}

bool suWaveData::setFormat(double rate, int32_t code) {
  if (!rateUsable(rate)) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  return waveBuffer::setFormat(rate, code);
}

bool suWaveData::copyFrom(waveOpContext& ctx, const suWaveData& source) {
  if (&source == this) return true;
  // Positions mean the same in both lists while addresses do not: if the source's third mark is
  // current, this gives 2, and marks.at(2) finds its copy further down.
  const int markIndex = source.marks.indexOf(source.currentMark);
  const int setIndex = source.sets.indexOf(source.currentSet);
  // The current pointers go first: the lists they point into are replaced.
  clearCurrent();
  // The base assign is called by name, since this class's own would convert under a fixed format
  // and empty the lists.
  if (!waveBuffer::assign(ctx, source)) return false;
  fileRef.copyFrom(source.fileRef);
  flagA = source.flagA;
  externalFlag = source.externalFlag;
  fixedFormat = source.fixedFormat;
  zoom = source.zoom;
  viewStart = source.viewStart;
  viewWidth = source.viewWidth;
  selection.copyFrom(source.selection);
  // A selection still being made in the source counts as finished in the copy.
  selection.selecting = false;
  selection.hasSelection = source.selection.hasSelection;
  selection.cursorShown = source.selection.cursorShown;
  selection.cursorPosition = source.selection.cursorPosition;
  // When a list cannot be copied, the new samples stay but no mark or entry is current.
  if (!marks.assign(ctx, source.marks) || !sets.assign(ctx, source.sets)) return false;
  currentMark = marks.at(markIndex);
  currentSet = sets.at(setIndex);
  // The list copies leave the marks' own samples behind; the copy plays
  // the same as the original only once they are rebuilt.
  refreshMarks();
  return true;
}

// ---- Format and extent

bool suWaveData::setFormatAndResize(waveOpContext& ctx, int32_t frames, double rate,
                                    int32_t code) {
  // The format comes first because the frames are sized from it; a refused rate leaves the size
  // alone.
  if (!setFormat(rate, code)) return false;
  if (!resize(ctx, frames, false, false)) return false;
  sortMarks();
  return true;
}

int32_t suWaveData::extent() const {
  int32_t furthest = selection.endPosition();
  // A negative end counts as 0, so the result is never below 0. A selection end of 500 and a last
  // mark frame of 800 give 800.
  if (furthest < 0) furthest = 0;
  const int32_t lastMark = marks.lastFrame();
  return lastMark > furthest ? lastMark : furthest;
}

bool suWaveData::setFormatRecord(const waveAudioFormat& format) {
  // Takes back what writeFormatTo adds to the base format; the record's rate and type are not
  // applied here.
  fixedFormat = format.fixedFormat ? 1 : 0;
  return fileRef.copyFrom(format.importRequest);
}

bool suWaveData::usesExternalFile() const {
  return externalFlag != 0 || fileRef.external == 1;
}

bool suWaveData::isFlagAClear() const {
  return flagA == 0;
}

bool suWaveData::formatMatches(double rate, int32_t code) const {
  if (!fixedFormat) return true;
  // The rates are compared exactly, so even a tiny difference counts as another format.
  return rate == sampleRate && code == typeCode;
}

// ---- View and cursor

bool suWaveData::setZoom(int32_t step) {
  zoom = step < 1 ? 1 : (step > 10 ? 10 : step);
  return true;
}

bool suWaveData::setCursorAt(double x) {
  const int32_t frame = frameAt(x);
  // An empty wave gives -1, which hides the cursor instead of placing it on a frame that does not
  // exist.
  if (frame < 0) return selection.hideCursor();
  return selection.setCursor(frame);
}

int32_t suWaveData::frameAt(double x) const {
  if (frameCount < 1) return -1;
  // x is a fraction of the view width: with a view of 1000 frames starting at 200, 0.25 lands on
  // frame 450.
  double frame = std::trunc(static_cast<double>(viewWidth) * x) + viewStart;
  // A position that compares with nothing lands on the first frame.
  if (!(frame >= 0.0)) frame = 0.0;
  // Limited while still a double, so the cast below cannot overflow however far x lies outside the
  // view.
  if (frame > frameCount - 1) frame = frameCount - 1;
  return static_cast<int32_t>(frame);
}

double suWaveData::cursorViewPosition() const {
  return viewPosition(selection.cursorPosition);
}

double suWaveData::viewPosition(int32_t frame) const {
  if (viewWidth <= 0) return 0.0;
  // The reverse of frameAt: frame 450 in a view of 1000 from 200 gives 0.25. Frames outside the
  // view give values below 0 or from 1 up.
  return (static_cast<double>(frame) - viewStart) / viewWidth;
}

double suWaveData::cursorSeconds() const {
  if (!rateUsable(sampleRate)) return 0.0;
  return selection.cursorPosition / sampleRate;
}

bool suWaveData::setViewStart(int32_t frame) {
  if (frame == viewStart) return true;
  // Widened to 64 bits because a start plus the view width may pass the int32 limit. With 1000
  // frames and a width of 300, a start of 900 becomes 700; a view wider than the wave starts at 0.
  int64_t start = frame;
  if (start + viewWidth > frameCount) start = static_cast<int64_t>(frameCount) - viewWidth;
  if (start < 0) start = 0;
  viewStart = static_cast<int32_t>(start);
  return true;
}

bool suWaveData::scrollToEnd() {
  const int32_t start = frameCount - viewWidth;
  viewStart = start < 0 ? 0 : start;
  return true;
}

double suWaveData::lengthSeconds() const {
  if (!rateUsable(sampleRate)) return 0.0;
  return frameCount / sampleRate;
}

// ---- Current mark and entry

bool suWaveData::forgetSet(const waveSampleSet* entry) {
  // Only the address is compared, so the entry itself need not exist any more.
  if (currentSet == entry) currentSet = nullptr;
  return true;
}

bool suWaveData::forgetMark(const waveSample* mark) {
  if (currentMark == mark) currentMark = nullptr;
  return true;
}

bool suWaveData::forgetRemoved(waveOpContext&) {
  // Whatever is no longer in the lists has gone to the context (or was
  // never this wave's): either way the wave must not keep pointing at it.
  if (currentMark && marks.indexOf(currentMark) < 0) forgetMark(currentMark);
  if (currentSet && sets.indexOf(currentSet) < 0) forgetSet(currentSet);
  return true;
}

bool suWaveData::clearCurrent() {
  currentMark = nullptr;
  currentSet = nullptr;
  // The selection and cursor go too; clearCurrentBoth is the variant that keeps them.
  return selection.reset();
}

bool suWaveData::hasCursorOrSelection() const {
  return selection.cursorShown || selection.hasSelection;
}

bool suWaveData::noOperation() {
  return true;
}

waveSample* suWaveData::markAt(int n) const {
  // Mark numbers start at 1 and list positions at 0, so number 3 is position 2; entries are
  // numbered the same way in setAt.
  return marks.at(n - 1);
}

int suWaveData::markNumber(const waveSample* mark) const {
  return marks.indexOf(mark) + 1;
}

waveSample* suWaveData::getCurrentMark() const {
  return currentMark;
}

bool suWaveData::selectMark(int n, bool exclusive) {
  return setCurrentMark(markAt(n), exclusive);
}

int suWaveData::currentMarkNumber() const {
  // 0 means no current mark, which no real number can clash with.
  return currentMark ? marks.indexOf(currentMark) + 1 : 0;
}

qoStr suWaveData::currentMarkName() const {
  if (!currentMark) return qoStr("波形全体");
  return currentMark->name;
}

bool suWaveData::currentMarkRange(int32_t& start, int32_t& length) const {
  if (!currentMark) return false;
  start = currentMark->startFrame;
  if (currentMark->hasEnd) {
    // Both ends belong to the mark, so frames 100 to 199 give a length of 100.
    length = currentMark->endFrame - currentMark->startFrame + 1;
  } else {
    // A mark without an end runs to the end of the wave: from frame 300 of 1000 that is 700
    // frames.
    length = frameCount - currentMark->startFrame;
  }
  // A mark that starts beyond the last frame would give a negative length, so it counts as empty.
  if (length < 0) length = 0;
  return true;
}

bool suWaveData::refreshCurrentMark() {
  if (!currentMark) return false;
  currentMark->prepareLoop(*this);
  return true;
}

bool suWaveData::clearCurrentSet() {
  currentSet = nullptr;
  return true;
}

bool suWaveData::deleteSet(waveSampleSet* entry) {
  // The pointer is dropped before the entry is deleted, so it does not dangle even for a moment.
  forgetSet(entry);
  const bool deleted = sets.deleteItem(entry);
  // No entry is current afterwards, even when another one was or when the deletion failed.
  currentSet = nullptr;
  return deleted;
}

waveSampleSet* suWaveData::setAt(int n) const {
  return sets.at(n - 1);
}

waveSampleSet* suWaveData::getCurrentSet() const {
  return currentSet;
}

bool suWaveData::selectSet(int n, bool exclusive) {
  return setCurrentSet(setAt(n), exclusive);
}

int suWaveData::currentSetNumber() const {
  return currentSet ? sets.indexOf(currentSet) + 1 : 0;
}

int32_t suWaveData::currentSetFrame() const {
  if (!currentSet) return -1;
  const int32_t frame = currentSet->currentBeatFrame(sampleRate);
  // A negative beat frame is not used as a place in the wave; the entry's own position stands in
  // for it.
  return frame < 0 ? currentSet->position : frame;
}

bool suWaveData::clearCurrentBoth() {
  currentMark = nullptr;
  currentSet = nullptr;
  return true;
}

bool suWaveData::setCurrentSet(waveSampleSet* entry, bool exclusive) {
  // Only this wave's own entries: the pointer is kept unowned and must die
  // with the list.
  if (entry && sets.indexOf(entry) < 0) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  currentSet = entry;
  // Without exclusive a mark and an entry can be current together; playRange then looks at the
  // mark first, if asked to.
  if (exclusive) currentMark = nullptr;
  return true;
}

bool suWaveData::setCurrentMark(waveSample* mark, bool exclusive) {
  if (mark && marks.indexOf(mark) < 0) {
    traceLog("E:%s:%d\n", "suWaveData", __LINE__);
    return false;
  }
  currentMark = mark;
  if (exclusive) currentSet = nullptr;
  return true;
}

bool suWaveData::refreshMarks() {
  return marks.prepareLoops(*this);
}

double suWaveData::markPitch(const waveSample* mark, double pitch, double defaultPitch) const {
  // The list is searched before the mark is read, so a pointer to a mark that has been removed
  // gives the default pitch.
  if (!mark || marks.indexOf(mark) < 0) return defaultPitch;
  return mark->keyInfo.frequencyFor(pitch);
}

bool suWaveData::select(int32_t start, int32_t length) {
  if (length > 0) {
    selection.select(start, length);
  } else {
    // A length of 0 or less means a cursor at start instead of a range; an empty wave ends up with
    // neither.
    selection.reset();
    if (frameCount > 0) selection.setCursor(start);
  }
  // The loops of the marks are rebuilt on each call, so this costs more than moving the cursor
  // with setCursorAt.
  refreshMarks();
  return true;
}

bool suWaveData::releaseMarks(waveOpContext& ctx) {
  clearCurrent();
  marks.clear(ctx);
  sets.clear(ctx);
  return true;
}

bool suWaveData::visit(Visitor* visitor, intptr_t a, intptr_t b) {
  if (!visitor) return false;
  return visitor->visitWave(this, a, b);
}

// ---- Ranges

bool suWaveData::selectInMark(const waveSample* mark, bool atStart, bool atPoint, bool atEnd) {
  // The old selection goes even when the call then returns false for a null mark or with no flag
  // set.
  selection.reset();
  if (!mark) return false;
  const int32_t s = mark->startFrame;
  // A mark without an end uses its start as the end, so start and end together select a single
  // frame.
  const int32_t e = mark->hasEnd ? mark->endFrame : mark->startFrame;
  const int32_t p = mark->loopStart;
  // Pairs are tested before single flags, and all three flags together select start to end. With
  // start 100, point 150 and end 199, start and point select 51 frames from 100, point and end 50
  // frames from 150.
  if (atStart && atEnd) return selection.select(s, e - s + 1);
  if (atStart && atPoint) return selection.select(s, p - s + 1);
  if (atPoint && atEnd) return selection.select(p, e - p + 1);
  if (atStart) return selection.setCursor(s);
  if (atPoint) return selection.setCursor(p);
  if (atEnd) return selection.setCursor(e);
  return false;
}

bool suWaveData::playRange(int32_t& start, int32_t& length, bool fromCursor,
                           bool fromMark) const {
  start = 0;
  length = 0;
  // The order of preference is selection, cursor, current mark, current entry, whole wave. The
  // flags switch the cursor and mark steps on, and only the whole wave returns false.
  if (selectedRange(selection, frameCount, start, length)) return true;
  if (fromCursor && selection.cursorShown) {
    start = selection.cursorPosition;
  } else {
    int32_t markStart = 0;
    int32_t markLength = 0;
    if (fromMark && currentMarkRange(markStart, markLength)) {
      start = markStart;
      length = markLength;
      return true;
    }
    if (!currentSet) {
      start = 0;
      length = frameCount;
      return false;
    }
    start = currentSetFrame();
  }
  // From a cursor or an entry the range runs to the end of the wave: start 400 of 1000 frames
  // gives 600.
  length = frameCount - start;
  if (length < 0) length = 0;
  return true;
}

bool suWaveData::cursorOrEnd(int32_t& position) const {
  if (selection.cursorShown) {
    position = selection.cursorPosition;
    return true;
  }
  // One past the last frame, the place where something appended would begin.
  position = frameCount;
  return false;
}

bool suWaveData::editRange(int32_t& start, int32_t& length) const {
  // playRange settles on the selection at once here, so the two flags have no effect.
  if (selection.hasSelection) return playRange(start, length, false, true);
  if (currentMarkRange(start, length)) return true;
  // Length 0 marks a point instead of a range. The result then tells whether that point is the
  // cursor (true) or the end of the wave (false).
  length = 0;
  return cursorOrEnd(start);
}

bool suWaveData::prepareLoopPlayback(qoWin* window, int32_t tag, intptr_t tag2, int32_t command,
                                     PlayTarget* target, const waveRenderReq& settings) {
  if (!target || frameCount < 1 || !data) return false;
  waveRenderReq record;
  // Just the range, mark and loop fields are taken over; the rest keep a new record's defaults.
  // prepareLoopPlaybackEx copies the whole record instead.
  record.useRange = settings.useRange;
  record.rangeStart = settings.rangeStart;
  record.rangeCount = settings.rangeCount;
  record.sample = settings.sample;
  record.loop = settings.loop;
  record.loopStart = settings.loopStart;
  record.loopLength = settings.loopLength;
  record.crossfade = settings.crossfade;
  if (!fillRenderRequest(record)) return false;
  record.sampleRate = sampleRate;
  // The record's own type: a mark's prepared loop keeps the layout it was
  // made in.
  return target->setupPlayback(window, tag, tag2, command, record.typeCode, record);
}

bool suWaveData::prepareLoopPlaybackEx(qoWin* window, int32_t tag, intptr_t tag2,
                                       int32_t command, PlayTarget* target,
                                       const waveRenderReq& settings) {
  if (!target || frameCount < 1 || !data) return false;
  waveRenderReq record;
  record.copyFrom(settings);
  if (!fillRenderRequest(record)) return false;
  // Set after the copy and the fill, so the wave's own rate replaces whatever rate the settings
  // brought along.
  record.sampleRate = sampleRate;
  return target->setupPlayback(window, tag, tag2, command, record.typeCode, record);
}
