/*
 * Reads the articulation and MIDI tables of a 7.0 file, turning rows into working records that are
 * appended to the store's lists. readFile70 calls a reader when it meets the table's name. Columns
 * are taken strictly left to right through the shared field reader, so the order of the reads is
 * the column order of the file. Numbers that refer to other records stay plain numbers here;
 * linkRecords resolves them after the last line, so an articulation's settings may stand before
 * the articulation itself. System parameters make no record and go to readSystemEffectValue
 * instead.
 */
#include "qof0700.h"

#include <cstring>
#include <new>

#include "qofArtRec.h"
#include "qofData.h"
#include "qofMidiPortRec.h"
#include "qofRackSlotRec.h"

// The value column of the articulation settings: a field that is there
// sets the value and its flag; an empty or missing one clears the flag and
// leaves the value.
template <class Setting>
static void readArtValue(qoTabFieldReader& tab, const char** p, Setting& r) {
  *p = tab.readTabField(*p);
  // A written 0 counts as a value: "0" gives value 0 with flag 1, while an empty field gives flag
  // 0.
  if (tab.text()[0] == 0) {
    r.valueFlag = 0;
    return;
  }
  r.value = tab.toInt();
  r.valueFlag = 1;
}

bool qof0700::readArtTable(FILE* file, qofData& store) {
  return readRows<qofArtRec>(file, &store.lists[qofData::kArtList], 301, [&](auto* r, const char* p) {
    r->artNumber = nextTabNumber(&p);
    // A main articulation needs a negative number here; linkArticulation takes 0 and above as the
    // number of a parent.
    r->parentArtNumber = nextTabNumber(&p);
    r->name = nextTabText(&p);
    r->secondText = nextTabText(&p);
  });
}

bool qof0700::readArtMidiTable(FILE* file, qofData& store) {
  return readRows<qofArtMidiRec>(file, &store.lists[qofData::kArtMidiList], 302, [&](auto* r, const char* p) {
    r->artNumber = nextTabNumber(&p);
    // Row order matters: convertArtMidi stops at the first row whose port is not in the port list,
    // and the rows after it get no settings index.
    r->portNumber = nextTabNumber(&p);
    r->channel = nextTabNumber(&p);
    readArtValue(tab, &p, *r);
  });
}

bool qof0700::readArtVstTable(FILE* file, qofData& store) {
  return readRows<qofArtVstRec>(file, &store.lists[qofData::kArtVstList], 303, [&](auto* r, const char* p) {
    r->artNumber = nextTabNumber(&p);
    r->portNumber = nextTabNumber(&p);
    r->channel = nextTabNumber(&p);
    readArtValue(tab, &p, *r);
  });
}

bool qof0700::readArtLocalTable(FILE* file, qofData& store) {
  return readRows<qofArtLocalRec>(file, &store.lists[qofData::kArtLocalList], 304, [&](auto* r, const char* p) {
    r->artNumber = nextTabNumber(&p);
    r->channelNumber = nextTabNumber(&p);
    readArtValue(tab, &p, *r);
  });
}

bool qof0700::readMidiPortTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofMidiPortRec* r = new (std::nothrow) qofMidiPortRec();
    if (r) {
      r->portNumber = nextTabNumber(&p);
      r->moduleName = nextTabText(&p);
      if (r->moduleName.length() == 0) r->moduleName = "MS-GS";
      r->deviceName = nextTabText(&p);
    }
    // File order stays: the 7.0 ports are not sorted.
    if (!keepRow(&store.lists[qofData::kMidiPortList], r, 305)) return false;
  }
  return true;
}

bool qof0700::readMidiChTable(FILE* file, qofData& store) {
  // [[maybe_unused]]: GCC 12 counts a table that only a generic lambda reads as unused.
  [[maybe_unused]] static const TableWord kModes[] = {{"inst", 1}, {"drum", 2}};
  qoDataRecordList& channels = store.lists[qofData::kMidiChannelList];
  return readRows<qofMidiChRec>(file, &channels, 306, [&](auto* r, const char* p) {
    // Counted over the whole list, so a second table goes on numbering.
    r->index = channels.count();
    r->portNumber = nextTabNumber(&p);
    r->channel = nextTabNumber(&p);
    r->name = nextTabText(&p);
    r->settingNumber = nextTabNumber(&p);
    r->channelMode = nextTabKeyword(&p, kModes, 2, r->channelMode);
  });
}

bool qof0700::readMidiChPrmTable(FILE* file, qofData& store) {
  return readRows<qofRackSlotRec>(file, &store.lists[qofData::kRackSlotList], 307, [&](auto* r, const char* p) {
    // Port and channel together are the key by which linkRecords gathers these rows into their
    // midi.ch record.
    r->portNumber = nextTabNumber(&p);
    r->channel = nextTabNumber(&p);
    r->key = nextTabText(&p);
    r->value = nextTabText(&p);
  });
}

bool qof0700::readMidiSysPrmTable(FILE* file, qofData&) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    // Only rows whose leading number is 0 are applied; the others are passed over whole.
    if (nextTabNumber(&p) != 0) continue;
    qoStr name = nextTabText(&p);
    readSystemEffectValue(name.text(), &p);
  }
  return true;
}
