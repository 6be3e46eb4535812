/*
 * Maps the glyph families to file paths, first by fixed names and then by the lines of a list
 * file. load fills in the defaults before it opens the list, so a missing or partial list still
 * leaves a path for every family. The key table, the file table and the local pointer arrays share
 * one index order, which ties a key to its path.
 */
#include "qocNotationFontSet.h"

#include <cstdio>
#include <cstring>

#include "qoFileName.h"
#include "qoTextScan.h"
#include "qoTrace.h"

namespace {

const char* const kKeys[qocNotationFontSet::kFamilyCount] = {"music", "roman", "roman.i", "sans",
                                                             "sig",   "tempo", "draw"};
// Each name brings its own leading backslash, so setDefaults expects a folder without a trailing
// one.
const char* const kFiles[qocNotationFontSet::kFamilyCount] = {
    "\\dwk-music-normal.qvf", "\\dwk-roman.qvf", "\\dwk-roman-italic.qvf", "\\dwk-sans.qvf",
    "\\dwk-sig.qvf",          "\\dwk-tempo.qvf", "\\dwk-draw.qvf"};

}  // namespace

qocNotationFontSet::qocNotationFontSet() {}

qocNotationFontSet::~qocNotationFontSet() {}

const char* qocNotationFontSet::familyKey(int family) {
  return family >= 0 && family < kFamilyCount ? kKeys[family] : "";
}

const qoStr& qocNotationFontSet::path(int family) const {
  // Gives an out-of-range family something to refer to that outlives the call.
  static const qoStr kNone;
  const qoStr* paths[kFamilyCount] = {&musicPath, &romanPath, &italicPath, &sansPath,
                                      &sigPath,   &tempoPath, &drawPath};
  return family >= 0 && family < kFamilyCount ? *paths[family] : kNone;
}

bool qocNotationFontSet::setDefaults(qoStr folder) {
  name = "default";
  qoStr* paths[kFamilyCount] = {&musicPath, &romanPath, &italicPath, &sansPath,
                                &sigPath,   &tempoPath, &drawPath};
  for (int i = 0; i < kFamilyCount; ++i) {
    *paths[i] = folder;
    *paths[i] += kFiles[i];
  }
  return true;
}

bool qocNotationFontSet::load(qoStr path) {
  const qoStr folder = path.directory();
  setDefaults(folder);
  // Must follow setDefaults, which sets the name to "default".
  name = path.fileTitle();
  const char* text = path.text() ? path.text() : "";

  FILE* file = fopen(text, "rb");
  if (!file) return false;
  qoStr* paths[kFamilyCount] = {&musicPath, &romanPath, &italicPath, &sansPath,
                                &sigPath,   &tempoPath, &drawPath};
  // Lines of at most 1023 bytes; a Shift-JIS character whose second byte is
  // a line feed does not end its line.
  char line[1024];
  bool more = true;
  while (more) {
    int n = 0;
    int c = 0;
    while (n < 1023 && (c = fgetc(file)) != EOF) {
      line[n++] = (char)c;
      if (isLeadByte((char)c) && n < 1023) {
        const int second = fgetc(file);
        // c still holds the lead byte, so this last line is parsed and the next pass meets the end
        // of the file.
        if (second == EOF) break;
        line[n++] = (char)second;
        continue;
      }
      if (c == '\n') break;
    }
    if (c == EOF) more = false;
    if (n == 0) continue;
    // n is at most 1023 here, so the terminator fits.
    line[n] = 0;
    qoStr key, value;
    readField(readTabField(line, &key), &value);
    for (int i = 0; i < kFamilyCount; ++i) {
      // An unknown key matches nothing and is ignored.
      if (strcmp(key.text() ? key.text() : "", kKeys[i]) != 0) continue;
      // The list names files of its own folder: a value that would reach
      // another folder, a device or a share keeps the family's default.
      if (!isSafeFileName(value)) {
        traceLog("E:%s:%d\n", "qocNotationFontSet", 1);
        continue;
      }
      *paths[i] = folder;
      *paths[i] += "\\";
      *paths[i] += value;
    }
  }
  fclose(file);
  return true;
}
