#pragma once
// The grace note (type code 31; "atk", "atk.s" short): a small note before
// the main note, drawn by its note value or as the short grace note, with
// how playback performs it: how far it takes its time from the main note
// and its velocity offsets.
//
// Keys: "len" (length), "short" (a bare key sets it), "shift" (also
// switches it on), "base" ("atk" shift 0, "note" shift 100, switched on),
// "velo". Parameters: 1 length, 2 short, 3 shift, 4 velocity, 5 off
// velocity (3..5 with their switches). Shift is held to 0..100 and the
// velocities to -127..127, the ranges of their rows; the length to 0..127,
// its stored byte. A record read keeps what it holds.
//
// Record (version 0): the eight fields as s8 in declaration order.

#include "qocItem.h"

class qocItemAtk : public qocItem {
public:
  // Length 32, not short, shift off and 0, velocity on at -25, off
  // velocity off and 0.
  qocItemAtk();
  ~qocItemAtk() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Attached to a note: false.
  bool isStandalone() const override;
  bool isFreeIncompatible() const override;
  // Always at the drawing's origin: glyph 218 when short, otherwise the
  // length 4, 8, 16, 32, 64 as glyph 219..223; other lengths draw nothing.
  // 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1..3 -> 1, 4..5 -> 2, others 0.
  int propertyGroup(int number) const override;
  // 1..5.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1, 2.
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "len" and "short" as decimal texts; other keys from the base.
  qoStr getProperty(qoStr key) const override;
  // The grace note's length: ticksPerQuarter x 4 / length; 0 (logged) for
  // length 0.
  int durationTicks(int ticksPerQuarter) const override;

  signed char length;  // note value: 4, 8, 16, 32, 64
  signed char isShort;
  signed char shiftSwitch;
  signed char shift;   // 0..100: how far it takes its time from the main note
  signed char velocitySwitch;
  signed char velocity;  // -127..127
  signed char offVelocitySwitch;
  signed char offVelocity;  // -127..127
};
