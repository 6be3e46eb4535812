/*
 * Puts both output targets at a new start position, then delays the running phase. The MIDI target
 * takes the builder's lists and searches for the start; the audio target copies those lists and
 * adopts the index found, so both stand at the same event. After that, step only watches the clock
 * until the pre-roll is over.
 */
#include "qocPlayTaskLocate.h"

#include "qoClock.h"
#include "qocPerfBuilder.h"
#include "qocPlayKeyboard.h"
#include "qocPlayback.h"
#include "qocScore.h"

qocPlayTaskLocate::qocPlayTaskLocate(qocPlayback* playbackValue, int startUnitValue)
    : playback(playbackValue), startUnit(startUnitValue), startTime(0) {}

bool qocPlayTaskLocate::begin() {
  startTime = qoTimeMs();
  if (!playback) return true;
  if (qocPlayKeyboard* keyboard = qocPlayKeyboard::instance()) keyboard->releaseAllKeys();
  playback->stop();
  qocPlayOutMidi& midi = playback->midiTarget;
  qocPlayOutAudio& audio = playback->audioTarget;
  // Held first, a block in progress waited out: the audio callback must not
  // walk the lists while they change.
  midi.hold = true;
  audio.holdBlocks();
  const double rate = qocPlayback::rackSampleRate();
  audio.sampleRate = rate;
  midi.sampleRate = rate;
  qocScore* score = qocScore::instance();
  const int shift = score ? score->playbackKeyShift.load() : 0;
  midi.transpose = shift;
  audio.transpose = shift;
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  if (builder) {
    midi.performers = builder->performers;
    midi.events = builder->timeline;
  } else {
    midi.clearLists();
  }
  audio.performers = midi.performers;
  audio.events = midi.events;
  midi.collectModules();
  audio.collectModules();
  midi.clockRate = playback->clockRate;
  // For example, 44100 frames per second at 100 steps per second gives 441 frames a step. A clock
  // rate of 0 gives 0 instead of a division by zero.
  midi.stepFrames = playback->clockRate > 0.0 ? playback->sampleRate / playback->clockRate : 0.0;
  midi.clearStoredControls();
  audio.clearStoredControls();
  // The index fits both targets because they hold the same event list.
  const int index = midi.locate(startUnit);
  audio.reapplyControls(index);
  midi.setPosition(index);
  audio.setPosition(index);
  midi.allControllersReset();
  audio.allControllersReset();
  // The clock is read again so that the time spent locating does not shorten the pre-roll.
  startTime = qoTimeMs();
  return true;
}

bool qocPlayTaskLocate::step() {
  // Unsigned subtraction stays right when the 32-bit clock wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  const uint32_t elapsed = qoTimeMs() - startTime;
  // An elapsed time equal to the pre-roll still waits; a negative pre-roll
  // waits for nothing.
  if ((long long)elapsed <= (long long)qocPlayback::prerollMs()) return true;
  // The audio target stays held here; the running phase releases it.
  if (playback && qocPlayback::soundMode() == 1) playback->midiTarget.hold = false;
  return false;
}
