// Supporting texts: the tones ("tone.txt"), the value tables
// ("table.txt"), the segment maps ("seg-map.txt"), and the bank and
// program lists ("list.txt" in a list's sub-folder) that the interface
// pages load, each item handing its own text to the control readers.

#include <new>

#include "mdefSegMap.h"
#include "mdefTable.h"
#include "mdefTone.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamSet.h"
#include "mdefWinBuild.h"
#include "qoFileName.h"
#include "qoTextScan.h"
#include "qoTrace.h"

// Two hexadecimal digits from the start of a field. The field's end stops
// the reading: a digit that is missing counts 0 like any non-digit, so
// "5" gives 0x50 and the empty field 0.
static int tablesHexPair(const qoStr& field) {
  int value = 0;
  for (int i = 0; i < 2; ++i) value = value * 16 + (i < field.length() ? hexDigitValue(field.charAt(i)) : 0);
  return value;
}

// The file a list names in its own folder. Its names come from the
// module's texts, which may have come from anyone: a name that is not a
// plain file name (a separator, a drive, a device) would reach another
// folder, so it names no file at all and the list or item reads nothing.
static qoStr tablesListFile(qoStr folder, qoStr listFolder, qoStr name) {
  if (!isSafeFileName(listFolder) || !isSafeFileName(name)) {
    traceLog("W:%s:%d\n", "mdefWinBuild", 1908);
    return qoStr();
  }
  return folder + "\\" + listFolder + "\\" + name;
}

// The rows of a list file or "tone.txt": a row whose first character after
// its indentation is "/" is a comment, and one whose first field is empty
// is skipped. take answers false to end the reading with false.
template <class Take>
static bool tablesReadRows(FILE* file, Take take) {
  char buf[1024];
  while (mdefWinBuild::readLine(file, buf)) {
    const char* row = skipTabs(buf);
    if (*row == '/') continue;
    if (mdefWinBuild::firstField(row).length() == 0) continue;
    if (!take(row)) return false;
  }
  return true;
}

bool mdefWinBuild::readTones(qoStr folder) {
  qoStr path = folder + "\\tone.txt";
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;  // optional
  // No header line: the first row is a tone too.
  bool ok = tablesReadRows(file, [&](const char* row) {
    qoStr kind, id, shortName, name;
    const char* p = readTabField(row, &kind);
    p = readTabField(p, &id);
    p = readTabField(p, &shortName);
    readTabField(p, &name);
    if (!definition.tones.append(new (std::nothrow) mdefTone(instKindCode(kind), id, shortName, name))) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1901);
      return false;
    }
    return true;
  });
  fclose(file);
  return ok;
}

bool mdefWinBuild::readTables(qoStr folder) {
  qoStr path = folder + "\\table.txt";
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;  // optional
  char buf[1024];
  bool ok = true;
  // Only "table" opens a section here; the body lines of any other
  // section are taken as top-level lines and so ignored one by one.
  while (ok && readLine(file, buf)) {
    const char* rest = nullptr;
    if (firstField(buf, &rest) != "table") continue;
    qoStr name;
    readTabField(rest, &name);
    mdefTable* table = definition.tables.appendNew(name);
    if (!table) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1902);
      ok = false;
      break;
    }
    ok = readTableBlock(file, *table);
  }
  fclose(file);
  return ok;
}

bool mdefWinBuild::readTableBlock(FILE* file, mdefTable& table) {
  char buf[1024];
  while (readLine(file, buf)) {
    qoStr first = firstField(buf);
    if (first == "}") break;
    if (first == "{") continue;
    // A blank line is an item too: value 0 with an empty label.
    if (!table.appendSourceLine(buf)) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1903);
      return false;
    }
  }
  return true;
}

bool mdefWinBuild::readSegMap(qoStr folder) {
  return readSections(folder + "\\seg-map.txt", [this](FILE* file, const qoStr& field, const char* line, const char*) {
    if (field != "seg.map") return true;
    mdefSegMap* map = definition.segMaps.append(mdefSegMap::fromSourceLine(line));
    if (!map) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1904);
      return false;
    }
    return readSegMapBlock(file, *map);
  });
}

bool mdefWinBuild::readSegMapBlock(FILE* file, mdefSegMap& map) {
  char buf[1024];
  while (readLine(file, buf)) {
    const char* rest = nullptr;
    qoStr key = firstField(buf, &rest);
    if (key == "}") break;
    if (key == "{") continue;
    // Every other line is a pair, a blank one (empty key and text) too.
    qoStr text;
    readTabField(rest, &text);
    if (!map.append(new (std::nothrow) mdefSegMapPair(key, text))) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1905);
      return false;
    }
  }
  return true;
}

bool mdefWinBuild::readBankList(qoStr folder, qoStr listFolder, qoStr passOn, qoStr second,
                                mdefVarMsbLsbParamSet& list) {
  qoStr path = tablesListFile(folder, listFolder, "list.txt");
  FILE* file = path.length() ? fopen(path.text(), "r") : nullptr;
  if (!file) return true;  // a list without its file stays as it is
  list.name = listFolder;
  list.labels = second;
  // Counts only the items made: comments and empty rows take no number.
  int running = 1;
  bool ok = tablesReadRows(file, [&](const char* row) {
    qoStr msb, lsb, title, display;
    const char* p = readTabField(row, &msb);
    p = readTabField(p, &lsb);
    p = readTabField(p, &title);
    readTabField(p, &display);
    mdefVarMsbLsbType* item = list.append(
        new (std::nothrow) mdefVarMsbLsbType(running, display, tablesHexPair(msb), tablesHexPair(lsb)));
    if (!item) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1906);
      return false;
    }
    ++running;
    qoStr itemPath = tablesListFile(folder, listFolder, title + ".txt");
    if (itemPath.length() == 0) return true;  // the item stays without controls
    return readBankControls(itemPath, passOn, item->items, item->layout);
  });
  fclose(file);
  return ok;
}

bool mdefWinBuild::readProgramList(qoStr folder, qoStr listFolder, qoStr passOn, qoStr second,
                                   mdefVarNoParamSet& list) {
  qoStr path = tablesListFile(folder, listFolder, "list.txt");
  FILE* file = path.length() ? fopen(path.text(), "r") : nullptr;
  if (!file) return true;  // a list without its file stays as it is
  list.name = listFolder;
  list.labels = second;
  bool ok = tablesReadRows(file, [&](const char* row) {
    qoStr number, title, display;
    const char* p = readTabField(row, &number);
    p = readTabField(p, &title);
    readTabField(p, &display);
    mdefVarNoType* item = list.append(new (std::nothrow) mdefVarNoType(number.toInt(), display));
    if (!item) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1907);
      return false;
    }
    qoStr itemPath = tablesListFile(folder, listFolder, title + ".txt");
    if (itemPath.length() == 0) return true;  // the item stays without controls
    return readProgramControls(itemPath, passOn, item->items, item->layout);
  });
  fclose(file);
  return ok;
}
