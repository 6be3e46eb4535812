/*
 * Renders a reference wave into a block of mono doubles and sets the loop that goes with it.
 * buildFromWave turns the speed into a resampling ratio and picks one of three ways: a one-shot
 * copy, a plain loop or a complemented loop. Both loop builds read the region through
 * suGenReadLoop, which tells an absent loop from a damaged one. A build that cannot finish falls
 * back to reset, so the source then holds silence and no half-built loop; the return value tells
 * harmless cases from failures.
 */
#include "suGenSource.h"

#include <cmath>
#include <cstdint>

#include "pcmKernels.h"
#include "qoTrace.h"
#include "suWaveData.h"
#include "suWaveItem.h"
#include "waveConvert.h"
#include "waveSample.h"

namespace {

const double kDefaultRate = 44100.0;
const int32_t kResetFrames = 44100;
// The type code of a block of mono doubles, the form of the rendered frames.
const int32_t kMonoDoubleCode = 5;

// trunc(x + 0.5), the rounding of the resampler's frame counts.
double suGenNearest(double x) { return std::trunc(x + 0.5); }

// A NaN fails the first comparison, so it is refused along with zero, negative and infinite
// ratios.
bool suGenRatioUsable(double ratio) { return ratio > 0.0 && std::isfinite(ratio); }

// The region's samples and loop for the two loop builds: none (no region or
// no frames: the source is reset, which is no error), damaged (a ratio or a
// loop that does not fit: logged), or usable.
enum class suGenLoopRead { none, damaged, usable };

suGenLoopRead suGenReadLoop(const suWaveData& data, const waveSample* region, double ratio,
                            const uint8_t*& frames, int32_t& first, int32_t& length) {
  if (!region) return suGenLoopRead::none;
  int32_t count = 0;
  frames = region->loopData(data, count, first, length);
  if (!frames || count < 1) return suGenLoopRead::none;
  // The sum is taken in 64 bits, since two large int32 values could overflow before being compared
  // with count.
  if (!suGenRatioUsable(ratio) || first < 0 || length < 0 ||
      static_cast<int64_t>(first) + length > count) {
    traceLog("E:%s:%d\n", "suGenSource", __LINE__);
    return suGenLoopRead::damaged;
  }
  return suGenLoopRead::usable;
}

}  // namespace

suGenSource::suGenSource()
    : sampleRate(kDefaultRate),
      bits(16),
      loopSeconds(2),
      loopMode(0),
      loopStart(0),
      loopLength(0),
      complement(0),
      loopShortfall(0) {
  // reset leaves bits, loopSeconds, complement and loopShortfall alone, so the initializers above
  // have to set them.
  reset();
}

suGenSource::~suGenSource() {}

bool suGenSource::copyAll(const suGenSource& source) {
  if (&source == this) return true;
  // When assign fails the fields are still copied, and the false answer is the sign that the
  // frames did not follow.
  const bool ok = assign(source);
  if (!ok) traceLog("E:%s:%d\n", "suGenSource", __LINE__);
  sampleRate = source.sampleRate;
  bits = source.bits;
  loopSeconds = source.loopSeconds;
  loopMode = source.loopMode;
  loopStart = source.loopStart;
  loopLength = source.loopLength;
  complement = source.complement;
  loopShortfall = source.loopShortfall;
  return ok;
}

bool suGenSource::copySettings(const suGenSource& source) {
  sampleRate = source.sampleRate;
  bits = source.bits;
  loopSeconds = source.loopSeconds;
  loopMode = source.loopMode;
  complement = source.complement;
  return true;
}

bool suGenSource::reset() {
  sampleRate = kDefaultRate;
  loopMode = 0;
  loopStart = 0;
  loopLength = 0;
  if (!allocate(kResetFrames)) {
    traceLog("E:%s:%d\n", "suGenSource", __LINE__);
    release();
    return false;
  }
  return zero();
}

bool suGenSource::buildFromWave(const suWaveItem* item, const waveSample* region, double speed) {
  // Cleared here because reset keeps it; otherwise a shortfall from an earlier build would seem to
  // belong to this one.
  loopShortfall = 0;
  if (!item) return reset();
  // A speed of 2 gives a ratio of 0.5, so 1000 reference frames become 500.
  const double ratio = 1.0 / speed;
  // A speed of 0 would make every frame count infinite.
  if (!(speed > 0.0) || !suGenRatioUsable(ratio)) {
    traceLog("E:%s:%d\n", "suGenSource", __LINE__);
    reset();
    return false;
  }
  const suWaveData& wave = item->data;
  const uint8_t* frames = wave.data;
  int32_t count = wave.frameCount;
  if (region) {
    if (region->looped) {
      return complement ? buildComplementedLoop(wave, region, ratio)
                        : buildPlainLoop(wave, region, ratio);
    }
    frames = region->regionData(wave, count);
  }
  // A result that rounds to no frame counts as nothing to render: 1 frame at ratio 0.3 gives
  // trunc(0.8) = 0.
  if (!frames || count < 1 || suGenNearest(count * ratio) < 1.0) return reset();
  if (!waveResample(*this, frames, 0, count, wave.sampleRate, wave.typeCode, ratio)) {
    traceLog("E:%s:%d\n", "suGenSource", __LINE__);
    reset();
    return false;
  }
  loopMode = 2;
  loopStart = 0;
  loopLength = 0;
  return true;
}

