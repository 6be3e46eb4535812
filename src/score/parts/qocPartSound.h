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

class suRackModuleSlot;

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

  // ---- Playback: what a performance's sound channels call
  // The rack's module slot the setting plays through; none in the base.
  virtual suRackModuleSlot* moduleSlot() const;
  // The destination: module name, port index and MIDI channel 0..15;
  // empty, 0 and 0 in the base. True.
  virtual bool moduleInstRef(qoStr* moduleName, int* port, int* channel) const;
  // The number of the instrument's variation the setting plays; 0.
  virtual int variationIndex() const;
  // A note now; the base plays nothing (false).
  virtual bool noteOn(int note, int velocity);
  // Sound parameters 1..40 (the setting's own numbering). A kind the
  // sound source does not offer answers false or 0; the base offers none.
  virtual bool hasParam(int kind) const;
  virtual int paramMin(int kind) const;
  virtual int paramMax(int kind) const;
  virtual int paramValue(int kind) const;
  // Stores the value (clamped to its range) and sends it now.
  virtual bool setParamValue(int kind, int value);
  // Makes the value current in the parameter's message; sends it when
  // flush is set.
  virtual bool sendParamRaw(int kind, int value, bool flush);
  // The value at a time in sample frames (built-in source).
  virtual bool postParam(int time, int kind, int value);
  virtual int paramMessageLength(int kind) const;
  virtual bool copyParamMessage(int kind, unsigned char* out) const;
  virtual int paramMessageKind(int kind) const;
  // The value the setting gives the parameter before any performance
  // change (the MIDI file export restores it at its end); 0 when the
  // setting has no such parameter, as in the base.
  virtual int paramInitialValue(int kind) const;
  // Ends every note the setting sounds; the base sounds none (false).
  virtual bool releaseAll();
  // Held pedals back to 0; false in the base.
  virtual bool releaseHeld();
  // Timed voice values of a note (built-in source); false in the base.
  virtual bool postVoiceInt(int time, int slot, int b, int voiceCode, int value);
  virtual bool postVoiceReal(int time, int slot, int b, int voiceCode, int wordA, int wordB);
  // ---- end of playback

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
