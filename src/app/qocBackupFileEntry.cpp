/*
 * Keeps a backup's date and time as decimal integers and cuts them into text by division and
 * remainder.
 */
#include "qocBackupFileEntry.h"

#include "qoValueText.h"

qocBackupFileEntry::qocBackupFileEntry() : number(0), date(0), time(0) {}

qocBackupFileEntry::~qocBackupFileEntry() {}

bool qocBackupFileEntry::stampNow() {
  dateTimeNumbers(&date, &time);
  return true;
}

qoStr qocBackupFileEntry::fileName() {
  return strFormat("%04d.bak", number);
}

qoStr qocBackupFileEntry::dateText() {
  return strFormat("%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
}

// Zero padding restores early hours: 90507 gives "09:05:07".
qoStr qocBackupFileEntry::timeText() {
  return strFormat("%02d:%02d:%02d", time / 10000, time / 100 % 100, time % 100);
}
