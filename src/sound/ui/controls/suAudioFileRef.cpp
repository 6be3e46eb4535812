/*
 * Holds a reference to a wave file as a flag, a number and a path, and lets the user pick the path
 * in a file dialog. The dialogs change only the path, so the flag has to be set separately before
 * checkExists looks at the disk. File access and message boxes use the program-wide instance when
 * there is one, else a local object.
 */
#include "suAudioFileRef.h"

#include <cstdio>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoWin.h"

namespace {

// The file type of the dialogs: name and pattern, NUL-separated, with the
// closing NUL of the literal ending the list.
const char kWaveFilter[] = "ｵｰﾃﾞｨｵﾌｧｲﾙ (*.wav)\0*.wav\0";
const char kMissingText[] = "外部ファイルが見つかりません。";

// Shared by all references; null means the system's local time.
suAudioFileRef::Clock installedClock = nullptr;

HWND handleOf(qoWin* window) { return window ? window->hwnd : nullptr; }

// The program-wide file service, or one made for the call when there is
// none (it keeps no state).
template <class Fn>
bool withFileAccess(Fn fn) {
  if (qoFileAccess* access = qoFileAccess::instance()) return fn(*access);
  qoFileAccess local;
  return fn(local);
}

}  // namespace

suAudioFileRef::suAudioFileRef() : external(0), number(0) {}

suAudioFileRef::~suAudioFileRef() {}

bool suAudioFileRef::reset() {
  external = 0;
  path = "";
  number = 0;
  return true;
}

bool suAudioFileRef::copyFrom(const suAudioFileRef& other) {
  external = other.external;
  path = other.path;
  number = other.number;
  return true;
}

// Only builds the name and creates nothing. The folder comes without a closing backslash, since
// the name brings its own. Fields are zero-padded, so 09:05:07 ends in 090507; two calls within
// one second give the same name.
qoStr suAudioFileRef::newFileName(qoStr folder) {
  SYSTEMTIME now;
  if (installedClock) {
    installedClock(&now);
  } else {
    GetLocalTime(&now);
  }
  char name[64];
  snprintf(name, sizeof name, "\\new%04d%02d%02d%02d%02d%02d.wav", now.wYear, now.wMonth,
           now.wDay, now.wHour, now.wMinute, now.wSecond);
  return folder + name;
}

bool suAudioFileRef::chooseToOpen(qoWin* window, qoStr folder) {
  qoStr chosen;
  bool ok = withFileAccess([&](qoFileAccess& access) {
    return access.openFileByExtension(&chosen, handleOf(window), folder, "wav", kWaveFilter);
  });
  // A failed or cancelled dialog leaves the old path in place.
  if (!ok) return false;
  path = chosen;
  return true;
}

bool suAudioFileRef::chooseToSave(qoWin* window, qoStr folder) {
  qoStr chosen;
  bool ok = withFileAccess([&](qoFileAccess& access) {
    return access.saveFile(&chosen, handleOf(window), folder, path, "wav", kWaveFilter);
  });
  if (!ok) return false;
  path = chosen;
  return true;
}

bool suAudioFileRef::checkExists(qoWin* window) {
  // Without the flag the path is not looked at and no message appears.
  if (!isExternal()) return true;
  if (withFileAccess([&](qoFileAccess& access) { return access.exists(path); })) return true;
  if (qoMessageBox* boxes = qoMessageBox::instance()) {
    boxes->info(handleOf(window), kMissingText);
  } else {
    qoMessageBox local;
    local.info(handleOf(window), kMissingText);
  }
  return false;
}

bool suAudioFileRef::isExternal() const { return external != 0; }

bool suAudioFileRef::hasExternalFile() const { return isExternal(); }

// Returns the previous clock so that the caller can put it back; null returns to system time.
suAudioFileRef::Clock suAudioFileRef::installClock(Clock clock) {
  Clock before = installedClock;
  installedClock = clock;
  return before;
}
