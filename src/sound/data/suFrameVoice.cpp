/*
 * Renders a tone into its own buffer by fading from each frame of a run to the next while both are
 * read in step. setup loads the modulator banks and allocates the buffers, start brings in the
 * first two frames, and skip and render then move along the tone buffer. Pitch curve, tremolos and
 * vibratos advance one step per sample in both, so silence does not stop them. With an effect set,
 * samples pass through a block buffer and the units before they reach the tone buffer. start
 * relies on a setup that succeeded.
 */
#include "suFrameVoice.h"

#include <cmath>
#include <cstring>

#include "qoLevel.h"
#include "qoTrace.h"
#include "suFx.h"
#include "suFxSet.h"
#include "suGenSequence.h"
#include "suWaveGen.h"
#include "waveMix.h"

namespace {

// The largest block a unit at positions 1 .. n - 1 reports; 0 without one.
int32_t frameVoiceUnitBlock(const suFxSet* set) {
  // Position 0 is left out here, in frameVoiceHasUnits and in runEffects alike.
  int32_t most = 0;
  if (!set) return 0;
  for (int i = 1; i < set->count(); ++i) {
    const suFx* unit = set->get(i);
    if (unit && unit->blockFrames > most) most = unit->blockFrames;
  }
  return most;
}

// Some unit at positions 1 .. n - 1: the set counts as enabled.
bool frameVoiceHasUnits(const suFxSet* set) {
  for (int i = 1; set && i < set->count(); ++i)
    if (set->get(i)) return true;
  return false;
}

}  // namespace

suFrameVoice::suFrameVoice()
    : outputRate(44100.0), baseFrequency(440.0), frequencyScale(1.0), toneLength(0),
      startSample(0), endSample(0), finished(true), nextIndex(0), frameCount(0),
      effects(nullptr), writePos(nullptr), outputPos(nullptr), counter(0), mix(0.0), mixStep(1.0),
      pitchFactor(1.0), m_blockFrames(0) {}

suFrameVoice::~suFrameVoice() {}

// Moves next into current and loads a new next. Example: for a run A, B, C, start leaves A and B;
// the following calls give B and C, then C alone with finished set. finished therefore means that
// no further frame follows, not that the sound is over.
bool suFrameVoice::nextFrame() {
  const suWaveGen* frame = nextFrameItem();
  current.copyFrom(&next);
  next.setupFromFrame(frame, outputRate, baseFrequency, frequencyScale, &tremolos, &vibratos);
  // Both frames are read in step, so the fade never jumps.
  next.phase = current.phase;
  if (!frame && !next.data) {
    finished = true;
    return false;
  }
  // The fade lasts as long as the current frame: 0.5 s at 44100 Hz is 22050 samples, so mix grows
  // by 1 / 22050 per sample.
  const double d = outputRate * current.duration;
  if (d > 0.0) {
    mix -= 1.0;  // the overshoot is kept
    mixStep = 1.0 / d;
  } else {
    // mix is not lowered for a frame without length, so the loop in render moves on to the next
    // frame without spending a sample on it.
    mixStep = 1.0;
  }
  return true;
}

const suWaveGen* suFrameVoice::nextFrameItem() {
  // A run spans the disabled generators between its enabled ones; those
  // are not heard.
  while (nextIndex >= 0 && nextIndex < frameCount && nextIndex < frames.count()) {
    const suWaveGen* frame = frames.get(nextIndex++);
    if (frame && frame->enabled) return frame;
  }
  return nullptr;
}

bool suFrameVoice::prepareEffects(double rate, int32_t blockFrames) {
  if (!effects) return true;
  return effects->setFormatAll(rate, blockFrames);
}

