#pragma once
// Named arrays of numbers that the item property list and the named groups
// of the text score readers keep, and the owning list of them.

#include "midiValueArray.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qofValueArray : public midiValueArray {
public:
  qofValueArray();
  ~qofValueArray() override;

  // False, nothing changed, when there is no array or the index is outside
  // 0 .. count - 1.
  virtual bool setValue(int index, int value);
  // n values copied from values; n of 0 or less leaves no array (true).
  virtual bool setValues(const int* source, int n);
  // 0 when there is no array or the index is outside it.
  virtual int value(int index) const;
  // The value as value / 128 and value % 128, both truncated toward zero
  // (negative for a negative value). True.
  virtual bool splitValue(int index, int* high, int* low) const;

  qoStr firstText;
  qoStr secondText;
};

class qofValueArrayList {
public:
  qofValueArrayList();
  qofValueArrayList(const qofValueArrayList&) = delete;
  qofValueArrayList& operator=(const qofValueArrayList&) = delete;
  // Clears the list.
  virtual ~qofValueArrayList();

  // Destroys every array and empties the list. True.
  virtual bool clear();
  // A new array of the two texts holding the one number, appended; none
  // when memory runs out.
  virtual qofValueArray* add(qoStr first, qoStr second, int number);
  // The first array whose texts equal both, byte for byte; none.
  virtual qofValueArray* find(qoStr first, qoStr second) const;

  qoPtrList<qofValueArray*> arrays;  // owned
};
