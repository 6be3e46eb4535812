#include "qocNotationFontSet.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const kKeys[qocNotationFontSet::kFamilyCount] = {"music", "roman", "roman.i", "sans",
                                                             "sig",   "tempo", "draw"};
const char* const kFiles[qocNotationFontSet::kFamilyCount] = {
    "\\dwk-music-normal.qvf", "\\dwk-roman.qvf", "\\dwk-roman-italic.qvf", "\\dwk-sans.qvf",
    "\\dwk-sig.qvf",          "\\dwk-tempo.qvf", "\\dwk-draw.qvf"};

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Copies the field at p up to a tab or line end into out; a Shift-JIS
// character is kept whole, so its second byte never ends the field.
const char* readField(const char* p, qoStr& out) {
  const char* start = p;
  while (*p && *p != '\t' && *p != '\r' && *p != '\n') {
    if (isLeadByte((unsigned char)*p) && p[1]) ++p;
    ++p;
  }
  char buffer[1024];
  size_t n = (size_t)(p - start);
  memcpy(buffer, start, n);
  buffer[n] = 0;
  out = buffer;
  return p;
}

}  // namespace

qocNotationFontSet::qocNotationFontSet() {}

qocNotationFontSet::~qocNotationFontSet() {}

const char* qocNotationFontSet::familyKey(int family) {
  return family >= 0 && family < kFamilyCount ? kKeys[family] : "";
}

const qoStr& qocNotationFontSet::path(int family) const {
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
  const char* text = path.text();
  const char* slash = strrchr(text, '\\');
  qoStr folder;
  const char* title = text;
  if (slash) {
    char buffer[1024];
    size_t n = (size_t)(slash - text);
    if (n >= sizeof buffer) n = sizeof buffer - 1;
    memcpy(buffer, text, n);
    buffer[n] = 0;
    folder = buffer;
    title = slash + 1;
  }
  setDefaults(folder);
  char titleBuffer[1024];
  strncpy(titleBuffer, title, sizeof titleBuffer - 1);
  titleBuffer[sizeof titleBuffer - 1] = 0;
  char* dot = strrchr(titleBuffer, '.');
  if (dot) *dot = 0;
  name = titleBuffer;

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
      if (isLeadByte((unsigned char)c) && n < 1023) {
        const int second = fgetc(file);
        if (second == EOF) break;
        line[n++] = (char)second;
        continue;
      }
      if (c == '\n') break;
    }
    if (c == EOF) more = false;
    if (n == 0) continue;
    line[n] = 0;
    const char* p = line;
    while (*p == '\t') ++p;
    qoStr key;
    p = readField(p, key);
    if (*p == '\t') ++p;
    qoStr value;
    readField(p, value);
    for (int i = 0; i < kFamilyCount; ++i) {
      if (strcmp(key.text(), kKeys[i]) != 0) continue;
      *paths[i] = folder;
      *paths[i] += "\\";
      *paths[i] += value;
    }
  }
  fclose(file);
  return true;
}
