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

  int note;
  qoStr display;
  qoStr name;
};
