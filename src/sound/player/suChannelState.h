#pragma once
// The controller state of one player's channel: per controller type an
// integer value (with its default, range and the offset that turns it
// into a MIDI-style data value), the double the voices and the
// workstation read, a second clamped integer form, the channel's name, the
// chosen variation and its insert effect set.
//
// Types 1 .. 38 (0 is the "something changed" mark of the player). The
// workstation mixes the player with: gain (4) as its block volume, pan (5),
// volume (6) as its level, reverb, chorus and delay (7 .. 9) as its aux
// sends 1 .. 3, aux (10) as its send-bus level, and the ambience switch.

#include <cstdint>

#include "qoStr.h"
#include "suFxSet.h"

class suChannelState {
public:
  static const int typeCount = 39;
  static const int effectPositions = 13;  // positions 1 .. 12 sound
  enum {
    typeMute = 2,
    typeSolo = 3,
    typeGain = 4,
    typePan = 5,
    typeVolume = 6,
    typeReverb = 7,
    typeChorus = 8,
    typeDelay = 9,
    typeAux = 10,
    typeBend = 11,
    typeBendRange = 12,
    typeModulation = 13,
    typeHold = 14,
    typeExpression = 17,
    typeAccent = 18,
    typeNoise = 19,
    typeTone = 20,
    typeModRate = 25,
    typeModDepth = 26,
    typeModDelay = 28
  };

  // reset.
  suChannelState();
  suChannelState(const suChannelState&) = delete;
  suChannelState& operator=(const suChannelState&) = delete;
  virtual ~suChannelState();

  // Every type at its defaults, name empty, variation "normal" and 0, the
  // on/off bytes and the flags 0, the effect set empty (13 positions). True.
  virtual bool reset();
  // All of other: values, name, variation, flags and a copy of each of its
  // effect units. True.
  virtual bool copyFrom(const suChannelState& other);

  virtual bool setName(const qoStr& text);
  virtual qoStr name() const;

  // First form: stores value (types 2 and 3 clamped to 0 .. 1) and its
  // double. False, nothing changed, for a type outside 1 .. 38.
  virtual bool setController(int type, int32_t value);
  virtual int32_t controller(int type) const;
  virtual int32_t defaultOf(int type) const;
  virtual int32_t minimumOf(int type) const;
  virtual int32_t maximumOf(int type) const;
  virtual int32_t displayOffsetOf(int type) const;

  // Second form: one more integer per type, clamped to its range.
  virtual bool setController2(int type, int32_t value);
  virtual int32_t controller2(int type) const;
  virtual int32_t default2Of(int type) const;
  virtual int32_t minimum2Of(int type) const;
  virtual int32_t maximum2Of(int type) const;

  // Third form: the double of a type given exactly, as the low and high
  // words of its bit pattern (the kind-4 event).
  virtual bool setController3(int type, int32_t lo, int32_t hi);
  virtual double controller3(int type) const;

  // The double of a type; 0.0 outside 1 .. 38.
  virtual double value(int type) const;
  // Bend (-1 .. 1) times the bend range: the pitch offset in semitones.
  virtual double combinedBend() const;
  virtual double holdValue() const;
  // The on/off controllers of types 2 and 3.
  virtual uint8_t onOff(int type) const;

  virtual int effectCount() const;
  virtual suFx* effectAt(int i) const;
  // Stores unit at i and answers the one it replaced; outside the set
  // nothing is stored and null answered.
  virtual suFx* setEffectAt(int i, suFx* unit);

  qoStr variationName;
  int32_t variationIndex;
  uint8_t flag;        // the channel's flag byte
  uint8_t ambienceOn;  // the workstation renders the player's ambience
  // The double of each type, as the voices and the workstation read it.
  // Written by the setters; the workstation's tests set it directly.
  double values[typeCount];
  suFxSet effects;

private:
  qoStr m_name;
  int32_t m_value[typeCount];
  int32_t m_value2[typeCount];
  uint8_t m_onOff[typeCount];
};
