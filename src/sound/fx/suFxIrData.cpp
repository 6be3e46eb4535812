/*
 * Turns a sound file into the impulse blocks, left, right and their average, that a convolver
 * plays. Data moves in steps: loadWave or load fills sourceWave, prepareForRate converts it to the
 * playing rate and time scale in scaledWave, and build shapes that into shapedWave and renders it
 * into a bank. Of the two banks one is published while the other is rebuilt, and switchBank swaps
 * them. The setters for the end times limit against scaledWave, so they need prepareForRate first.
 * A new file, rate or scale takes effect after prepareForRate and build have run again.
 */
#include "suFxIrData.h"

#include <cmath>
#include <new>

#include "qoByteBuffer.h"
#include "qoCurve.h"
#include "qoLevel.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "suFx.h"
#include "suRefFileLoad.h"
#include "waveBufferFiles.h"
#include "waveConvert.h"
#include "waveLevels.h"
#include "waveOpContext.h"

namespace {

constexpr int32_t kMonoDoubleCode = 5;
constexpr int32_t kStereoDoubleCode = 10;
constexpr double kCutCurve = -0.5;

// Seconds x rate + 0.5, truncated, as a frame count that cannot overflow:
// anything beyond limit (or not a number) gives limit or 0.
int32_t irSecondsToFrames(double seconds, double rate, int32_t limit) {
  // At 44100 Hz, 0.5 s gives 22050.5, truncated to 22050. The range is checked while the value is
  // still a double, since casting one that does not fit an int32_t is undefined.
  const double frames = std::trunc(seconds * rate + 0.5);
  if (!(frames > 0.0)) return 0;
  if (frames >= (double)limit) return limit;
  return (int32_t)frames;
}

// A double of the blob, or fallback when the blob ended before it.
double irReadDouble(qoMemReader& reader, double fallback) {
  const double v = reader.readDouble();
  return reader.failed ? fallback : v;
}

unsigned char irReadFlag(qoMemReader& reader) {
  const unsigned char v = reader.readByte();
  return (!reader.failed && v != 0) ? 1 : 0;
}

}  // namespace

suFxIrData::suFxIrData()
    : scaleSemitones(0.0),
      attackAdjust(0),
      releaseAdjust(0),
      attackEnd(0.0),
      releaseEnd(0.0),
      attackCurve(kDefaultAttackCurve),
      releaseCurve(kDefaultReleaseCurve),
      gain(kDefaultGain),
      channelCount(0),
      rightOffset(0),
      peakSeconds(0.0),
      publishedRate(44100.0),
      dirty(0) {
  for (int k = 0; k < 3; ++k) m_published[k] = &banks[0][k];
  reset();
}

double suFxIrData::peakTime() const { return peakSeconds; }

// Finds the frame with the largest sum of absolute left and right samples. In mono rightOffset is
// 0, so the one sample counts twice, which leaves the position unchanged. Of equal peaks the first
// wins, and as loudest starts below 0, silence gives frame 0.
double suFxIrData::findPeakTime(const double* frames, int32_t count, double rate) const {
  if (!frames || count < 1 || !(rate > 0.0) || channelCount < 1) return 0.0;
  int32_t best = 0;
  double loudest = -1.0;
  for (int32_t i = 0; i < count; ++i) {
    const double* f = frames + (int64_t)i * channelCount;
    const double level = std::fabs(f[0]) + std::fabs(f[rightOffset]);
    if (level > loudest) {
      loudest = level;
      best = i;
    }
  }
  return best / rate;
}

