#pragma once
// Collects the tracks of one MIDI file export: the track list and its
// keys, the header events, the setup bar of the sound modules
// (qocSmfTrackBuilderSetup.cpp) and the performance converted from the
// playback timeline with the part channels' own logic, with the ending
// that restores what the performance changed (qocSmfTrackBuilderBody.cpp).
// Ticks are ticks of the file's division; a timeline event lands at the
// start tick of the performance plus its own tick. Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"

class qocPartChannel;
class qocPerfEvent;
class qocPerfEventNoteOff;
class qocPerfEventNoteOn;
class qocSmfSetup;
class qocSmfTrack;
class muiSlotMidi;

class qocSmfTrackBuilder {
public:
  qocSmfTrackBuilder();
  qocSmfTrackBuilder(const qocSmfTrackBuilder&) = delete;
  qocSmfTrackBuilder& operator=(const qocSmfTrackBuilder&) = delete;

  // The same as the file writer's; not used by the builder.
  virtual int varLenSize(int value) const;
  virtual unsigned char* writeVarLen(unsigned char* out, int value);
  // The largest cursor of all tracks; 0 without tracks.
  virtual int maxCursor() const;
  // Every track's cursor; true.
  virtual bool setCursors(int tick);
  // Every external module of the channels gets value / 127 (0..1) as its
  // master level (the slot scales it by the rack's), then the built-in
  // source. True.
  virtual bool setMasterLevel(qoPtrList<qocPartChannel*> channels, int value);
  // Each channel with a module writes its volume (kind 17) scaled by the
  // module's master level. True.
  virtual bool reapplyVolumes(int tick, qoPtrList<qocPartChannel*> channels);
  // A change of the channel's stored value writes its parameter's
  // message; a fermata (4), a channel-only kind or an unchanged value
  // writes nothing (false).
  virtual bool setControl(int tick, qocPartChannel* channel, int number, int value);
  virtual bool setControlOnChannels(int tick, qoPtrList<qocPartChannel*> channels, int number, int value);
  // The parameter's message as the sound setting holds it, on the
  // channel's track; false without a setting or a message.
  virtual bool emitParameter(int tick, qocPartChannel* channel, int parameterIndex);
  // The note with the channel's transposition and velocity adjustments on
  // the channel's track; nothing for a channel without module or a key
  // outside 0..127.
  virtual bool noteOn(int tick, const qocPerfEventNoteOn* event);
  virtual bool noteOff(int tick, const qocPerfEventNoteOff* event);
  // Deletes the tracks.
  virtual ~qocSmfTrackBuilder();
  // Each channel loads the current values of its sound parameters. True.
  virtual bool primeChannels(qoPtrList<qocPartChannel*> channels);
  // The control events at timeline tick 0, before the body. True.
  virtual bool applyInitialControls(int tick, qoPtrList<qocPartChannel*> channels,
                                    qoPtrList<qocPerfEvent*> timeline);
  // Every track's no-effect operation; true.
  virtual bool spareTracks();

  // ---- The track list
  virtual bool clearTracks();
  // Appended with its index; none when it cannot be made.
  virtual qocSmfTrack* addConductorTrack();
  virtual qocSmfTrack* addTrack(qoStr portName, int portNumber, int channelKey);
  // The first track but the conductor with these keys; none.
  virtual qocSmfTrack* findTrack(qoStr portName, int portNumber, int channelKey) const;
  virtual qocSmfTrack* findPortTrack(qoStr portName, int portNumber) const;
  // The tick, or the next multiple of the length (1 or more) above it.
  virtual int roundUp(int tick, int length) const;
  // bpm × timeBase × milliseconds / 60000.
  virtual double msToTicks(double milliseconds, int timeBase, double bpm) const;

  // ---- The header and the setup bar (qocSmfTrackBuilderSetup.cpp)
  // On the first track: 4/4, 120 beats per minute, the title and the
  // copyright text. The tick.
  virtual int addHeader(int tick, qoStr title, qoStr copyright);
  // The system reset of the modules, the channel setup of channelSet and,
  // when the settings ask, the extended setup, for track layout 0, 1 or
  // 2. The tick after the setup.
  virtual int buildSetupSingle(int tick, int timeBase, const qocSmfSetup& settings,
                               qoPtrList<muiSlotMidi*> modules, qoPtrList<qocPartChannel*> channelSet);
  virtual int buildSetupPerPort(int tick, int timeBase, const qocSmfSetup& settings,
                                qoPtrList<muiSlotMidi*> modules, qoPtrList<qocPartChannel*> channelSet);
  virtual int buildSetupPerChannel(int tick, int timeBase, const qocSmfSetup& settings,
                                   qoPtrList<muiSlotMidi*> modules,
                                   qoPtrList<qocPartChannel*> channelSet);

  // ---- The performance and the ending (qocSmfTrackBuilderBody.cpp)
  // The timeline from the tick; the tick of the last event that counts,
  // at least the start.
  virtual int buildBody(int tick, qoPtrList<qocPartChannel*> channels, qoPtrList<qocPerfEvent*> timeline);
  // A whole number of beats per minute on the first track. The tick.
  virtual int addTempo(int tick, int bpm);
  // Every parameter the performance changed back to its initial value,
  // its message written at the tick. The tick.
  virtual int restoreParameters(int tick, qoPtrList<qocPartChannel*> channelSet);

  int scoreTransposition;  // semitones added to every transposing note
  qoPtrList<qocSmfTrack*> tracks;  // owned

protected:
  // The first track; none without tracks.
  qocSmfTrack* firstTrack() const;
  // The track of the channel's smfTrack; none outside the list.
  qocSmfTrack* trackOf(const qocPartChannel* channel) const;
  // Half a beat when the settings round, else the tick.
  int roundHalfBeat(int tick, int timeBase, const qocSmfSetup& settings) const;
  // Layouts 1 and 2: each track but the conductor named, with its port.
  bool addPortNames(int tick);
};
