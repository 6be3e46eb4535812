#pragma once
// The path service: the install folder, the user's home folder and the
// sound source's folder, and the folder of every folder kind (0..35; see
// folder) on the install side (system true) or the user side. One
// program-wide instance (createGlobal, instance()).

#include "qoStr.h"

class qoaPath {
public:
  // The folder of the interface bitmaps ("\system\image").
  static const int kImageFolder = 2;

  qoaPath();
  qoaPath(const qoaPath&) = delete;
  qoaPath& operator=(const qoaPath&) = delete;

  virtual ~qoaPath();
  // Stores the sound source's user folder; true.
  virtual bool setSoundFolder(qoStr folder);
  // The folder of a kind; empty when its base folder is empty. Kinds
  // outside 0..35 give the install folder.
  virtual qoStr folder(int kind, bool system);
  // folder + "\" + name (the backslash also after an empty folder).
  virtual qoStr path(int kind, qoStr name, bool system);
  // Kind 10 on the user side.
  virtual qoStr configFolder();
  // 0035.zkw-def in the config folder; empty when that folder is empty.
  virtual qoStr defaultSoundEnvFile();

  static qoaPath* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoStr installFolder;  // without a trailing backslash
  qoStr homeFolder;     // the user environment's root
  qoStr soundFolder;    // empty until set
};