// Input and output are both interleaved. With attackFrames 100 and endFrames 500, frame 50 is
// halfway through the attack (50 / 100) and frame 300 halfway through a release of 400 frames
// ((300 - 100) / 400). A part whose adjust flag is off is copied unchanged.
bool suFxIrData::shapeChannel(double* out, const double* in, int32_t attackFrames,
                              int32_t endFrames, int32_t releaseFrames, int offset) const {
  const int32_t stride = scaledStride();
  if (!out || !in || offset < 0 || offset >= stride) return false;
  for (int32_t i = 0; i < attackFrames && i < endFrames; ++i) {
    const int64_t at = (int64_t)i * stride + offset;
    double v = in[at];
    if (attackAdjust) v *= curveUnit(0.0, 1.0, -attackCurve, (double)i / attackFrames);
    out[at] = v;
  }
  for (int32_t i = attackFrames < 0 ? 0 : attackFrames; i < endFrames; ++i) {
    const int64_t at = (int64_t)i * stride + offset;
    double v = in[at];
    if (releaseAdjust && releaseFrames > 0) {
      v *= curveUnit(1.0, 0.0, -releaseCurve, (double)(i - attackFrames) / releaseFrames);
    }
    out[at] = v;
  }
  return true;
}

bool suFxIrData::shape() {
  waveOpContext ctx;
  int32_t start = 0;
  int32_t end = 0;
  if (!frameRange(&start, &end)) return shapedWave.freeData(ctx);
  if (!shapedWave.assignFormat(scaledWave) || !shapedWave.resize(ctx, end, false, false) ||
      !shapedWave.clear()) {
    traceLog("E:%s:%d\n", "suFxIrData", 1);
    shapedWave.freeData(ctx);
    return false;
  }
  double* out = reinterpret_cast<double*>(shapedWave.data);
  const double* in = reinterpret_cast<const double*>(scaledWave.data);
  for (int c = 0; c < scaledStride(); ++c) shapeChannel(out, in, start, end, end - start, c);
  return true;
}

// The counterpart of shapeChannel for the banks: it reads interleaved frames but writes one
// channel without gaps, and it applies the gain, which shapedWave does not carry. When no release
// is set but the impulse is cut short, a fixed curve fades it out so that it does not stop
// abruptly.
bool suFxIrData::renderChannel(double* out, const double* in, int32_t attackFrames,
                               int32_t endFrames, bool cut, int32_t releaseFrames,
                               int offset) const {
  const int32_t stride = scaledStride();
  if (!out || !in || offset < 0 || offset >= stride) return false;
  const double g = dbToPower(gain);
  for (int32_t i = 0; i < attackFrames && i < endFrames; ++i) {
    double v = in[(int64_t)i * stride + offset] * g;
    if (attackAdjust) v *= curveUnit(0.0, 1.0, -attackCurve, (double)i / attackFrames);
    out[i] = v;
  }
  for (int32_t i = attackFrames < 0 ? 0 : attackFrames; i < endFrames; ++i) {
    double v = in[(int64_t)i * stride + offset] * g;
    const double t = releaseFrames > 0 ? (double)(i - attackFrames) / releaseFrames : 0.0;
    if (releaseAdjust) {
      v *= curveUnit(1.0, 0.0, -releaseCurve, t);
    } else if (cut) {
      v *= curveUnit(1.0, 0.0, kCutCurve, t);
    }
    out[i] = v;
  }
  return true;
}

bool suFxIrData::publish(int32_t maxFrames) {
  int32_t start = 0;
  int32_t end = 0;
  frameRange(&start, &end);
  // With a range of 3000 to 8000 and maxFrames 2000, end becomes 2000 and start follows it.
  // Otherwise end - start, the release length below, would be negative.
  if (end > maxFrames) end = maxFrames;
  if (start > end) start = end;
  const int standby = standbyIndex();
  waveDblBuf& left = banks[standby][kLeft];
  waveDblBuf& right = banks[standby][kRight];
  waveDblBuf& mid = banks[standby][kMid];
  if (end <= 0) {
    freeBank(standby);
    switchBank(scaledWave.sampleRate);
    setDirty(false);
    return true;
  }
  // The blocks end with the impulse: the convolver works on every frame it
  // is given, and a short impulse should not cost what a long one does.
  for (waveDblBuf* b : {&left, &right, &mid}) {
    if (!b->allocate(end) || !b->zero()) {
      // Without memory the old impulse stays in use.
      traceLog("E:%s:%d\n", "suFxIrData", 2);
      freeBank(standby);
      return false;
    }
  }
  const bool cut = exceeds(maxFrames);
  const double* in = reinterpret_cast<const double*>(scaledWave.data);
  // The layout of scaledWave, which a file loaded since the last
  // prepareForRate may not share.
  const int second = scaledStride() == 2 ? 1 : 0;
  renderChannel(left.data, in, start, end, cut, end - start, 0);
  renderChannel(right.data, in, start, end, cut, end - start, second);
  mixMid(mid.data, left.data, right.data, end);
  // Switching comes last: up to here the published pointers lead to the other bank, which this
  // method has not touched.
  switchBank(scaledWave.sampleRate);
  setDirty(false);
  return true;
}

