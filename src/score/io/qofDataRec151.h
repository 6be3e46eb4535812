#pragma once
// Print settings of the oldest binary files (record kind 151), carried over
// into kind 194. Fields keep the record format's neutral names, the same as
// in kind 194; all of them are the ones the two kinds share
// (qofPrintFieldsRec).

#include "qofPrintFieldsRec.h"

class qofDataRec151 : public qofPrintFieldsRec {
public:
  static constexpr int kKind = 151;

  // Decimal 1 6, decimals 2 to 4 20, code 4 2.
  qofDataRec151();
  ~qofDataRec151() override;
  qoDataRecord* clone() const override;
  // No version byte: decimals 1-5, option 1, size 1 (u16), option 5, first
  // and second text, option 6, style code 1, text style 1, style code 2,
  // text style 2, style code 3, number 1 (u16), code 1, code 2 (u16),
  // switch 1, code 3, option 7, decimals 8-12, number 2 (u16), the ten
  // switches, switch 3, code 4, code 5, number 5 (u16), number 6. Unmarked
  // numbers are u8; the style codes and code 1 are kept as read (their
  // translations go unused here), the other codes and switches pass their
  // decoding translation. True.
  bool read(qoFsFmt& stream) override;
  // 0, 1, 3, 4, 5, 6 kept, anything else 2 (code 4).
  int storeCode4(int code) const override;
  int readCode4(int stored) const override;
};
