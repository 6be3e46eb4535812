#pragma once
// Score parameters (record kind 192): tempo, ticks per quarter and key.
// Fields keep the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec149;

class qofDataRec192 : public qoDataRecord {
public:
  static constexpr int kKind = 192;

  qofDataRec192();
  ~qofDataRec192() override;
  qoDataRecord* clone() const override;
  // A version byte (not tested), tempo (i32), tempo unit (s8), unit dotted
  // (u8), tempo l'istesso (u8), ticks per quarter (s8), key (s8), repeat
  // method (s8) through qofCodeTable::isOne, one byte read and dropped.
  // True.
  bool read(qoFsFmt& stream) override;
  // The key "tempo.base": 0 unit 0, 1 unit 1, 2 unit 2 dotted, 3 unit 2,
  // 4 unit 4 dotted, 5 unit 4, 6 unit 8 dotted, 7 unit 8, 8 unit 16
  // dotted, 9 unit 16. A dotted entry sets unit dotted, the others leave it;
  // any other number changes nothing.
  virtual bool setTempoBase(int code);
  // A new record with its defaults carrying the older record's tempo,
  // tempo unit, unit dotted, tempo l'istesso, ticks per quarter and key;
  // none when memory runs out.
  static qofDataRec192* upgrade(const qofDataRec149& older);

  int tempo;                    // "tempo", 120
  int tempoUnit;                // 4
  unsigned char unitDotted;     // 0
  unsigned char tempoListesso;  // "tempo.listesso", 0
  int ticksPerQuarter;          // "tpqn", 96
  int key;                      // "key", 0
  int repeatMethod;             // 0
  int secondTempo;              // 120, not in the serial form
  unsigned char flag;           // 0, not in the serial form
  qoStr texts[3];               // not in the serial form
};