bool suFxIrData::mixMid(double* out, const double* left, const double* right,
                        int32_t count) const {
  if (!out || !left || !right) return count < 1;
  for (int32_t i = 0; i < count; ++i) out[i] = (left[i] + right[i]) * 0.5;
  return true;
}

suFxIrData::~suFxIrData() {}

bool suFxIrData::reset() {
  path = qoStr("");
  // The channel layout describes sourceWave: without it the waves go too.
  freeWaves();
  channelCount = 0;
  rightOffset = 0;
  for (int k = 0; k < 3; ++k) m_published[k] = &banks[0][k];
  freeBank(0);
  freeBank(1);
  publishedRate = 44100.0;
  peakSeconds = 0.0;
  resetSettings();
  dirty = 0;
  return true;
}

bool suFxIrData::resetSettings() {
  scaleSemitones = 0.0;
  attackAdjust = 0;
  releaseAdjust = 0;
  attackEnd = 0.0;
  releaseEnd = 0.0;
  attackCurve = kDefaultAttackCurve;
  releaseCurve = kDefaultReleaseCurve;
  gain = kDefaultGain;
  return true;
}

// Copies the banks and the settings, but not the three waves or their channel layout. The copy has
// its published impulse at once, yet it needs a source before it can be built anew; copyLoadedFrom
// brings that along.
bool suFxIrData::assign(const suFxIrData& other) {
  if (&other == this) return true;
  bool ok = true;
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < 3; ++k) {
      const waveDblBuf& from = other.banks[b][k];
      if (from.count > 0) {
        ok = banks[b][k].assign(from) && ok;
      } else {
        banks[b][k].release();
      }
    }
  }
  const int published = other.secondBankPublished() ? 1 : 0;
  // The pointers are aimed at this object's own banks. Copied as they are, they would lead into
  // other and dangle once it is gone.
  for (int k = 0; k < 3; ++k) m_published[k] = &banks[published][k];
  path = other.path;
  publishedRate = other.publishedRate;
  peakSeconds = other.peakSeconds;
  scaleSemitones = other.scaleSemitones;
  attackAdjust = other.attackAdjust;
  releaseAdjust = other.releaseAdjust;
  attackEnd = other.attackEnd;
  releaseEnd = other.releaseEnd;
  attackCurve = other.attackCurve;
  releaseCurve = other.releaseCurve;
  gain = other.gain;
  dirty = other.dirty;
  if (!ok) traceLog("E:%s:%d\n", "suFxIrData", 3);
  return ok;
}

