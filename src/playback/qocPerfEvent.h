#pragma once
// The events of a performance timeline: one flat list sorted by tick and,
// at equal ticks, by kind number, so that at one tick the bar, key,
// signature, beat, tempo, loop and control events come first, then the
// bar's locate anchor (kindUnitNote), then note offs, note ons and the
// end. The timeline builder makes, sorts and owns the events and fills in
// their sample times; the output targets and the MIDI file export walk
// them. Plain data: what reacts to an event lives in its readers.

#include "qocLoopClock.h"

class qocPartChannel;
class qocPartPerformer;

enum qocPerfEventKind {
  kindNull = 0,       // the bare base; never in a timeline
  kindUnit = 1,       // start of a bar
  kindKey = 2,        // key signature of one part
  kindSig = 3,        // time signature
  kindBeat = 4,       // one beat of the bar
  kindTempo = 5,      // tempo in beats per minute
  kindLoop = 6,       // a part switches to (or off) a loop pattern
  kindControl = 7,    // a performance change
  kindUnitNote = 8,   // locate anchor of a bar, after its controls
  kindNoteOff = 11,   // 9 and 10 are not used
  kindNoteOn = 12,
  kindEnd = 13,       // end of the performance
};

class qocPerfEvent {
public:
  qocPerfEvent();
  qocPerfEvent(const qocPerfEvent&) = delete;
  qocPerfEvent& operator=(const qocPerfEvent&) = delete;
  virtual ~qocPerfEvent();
  // One line describing the event to the debug trace; true.
  virtual bool dump();
  // That line, by kind, into out (size bytes); empty for loops, controls
  // and notes, which write nothing.
  bool dumpLine(char* out, int size) const;

  int kind;
  int tick;     // 96 per quarter note from the start of the performance
  double time;  // sample frames from the start, set by the builder
};

// The start of a bar with the number the score shows for it.
class qocPerfEventUnit : public qocPerfEvent {
public:
  qocPerfEventUnit();
  int dispUnitNo;
};

// The locate anchor of a bar: playing from the bar starts after it.
class qocPerfEventUnitNote : public qocPerfEvent {
public:
  qocPerfEventUnitNote();
  int dispUnitNo;
};

class qocPerfEventKey : public qocPerfEvent {
public:
  qocPerfEventKey();
  signed char key;    // sharps (positive) or flats (negative)
  unsigned char min;  // 1 minor, 0 major
};

class qocPerfEventSig : public qocPerfEvent {
public:
  qocPerfEventSig();
  int numerator;
  int denominator;
  unsigned char hukugou;  // 1 for a compound signature
};

class qocPerfEventBeat : public qocPerfEvent {
public:
  qocPerfEventBeat();
  int beat;       // from 0 within the bar
  int beatCount;  // beats in the bar
};

class qocPerfEventTempo : public qocPerfEvent {
public:
  qocPerfEventTempo();
  double bpm;
};

// A part plays through the loop pattern held in the event's own clock
// from this tick on; a clock without patterns ends the loop.
class qocPerfEventLoop : public qocPerfEvent {
public:
  qocPerfEventLoop();
  qocPartPerformer* performer;  // not owned
  qocLoopClock clock;           // owned copy of the pattern's clock
};

// A performance change: number 3 tempo correction, 4 fermata and 5 master
// fader act on the whole output; every other number is a controller of
// the performer's channels.
class qocPerfEventControl : public qocPerfEvent {
public:
  qocPerfEventControl();
  qocPerfEventControl(int number, int value);
  // Kind 7, no performer, number and value 0; true.
  virtual bool clearControl();
  virtual bool setControl(int number, int value);
  qocPartPerformer* performer;  // not owned
  int number;
  int value;
};

class qocPerfEventNoteOff : public qocPerfEvent {
public:
  qocPerfEventNoteOff();
  int serial;               // the serial of its note on
  signed char voiceNumber;  // the note on's voice; 0 when it has none
  signed char key;          // before the channel's transposition
  signed char velocity;     // release velocity, -127..127
  qocPartPerformer* performer;  // not owned
  qocPartChannel* channel;      // not owned
};

class qocPerfEventNoteOn : public qocPerfEvent {
public:
  qocPerfEventNoteOn();
  int serial;               // notes of one build from 1 up
  signed char voiceNumber;  // 1..64, -1 when none was free
  signed char key;          // before the channel's transposition
  signed char velocity;     // 1..127
  unsigned char flags;      // low byte of the note's variation number
  qocPartPerformer* performer;  // not owned
  qocPartChannel* channel;      // not owned
};

class qocPerfEventEnd : public qocPerfEvent {
public:
  qocPerfEventEnd();
};
