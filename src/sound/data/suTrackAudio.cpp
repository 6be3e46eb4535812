/*
 * Keeps a filtered copy of a track's audio and serves windows of it to the strip, to a range
 * receiver or to a drawing target. assignAndFilter copies format and frames, then filterFrom
 * overwrites them with the filter's output; redrawStrip pictures the current view from the result.
 * Where both locks are needed, the track's is taken before this object's, and that order must be
 * kept to avoid deadlock. Methods call each other with the lock held, so the code relies on a lock
 * that one thread can take again.
 */
#include "suTrackAudio.h"

#include <climits>

#include "qoTrace.h"
#include "suToneTrack.h"
#include "suWaveData.h"
#include "waveDblBuf.h"
#include "waveOpContext.h"
#include "waveRef.h"
#include "waveRenderReq.h"

suTrackAudio::RangeTarget::~RangeTarget() {}

suTrackAudio::DrawTarget::~DrawTarget() {}

suTrackAudio::suTrackAudio() : viewStart(0), viewLength(0) {}

suTrackAudio::~suTrackAudio() {
  waveOpContext ctx;
  freeData(ctx);
}

// viewStart is left alone here even if the longer view now runs past the last frame; redrawStrip
// clips for that case.
bool suTrackAudio::setViewLength(int32_t n) {
  qoLockHold held(lock);
  viewLength = n < 0 ? 0 : n;
  strip.setCursor(frameCount);
  strip.setColumns(viewLength);
  return true;
}

bool suTrackAudio::setViewStart(int32_t a) {
  qoLockHold held(lock);
  if (a == viewStart) return true;
  // The upper limit goes first because it can be negative. With 1000 frames and a view of 300, a
  // request for 900 gives 700; with a view of 1200 the limit is -200, and the next test lifts the
  // result to 0.
  const int32_t last = frameCount - viewLength;
  if (a > last) a = last;
  if (a < 0) a = 0;
  viewStart = a;
  return true;
}

bool suTrackAudio::paint(qoDraw* target, int x, int y) {
  qoLockHold held(lock);
  return strip.paint(target, x, y);
}

bool suTrackAudio::assignAndFilter(suToneTrack* track) {
  if (!track) {
    traceLog("E:%s:%d\n", "suTrackAudio", __LINE__);
    return false;
  }
  qoLockHold trackHeld(track->lock);
  qoLockHold held(lock);
  // A source without frames stops here with the buffer already emptied, so the filter is not run.
  if (!assignFrom(&track->audio)) return false;
  return filterFrom(track);
}

bool suTrackAudio::clearSamples() {
  qoLockHold held(lock);
  waveOpContext ctx;
  return freeData(ctx);
}

bool suTrackAudio::assignFrom(const suWaveData* audio) {
  qoLockHold held(lock);
  // The old samples go before any check, so a failure further down does not bring them back.
  clearSamples();
  if (!audio) return true;
  if (audio->frameCount < 1) return false;
  if (!setFormat(audio->sampleRate, audio->typeCode)) {
    traceLog("E:%s:%d\n", "suTrackAudio", __LINE__);
    return false;
  }
  waveOpContext ctx;
  if (!resizeTo(ctx, audio->frameCount)) {
    traceLog("E:%s:%d\n", "suTrackAudio", __LINE__);
    return false;
  }
  return writeAt(*audio, 0, audio->frameCount);
}

bool suTrackAudio::handRange(RangeTarget* target, const suWaveData* source, bool fromCursor) {
  if (!target) {
    traceLog("E:%s:%d\n", "suTrackAudio", __LINE__);
    return false;
  }
  int32_t start = 0;
  int32_t length = 0;
  // The return value is not needed: without a selection or cursor, range has filled in the whole
  // buffer.
  range(&start, &length, source, fromCursor);
  return target->takeRange(*this, start, length);
}

