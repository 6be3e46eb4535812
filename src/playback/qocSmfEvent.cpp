/*
 * Constructs, fills and stamps the event records of an exported track. Each subclass passes its
 * kind to the base constructor, and place later stamps a record with its tick and the identity of
 * its track. The data record alone manages a raw byte block, which setData replaces and the
 * destructor frees.
 */
#include "qocSmfEvent.h"

#include <cstring>
#include <new>

#include "qoTrace.h"
#include "qocSmfTrack.h"

static const char* const kSmfEventTag = "qocSmfEvent";

qocSmfEvent::qocSmfEvent(int kindValue)
    : kind(kindValue), order(0), delta(0), trackIndex(0), portNumber(0), channelKey(0), tick(0) {}

qocSmfEvent::~qocSmfEvent() {}

bool qocSmfEvent::copyFrom(const qocSmfEvent& other) {
  kind = other.kind;
  order = other.order;
  delta = other.delta;
  trackIndex = other.trackIndex;
  portNumber = other.portNumber;
  channelKey = other.channelKey;
  tick = other.tick;
  return true;
}

// Copies the track's values as they are now, so later changes to the track do not reach the
// record. The index keeps 16 bits, the port number and channel key 8.
bool qocSmfEvent::place(int tickValue, const qocSmfTrack& track) {
  tick = tickValue;
  trackIndex = (unsigned short)track.index;
  portNumber = (unsigned char)track.portNumber;
  channelKey = (unsigned char)track.channelKey;
  return true;
}

bool qocSmfEvent::spare() {
  return true;
}

qocSmfEventPort::qocSmfEventPort() : qocSmfEvent(smfPort), value(0) {}

qocSmfEventChannelPrefix::qocSmfEventChannelPrefix() : qocSmfEvent(smfChannelPrefix), value(0) {}

qocSmfEventText::qocSmfEventText() : qocSmfEvent(smfText), textType(smfTextPlain) {}

qocSmfEventTimeSig::qocSmfEventTimeSig()
    : qocSmfEvent(smfTimeSig), numerator(4), denominator(4), click(4), thirtySecondsPerQuarter(8) {}

qocSmfEventTempo::qocSmfEventTempo() : qocSmfEvent(smfTempo), bpm(0.0) {}

qocSmfEventKeySig::qocSmfEventKeySig() : qocSmfEvent(smfKeySig), key(0), minor(0) {}

qocSmfEventData::qocSmfEventData(int kindValue) : qocSmfEvent(kindValue), bytes(nullptr), count(0) {}

qocSmfEventData::~qocSmfEventData() {
  delete[] bytes;
}

// The old block is freed before the copy, so source must not point into this record's own bytes.
// The count is set last: after a failure or a zero count the record holds null and 0.
bool qocSmfEventData::setData(int kindValue, const unsigned char* source, int countValue) {
  kind = kindValue;
  delete[] bytes;
  bytes = nullptr;
  count = 0;
  if (countValue < 0) {
    traceLog("E:%s:%d\n", kSmfEventTag, 1);
    return false;
  }
  if (countValue == 0) return true;
  bytes = new (std::nothrow) unsigned char[countValue];
  if (!bytes) {
    traceLog("E:%s:%d\n", kSmfEventTag, 2);
    return false;
  }
  if (source) {
    std::memcpy(bytes, source, (size_t)countValue);
  } else {
    std::memset(bytes, 0, (size_t)countValue);
  }
  count = countValue;
  return true;
}
