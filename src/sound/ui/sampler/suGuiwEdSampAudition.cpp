// Audition of the current sound, the reference tone and the transposition
// of the sampler editor. Both sounds belong to the workstation's one-shot
// player once started: the editor keeps only the handles and tells the
// player to stop them, never deletes them.
#include "suGuiwEdSamp.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suPerfItem.h"
#include "suSampleVoice.h"
#include "suSource.h"
#include "suSweep.h"
#include "suTestTone.h"
#include "suWs.h"
#include "suWsVoiceTarget.h"
#include "waveKeyInfo.h"
#include "waveRenderReq.h"
#include "waveSample.h"

namespace {

const char* const kAuditionTag = "suGuiwEdSamp";

bool auditionFail(int line) {
  traceLog("E:%s:%d\n", kAuditionTag, line);
  return false;
}

// The play kind the wave data is told for an audition.
constexpr int32_t kAuditionKind = 1;

// Hands a sound back to the one-shot player. Silenced first: the player's
// stop would post the sound's completion, which would arrive after a new
// audition had started and end that one.
bool silence(suWs* ws, suSource* source) {
  if (!source) return false;
  source->stop();
  if (ws) ws->voices.stop(source);
  return true;
}

}  // namespace

bool suGuiwEdSamp::isAuditioning() const {
  // "再生" is down exactly while the audition it started is held; the "♪"
  // audition answers another completion command.
  return m_audition && m_audition->commandId == kPlayEndedId;
}

// Plays the current sound's range (the selection, else from the position
// cursor to the end) with the view settings' pitch and the output gain;
// the handle, or null.
static suSampleVoice* suGuiwEdSampPlay(suGuiwEdSamp& editor, suWs* ws, suPerfItem* sound,
                                       double pitch, int32_t command) {
  if (!ws || !sound) return nullptr;
  int32_t start = 0, count = 0;
  // Without a selection or cursor the range is the whole wave (not found):
  // it is played all the same.
  sound->wave.playRange(start, count, true, false);
  if (count < 1) return nullptr;
  waveRenderReq request;
  request.useRange = true;
  request.rangeStart = start;
  request.rangeCount = count;
  request.pitchRatio = pitch;
  request.gain = ws->previewGain();
  suWsVoiceTarget target(ws);
  if (!sound->wave.prepareLoopPlaybackEx(&editor, kAuditionKind, reinterpret_cast<intptr_t>(sound),
                                         command, &target, request))
    return nullptr;
  return target.voice;
}

bool suGuiwEdSamp::startAudition() {
  if (isAuditioning()) {
    stopAudition(true);
    return true;
  }
  const double pitch = m_view ? m_view->ratio() : 1.0;
  suPerfItem* sound = currentSound();
  if (!sound || !workstation) return false;
  // A "♪" audition still held goes first: one audition at a time.
  if (m_audition) endAudition();
  m_audition = suGuiwEdSampPlay(*this, workstation, sound, pitch, kPlayEndedId);
  if (!m_audition) return false;
  playButton.pressed = true;
  if (m_toneWithAudition) startReferenceTone();
  return requestRedraw() || true;
}

bool suGuiwEdSamp::stopAudition(bool forced) {
  if (!forced && workstation && workstation->holdFlag) {
    // The button's own release raised it; it stays down while the held
    // audition sounds.
    if (isAuditioning()) playButton.pressed = true;
    return true;
  }
  playButton.pressed = false;
  suSampleVoice* voice = m_audition;
  m_audition = nullptr;
  // Marked for deletion by the next render: the handle is gone from here.
  silence(workstation, voice);
  if (m_toneWithAudition) stopReferenceTone();
  requestRedraw();
  return true;
}

bool suGuiwEdSamp::restartAudition() {
  stopAudition(true);
  const double pitch = m_view ? m_view->ratio() : 1.0;
  suPerfItem* sound = currentSound();
  if (!sound || !workstation) return false;
  m_audition = suGuiwEdSampPlay(*this, workstation, sound, pitch, kReplayEndedId);
  if (!m_audition) return false;
  if (m_toneWithAudition) startReferenceTone();
  return true;
}

bool suGuiwEdSamp::endAudition() {
  suSampleVoice* voice = m_audition;
  m_audition = nullptr;
  silence(workstation, voice);
  if (m_toneWithAudition) stopReferenceTone();
  return true;
}

bool suGuiwEdSamp::updateAuditionGain() {
  if (!m_audition || !workstation) return false;
  return m_audition->setGain(workstation->previewGain());
}

bool suGuiwEdSamp::startReferenceTone() {
  if (!currentMarker() || !workstation) return false;
  // A tone still sounding goes first, so no handle is lost.
  stopReferenceTone();
  suTestTone* tone = new (std::nothrow) suTestTone();
  if (!tone) return auditionFail(__LINE__);
  const double rate = workstation->outFormat.rate > 0.0 ? workstation->outFormat.rate : 44100.0;
  if (!tone->setup(rate, tunedReference(), workstation->previewGain())) {
    delete tone;
    return auditionFail(__LINE__);
  }
  // play deletes a source it cannot take.
  m_tone = static_cast<suTestTone*>(workstation->voices.play(this, 0, tone));
  return m_tone != nullptr;
}

bool suGuiwEdSamp::stopReferenceTone() {
  suTestTone* tone = m_tone;
  m_tone = nullptr;
  return silence(workstation, tone);
}

bool suGuiwEdSamp::transposeAudition() {
  if (m_audition) m_audition->setPitch(m_view ? m_view->ratio() : 1.0);
  resyncControls();
  return true;
}

bool suGuiwEdSamp::setSemitones(int semitones) {
  if (!m_view) return auditionFail(__LINE__);
  m_view->semitones = std::max(-48, std::min(48, semitones));
  m_view->fine = 0.0;
  return transposeAudition();
}

bool suGuiwEdSamp::toggleTransposition() {
  if (!m_view) return auditionFail(__LINE__);
  m_view->enabled = m_view->enabled ? 0 : 1;
  return transposeAudition();
}

bool suGuiwEdSamp::setFine(double fine) {
  if (!m_view) return auditionFail(__LINE__);
  if (!std::isfinite(fine)) return auditionFail(__LINE__);
  m_view->fine = std::max(-1.0, std::min(1.0, fine));
  return transposeAudition();
}

bool suGuiwEdSamp::retuneReferenceTone() {
  if (!m_tone || !m_toneWithAudition) return false;
  return m_tone->setFrequency(tunedReference());
}

double suGuiwEdSamp::tunedReference() const {
  const waveSample* marker = currentMarker();
  return marker ? marker->keyInfo.frequencyFor(440.0) : 440.0;
}

bool suGuiwEdSamp::setToneFollowsAudition(bool on) {
  m_toneWithAudition = on;
  return true;
}
