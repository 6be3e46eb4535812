/*
 * Reads a text score in two passes: the lines first, then the conversions. readFile takes
 * top-level lines by their key and hands the open file to a section reader, which draws entries
 * through nextEntry until the closing brace. All of them share one line buffer and one scanner, so
 * a pointer into the line or the scanner's text holds only until the next read. Channels and parts
 * are first kept as working entries in the store, which the conversions then turn into score
 * records.
 */
#include "qof0200.h"

#include <cstring>
#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec192.h"
#include "qofDataRec232.h"
#include "qofPartRec.h"

static const char* const kReaderTag = "qof0200";

// A file with no effect section keeps type 0 for all three effects, and buildSystemEffects treats
// 0 as a real type with values of its own, not as off.
qof0200::qof0200() : defaultModule("MS-GS"), reverbType(0), chorusType(0), delayType(0) {
  line[0] = 0;
}

qof0200::~qof0200() {}

bool qof0200::readLine(FILE* file) {
  // fgets keeps the rest of a longer line for the next read, which then
  // counts as a line of its own.
  if (!fgets(line, kLineSize, file)) {
    line[0] = 0;
    return false;
  }
  return true;
}

bool qof0200::nextEntry(FILE* file, const char** rest, bool plainFirstField) {
  while (readLine(file)) {
    const char* p;
    qoStr first;
    if (plainFirstField) {
      p = readWord(skipBlanks(line), &first);
    } else {
      p = scanner.readField(line);
      first = scanner.text();
    }
    if (first == "{" || first == "format") continue;
    // The closing brace is consumed here, so the caller goes on with the line after it.
    if (first == "}") return false;
    // The channel section's first field is asked of the scanner too.
    if (plainFirstField) scanner.readFieldOf(&first);
    *rest = p;
    return true;
  }
  return false;
}

// The number replaces the scanner's current field, so a caller that still needs the earlier field
// must take it first.
int qof0200::nextNumber(const char** text) {
  *text = scanner.readField(*text);
  return scanner.toInt();
}

FILE* qof0200::openScore(qoStr path, qofData& store) {
  FILE* file = fopen(path.text(), "rt");
  if (!file) return nullptr;
  // The header line is used up by this test, so readFile starts at the second line. On success the
  // caller has to close the file.
  if (!readLine(file) || strncmp(line, "QOMVA", 5) != 0) {
    fclose(file);
    return nullptr;
  }
  store.needScoreParams();
  qofDataRec232* header = store.needScoreInfo();
  if (header) header->titleStyle = 2;  // "center"
  return file;
}

// True means the key was recognised, even when the store could not supply the record to put the
// value in.
bool qof0200::readValueKey(qoStr key, const char* p, qofData& store) {
  if (key == "title") {
    scanner.readField(p);
    qofDataRec232* header = store.needScoreInfo();
    if (header) header->title = scanner.text();
  } else if (key == "copyright") {
    scanner.readField(p);
    qofDataRec232* header = store.needScoreInfo();
    if (header) header->rightsNotice = scanner.text();
  } else if (key == "tpqn") {
    int value = nextNumber(&p);
    qofDataRec192* settings = store.needScoreParams();
    if (settings) settings->ticksPerQuarter = value;
  } else if (key == "key") {
    int value = nextNumber(&p);
    qofDataRec192* settings = store.needScoreParams();
    if (settings) settings->key = value;
  } else {
    return false;
  }
  return true;
}

bool qof0200::readFile(qoStr path, qofData& store) {
  FILE* file = openScore(path, store);
  if (!file) return false;
  while (readLine(file)) {
    const char* p = scanner.readField(line);
    qoStr key = scanner.text();
    if (readValueKey(key, p, store)) {
    } else if (key == "effect") {
      readEffectSection(file, store);
    } else if (key == "channel") {
      readChannelSection(file, store);
    } else if (key == "part") {
      readPartSection(file, store);
    } else if (key == "frame") {
      readFrameSection(file, store);
    } else if (key == "mgn") {
      readMgnSection(file, store);
    } else if (key == "item") {
      readItemSection(file, store);
    }
  }
  fclose(file);
  // The order of these steps matters. findClef, called from convertParts, depends on the order of
  // the items. addEffectSetup needs the port that addDefaultModule makes, and convertChannels
  // copies the module name it sets. convertPartSounds looks up settings by channel number, so the
  // channels come before it, and convertParts copies the rack slot it gives each part.
  store.sortItemsByPlace();
  addDefaultModule(store);
  addEffectSetup(store);
  convertChannels(store);
  convertPartSounds(store);
  convertParts(store);
  return true;
}

// Only the type numbers are kept here; addEffectSetup turns them into messages after the last
// line. Other keys are passed over.
bool qof0200::readEffectSection(FILE* file, qofData&) {
  const char* p;
  while (nextEntry(file, &p)) {
    qoStr key = scanner.text();
    if (key == "reverb") {
      reverbType = nextNumber(&p);
    } else if (key == "chors") {
      chorusType = nextNumber(&p);
    } else if (key == "delay") {
      delayType = nextNumber(&p);
    }
  }
  return true;
}

