#pragma once
// The uninstaller's job: the product key it was started with, what the
// installer recorded under that key, the wizard window and the removal of
// the installation (the install folder's tree, associations, start-menu
// folder, desktop shortcuts, product key, uninstall entry, in that order).
// Operations that can fail answer a result code, 0 for success:
//   1 closed or cancelled, 4 the window refused the job, 10 no window,
//   12 no product key name (or one holding "\"), 39 no uninstall entry,
//   40 no product registry key, 41 it cannot be deleted, 42 no install
//   folder, 43 a listed path outside the install folder (or reached
//   through a link), 44 an install folder that must not be removed
//   (isRemovableRecordedFolder: neither the product's folder nor the one
//   the installer's options record names, a link on its way, a system
//   folder), 45 a file that cannot be deleted, 46 the walk
//   was given an empty folder.

#include <windows.h>

#include "qo01uninstall.h"
#include "qoStr.h"
#include "qocFileGroup.h"
#include "qocInstallOptions.h"
#include "qocSetup.h"

class qoWin;
class qowInsSts;

class qoaUninstall {
public:
  qoaUninstall();
  qoaUninstall(const qoaUninstall&) = delete;
  qoaUninstall& operator=(const qoaUninstall&) = delete;

  // Empties list, then scanFolder of the install folder.
  virtual int collectFolder(qocFileGroup& list);
  // Appends the entries below folder in enumeration order: 1 name for a
  // file, 2 name ... 3 "" around a subfolder's entries. A folder link
  // (reparse point) is a kind-1 entry, never entered. A folder that cannot
  // be searched adds nothing.
  virtual int scanFolder(qocFileGroup& list, qoStr folder);
  // The folder checked again (44 when it is now refused), collectFolder,
  // the bar's total, removeListed from index 0, then the install folder
  // itself when it is empty.
  virtual int removeInstallFolder();
  // Walks the list from index (advanced past what it handles) in folder;
  // one pending message is handled before each entry, and a cancel seen
  // then answers 1 with that entry untouched. A kind-3 entry removes folder
  // (only when empty) and answers 0.
  virtual int removeListed(qocFileGroup& list, qoStr folder, int& index);
  // folder + "\" + name becomes the current file path; 43 when it does not
  // begin with the install folder or a folder on the way from there is now
  // a link, 45 when it cannot be deleted. A folder link is removed as a
  // link (what it points to stays); its failure is not reported.
  virtual int deleteListedFile(qoStr folder, qocFileEntry* entry);
  virtual ~qoaUninstall();
  // The product key name: the command line without enclosing '"'. 0.
  virtual int init(HINSTANCE instance, const char* commandLine);
  // Reads the uninstall entry's texts and the install folder; the folder
  // is checked here, before any window, so a refused one touches nothing.
  virtual int readUninstallEntry();
  // Every removal step in order; status and bar show the progress.
  virtual int uninstall(HWND owner, qoWin* status, qowInsSts* bar);
  // "SOFTWARE\" + name under HKEY_LOCAL_MACHINE with all below it: 0 or 41.
  virtual int removeProductKey();
  // The uninstall entry, then SHCNE_ASSOCCHANGED: 0, or 12 without a name.
  virtual int removeUninstallEntry();

  HINSTANCE instance;
  qoStr installFolder;
  // The install folder the installer's options record names (read with the
  // entry; empty without the record): a folder not named as the product's
  // is removed only when it is this one.
  qoStr recordedFolder;
  qo01uninstall window;
  qocSetup setup;
  qocInstallOptions options;
  qocFileGroup removalList;
  qoWin* statusText;    // not owned; set by uninstall
  qowInsSts* progress;  // not owned; set by uninstall
  bool running;
  bool cancelRequested;
  qoStr currentFilePath;
  int resultCode;

private:
  bool showStatus(qoStr text);
};

// "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\" + name.
qoStr uninstallEntryKey(qoStr name);
// Deletes the uninstall entry under HKEY_LOCAL_MACHINE (its answer is not
// used): 0, or 12 for an empty name.
int deleteUninstallEntryKey(qoStr name);
// An error box with the program's caption; no owner when owner is null.
bool showUninstallError(HWND owner, qoStr text);
// "アンインストールに失敗しました。ERR (code)".
bool showUninstallFailure(HWND owner, int code);
// init, readUninstallEntry, the window and its message loop: the job's
// result code, or the code that stopped it before the window.
int runUninstaller(HINSTANCE instance, const char* commandLine, qoaUninstall& job);
// The box for code (none for 1), without an owner: the main window is gone
// by now. The exit code: 0 for 0 and 1, else 1.
int reportUninstallResult(qoaUninstall& job, int code);
