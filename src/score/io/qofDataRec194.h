#pragma once
// Print settings of an older score (record kind 194): margins and sizes as
// decimals, title and text styles, print options. Fields keep the record
// format's neutral names; the conversion gives them their print settings.

#include "qofPrintFieldsRec.h"

class qofDataRec151;

class qofDataRec194 : public qofPrintFieldsRec {
public:
  static constexpr int kKind = 194;

  // Decimal 1 5, decimals 2 to 4 10, code 4 4.
  qofDataRec194();
  ~qofDataRec194() override;
  qoDataRecord* clone() const override;
  // A version byte; version 0 reads nothing more. Version 1: decimals 1-5,
  // option 1, size 1 (u16), option 3, size 3 (u16), option 4, option 5,
  // first and second text, option 6, style code 1, text style 1, style
  // code 2, text style 2, style code 3, number 1 (u16), code 1, code 2
  // (u16), switch 1, code 3, option 7, decimals 8-12, number 2 (u16), the
  // ten switches, switch 3, code 4, code 5, number 5 (u16), number 6;
  // version 2: switch 2; 3: option 2, size 2 (u16); 4: option 8, numbers
  // 3 and 4, decimal 6, switch 6, decimal 7, switches 7 and 8; 5: the style
  // name; 6: the first flag. Unmarked numbers are u8; codes and switches
  // pass their decoding translation. A record below version 6 gets first
  // flag 1. True.
  bool read(qoFsFmt& stream) override;
  // Nonzero 1, zero 0 (switch 2).
  virtual int storeSwitch2(int value) const;
  virtual int readSwitch2(int stored) const;
  // 0, 1, 3 to 8 kept, anything else 2 (code 4).
  int storeCode4(int code) const override;
  int readCode4(int stored) const override;
  // A new record with its defaults carrying the older record's fields of
  // the same names; none when memory runs out.
  static qofDataRec194* upgrade(const qofDataRec151& older);

  // Besides the fields shared with kind 151 (qofPrintFieldsRec):
  unsigned char firstFlag;  // 0
  qoDecimal decimal6;       // 10
  unsigned char switch6;    // 0
  qoDecimal decimal7;       // 10
  unsigned char switch7;    // 0
  unsigned char switch8;    // 1
  unsigned char option2;    // 0
  int size2;                // 4
  unsigned char option3;    // 0
  int size3;                // 4
  unsigned char option4;    // 1
  qoStr styleName;          // "default"
  int switch2;              // 1
  unsigned char option8;    // 0
  int number3;              // 16
  int number4;              // 1
};
