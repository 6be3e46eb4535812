#pragma once
// One track of a MIDI file being exported: its keys (the module name,
// port and channel it collects), its name and its event records in the
// order they were added, owned. Tempo records follow the tempo marks,
// tempo corrections and fermatas of the timeline the way playback
// computes the tempo. The setup bar of layout 1 keeps each track's own
// position in cursor.

#include "qoPtrList.h"
#include "qoStr.h"

class qocMidiMsgList;
class qocPerfEventControl;
class qocPerfEventKey;
class qocPerfEventSig;
class qocPerfEventTempo;
class qocSmfEvent;
class qocSmfSetup;

class qocSmfTrack {
public:
  qocSmfTrack();
  qocSmfTrack(const qocSmfTrack&) = delete;
  qocSmfTrack& operator=(const qocSmfTrack&) = delete;
  // Deletes the events.
  virtual ~qocSmfTrack();

  // Deletes every event; true.
  virtual bool clearEvents();
  // No effect; true.
  virtual bool spare();
  // Takes the record: its order is the number of events so far. False
  // (the record deleted) when the list cannot grow.
  virtual bool addEvent(qocSmfEvent* event);
  // addPort, then the name as a port-name text, both at the tick.
  virtual bool addPortName(int tick, int port, qoStr portNameText);
  // Never called by the export; true.
  virtual bool spareAdd();
  // The events below land at tick + the event's tick. A tempo mark resets
  // both factors and becomes the base tempo.
  virtual bool addTempo(int tick, const qocPerfEventTempo* event);
  // Base tempo × correction × fermata, truncated; a tempo that comes out
  // at 0 or below (a fermata of 0) is not written and the one before
  // stays. Answers whether a record was added.
  virtual bool addTempoCorrection(int tick, const qocPerfEventControl* event);
  virtual bool addFermata(int tick, const qocPerfEventControl* event);
  // The event's numerator and denominator; a numerator outside 1..255 or
  // a denominator that is not a power of two up to 64 is not written
  // (false).
  virtual bool addTimeSig(int tick, const qocPerfEventSig* event);
  virtual bool addKeySig(int tick, const qocPerfEventKey* event);
  // At the tick itself.
  virtual bool addChannelPrefix(int tick, int channel);
  virtual bool addPort(int tick, int port);
  // An empty text adds nothing (true).
  virtual bool addText(int tick, int textType, qoStr textValue);
  virtual bool addData(int tick, int kind, const unsigned char* bytes, int count);
  // Each message of the list, in order, from the tick on, each followed by
  // the spacing the settings give it. The ticks used.
  virtual int addSetupMessages(int tick, const qocMidiMsgList& messages, const qocSmfSetup& settings);

  int index;  // position in the builder's list when appended
  qoStr name;
  unsigned char isConductor;
  qoStr portName;  // the keys: module name, port, channel (layout 2)
  int portNumber;
  int channelKey;
  qoPtrList<qocSmfEvent*> events;  // owned, in adding order
  int dataSize;  // bytes of the track's data, set by the writer
  int cursor;    // the track's own setup position
  double fermataFactor;
  double correctionFactor;
  double baseTempo;  // beats per minute of the last tempo mark

private:
  bool addScaledTempo(int tick);
};
