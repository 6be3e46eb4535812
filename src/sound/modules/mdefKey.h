#pragma once
// One key of a program's key list (a drum set's sounds): its MIDI note,
// the text shown for it and its name.

#include "qoStr.h"

class mdefKey {
public:
  mdefKey();
  mdefKey(int note, qoStr display, qoStr name);
  mdefKey(const mdefKey&) = delete;
  mdefKey& operator=(const mdefKey&) = delete;

  virtual ~mdefKey();
  // Note and both texts of other; true.
  virtual bool assign(const mdefKey& other);
  // A new key holding this one's values; none (logged) when it cannot be
  // made.
  virtual mdefKey* clone() const;

  int note;
  qoStr display;
  qoStr name;
};
