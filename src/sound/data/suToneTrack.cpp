/*
 * Holds a stretch of audio together with a filtered working copy, a view window and a cursor whose
 * spectrum is analysed. Changes flow one way: the audio is replaced or copied under the track's
 * lock, the working copy is refiltered from it, and the cursor analysis then reads the working
 * copy. Code that changes the audio must keep that order, or the analysis shows old sound. View
 * positions and lengths are counted in frames.
 */
#include "suToneTrack.h"

#include <climits>
#include <cmath>
#include <new>

#include "qoTrace.h"
#include "waveOpContext.h"

namespace {

// The engine that analyses the track at its cursor.
constexpr int kTrackCursorEngine = 3;

}  // namespace

suToneTrack::Source::~Source() {}

suToneTrack::suToneTrack() : kind(kTrack), code(7), levelValue(0.0) {}

suToneTrack::~suToneTrack() { clearAudio(); }

bool suToneTrack::copyFrom(waveOpContext& ctx, const suToneTrack& other) {
  if (&other == this) return true;
  name = other.name;
  code = other.code;
  levelValue = other.levelValue;
  analysis.copyFrom(other.analysis);
  working.filter.copyFrom(other.working.filter);
  bool ok;
  {
    // Both tracks' locks are held while the samples are copied, and the block releases them before
    // the refiltering. The const_cast is needed because taking the lock changes it.
    qoLockHold otherHeld(const_cast<suToneTrack&>(other).lock);
    qoLockHold held(lock);
    ok = audio.copyFrom(ctx, other.audio);
  }
  // By now the name, code, level, analysis and filter settings already come from other; a failure
  // here does not bring the old ones back.
  if (!ok) {
    traceLog("E:%s:%d\n", "suToneTrack", __LINE__);
    return false;
  }
  working.filterFrom(this);
  return true;
}

suToneTrack* suToneTrack::clone() const {
  suToneTrack* track = new (std::nothrow) suToneTrack();
  if (!track) {
    traceLog("E:%s:%d\n", "suToneTrack", __LINE__);
    return nullptr;
  }
  // copyFrom leaves the kind alone, so the clone takes it here.
  track->kind = kind;
  waveOpContext ctx;
  if (!track->copyFrom(ctx, *this)) {
    delete track;
    return nullptr;
  }
  return track;
}

bool suToneTrack::setSampleRate(double rate) {
  analysis.engines[kTrackCursorEngine].setSampleRate(rate);
  return working.filter.setSampleRate(rate);
}

bool suToneTrack::testExternal() const { return audio.usesExternalFile() || kind == kSound; }

bool suToneTrack::testPlain() const { return audio.isFlagAClear() && kind != kSound; }

bool suToneTrack::clearAudio() {
  qoLockHold held(lock);
  waveOpContext ctx;
  return audio.freeData(ctx);
}

bool suToneTrack::createSilence(int32_t frames, double rate, int32_t typeCode) {
  // clearAudio takes and releases the lock itself, so it runs before the hold below. The old audio
  // is gone even when frames is then refused.
  clearAudio();
  if (frames < 1) return false;
  qoLockHold held(lock);
  waveOpContext ctx;
  if (!audio.setFormatAndResize(ctx, frames, rate, typeCode) || !audio.clear()) {
    traceLog("E:%s:%d\n", "suToneTrack", __LINE__);
    audio.freeData(ctx);
    return false;
  }
  return true;
}

bool suToneTrack::refreshWorking() { return working.assignAndFilter(this); }

bool suToneTrack::setViewSeconds(double seconds) {
  double frames = std::trunc(seconds * audio.sampleRate);
  if (!(frames >= 0.0)) frames = 0.0;
  if (frames > static_cast<double>(INT_MAX)) frames = static_cast<double>(INT_MAX);
  working.setViewLength(static_cast<int32_t>(frames));
  // Added in 64 bits, since start plus length can pass the int32 range. With 100000 frames, a
  // start of 50000 and a length of 96000, the end is 146000 and fitView moves the start to 4000.
  if (static_cast<int64_t>(working.viewStart) + working.viewLength > audio.frameCount) {
    return fitView();
  }
  return true;
}

bool suToneTrack::fitView() {
  int32_t start = audio.frameCount - working.viewLength;
  working.viewStart = start < 0 ? 0 : start;
  return true;
}

