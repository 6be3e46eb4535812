#pragma once
// Backup copies of score files as they are opened: the file goes into the
// backup folder (folder kind 27, user side) as "<stamp>_<file title>.bak",
// where the stamp is the 14-digit save time the file carries, so that each
// saved state of a score is kept once. A stamp that is not fourteen ASCII
// digits is the time now (none: fourteen zeros), and the title is made a
// safe name (qoFileName), so no copy lands outside the folder. The folder is thinned to the
// settings' backup limit. A file of the folder whose title has "_" at byte
// 14 counts as such a copy; other files are never deleted. Made for one
// use; holds nothing.

#include "qoStr.h"

template <class T>
class qoPtrList;
typedef qoPtrList<qoStr> qoStrList;

class qocAutoBackup {
public:
  qocAutoBackup();
  qocAutoBackup(const qocAutoBackup&) = delete;
  qocAutoBackup& operator=(const qocAutoBackup&) = delete;

  virtual ~qocAutoBackup();
  // Whether the file at path (saved at stamp; empty: fourteen zeros) is to
  // be copied now: never for a ".bak" file; otherwise true unless the
  // newest copy of the same file title carries the same stamp. Thins the
  // folder to the backup limit first.
  virtual bool needsBackup(qoStr path, qoStr stamp);
  // Copies the file into the backup folder, creating the folder when
  // missing and replacing a copy of the same name. True also when no copy
  // could be made (the score stays open); that writes an error line to the
  // trace log.
  virtual bool makeBackup(qoStr path, qoStr stamp);
  // Deletes the copies from position keep of the list on (newest first),
  // and takes them out of the list; other files stay in place and count
  // toward keep. True.
  virtual bool prune(qoStrList* list, int keep);
};
