#pragma once
// Working record of the text score readers: a mixer unit of the section
// "mix.0600" (store list 4). Never written to a file; it clones to none
// like every working record.

#include "qoDataRecord.h"

class qofMixUnitRec : public qoDataRecord {
public:
  qofMixUnitRec();
  ~qofMixUnitRec() override;

  int unitKind;              // 0
  int numbers[14];           // 0, except the fifth and eighth 64
  unsigned char firstFlag;   // 0
  unsigned char secondFlag;  // 0
};
