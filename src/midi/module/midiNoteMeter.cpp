/*
 * Turns note events into two display levels and counts of sounding notes. A note-on sets both
 * levels, while a note-off changes only the counts. The levels then fall step by step as decay is
 * called, even while the key is still held.
 */
#include "midiNoteMeter.h"

#include <cstring>

#include "qoClock.h"

midiNoteMeter::midiNoteMeter()
    : decayPeriod(100), lastDecay(0), decayStep(0.2), activity(0.0), velocityLevel(0.0), held(0) {
  std::memset(keys, 0, sizeof(keys));
}

midiNoteMeter::~midiNoteMeter() {}

bool midiNoteMeter::reset() {
  activity = 0.0;
  velocityLevel = 0.0;
  return clearKeys();
}

bool midiNoteMeter::clearKeys() {
  std::memset(keys, 0, sizeof(keys));
  held = 0;
  return true;
}

bool midiNoteMeter::noteOn(int key, int velocity) {
  if (key < 0 || key > 127) return false;
  if (velocity < 0) velocity = 0;
  if (velocity > 127) velocity = 127;
  velocityLevel = velocity / 127.0;
  activity = 1.0;
  // A byte counter: a key struck more often than it can count stays at
  // the top rather than wrapping to 0 and losing its note-offs.
  if (keys[key] < 255) ++keys[key];
  ++held;
  return true;
}

bool midiNoteMeter::noteOff(int key) {
  if (key < 0 || key > 127) return false;
  if (keys[key] > 0) --keys[key];
  if (held > 0) --held;
  return true;
}

bool midiNoteMeter::decay() {
  const uint32_t now = qoTimeMs();
  // Unsigned subtraction keeps the elapsed time right when the millisecond count wraps past zero.
  if (now - lastDecay < decayPeriod) return false;
  const double before[2] = {activity, velocityLevel};
  activity -= decayStep;
  if (activity < 0.0) activity = 0.0;
  // Velocity 64 starts at about 0.504; two steps leave about 0.104 and the third stops at 0.
  velocityLevel -= decayStep;
  if (velocityLevel < 0.0) velocityLevel = 0.0;
  lastDecay = now;
  return activity != before[0] || velocityLevel != before[1];
}
