#pragma once

#include <windows.h>

#include <cstdint>

#include "qoStr.h"

class qoWin;

// Where a wave of the built-in sound source lives when it is kept in an
// outside WAVE file: the flag, the file's full path and a number its owners
// keep with it. Offers the file operations the sound windows need for such
// a wave (a fresh name, the open and save dialogs, the check that the file
// is still there) through the program's file-access and message services.
// The audio layer's import request derives from it. Interface thread only.
class suAudioFileRef {
public:
  // Fills the local time newFileName uses; a test installs a fixed one.
  typedef void (*Clock)(SYSTEMTIME* now);

  suAudioFileRef();
  virtual ~suAudioFileRef();

  // Not external, no path, number 0.
  virtual bool reset();
  virtual bool copyFrom(const suAudioFileRef& other);
  // folder + "\new" + the local time as YYYYMMDDhhmmss + ".wav"; the
  // folder is taken as it stands (a trailing backslash stays). The
  // reference is not changed.
  virtual qoStr newFileName(qoStr folder);
  // The open dialog for ".wav" files over the window, starting in the
  // folder; the chosen file becomes the path. False (path kept) on cancel.
  virtual bool chooseToOpen(qoWin* window, qoStr folder);
  // The save dialog, offering the current path; the confirmed file becomes
  // the path. False (path kept) on cancel.
  virtual bool chooseToSave(qoWin* window, qoStr folder);
  // True when the wave is not external (the disk is not asked) or its file
  // exists; else "外部ファイルが見つかりません。" in an information box over the
  // window and false. Path and flag are kept so the file can be found later.
  virtual bool checkExists(qoWin* window);
  virtual bool isExternal() const;
  // The same question in a second form.
  virtual bool hasExternalFile() const;

  // Makes clock the source of newFileName's time (null: GetLocalTime);
  // answers the one installed before.
  static Clock installClock(Clock clock);

  int32_t external;  // 0: held in the instrument; 1: in the outside file
  qoStr path;
  int32_t number;    // kept for the owners; not read here
};
