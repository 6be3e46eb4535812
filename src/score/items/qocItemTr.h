#pragma once
// The trill (type code 28, keyword "tr"): the trill sign over a note, with
// an optional accidental standing one vertical unit above it, and the
// performance settings playback reads: the note value of the alternating
// notes, an instrument selection and four switchable curves (velocity,
// release velocity, timing and loudness variation).
//
// Keys: "len" (divisions), "note.key" ("off", "0", "-1", "+1": none,
// natural, flat, sharp). Parameters: 1 accidental, 2 divisions, 3 the
// instrument selection (switch, kind, variation name), 4 velocity, 5 off
// velocity, 6 timing jitter, 7 velocity jitter (switch and points 3, 4,
// 5). Divisions set by key or parameter are held to 0..127, the stored
// byte; a record read keeps what it holds. Curve points are held to their
// row's range (-127..127 for the velocities, 0..100 for the variations;
// the rate to -100..100).
//
// Record (version 1): divisions (s8), the accidental (s8, 1..3 kept, else
// 0), for velocity, off velocity, velocity jitter and timing jitter in
// this order switch, start, end and rate (s8 each), then the instrument
// selection. Version 0 has the older two-byte selection right after the
// accidental.

#include "qocFlagText.h"
#include "qocItem.h"
#include "qocRampValues.h"

class qocItemTr : public qocItem {
public:
  // Divisions 32, no accidental, every switch off; velocity 0 to -10 at
  // rate -40, timing jitter 5 to 10, the other curves 0.
  qocItemTr();
  ~qocItemTr() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Attached to a note: false.
  bool isStandalone() const override;
  bool isNoteMark() const override;
  bool isFreeIncompatible() const override;
  // Glyph 224 at (x, y); the accidental's glyph (225 natural, 227 flat, 226
  // sharp) centred one vertical unit above it. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1..3 -> 1, 4..5 -> 2, 6..7 -> 14, others 0.
  int propertyGroup(int number) const override;
  // 1..7.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1, 2.
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // Number 3 stores the value in the selection's switch (and reads 0).
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  // Number 3: the variation name.
  bool setParamText(int number, qoStr text) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;
  // One alternating note: ticksPerQuarter x 4 / divisions; 0 (logged) for
  // divisions 0.
  int durationTicks(int ticksPerQuarter) const override;
  qocFlagText* textRecord() override;

  int divisions;                  // 8, 16, 32, 64
  signed char accidental;         // 0 none, 1 natural, 2 flat, 3 sharp
  qocFlagText instrument;
  signed char velocitySwitch;
  qocRampValues velocity;         // -127..127
  signed char offVelocitySwitch;
  qocRampValues offVelocity;      // -127..127
  signed char velocityJitterSwitch;
  qocRampValues velocityJitter;   // 0..100
  signed char timingJitterSwitch;
  qocRampValues timingJitter;     // 0..100
};
