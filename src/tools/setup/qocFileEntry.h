#pragma once
// One entry of a file group's flattened folder tree: kind 1 a file with
// its size and byteSum16 checksum, 2 enters the subfolder name, 3 leaves
// the current subfolder; other kinds are kept and skipped when copying.
// The content buffer serves only the making of packages.

#include <cstdint>

#include "qoStr.h"

class qocFileEntry {
public:
  qocFileEntry();
  qocFileEntry(const qocFileEntry&) = delete;
  qocFileEntry& operator=(const qocFileEntry&) = delete;
  // Frees the content.
  virtual ~qocFileEntry();

  // Reads folder + "\" + name whole into the content and sets size and
  // checksum. False, nothing changed, when it cannot be opened or read.
  virtual bool loadContent(qoStr folder);
  // Writes the content to folder + "\" + name. False without content or
  // when the file cannot be written.
  virtual bool saveContent(qoStr folder);
  // Frees the content; size and checksum 0. True.
  virtual bool releaseContent();

  int kind;
  qoStr name;
  uint8_t* content;  // owned; none until loadContent
  int size;
  int checksum;
};
