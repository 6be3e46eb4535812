/*
 * Turns a tab-separated text row into a tone holding a kind and three texts, or makes a
 * placeholder tone for the user to fill in.
 */
#include "mdefTone.h"

#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"

mdefTone::mdefTone() : kind(0), id(""), shortName(""), name("") {}

mdefTone::mdefTone(int kindValue, qoStr idText, qoStr shortText, qoStr nameText)
    : kind(kindValue), id(idText), shortName(shortText), name(nameText) {}

mdefTone::~mdefTone() {}

bool mdefTone::reset() {
  kind = 0;
  id.clear();
  shortName.clear();
  name.clear();
  return true;
}

bool mdefTone::assign(const mdefTone& other) {
  kind = other.kind;
  id = other.id;
  shortName = other.shortName;
  name = other.name;
  return true;
}

int mdefTone::kindOfKeyword(qoStr keyword) {
  if (keyword == "inst") return 1;
  if (keyword == "drum") return 2;
  return 0;
}

// A row of "inst", "p01", "Pno", "Piano" gives kind 1, id "p01", short name "Pno" and name
// "Piano".
mdefTone* mdefTone::fromSourceLine(const char* line) {
  if (!line || *line == '/') return nullptr;
  qoStr field[4];
  // A leading tab leaves the first field empty: that row is skipped.
  const char* pos = readField(line, &field[0]);
  // Each call resumes at the position the last one returned, so the array index is the column
  // number.
  for (int i = 1; i < 4; ++i) pos = readTabField(pos, &field[i]);
  // Only an empty keyword skips the row; an unknown word still makes a tone, with kind 0.
  if (field[0].length() == 0) return nullptr;
  mdefTone* tone = new (std::nothrow) mdefTone(kindOfKeyword(field[0]), field[1], field[2], field[3]);
  if (!tone) traceLog("E:%s:%d\n", "mdefTone", 45);
  return tone;
}

mdefTone* mdefTone::makeNew() {
  mdefTone* tone = new (std::nothrow) mdefTone(0, "", "NEW", "新規");
  if (!tone) traceLog("E:%s:%d\n", "mdefTone", 52);
  return tone;
}
