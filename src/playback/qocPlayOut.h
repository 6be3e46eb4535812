#pragma once
// An output target: walks a copy of the timeline and turns each event
// whose time has come into sound through the parts' channels, and keeps
// the musical state (tempo, bar, beat, master fader). Two targets exist,
// both members of the playback controller: the MIDI target (kind 1),
// advanced by the controller's 10 ms step, and the audio target (kind 2),
// advanced by the audio block callback. The score's sound mode (the
// settings' clockMode) decides which of them plays the notes: 1 the MIDI
// target, 2 the audio target, any other value both.
//
// The audio target is walked on the wave-output thread without the
// controller's lock, under a rule of its own (qocPlayOutAudio): the
// controller holds it first, then changes the lists and the position, and
// clears hold last.

#include <atomic>

#include "qoPtrList.h"

class qocLoopClock;
class qocPartChannel;
class qocPartPerformer;
class qocPerfEvent;
class qocPerfEventBeat;
class qocPerfEventControl;
class qocPerfEventLoop;
class qocPerfEventNoteOff;
class qocPerfEventNoteOn;
class qocPerfEventSig;
class qocPerfEventTempo;
class qocPerfEventUnit;
class muiSlotMidi;
class suWs;

class qocPlayOut {
public:
  enum { kindMidi = 1, kindAudio = 2 };

  // Kind 0, no engine, the reset values.
  qocPlayOut();
  qocPlayOut(const qocPlayOut&) = delete;
  qocPlayOut& operator=(const qocPlayOut&) = delete;
  // Releases the lists, never the listed objects.
  virtual ~qocPlayOut();

  // Event handlers; the answers are not used by the walk.
  virtual bool onUnit(const qocPerfEventUnit* event);
  virtual bool onTempo(const qocPerfEventTempo* event);
  virtual bool onTempoCorrection(const qocPerfEventControl* event);
  virtual bool onFermata(const qocPerfEventControl* event);
  virtual bool onSig(const qocPerfEventSig* event);
  virtual bool onBeat(const qocPerfEventBeat* event);
  // The event's clock is configured and becomes the part's active loop.
  virtual bool onLoop(qocPerfEventLoop* event);
  // Whether this target plays the loop clocks in the current sound mode:
  // the audio target unless only MIDI plays, the MIDI target only then. A
  // clock runs on one thread, and both targets dispatch the same events.
  virtual bool drivesLoops() const;
  // volume := value / 127 clamped to 0.0 .. 1.0.
  virtual bool onMasterFader(const qocPerfEventControl* event);
  virtual bool onPartControl(qocPartChannel* channel, const qocPerfEventControl* event);
  virtual bool onNoteOn(const qocPerfEventNoteOn* event);
  virtual bool onNoteOff(const qocPerfEventNoteOff* event);
  // Deliveries; the base sounds nothing (channels true, loops false).
  virtual bool noteOnToChannel(qocPartChannel* channel, int frame, int voiceNumber, int key, int velocity,
                               int flags);
  virtual bool noteOffToChannel(qocPartChannel* channel, int frame, int voiceNumber, int key, int velocity);
  virtual bool noteOnToLoop(qocLoopClock* clock, qocPartChannel* channel, int frame, int key, int velocity,
                            int flags);
  virtual bool noteOffToLoop(qocLoopClock* clock, qocPartChannel* channel, int frame, int key, int velocity);
  // sendVolume (volume).
  virtual bool applyVolume();
  virtual bool sendVolume(double level);
  // tempo := bpm × tempoCorrection × fermata.
  virtual bool recomputeTempo();
  virtual bool setEngine(suWs* workstation);
  // Empties performers, events and modules; true.
  virtual bool clearLists();
  // The distinct modules the performers' module channels sound through.
  virtual bool collectModules();
  // Index in modules by identity; -1 when absent.
  virtual int findModule(const muiSlotMidi* module) const;
  // The values after construction; the lists stay. True.
  virtual bool reset();
  // Every channel's held controls back to 0; true.
  virtual bool releaseHeld();
  // Applies silently every event before the first bar anchor numbered at
  // least startUnit and answers the index after that anchor (the number
  // of events when none qualifies).
  virtual int locate(int startUnit);
  // The audio target's share of locating: the master fader and part
  // controls of the first count events, stored.
  virtual bool reapplyControls(int count);
  // Starts at the event: its time, its index, ended cleared. An index
  // outside the events changes nothing.
  virtual bool setPosition(int index);
  // Every channel's stored controls forgotten; locateVolume 1.0.
  virtual bool clearStoredControls();
  virtual bool onLocateFader(const qocPerfEventControl* event);
  virtual bool storePartControl(qocPartChannel* channel, const qocPerfEventControl* event);
  // Sends the state locating found: the master fader, then the stored
  // part controls 10..50 (23 aside) of every channel.
  virtual bool allControllersReset();
  // Dispatches every event whose time lies strictly before position.
  virtual bool dispatchDue();

  // The score's sound mode: the settings' clockMode, 1 without settings.
  static int soundMode();
  // Whether this target plays the notes in the sound mode. Only that one
  // starts and plays the loop clocks: they are shared by both targets, and
  // the other one, walking the same timeline on its own thread and clock,
  // would rewind them or take their steps.
  bool playsNotes() const;
  // The frame number of a time: truncated to 32 bits.
  static int frameOf(double time);

  int kind;
  qoPtrList<qocPartPerformer*> performers;  // not owned
  qoPtrList<qocPerfEvent*> events;          // not owned, sorted
  qoPtrList<muiSlotMidi*> modules;     // not owned
  suWs* engine;                             // not owned
  int transpose;  // semitones added to the key of every transposing note
  int eventIndex;
  double previousPosition;
  std::atomic<double> position;  // frames; events before it are due
  std::atomic<bool> hold;        // must not advance (set while locating)
  std::atomic<bool> ended;       // the end was reached, or no position
  double sampleRate;
  std::atomic<double> volume;  // master fader 0.0 .. 1.0; read by the transport
  // The musical state below is written by the walking thread and read
  // whole by the monitor while it paints, without a lock.
  std::atomic<double> tempo;
  double fermata;
  double tempoCorrection;
  double bpm;
  std::atomic<int> dispUnitNo;
  std::atomic<int> sigNumerator;
  std::atomic<int> sigDenominator;
  std::atomic<int> beat;
  std::atomic<int> beatCount;
  double locateVolume;

private:
  bool controlToChannels(const qocPerfEventControl* event, bool store);
};
