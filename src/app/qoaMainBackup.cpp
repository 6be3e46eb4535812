// The user backup of the application object.
#include <windows.h>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qocBackupFileEntry.h"
#include "qocBackupFileList.h"
#include "qocFile.h"
#include "qocScore.h"
#include "qowMain.h"

static const int kUserBackupFolder = 28;

// The backup failed: shown with the numbered file's path and logged.
static bool backupFailed(HWND__* owner, qoStr path) {
  qoMessageBox plain;
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &plain;
  boxes->createFailed(owner, path);
  traceLog("E:%s:%d\n", "qoaMain", 735);
  return false;
}

bool qoaMain::runBackup(HWND__* owner) {
  qoaPath* paths = qoaPath::instance();
  qocScore* score = qocScore::instance();
  qocFile* file = qocFile::instance();
  if (!paths || !score || !file) return false;
  qoFileAccess files;
  qoStr folder = paths->folder(kUserBackupFolder, false);
  if (!files.folderExists(folder) && !files.createFolderPath(folder)) return backupFailed(owner, folder);

  qocBackupFileList list;
  qocBackupFileEntry* entry = list.newEntry();
  if (!entry) return false;
  qoStr path = paths->path(kUserBackupFolder, entry->fileName(), false);
  // With twenty backups the new one takes the oldest one's number: the
  // score service writes a new file beside it that replaces it only when
  // whole, so that file and the index stay after a failure.
  backupRunning = true;
  bool refused = false;
  bool written = file->writeScore(nullptr, path, score, &refused);
  backupRunning = false;
  if (!written) return backupFailed(owner, path);
  if (!list.save()) return backupFailed(owner, path);
  qowMain* window = qowMain::instance();
  if (window) window->showMessage("バックアップが完了しました。");
  return true;
}