bool qof0200::readChannelSection(FILE* file, qofData& store) {
  qoDataRecordList& channels = store.lists[qofData::kChannelEntryList];
  const char* p;
  // The first field is read plainly so that p is left where readChannelFields, which counts single
  // blanks, can go on.
  while (nextEntry(file, &p, true)) {
    qofChannelRec* r = new (std::nothrow) qofChannelRec();
    if (!r) {
      traceLog("E:%s:%d\n", kReaderTag, 251);
      return false;
    }
    r->index = channels.count();
    r->channelNumber = (unsigned char)scanner.toInt();
    readChannelFields(*r, p);
    // Channel 9, counted from 0, is the percussion channel of General MIDI.
    r->channelKind = r->channelNumber == 9 ? 2 : 1;
    if (!qofData::adopt(&channels, r)) {
      traceLog("E:%s:%d\n", kReaderTag, 252);
      return false;
    }
  }
  return true;
}

void qof0200::readChannelFields(qofChannelRec& channel, const char* p) {
  // Later fields end at exactly one blank or tab: two in a row leave an
  // empty field between them.
  unsigned char* bytes[] = {&channel.program, &channel.bankMsb, &channel.pan, &channel.volume,
                            &channel.send1,   &channel.send2,   &channel.send3};
  qoStr field;
  // Fields the line does not give keep the record's defaults.
  for (unsigned char* b : bytes) {
    // A rest of "24 0 64" sets program, bankMsb and pan; volume, the sends and both texts keep
    // their defaults.
    if (*p == 0) return;
    p = readQuoted(p, &field, '\'');
    *b = (unsigned char)field.toInt();
  }
  if (*p != 0) p = readQuoted(p, &channel.secondText, '\'');
  if (*p != 0) readQuoted(p, &channel.name, '\'');
}

bool qof0200::readPartSection(FILE* file, qofData& store) {
  qoDataRecordList& parts = store.lists[qofData::kPartEntryList];
  qofPartRec* conductor = new (std::nothrow) qofPartRec();
  if (conductor) {
    conductor->index = parts.count();
    conductor->name = "Conductor";
    conductor->partKind = 1;
  }
  // The conductor goes in ahead of the entries, even for an empty section, because
  // convertPartSounds takes the first part to be the one without a sound. When new fails, adopt is
  // handed null and its false result covers that case too.
  if (!qofData::adopt(&parts, conductor)) {
    traceLog("E:%s:%d\n", kReaderTag, 271);
    return false;
  }
  const char* p;
  while (nextEntry(file, &p)) {
    qofPartRec* r = new (std::nothrow) qofPartRec();
    if (r) {
      r->index = parts.count();
      r->channelNumber = scanner.toInt();
      // convertParts looks for a clef for kinds 2 and 3, but not for the conductor's kind 1.
      r->partKind = r->channelNumber == 9 ? 3 : 2;
    }
    if (!qofData::adopt(&parts, r)) {
      traceLog("E:%s:%d\n", kReaderTag, 272);
      return false;
    }
  }
  return true;
}

bool qof0200::readFrameSection(FILE* file, qofData& store) {
  qoDataRecordList* groups = store.list(qofDataRec146::kKind);
  qoDataRecordList* bars = store.list(qofDataRec147::kKind);
  int largestGroup = 0;
  const char* p;
  while (nextEntry(file, &p)) {
    int group = scanner.toInt();
    int barFlag = nextNumber(&p);
    int length = nextNumber(&p);
    // A group opens when its number is above every earlier one, so 0 opens none. Entries with
    // groups 1, 1, 2 in an empty store make two group records, whose firstUnit values are 0 and 2.
    if (group > largestGroup) {
      largestGroup = group;
      qofDataRec146* g = new (std::nothrow) qofDataRec146();
      if (g) {
        g->pageIndex = groups->count();
        // Taken before the bar of this entry is added, so it is that bar's index.
        g->firstUnit = bars->count();
      }
      if (!qofData::adopt(groups, g)) {
        traceLog("E:%s:%d\n", kReaderTag, 292);
        return false;
      }
    }
    qofDataRec147* bar = new (std::nothrow) qofDataRec147();
    if (bar) {
      bar->unitIndex = bars->count();
      bar->mark = barFlag == 0 ? 1 : 0;
      // A length of 1920 becomes 480; a remainder is dropped.
      bar->value = length / 4;
      bar->startBarLine = 0;
      bar->endBarLine = 0;
    }
    if (!qofData::adopt(bars, bar)) {
      traceLog("E:%s:%d\n", kReaderTag, 293);
      return false;
    }
  }
  return true;
}

// The entries are not used, but they must be read past, or readFile would take them for top-level
// lines.
bool qof0200::readMgnSection(FILE* file, qofData&) {
  const char* p;
  while (nextEntry(file, &p)) {
  }
  return true;
}
