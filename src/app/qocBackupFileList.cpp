#include "qocBackupFileList.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "qoFileSafeWrite.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoaPath.h"
#include "qocBackupFileEntry.h"

static const int kMostBackups = 20;

// The index in the user backup folder; empty without a path service.
static qoStr indexPath() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->path(28, "index.txt", false) : qoStr("");
}

// Newest first: later date, then later time. Compared, not subtracted, so
// that numbers from a damaged index cannot overflow.
static int compareEntries(const void* a, const void* b) {
  const qocBackupFileEntry* x = *(const qocBackupFileEntry* const*)a;
  const qocBackupFileEntry* y = *(const qocBackupFileEntry* const*)b;
  if (x->date != y->date) return y->date > x->date ? 1 : -1;
  if (x->time != y->time) return y->time > x->time ? 1 : -1;
  return 0;
}

qocBackupFileList::qocBackupFileList() {}

qocBackupFileList::~qocBackupFileList() {
  clear();
}

bool qocBackupFileList::clear() {
  for (int i = 0; i < entries.count(); ++i) delete entries.get(i);
  entries.clear();
  return true;
}

bool qocBackupFileList::load() {
  clear();
  qoStr path = indexPath();
  FILE* file = path.length() ? fopen(path.text(), "r") : nullptr;
  if (!file) return false;
  char line[1024];
  while (fgets(line, sizeof line, file)) {
    qoStr field;
    const char* pos = readField(line, &field);
    if (field.length() == 0) continue;
    qocBackupFileEntry* entry = new (std::nothrow) qocBackupFileEntry();
    if (!entry) break;
    entry->number = (int)strtol(field.text(), nullptr, 10);
    pos = readField(pos, &field);
    entry->date = (int)strtol(field.text(), nullptr, 10);
    readField(pos, &field);
    entry->time = (int)strtol(field.text(), nullptr, 10);
    int before = entries.count();
    entries.append(entry);
    if (entries.count() == before) {
      delete entry;
      break;
    }
  }
  entries.sort(compareEntries);
  fclose(file);
  return true;
}

bool qocBackupFileList::save() {
  qoStr path = indexPath();
  // CR LF line ends, as the index has always had; written whole or not at
  // all, so a failure keeps the index that names the backups there.
  qoStr text;
  for (int i = 0; i < entries.count(); ++i) {
    qocBackupFileEntry* entry = entries.get(i);
    char line[64];
    snprintf(line, sizeof line, "%04d\t%08d\t%06d\r\n", entry->number, entry->date, entry->time);
    text = text + line;
  }
  if (path.length() == 0 || !fileWriteBlockSafely(path, text.text(), text.length())) {
    traceLog("E:%s:%d\n", "qocBackupFileList", 53);
    return false;
  }
  return true;
}

qocBackupFileEntry* qocBackupFileList::newEntry() {
  load();
  qocBackupFileEntry* entry;
  if (entries.count() >= kMostBackups) {
    // Sorted newest first: the last is the oldest, and its file is reused.
    entry = entries.get(entries.count() - 1);
  } else {
    entry = new (std::nothrow) qocBackupFileEntry();
    if (!entry) return nullptr;
    entry->number = firstFreeNumber();
    int before = entries.count();
    entries.append(entry);
    if (entries.count() == before) {
      delete entry;
      return nullptr;
    }
  }
  entry->stampNow();
  entries.sort(compareEntries);
  return entry;
}

qocBackupFileEntry* qocBackupFileList::find(int number) {
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i)->number == number) return entries.get(i);
  }
  return nullptr;
}

int qocBackupFileList::firstFreeNumber() {
  for (int i = 0; i < entries.count(); ++i) {
    if (!find(i)) return i;
  }
  return entries.count();
}
