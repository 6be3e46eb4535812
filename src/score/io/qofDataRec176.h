#pragma once
// A plug-in parameter set (record kind 176): a program's parameters by
// index and its state chunk. Fields keep the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec176 : public qoDataRecord {
public:
  static constexpr int kKind = 176;

  qofDataRec176();
  qofDataRec176(const qofDataRec176&) = delete;
  qofDataRec176& operator=(const qofDataRec176&) = delete;
  ~qofDataRec176() override;
  qoDataRecord* clone() const override;
  // Drops the parameters and the chunk, then number (u16), program (u16),
  // name, the chunk (a 4-byte length and the bytes), the parameter count
  // (i32) and per parameter an index (i32) and a value (f64). A count
  // below 0, or above what the bytes left can hold, reads no parameters
  // and fails the stream (its code 10) instead of allocating. True.
  bool read(qoFsFmt& stream) override;
  // Program, name, the parameters when the other has arrays and the chunk
  // when the other has one longer than 0; the number stays. False (with
  // the receiver emptied) when memory runs out.
  virtual bool assign(const qofDataRec176& other);
  // No arrays, count 0; true.
  virtual bool clearParameters();
  // Both arrays for count parameters, contents unset until filled; count
  // 0 or below leaves none. False when memory runs out.
  virtual bool allocParameters(int count);
  // No chunk, length 0; true.
  virtual bool clearChunk();
  // A copy of length bytes; length 0 or below leaves none. False when
  // memory runs out.
  virtual bool setChunk(const unsigned char* bytes, int length);

  int number;
  int program;
  qoStr name;
  int paramCount;       // 0
  double* paramValues;  // owned, paramCount values; none without parameters
  int* paramIndices;    // owned, paramCount indices
  int chunkLength;      // 0
  unsigned char* chunk; // owned; none without chunk
};
