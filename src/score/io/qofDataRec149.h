#pragma once
// Score parameters of the oldest binary files (record kind 149), carried
// over into kind 192. Fields keep the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec149 : public qoDataRecord {
public:
  static constexpr int kKind = 149;

  qofDataRec149();
  ~qofDataRec149() override;
  qoDataRecord* clone() const override;
  // No version byte: tempo (i32), tempo unit (s8), unit dotted (u8), tempo
  // l'istesso (u8), ticks per quarter (s8), key (s8). True.
  bool read(qoFsFmt& stream) override;

  int tempo;                    // 120
  int tempoUnit;                // 4
  unsigned char unitDotted;     // 0
  unsigned char tempoListesso;  // 0
  int secondTempo;              // 120, not in the serial form
  int ticksPerQuarter;          // 96
  int key;                      // 0
  unsigned char flag;           // 0, not in the serial form
  qoStr texts[3];               // not in the serial form
};
