/*
 * Reads a whole score in two phases. While the file is open, readFile matches the first field of
 * each line against value keys and section names, and a section reader takes its lines from the
 * same file, so the loop resumes behind the section. After closing it, the store's entries are
 * sorted and converted. The order matters for channels: readChannelSection fills the channel list,
 * assignChannelModules puts a module name into each entry, and convertChannelsByModule copies that
 * name into a qofDataRec155 record.
 */
#include "qof0430.h"

#include <new>

#include "qoTrace.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec150.h"
#include "qofDataRec155.h"
#include "qofDataRec192.h"

static const char* const kReader43Tag = "qof0430";

qof0430::qof0430() {}

qof0430::~qof0430() {}

bool qof0430::readFile(qoStr path, qofData& store) {
  FILE* file = openScore(path, store);
  if (!file) return false;
  // "channel.30" is no key here: its lines are passed over one by one.
  while (readLine(file)) {
    const char* p = scanner.readField(line);
    qoStr key = scanner.text();
    // The branch is empty because readValueKey has already dealt with the line; a key it accepts
    // is not compared with the names below.
    if (readValueKey(key, p, store)) {
    } else if (key == "drum-version") {
      qofDataRec192* settings = store.needScoreParams();
      // The presence of the key is enough: its value is not read.
      if (settings) settings->flag = 1;
    } else if (key == "effect.reb.30") {
      readReverbSection(file, store);
    } else if (key == "effect.cho.30") {
      readChorusSection(file, store);
    } else if (key == "effect.dly.30") {
      readDelaySection(file, store);
    } else if (key == "channel.43") {
      readChannelSection(file, store);
    } else if (key == "part.30") {
      readPartSection(file, store);
    } else if (key == "frame.30") {
      readFrameSection(file, store);
    } else if (key == "item.30") {
      readItemSection(file, store);
    } else if (key == "drum.30") {
      readDrumSection(file, store);
    } else if (key == "temper.43") {
      readTemperSection(file, store);
    } else if (key == "module.vst.43") {
      readModuleVstSection(file, store);
    }
  }
  fclose(file);
  store.sortItemsByPlace();
  addDefaultModule(store);
  addEffectSetup(store);
  assignChannelModules(store);
  convertChannelsByModule(store, 2);
  convertPartSounds(store);
  convertDrumMap(store);
  convertParts(store);
  return true;
}

// Fields are read strictly in file order, since each read sets the place of the next. If a record
// cannot be made or adopted, the answer is false and the entries adopted before it stay in the
// list.
bool qof0430::readChannelSection(FILE* file, qofData& store) {
  qoDataRecordList& channels = store.lists[qofData::kChannelEntryList];
  const char* p;
  while (nextEntry(file, &p)) {
    int channel = scanner.toInt();
    if (channel == 0) continue;
    qofChannelRec* r = new (std::nothrow) qofChannelRec();
    if (!r) {
      traceLog("E:%s:%d\n", kReader43Tag, 251);
      return false;
    }
    // Taken before the record is adopted, so it equals the number of entries already there, and
    // skipped lines leave no gap.
    r->index = channels.count();
    // Counted from 1 in the file: its channel 10 is the drum channel 9.
    r->channelNumber = (unsigned char)(channel - 1);
    r->channelKind = r->channelNumber == 9 ? 2 : 1;
    r->program = (unsigned char)nextNumber(&p);
    int firstBank = nextNumber(&p);
    r->pan = (unsigned char)nextNumber(&p);
    r->volume = (unsigned char)nextNumber(&p);
    r->send1 = (unsigned char)nextNumber(&p);
    r->send2 = (unsigned char)nextNumber(&p);
    r->send3 = (unsigned char)nextNumber(&p);
    p = scanner.readField(p);
    r->secondText = scanner.text();
    p = scanner.readField(p);
    r->name = scanner.text();
    // "-" stands for no text.
    p = scanner.readField(p);
    if (qoStr(scanner.text()) != "-") r->addText1 = scanner.text();
    p = scanner.readField(p);
    if (qoStr(scanner.text()) != "-") r->addText2 = scanner.text();
    r->addNumbers[0] = nextNumber(&p) - 1;
    int secondBank = nextNumber(&p);
    int order = nextNumber(&p);
    // The order field comes after both bank numbers, so they wait in locals. Numbers 8 and 3 give
    // MSB 8 and LSB 3 with order 0, and MSB 3 and LSB 8 with order 1; any other order leaves the
    // record's defaults.
    if (order == 0) {
      r->bankMsb = (unsigned char)firstBank;
      r->bankLsb = (unsigned char)secondBank;
    } else if (order == 1) {
      r->bankMsb = (unsigned char)secondBank;
      r->bankLsb = (unsigned char)firstBank;
    }
    for (int i = 1; i < 5; ++i) r->addNumbers[i] = nextNumber(&p);
    // An empty last field keeps the record's default.
    p = scanner.readField(p);
    if (scanner.text()[0] != 0) r->extraSetting = scanner.toInt();
    if (!qofData::adopt(&channels, r)) {
      traceLog("E:%s:%d\n", kReader43Tag, 252);
      return false;
    }
  }
  return true;
}

