#pragma once
// The instrument installer the program entry asks first: a command line
// that names one instrument package runs only the installer.

#include "qoStr.h"

struct HINSTANCE__;

class suInstaller {
public:
  suInstaller();
  virtual ~suInstaller();
  // True when the command line, surrounding double quotes removed, names a
  // package of an installable kind (vqsinst, vqswork, zqinst, zqwork,
  // zqainst, zqawork) with a non-empty file title; the path is kept.
  virtual bool prepare(HINSTANCE__* instance, qoStr commandLine);
  // 0 installed, 1 nothing to report, 2 already installed, else an error
  // number. Installing packages comes with the package records; until
  // then nothing is installed and there is nothing to report: 1.
  virtual int install();

  qoStr packagePath;
};
