#pragma once
// The installer's application object: the package folder it was started
// in, the install bases and folder the page edits, the frame and progress
// windows, the page's pictures, the setup data, the install options and
// the install job. runInstaller makes one on its stack and runs the
// installer until its frame ends.

#include <windows.h>

#include "qoStr.h"
#include "qocInstallJob.h"
#include "qocInstallOptions.h"
#include "qocSetup.h"
#include "qocSetupStyle.h"
#include "qowConfigFrame.h"
#include "qowProgress.h"

class qoCtrl;

class qoaInstall {
public:
  qoaInstall();
  qoaInstall(const qoaInstall&) = delete;
  qoaInstall& operator=(const qoaInstall&) = delete;
  virtual ~qoaInstall();
  // An error box; true.
  virtual bool showError(HWND owner, qoStr text);
  // "インストーラの起動に失敗しました。..." with the number as four digits; true.
  virtual bool showStartFailure(HWND owner, int number);
  // The package folder (the current folder) and the page's pictures; false
  // when a picture is missing.
  virtual bool start(HINSTANCE instance, const char* commandLine);
  // Saves the options, reads them back, shows the start in status and runs
  // the install job: its result, or 12 / 35 from the save, 36 when the
  // saved options cannot be read.
  virtual int runSetup(HWND owner, qoCtrl* status);
  // The install folder of the page's mode: base (without trailing "\") +
  // "\" + product folder name in modes 1 and 2, the package folder in mode 3.
  virtual bool updateInstallFolder();

  HINSTANCE instance;
  qoStr packageFolder;
  qoStr sourceFolder;
  qoStr setupFolder;
  qoStr mode1Base;  // default: the Program Files folder
  qoStr mode2Base;  // default: the drive of the Windows folder
  qoStr currentBase;
  qoStr installFolder;
  qowConfigFrame frame;
  qowProgress progress;
  qocSetupStyle style;
  qocSetup setup;
  qocInstallOptions options;
  qocInstallJob job;
  bool busy;
};

// The installer from start to end: false (exit code 1) after a start
// failure, shown in a box with its number.
bool runInstaller(HINSTANCE instance, const char* commandLine);
