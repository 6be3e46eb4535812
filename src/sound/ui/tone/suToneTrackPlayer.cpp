#include "suToneTrackPlayer.h"

#include <cmath>

#include "qoTrace.h"
#include "suSampleVoice.h"
#include "suToneTrack.h"
#include "suWs.h"
#include "waveRenderReq.h"

namespace {

const char* const kPlayerTag = "suToneTrackPlayer";

}  // namespace

suToneTrackPlayer::~suToneTrackPlayer() { stop(); }

bool suToneTrackPlayer::setOutput(suWs* ws) {
  // Stopped while the set that plays it is still known: afterwards no stop
  // would reach it, and it would read the copy after the track went.
  if (ws != m_output) {
    stop();
    m_held = false;
  }
  m_output = ws;
  return true;
}

bool suToneTrackPlayer::attach(suToneTrack* track) {
  stop();
  m_held = false;
  m_track = track;
  m_position = 0.0;
  m_rangeStart = 0;
  m_rangeEnd = -1;
  playFlag = false;
  return true;
}

bool suToneTrackPlayer::isPlaying() const { return m_voice && m_voice->playing; }

bool suToneTrackPlayer::stop() {
  suSampleVoice* voice = m_voice;
  m_voice = nullptr;
  m_playedData = nullptr;
  m_playedFrames = 0;
  if (!voice) return true;
  if (voice->playing) m_position = voice->playPosition();
  // Under the set's lock: no render reads the copy once this returns.
  if (m_output) m_output->voices.stop(voice);
  return true;
}

double suToneTrackPlayer::position() const {
  // Read without the set's lock: the voice lives until stop.
  if (m_voice && m_voice->playing) return m_voice->playPosition();
  return m_position;
}

double suToneTrackPlayer::positionFraction() const {
  return m_track ? m_track->viewFraction(position()) : 0.0;
}

bool suToneTrackPlayer::moveTo(double frame) {
  if (!m_track) return false;
  const bool playing = isPlaying();
  stop();
  const int32_t frames = m_track->working.frameCount;
  if (!(frame >= 0.0)) frame = 0.0;
  if (frame > frames) frame = frames;
  m_position = std::trunc(frame);
  // Played from there to the copy's end.
  m_rangeStart = static_cast<int32_t>(m_position);
  m_rangeEnd = -1;
  return playing ? startVoice() : true;
}

bool suToneTrackPlayer::setRange(int32_t from, int32_t to) {
  if (!m_track) return false;
  if (from > to) {
    const int32_t t = from;
    from = to;
    to = t;
  }
  const int32_t frames = m_track->working.frameCount;
  if (from < 0) from = 0;
  if (to > frames) to = frames;
  m_rangeStart = from < frames ? from : frames;
  m_rangeEnd = to < m_rangeStart ? m_rangeStart : to;
  m_position = m_rangeStart;
  return true;
}

bool suToneTrackPlayer::start(qoWin* window, int32_t command) {
  stop();
  m_held = false;
  m_window = window;
  m_command = command;
  return startVoice();
}

bool suToneTrackPlayer::startVoice() {
  if (!m_track || !m_output) return false;
  suTrackAudio& copy = m_track->working;
  const int32_t frames = copy.frameCount;
  int32_t end = m_rangeEnd < 0 || m_rangeEnd > frames ? frames : m_rangeEnd;
  int32_t from = static_cast<int32_t>(m_position);
  if (from < m_rangeStart) from = m_rangeStart;
  if (from >= end || !copy.data) return false;
  waveRenderReq request;
  request.useRange = true;
  request.rangeStart = from;
  request.rangeCount = end - from;
  request.pitchRatio = 1.0;
  request.gain = m_output->previewGain();
  if (!copy.fillRenderRequest(request)) {
    traceLog("E:%s:%d\n", kPlayerTag, __LINE__);
    return false;
  }
  request.sampleRate = copy.sampleRate;
  m_voice = m_output->startSampleVoice(m_window, 0, reinterpret_cast<intptr_t>(m_track), m_command,
                                       request.typeCode, request);
  if (!m_voice) {
    traceLog("E:%s:%d\n", kPlayerTag, __LINE__);
    return false;
  }
  m_playedData = copy.data;
  m_playedFrames = frames;
  return true;
}

bool suToneTrackPlayer::hold() {
  const bool playing = isPlaying();
  stop();
  if (playing) m_held = true;
  return playing;
}

bool suToneTrackPlayer::refresh() {
  if (!m_track) {
    m_held = false;
    return true;
  }
  const suTrackAudio& copy = m_track->working;
  const int32_t frames = copy.frameCount;
  // A voice still reading frames the copy no longer has in that place (it
  // was reallocated without hold) is started again over the new ones.
  const bool moved = isPlaying() && (copy.data != m_playedData || frames != m_playedFrames);
  const bool again = m_held || moved;
  if (moved) stop();
  m_held = false;
  if (m_rangeEnd > frames) m_rangeEnd = frames;
  if (m_rangeStart > frames) m_rangeStart = frames;
  if (m_position > frames) m_position = frames;
  return again ? startVoice() || true : true;
}
