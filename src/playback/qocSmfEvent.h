#pragma once
// The event records of a MIDI file being exported: one base with the
// absolute tick and the adding order (the tie-break when a track is
// sorted) and one small class per meta event, plus one class for the data
// events (system exclusive, channel messages, note off, note on). The
// track that adds a record owns it; the file writer encodes it.

#include "qoStr.h"

class qocSmfTrack;

enum qocSmfEventKind {
  smfPort = 1,
  smfChannelPrefix = 2,
  smfText = 3,
  smfTimeSig = 4,
  smfTempo = 5,
  smfKeySig = 6,
  smfSysEx = 7,         // a complete message from F0 to F7
  smfShortMessage = 8,  // one or more channel messages, each with its status
  smfNoteOff = 10,      // 9 is not used
  smfNoteOn = 11,
};

// What a text record becomes: 0 text, 1 copyright, 2 and 3 sequence or
// track name, 4 instrument name, 6 port name (meta type 8); 5 is unused.
enum qocSmfTextType {
  smfTextPlain = 0,
  smfTextCopyright = 1,
  smfTextSequenceName = 2,
  smfTextTrackName = 3,
  smfTextInstrument = 4,
  smfTextPortName = 6,
};

class qocSmfEvent {
public:
  // Every field 0 but the kind.
  explicit qocSmfEvent(int kindValue);
  qocSmfEvent(const qocSmfEvent&) = delete;
  qocSmfEvent& operator=(const qocSmfEvent&) = delete;
  virtual ~qocSmfEvent();
  // The base fields; true.
  virtual bool copyFrom(const qocSmfEvent& other);
  // The tick, and the track's index, port number and channel key. True.
  virtual bool place(int tickValue, const qocSmfTrack& track);
  // No effect; true.
  virtual bool spare();

  int kind;
  int order;  // events the track held when this one was added
  int delta;  // ticks since the event written before; set by the writer
  unsigned short trackIndex;
  unsigned char portNumber;
  unsigned char channelKey;
  int tick;  // absolute, in ticks of the file's division
};

class qocSmfEventPort : public qocSmfEvent {
public:
  qocSmfEventPort();
  int value;  // written as one byte
};

class qocSmfEventChannelPrefix : public qocSmfEvent {
public:
  qocSmfEventChannelPrefix();
  int value;  // MIDI channel 0..15
};

class qocSmfEventText : public qocSmfEvent {
public:
  qocSmfEventText();
  int textType;  // qocSmfTextType
  qoStr text;    // system code page bytes, no terminator written
};

class qocSmfEventTimeSig : public qocSmfEvent {
public:
  qocSmfEventTimeSig();
  unsigned char numerator;                // 4
  unsigned char denominator;              // as a note value: 4 a quarter
  unsigned char click;                    // as a note value: 4
  unsigned char thirtySecondsPerQuarter;  // 8
};

class qocSmfEventTempo : public qocSmfEvent {
public:
  qocSmfEventTempo();
  double bpm;  // quarter notes per minute
};

class qocSmfEventKeySig : public qocSmfEvent {
public:
  qocSmfEventKeySig();
  signed char key;      // sharps positive, flats negative
  unsigned char minor;  // 1 minor
};

// Kinds smfSysEx, smfShortMessage, smfNoteOff and smfNoteOn.
class qocSmfEventData : public qocSmfEvent {
public:
  explicit qocSmfEventData(int kindValue);
  ~qocSmfEventData() override;
  // The kind, and count bytes copied from bytes (zeroed when bytes is
  // none); false (logged, no bytes) when count is negative or the block
  // cannot be had.
  virtual bool setData(int kindValue, const unsigned char* source, int countValue);

  unsigned char* bytes;  // owned
  int count;
};
