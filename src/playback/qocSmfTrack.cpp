/*
 * Turns performance events, setup messages and raw bytes into the event records of one track and
 * owns them until clearEvents or destruction. The adders create a record, place it at its tick and
 * hand it to addEvent, which numbers it. Records are kept in adding order, not sorted here. The
 * tempo adders share state: a base tempo and two factors that stay in force from call to call, so
 * tempo events must arrive in playing order.
 */
#include "qocSmfTrack.h"

#include <cmath>
#include <new>

#include "midiMsgBlock.h"
#include "qoTrace.h"
#include "qocMidiMsgList.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocSmfEvent.h"
#include "qocSmfSetup.h"

static const char* const kSmfTrackTag = "qocSmfTrack";

qocSmfTrack::qocSmfTrack()
    : index(0),
      isConductor(0),
      portNumber(0),
      channelKey(0),
      dataSize(0),
      cursor(0),
      fermataFactor(1.0),
      correctionFactor(1.0),
      baseTempo(120.0) {}

qocSmfTrack::~qocSmfTrack() {
  clearEvents();
}

bool qocSmfTrack::clearEvents() {
  for (int i = 0; i < events.count(); ++i) delete events.get(i);
  events.clear();
  return true;
}

bool qocSmfTrack::spare() {
  return true;
}

// Takes ownership in every case: a record that cannot be appended is deleted here, so callers must
// not touch it after the call and have to place it before.
bool qocSmfTrack::addEvent(qocSmfEvent* event) {
  if (!event) return false;
  // Equals the record's index in the list, so records at the same tick can be kept in the order
  // they were added.
  event->order = events.count();
  const int before = events.count();
  events.append(event);
  if (events.count() == before) {
    traceLog("E:%s:%d\n", kSmfTrackTag, 1);
    delete event;
    return false;
  }
  return true;
}

// The port record is added first and so gets the lower order at the shared tick. An empty name
// adds the port record alone.
bool qocSmfTrack::addPortName(int tick, int port, qoStr portNameText) {
  addPort(tick, port);
  return addText(tick, smfTextPortName, portNameText);
}

bool qocSmfTrack::spareAdd() {
  return true;
}

bool qocSmfTrack::addTempo(int tick, const qocPerfEventTempo* event) {
  if (!event) return false;
  // A new tempo mark ends any correction or fermata in force. The state changes even when the mark
  // itself is not written; a base of 0 or less then makes addScaledTempo refuse too.
  correctionFactor = 1.0;
  fermataFactor = 1.0;
  baseTempo = event->bpm;
  // A tempo mark of 0 or less has no length per quarter: not written.
  if (!(event->bpm > 0.0)) return false;
  qocSmfEventTempo* record = new (std::nothrow) qocSmfEventTempo();
  if (!record) return false;
  record->bpm = event->bpm;
  record->place(tick + event->tick, *this);
  return addEvent(record);
}

bool qocSmfTrack::addScaledTempo(int tick) {
  // The factors multiply the base, never an already scaled tempo, so a new one replaces its
  // predecessor. The result is cut to whole beats: 90 with a fermata factor of 0.75 is 67.5 and is
  // written as 67.
  const double bpm = std::trunc(baseTempo * correctionFactor * fermataFactor);
  if (!(bpm > 0.0)) return false;
  qocSmfEventTempo* record = new (std::nothrow) qocSmfEventTempo();
  if (!record) return false;
  record->bpm = bpm;
  record->place(tick, *this);
  return addEvent(record);
}

bool qocSmfTrack::addTempoCorrection(int tick, const qocPerfEventControl* event) {
  if (!event) return false;
  correctionFactor = qocPerfBuilder::tempoCorrectionFactor(event);
  return addScaledTempo(tick + event->tick);
}

bool qocSmfTrack::addFermata(int tick, const qocPerfEventControl* event) {
  if (!event) return false;
  // The value is a percentage: 50 halves the tempo, 100 returns to the tempo without a fermata.
  fermataFactor = event->value / 100.0;
  return addScaledTempo(tick + event->tick);
}

bool qocSmfTrack::addTimeSig(int tick, const qocPerfEventSig* event) {
  if (!event) return false;
  const int numerator = event->numerator;
  const int denominator = event->denominator;
  // The file stores the denominator as a power of two.
  bool powerOfTwo = denominator >= 1 && denominator <= 64 && (denominator & (denominator - 1)) == 0;
  if (numerator < 1 || numerator > 255 || !powerOfTwo) return false;
  qocSmfEventTimeSig* record = new (std::nothrow) qocSmfEventTimeSig();
  if (!record) return false;
  record->numerator = (unsigned char)numerator;
  record->denominator = (unsigned char)denominator;
  record->place(tick + event->tick, *this);
  return addEvent(record);
}

bool qocSmfTrack::addKeySig(int tick, const qocPerfEventKey* event) {
  if (!event) return false;
  qocSmfEventKeySig* record = new (std::nothrow) qocSmfEventKeySig();
  if (!record) return false;
  record->key = event->key;
  record->minor = event->min;
  record->place(tick + event->tick, *this);
  return addEvent(record);
}

bool qocSmfTrack::addChannelPrefix(int tick, int channel) {
  qocSmfEventChannelPrefix* record = new (std::nothrow) qocSmfEventChannelPrefix();
  if (!record) return false;
  record->value = channel;
  record->place(tick, *this);
  return addEvent(record);
}

bool qocSmfTrack::addPort(int tick, int port) {
  qocSmfEventPort* record = new (std::nothrow) qocSmfEventPort();
  if (!record) return false;
  record->value = port;
  record->place(tick, *this);
  return addEvent(record);
}

bool qocSmfTrack::addText(int tick, int textType, qoStr textValue) {
  // An empty text counts as success, though no record is added.
  if (textValue.length() <= 0) return true;
  qocSmfEventText* record = new (std::nothrow) qocSmfEventText();
  if (!record) return false;
  record->textType = textType;
  record->text = textValue;
  record->place(tick, *this);
  return addEvent(record);
}

bool qocSmfTrack::addData(int tick, int kind, const unsigned char* bytes, int count) {
  qocSmfEventData* record = new (std::nothrow) qocSmfEventData(kind);
  if (!record) return false;
  if (!record->setData(kind, bytes, count)) {
    // The record has not reached addEvent yet, so it is still this method's to delete.
    delete record;
    return false;
  }
  record->place(tick, *this);
  return addEvent(record);
}

// Lays the messages out one after another from tick and returns the ticks they take, so the caller
// can place what follows. With the default settings a reset and then a long message, neither with
// a wait text, lie at tick and tick + 48, and 50 is returned.
int qocSmfTrack::addSetupMessages(int tick, const qocMidiMsgList& messages, const qocSmfSetup& settings) {
  int used = 0;
  for (int i = 0; i < messages.count(); ++i) {
    const midiMsgBlock* message = messages.at(i);
    if (!message) continue;
    const int kind = message->kind;
    // The module definitions make only these four kinds; any other would
    // be a record without bytes.
    if (kind == midiMsgBlock::kindReset || kind == midiMsgBlock::kindLong) {
      addData(tick + used, smfSysEx, message->bytes, message->length);
    } else if (kind == midiMsgBlock::kindProgram || kind == midiMsgBlock::kindShort) {
      addData(tick + used, smfShortMessage, message->bytes, message->length);
    } else {
      continue;
    }
    // The gap follows the message and is counted after the last one too. A wait text replaces the
    // spacing of the kind: "250" at 120 bpm and a time base of 96 gives 48 ticks.
    used += settings.messageSpacing(message->waitText, kind);
  }
  return used;
}
