// The workstation's render road: one output block from the queued
// commands, the participants, the aux, send and master chains and the
// preview voices; and the captured input blocks. Wave device threads; no
// lock and no allocation per block.

#include <cmath>
#include <cstring>

#include <windows.h>

#include "pcmKernels.h"
#include "qoClock.h"
#include "qoLevel.h"
#include "qoRenderThread.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "suAmbience.h"
#include "suFloatGuard.h"
#include "suFx.h"
#include "suWs.h"
#include "waveMix.h"

static const double kSendFloor = 0.008;  // sends below it add nothing
static const double kClipHold = 0.5;     // seconds a clip stays lit

// Whether the block started later than 1.1 block durations after the one
// before (the first block always is); now becomes the last time.
static bool lateBlock(std::atomic<uint32_t>& last, std::atomic<bool>& started, int frames, double rate) {
  const uint32_t now = qoTimeMs();
  const uint32_t limit = rate > 0.0 ? (uint32_t)(frames * 1100.0 / rate) : 0u;
  const bool late = !started.load() || now - last.load() > limit;
  last.store(now);
  started.store(true);
  return late;
}

// An enabled unit whose blocks hold the frames (one swapped in without
// taking the format is passed over rather than written past).
static bool runnable(const suFx* unit, int frames) {
  return unit && unit->power != 0 && unit->blockFrames >= frames;
}

// ---- Output block

bool suWs::render(void* buffer, int frames, int typeCode, int position) {
  // Whichever thread renders (a device's, the export's, a test's), the
  // units' decaying state reaches 0 rather than subnormal numbers.
  suFloatGuard flush;
  // Nothing below writes the trace file or takes the heap for an event.
  qoRenderThread::Scope renderThread;
  if (frames < 0) frames = 0;
  outputLate.store(lateBlock(lastOutputTime, m_outputStarted, frames, outFormat.rate));
  // Noted before the drain: a thread waiting on a command's run drains
  // itself only while no block can be under way elsewhere.
  m_renderThread.store(GetCurrentThreadId());
  // While output looked idle the interface thread may be draining, changing
  // the participants and units this block walks: the block does not wait
  // for it. It is silent and tells no listener (the hub may be changing
  // too); what is queued waits for the next block.
  if (!drainForBlock()) {
    writeSilence(buffer, frames, typeCode);
    return true;
  }
  // The part settings' note messages have no player to go to yet: the
  // block consumes those due before its end.
  consumeMessages(position + frames);

  if (frames > busFrames()) {
    // Mixing would run past the buses: silence instead, said once.
    int none = 0;
    m_longBlock.compare_exchange_strong(none, 1);
    writeSilence(buffer, frames, typeCode);
    return tap.outputBlock(buffer, frames, outFormat.rate, typeCode);
  }

  for (int i = 1; i < auxPositions; ++i) {
    auxBusL[i].zero();
    auxBusR[i].zero();
  }
  sendBusL.zero();
  sendBusR.zero();
  mixBusL.zero();
  mixBusR.zero();

  for (int i = 0; i < participants.size(); ++i) renderPart(mixBusL.data, mixBusR.data, position, participants.at(i));

  runAuxEffects(mixBusL.data, mixBusR.data, frames);
  runSendChain(mixBusL.data, mixBusR.data, frames);
  applyMasterGain(mixBusL.data, mixBusR.data, frames);
  runMasterChain(frames);

  // Output segments, cut at the timed workstation events.
  double* outL = outBusL.data;
  double* outR = outBusR.data;
  const double* inL = masterBusL.data;
  const double* inR = masterBusR.data;
  const int end = position + frames;
  int p = position;
  while (p < end) {
    const int k = nextOutputSegment(p, end);
    if (k < 1) break;
    writeOutputSegment(outL, outR, inL, inR, k, m_outputLevel);
    voices.render(outL, outR, k, 1.0);
    tap.filterStage.processStereo(outL, outR, k);
    outL += k;
    outR += k;
    inL += k;
    inR += k;
    p += k;
  }

  const double dt = outFormat.rate > 0.0 ? frames / outFormat.rate : 0.0;
  if (outputClipHoldL > 0.0) outputClipHoldL.store(outputClipHoldL.load() - dt);
  if (outputClipHoldR > 0.0) outputClipHoldR.store(outputClipHoldR.load() - dt);

  if (buffer && frames > 0) pcmFromDoubleBlocks(buffer, outBusL.data, outBusR.data, frames, typeCode);
  return tap.outputBlock(buffer, frames, outFormat.rate, typeCode);
}

