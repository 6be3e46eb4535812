#pragma once
// The settings of one MIDI file export: the track layout, the setup bar
// and how far apart its messages lie, whether the performance starts on a
// bar boundary and the silent margin after it. The export dialog reads
// and writes them as text files of "key<tab>value" lines in the user's
// "\preset-smf" folder and hands a copy to the export. Log tag
// "qocSmfSetup".

class qoStr;

class qocSmfSetup {
public:
  // The defaults (reset).
  qocSmfSetup();
  qocSmfSetup(const qocSmfSetup&) = delete;
  qocSmfSetup& operator=(const qocSmfSetup&) = delete;
  virtual ~qocSmfSetup();

  // Every field to its default; the four spacings follow timeBase. True.
  virtual bool reset();
  // The ten keyed fields (not the spacing tempo); true.
  virtual bool copyFrom(const qocSmfSetup& other);
  // One line per keyed field; false (logged) when the file cannot be
  // created or written completely.
  virtual bool write(qoStr path);
  // reset, then the five keys the dialog shows ("use.setup",
  // "use.setup.ex", "sync.body", "end.sec", "format"); every other line
  // is ignored. A format outside 0..2 reads as the default 2. A missing
  // file leaves the defaults. Always true.
  virtual bool read(qoStr path);
  // Ticks to leave after one setup message: a wait text in milliseconds
  // converted at the spacing tempo, else the spacing of the message kind
  // (1 reset, 2 long, 3 program change, 4 short; 0 for another kind).
  virtual int messageSpacing(qoStr waitText, int kind) const;
  // format when it is 0..2, else 2: the layout the export builds.
  int layout() const;

  unsigned char useSetup;    // "use.setup": write the setup bar
  unsigned char useSetupEx;  // "use.setup.ex": with the extended setup
  int ticksReset;            // after a system reset
  int ticksLong;             // after another system-exclusive message
  int ticksShort;            // after a short message but a program change
  int ticksPc;               // after a program change
  unsigned char syncBody;    // round the setup phases and the start up
  int endSec;                // silence after the last event, at 120 bpm
  int format;  // 0 one track, 1 a track per module port, 2 a track per channel
  int timeBase;         // ticks per quarter note, the file's division
  double spacingTempo;  // beats per minute of the wait-time conversion
};
