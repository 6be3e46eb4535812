#pragma once
// The instrument installer the program entry asks first: a command line
// that names one instrument package runs only the installer, which reads
// the package's header, asks once and copies the file into its place in
// the preset tree. The destination comes from the package itself, so it is
// checked to lie inside its preset folder before anything is created.
// Interface thread only; boxes go through qoMessageBox (its answerers).

#include "qoFileAccess.h"
#include "qoStr.h"
#include "suInstId.h"
#include "suPresetStore.h"

struct HINSTANCE__;

class suInstaller {
public:
  // Answers of install.
  static const int kInstalled = 0;
  static const int kDeclined = 1;
  static const int kAlreadyInstalled = 2;
  static const int kNoSpace = 5;
  static const int kNoName = 6;
  static const int kNoPath = 7;
  static const int kUnreadable = 8;
  static const int kWrongKind = 9;
  static const int kOutsideFolder = 10;
  static const int kCopyFailed = 11;

  suInstaller();
  virtual ~suInstaller();

  // True for the installable kinds (vqsinst, vqswork, zqinst, zqwork,
  // zqainst, zqawork), any case, without the dot.
  virtual bool acceptsKind(qoStr extension);
  // 2 when the package already lies in destFolder (or below it), else 0.
  virtual int checkAlreadyInstalled(qoStr destFolder);
  // The yes/no question naming the instrument, its kind and destination:
  // 0 yes, 1 no.
  virtual int confirmInstall(qoStr destination);
  // 0 for a missing file or a yes to the overwrite question, 1 for no.
  virtual int confirmOverwrite(qoStr path);
  // 0 when the folder of path exists or is made after a yes; 1 for no;
  // 11 when making it fails.
  virtual int ensureFolder(qoStr path);
  // The package becomes the file at destination through a temporary file
  // beside it, so a failure (11) keeps a file already there; a progress
  // window shows for 1000 ms (qoWaitMs). 0 copied.
  virtual int copyPackage(qoStr source, qoStr destination);
  // 0 when the record's space, folder and name hold no "..", ":", "/" or
  // leading "\" and its installed path lies inside its preset folder once
  // made absolute; else 10.
  virtual int checkDestination();
  virtual int installInstalledKind();
  virtual int installWorkKind();

  // True when the command line, surrounding double quotes removed, names a
  // package of an installable kind with a non-empty file title; the path
  // and the owner are kept.
  virtual bool prepare(HINSTANCE__* instance, qoStr commandLine);
  // 0 installed, 1 declined, 2 already installed, else the error code of
  // the table above.
  virtual int install();

  HINSTANCE__* owner;
  qoStr packagePath;
  suInstId instId;
  suPresetStore store;
  qoFileAccess files;

private:
  // The steps both kinds share; withSpace adds the installed kind's check.
  int installSteps(bool withSpace);
};
