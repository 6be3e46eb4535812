#pragma once
// A fixed-size table of string values addressed by index 0 .. count - 1.

#include "qoStr.h"

class qoStrTable {
public:
  qoStrTable();
  qoStrTable(const qoStrTable&) = delete;
  qoStrTable& operator=(const qoStrTable&) = delete;
  virtual ~qoStrTable();

  // Destroys every value; count 0.
  virtual bool clear();
  // Clears, then makes n null values (none for n <= 0).
  virtual bool setCount(int n);
  // Stores a copy; false and nothing changed outside 0 .. count - 1.
  virtual bool set(int index, qoStr value);
  // A copy; outside 0 .. count - 1 an empty (not null) value.
  virtual qoStr get(int index) const;
  // "<index>.<text>;" for every non-empty value from index 1 on (index 0
  // never takes part); the empty text when there is none.
  virtual qoStr join() const;

private:
  qoStr* values;
  int count;
};
