#pragma once
// A block of numbers with its count, the base of the named value arrays
// that module parameters and the score readers keep.

class midiValueArray {
public:
  midiValueArray();
  midiValueArray(const midiValueArray&) = delete;
  midiValueArray& operator=(const midiValueArray&) = delete;
  virtual ~midiValueArray();

  // Frees the values; count 0. True.
  virtual bool clearValues();
  // Drops the old values, then n values not yet set; n of 0 or less leaves
  // no block (true), a block that cannot be had is logged and false.
  virtual bool allocValues(int n);

  int* values;  // owned; none
  int count;    // 0
};
