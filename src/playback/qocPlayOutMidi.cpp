/*
 * Delivers a performance to external MIDI modules. Each call to advance moves the position on by a
 * fixed number of frames and lets the base class dispatch what has fallen due; the note, control
 * and fader overrides then send at once through the channels or the loop clock. No message carries
 * a frame, so timing is only as fine as the controller's step.
 */
#include "qocPlayOutMidi.h"

#include "qocLoopClock.h"
#include "qocPartChannel.h"
#include "qocPerfEvent.h"
#include "qocPlayKeyboard.h"
#include "muiSlotMidi.h"

qocPlayOutMidi::qocPlayOutMidi() : stepFrames(0.0), clockRate(100.0) {
  kind = kindMidi;
}

bool qocPlayOutMidi::onMasterFader(const qocPerfEventControl* event) {
  // The base handler runs first, because volume is read from the target afterwards.
  qocPlayOut::onMasterFader(event);
  return sendVolume(volume);
}

bool qocPlayOutMidi::onPartControl(qocPartChannel* channel, const qocPerfEventControl* event) {
  return channel->sendControl(event->number, event->value);
}

// The unnamed arguments are the frame, voice number and flags, which have no use when a note is
// sent at once. The module display and the on-screen keyboard follow only after the channel has
// accepted the note, so a refused note lights nothing.
bool qocPlayOutMidi::noteOnToChannel(qocPartChannel* channel, int, int, int key, int velocity, int) {
  if (!channel->noteOn(key, velocity)) return false;
  muiSlotMidi* module = channel->activeModule();
  if (module) module->noteOnDisplay(key, velocity);
  qocPlayKeyboard* keyboard = qocPlayKeyboard::instance();
  if (keyboard) keyboard->keyDown(key);
  return true;
}

bool qocPlayOutMidi::noteOffToChannel(qocPartChannel* channel, int, int, int key, int velocity) {
  if (!channel->noteOff(key, velocity)) return false;
  muiSlotMidi* module = channel->activeModule();
  if (module) module->noteOffDisplay(key, velocity);
  qocPlayKeyboard* keyboard = qocPlayKeyboard::instance();
  if (keyboard) keyboard->keyUp(key);
  return true;
}

bool qocPlayOutMidi::noteOnToLoop(qocLoopClock* clock, qocPartChannel* channel, int, int key, int velocity,
                                  int) {
  return clock->noteOnNow(channel->midiChannel, key, velocity);
}

bool qocPlayOutMidi::noteOffToLoop(qocLoopClock* clock, qocPartChannel* channel, int, int key, int velocity) {
  return clock->noteOffNow(channel->midiChannel, key, velocity);
}

bool qocPlayOutMidi::sendVolume(double level) {
  for (int i = 0; i < modules.count(); ++i) {
    muiSlotMidi* module = modules.get(i);
    if (!module || module->sourceKind != 1) continue;
    // The slot applies the rack's master level itself: passing the level
    // already scaled by it would give the module its square.
    module->setVolume(level);
    module->sendVolume();
  }
  return true;
}

bool qocPlayOutMidi::reset() {
  qocPlayOut::reset();
  // With a step of 0 frames advance leaves the position where it is, until locating sets a new
  // step.
  stepFrames = 0.0;
  clockRate = 100.0;
  return true;
}

bool qocPlayOutMidi::allControllersReset() {
  return qocPlayOut::allControllersReset();
}

bool qocPlayOutMidi::advance() {
  const double start = position;
  // The position moves before dispatching, so events inside the step count as due. With stepFrames
  // 441 and a start of 882, the position becomes 1323 and the loops are processed from 882 to
  // 1323.
  position = start + stepFrames;
  const bool dispatched = dispatchDue();
  // The active loops strike their steps over the step just dispatched.
  if (playsNotes()) qocPerfBuilder::processLoops(performers, start, position);
  return dispatched;
}