suFxIrData* suFxIrData::clone() const {
  suFxIrData* copy = new (std::nothrow) suFxIrData();
  if (!copy) {
    traceLog("E:%s:%d\n", "suFxIrData", 4);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

// Only the path is written, not the samples, so loading needs the file again. The order of the
// fields is the format: load reads them back in the same sequence.
bool suFxIrData::save(qoByteBuffer& buffer) const {
  buffer.appendUInt8(0);
  buffer.appendShortString(path);
  buffer.appendDouble(gain);
  buffer.appendDouble(scaleSemitones);
  buffer.appendUInt8(attackAdjust);
  buffer.appendUInt8(releaseAdjust);
  buffer.appendDouble(attackEnd);
  buffer.appendDouble(releaseEnd);
  buffer.appendDouble(attackCurve);
  buffer.appendDouble(releaseCurve);
  return !buffer.failure();
}

bool suFxIrData::load(qoMemReader& reader) {
  reader.readByte();  // the format byte, always 0 so far
  const int n = reader.readByte();
  // A path length beyond the end of the blob is refused before any field has changed. A blob that
  // ends later is accepted, with defaults for the values it lacks.
  const int left = reader.cursor ? reader.size - reader.position : 0;
  if (reader.failed || n > left) {
    traceLog("E:%s:%d\n", "suFxIrData", 5);
    return false;
  }
  char text[256];
  reader.read(text, n);
  text[n] = '\0';
  const double newGain = irReadDouble(reader, kDefaultGain);
  const double newScale = irReadDouble(reader, 0.0);
  const unsigned char newAttackAdjust = irReadFlag(reader);
  const unsigned char newReleaseAdjust = irReadFlag(reader);
  const double newAttackEnd = irReadDouble(reader, 0.0);
  const double newReleaseEnd = irReadDouble(reader, 0.0);
  const double newAttackCurve = irReadDouble(reader, kDefaultAttackCurve);
  const double newReleaseCurve = irReadDouble(reader, kDefaultReleaseCurve);

  path = qoStr(text);
  setGain(newGain);
  setScaleSemitones(newScale);
  attackAdjust = newAttackAdjust;
  releaseAdjust = newReleaseAdjust;
  // The end times depend on the wave, which is not there yet: prepareForRate
  // keeps them inside it once it is.
  attackEnd = suFx::limitValue(newAttackEnd, 0.0, kMaxStoredEnd, 0.0);
  releaseEnd = suFx::limitValue(newReleaseEnd, 0.0, kMaxStoredEnd, 0.0);
  setAttackCurve(newAttackCurve);
  setReleaseCurve(newReleaseCurve);

  // The previous impulse goes whether or not this one's file is there; a
  // missing file leaves the path and settings for saving again.
  freeWaves();
  channelCount = 0;
  rightOffset = 0;
  peakSeconds = 0.0;
  if (path.length() > 0) loadWaveWith(path, suRefFileLoad::loadWave);
  return true;
}

bool suFxIrData::loadWave(const qoStr& file) {
  return loadWaveWith(file, waveLoadFile);
}

// The file is read into a local buffer, so one that cannot be read leaves sourceWave and path as
// they were. Anything but two channels is treated as mono: a file with six gets channelCount 1,
// and prepareForRate converts it to the mono format. Until then scaledWave still holds the
// previous impulse.
bool suFxIrData::loadWaveWith(const qoStr& file, int (*read)(qoStr, waveBuffer&)) {
  waveBuffer loaded;
  const int result = read(file, loaded);
  if (result != 0 || loaded.frameCount < 1 || loaded.channels() < 1) {
    traceLog("E:%s:%d\n", "suFxIrData", 6);
    return false;
  }
  waveNormalize(loaded, 1.0);
  waveOpContext ctx;
  if (!sourceWave.takeOver(ctx, loaded)) {
    traceLog("E:%s:%d\n", "suFxIrData", 7);
    return false;
  }
  path = file;
  const bool two = sourceWave.channels() == 2;
  channelCount = two ? 2 : 1;
  rightOffset = two ? 1 : 0;
  return true;
}

// Unlike reset, this leaves the published pointers, publishedRate and the dirty flag alone; the
// published bank is simply empty afterwards.
bool suFxIrData::clear() {
  path = qoStr("");
  freeBank(0);
  freeBank(1);
  freeWaves();
  channelCount = 0;
  rightOffset = 0;
  peakSeconds = 0.0;
  resetSettings();
  return true;
}

bool suFxIrData::prepareForRate(double rate) {
  waveOpContext ctx;
  const bool usable = std::isfinite(rate) && rate >= 1.0;
  if (!usable || sourceWave.frameCount < 1 || channelCount < 1) {
    // On failure scaledWave is left empty, so duration is 0 and a following publish yields an
    // empty impulse.
    scaledWave.freeData(ctx);
    peakSeconds = 0.0;
    return false;
  }
  // At 12 semitones the factor is 0.5: one second of sound for 48000 Hz is converted at 24000 Hz
  // and gives 24000 frames, which last half a second once labelled 48000 Hz.
  const double f = scaleFactor();
  const int32_t code = channelCount == 2 ? kStereoDoubleCode : kMonoDoubleCode;
  waveBuffer converted;
  if (!converted.setFormat(rate * f, code) || !waveConvertFrom(ctx, converted, sourceWave) ||
      converted.frameCount < 1) {
    traceLog("E:%s:%d\n", "suFxIrData", 8);
    scaledWave.freeData(ctx);
    peakSeconds = 0.0;
    return false;
  }
  // Relabelled without converting again: f times as many frames played at
  // the rate itself is the time scale.
  converted.setFormat(rate, code);
  scaledWave.takeOver(ctx, converted);
  peakSeconds = findPeakTime(reinterpret_cast<const double*>(scaledWave.data),
                             scaledWave.frameCount, rate);
  const double d = duration();
  // The release is limited first and the attack against the result: in a wave of 2 s, ends of 2.5
  // s and 3 s both become 2 s.
  if (releaseEnd > d) releaseEnd = d;
  if (attackEnd > releaseEnd) attackEnd = releaseEnd;
  return true;
}

// publish renders from scaledWave again and not from shapedWave, so shapedWave shows the impulse
// without gain and without the cut to maxFrames.
bool suFxIrData::build(int32_t maxFrames) {
  shape();
  publish(maxFrames);
  return true;
}

bool suFxIrData::setDirty(bool flag) {
  dirty = flag ? 1 : 0;
  return true;
}

// One pointer tells for all three, because they are moved together wherever they change.
bool suFxIrData::secondBankPublished() const { return m_published[kLeft] == &banks[1][kLeft]; }

waveDblBuf* suFxIrData::standbyLeft() { return &banks[standbyIndex()][kLeft]; }

waveDblBuf* suFxIrData::standbyRight() { return &banks[standbyIndex()][kRight]; }

waveDblBuf* suFxIrData::standbyMid() { return &banks[standbyIndex()][kMid]; }

bool suFxIrData::switchBank(double rate) {
  // Taken before the loop, since standbyIndex depends on the left pointer that the loop moves.
  const int next = standbyIndex();
  for (int k = 0; k < 3; ++k) m_published[k] = &banks[next][k];
  publishedRate = rate;
  return true;
}

bool suFxIrData::setScaleSemitones(double value) {
  scaleSemitones = suFx::limitValue(value, -48.0, 48.0, 0.0);
  return true;
}

bool suFxIrData::setAttackEnd(double seconds) {
  const double hi = releaseTime();
  attackEnd = suFx::limitValue(seconds, 0.0, hi > 0.0 ? hi : 0.0, 0.0);
  // Keeps attackEnd <= releaseEnd even while the release is off. Otherwise prepareForRate would
  // later pull attackEnd down to the unused releaseEnd.
  if (!releaseAdjust && releaseEnd < attackEnd) releaseEnd = attackEnd;
  return true;
}

bool suFxIrData::setReleaseEnd(double seconds) {
  double lo = attackTime();
  const double hi = duration();
  if (!(lo >= 0.0)) lo = 0.0;
  // Without a prepared wave hi is 0, so both limits and the end become 0.
  if (lo > hi) lo = hi;
  releaseEnd = suFx::limitValue(seconds, lo, hi, lo);
  if (!attackAdjust && attackEnd > releaseEnd) attackEnd = releaseEnd;
  return true;
}

bool suFxIrData::setAttackCurve(double value) {
  attackCurve = suFx::limitValue(value, -1.0, 1.0, kDefaultAttackCurve);
  return true;
}

bool suFxIrData::setReleaseCurve(double value) {
  releaseCurve = suFx::limitValue(value, -1.0, 1.0, kDefaultReleaseCurve);
  return true;
}

bool suFxIrData::setGain(double db) {
  gain = suFx::limitValue(db, -30.0, 30.0, kDefaultGain);
  return true;
}

bool suFxIrData::setScaleFactor(double factor) {
  return setScaleSemitones(12.0 * std::log2(1.0 / factor));
}

double suFxIrData::scaleFactor() const { return 1.0 / std::pow(2.0, scaleSemitones / 12.0); }

int32_t suFxIrData::maxImpulseFrames() const { return kMaxImpulseFrames; }

double suFxIrData::duration() const {
  if (scaledWave.frameCount < 1 || !(scaledWave.sampleRate > 0.0)) return 0.0;
  return scaledWave.frameCount / scaledWave.sampleRate;
}

double suFxIrData::attackTime() const { return attackAdjust ? attackEnd : peakSeconds; }

double suFxIrData::releaseTime() const { return releaseAdjust ? releaseEnd : duration(); }

bool suFxIrData::exceeds(int32_t frames) const {
  if (!(scaledWave.sampleRate > 0.0)) return false;
  // Two seconds at 48000 Hz are 96000 frames: a release at 2.5 s exceeds them, one at exactly 2 s
  // does not.
  return releaseTime() > frames / scaledWave.sampleRate;
}

qoStr suFxIrData::displayName() const { return path.fileName(); }

bool suFxIrData::resetTimes() {
  attackEnd = peakSeconds;
  releaseEnd = duration();
  return true;
}

// An attack end behind the release end is moved onto it, so start <= end holds. For an empty range
// both are still written, as 0, and the result is false.
bool suFxIrData::frameRange(int32_t* start, int32_t* end) const {
  const double rate = scaledWave.sampleRate;
  // Never past the frames there are to read, whatever a stored end says.
  int32_t limit = maxImpulseFrames();
  if (scaledWave.frameCount < limit) limit = scaledWave.frameCount;
  int32_t e = irSecondsToFrames(releaseTime(), rate, limit);
  int32_t s = irSecondsToFrames(attackTime(), rate, limit);
  if (s > e) s = e;
  if (start) *start = s;
  if (end) *end = e;
  return e > 0;
}

bool suFxIrData::copyLoadedFrom(const suFxIrData& other) {
  // Without this test freeWaves would empty the source that is to be copied.
  if (&other == this) return true;
  freeWaves();
  bool ok = assign(other);
  waveOpContext ctx;
  // Of the waves only the source is copied; scaledWave and shapedWave stay empty until
  // prepareForRate and build run.
  if (other.sourceWave.frameCount > 0) ok = sourceWave.assign(ctx, other.sourceWave) && ok;
  channelCount = other.channelCount;
  rightOffset = other.rightOffset;
  if (!ok) traceLog("E:%s:%d\n", "suFxIrData", __LINE__);
  return ok;
}

bool suFxIrData::freeWaves() {
  waveOpContext ctx;
  sourceWave.freeData(ctx);
  scaledWave.freeData(ctx);
  shapedWave.freeData(ctx);
  return true;
}

bool suFxIrData::freeBank(int bank) {
  for (int k = 0; k < 3; ++k) banks[bank][k].release();
  return true;
}

int suFxIrData::standbyIndex() const { return secondBankPublished() ? 0 : 1; }

// 0 for an empty wave, which makes shapeChannel and renderChannel refuse every offset. It can
// differ from channelCount after a new file is loaded.
int32_t suFxIrData::scaledStride() const {
  if (scaledWave.frameCount < 1) return 0;
  return scaledWave.channels();
}