bool suFrameVoice::runEffects(int32_t count, int32_t blockFrames) {
  // count is what the caller wants, blockFrames what the units process; the block buffer must hold
  // the whole block.
  if (!effects || !outputPos || count < 0 || count > blockFrames) return false;
  double* mono[1] = {blockBuffer.data};
  // source follows the last unit that ran. A skipped unit leaves it unchanged, so the signal
  // passes around that unit.
  const double* const* source = mono;
  int channels = 1;
  for (int i = 1; i < effects->count(); ++i) {
    suFx* unit = effects->get(i);
    // A unit formatted for a shorter block than ours would be overrun.
    if (!unit || unit->power == 0 || !unit->inputs || !unit->outputs ||
        unit->blockFrames < blockFrames)
      continue;
    unit->inputPeak = mixRouteChannels(unit->inputs, unit->inputChannels, source, channels,
                                       dbToPower(unit->inputGain), blockFrames);
    unit->process();
    unit->outputPeak = mixScaleBlocks(unit->outputs, unit->outputChannels,
                                      dbToPower(unit->outputGain), blockFrames);
    source = unit->outputs;
    channels = unit->outputChannels;
  }
  // Only the first count samples are kept, although the units worked on the full block.
  return mixDownToMono(outputPos, source, channels, count);
}

bool suFrameVoice::setup(const qoPtrList<suWaveGen*>& run, const suGenSequence* toneFrames,
                         const suBreakCurve* pitchCurve, suFxSet* set, int32_t start, int32_t end,
                         int32_t length, double rate, double base, double scale) {
  // Rewinding brings the pitch factor of both oscillators back to 1.0 before a new tone.
  current.rewind();
  next.rewind();
  outputRate = rate;
  baseFrequency = base;
  frequencyScale = scale;
  frames.assign(run);
  frameCount = frames.count();
  toneLength = length;
  startSample = start;
  endSample = end;
  effects = set;
  // Null positions make room answer 0, so skip and render refuse to write until start has run.
  writePos = nullptr;
  outputPos = nullptr;
  finished = true;
  // A differing count shows that the run could not be copied in full.
  if (frameCount != run.count() || length < 0) {
    traceLog("E:%s:%d\n", "suFrameVoice", __LINE__);
    frameCount = 0;
    return false;
  }
  m_blockFrames = 0;
  blockBuffer.release();
  if (effects) {
    m_blockFrames = frameVoiceUnitBlock(effects);
    // When no unit reports a block, one block spans the whole tone, so a render of up to length
    // samples fits.
    if (m_blockFrames < 1) m_blockFrames = length;
    prepareEffects(rate, m_blockFrames);
    if (m_blockFrames > 0 && (!blockBuffer.allocate(m_blockFrames) || !blockBuffer.zero())) {
      traceLog("E:%s:%d\n", "suFrameVoice", __LINE__);
      m_blockFrames = 0;
      return false;
    }
  }
  toneBuffer.release();
  // Zeroed so that stretches nobody renders stay silent.
  if (length > 0 && (!toneBuffer.allocate(length) || !toneBuffer.zero())) {
    traceLog("E:%s:%d\n", "suFrameVoice", __LINE__);
    return false;
  }
  // The banks are filled from the enabled frames of the whole tone, not just this run. That has to
  // happen before start, because nextFrame looks up each frame's modulators in them.
  qoPtrList<suWaveGen*> all;
  if (toneFrames) toneFrames->enabledInto(all);
  tremolos.loadFromFrames(all, rate, scale);
  vibratos.loadFromFrames(all, rate, rate, 1.0, scale, scale);
  return pitch.setup(pitchCurve, rate, false);
}

// Gives the block size to render in. With an effect set, render refuses a count above the block
// size chosen in setup.
int32_t suFrameVoice::blockLength(int32_t fallback) const {
  if (!effects) return fallback;
  const int32_t most = frameVoiceUnitBlock(effects);
  return most >= 1 ? most : fallback;
}

