#include <cstdio>
#include <new>

#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "mdefWinBuild.h"
#include "midiGmNameTable.h"
#include "qoTextScan.h"
#include "qoTrace.h"

// The columns of one row: the number, the kind word, then count further
// decimal numbers (a missing column reads 0).
struct vinstRow {
  int number = 0;
  qoStr kind;
  int values[4] = {0, 0, 0, 0};
};

static vinstRow vinstReadRow(const char* line, int count) {
  vinstRow row;
  qoStr field;
  const char* p = readTabField(line, &field);
  row.number = field.toInt();
  p = readTabField(p, &row.kind);
  for (int i = 0; i < count; ++i) {
    p = readTabField(p, &field);
    row.values[i] = field.toInt();
  }
  return row;
}

// The rows of "vinst.txt" or "vperc.txt": no header line; a row whose first
// character after its indentation is "/" is a comment, and a row with an
// empty first field is skipped. keep answers false when an entry cannot be
// made, which ends the reading.
template <class Keep>
static bool vinstReadRows(qoStr path, Keep keep) {
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;  // optional
  char buf[1024];
  bool kept = true;
  while (kept && mdefWinBuild::readLine(file, buf)) {
    if (*skipTabs(buf) == '/') continue;
    if (mdefWinBuild::firstField(buf).length() == 0) continue;
    kept = keep(buf);
  }
  fclose(file);
  return true;
}

bool mdefWinBuild::readVirtualInsts(qoStr folder) {
  // Each file is optional; one missing keeps the other from nothing.
  readVinst(folder + "\\vinst.txt");
  readVperc(folder + "\\vperc.txt");
  return true;
}

bool mdefWinBuild::readVinst(qoStr path) {
  // The texts write the program's own instrument numbering.
  midiGmNameTable numbering;
  return vinstReadRows(path, [&](const char* line) {
    vinstRow row = vinstReadRow(line, 3);
    mdefVInst* entry = definition.virtualInsts.append(new (std::nothrow) mdefVInst(
        numbering.fromExternalCode(row.number), instKindCode(row.kind), row.values[0], row.values[1], row.values[2]));
    if (!entry) traceLog("E:%s:%d\n", "mdefWinBuild", 1701);
    return entry != nullptr;
  });
}

bool mdefWinBuild::readVperc(qoStr path) {
  midiGmNameTable numbering;
  return vinstReadRows(path, [&](const char* line) {
    vinstRow row = vinstReadRow(line, 4);
    mdefVPerc* entry = definition.virtualPercs.append(
        new (std::nothrow) mdefVPerc(numbering.drumFromExternalCode(row.number), instKindCode(row.kind),
                                     row.values[0], row.values[1], row.values[2], row.values[3]));
    if (!entry) traceLog("E:%s:%d\n", "mdefWinBuild", 1702);
    return entry != nullptr;
  });
}

int mdefWinBuild::instKindCode(qoStr word) {
  if (word == "inst") return 1;
  if (word == "drum") return 2;
  return 0;
}
