#include "qocAutoBackup.h"

#include <cstring>

#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoTrace.h"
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

qocAutoBackup::qocAutoBackup() {}

qocAutoBackup::~qocAutoBackup() {}

bool qocAutoBackup::needsBackup(qoStr path, qoStr stamp) {
  // An opened backup is not backed up again.
  if (path.extension() == "bak") return false;
  if (stamp.length() == 0) stamp = kNoStamp;
  qoStr title = path.fileTitle();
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
  if (stamp.length() != kStampLength) stamp = kNoStamp;
  qoStr folder = backupFolder();
  // The score stays open either way; the log line keeps a missing backup
  // from going unnoticed.
  if (folder.length() == 0) {
    traceLog("E:%s:%d\n", "qocAutoBackup", 1);
    return true;
  }
  qoFileAccess files;
  if (!files.folderExists(folder)) files.createFolderPath(folder);
  if (!files.copyFile(folder + "\\" + stamp + "_" + path.fileTitle() + ".bak", path)) {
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
