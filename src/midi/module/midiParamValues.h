#pragma once
// The current values of one value item (mdefParam) of a parameter set:
// as many as its value type counts ("n*16": 16, "n" or "t": 1), each
// starting at the item's initial value. A variable item is left out of
// the saved values until a dependency command or a page sets its export
// flag.

#include "midiValueArray.h"
#include "qoStr.h"

class mdefParam;

class midiParamValues : public midiValueArray {
public:
  midiParamValues();
  // Built from the item (none: no values).
  explicit midiParamValues(const mdefParam* item);
  ~midiParamValues() override;

  // Frees the values; count and kind 0. True.
  virtual bool release();
  // Item, default, flags, count, kind and a copy of the values; false
  // (logged) when the copy cannot be had.
  virtual bool copyFrom(const midiParamValues& other);
  // None (logged) when it cannot be made.
  virtual midiParamValues* clone() const;
  // The item's label and name; empty without an item.
  virtual qoStr label() const;
  virtual qoStr name() const;
  virtual int defaultValue() const;
  virtual bool setExport(bool flag);
  virtual bool isExport() const;
  // Every value the default; false without values.
  virtual bool resetToDefault();
  virtual bool setAll(int value);
  // False outside 0 .. count - 1.
  virtual bool set(int index, int value);
  // 0 outside.
  virtual int get(int index) const;
  virtual bool setAllOffset(int value, int offset);
  virtual bool setOffset(int index, int value, int offset);
  virtual int getOffset(int index, int offset) const;

  const mdefParam* item;  // not owned
  int countKind;          // 1 numbers ("n"), 2 text ("t" with a count), 0 other
  int initial;            // the item's initial value
  unsigned char optional;
  unsigned char exported;
};
