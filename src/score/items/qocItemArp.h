#pragma once
// The arpeggio (type code 30; "arp", "arp.u" upward, "arp.d" downward):
// the arpeggio sign beside a chord, with how playback spreads its notes:
// the direction, the distance between the notes and four switchable
// curves (velocity, release velocity, timing and loudness variation).
//
// Keys: "dir" ("u" -1, "d" 1), "len" (spread); every key also reaches the
// base. Parameters: 1 direction, 2 spread, 3 velocity, 4 off velocity, 5
// timing jitter, 6 velocity jitter (switch and points 3, 4, 5). Curve
// points are held to their row's range (-127..127 for the velocities,
// 0..100 for the variations; the rate to -100..100).
//
// Record (version 0): the direction (s8: -1 as 1, 1 as 2, 0 as 0), spread
// (s16), then for velocity, off velocity, velocity jitter and timing
// jitter in this order switch, start, end and rate (s8 each).

#include "qocItem.h"
#include "qocRampValues.h"

class qocItemArp : public qocItem {
public:
  // Upward, spread 8; velocity switched on, 0 to -10 at rate -20; timing
  // jitter 0 to 40 at rate -20; the other curves off and 0.
  qocItemArp();
  ~qocItemArp() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Attached to a chord: false.
  bool isStandalone() const override;
  bool isFreeIncompatible() const override;
  // Glyph 235 (upward) or 236 (downward) at (x, y); any other direction
  // draws nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1..2 -> 1, 3..4 -> 2, 5..6 -> 14, others 0.
  int propertyGroup(int number) const override;
  // 1..6.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1, 2.
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;
  // The time between two notes: ticksPerQuarter x spread / 64.
  int durationTicks(int ticksPerQuarter) const override;

  signed char direction;  // -1 upward, 1 downward
  int spread;             // in 256th notes: 64 a quarter .. 1 a 256th
  signed char velocitySwitch;
  qocRampValues velocity;         // -127..127
  signed char offVelocitySwitch;
  qocRampValues offVelocity;      // -127..127
  signed char velocityJitterSwitch;
  qocRampValues velocityJitter;   // 0..100
  signed char timingJitterSwitch;
  qocRampValues timingJitter;     // 0..100
};
