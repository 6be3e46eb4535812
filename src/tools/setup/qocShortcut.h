#pragma once
// A shortcut of the start menu or the desktop: the link file's title and
// the program it starts. Number and link path serve the installer's record
// of the links it made.

#include "qoStr.h"

class qocShortcut {
public:
  qocShortcut();
  virtual ~qocShortcut();

  qoStr title;     // the link file's name without ".lnk"
  qoStr target;    // relative to the install folder
  int number;
  qoStr linkPath;
  int modeFilter;  // 0 every install mode, else only that one
};
