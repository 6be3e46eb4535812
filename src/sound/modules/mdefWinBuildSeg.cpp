// The offset tables ("ofs.txt") and the parameter segments ("seg.txt"),
// and the lookups through which the later texts find a segment, one of its
// parameters and a parameter's label.

#include <new>

#include "mdefOffset.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefWinBuild.h"
#include "qoTextScan.h"
#include "qoTrace.h"

bool mdefWinBuild::readOfs(qoStr folder) {
  qoStr path = folder + "\\ofs.txt";
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;  // optional
  char buf[1024];
  while (readLine(file, buf)) {
    const char* rest = nullptr;
    qoStr field = firstField(buf, &rest);
    // Here any field that begins with "/" is a comment, not only "//".
    if (field.length() == 0 || field.firstChar() == '/') continue;
    if (field == "{") {
      skipBlock(file);
      continue;
    }
    // Only the name and the items: no range, so nothing is generated.
    mdefOffset* table = definition.offsetTables.appendNew(field, 0, 0, "", "");
    if (!table) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1201);
      fclose(file);
      return false;
    }
    if (!readOfsBlock(file, *table)) {
      fclose(file);
      return false;
    }
  }
  fclose(file);
  return true;
}

bool mdefWinBuild::readOfsBlock(FILE* file, mdefOffset& table) {
  char buf[1024];
  while (readLine(file, buf)) {
    const char* rest = nullptr;
    qoStr field = firstField(buf, &rest);
    if (field.length() == 0 || field.firstChar() == '/' || field == "{") continue;
    if (field == "}") break;
    qoStr text;
    readTabField(rest, &text);
    // The number as written: a channel table's "1" stays 1.
    if (!table.appendNew(field.toInt(), text)) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1202);
      return false;
    }
  }
  return true;
}

bool mdefWinBuild::readSeg(qoStr folder) {
  return readSections(folder + "\\seg.txt", [this](FILE* file, const qoStr& field, const char*, const char* rest) {
    switch (mdefSegment::scopeOfKeyword(field)) {
      case mdefDef::kScopeSys: return readSegBlock(file, rest, definition.sysSegments);
      case mdefDef::kScopeCh: return readSegBlock(file, rest, definition.chSegments);
      case mdefDef::kScopeNote: return readSegBlock(file, rest, definition.noteSegments);
      default: return true;  // an unknown word; its body goes by the "{" rule
    }
  });
}

bool mdefWinBuild::readSegBlock(FILE* file, qoStr rest, mdefSegmentList& segments) {
  qoStr key;
  qoStr label;
  readTabField(readTabField(rest.text(), &key), &label);
  mdefSegment* segment = segments.append(new (std::nothrow) mdefSegment(label, key));
  if (!segment) {
    traceLog("E:%s:%d\n", "mdefWinBuild", 1203);
    return false;
  }
  char buf[1024];
  while (readLine(file, buf)) {
    qoStr field = firstField(buf, nullptr);
    if (field.length() == 0 || isComment(field) || field == "{") continue;
    if (field == "}") break;
    // key, type, default and label ("-" empty), "var" in the fifth column.
    mdefParam* param = mdefParam::fromSourceLine(buf);
    if (!param || !segment->append(param)) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1204);
      return false;
    }
  }
  return true;
}

mdefSegment* mdefWinBuild::findSegment(int scope, qoStr key) {
  const mdefSegmentList* list = definition.segmentList(scope);
  return list ? list->findByName(key) : nullptr;
}

mdefParam* mdefWinBuild::findSegParam(const mdefSegment* segment, qoStr key) {
  return segment ? segment->findParam(key) : nullptr;
}

qoStr mdefWinBuild::segParamLabel(const mdefSegment* segment, qoStr key) {
  const mdefParam* param = findSegParam(segment, key);
  return param ? param->label : key;
}
