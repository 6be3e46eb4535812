#include "suLoopReader.h"

#include <cmath>
#include <cstdint>

#include "qoTrace.h"
#include "suGenSource.h"
#include "suWaveItem.h"
#include "waveConvert.h"

namespace {
// A zero rate or a damaged speed would read at no position at all: such a
// step becomes 0 (logged) and the caller stops.
bool loopReaderStepUsable(double& increment) {
  if (std::isfinite(increment) && increment >= 0.0) return true;
  traceLog("E:%s:%d\n", "suLoopReader", __LINE__);
  increment = 0.0;
  return false;
}
}  // namespace

suLoopReader::SampleSource::~SampleSource() {}

suLoopReader::suLoopReader()
    : wave(nullptr),
      data(nullptr),
      loopStart(0),
      loopLength(0),
      lastIndex(-1),
      position(0.0),
      increment(0.0),
      playing(true),
      output(0.0),
      m_s0(0.0),
      m_s1(0.0),
      m_fraction(0.0),
      m_complement(1.0),
      m_index(0) {}

suLoopReader::~suLoopReader() {}

void suLoopReader::dropLoopOutsideData() {
  if (loopLength <= 0) {
    loopLength = 0;
    return;
  }
  // Compared in 64 bits: a stored start and length may add past int32.
  const int64_t end = static_cast<int64_t>(loopStart) + loopLength;
  if (loopStart < 0 || end > static_cast<int64_t>(lastIndex) + 1) {
    traceLog("E:%s:%d\n", "suLoopReader", __LINE__);
    loopStart = 0;
    loopLength = 0;
  }
}

bool suLoopReader::setupRaw(const suGenSource& source, double rate, double speed) {
  wave = nullptr;
  loopStart = source.loopStart;
  loopLength = source.loopLength;
  data = source.data;
  lastIndex = source.data ? source.count - 1 : -1;
  position = 0.0;
  increment = source.sampleRate / rate * speed;
  dropLoopOutsideData();
  if (!loopReaderStepUsable(increment)) {
    stop();
    return false;
  }
  return true;
}

bool suLoopReader::setupFromWave(const suWaveItem* item, SampleSource* source, double rate,
                                 double noteHz, double speed) {
  if (!item) {
    traceLog("E:%s:%d\n", "suLoopReader", __LINE__);
    return false;
  }
  wave = item;
  const waveBuffer& frames = item->data;
  const void* from = nullptr;
  int32_t lead = 0;
  int32_t loop = 0;
  double keyHz = 0.0;
  if (source) {
    SampleSource::Frames supplied;
    if (!source->readyToPlay() || !source->framesFor(*item, noteHz, supplied) ||
        !supplied.data || supplied.lead < 0 || supplied.loop < 0) {
      stop();
      return true;
    }
    from = supplied.data;
    lead = supplied.lead;
    loop = supplied.loop;
    keyHz = supplied.keyHz;
  } else {
    if (!frames.data || frames.frameCount < 1) {
      traceLog("E:%s:%d\n", "suLoopReader", __LINE__);
      return false;
    }
    // The wave's own frames play once, all of them: converting none would
    // leave nothing behind the last index the reader was given.
    from = frames.data;
    lead = frames.frameCount;
    keyHz = item->keyInfo.frequencyFor(noteHz);
  }
  buffer.release();
  if (!waveResample(buffer, from, lead, loop, frames.sampleRate, frames.typeCode, 1.0)) {
    traceLog("E:%s:%d\n", "suLoopReader", __LINE__);
    data = nullptr;
    lastIndex = -1;
    stop();
    return false;
  }
  data = buffer.data;
  // The converted block says how far it may be read, not the counts given.
  lastIndex = buffer.data ? buffer.count - 1 : -1;
  loopStart = lead;
  loopLength = loop;
  dropLoopOutsideData();
  position = 0.0;
  increment = frames.sampleRate / rate;
  if (item->keyInfo.followPitch && keyHz > 0.0 && std::isfinite(keyHz)) {
    increment *= speed * noteHz / keyHz;
  } else {
    increment *= speed;
  }
  if (!loopReaderStepUsable(increment)) {
    stop();
    return false;
  }
  return true;
}

bool suLoopReader::rewind() {
  position = 0.0;
  return true;
}

bool suLoopReader::stop() {
  playing = false;
  output = 0.0;
  return true;
}

bool suLoopReader::mapIndex(int32_t& i) {
  if (loopLength > 0) {
    if (i >= loopStart) i = loopStart + (i - loopStart) % loopLength;
    return true;
  }
  if (i > lastIndex) {
    stop();
    return false;
  }
  return true;
}

bool suLoopReader::next() {
  if (!playing) return false;
  if (loopLength > 0) {
    // Keeps the position inside the loop so it never grows past what an
    // index can hold; the fraction and the indices read stay the same.
    const double loopEnd = static_cast<double>(loopStart) + loopLength;
    if (position >= loopEnd) {
      position -= loopLength * std::floor((position - loopStart) / loopLength);
    }
  } else if (position >= static_cast<double>(lastIndex) + 1.0) {
    stop();
    return false;
  }
  m_index = static_cast<int32_t>(position);
  int32_t i = m_index;
  if (!mapIndex(i)) return false;
  m_s0 = data[i];
  int32_t j = m_index + 1;
  if (!mapIndex(j)) return false;
  m_s1 = data[j];
  m_fraction = std::fmod(position, 1.0);
  m_complement = 1.0 - m_fraction;
  output = m_s0 * m_complement + m_s1 * m_fraction;
  position += increment;
  return true;
}