bool suWs::writeSilence(void* buffer, int frames, int typeCode) {
  const int bytes = pcmBytesFor(frames, typeCode);
  if (!buffer || bytes < 1) return false;
  // 8-bit samples are offset by 128.
  std::memset(buffer, sampleTypeBits(typeCode) == 8 ? 0x80 : 0, (size_t)bytes);
  return true;
}

// ---- One participant

bool suWs::runChain(suFxSet& set, int first, int last, double**& source, int& ch, int frames) {
  for (int i = first; i <= last && i < set.count(); ++i) {
    // The interface may swap the position meanwhile: the unit is read once
    // and used for the whole block (a displaced one dies after the block).
    suFx* unit = set.get(i);
    if (!runnable(unit, frames)) continue;
    unit->runBlock(source, ch, frames);
    source = unit->outputs;
    ch = unit->outputChannels;
  }
  return true;
}

// What the render reads of a player lives in its channel state (mapped in
// suChannelState: gain as block volume, pan, volume as level, sends) and
// its six levels (block peak, left and right peaks, and the three clip
// holds, in that order).
bool suWs::renderPart(double* left, double* right, int position, suVqsInst* participant) {
  if (!participant) return false;
  participant->renderBlock(this, position);
  if (!participant->isEnabled()) return false;
  const int n = participant->blockSize;
  double** source = participant->outputPointer();
  int ch = participant->channelCount();
  double* levels = participant->levels;
  // A player without its block, or one longer than the buses, is not mixed.
  if (!source || !source[0] || n < 1 || n > busFrames()) return false;

  levels[suVqsInst::levelBlockPeak] = mixScaleBlocks(source, ch, dbToPower(12.0 * participant->mixVolume()), n);
  if (levels[suVqsInst::levelBlockPeak] > 1.0) levels[suVqsInst::levelClipBlock] = kClipHold;

  runChain(participant->channel.effects, 1, insertPositions - 1, source, ch, n);

  suAmbience* ambience = participant->mixAmbienceOn() ? &participant->ambience : nullptr;
  double ambienceSend = 0.0;
  double dryGain = 1.0;
  if (ambience) {
    ambience->inputPeak = mixRouteChannels(ambience->inputs, ambience->inputChannels, source, ch, 1.0, n);
    ambienceSend = ambience->level3 * ambience->level3;
    dryGain = ambience->level1 * ambience->level1;
    // The room's delay lines run once per block; the level only changes
    // between segments and the room is linear, so each segment takes the
    // block's room output scaled by its own level.
    if (!ambience->process(1.0)) ambience = nullptr;
  }

  const double quarterPi = 1.5707963267948966 / 2;
  int p = position;
  const int end = position + n;
  int o = 0;
  for (;;) {
    const int k = participant->advanceControls(p, end);
    if (k < 1 || o + k > n) break;
    double level = participant->mixLevel() * participant->mixLevel();
    if (ambience) {
      mixAddScaled(left, right, ambience->outputs, ambience->outputChannels, level, o, k);
      if (ambienceSend > 0.0)
        mixAddScaled(auxBusL[3].data, auxBusR[3].data, ambience->outputs, ambience->outputChannels,
                     ambienceSend * level, o, k);
    }
    if (participant->mixAmbienceOn()) level *= dryGain;
    const double pan = participant->mixPan();
    const double gl = std::cos((pan + 1.0) * quarterPi) * level;
    const double gr = std::sin((pan + 1.0) * quarterPi) * level;
    mixPanInto(left, right, source, ch, gl, gr, &levels[suVqsInst::levelPeakL], &levels[suVqsInst::levelPeakR], o,
               k);
    if (levels[suVqsInst::levelPeakL] > 1.0) levels[suVqsInst::levelClipL] = kClipHold;
    if (levels[suVqsInst::levelPeakR] > 1.0) levels[suVqsInst::levelClipR] = kClipHold;
    for (int i = 1; i < auxPositions; ++i) {
      const double s = participant->mixAuxSend(i);
      if (s >= kSendFloor)
        mixPanInto(auxBusL[i].data, auxBusR[i].data, source, ch, gl * s, gr * s, nullptr, nullptr, o, k);
    }
    const double s = participant->mixSendLevel();
    if (s >= kSendFloor) mixPanInto(sendBusL.data, sendBusR.data, source, ch, gl * s, gr * s, nullptr, nullptr, o, k);
    const double dt = k / outFormat.rate;
    for (int h = suVqsInst::levelClipBlock; h <= suVqsInst::levelClipR; ++h) {
      if (levels[h] > 0.0) levels[h] -= dt;
    }
    o += k;
  }
  return true;
}

