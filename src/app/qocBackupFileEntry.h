#pragma once
// One user backup of the score: its number (the backup file "%04d.bak" in
// the user backup folder, folder kind 28) and the local date and time it was
// taken, as the index "index.txt" records them (qocBackupFileList).

#include "qoStr.h"

class qocBackupFileEntry {
public:
  qocBackupFileEntry();
  qocBackupFileEntry(const qocBackupFileEntry&) = delete;
  qocBackupFileEntry& operator=(const qocBackupFileEntry&) = delete;

  virtual ~qocBackupFileEntry();
  // date and time from the local clock (19700101 and 0 when it cannot be
  // read); true.
  virtual bool stampNow();
  // "%04d.bak" with the number.
  virtual qoStr fileName();
  // "2023-09-22" for 20230922.
  virtual qoStr dateText();
  // "10:11:12" for 101112.
  virtual qoStr timeText();

  int number;  // 0..19 in practice
  int date;    // yyyymmdd
  int time;    // hhmmss
};