bool suFrameVoice::start() {
  if (effects) {
    writePos = blockBuffer.data;
    outputPos = toneBuffer.data;
  } else {
    writePos = toneBuffer.data;
    outputPos = nullptr;
  }
  counter = 0;
  finished = false;
  nextIndex = 0;
  pitch.rewind();
  // The first call puts the opening frame into next; the second moves it to current and loads its
  // successor.
  nextFrame();
  nextFrame();
  // Set after both calls, since nextFrame may lower mix by 1.
  mix = 0.0;
  pitchFactor = 1.0;
  return true;
}

void suFrameVoice::followPitch() {
  if (!pitch.active) return;
  // The curve value times the range is a number of octaves: 0.5 x 2 octaves gives 2^1 = 2.0,
  // double speed. The increments must be updated for the new factor to be heard.
  pitchFactor = std::pow(2.0, pitch.valueAt((double)counter) * pitch.rangeOctaves);
  current.pitchFactor = pitchFactor;
  current.updateIncrement();
  next.pitchFactor = pitchFactor;
  next.updateIncrement();
}

int32_t suFrameVoice::room() const {
  // With effects, writePos points into the block buffer, so only outputPos tells how far the tone
  // buffer is filled. Example: 1000 samples with 300 written leave 700.
  const double* at = effects ? outputPos : writePos;
  if (!at || !toneBuffer.data) return 0;
  return (int32_t)(toneBuffer.count - (at - toneBuffer.data));
}

bool suFrameVoice::skip(int32_t count) {
  // Unlike render, a count of 0 answers false here.
  if (count <= 0) return false;
  if (count > room()) {
    traceLog("E:%s:%d\n", "suFrameVoice", __LINE__);
    return false;
  }
  // With an effect set the silence goes straight to the tone buffer: the
  // block buffer holds one block only and must start empty for render.
  double*& at = effects ? outputPos : writePos;
  std::memset(at, 0, sizeof(double) * (size_t)count);
  at += count;
  // Pitch curve and modulators run on through the silence, while mix and the frames' read
  // positions stand still.
  for (int32_t i = 0; i < count; ++i) {
    followPitch();
    tremolos.step(pitchFactor);
    vibratos.step();
    ++counter;
  }
  return true;
}

bool suFrameVoice::render(int32_t count, bool silence) {
  if (count == 0) return true;
  if (count < 0 || count > room() || (effects && count > m_blockFrames)) {
    traceLog("E:%s:%d\n", "suFrameVoice", __LINE__);
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    followPitch();
    tremolos.step(pitchFactor);
    vibratos.step();
    // A loop, not a single test, since several frames without length can follow each other. It
    // ends because each call uses up part of the run or sets finished.
    while (!finished && mix >= 1.0) {
      if (!nextFrame()) break;
      // The new next frame starts at the pitch the others play at.
      if (pitch.active) {
        next.pitchFactor = pitchFactor;
        next.updateIncrement();
      }
    }
    double v;
    if (finished) {
      // The last frame plays at full level, whatever mix has grown to.
      v = current.sample(pitchFactor);
    } else {
      // Example: mix 0.25 takes 0.75 of current and 0.25 of next.
      v = current.sample(pitchFactor) * (1.0 - mix) + next.sample(pitchFactor) * mix;
    }
    *writePos++ = v;
    mix += mixStep;
    ++counter;
  }
  if (effects) {
    // Frames and modulators have already advanced by count; only the output is muted, and the
    // units do not run.
    if (silence) {
      std::memset(outputPos, 0, sizeof(double) * (size_t)count);
    } else if (frameVoiceHasUnits(effects)) {
      // The units process a full block, so what an earlier, longer render left behind count must
      // be cleared.
      if (m_blockFrames > count)
        std::memset(blockBuffer.data + count, 0, sizeof(double) * (size_t)(m_blockFrames - count));
      runEffects(count, m_blockFrames);
    } else {
      std::memcpy(outputPos, blockBuffer.data, sizeof(double) * (size_t)count);
    }
    outputPos += count;
    // Each render fills the block buffer from its start again, which is why count may not exceed
    // one block.
    writePos = blockBuffer.data;
  }
  return true;
}
