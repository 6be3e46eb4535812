/*
 * Measures package files and answers whether a differing size or checksum is still acceptable.
 * measure fills a check from the file at fullPath, the list owns the checks, and both match
 * methods look one up by its path relative to the package folder.
 */
#include "qocFileCheck.h"

#include <cstdio>
#include <new>

#include "qoFileTyped.h"
#include "qoPathText.h"
#include "qoTextScan.h"

qocFileCheck::qocFileCheck() : fullPath(""), relativePath(""), size(0), checksum(0) {}

qocFileCheck::~qocFileCheck() {}

bool qocFileCheck::measure() {
  FILE* file = fopen(fullPath.text(), "rb");
  if (!file) return false;
  int length = fileSizeOf(file);
  // An empty file gets one byte, so that a null buffer means only a failed size query or
  // allocation.
  uint8_t* bytes = length >= 0 ? new (std::nothrow) uint8_t[length > 0 ? length : 1] : nullptr;
  bool read = bytes && fileReadAll(file, bytes, length);
  fclose(file);
  // After a failed read the former size and checksum stay.
  if (read) {
    size = length;
    checksum = byteSum16(bytes, length);
  }
  delete[] bytes;
  return read;
}

qocFileCheckList::qocFileCheckList() {}

qocFileCheckList::~qocFileCheckList() { deleteOwnedItems(); }

bool qocFileCheckList::deleteOwnedItems() { return ::deleteOwnedItems(items); }

qocFileCheck* qocFileCheckList::append(qocFileCheck* check) {
  if (!check) return nullptr;
  int before = items.count();
  items.append(check);
  // An unchanged count is how a failed append shows; the check is deleted because the list has
  // already taken ownership.
  if (items.count() == before) {
    delete check;
    return nullptr;
  }
  return check;
}

qocFileCheck* qocFileCheckList::at(int index) const {
  return index >= 0 && index < items.count() ? items.get(index) : nullptr;
}

int qocFileCheckList::count() const { return items.count(); }

qocFileCheck* qocFileCheckList::find(qoStr path) const {
  for (int i = 0; i < items.count(); ++i) {
    // The first match wins, so a second check for the same path is not consulted.
    if (items.get(i)->relativePath == path) return items.get(i);
  }
  return nullptr;
}

bool qocFileCheckList::matchesSize(qoStr folder, qoStr path, int size) const {
  // For folder "D:\pkg" and path "D:\pkg\data\a.dat" the check looked up is "data\a.dat".
  qocFileCheck* check = find(relativePath(folder, path));
  return check && check->size == size;
}

bool qocFileCheckList::matchesChecksum(qoStr folder, qoStr path, int checksum) const {
  qocFileCheck* check = find(relativePath(folder, path));
  return check && check->checksum == checksum;
}
