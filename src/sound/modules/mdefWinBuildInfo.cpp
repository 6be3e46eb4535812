/*
 * Fills the definition from two tab-separated texts, "info.txt" and "reset.txt". Each is read line
 * by line, and the first column decides what the line means. Where a key opens a block, the reader
 * of that block takes over the same open file and consumes lines up to the closing "}", so the
 * outer loop resumes right after it. Segments and their out forms are looked up while the reset
 * sections are read, so they need to be in place by then.
 */
#include "mdefWinBuild.h"

#include <new>

#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "qoFileHold.h"
#include "qoTextScan.h"
#include "qoTrace.h"

namespace {

// Each reader has its own buffer of this size, so a block reader leaves its caller's line intact.
enum { kLineSize = 1024 };

// The feature keys of "info.txt", in the order of the record's flags.
unsigned char* featureFlag(mdefInfo& info, const qoStr& key) {
  // The result points into info itself, so it is good only as long as that record; null makes
  // readInfo pass over the key.
  if (key == "use.drum.ch10") return &info.drumOnEveryPort;
  if (key == "use.tone") return &info.useTone;
  if (key == "use.bank") return &info.useBank;
  if (key == "use.pg") return &info.useProgramPage;
  if (key == "use.gr2") return &info.useGroup2;
  if (key == "use.ch.page") return &info.useChannelPage;
  if (key == "use.inst.preview") return &info.useInstPreview;
  if (key == "use.inst.keys") return &info.useInstKeys;
  if (key == "use.ch.extend.fx") return &info.useChannelExtendFx;
  return nullptr;
}

}  // namespace

bool mdefWinBuild::readInfo(qoStr folder, int* major, int* minor) {
  // Parsed into locals because the caller may pass null for either result.
  int majorValue = 0;
  int minorValue = 0;
  // Cleared before the open, so a missing file or one without a "format" line gives 0.
  if (major) *major = 0;
  if (minor) *minor = 0;
  qoFileHold hold(fopen((folder + "\\info.txt").text(), "r"));
  if (!hold.file) {
    traceLog("E:%s:%d\n", "mdefWinBuild", __LINE__);
    return false;
  }
  mdefInfo& info = definition.info;
  char buf[kLineSize];
  while (readLine(hold.file, buf)) {
    qoStr key;
    // value is the whole rest of the line, field only its first column: versions are parsed from
    // the former, plain settings take the latter.
    const char* value = readTabField(buf, &key);
    qoStr field;
    readTabField(value, &field);
    if (key == "format") {
      parseVersion(&majorValue, &minorValue, qoStr(value));
      if (major) *major = majorValue;
      if (minor) *minor = minorValue;
    } else if (key == "version") {
      parseVersion(&info.versionMajor, &info.versionMinor, qoStr(value));
    } else if (key == "name") {
      info.name = field;
    } else if (key == "label") {
      info.label = field;
    } else if (key == "vendor") {
      info.vendor.texts[0] = field;
    } else if (key == "ports") {
      info.ports = field.toInt();
    } else if (key == "note.off") {
      // Only the two status bytes name a mode; anything else keeps it.
      if (field == "80") info.noteOffMode = 1;
      else if (field == "90") info.noteOffMode = 2;
    } else if (key == "temper.out") {
      if (field == "single") info.temperOutMode = 1;
      else if (field == "multi") info.temperOutMode = 2;
    } else if (key == "memo") {
      info.memo = readMemo(hold.file);
    } else if (unsigned char* flag = featureFlag(info, key)) {
      // The key alone switches the feature on, whatever follows it.
      *flag = 1;
    }
  }
  return true;
}

// Keeps only the first column of each line and ends at "}" or the end of the file. The lines "{",
// "a", "b", "}" give "a\n\rb\n\r": the last line gets its break too.
qoStr mdefWinBuild::readMemo(FILE* file) {
  qoStr memo("");
  if (!file) return memo;
  char buf[kLineSize];
  while (readLine(file, buf)) {
    qoStr field;
    readTabField(buf, &field);
    if (field == "}") break;
    if (field == "{") continue;
    // The memo's own line break: line feed, then carriage return.
    memo += field;
    memo += "\n\r";
  }
  return memo;
}

bool mdefWinBuild::readReset(qoStr folder) {
  qoFileHold hold(fopen((folder + "\\reset.txt").text(), "r"));
  if (!hold.file) {
    traceLog("E:%s:%d\n", "mdefWinBuild", __LINE__);
    return false;
  }
  char buf[kLineSize];
  while (readLine(hold.file, buf)) {
    qoStr key;
    const char* rest = readTabField(buf, &key);
    if (key.length() == 0) continue;
    int code = mdefSetupBlock::kindOfKeyword(key);
    if (code != 0) {
      // The system sections (1, 2) name system segments, the others
      // channel segments.
      int scope = code <= 2 ? mdefDef::kScopeSys : mdefDef::kScopeCh;
      readCommandSection(hold.file, scope, code, qoStr(rest));
    } else if (key == "{") {
      // The block of an unknown heading is skipped whole, or its lines could be taken for section
      // headings.
      skipBlock(hold.file);
    }
  }
  return true;
}

bool mdefWinBuild::readCommandSection(FILE* file, int scope, int sectionCode, qoStr rest) {
  qoStr name;
  qoStr text;
  readTabField(readTabField(rest.text(), &name), &text);
  mdefSetupBlock* block = definition.commandLists.append(new (std::nothrow) mdefSetupBlock(sectionCode, name, text));
  if (!block) {
    traceLog("E:%s:%d\n", "mdefWinBuild", __LINE__);
    // The body is still consumed so its lines are not read as sections.
  }
  if (!file) return true;
  char buf[kLineSize];
  while (readLine(file, buf)) {
    qoStr segmentKey;
    const char* p = readTabField(buf, &segmentKey);
    if (segmentKey == "}") break;
    if (segmentKey.length() == 0 || segmentKey == "{") continue;
    if (!block) continue;
    qoStr paramKey;
    qoStr value;
    readTabField(readTabField(p, &paramKey), &value);
    // Any of the three lookups may fail and the step is still added, with null in that place.
    mdefSegment* segment = findSegment(scope, segmentKey);
    mdefParam* param = segment ? findSegParam(segment, paramKey) : nullptr;
    mdefOutForm* outForm = segment ? segment->outForms.findByName(paramKey) : nullptr;
    mdefSetupStep* step = block->append(new (std::nothrow) mdefSetupStep(segment, param, outForm, value));
    if (!step) {
      traceLog("E:%s:%d\n", "mdefWinBuild", __LINE__);
      continue;
    }
    // Keeps the key as written, even when it matched an out form.
    if (!param) step->label = paramKey;
  }
  return true;
}
