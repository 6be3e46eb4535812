/*
 * Sets up, copies and reports on a render request. reset and copyFrom each name every field by
 * hand, so a field added to the class must go into both, or it starts uninitialised or is lost in
 * a copy.
 */
#include "waveRenderReq.h"

#include "qoStr.h"

waveRenderReq::waveRenderReq() {
  // Virtual, but called from a constructor it runs this class's version, so a derived class must
  // reset its own fields.
  reset();
}

waveRenderReq::~waveRenderReq() {}

bool waveRenderReq::reset() {
  useRange = false;
  rangeStart = 0;
  rangeCount = 0;
  sample = nullptr;
  data = nullptr;
  typeCode = 0;
  sampleStart = 0;
  start = 0;
  frameCount = 0;
  loop = false;
  loopStart = 0;
  loopLength = 0;
  crossfade = false;
  loopFit = 0;
  shortfall = 0;
  minLoopSeconds = 2;
  sampleRate = 44100.0;
  pitchRatio = 1.0;
  gain = 1.0;
  return true;
}

bool waveRenderReq::copyFrom(const waveRenderReq& other) {
  useRange = other.useRange;
  rangeStart = other.rangeStart;
  rangeCount = other.rangeCount;
  sample = other.sample;
  data = other.data;
  typeCode = other.typeCode;
  sampleStart = other.sampleStart;
  start = other.start;
  frameCount = other.frameCount;
  loop = other.loop;
  loopStart = other.loopStart;
  loopLength = other.loopLength;
  crossfade = other.crossfade;
  loopFit = other.loopFit;
  shortfall = other.shortfall;
  minLoopSeconds = other.minLoopSeconds;
  sampleRate = other.sampleRate;
  pitchRatio = other.pitchRatio;
  gain = other.gain;
  return true;
}

qoStr waveRenderReq::shortfallText() const {
  if (shortfall == 0) return qoStr();
  // A rate of 0 would divide by zero; such a request has no seconds to tell.
  const double seconds = sampleRate > 0.0 ? shortfall / sampleRate : 0.0;
  // 22050 missing frames at 44100 Hz show as 0.50 seconds.
  return strFormat(
      "補完スイッチをオフにするか、参照波形のループ区間設定をあと %.02lf 秒増やす必要があります。",
      seconds);
}
