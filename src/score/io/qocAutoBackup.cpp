#include "qocAutoBackup.h"

#include <cstring>

#include "qoFileAccess.h"
#include "qoFileName.h"
#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoaPath.h"
#include "qoaSettings.h"

static const char* const kNoStamp = "00000000000000";
static const int kStampLength = 14;

// The user side of the backup folder; empty without a path service or a
// home folder, and then no copy is listed, thinned or made: an empty folder
// would put them at the root of the drive.
static qoStr backupFolder() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(27, false) : qoStr("");
}

// Byte-wise, unsigned, descending: every copy starts with its stamp, so the
// newest comes first.
static int compareBackupNames(const void* a, const void* b) {
  return -qoFindFile::compareNames(a, b);
}

// A copy's title is its stamp, "_" and the file title of the original.
static bool isBackupTitle(qoStr title) {
  return title.length() > kStampLength && title.charAt(kStampLength) == '_';
}

// The stamp comes from the file and becomes part of the copy's name: only
// fourteen ASCII digits stand as they are. No stamp is fourteen zeros; any
// other text, which could name another folder, gives way to the time now.
static qoStr backupStamp(qoStr stamp) {
  if (stamp.length() == 0) return kNoStamp;
  if (stamp.length() != kStampLength) return timestampText();
  for (int i = 0; i < kStampLength; ++i) {
    char c = stamp.charAt(i);
    if (c < '0' || c > '9') return timestampText();
  }
  return stamp;
}

qocAutoBackup::qocAutoBackup() {}

qocAutoBackup::~qocAutoBackup() {}

bool qocAutoBackup::needsBackup(qoStr path, qoStr stamp) {
  // An opened backup is not backed up again.
  if (path.extension() == "bak") return false;
  stamp = backupStamp(stamp);
  // The path may come from the recent files or the command line, where a
  // title such as "a/../../x" would lead the copy out of the folder.
  qoStr title = safeFileTitle(path);
  qoStr folder = backupFolder();
  qoStrList list;
  if (folder.length() > 0) {
    qoFindFile finder;
    finder.listFiles(&list, folder, "*.*");
  }
  list.sort(compareBackupNames);
  qoaSettings* settings = qoaSettings::instance();
  int keep = settings ? settings->backupLimit : 10;
  // The setting ranges over 10..100; a damaged value must not empty the
  // backup folder (0) or let it grow without bound.
  if (keep < 10) keep = 10;
  if (keep > 100) keep = 100;
  if (list.count() >= keep) prune(&list, keep);
  for (int i = 0; i < list.count(); ++i) {
    qoStr name = list.get(i).fileTitle();
    if (!isBackupTitle(name) || name.from(kStampLength + 1) != title) continue;
    return name.left(kStampLength) != stamp;
  }
  return true;
}

bool qocAutoBackup::makeBackup(qoStr path, qoStr stamp) {
  stamp = backupStamp(stamp);
  qoStr folder = backupFolder();
  // The score stays open either way; the log line keeps a missing backup
  // from going unnoticed.
  if (folder.length() == 0) {
    traceLog("E:%s:%d\n", "qocAutoBackup", 1);
    return true;
  }
  qoFileAccess files;
  if (!files.folderExists(folder)) files.createFolderPath(folder);
  if (!files.copyFile(folder + "\\" + stamp + "_" + safeFileTitle(path) + ".bak", path)) {
    traceLog("E:%s:%d\n", "qocAutoBackup", 2);
  }
  return true;
}

bool qocAutoBackup::prune(qoStrList* list, int keep) {
  if (!list) return true;
  qoFileAccess files;
  for (int i = list->count() - 1; i >= keep && i >= 0; --i) {
    if (!isBackupTitle(list->get(i).fileTitle())) continue;
    files.deleteFile(list->get(i));
    list->removeAt(i);
  }
  return true;
}
