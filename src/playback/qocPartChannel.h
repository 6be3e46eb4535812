#pragma once
// One sound destination of a part performer: the part's sound setting (an
// external MIDI module, kind 1, or the built-in sound source, kind 2), or
// one of the part's variations or drum definitions, which then play the
// notes. It keeps what the performance needs between events: the
// destination, the velocity adjustments, the controls stored while
// locating, the values last applied and which parameters changed. Every
// performer embeds a main channel; drum and variation records embed one
// each. No lock: its users keep their calls apart, except the two output
// targets, which with both outputs on walk the same channels on the timer
// and the audio thread at once; what they keep here is atomic, and the
// crescendo is kept apart for each.
//
// Performance change kinds 0..50 map to the sound parameters 1..40 of a
// setting (parameterOf); kind 10 (crescendo) and kind 23 (modulation
// switch) live in the channel and are never sent.

#include <atomic>

#include "qoStr.h"

class qocDrumDef;
class qocItem;
class qocPart;
class qocPartPerformer;
class qocPartSound;
class qocVariation;
class muiSlotMidi;

class qocPartChannel {
public:
  static constexpr int kindCount = 51;       // kinds 0..50
  static constexpr int parameterCount = 41;  // parameters 0..40
  // The held parameters: bend, hold, sostenuto, soft and freeze.
  static const int heldParameters[5];

  // Stored controls cleared, output state reset.
  qocPartChannel();
  qocPartChannel(const qocPartChannel&) = delete;
  qocPartChannel& operator=(const qocPartChannel&) = delete;
  virtual ~qocPartChannel();

  // Changed flags cleared; modulation switch 1; both adjustments 0. True.
  virtual bool resetOutputState();
  // Index 0..40: stores the flag, true; false otherwise.
  virtual bool setParameterChanged(int index, unsigned char flag);
  // 0 outside 0..40.
  virtual unsigned char parameterChanged(int index) const;

  // Binds to the part's current sound setting; the performer's main
  // variation becomes the setting's variation when enabled, else 0. True.
  virtual bool bindToPart(qoStr channelName, qocPartPerformer* owner, qocPart* boundPart);
  // Binds to the variation (which then plays the notes) and its sound.
  virtual bool bindToVariation(qoStr channelName, qocPartPerformer* owner, qocPart* boundPart,
                               qocVariation* boundVariation);
  // Binds to the drum definition (which then plays the notes) and its
  // sound.
  virtual bool bindToDrum(qoStr channelName, qocPartPerformer* owner, qocPart* boundPart, qocDrumDef* boundDrum);
  // The general binding. Without a setting the destination and enabled
  // keep their values. True.
  virtual bool bindToDrumKit(qoStr channelName, qocPartPerformer* owner, qocPart* boundPart, qocPartSound* setting);

  // The bound setting: the loop clock's destination key.
  virtual qocPartSound* settingId() const;
  // The setting's module slot while enabled; none otherwise.
  virtual muiSlotMidi* activeModule() const;
  // A playable part, and an enabled variation or drum when bound to one.
  virtual bool canSound() const;
  // A normal part's channel without a fixed key.
  virtual bool transposes() const;
  virtual qoStr partName() const;
  virtual qoStr soundName() const;
  // The velocity the part gives the dynamic; 0 for none or no part.
  virtual int dynamicVelocity(const qocItem* dynamic) const;
  // The setting's playing settings: 3 transposition, 4 timing spread, 5
  // velocity spread, 6 velocity offset, 7 release velocity offset, 1 and
  // 2 two flags; 1 for any other n (and 0 without a setting).
  virtual int settingParameter(int n) const;
  virtual int transposition() const;
  virtual int velocityOffset() const;
  virtual int releaseVelocityOffset() const;
  virtual int velocitySpreadSetting() const;
  virtual int timingSpreadSetting() const;