// ---- Aux, send and master chains

bool suWs::runAuxEffects(double* left, double* right, int frames) {
  for (int i = 1; i < auxPositions; ++i) runAuxEffect(left, right, 1.0, i, frames);
  return true;
}

bool suWs::runAuxEffect(double* left, double* right, double g, int i, int frames) {
  if (i < 1 || i >= auxPositions) return false;
  suFx* unit = auxEffects.get(i);
  if (!runnable(unit, frames)) return false;
  double* bus[2] = {auxBusL[i].data, auxBusR[i].data};
  unit->runBlock(bus, 2, frames);
  mixPanInto(left, right, unit->outputs, unit->outputChannels, g, g, nullptr, nullptr, 0, frames);
  return true;
}

bool suWs::runSendChain(double* left, double* right, int frames) {
  double** source = sendPair;
  int ch = 2;
  runChain(sendChain, 1, chainPositions - 1, source, ch, frames);
  mixPanInto(left, right, source, ch, 1.0, 1.0, nullptr, nullptr, 0, frames);
  return true;
}

bool suWs::applyMasterGain(double* left, double* right, int frames) {
  const double g = masterGain;
  for (int i = 0; i < frames; ++i) {
    left[i] *= g;
    right[i] *= g;
  }
  return true;
}

bool suWs::runMasterChain(int frames) {
  double** source = mixPair;
  int ch = 2;
  runChain(masterChain, 1, chainPositions - 1, source, ch, frames);
  mixRouteChannels(masterPair, 2, source, ch, 1.0, frames);
  return true;
}

// ---- Output segments and timed events

bool suWs::writeOutputSegment(double* outL, double* outR, const double* inL, const double* inR, int frames,
                              double g) {
  // Measured in locals and stored once: a reader never sees a block's
  // peak half measured.
  double peakL = 0.0;
  double peakR = 0.0;
  for (int i = 0; i < frames; ++i) {
    const double l = g * inL[i];
    const double r = g * inR[i];
    const double al = l < 0.0 ? -l : l;
    const double ar = r < 0.0 ? -r : r;
    if (al > peakL) peakL = al;
    if (ar > peakR) peakR = ar;
    outL[i] = l;
    outR[i] = r;
  }
  outputPeakL = peakL;
  outputPeakR = peakR;
  if (peakL > 1.0) outputClipHoldL = kClipHold;
  if (peakR > 1.0) outputClipHoldR = kClipHold;
  return true;
}

int suWs::nextOutputSegment(int position, int end) {
  if (end < position) return 0;
  // An event is applied once the stream reaches its frame; one due after
  // this block stays held for the block that holds it (applying it at the
  // next block's start would move it earlier).
  for (;;) {
    if (!m_heldEvent) m_heldEvent = events.pop();
    if (!m_heldEvent || m_heldEvent->frame >= end) return end - position;
    const int d = m_heldEvent->frame - position;
    if (d > 0) return d;
    applyPendingEvent();
  }
}

bool suWs::applyPendingEvent() {
  suCmd* event = m_heldEvent;
  if (!event) return false;
  m_heldEvent = nullptr;
  if (event->code == 2) {
    applyParam(static_cast<suCmdControl*>(event)->target);
  } else if (event->code == 4) {
    suCmdParam* param = static_cast<suCmdParam*>(event);
    params.setValue(param->target, param->doubleValue());
    applyParam(param->target);
  }
  takeEvent(event);
  return true;
}

// ---- Input block

bool suWs::captureBlock(const void* buffer, int frames, double rate, int typeCode) {
  qoRenderThread::Scope renderThread;
  inputLate.store(lateBlock(lastInputTime, m_inputStarted, frames, inFormat.rate));
  drainInputCommands();
  return tap.inputBlock(buffer, frames, rate, typeCode);
}
