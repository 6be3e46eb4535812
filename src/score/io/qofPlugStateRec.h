#pragma once
// Working record of the text score readers: the saved state of one plug-in
// of the 6.0 format (store list 5, keys "port", "slot", "unique.id").
// Never written to a file; it clones to none like every working record.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofPlugStateRec : public qoDataRecord {
public:
  qofPlugStateRec();
  qofPlugStateRec(const qofPlugStateRec&) = delete;
  qofPlugStateRec& operator=(const qofPlugStateRec&) = delete;
  ~qofPlugStateRec() override;

  // The data block and the value arrays are sized by counts read from a
  // file: a negative count, or a block that cannot be had, is refused
  // ("E:qofPlugStateRec:n", false) and leaves them empty.
  // Frees the data block; length 0. True.
  virtual bool clearData();
  // A copy of n bytes as the data block.
  virtual bool setData(const unsigned char* bytes, int n);
  // Frees the values and their indexes; count 0. True.
  virtual bool clearArrays();
  // n values and n indexes, not yet set.
  virtual bool allocArrays(int n);

  int spare1;            // 0
  int portNumber;        // -1
  int channel;           // -1
  int plugNumber;        // -1
  qoStr uniqueId;
  int dataSum;           // 0: 16-bit byte sum of the data
  int spare2;            // 0
  int stateNumber;       // 0
  qoStr stateText;
  int valueCount;        // 0
  double* values;        // owned, valueCount values; none
  int* valueIndexes;     // owned, valueCount indexes; none
  int dataLength;        // 0
  unsigned char* data;   // owned; none
};
