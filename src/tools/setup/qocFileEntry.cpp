/*
 * Carries one file's bytes between a folder and memory when a package is made. loadContent fills
 * the buffer, size and checksum together, saveContent writes them elsewhere under the same name,
 * and releaseContent resets all three.
 */
#include "qocFileEntry.h"

#include <cstdio>
#include <new>

#include "qoFileTyped.h"
#include "qoTextScan.h"

qocFileEntry::qocFileEntry() : kind(0), name(""), content(nullptr), size(0), checksum(0) {}

qocFileEntry::~qocFileEntry() { delete[] content; }

bool qocFileEntry::loadContent(qoStr folder) {
  qoStr path = folder + "\\" + name;
  FILE* file = fopen(path.text(), "rb");
  if (!file) return false;
  int length = fileSizeOf(file);
  // An empty file still gets a buffer: its copy is written like any other.
  uint8_t* bytes = length >= 0 ? new (std::nothrow) uint8_t[length > 0 ? length : 1] : nullptr;
  bool read = bytes && fileReadAll(file, bytes, length);
  fclose(file);
  if (!read) {
    delete[] bytes;
    return false;
  }
  // The old buffer goes only after the new one was read whole, so a failed load leaves the entry
  // as it was.
  delete[] content;
  content = bytes;
  size = length;
  checksum = byteSum16(bytes, length);
  return true;
}

bool qocFileEntry::saveContent(qoStr folder) {
  if (!content) return false;
  qoStr path = folder + "\\" + name;
  FILE* file = fopen(path.text(), "wb");
  if (!file) return false;
  bool written = fileWriteAll(file, content, size);
  // fclose comes first in the test so the file is closed even after a failed write; it also
  // flushes, so its own failure counts as a failed write.
  return fclose(file) == 0 && written;
}

bool qocFileEntry::releaseContent() {
  delete[] content;
  content = nullptr;
  size = 0;
  checksum = 0;
  return true;
}
