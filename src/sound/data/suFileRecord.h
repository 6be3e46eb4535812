#pragma once
// One instrument file found in the preset tree: the place it was listed
// under (space and folder of the preset list's entry), that entry's kind
// and the file's full path. The instrument information list fills plain
// lists of them and empties them with clearList.

#include "qoStr.h"

class suFileRecord {
public:
  suFileRecord();
  virtual ~suFileRecord();

  qoStr space;
  qoStr folder;
  int kind;  // 1 work, 2 installed
  qoStr path;
};
