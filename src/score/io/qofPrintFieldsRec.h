#pragma once
// What the print settings records of the oldest files (kind 151) and of
// older scores (kind 194) share: the fields of the same names, their code
// translations and the readers of the runs both kinds store alike. The
// upgrade from 151 to 194 copies exactly these fields.

#include "qoDataRecord.h"
#include "qoDecimal.h"
#include "qoStr.h"

class qofPrintFieldsRec : public qoDataRecord {
public:
  ~qofPrintFieldsRec() override;
  // Pairs of encoding and decoding translation.
  // 1 to 4 kept, anything else 0 (style codes 1 to 3).
  virtual int storeStyleCode(int code) const;
  virtual int readStyleCode(int stored) const;
  // 1 to 4 kept, anything else 0 (code 1).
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
  // Code 4 knows other values in each kind.
  virtual int storeCode4(int code) const = 0;
  virtual int readCode4(int stored) const = 0;
  // 1, 2, 3 kept, anything else 0 (code 5).
  virtual int storeCode5(int code) const;
  virtual int readCode5(int stored) const;

  qoDecimal decimal1;       // by kind
  qoDecimal decimal2;       // by kind, as decimals 3 and 4
  qoDecimal decimal3;
  qoDecimal decimal4;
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
  int code4;                // by kind
  int code5;                // 2
  int number5;              // 300
  int number6;              // 3

protected:
  // The defaults that differ by kind: decimal 1, decimals 2 to 4, code 4.
  qofPrintFieldsRec(int decimal1Default, int decimal2to4Default, int code4Default);
  // Decimals 1-5, option 1, size 1 (u16).
  void readOpening(qoFsFmt& stream);
  // Option 5, first and second text, option 6, style code 1, text style 1,
  // style code 2, text style 2, style code 3, number 1 (u16), code 1, code 2
  // (u16), switch 1, code 3, option 7, decimals 8-12, number 2 (u16), the
  // ten switches, switch 3, code 4, code 5, number 5 (u16), number 6.
  // Unmarked numbers are u8; code 2 on pass their decoding translation, the
  // style codes and code 1 only when translateStyleCodes.
  void readBody(qoFsFmt& stream, bool translateStyleCodes);
};