bool suToneTrack::replaceAudio(Source* source, intptr_t a, intptr_t b) {
  // Without a source there is no frame count to make; the audio stays.
  if (!source) {
    traceLog("E:%s:%d\n", "suToneTrack", __LINE__);
    return false;
  }
  // Both are read and checked before anything is freed, so a refused source leaves the audio as it
  // was.
  const int32_t frames = source->frameCount();
  const double newRate = source->sampleRate();
  if (frames < 1 || !(newRate > 0.0) || !std::isfinite(newRate)) {
    traceLog("E:%s:%d\n", "suToneTrack", __LINE__);
    return false;
  }
  const double oldRate = audio.sampleRate;
  // Freeing the audio clears its selection, so the cursor is kept aside.
  const bool cursorOn = audio.selection.cursorShown;
  const int32_t cursorAt = audio.selection.cursorPosition;
  if (!createSilence(frames, newRate, 5)) return false;
  setSampleRate(newRate);
  refreshWorking();
  // The cursor keeps its time, not its frame: 22050 at 44100 Hz is 0.5 s and becomes 24000 at
  // 48000 Hz. If the new audio has only 20000 frames, it stops at 19999.
  double moved = oldRate > 0.0 ? std::trunc(cursorAt / oldRate * newRate) : 0.0;
  if (!(moved >= 0.0)) moved = 0.0;
  if (moved > frames - 1) moved = frames - 1;
  audio.selection.reset();
  audio.selection.cursorPosition = static_cast<int32_t>(moved);
  audio.selection.cursorShown = cursorOn;
  bool rendered;
  {
    qoLockHold held(lock);
    rendered = source->renderInto(audio, a, b);
  }
  // The working copy was last built from silence, so it is refiltered after the rendering and
  // before the cursor is analysed. This happens even when the source reports failure.
  working.filterFrom(this);
  analyseCursor();
  return rendered;
}

// The rate goes first because the working copy is filtered with it, and the cursor is analysed
// last because it reads that copy.
bool suToneTrack::applySettings() {
  setSampleRate(audio.sampleRate);
  refreshWorking();
  applyLevel();
  analysis.setBits(analysis.bits);
  return analyseCursor();
}

double suToneTrack::level() const { return levelValue; }

bool suToneTrack::setLevel(double value) {
  // NaN would pass both comparisons below and be stored.
  if (std::isnan(value)) value = 0.0;
  levelValue = value < -1.0 ? -1.0 : (value > 1.0 ? 1.0 : value);
  return true;
}

// Level -1 gives a scale of 0.01, 0 gives 1, 0.5 gives 10 and 1 gives 100.
bool suToneTrack::applyLevel() { return working.setScale(std::pow(100.0, levelValue)); }

bool suToneTrack::setCursorAtView(double x) {
  // With no frames there is no last frame to limit to; the limit below would be -1.
  if (working.frameCount < 1) return resetCursor();
  // With a view of 96000 frames starting at 4000, x = 0.5 gives frame 52000.
  double frame = std::trunc(working.viewLength * x) + working.viewStart;
  if (!(frame >= 0.0)) frame = 0.0;
  if (frame > working.frameCount - 1) frame = working.frameCount - 1;
  audio.selection.reset();
  return audio.selection.setCursor(static_cast<int>(frame));
}

double suToneTrack::cursorInView() const {
  return viewFraction(static_cast<double>(audio.selection.cursorPosition));
}

double suToneTrack::viewFraction(double frame) const {
  // No view is set yet: the whole picture is one point at its left.
  if (working.viewLength <= 0) return 0.0;
  // Not limited: a frame before the view gives a negative result, and one past its end gives more
  // than 1.
  return (frame - working.viewStart) / working.viewLength;
}

bool suToneTrack::resetCursor() {
  audio.selection.reset();
  audio.selection.cursorPosition = 0;
  audio.selection.cursorShown = false;
  return analysis.engines[kTrackCursorEngine].clear();
}

// Unlike resetCursor this leaves the engine's last result in place; the next analyseCursor clears
// it, because the cursor is hidden.
bool suToneTrack::clearSelection() {
  audio.selection.reset();
  audio.selection.cursorShown = false;
  return true;
}

bool suToneTrack::analyseCursor() {
  waveSpectrum& engine = analysis.engines[kTrackCursorEngine];
  if (!audio.selection.cursorShown) return engine.clear();
  // The engine reads the working copy, so that copy's own lock is taken, not the track's.
  qoLockHold held(working.lock);
  return engine.analyseAt(working, audio.selection.cursorPosition);
}

bool suToneTrack::rebuild() {
  working.filterFrom(this);
  working.redrawStrip();
  return analyseCursor();
}