bool suGenSource::buildComplementedLoop(const suWaveData& data, const waveSample* region,
                                        double ratio) {
  const uint8_t* frames = nullptr;
  int32_t first = 0;
  int32_t length = 0;
  const suGenLoopRead read = suGenReadLoop(data, region, ratio, frames, first, length);
  if (read != suGenLoopRead::usable) {
    reset();
    // An absent loop is no error and answers true, while a damaged one answers false; the source
    // is reset either way.
    return read == suGenLoopRead::none;
  }
  loopStart = first;
  loopLength = length;
  waveDblBuf rendered;
  if (!waveResample(rendered, frames, first, length, data.sampleRate, data.typeCode, ratio)) {
    traceLog("E:%s:%d\n", "suGenSource", __LINE__);
    reset();
    return false;
  }
  // The loop is cut to whole lengths of R frames: an R of 0 (or one that
  // does not fit the frame counts) has no whole length.
  const double required = std::trunc(static_cast<double>(loopSeconds) * sampleRate);
  if (!(required >= 1.0) || required > INT32_MAX) {
    traceLog("E:%s:%d\n", "suGenSource", __LINE__);
    reset();
    return false;
  }
  const double loopOut = suGenNearest(length * ratio);
  const double missing = required - loopOut;
  // The lack is converted back to reference frames. With 2 s at 44100 Hz, 88200 frames are
  // required; a loop of 100000 frames at ratio 0.5 gives 50000, so 38200 are missing, which is
  // 76400 in the reference.
  const double shortfall = missing > 0.0 ? suGenNearest(missing / ratio) : 0.0;
  loopShortfall = shortfall > INT32_MAX ? INT32_MAX : static_cast<int32_t>(shortfall);
  // reset keeps loopShortfall, so the caller can read the lack from a source that is otherwise
  // empty.
  if (loopShortfall != 0) return reset();

  const int64_t whole = static_cast<int64_t>(required);
  const int64_t head = static_cast<int64_t>(suGenNearest(first * ratio));
  int64_t loop = static_cast<int64_t>(loopOut);
  // Continuing with 88200 required, a loop of 200000 frames is cut to 176400. Both halves are then
  // 88200, and a head of 1000 makes a total of 265600, with the loop starting at 89200.
  loop -= loop % whole;
  const int64_t half1 = loop / 2;
  // Taking the remainder and not loop / 2 again keeps the halves adding up to loop when it is odd.
  const int64_t half2 = loop - half1;
  const int64_t total = head + half1 + loop;
  // Also catches a lack that rounded to 0 above: 1 frame missing at ratio 4 is 0.25 reference
  // frames, yet the cut to whole lengths leaves a loop of 0.
  if (head < 0 || loop < 1 || total > INT32_MAX || rendered.count < head + loop) return reset();
  if (!allocate(static_cast<int32_t>(total))) {
    traceLog("E:%s:%d\n", "suGenSource", __LINE__);
    reset();
    return false;
  }
  pcmLoopCrossfadeFor(kMonoDoubleCode)(this->data, rendered.data, 0, static_cast<int>(head),
                                       static_cast<int>(half1), static_cast<int>(half2));
  loopStart = static_cast<int32_t>(head + half1);
  loopLength = static_cast<int32_t>(loop);
  loopMode = 3;
  return true;
}

bool suGenSource::buildPlainLoop(const suWaveData& data, const waveSample* region, double ratio) {
  const uint8_t* frames = nullptr;
  int32_t first = 0;
  int32_t length = 0;
  const suGenLoopRead read = suGenReadLoop(data, region, ratio, frames, first, length);
  if (read != suGenLoopRead::usable) {
    reset();
    return read == suGenLoopRead::none;
  }
  const double head = suGenNearest(first * ratio);
  const double loop = suGenNearest(length * ratio);
  // A loop that resamples to no frame would leave the voices nothing to
  // wrap over.
  if (loop < 1.0 || head + loop > INT32_MAX) return reset();
  if (!waveResample(*this, frames, first, length, data.sampleRate, data.typeCode, ratio)) {
    traceLog("E:%s:%d\n", "suGenSource", __LINE__);
    reset();
    return false;
  }
  loopStart = static_cast<int32_t>(head);
  loopLength = static_cast<int32_t>(loop);
  loopMode = 3;
  return true;
}
