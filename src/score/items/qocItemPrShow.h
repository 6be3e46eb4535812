#pragma once
// The print control that shows or hides parts from its bar on (type code
// 5, keyword "pr.show"), marker glyph 347. Its record adds a 32-bit value
// after the switch that nothing edits but every copy and save keeps.

#include "qocItemPrintControl.h"

class qocItemPrShow : public qocItemPrSwitch {
public:
  qocItemPrShow();
  ~qocItemPrShow() override;
  // The switch's copy, then spareValue.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // Version 0, the switch (signed byte), spareValue (unsigned 32 bits).
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // item keeps what it had.
  bool readBinary(qoMemReader& in) override;
  int markerGlyph() const override;

  unsigned int spareValue;  // kept as read; 0 in a new item
};
