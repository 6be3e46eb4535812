/*
 * Defines the timed events of a performance and their text form for tracing. Each derived
 * constructor sets the kind that matches its class, over the null kind set by the base. dump has
 * dumpLine format the event into a local buffer and traces the result, skipping events that
 * produce no text.
 */
#include "qocPerfEvent.h"

#include <cstdio>
#include <typeinfo>

#include "qoTrace.h"

qocPerfEvent::qocPerfEvent() : kind(kindNull), tick(0), time(0.0) {}

qocPerfEvent::~qocPerfEvent() {}

bool qocPerfEvent::dump() {
  char line[160];
  // The text goes through a %s format, so a percent sign in it would not be read as a directive.
  if (dumpLine(line, (int)sizeof(line)) && line[0]) debugTrace("%s", line);
  return true;
}

bool qocPerfEvent::dumpLine(char* out, int size) const {
  if (!out || size <= 0) return false;
  // Emptied first, so an event that matches no branch leaves an empty string while the answer is
  // still true.
  out[0] = 0;
  const size_t n = (size_t)size;
  // By class rather than by the kind number alone, which is a plain field.
  if (const qocPerfEventUnit* unit = dynamic_cast<const qocPerfEventUnit*>(this)) {
    // Ticks are padded to eight digits, so 96 prints as 00000096. snprintf cuts a line that is too
    // long to fit the size.
    snprintf(out, n, "%08d UNIT dispUnitNo:%d\n", tick, unit->dispUnitNo);
  } else if (const qocPerfEventUnitNote* anchor = dynamic_cast<const qocPerfEventUnitNote*>(this)) {
    snprintf(out, n, "%08d UNIT.NOTE dispUnitNo:%d\n", tick, anchor->dispUnitNo);
  } else if (const qocPerfEventTempo* tempo = dynamic_cast<const qocPerfEventTempo*>(this)) {
    snprintf(out, n, "%08d TEMPO bpm:%lf\n", tick, tempo->bpm);
  } else if (const qocPerfEventSig* sig = dynamic_cast<const qocPerfEventSig*>(this)) {
    snprintf(out, n, "%08d SIG %d/%d hukugou(%d)\n", tick, sig->numerator, sig->denominator, (int)sig->hukugou);
  } else if (const qocPerfEventBeat* beat = dynamic_cast<const qocPerfEventBeat*>(this)) {
    snprintf(out, n, "%08d BEAT %d/%d\n", tick, beat->beat, beat->beatCount);
  } else if (const qocPerfEventKey* key = dynamic_cast<const qocPerfEventKey*>(this)) {
    snprintf(out, n, "%08d KEY %d min(%d)\n", tick, (int)key->key, (int)key->min);
  } else if (dynamic_cast<const qocPerfEventEnd*>(this)) {
    snprintf(out, n, "%08d END\n", tick);
  } else if (kind == kindNull && typeid(*this) == typeid(qocPerfEvent)) {
    // A cast to the base class would succeed for every event, so the exact type is compared
    // instead.
    snprintf(out, n, "%08d NULL\n", tick);
  }
  // Loops, controls and notes write nothing.
  return true;
}

qocPerfEventUnit::qocPerfEventUnit() : dispUnitNo(0) {
  // Set in the body because kind belongs to the base class and cannot appear in this initialiser
  // list.
  kind = kindUnit;
}


qocPerfEventUnitNote::qocPerfEventUnitNote() : dispUnitNo(0) {
  kind = kindUnitNote;
}


qocPerfEventKey::qocPerfEventKey() : key(0), min(0) {
  kind = kindKey;
}


qocPerfEventSig::qocPerfEventSig() : numerator(4), denominator(4), hukugou(0) {
  kind = kindSig;
}


qocPerfEventBeat::qocPerfEventBeat() : beat(0), beatCount(0) {
  kind = kindBeat;
}


qocPerfEventTempo::qocPerfEventTempo() : bpm(120.0) {
  kind = kindTempo;
}


qocPerfEventLoop::qocPerfEventLoop() : performer(nullptr) {
  kind = kindLoop;
}

qocPerfEventControl::qocPerfEventControl() : performer(nullptr), number(0), value(0) {
  kind = kindControl;
}

qocPerfEventControl::qocPerfEventControl(int numberValue, int valueValue)
    : performer(nullptr), number(numberValue), value(valueValue) {
  kind = kindControl;
}

// Also restores the kind and drops the performer, which setControl leaves as they are.
bool qocPerfEventControl::clearControl() {
  kind = kindControl;
  performer = nullptr;
  number = 0;
  value = 0;
  return true;
}

bool qocPerfEventControl::setControl(int numberValue, int valueValue) {
  number = numberValue;
  value = valueValue;
  return true;
}

qocPerfEventNoteOff::qocPerfEventNoteOff()
    : serial(0), voiceNumber(0), key(69), velocity(0), performer(nullptr), channel(nullptr) {
  kind = kindNoteOff;
}

// Starts with the same serial, voice number and key as a note-off, but at velocity 127 instead of
// 0.
qocPerfEventNoteOn::qocPerfEventNoteOn()
    : serial(0), voiceNumber(0), key(69), velocity(127), flags(0), performer(nullptr), channel(nullptr) {
  kind = kindNoteOn;
}

// Adds nothing to the base but its kind; the tick says where the end lies.
qocPerfEventEnd::qocPerfEventEnd() {
  kind = kindEnd;
}

