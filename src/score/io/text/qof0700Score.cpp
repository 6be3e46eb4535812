/*
 * Reads the tables that describe the score around its items into records of the store. Each reader
 * steps through its table until the end mark and takes the fields from left to right with one
 * cursor, so the order of the calls is the column order of the file and must not change. Most rows
 * become a new record in a list, and a record that cannot be kept ends the read with false. The
 * part and unit tables have optional columns, which they learn from the comment lines ahead of the
 * rows.
 */
#include "qof0700.h"

#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"
#include "qofData.h"
#include "qofDataRec142.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec150.h"
#include "qofDataRec192.h"
#include "qofDataRec232.h"
#include "qofPartRec.h"

// The rows fill the store's one header record in place, so nothing is added to a list and a
// missing record is the one cause of failure.
bool qof0700::readWriteTable(FILE* file, qofData& store) {
  // Made before the first line: an empty table still leaves the record.
  qofDataRec142* stamp = store.needHeader();
  if (!stamp) {
    traceLog("E:%s:%d\n", "qof0700", 331);
    return false;
  }
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    // Each row sets the one record again: the last row holds.
    parseVersion(&stamp->versionMajor, &stamp->versionMinor, nextTabText(&p));
    stamp->saveStamp = nextTabText(&p);
    stamp->editor = nextTabText(&p);
  }
  return true;
}

bool qof0700::readScoreInfoTable(FILE* file, qofData& store) {
  // [[maybe_unused]]: GCC 12 counts a table that only a generic lambda reads as unused.
  [[maybe_unused]] static const TableWord kStyles[] = {{"off", 0}, {"head", 1}, {"center", 2}};
  return readRows<qofDataRec232>(file, store.list(qofDataRec232::kKind), 332, [&](auto* r, const char* p) {
    r->title = nextTabText(&p);
    // The entry count is given by hand here and in the other keyword calls: a word added to a
    // table needs its number raised as well.
    r->titleStyle = nextTabKeyword(&p, kStyles, 3, r->titleStyle);
    r->rightsNotice = nextTabText(&p);
    r->partKeyFlag = (unsigned char)nextTabNumber(&p);
  });
}

bool qof0700::readPartTable(FILE* file, qofData& store) {
  static const TableWord kKinds[] = {{"condactor", 1}, {"inst", 2}, {"drum", 3}};
  static const TableWord kStaves[] = {{"condactor", 0}, {"line5", 1}, {"line1", 2}};
  static const TableWord kClefs[] = {{"space", 0}, {"toon", 1}, {"heon", 2}, {"haon", 3}, {"perc", 4}};
  qoStrList names;
  // The flags start as false, so rows that come before a comment line naming these columns are
  // read without them.
  bool withShortName = false;
  bool withShow = false;
  bool withPlay = false;
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line == kTableComment) {
      // Column names add up over the table's comment lines.
      splitHeader(names, p);
      // All three flags are worked out again from the names gathered so far and hold for the rows
      // that follow.
      withShortName = hasColumn(names, "short.name");
      withShow = hasColumn(names, "show");
      withPlay = hasColumn(names, "play");
      continue;
    }
    qofPartRec60* r = new (std::nothrow) qofPartRec60();
    // When the allocation fails the fields are skipped and the null goes on to keepRow, whose
    // answer decides whether reading goes on.
    if (r) {
      r->partIndex = nextTabNumber(&p);
      r->artNumber = nextTabNumber(&p);
      r->partKind = nextTabKeyword(&p, kKinds, 3, r->partKind);
      r->name = nextTabText(&p);
      // An optional column may be read only when the table has it. Otherwise the staff word would
      // land in shortName and every later field would shift by one column.
      if (withShortName) r->shortName = nextTabText(&p);
      r->staffKind = nextTabKeyword(&p, kStaves, 3, r->staffKind);
      r->clef = nextTabKeyword(&p, kClefs, 5, r->clef);
      r->clefRow = nextTabNumber(&p);
      r->layout1 = nextTabNumber(&p);
      r->layout2 = nextTabNumber(&p);
      r->option = nextTabNumber(&p);
      if (withShow) r->shown = (unsigned char)nextTabNumber(&p);
      if (withPlay) r->played = (unsigned char)nextTabNumber(&p);
    }
    if (!keepRow(&store.lists[qofData::kPartList], r, 333)) return false;
  }
  return true;
}

