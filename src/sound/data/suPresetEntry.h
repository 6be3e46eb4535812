#pragma once
// One preset shown by the workstation's preset list, which owns it: the
// preset's kind and three texts the list fills from the preset it shows.

#include "qoStr.h"

class suPresetEntry {
public:
  suPresetEntry();
  virtual ~suPresetEntry();

  int number;  // the kind: 1 work, 2 installed; 0 by default
  qoStr text1;  // the space
  qoStr text2;  // the folder
  qoStr text3;  // the path
};
