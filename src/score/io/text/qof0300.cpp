/*
 * Reads a 3.0 text score, whose sections have keys of their own, into the same lists as the older
 * formats and then runs the same conversion passes as the 2.5 reader. Channels, parts, bars and
 * drum instruments have their own line layouts here, while items go through the inherited item
 * reader. The three effect sections share one reader that stores values by group and index in
 * effects, from which buildSystemEffects writes the messages. Groups and bars must be read before
 * the items that refer to them.
 */
#include "qof0300.h"

#include <new>

#include "qoFsMem.h"
#include "qoTrace.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec192.h"
#include "qofDrumEntry.h"
#include "qofPartRec.h"

static const char* const kReader30Tag = "qof0300";

qof0300::qof0300() {}

qof0300::~qof0300() {}

bool qof0300::readFile(qoStr path, qofData& store) {
  FILE* file = openScore(path, store);
  if (!file) return false;
  // The 2.0 and 2.5 section keys are no keys here: their lines, and the
  // lines of their sections, are passed over one by one.
  while (readLine(file)) {
    const char* p = scanner.readField(line);
    qoStr key = scanner.text();
    if (readValueKey(key, p, store)) {
    } else if (key == "drum-version") {
      qofDataRec192* settings = store.needScoreParams();
      // The key's presence is enough: whatever follows it on the line is not read.
      if (settings) settings->flag = 1;
    } else if (key == "effect.reb.30") {
      readReverbSection(file, store);
    } else if (key == "effect.cho.30") {
      readChorusSection(file, store);
    } else if (key == "effect.dly.30") {
      readDelaySection(file, store);
    } else if (key == "channel.30") {
      readChannelSection(file, store);
    } else if (key == "part.30") {
      readPartSection(file, store);
    } else if (key == "frame.30") {
      readFrameSection(file, store);
    } else if (key == "item.30") {
      readItemSection(file, store);
    } else if (key == "drum.30") {
      readDrumSection(file, store);
    }
  }
  fclose(file);
  store.sortItemsByPlace();
  addDefaultModule(store);
  addEffectSetup(store);
  convertChannels(store);
  // This has to come before convertDrumMap, which skips a drum part whose rack slot cannot be
  // found.
  convertPartSounds(store);
  convertDrumMap(store);
  convertParts(store);
  return true;
}

// Like the three lookups below, it is expected to give a negative index for an unknown keyword,
// which readEffectParams takes as a sign to skip the entry.
int qof0300::reverbParamIndex(qoStr keyword) {
  return qofSystemEffectParams::indexOf(qofSystemEffectParams::kReverb, keyword);
}

int qof0300::chorusParamIndex(qoStr keyword) {
  return qofSystemEffectParams::indexOf(qofSystemEffectParams::kChorus, keyword);
}

int qof0300::delayParamIndex(qoStr keyword) {
  return qofSystemEffectParams::indexOf(qofSystemEffectParams::kDelay, keyword);
}

int qof0300::eqParamIndex(qoStr keyword) {
  return qofSystemEffectParams::indexOf(qofSystemEffectParams::kEqualiser, keyword);
}

bool qof0300::readEffectParams(FILE* file, int group) {
  const char* p;
  while (nextEntry(file, &p)) {
    qoStr keyword = scanner.text();
    // The effect's name is not kept.
    if (keyword == "name") continue;
    // Any group other than reverb and chorus is looked up as delay, so a further effect section
    // needs a branch of its own here.
    int index = group == qofSystemEffectParams::kReverb  ? reverbParamIndex(keyword)
                : group == qofSystemEffectParams::kChorus ? chorusParamIndex(keyword)
                                                          : delayParamIndex(keyword);
    if (index < 0) continue;
    int value = nextNumber(&p);
    // The file stores delay feedback shifted up by 64, so 64 becomes 0, 0 becomes -64 and 127
    // becomes 63.
    if (group == qofSystemEffectParams::kDelay && index == qofSystemEffectParams::kDelayFeedback) value -= 64;
    effects.setValue(group, index, value);
  }
  return true;
}

bool qof0300::readReverbSection(FILE* file, qofData&) {
  return readEffectParams(file, qofSystemEffectParams::kReverb);
}

bool qof0300::readChorusSection(FILE* file, qofData&) {
  return readEffectParams(file, qofSystemEffectParams::kChorus);
}

bool qof0300::readDelaySection(FILE* file, qofData&) {
  return readEffectParams(file, qofSystemEffectParams::kDelay);
}

// Writes a byte 0 and then, for each group, its parameter count and its parameters in index order.
// Groups carry no name in the stream, so their order and the counts are what tell them apart.
// Parameters the file did not set are written with whatever effects holds for them.
bool qof0300::buildSystemEffects(qoFsMem& messages) {
  messages.writeUInt8(0);
  for (int group = 0; group < qofSystemEffectParams::kGroupCount; ++group) {
    int n = qofSystemEffectParams::count(group);
    messages.writeUInt16(n);
    for (int i = 0; i < n; ++i) {
      int value = effects.value(group, i);
      switch (group) {
        case qofSystemEffectParams::kReverb: addReverbParam(messages, i, value); break;
        case qofSystemEffectParams::kChorus: addChorusParam(messages, i, value); break;
        case qofSystemEffectParams::kDelay: addDelayParam(messages, i, value); break;
        // The equaliser comes here as the group left over; a group added to qofSystemEffectParams
        // would be written as equaliser too until it gets a case.
        default: addEqParam(messages, i, value); break;
      }
    }
  }
  return true;
}

