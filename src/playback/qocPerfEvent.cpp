#include "qocPerfEvent.h"

#include "qoTrace.h"

qocPerfEvent::qocPerfEvent() : kind(kindNull), tick(0), time(0.0) {}

qocPerfEvent::~qocPerfEvent() {}

bool qocPerfEvent::dump() {
  debugTrace("%08d NULL\n", tick);
  return true;
}

qocPerfEventUnit::qocPerfEventUnit() : dispUnitNo(0) {
  kind = kindUnit;
}

bool qocPerfEventUnit::dump() {
  debugTrace("%08d UNIT dispUnitNo:%d\n", tick, dispUnitNo);
  return true;
}

qocPerfEventUnitNote::qocPerfEventUnitNote() : dispUnitNo(0) {
  kind = kindUnitNote;
}

bool qocPerfEventUnitNote::dump() {
  debugTrace("%08d UNIT.NOTE dispUnitNo:%d\n", tick, dispUnitNo);
  return true;
}

qocPerfEventKey::qocPerfEventKey() : key(0), min(0) {
  kind = kindKey;
}

bool qocPerfEventKey::dump() {
  debugTrace("%08d KEY %d min(%d)\n", tick, (int)key, (int)min);
  return true;
}

qocPerfEventSig::qocPerfEventSig() : numerator(4), denominator(4), hukugou(0) {
  kind = kindSig;
}

bool qocPerfEventSig::dump() {
  debugTrace("%08d SIG %d/%d hukugou(%d)\n", tick, numerator, denominator, (int)hukugou);
  return true;
}

qocPerfEventBeat::qocPerfEventBeat() : beat(0), beatCount(0) {
  kind = kindBeat;
}

bool qocPerfEventBeat::dump() {
  debugTrace("%08d BEAT %d/%d\n", tick, beat, beatCount);
  return true;
}

qocPerfEventTempo::qocPerfEventTempo() : bpm(120.0) {
  kind = kindTempo;
}

bool qocPerfEventTempo::dump() {
  debugTrace("%08d TEMPO bpm:%lf\n", tick, bpm);
  return true;
}

// Loops, controls and notes write no dump line.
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

qocPerfEventNoteOn::qocPerfEventNoteOn()
    : serial(0), voiceNumber(0), key(69), velocity(127), flags(0), performer(nullptr), channel(nullptr) {
  kind = kindNoteOn;
}

qocPerfEventEnd::qocPerfEventEnd() {
  kind = kindEnd;
}

bool qocPerfEventEnd::dump() {
  debugTrace("%08d END\n", tick);
  return true;
}