  // Every stored control forgotten; true.
  virtual bool clearStoredControls();
  // Kind 0..50: stored, true; false otherwise.
  virtual bool storeControl(int kind, int value);
  // Sends the stored value again now (MIDI setting) or at the frame
  // (built-in setting); false without a stored value. Stored values stay.
  virtual bool resendControl(int kind);
  virtual bool resendControlAt(int frame, int kind);
  // The setting's current values of parameters 1..40 kept; true, false
  // without a setting.
  virtual bool saveParameters();
  // Sends the saved value of every held parameter whose value differs.
  virtual bool restoreHeldParameters();
  // lastApplied from the setting's current values; false without one.
  virtual bool loadCurrentParameters();
  // A new value of a kind: set (not sent) and flagged changed; false when
  // nothing changed or the kind has no parameter.
  virtual bool applyControl(int kind, int value);
  // The parameter index of a kind; 0 for none.
  virtual int parameterOf(int kind) const;
  // Two values the setting reports for the kind's parameter (its range).
  virtual int parameterInfoA(int kind) const;
  virtual int parameterInfoB(int kind) const;
  virtual int controlValue(int kind) const;
  // Kinds 10 and 23 stored in the channel (true); else a MIDI setting
  // sends the parameter now.
  virtual bool sendControl(int kind, int value);
  // The same; a built-in setting schedules the parameter at the frame.
  virtual bool sendControlAt(int frame, int kind, int value);
  // Kinds 10 (crescendo) and 23 (modulation switch) live in the channel:
  // stores the value and answers true for them, false for any other kind.
  // timed: the crescendo of the frame-timed road (the audio target).
  bool keepLocalControl(int kind, int value, bool timed = false);
  // The crescendo a note takes: the audio target's (timed), else the one
  // the immediate road keeps.
  int crescendoFor(bool timed) const;

  // MIDI setting only, velocity 1..127 (off 0..127): by the drum, else
  // the variation, else the setting. Whether the note sounded.
  virtual bool noteOn(int key, int velocity);
  virtual bool noteOff(int key, int velocity);
  // Built-in setting only, at a sample frame.
  virtual bool noteOnAt(int frame, int voiceNumber, int key, int velocity, int flags);
  virtual bool noteOffAt(int frame, int voiceNumber, int key, int velocity);
  virtual bool noteParamAt(int frame, int slot, int b, int voiceCode, int value);
  virtual bool noteParamRealAt(int frame, int slot, int b, int voiceCode, int wordA, int wordB);
  // The setting ends everything it sounds; true without a setting.
  virtual bool release();
  // Every held parameter that is not 0 is sent as 0.
  virtual bool resetHeldControls();
  // The setting's fixed key when it has one; -1 otherwise.
  virtual int fixedKey() const;
  // Not enabled, released, held parameters restored, unbound from the
  // part, setting, variation and drum (the performer stays). True.
  virtual bool detach();

  qoStr name;
  qoStr moduleName;  // destination as the setting reports it
  int portNumber;
  int midiChannel;   // 0..15
  unsigned char enabled;
  std::atomic<unsigned char> modulationSwitch;  // kind 23
  int velocityAdjust;   // added to note-on velocities
  // Kind 10, added likewise: as the immediate road (the MIDI target on the
  // timer thread, the MIDI file export) keeps it, and as the audio target
  // keeps it on the device thread. Each target is at its own place in the
  // performance, so each has its own.
  std::atomic<int> crescendoAdjust;
  std::atomic<int> crescendoAdjustAt;
  int savedParameters[parameterCount];
  qocPartPerformer* performer;  // not owned
  qocPart* part;                // not owned
  qocPartSound* soundSetting;   // not owned
  qocVariation* variation;      // not owned
  qocDrumDef* drum;             // not owned
  int storedControls[kindCount];
  unsigned char storedFlags[kindCount];
  int smfTrack;
  int lastApplied[kindCount];
  unsigned char parameterChangedFlags[parameterCount];
};
