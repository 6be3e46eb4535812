#pragma once
// MIDI channel settings of the oldest binary files (record kind 153),
// carried over into kind 198. Fields are named as in kind 198 (role,
// assignmentNumber, namedSettingNumber, soundValues by role); its 26 trailing
// bytes are params.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec153 : public qoDataRecord {
public:
  static constexpr int kKind = 153;

  qofDataRec153();
  ~qofDataRec153() override;
  qoDataRecord* clone() const override;
  // No version byte: number (u16), code (u8) through readRole, second code
  // (u8), value 1 (s16), value 2 (s16), name, second text, the 17 setup
  // bytes, third text, the four bytes, value 3, program, bank MSB, bank
  // LSB, the 26 bytes (u8 each). True.
  bool read(qoFsFmt& stream) override;
  // 1, 2, 3 kept, anything else 0.
  virtual int readRole(int stored) const;
  // A new record assigned from this one; none when memory runs out.
  virtual qofDataRec153* copy() const;
  // Every field of the serial form; the two texts and the int outside it
  // stay. True.
  virtual bool assign(const qofDataRec153& other);

  int number;
  int role;
  int secondCode;
  qoStr name;
  int assignmentNumber;       // value 1, -1
  int namedSettingNumber;     // value 2, -1
  qoStr secondText;
  unsigned char setup[17];    // as kind 198
  qoStr thirdText;
  unsigned char soundValues[4];
  int value3;
  unsigned char program;      // 1
  unsigned char bankMsb;
  unsigned char bankLsb;
  qoStr extraText;            // not in the serial form
  int extraNumber;            // 0, not in the serial form
  qoStr lastText;             // not in the serial form
  // Bend range, volume, the four sends, pan, expression, modulation,
  // accent, spare byte, cutoff, resonance, attack, decay, release, vibrato
  // rate, depth and delay, detune, insertion, equaliser, four bytes.
  unsigned char params[26];   // 2 127 0 0 0 0 0 100 0 ...
};