bool qof0300::readChannelSection(FILE* file, qofData& store) {
  qoDataRecordList& channels = store.lists[qofData::kChannelEntryList];
  const char* p;
  while (nextEntry(file, &p, true)) {
    int channel = scanner.toInt();
    // Channels count from 1 in the file, and 0 would wrap to 255 in the unsigned number below.
    if (channel == 0) continue;
    qofChannelRec* r = new (std::nothrow) qofChannelRec();
    if (!r) {
      traceLog("E:%s:%d\n", kReader30Tag, 251);
      return false;
    }
    r->index = channels.count();
    // Counted from 1 in the file: its channel 10 is the drum channel 9.
    r->channelNumber = (unsigned char)(channel - 1);
    readChannelFields(*r, p);
    // Kind 2 marks the drum channel. It is derived from the number after the fields are read, so
    // it replaces any kind set there.
    r->channelKind = r->channelNumber == 9 ? 2 : 1;
    if (!qofData::adopt(&channels, r)) {
      traceLog("E:%s:%d\n", kReader30Tag, 252);
      return false;
    }
  }
  return true;
}

bool qof0300::readPartSection(FILE* file, qofData& store) {
  qoDataRecordList& parts = store.lists[qofData::kPartEntryList];
  // The conductor is added before any line is read, so in an empty list it takes index 0. The
  // conversion loops start at 1 and rely on this to leave it out.
  qofPartRec* conductor = new (std::nothrow) qofPartRec();
  if (conductor) {
    conductor->index = parts.count();
    conductor->name = "Conductor";
    conductor->partKind = 1;
  }
  if (!qofData::adopt(&parts, conductor)) {
    traceLog("E:%s:%d\n", kReader30Tag, 271);
    return false;
  }
  bool conductorLine = false;
  const char* p;
  while (nextEntry(file, &p)) {
    int channel = scanner.toInt();
    int type = nextNumber(&p);
    // The conductor's own line describes the record made above; a later
    // line of type 0 is a part like any other.
    if (type == 0 && !conductorLine) {
      conductorLine = true;
      continue;
    }
    scanner.readField(p);
    qofPartRec* r = new (std::nothrow) qofPartRec();
    if (r) {
      r->index = parts.count();
      r->name = scanner.text();
      r->channelNumber = channel - 1;
      // Channel 10 in the file gives number 9 and kind 3, which sends the part through the drum
      // conversion; other channels give kind 2.
      r->partKind = r->channelNumber == 9 ? 3 : 2;
    }
    if (!qofData::adopt(&parts, r)) {
      traceLog("E:%s:%d\n", kReader30Tag, 272);
      return false;
    }
  }
  return true;
}

// Each line adds one bar, and a group number higher than any before also opens a new group. Lines
// with groups 1, 1, 2 give two groups, starting at bars 0 and 2. A repeated or lower number adds
// its bar to the latest group.
bool qof0300::readFrameSection(FILE* file, qofData& store) {
  qoDataRecordList* groups = store.list(qofDataRec146::kKind);
  qoDataRecordList* bars = store.list(qofDataRec147::kKind);
  int largestGroup = 0;
  const char* p;
  while (nextEntry(file, &p)) {
    int group = scanner.toInt();
    int barFlag = nextNumber(&p);
    int length = nextNumber(&p);
    int startMark = nextNumber(&p);
    int endMark = nextNumber(&p);
    if (group > largestGroup) {
      largestGroup = group;
      qofDataRec146* g = new (std::nothrow) qofDataRec146();
      if (g) {
        g->pageIndex = groups->count();
        // Taken before this line's bar is added, so it is the index that bar is about to get.
        g->firstUnit = bars->count();
      }
      if (!qofData::adopt(groups, g)) {
        traceLog("E:%s:%d\n", kReader30Tag, 292);
        return false;
      }
    }
    qofDataRec147* bar = new (std::nothrow) qofDataRec147();
    if (bar) {
      bar->unitIndex = bars->count();
      // The flag is turned round: 0 in the file sets the mark, any other number clears it.
      bar->mark = barFlag == 0 ? 1 : 0;
      bar->value = length;
      // Marks from 0 to 6 are kept and others become 0, so 7 is stored as 0. Bar-line items read
      // later may replace the value through setBarLineMarks.
      bar->startBarLine = startMark >= 0 && startMark <= 6 ? startMark : 0;
      bar->endBarLine = endMark >= 0 && endMark <= 6 ? endMark : 0;
    }
    if (!qofData::adopt(bars, bar)) {
      traceLog("E:%s:%d\n", kReader30Tag, 293);
      return false;
    }
  }
  return true;
}

bool qof0300::readDrumSection(FILE* file, qofData&) {
  int counter = 0;
  const char* p;
  while (nextEntry(file, &p)) {
    qofDrumEntry* entry = new (std::nothrow) qofDrumEntry();
    if (!entry) {
      traceLog("E:%s:%d\n", kReader30Tag, 501);
      return false;
    }
    entry->index = counter++;
    // The note is the entry's first field here, not the second as in 2.5; the number after it is
    // read and dropped.
    entry->note = scanner.toInt();
    nextNumber(&p);
    entry->staffPosition = nextNumber(&p);
    entry->type = nextNumber(&p);
    scanner.readField(p);
    entry->name = scanner.text();
    normaliseDrumEntry(*entry);
    // After a false result the entry is already deleted, so there is nothing to free here.
    if (!appendDrumEntry(entry)) {
      traceLog("E:%s:%d\n", kReader30Tag, 502);
      return false;
    }
  }
  // No default instruments in this format.
  return true;
}
