#pragma once
// An item of an older score (record kind 148): a symbol in its stored
// form, three data blocks and the key/value properties its text gave.
// Fields keep the record format's names (the conversion reads the offset
// as the part index of the item's part).

#include "qoDataRecord.h"
#include "qoFsMem.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qofDataRec148 : public qoDataRecord {
public:
  static constexpr int kKind = 148;

  // One property of the item's text.
  class Property {
  public:
    Property();
    Property(qoStr key, qoStr value);
    virtual ~Property();

    qoStr key;
    qoStr value;
  };

  qofDataRec148();
  ~qofDataRec148() override;
  qoDataRecord* clone() const override;
  // Item index (s16), offset (i32), unit (i32), then the three blocks
  // (a 4-byte length and the bytes each). True.
  bool read(qoFsFmt& stream) override;
  // The value of the first property with the key; empty when none has it.
  virtual qoStr valueOf(qoStr key) const;
  virtual bool hasKey(qoStr key) const;

  int itemIndex;
  int offset;
  int unit;      // the index of the bar the item stands in
  qoFsMem data1;
  qoFsMem data2;
  qoFsMem data3;
  qoStr keyword;     // not in the serial form
  int numbers[2];    // 0, not in the serial form
  qoPtrList<Property*> properties;  // owned
};
