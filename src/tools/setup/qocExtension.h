#pragma once
// A file extension the installer registers: the class key under
// "Software\Classes\" it points to and the program that opens it.

#include "qoStr.h"

class qocExtension {
public:
  qocExtension();
  virtual ~qocExtension();

  qoStr typeName;   // the class key's name
  qoStr extension;  // without the dot
  qoStr program;    // relative to the install folder
  int iconIndex;
  int modeFilter;   // 0 every install mode, else only that one
};
