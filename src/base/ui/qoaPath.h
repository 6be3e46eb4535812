#pragma once
// The path service: the install folder, the user's home folder and the
// sound source's folder, and the folder of every folder kind (0..35,
// qoaFolderKind.h) on the install side (system true) or the user side. One
// program-wide instance (createGlobal, instance()).
//
// init decides whether the program can run: the install folder (the running
// program's, or that of the program named qomva the command line's file
// type opens with), the document root "\Zkw Personal" on the desktop's
// drive, which only the user-environment tool makes, and the home folder
// from the start-up environment record (qoUserPath), the default one below
// the document root created when missing. A failure is shown as an install
// error (qoErrorNumber, letter I) and answers false. The product name comes
// from qoaPathProduct. Log tag "qoaPath". Interface thread.

#include "qoFileAccess.h"
#include "qoStr.h"

struct HINSTANCE__;

class qoaPath {
public:
  qoaPath();
  qoaPath(const qoaPath&) = delete;
  qoaPath& operator=(const qoaPath&) = delete;

  virtual ~qoaPath();
  // Once, right after construction, with the raw command line. Registers
  // the texts of install errors 4, 5 and 7; those of 8, 10 and 11 are the
  // program entry's. True when the install folder, the document root and
  // the home folder all exist afterwards.
  virtual bool init(HINSTANCE__* instance, qoStr commandLine);
  // The running program's folder.
  virtual qoStr programFolder();
  // The home folder of the start-up environment record; an empty record is
  // first given the personal folder of the window's desktop drive + "\" +
  // the product name (not created here). Empty after an install error (17
  // the record cannot be written, 9 it stays empty).
  virtual qoStr userHome(HWND window);
  // Stores the sound source's user folder; true.
  virtual bool setSoundFolder(qoStr folder);
  // The folder of a kind; empty when its base folder is empty. Kinds
  // outside 0..35 give the install folder.
  virtual qoStr folder(int kind, bool system);
  // folder + "\" + name (the backslash also after an empty folder).
  virtual qoStr path(int kind, qoStr name, bool system);
  // The module folder (kind 16) + "\" + name.
  virtual qoStr moduleFile(qoStr name, bool system);
  // The module's user-side file path + "\preset-" + presetKind.
  virtual qoStr modulePresetFolder(qoStr module, qoStr presetKind);
  // The preset folder (kind 19) + "\" + group + "\preset-" + presetKind.
  virtual qoStr presetFolder(qoStr group, qoStr presetKind);
  // Kind 10 on the user side.
  virtual qoStr configFolder();
  // 0035.zkw-def in the config folder; empty when that folder is empty.
  virtual qoStr defaultSoundEnvFile();
  // The sound environment to load: of the config folder's "NNNN.zkw-def"
  // files the one with the highest name whose title reads as at most 35
  // (a title without digits reads as 0); else "default.zkw" there, present
  // or not. Empty when the config folder is empty.
  virtual qoStr soundEnvFile();

  static qoaPath* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // Kept for the start-up window; no path depends on it.
  HINSTANCE__* moduleInstance;
  qoStr installFolder;  // without a trailing backslash
  qoStr homeFolder;     // the user environment's root
  qoStr soundFolder;    // empty until set
  qoFileAccess files;
};
