#pragma once
// One installation after the user confirmed the page: copies and checks
// the package's files, registers the extensions, places the uninstaller
// with its uninstall entry, replaces the start-menu folder and the desktop
// shortcuts, and answers one result number (0 success; the table below).
// Runs on the interface thread; one pending window message is dispatched
// per copied entry, so the progress window repaints and takes its close
// request, which stops the copy with 1. Nothing is undone on failure.
//
// Results: 1 cancelled, 10 no progress window, 12 empty product key, 15
// empty source or install folder, 16 empty destination, 17 a folder cannot
// be made, 18 a file cannot be copied, 19 a copy cannot be opened, 20 its
// size is wrong, 21 its checksum is wrong, 22 the uninstaller cannot be
// copied, 23 an association cannot be registered, 24 an extension cannot be
// recorded, 26 no start-menu folder, 28 a start-menu shortcut cannot be
// made, 29 no desktop folder, 30 a desktop shortcut cannot be made, 32 it
// cannot be recorded, 34 no registry root for the scope, 37 the uninstall
// entry or its "UninstallString" cannot be written, 42 the install folder
// cannot be recorded.

#include <windows.h>

#include "qoStr.h"

class qocFileEntry;
class qocFileGroup;
class qocInstallOptions;
class qocSetup;
class qowProgress;

class qocInstallJob {
public:
  qocInstallJob();
  qocInstallJob(const qocInstallJob&) = delete;
  qocInstallJob& operator=(const qocInstallJob&) = delete;

  virtual int copyFiles(HWND owner);
  // position is shared by every nesting level of one group.
  virtual int copyFolder(HWND owner, qoStr source, qoStr destination, qocFileGroup* group,
                         int& position);
  virtual int copyFile(HWND owner, qoStr sourceFolder, qoStr destinationFolder,
                       qocFileEntry* entry);
  virtual int registerUninstaller(HWND owner);
  virtual int registerExtensions(HKEY root);
  virtual int createStartMenu(HWND owner);
  virtual int createDesktopShortcuts(HWND owner);
  virtual int run(HWND owner);
  virtual ~qocInstallJob();
  // Modes 1 and 2 show the progress window (titled with the setup's window
  // title, owned by owner, shown without activation) for the run.
  virtual int install(HINSTANCE instance, HWND owner, qowProgress* progress, qocSetup* setup,
                      qocInstallOptions* options, qoStr installFolder, qoStr packageFolder);

  // "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\" + pk.
  static qoStr uninstallKey(qoStr pk);

  qowProgress* progress;       // not owned
  qocSetup* setup;             // not owned
  qocInstallOptions* options;  // not owned
  qoStr installFolder;
  qoStr packageFolder;
  qoStr setupFolder;           // package folder + "\setup"
  qoStr sourcePath;            // of the file being copied, for the copy-failed box
  qoStr destinationPath;
  bool associationsTouched;

private:
  void status(const char* text);
};
