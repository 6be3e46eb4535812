#pragma once
// Print settings of the oldest binary files (record kind 151), carried over
// into kind 194. Fields keep the record format's neutral names, the same as
// in kind 194.

#include "qoDataRecord.h"
#include "qoDecimal.h"
#include "qoStr.h"

class qofDataRec151 : public qoDataRecord {
public:
  static constexpr int kKind = 151;

  qofDataRec151();
  ~qofDataRec151() override;
  qoDataRecord* clone() const override;
  // No version byte: decimals 1-5, option 1, size 1 (u16), option 5, first
  // and second text, option 6, style code 1, text style 1, style code 2,
  // text style 2, style code 3, number 1 (u16), code 1, code 2 (u16),
  // switch 1, code 3, option 7, decimals 8-12, number 2 (u16), the ten
  // switches, switch 3, code 4, code 5, number 5 (u16), number 6. Unmarked
  // numbers are u8; the style codes and code 1 are kept as read, the other
  // codes and switches pass their decoding translation. True.
  bool read(qoFsFmt& stream) override;
  // Pairs of encoding and decoding translation.
  // 1 to 4 kept, anything else 0 (style codes; not used by read).
  virtual int storeStyleCode(int code) const;
  virtual int readStyleCode(int stored) const;
  // 1 to 4 kept, anything else 0 (code 1; not used by read).
  virtual int storeCode1(int code) const;
  virtual int readCode1(int stored) const;
  // 0, 2, 3, 4 kept, anything else 1 (code 2).
  virtual int storeCode2(int code) const;
  virtual int readCode2(int stored) const;
  // Nonzero 1, zero 0 (switch 1).
  virtual int storeSwitch1(int value) const;
  virtual int readSwitch1(int stored) const;
  // 1, 2, 3 kept, anything else 0 (code 3).
  virtual int storeCode3(int code) const;
  virtual int readCode3(int stored) const;
  // Nonzero 1, zero 0 (switch 3).
  virtual int storeSwitch3(int value) const;
  virtual int readSwitch3(int stored) const;
  // 0, 1, 3, 4, 5, 6 kept, anything else 2 (code 4).
  virtual int storeCode4(int code) const;
  virtual int readCode4(int stored) const;
  // 1, 2, 3 kept, anything else 0 (code 5).
  virtual int storeCode5(int code) const;
  virtual int readCode5(int stored) const;

  qoDecimal decimal1;       // 6
  qoDecimal decimal2;       // 20
  qoDecimal decimal3;       // 20
  qoDecimal decimal4;       // 20
  qoDecimal decimal5;       // 0
  unsigned char option1;    // 0
  int size1;                // 4
  unsigned char option5;    // 0
  qoStr firstText;
  qoStr secondText;
  unsigned char option6;    // 1
  int styleCode1;           // 0
  qoStr textStyle1;         // "text1"
  int styleCode2;           // 0
  qoStr textStyle2;         // "text2"
  int styleCode3;           // 0
  int number1;              // 1
  unsigned char code1;      // 1
  int code2;                // 1
  unsigned char switch1;    // 1
  int code3;                // 0
  unsigned char option7;    // 0
  qoDecimal decimal8;       // 20
  qoDecimal decimal9;       // 10
  qoDecimal decimal10;      // 10
  qoDecimal decimal11;      // 10
  qoDecimal decimal12;      // 10
  int number2;              // 1
  unsigned char tenSwitches[10];  // all 1
  int switch3;              // 1
  int code4;                // 2
  int code5;                // 2
  int number5;              // 300
  int number6;              // 3
};
