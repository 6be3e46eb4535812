#include "qocPlayOutAudio.h"

#include "qoPtrList.h"
#include "qocLoopClock.h"
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPlayKeyboard.h"
#include "muiSlotMidi.h"
#include "suWs.h"

qocPlayOutAudio::qocPlayOutAudio() : blockCount(0) {
  kind = kindAudio;
}

bool qocPlayOutAudio::onMasterFader(const qocPerfEventControl* event) {
  qocPlayOut::onMasterFader(event);
  if (engine) engine->postWorkstationParam(frameOf(event->time), 1, volume);
  return true;
}

bool qocPlayOutAudio::onPartControl(qocPartChannel* channel, const qocPerfEventControl* event) {
  return channel->sendControlAt(frameOf(event->time), event->number, event->value);
}

bool qocPlayOutAudio::noteOnToChannel(qocPartChannel* channel, int frame, int voiceNumber, int key,
                                      int velocity, int flags) {
  if (!channel->noteOnAt(frame, voiceNumber, key, velocity, flags)) return false;
  muiSlotMidi* module = channel->activeModule();
  if (module) module->noteOnDisplay(key, velocity);
  qocPlayKeyboard* keyboard = qocPlayKeyboard::instance();
  if (keyboard) keyboard->keyDown(key);
  return true;
}

bool qocPlayOutAudio::noteOffToChannel(qocPartChannel* channel, int frame, int voiceNumber, int key,
                                       int velocity) {
  if (!channel->noteOffAt(frame, voiceNumber, key, velocity)) return false;
  muiSlotMidi* module = channel->activeModule();
  if (module) module->noteOffDisplay(key, velocity);
  qocPlayKeyboard* keyboard = qocPlayKeyboard::instance();
  if (keyboard) keyboard->keyUp(key);
  return true;
}

bool qocPlayOutAudio::noteOnToLoop(qocLoopClock* clock, qocPartChannel* channel, int frame, int key,
                                   int velocity, int flags) {
  return clock->scheduleNoteOn(channel->midiChannel, frame, key, velocity, flags);
}

bool qocPlayOutAudio::noteOffToLoop(qocLoopClock* clock, qocPartChannel* channel, int frame, int key,
                                    int velocity) {
  return clock->scheduleNoteOff(channel->midiChannel, frame, key, velocity);
}

bool qocPlayOutAudio::reset() {
  blockLock.enter();
  qocPlayOut::reset();
  blockCount = 0;
  blockLock.leave();
  return true;
}

bool qocPlayOutAudio::clearLists() {
  // The lists are handed over to empty ones inside the lock and freed
  // after it: a block waiting for the lock waits for three swaps, never
  // for the heap.
  qoPtrList<qocPartPerformer*> oldPerformers;
  qoPtrList<qocPerfEvent*> oldEvents;
  qoPtrList<muiSlotMidi*> oldModules;
  blockLock.enter();
  performers.swapWith(oldPerformers);
  events.swapWith(oldEvents);
  modules.swapWith(oldModules);
  blockLock.leave();
  return true;
}

bool qocPlayOutAudio::holdBlocks() {
  hold = true;
  // A block that tested hold before it was set walks on inside the lock;
  // once we are in, it has ended, and every later block sees hold.
  blockLock.enter();
  blockLock.leave();
  return true;
}

bool qocPlayOutAudio::allControllersReset() {
  const int frame = frameOf(position);
  if (engine) {
    // A performance starts here. Without an audio output no block took the
    // level an earlier one posted: left waiting, one per play, they would
    // fill the queue.
    engine->dropEventsIfIdle();
    engine->postWorkstationParam(frame, 1, locateVolume);
  }
  qoPtrList<int> numbers;
  qocPerfBuilder::listControllerKinds(numbers);
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (!performer) continue;
    for (int c = 0; c < performer->channels.count(); ++c) {
      qocPartChannel* channel = performer->channels.get(c);
      if (!channel) continue;
      for (int n = 0; n < numbers.count(); ++n) channel->resendControlAt(frame, numbers.get(n));
    }
  }
  return true;
}

bool qocPlayOutAudio::advance() {
  dispatchDue();
  ++blockCount;
  return true;
}

double qocPlayOutAudio::advanceBlock(int frames) {
  blockLock.enter();
  if (hold) {
    blockLock.leave();
    return 0.0;
  }
  const double start = position;
  position = start + frames;
  advance();
  // The active loops strike their steps over the block just dispatched.
  if (drivesLoops()) qocPerfBuilder::processLoops(performers, start, position);
  previousPosition = position;
  blockLock.leave();
  return start;
}
