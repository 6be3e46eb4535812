#pragma once
// MIDI channel settings of an older score (record kind 198): one channel of
// a part (its main channel, a variation or a drum entry) with its sound
// parameters. Fields keep the record format's names, except four named by
// the role the conversion gives them: role (the code), assignmentNumber
// (value 1), namedSettingNumber (value 2) and soundValues (the five bytes).

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec153;

class qofDataRec198 : public qoDataRecord {
public:
  static constexpr int kKind = 198;

  qofDataRec198();
  ~qofDataRec198() override;
  qoDataRecord* clone() const override;
  // A version byte, then always: number (u16), code (u8) through
  // qofCodeTable::keep123B, second code (u8), value 1 (s16), value 2 (s16),
  // name, second text, the 17 setup bytes, third text, the five bytes,
  // value 3, program, bank MSB, bank LSB, bend range, volume, the four
  // sends, pan, expression, modulation, accent, spare byte, cutoff,
  // resonance, attack, decay, release, vibrato rate, depth, delay, detune,
  // insertion, equaliser, the four bytes (u8 each). Version 1 and later go
  // on with value 4, the three surround values, breath and foot and the
  // eight tone and variation values (u8 each). True.
  bool read(qoFsFmt& stream) override;
  // A new record assigned from this one; none when memory runs out.
  virtual qofDataRec198* copy() const;
  // Every field but the fourth text; true.
  virtual bool assign(const qofDataRec198& other);
  // A new record with its defaults carrying the older record's fields (its
  // 26 bytes into bend range ... the four bytes, in that order); none when
  // memory runs out.
  static qofDataRec198* upgrade(const qofDataRec153& older);

  int number;
  int role;                   // code: 1 main channel, 2 variation, 3 drum entry
  int secondCode;
  qoStr name;
  int assignmentNumber;       // value 1, -1: the assignment of its part
  int namedSettingNumber;     // value 2, -1: its module's qofDataRec155
  qoStr secondText;
  unsigned char setup[17];    // 48 0 1 49 0 50 0 1 51 0 3 3 16 127 0 0 60
  qoStr thirdText;
  unsigned char soundValues[5];
  int value3;
  int value4;                 // version 1 and later
  unsigned char program;      // "pg", 1
  unsigned char bankMsb;      // "bank.msb"
  unsigned char bankLsb;      // "bank.lsb"
  qoStr fourthText;           // not in the serial form
  unsigned char bendRange;    // 2
  unsigned char volume;       // "vol", 127
  unsigned char reverbSend;   // "snd.fx1"
  unsigned char chorusSend;   // "snd.fx2"
  unsigned char delaySend;    // "snd.fx3"
  unsigned char fourthSend;   // "snd.fx4"
  unsigned char pan;          // "pan"
  unsigned char surround[3];  // version 1 and later; 0 0 100
  unsigned char expression;   // "exp", 100
  unsigned char modulation;
  unsigned char breathFoot[2];  // version 1 and later
  unsigned char accent;
  unsigned char spareByte;
  unsigned char cutoff;       // "cutoff.frq"
  unsigned char resonance;    // "reso"
  unsigned char toneVar[8];   // version 1 and later: tone 1-4, var 1-4
  unsigned char attack;
  unsigned char decay;
  unsigned char release;
  unsigned char vibRate;
  unsigned char vibDepth;
  unsigned char vibDelay;
  unsigned char detune;
  unsigned char insertion;
  unsigned char equaliser;    // "eq"
  unsigned char fourBytes[4];
};
