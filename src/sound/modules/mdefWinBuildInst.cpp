// The instrument tables: "inst-group.txt" (groups, each marked melodic or
// drum), "inst-program.txt" (programs) and "inst-key.txt" (the named keys
// of drum programs). All three are table files: the first line is a
// header, every further line a record, a blank one included. The marks of
// the groups live in the builder's two group lists and give every program
// its kind; a key finds its program by that kind and the three numbers.

#include <new>

#include "mdefGroup.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "mdefWinBuild.h"
#include "qoTextScan.h"
#include "qoTrace.h"

// A group's short name holds at most this many bytes.
static const int kInstShortNameBytes = 12;

// Opens a table file and passes each record after the header line to
// take; a take that answers false ends the reading with false. A missing
// file adds nothing and answers true.
template <class Take>
static bool instReadRecords(qoStr path, Take take) {
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;  // optional
  char buf[1024];
  bool ok = true;
  if (mdefWinBuild::readLine(file, buf)) {
    while (ok && mdefWinBuild::readLine(file, buf)) ok = take(buf);
  }
  fclose(file);
  return ok;
}

bool mdefWinBuild::readInstGroups(qoStr folder) {
  return instReadRecords(folder + "\\inst-group.txt", [&](const char* line) {
    mdefGroup* group = definition.instGroups.appendNew(0, "", "");
    if (!group) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1801);
      return false;
    }
    qoStr number, kind, shortName, name;
    const char* p = readTabField(line, &number);
    p = readTabField(p, &kind);
    p = readTabField(p, &shortName);
    readTabField(p, &name);
    group->number = number.toInt();
    // The lists only refer to the group; the definition owns it.
    bool listed = true;
    if (kind == "inst") listed = instGroups.insert(instGroups.count(), group);
    else if (kind == "drum") listed = drumGroups.insert(drumGroups.count(), group);
    if (!listed) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1802);
      return false;
    }
    // Cut by bytes: a double-byte character at the cut may lose its half.
    if (shortName.length() > 0) group->shortName = shortName.left(kInstShortNameBytes);
    group->name = name;
    return true;
  });
}

bool mdefWinBuild::readInstPrograms(qoStr folder) {
  return instReadRecords(folder + "\\inst-program.txt", [&](const char* line) {
    mdefProgram* program = definition.programs.append(
        mdefProgram::fromSourceLine(line, definition.instGroups, instGroups, drumGroups));
    if (!program) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1803);
      return false;
    }
    // The builder's own classification holds for the kind.
    program->kind = groupKind(program->group);
    return true;
  });
}

bool mdefWinBuild::readInstKeys(qoStr folder) {
  return instReadRecords(folder + "\\inst-key.txt", [&](const char* line) {
    qoStr field[6];
    const char* p = line;
    for (qoStr& f : field) p = readTabField(p, &f);
    const mdefGroup* group = definition.instGroups.findByNumber(field[0].toInt());
    mdefProgram* program = definition.programs.findByKey(groupKind(group), field[1].toInt(),
                                                         field[2].toInt(), field[3].toInt());
    // A key of a program that no record made is dropped without a word.
    if (!program) return true;
    if (!program->keys.append(new (std::nothrow) mdefKey(field[4].toInt(), field[5], field[5]))) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1804);
      return false;
    }
    return true;
  });
}
