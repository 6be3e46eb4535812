// The command lists ("cmd.txt"): the module's system and channel standard
// functions, each bound to a segment's parameter and its output message.

#include <new>

#include "mdefChCommand.h"
#include "mdefSysCommand.h"
#include "mdefWinBuild.h"
#include "qoTextScan.h"
#include "qoTrace.h"

// The system and the channel section differ only in the list, the scope of
// the segment lookup and the name the warning gives. A command whose
// segment is missing stays in the list with its code; nothing after it is
// read.
template <class Command, class List>
static bool readCommandList(mdefWinBuild& builder, FILE* file, List& list, int scope,
                            const char* listName, int (mdefWinBuild::*codeOf)(qoStr),
                            bool (*readLine)(FILE*, char*)) {
  char buf[1024];
  while (readLine(file, buf)) {
    qoStr word = mdefWinBuild::firstField(buf);
    if (word.length() == 0 || mdefWinBuild::isComment(word) || word == "{") continue;
    if (word == "}") break;
    Command* command = list.append(new (std::nothrow) Command());
    if (!command) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1501);
      return false;
    }
    const mdefSegmentList* segments = builder.definition.segmentList(scope);
    const bool found = segments && command->readSourceLine(buf, *segments);
    command->id = (builder.*codeOf)(word);
    if (!found) {
      qoStr key;
      readTabField(readTabField(buf, &word), &key);
      return builder.reportMissingSegment(listName, key);
    }
  }
  return true;
}

bool mdefWinBuild::readCmd(qoStr folder) {
  return readSections(folder + "\\cmd.txt", [this](FILE* file, const qoStr& field, const char*, const char*) {
    if (field == "sys") return readSysCmdList(file);
    if (field == "ch") return readChCmdList(file);
    return true;
  });
}

bool mdefWinBuild::readSysCmdList(FILE* file) {
  return readCommandList<mdefSysCommand>(*this, file, definition.sysCommands, mdefDef::kScopeSys,
                                         "cmd.list.sys", &mdefWinBuild::sysCmdCode, &readLine);
}

bool mdefWinBuild::readChCmdList(FILE* file) {
  return readCommandList<mdefChCommand>(*this, file, definition.chCommands, mdefDef::kScopeCh,
                                        "cmd.list.ch", &mdefWinBuild::chCmdCode, &readLine);
}

int mdefWinBuild::sysCmdCode(qoStr word) {
  return mdefSysCommand::idOfName(word);
}

int mdefWinBuild::chCmdCode(qoStr word) {
  return mdefChCommand::idOfName(word);
}