bool qof0430::readTemperSection(FILE* file, qofData& store) {
  qofDataRec150* temper = nullptr;
  const char* p;
  while (nextEntry(file, &p)) {
    qoStr key = scanner.text();
    // Filtering first keeps a section without known entries from making a record, and lets the
    // last else below stand for "hz" alone. A new key needs a place in both.
    bool known = key == "file" || key == "name" || key == "cents" || key == "key" || key == "hz";
    if (!known) continue;
    // The record is made on the first entry that fills it.
    if (!temper) temper = store.needTemperament();
    if (!temper) {
      traceLog("E:%s:%d\n", kReader43Tag, 601);
      return false;
    }
    if (key == "file") {
      scanner.readRestOfLine(p);
      temper->file = scanner.text();
    } else if (key == "name") {
      scanner.readRestOfLine(p);
      temper->name = scanner.text();
    } else if (key == "cents") {
      for (unsigned char& c : temper->cents) c = (unsigned char)nextNumber(&p);
    } else if (key == "key") {
      temper->key = nextNumber(&p);
    } else {
      temper->pitch = nextNumber(&p);
    }
  }
  return true;
}

bool qof0430::readModuleVstSection(FILE* file, qofData&) {
  // Its "channel", "module", "vendor" and "prm" entries describe plug-ins
  // this format cannot bind to a part: none of them is kept.
  const char* p;
  // The condition does the work: it consumes the entries up to the section's end, so readFile does
  // not meet them as keys of its own.
  while (nextEntry(file, &p)) {
  }
  return true;
}

bool qof0430::assignChannelModules(qofData& store) {
  qoDataRecordList& channels = store.lists[qofData::kChannelEntryList];
  for (int i = 0; i < channels.count(); ++i) {
    // The entry's fifth text holds its module name.
    static_cast<qofChannelRec*>(channels.at(i))->fifthText = defaultModule;
  }
  return true;
}

// Makes one record per channel entry, in list order, behind those the target list already holds:
// with two there, the first channel gets number 2. A failure ends the loop with false and leaves
// the earlier records in place.
bool qof0430::convertChannelsByModule(qofData& store, int) {
  qoDataRecordList& channels = store.lists[qofData::kChannelEntryList];
  qoDataRecordList* settings = store.list(qofDataRec155::kKind);
  for (int i = 0; i < channels.count(); ++i) {
    const qofChannelRec* channel = static_cast<qofChannelRec*>(channels.at(i));
    qofDataRec155* r = new (std::nothrow) qofDataRec155();
    if (r) {
      r->number = settings->count();
      r->name = channel->fifthText;
      r->portNumber = 0;
      r->channelNumber = channel->channelNumber;
      r->numbers[1] = channel->channelNumber;  // the channel as a number
      r->secondText = channel->name;
    }
    if (!qofData::adopt(settings, r)) {
      traceLog("E:%s:%d\n", kReader43Tag, 421);
      return false;
    }
  }
  return true;
}