bool suTrackAudio::range(int32_t* start, int32_t* length, const suWaveData* source,
                         bool fromCursor) const {
  int64_t s = 0;
  int64_t n = frameCount;
  bool found = false;
  // The selection's ends in frames; its own range answer is measured
  // against the view it is drawn in, which a working copy has not.
  if (source && source->selection.hasSelection) {
    // The ends may come in either order and both belong to the selection: 500 and 200 give start
    // 200 and length 301. The 64-bit type keeps the difference from overflowing.
    const int64_t a = source->selection.position(1);
    const int64_t b = source->selection.position(2);
    s = a < b ? a : b;
    n = (a < b ? b - a : a - b) + 1;
    found = true;
  } else if (source && fromCursor && source->selection.cursorShown) {
    s = source->selection.cursorPosition;
    n = frameCount - s;
    found = true;
  }
  // The source's positions may come from audio longer than this copy.
  if (s < 0) {
    // Frames before 0 are cut off the length too: start -5 with length 20 becomes start 0 with
    // length 15.
    n += s;
    s = 0;
  }
  // The start is limited first so that frameCount - s in the next line cannot be negative.
  if (s > frameCount) s = frameCount;
  if (n > frameCount - s) n = frameCount - s;
  if (n < 0) n = 0;
  if (start) *start = static_cast<int32_t>(s);
  if (length) *length = static_cast<int32_t>(n);
  return found;
}

bool suTrackAudio::setScale(double scale) {
  qoLockHold held(lock);
  return strip.setScale(scale);
}

bool suTrackAudio::filterFrom(const suToneTrack* track) {
  if (!track) {
    traceLog("E:%s:%d\n", "suTrackAudio", __LINE__);
    return false;
  }
  // The track is const for the caller, but holding its lock changes the lock, hence the cast.
  qoLockHold trackHeld(const_cast<suToneTrack*>(track)->lock);
  qoLockHold held(lock);
  const suWaveData& audio = track->audio;
  // A rate below one frame a second would give a scratch block of no
  // doubles, which the filter refuses; one double still filters.
  int32_t scratchLength = 1;
  // A rate of 44100 gives 44100 doubles. A NaN rate fails this test as well and keeps the length
  // of 1.
  if (audio.sampleRate >= 1.0) {
    scratchLength = audio.sampleRate < static_cast<double>(INT_MAX)
                        ? static_cast<int32_t>(audio.sampleRate)
                        : INT_MAX;
  }
  waveOpContext ctx;
  if (audio.frameCount < 1) return freeData(ctx);
  // After assignFrom the format and length already match, so this reallocates only when filterFrom
  // is called on a buffer that differs from the track.
  if (frameCount != audio.frameCount || typeCode != audio.typeCode ||
      sampleRate != audio.sampleRate) {
    if (!setFormat(audio.sampleRate, audio.typeCode) || !resizeTo(ctx, audio.frameCount)) {
      traceLog("E:%s:%d\n", "suTrackAudio", __LINE__);
      return false;
    }
  }
  waveDblBuf scratch;
  if (!scratch.allocate(scratchLength)) {
    traceLog("E:%s:%d\n", "suTrackAudio", __LINE__);
    return false;
  }
  // Without the reset, the start of this run would depend on the end of the previous one.
  filter.resetState();
  return filter.processAll(*this, audio, scratch);
}

bool suTrackAudio::redrawStrip() {
  qoLockHold held(lock);
  strip.clear();
  int32_t start = viewStart < 0 ? 0 : viewStart;
  int32_t count = viewLength < frameCount ? viewLength : frameCount;
  // With 1000 frames, a view of 300 and viewStart 800, 200 frames remain. A start past the end
  // makes the count negative, and the strip stays cleared.
  if (count > frameCount - start) count = frameCount - start;
  if (count < 1) return true;
  waveRef frames(*this);
  return strip.appendFromBuffer(frames, start, count);
}

bool suTrackAudio::drawWhole(DrawTarget* target, int x, int y, int w, int h) {
  return drawRange(target, 0, frameCount, x, y, w, h);
}

// Start -10 with length 50 draws frames 0 to 39. The lock is held until drawFrames returns, so
// refiltering cannot change the samples during drawing.
bool suTrackAudio::drawRange(DrawTarget* target, int32_t start, int32_t length, int x, int y,
                             int w, int h) {
  if (!target) return false;
  qoLockHold held(lock);
  int64_t first = start;
  int64_t count = length;
  if (first < 0) {
    count += first;
    first = 0;
  }
  if (count > frameCount - first) count = frameCount - first;
  if (count < 1) return false;
  waveRenderReq request;
  request.useRange = true;
  request.rangeStart = static_cast<int32_t>(first);
  request.rangeCount = static_cast<int32_t>(count);
  if (!fillRenderRequest(request)) return false;
  return target->drawFrames(request, x, y, w, h);
}
