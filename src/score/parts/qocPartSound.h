#pragma once
// A part sound setting ("楽器設定"): how the notes of the parts that use it
// become sound. The base holds what both kinds share (the name, the seven
// common values, the index in the score's list and the ready flag); the
// kinds are qocPartSoundMidi (1, an external MIDI module) and
// qocPartSoundSu (2, the built-in sound source). The score's setting list
// owns every setting. Common value codes: 1 play, 2 solo, 3 pitch
// (semitones), 4 timing fluctuation, 5 strength fluctuation, 6 velocity
// correction, 7 off velocity.

#include "qoStr.h"
#include "qocOptNote.h"

class qocPartSound {
public:
  qocPartSound();
  qocPartSound(const qocPartSound&) = delete;
  qocPartSound& operator=(const qocPartSound&) = delete;

  virtual ~qocPartSound();
  // Common values to their defaults; true.
  virtual bool reset();
  // deactivate, then the name and the common values of other; true.
  virtual bool assign(const qocPartSound& other);
  // The base makes none.
  virtual qocPartSound* clone() const;
  virtual bool copyCommonValues(const qocPartSound& other);
  virtual bool isAssigned() const;
  virtual bool isReady() const;
  virtual bool hasInstrument() const;
  virtual bool activate();
  virtual bool deactivate();
  virtual bool moduleRemoved(qoStr moduleName);
  virtual bool usesModule(qoStr moduleName) const;
  virtual bool setEnabled(bool on, bool silence);
  virtual bool isEnabled() const;
  virtual int commonMin(int code) const;
  virtual int commonMax(int code) const;
  virtual int commonDefault(int code) const;
  // Clamped to the code's range first (a code outside 1..7 stores 0
  // nowhere). True.
  virtual bool setCommon(int code, int value);
  // 1 for a code outside 1..7.
  virtual int common(int code) const;
  // The fixed key's set (128 clears); true.
  virtual bool setFixedKey(int note);
  virtual bool clearFixedKey();
  // The fixed key, or 69 when none is set.
  virtual int fixedKeyOr69() const;
  virtual bool hasFixedKey() const;
  // The index of a variation of the instrument by its name; the base has
  // no instrument: -1.
  virtual int variationIndexOf(qoStr name) const;
  // Notes now and at a time; the base plays nothing and answers false.
  virtual bool noteOnVariation(int note, int velocity, int variation);
  virtual bool noteOff(int note, int velocity);
  virtual bool postNoteOn(int time, int a, int note, int velocity, int variation);
  virtual bool postNoteOff(int time, int a, int note, int velocity);
  // Ready and played through a MIDI module (which then needs its channel
  // set up); false in the base.
  virtual bool isMidiReady() const;
  // The instrument code (1..128 programs, 130.. drum keys) the setting
  // plays, and the drum key code of its fixed key; 0 in the base.
  virtual int programCode() const;
  virtual int keyCode() const;
  // A text naming the setting's instrument; the base: empty. True.
  virtual bool displayName(qoStr& out) const;

  int kind;  // 0 base, 1 MIDI module, 2 built-in source
  qoStr name;
  qocOptNote fixedKey;  // the key a drum-like setting always plays
  int pitch;
  int velocityCorrection;
  int offVelocity;
  int strengthFluctuation;
  int timingFluctuation;
  unsigned char play;
  unsigned char solo;
  int listIndex;  // written by the list's renumber
  unsigned char ready;
};