bool qof0700::readPartDrumTable(FILE* file, qofData& store) {
  [[maybe_unused]] static const TableWord kHeads[] = {{"rest", 1}, {"normal", 2}, {"mute", 3}, {"normal.st", 4}, {"mute.st", 5}};
  [[maybe_unused]] static const TableWord kDirections[] = {{"n", -1}, {"r", 1}};
  // These three carry over from row to row through the lambda's reference capture. Rows of parts
  // 1, 1, 2, 1 get positions 0, 1, 0, 0. The flag is needed because lastPart starts at 0: without
  // it, a first row of part 0 would get position 1.
  bool first = true;
  int lastPart = 0;
  int lastPosition = 0;
  return readRows<qofPartDrumRec>(file, &store.lists[qofData::kPartDrumList], 334, [&](auto* r, const char* p) {
    r->keyNumber = nextTabNumber(&p);
    r->partIndex = nextTabNumber(&p);
    r->artNumber = nextTabNumber(&p);
    r->headKind = nextTabKeyword(&p, kHeads, 5, r->headKind);
    r->direction = nextTabKeyword(&p, kDirections, 2, r->direction);
    r->soundNumber = nextTabNumber(&p);
    // Keys count within a run of rows of one part; another part's rows
    // in between start the count again.
    r->position = !first && r->partIndex == lastPart ? lastPosition + 1 : 0;
    // The state moves on after the position is worked out, since that step compares this row with
    // the one before.
    first = false;
    lastPart = r->partIndex;
    lastPosition = r->position;
  });
}

bool qof0700::readPageTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofDataRec146* r = new (std::nothrow) qofDataRec146();
    // Just the first column is taken; anything after it in the row is left unread.
    if (r) r->pageIndex = nextTabNumber(&p);
    if (!keepRow(store.list(qofDataRec146::kKind), r, 394)) return false;
  }
  return true;
}

bool qof0700::readUnitTable(FILE* file, qofData& store) {
  static const TableWord kMarks[] = {{"head", 1}, {"foot", 2}};
  // The ".min" forms share the codes of the plain repeat bars, so the difference between them is
  // not kept in the record.
  static const TableWord kBarLines[] = {{"bar2", 1},  {"end", 2},       {"rep.s", 3},
                                        {"rep.e", 4}, {"rep.s.min", 3}, {"rep.e.min", 4}};
  qoStrList names;
  bool withPage = false;
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line == kTableComment) {
      splitHeader(names, p);
      withPage = hasColumn(names, "page.id");
      continue;
    }
    qofDataRec147* r = new (std::nothrow) qofDataRec147();
    if (r) {
      r->unitIndex = nextTabNumber(&p);
      // The text is dropped but must still be consumed, or the next call would read the page
      // column as the unit's value.
      if (withPage) nextTabText(&p);  // the pages come from their own table
      // Stored as written: the 7.0 length is not in quarters of the 2.0 one.
      r->value = nextTabNumber(&p);
      r->mark = nextTabKeyword(&p, kMarks, 2, r->mark);
      r->startBarLine = nextTabKeyword(&p, kBarLines, 6, r->startBarLine);
      r->endBarLine = nextTabKeyword(&p, kBarLines, 6, r->endBarLine);
    }
    if (!keepRow(store.list(qofDataRec147::kKind), r, 335)) return false;
  }
  return true;
}

bool qof0700::readScorePrmTable(FILE* file, qofData& store) {
  return readRows<qofDataRec192>(file, store.list(qofDataRec192::kKind), 336, [&](auto* r, const char* p) {
    r->tempo = nextTabNumber(&p);
    r->tempoUnit = nextTabNumber(&p);
    // The cast keeps the low 8 bits, so a flag column of 256 would be stored as 0.
    r->unitDotted = (unsigned char)nextTabNumber(&p);
    r->tempoListesso = (unsigned char)nextTabNumber(&p);
    r->ticksPerQuarter = nextTabNumber(&p);
    r->key = nextTabNumber(&p);
  });
}

bool qof0700::readTemperTable(FILE* file, qofData& store) {
  [[maybe_unused]] static const TableWord kModes[] = {{"min", -1}, {"maj", 1}};
  return readRows<qofDataRec150>(file, store.list(qofDataRec150::kKind), 337, [&](auto* r, const char* p) {
    r->number = nextTabNumber(&p);
    r->key = nextTabNumber(&p);
    r->mode = nextTabKeyword(&p, kModes, 2, r->mode);
    r->pitch = (double)nextTabNumber(&p);
    // Cents are signed bytes: only the low 8 bits of the number stay.
    for (unsigned char& cent : r->cents) cent = (unsigned char)(nextTabNumber(&p) & 0xFF);
    // The two texts stand after the cents, so the loop above must use up exactly one column for
    // each element of the array.
    r->name = nextTabText(&p);
    r->file = nextTabText(&p);
  });
}
