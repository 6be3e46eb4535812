#include "qoaFileHist.h"

#include <cstdio>

#include "qoFileSafeWrite.h"
#include "qoTextScan.h"
#include "qoTrace.h"

qoaFileHist::qoaFileHist() : limit(8) {}

qoaFileHist::~qoaFileHist() {}

const char* qoaFileHist::skipTabs(const char* text) {
  while (*text == '\t') ++text;
  if (*text == '\r' || *text == '\n') return nullptr;
  return text;
}

const char* qoaFileHist::readField(const char* text, qoStr& out) {
  out.clear();
  const char* p = skipTabs(text);
  if (!p) return nullptr;
  const char* start = p;
  while (*p && *p != '\t' && *p != '\r' && *p != '\n') {
    // A Shift-JIS lead byte takes its trail byte with it; never a TAB or a
    // line end, which a damaged line may have right after a lead byte.
    if (isLeadByte(*p) && p[1] != '\t' && p[1] != '\r' && p[1] != '\n' && p[1]) ++p;
    ++p;
  }
  out = qoStr(start).left((int)(p - start));
  if (*p == '\r' || *p == '\n') return nullptr;
  return p;
}

bool qoaFileHist::load(qoStr path) {
  entries.clear();
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;
  char line[2048];
  while (fgets(line, sizeof line, file)) {
    if (line[0] == '#' || line[0] == '\r' || line[0] == '\n' || line[0] == '\0') continue;
    qoStr field;
    readField(line, field);
    // A line of TABs alone gives nothing to keep.
    if (field.length() > 0) entries.append(field);
  }
  fclose(file);
  return true;
}

bool qoaFileHist::save(qoStr path) {
  // One line a path, CR LF as the file has always had; written whole or
  // not at all.
  qoStr text;
  for (int i = 0; i < entries.count(); ++i) text = text + entries.get(i) + "\r\n";
  if (!fileWriteBlockSafely(path, text.text(), text.length())) {
    traceLog("E:%s:%d\n", "qoaFileHist", 113);
    return false;
  }
  return true;
}

int qoaFileHist::count() const {
  return entries.count();
}

qoStr qoaFileHist::title(int i) const {
  if (i < 0 || i >= entries.count()) return qoStr("");
  return entries.get(i).fileTitle();
}

qoStr qoaFileHist::entry(int i) const {
  if (i < 0 || i >= entries.count()) return qoStr("");
  return entries.get(i);
}

bool qoaFileHist::add(qoStr path) {
  qoStr titleOfPath = path.fileTitle();
  for (int i = entries.count() - 1; i >= 0; --i) {
    if (entries.get(i).fileTitle() == titleOfPath) entries.removeAt(i);
  }
  entries.insert(0, path);
  if (entries.count() > limit) entries.removeAt(entries.count() - 1);
  return true;
}
