// The output messages ("out.txt"): the named exclusive formats and, per
// segment, the MIDI message that sends each of its parameters.

#include <new>

#include "mdefExFormat.h"
#include "mdefOutForm.h"
#include "mdefSegment.h"
#include "mdefWinBuild.h"
#include "qoTextScan.h"
#include "qoTrace.h"

bool mdefWinBuild::readExFmt(FILE* file) {
  char buf[1024];
  while (readLine(file, buf)) {
    qoStr field = firstField(buf, nullptr);
    if (field.length() == 0 || isComment(field) || field == "{") continue;
    if (field == "}") break;
    mdefExFormat* format = definition.exFormats.append(new (std::nothrow) mdefExFormat());
    if (!format) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1401);
      return false;
    }
    format->readSourceLine(buf);
  }
  return true;
}

bool mdefWinBuild::readOutBlock(FILE* file, qoStr rest, int scope) {
  qoStr key;
  readTabField(rest.text(), &key);
  mdefSegment* segment = findSegment(scope, key);
  if (!segment) return reportMissingSegment("out.list", key);
  char buf[1024];
  while (readLine(file, buf)) {
    const char* lineRest = nullptr;
    qoStr paramKey = firstField(buf, &lineRest);
    if (paramKey.length() == 0 || isComment(paramKey) || paramKey == "{") continue;
    if (paramKey == "}") break;
    mdefOutForm* message = parseOutMsg(lineRest);
    if (!message) continue;  // not one of the message kinds
    // A key the segment lacks is kept too, labelled with itself.
    message->name = paramKey;
    message->label = segParamLabel(segment, paramKey);
    if (!segment->outForms.append(message)) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1402);
      return false;
    }
  }
  return true;
}

bool mdefWinBuild::readOut(qoStr folder) {
  return readSections(folder + "\\out.txt", [this](FILE* file, const qoStr& field, const char*, const char* rest) {
    if (field == "ex.fmt") return readExFmt(file);
    const int scope = mdefSegment::scopeOfKeyword(field);
    return scope == 0 || readOutBlock(file, rest, scope);
  });
}

mdefOutForm* mdefWinBuild::parseOutMsg(qoStr text) {
  // The entry's row reader takes the parameter key first; the key is set by
  // the caller, so a stand-in goes in front. Without a segment it leaves the
  // label to the caller as well.
  qoStr row = qoStr("-\t") + text;
  mdefOutForm* message = mdefOutForm::fromSourceLine(row.text(), nullptr, definition.exFormats.items,
                                                     definition.offsetTables.items);
  if (!message) return nullptr;
  message->name = "";
  message->label = "";
  // Pitch bend and program change have no columns, so no tail either.
  if (message->kind == 3 || message->kind == 4) message->option = "";
  return message;
}

int mdefWinBuild::addressModeCode(qoStr word) {
  return mdefOutForm::dataFormOfKeyword(word);
}
