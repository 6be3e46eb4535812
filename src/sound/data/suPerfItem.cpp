/*
 * Ties one sound's wave to the strip, spectrogram and analysis engines that show it, and keeps
 * them in step when the wave, its rate, the view or a setting changes. A setting such as the
 * display level is held to its range, stored, and its derived factor passed on to the displays, so
 * loading and copying go through the setter too. Recorded blocks enter through appendToDisplays:
 * directly into the strip, and by way of the analysis ring into the spectrogram. The ring must
 * have been made by prepareAnalysisBuffer or resetAll before that.
 */
#include "suPerfItem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suVarSet.h"
#include "waveAudioFormat.h"
#include "waveOpContext.h"

namespace {
// v within lo .. hi; a value that does not compare (NaN) gives fallback.
double suPerfItemClamp(double v, double lo, double hi, double fallback) {
  // std::max(lo, NaN) yields lo, so without this test a NaN display level would become -1 instead
  // of the neutral 0.
  if (std::isnan(v)) return fallback;
  return std::min(hi, std::max(lo, v));
}

// trunc(x) for a frame count: NaN gives 0, the rest held to the int32 range.
int32_t suPerfItemFrames(double x) {
  // Converting a double outside the int32 range is undefined in C++, so NaN and both ends are
  // caught before the cast. 2.9 gives 2, -2.9 gives -2 and 1e12 gives INT32_MAX.
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (x <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// NaN already fails the first comparison; isfinite is there for infinity.
bool suPerfItemRateUsable(double rate) { return rate > 0.0 && std::isfinite(rate); }
}  // namespace

suPerfItem::suPerfItem()
    : enabled(1),
      code(7),
      displayLevel(0.0),
      analysisOn(0),
      analysisOffset(0.05),
      ownRelease(0),
      releaseTime(0.05),
      fixedPitch(0),
      protect(0),
      waveFlag(0),
      varSet(nullptr),
      displayFactor(1.0),
      m_savedViewStart(0),
      m_savedViewWidth(0),
      m_savedWritten(0),
      m_savedColumns(0) {
  updateSpectrogramRange();
  // The initialisers set only this object's fields. The setters also hand the matching factors to
  // the strip and the spectrogram, here 100^0 = 1 for the strip.
  setDisplayLevel(0.0);
  setAnalysisGain(0.0);
  setAnalysisSensitivity(0.0);
  spectrumSettings.markChanged();
}

suPerfItem::~suPerfItem() {}

bool suPerfItem::setup(waveOpContext& ctx, const waveAudioFormat& format) {
  setSampleRate(format.sampleRate);
  const bool made = makeSilence(ctx, suPerfItemFrames(format.sampleRate));
  setAnalysisBits(spectrumSettings.bits);
  return made;
}

bool suPerfItem::refreshAfterLoad() {
  wave.refreshMarks();
  // Setting the level to itself holds a loaded value to -1 .. 1 and works out displayFactor again.
  // It comes before renderOverview, which draws with that scale.
  setDisplayLevel(displayLevel);
  updateSpectrogramRange();
  setSampleRate(wave.sampleRate);
  setAnalysisBits(spectrumSettings.bits);
  spectrumSet.setBits(spectrumSet.bits);
  // Has to follow the rate and order calls above, since the engines analyse with what those calls
  // set.
  updateAnalysisB();
  renderOverview();
  spectrumSettings.markChanged();
  return true;
}

bool suPerfItem::setAnalysisBits(int n) {
  spectrumSettings.setBits(n);
  lock.enter();
  // Takes the order from the settings, not from n, so the spectrogram gets the value after it was
  // held to its range.
  const bool ok = spectrogram.setOrder(spectrumSettings.bits);
  lock.leave();
  spectrumSettings.markChanged();
  return ok;
}

bool suPerfItem::prepareAnalysisBuffer(int32_t frames) {
  lock.enter();
  waveOpContext ctx;
  // The upper limit keeps frames * 2 within int32. The doubling leaves history: for 1000 frames
  // the ring has 2000, so writing a block of 1000 still leaves the 1000 frames before it.
  bool ok = frames >= 1 && frames <= INT32_MAX / 2;
  if (ok) {
    ok = analysisBuffer.setFormat(wave.sampleRate, wave.typeCode) &&
         analysisBuffer.resize(ctx, frames * 2, false, false) && analysisBuffer.clear();
  }
  if (!ok) {
    traceLog("E:%s:%d\n", "suPerfItem", __LINE__);
    analysisBuffer.freeData(ctx);
  }
  // Done on failure as well, and only after the resize, so that analysisRef does not go on viewing
  // memory the buffer has given up.
  analysisRef.setFromBuffer(analysisBuffer);
  lock.leave();
  return ok;
}

bool suPerfItem::copyFrom(waveOpContext& ctx, const suPerfItem& other) {
  if (&other == this) return true;
  name = other.name;
  enabled = other.enabled;
  code = other.code;
  analysisOn = other.analysisOn;
  analysisOffset = other.analysisOffset;
  ownRelease = other.ownRelease;
  releaseTime = other.releaseTime;
  fixedPitch = other.fixedPitch;
  protect = other.protect;
  waveFlag = other.waveFlag;
  // Through the setter, so that displayFactor and this item's own strip follow the copied level.
  setDisplayLevel(other.displayLevel);
  const bool waveCopied = wave.copyFrom(ctx, other.wave);
  keyInfo.copyFrom(other.keyInfo);
  layer.copyFrom(other.layer);
  spectrumSettings.copyFrom(other.spectrumSettings);
  const bool setCopied = spectrumSet.copyFrom(other.spectrumSet);
  varSet = other.varSet;
  // A failed wave or spectrum copy does not stop the others, so after false this item holds a
  // mixture of old and new state. clone deletes such a copy.
  if (!waveCopied || !setCopied) {
    traceLog("E:%s:%d\n", "suPerfItem", __LINE__);
    return false;
  }
  return true;
}

// The caller owns the result. The copy points at the same variation set as this item, since varSet
// is copied as a plain pointer.
suPerfItem* suPerfItem::clone() const {
  suPerfItem* copy = new (std::nothrow) suPerfItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "suPerfItem", __LINE__);
    return nullptr;
  }
  waveOpContext ctx;
  if (!copy->copyFrom(ctx, *this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool suPerfItem::setEngine1Rate(double rate) { return spectrumSet.engines[0].setSampleRate(rate); }

bool suPerfItem::setEngine2Rate(double rate) { return spectrumSet.engines[1].setSampleRate(rate); }

bool suPerfItem::setSampleRate(double rate) {
  spectrogram.setSampleRate(rate);
  updateSpectrogramRange();
  // Both results are stored before they are combined: with the calls inside the &&, a refusal by
  // the third engine would leave the fourth at its old rate.
  const bool third = spectrumSet.engines[2].setSampleRate(rate);
  const bool fourth = spectrumSet.engines[3].setSampleRate(rate);
  return third && fourth;
}

bool suPerfItem::clearWave(waveOpContext& ctx) { return wave.freeData(ctx); }

bool suPerfItem::makeSilence(waveOpContext& ctx, int32_t frames) {
  clearWave(ctx);
  if (frames < 1) return false;
  if (!wave.setFormatAndResize(ctx, frames, 44100.0, 2) || !wave.clear()) {
    traceLog("E:%s:%d\n", "suPerfItem", __LINE__);
    return false;
  }
  return true;
}

void suPerfItem::visibleWindow(int32_t& start, int32_t& count) const {
  start = std::max<int32_t>(0, wave.viewStart);
  count = std::min(wave.frameCount, wave.viewWidth);
}

bool suPerfItem::renderOverview() {
  // Without a view width the strip is left as it is, not cleared, and this counts as success.
  if (wave.viewWidth < 1) return true;
  return renderStrip();
}

bool suPerfItem::renderStrip() {
  int32_t start = 0;
  int32_t count = 0;
  visibleWindow(start, count);
  lock.enter();
  strip.clear();
  // An empty window leaves the cleared strip: nothing to draw is no fault.
  const bool ok = count < 1 || strip.appendFromReader(wave, start, count);
  lock.leave();
  return ok;
}

bool suPerfItem::renderSpectrogram() {
  int32_t start = 0;
  int32_t count = 0;
  visibleWindow(start, count);
  lock.enter();
  spectrogram.clear();
  bool ok = true;
  if (count >= 1) {
    waveRef view(wave);
    // Position j shows the block ending after frame start + j.
    ok = spectrogram.appendColumns(view, start, count);
  }
  lock.leave();
  return ok;
}

bool suPerfItem::refresh() { return renderOverview(); }

bool suPerfItem::writeToRing(const waveRef& reader, int32_t start, int32_t count) {
  // The frames are copied as raw bytes, so the sample types must be equal. The rates are not
  // compared.
  if (analysisRef.frames < 1 || reader.typeCode != analysisRef.typeCode) {
    traceLog("E:%s:%d\n", "suPerfItem", __LINE__);
    return false;
  }
  waveRef walk;
  // Walks a copy, so the caller's reader keeps its cursor.
  walk.copyFrom(reader);
  const int32_t home = analysisRef.cursorPos();
  int32_t chunk = 0;
  for (uint8_t* p = walk.beginChunks(reader.wrapFromCursor(start), count, chunk); p;
       p = walk.nextChunk(chunk)) {
    analysisRef.writeAdvance(p, chunk);
  }
  // writeAdvance has moved the cursor past the new frames. Putting it back makes them positions 0
  // .. count - 1 for appendColumns, with the older frames behind the cursor.
  analysisRef.seek(home);
  return true;
}

bool suPerfItem::appendToDisplays(const waveRef& reader, int32_t start, int32_t count,
                                  bool toStrip, bool toSpectrogram) {
  if (count < 1) return true;
  lock.enter();
  bool ok = true;
  if (toStrip) ok = strip.appendFromBuffer(reader, start, count) && ok;
  if (toSpectrogram) {
    // The reader may hold only this block: the ring keeps what came before,
    // which the analysis of the first positions reaches back into.
    const int32_t ringCount = std::min(count, analysisRef.frames);
    // Only the newest frames are written when the block is longer than the ring. With 5000 frames
    // and a ring of 4096, the first 904 are skipped, the spectrogram advances by 904, and 4096 are
    // analysed.
    if (writeToRing(reader, start + (count - ringCount), ringCount)) {
      // Leading positions the ring could not hold are passed over, not drawn.
      if (ringCount < count) spectrogram.advance(count - ringCount);
      ok = spectrogram.appendColumns(analysisRef, 0, ringCount) && ok;
      // Moves on only after the analysis, which counts its positions from the cursor. From here on
      // this block is the history for the next one.
      analysisRef.advance(ringCount);
    } else {
      ok = false;
    }
  }
  lock.leave();
  return ok;
}

bool suPerfItem::appendBlockToDisplays(const void* samples, int32_t start, int32_t frames,
                                       double rate, int32_t type, bool toStrip,
                                       bool toSpectrogram) {
  // The order of the tests matters: frames is known to be at least 1 before INT32_MAX - frames is
  // worked out, so neither that nor start + frames below can overflow.
  if (!samples || start < 0 || frames < 1 || start > INT32_MAX - frames) {
    if (frames < 1) return true;
    traceLog("E:%s:%d\n", "suPerfItem", __LINE__);
    return false;
  }
  waveRef view(const_cast<void*>(samples), start + frames, rate, type);
  return appendToDisplays(view, start, frames, toStrip, toSpectrogram);
}

bool suPerfItem::resetSpectrogram() {
  lock.enter();
  spectrogram.clear();
  lock.leave();
  spectrumSettings.markChanged();
  return true;
}

bool suPerfItem::saveViewState() {
  m_savedViewStart = wave.viewStart;
  m_savedViewWidth = wave.viewWidth;
  m_savedWritten = spectrogram.written;
  m_savedColumns = spectrogram.columns;
  return true;
}

bool suPerfItem::viewStateChanged() const {
  return m_savedViewStart != wave.viewStart || m_savedViewWidth != wave.viewWidth ||
         m_savedWritten != spectrogram.written || m_savedColumns != spectrogram.columns;
}

bool suPerfItem::resetAll(waveOpContext& ctx, int32_t frames, double rate, int32_t type) {
  wave.releaseMarks(ctx);
  lock.enter();
  strip.clear();
  spectrogram.clear();
  lock.leave();
  // Comes first because prepareAnalysisBuffer takes its format from the wave, and setSampleRate
  // fits the spectrogram range to the wave's rate, not to its own argument.
  const bool formatSet = wave.setFormat(rate, type);
  const bool ringMade = prepareAnalysisBuffer(frames);
  setSampleRate(rate);
  return formatSet && ringMade;
}

bool suPerfItem::setDisplayCursor(int32_t frame) {
  strip.setCursor(frame);
  spectrogram.setWritten(frame);
  return true;
}

bool suPerfItem::displayCursorToEnd() { return setDisplayCursor(wave.frameCount); }

int32_t suPerfItem::analysisFrame() const {
  // Can be below 0 near the start: cursor 1000 with an offset of 0.5 s at 44100 Hz gives 1000 -
  // 22050 = -21050.
  return wave.selection.cursorPosition - analysisFramesOf();
}

bool suPerfItem::setAnalysisFrame(int32_t frame) {
  if (!suPerfItemRateUsable(wave.sampleRate)) {
    traceLog("E:%s:%d\n", "suPerfItem", __LINE__);
    return false;
  }
  // Taken in 64 bits, as the difference of two int32 values may not fit in 32. Cursor 44100 and
  // frame 22050 at 44100 Hz give 0.5 s; a frame after the cursor gives 0.
  const int64_t back = static_cast<int64_t>(wave.selection.cursorPosition) - frame;
  analysisOffset = static_cast<double>(std::max<int64_t>(0, back)) / wave.sampleRate;
  return true;
}

double suPerfItem::analysisViewPosition() const { return wave.viewPosition(analysisFrame()); }

int32_t suPerfItem::analysisFramesOf() const {
  if (!suPerfItemRateUsable(wave.sampleRate)) return 0;
  return suPerfItemFrames(wave.sampleRate * analysisOffset);
}

bool suPerfItem::updateAnalysisB() {
  if (wave.selection.cursorShown) {
    spectrumSet.engines[3].analyseAt(wave, wave.selection.cursorPosition);
  } else {
    spectrumSet.engines[3].clear();
  }
  // The third engine's frame is derived from the cursor, so a cursor move has to redo both. After
  // a change of analysisOn or analysisOffset alone, updateAnalysisA is enough.
  return updateAnalysisA();
}

bool suPerfItem::updateAnalysisA() {
  if (analysisOn) return spectrumSet.engines[2].analyseAt(wave, analysisFrame());
  return spectrumSet.engines[2].clear();
}

bool suPerfItem::setSpectrogramValue(int n) {
  spectrumSettings.widthCode = std::min(8, std::max(1, n));
  return updateSpectrogramRange();
}

bool suPerfItem::setAnalysisRangeStart(double hz) {
  spectrumSettings.setRangeStart(hz);
  return updateSpectrogramRange();
}

bool suPerfItem::updateSpectrogramRange() {
  // The range is read back from the settings after the fit, so this has to run again whenever the
  // wave's rate or the range settings change.
  spectrumSettings.fitRange(wave.sampleRate);
  return spectrogram.setRange(spectrumSettings.rangeStart,
                              spectrumSettings.rangeStart + spectrumSettings.rangeWidth);
}

bool suPerfItem::setViewWidth(int32_t frames) {
  wave.viewWidth = std::max<int32_t>(0, std::min(frames, wave.frameCount));
  strip.setCursor(wave.frameCount);
  strip.setColumns(wave.viewWidth);
  spectrogram.setWritten(wave.frameCount);
  spectrogram.setColumns(wave.viewWidth);
  return true;
}

bool suPerfItem::setViewSeconds(double seconds) {
  const double frames = suPerfItemRateUsable(wave.sampleRate) ? seconds * wave.sampleRate : 0.0;
  setViewWidth(suPerfItemFrames(frames));
  // Tests the width setViewWidth has already limited, in 64 bits against overflow. For 44100
  // frames at 44100 Hz, view start 30000 and 0.5 s, 30000 + 22050 passes the end and the view
  // scrolls.
  if (static_cast<int64_t>(wave.viewStart) + wave.viewWidth > wave.frameCount) wave.scrollToEnd();
  return true;
}

double suPerfItem::getDisplayLevel() const { return displayLevel; }

bool suPerfItem::setDisplayLevel(double x) {
  displayLevel = suPerfItemClamp(x, -1.0, 1.0, 0.0);
  // The scale is logarithmic: -1 gives 0.01, 0 gives 1, 0.5 gives 10 and 1 gives 100.
  displayFactor = std::pow(100.0, displayLevel);
  strip.setScale(displayFactor);
  return true;
}

bool suPerfItem::setAnalysisGain(double x) {
  spectrumSettings.setGain(x);
  return spectrogram.setGain(spectrumSettings.gainFactor);
}

double suPerfItem::analysisGain() const { return spectrumSettings.gain; }

bool suPerfItem::setAnalysisSensitivity(double x) {
  spectrumSettings.setSensitivity(x);
  return spectrogram.setSensitivity(spectrumSettings.sensitivityFactor);
}

double suPerfItem::analysisSensitivity() const { return spectrumSettings.sensitivity; }

bool suPerfItem::clearOwnRelease() {
  // releaseTime keeps its value, so getReleaseTime still answers the last time set.
  ownRelease = 0;
  return true;
}

bool suPerfItem::setReleaseTime(double seconds) {
  // 25 is held to 20, and NaN becomes 0; in both cases the item's own release is switched on.
  releaseTime = suPerfItemClamp(seconds, 0.0, 20.0, 0.0);
  ownRelease = 1;
  return true;
}

double suPerfItem::getReleaseTime() const { return releaseTime; }

bool suPerfItem::setReleaseMs(double ms) { return setReleaseTime(ms / 1000.0); }

double suPerfItem::getReleaseMs() const { return releaseTime * 1000.0; }

qoStr suPerfItem::varSetName() const { return varSet ? varSet->name : qoStr("OFF"); }

// Called for each item by suPerfItemList::forwardA, which ignores the answer; a derived class can
// override it.
bool suPerfItem::notifyA(int32_t, int32_t, int32_t) { return true; }

bool suPerfItem::notifyB(int32_t, int32_t, int32_t) { return true; }
