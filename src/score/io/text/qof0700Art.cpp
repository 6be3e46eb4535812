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
  if (tab.text()[0] == 0) {
    r.valueFlag = 0;
    return;
  }
  r.value = tab.toInt();
  r.valueFlag = 1;
}

bool qof0700::readArtTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofArtRec* r = new (std::nothrow) qofArtRec();
    if (r) {
      r->artNumber = nextTabNumber(&p);
      r->parentArtNumber = nextTabNumber(&p);
      r->name = nextTabText(&p);
      r->secondText = nextTabText(&p);
    }
    if (!keepRow(&store.lists[qofData::kArtList], r, 301)) return false;
  }
  return true;
}

bool qof0700::readArtMidiTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofArtMidiRec* r = new (std::nothrow) qofArtMidiRec();
    if (r) {
      r->artNumber = nextTabNumber(&p);
      r->portNumber = nextTabNumber(&p);
      r->channel = nextTabNumber(&p);
      readArtValue(tab, &p, *r);
    }
    if (!keepRow(&store.lists[qofData::kArtMidiList], r, 302)) return false;
  }
  return true;
}

bool qof0700::readArtVstTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofArtVstRec* r = new (std::nothrow) qofArtVstRec();
    if (r) {
      r->artNumber = nextTabNumber(&p);
      r->portNumber = nextTabNumber(&p);
      r->channel = nextTabNumber(&p);
      readArtValue(tab, &p, *r);
    }
    if (!keepRow(&store.lists[qofData::kArtVstList], r, 303)) return false;
  }
  return true;
}

bool qof0700::readArtLocalTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofArtLocalRec* r = new (std::nothrow) qofArtLocalRec();
    if (r) {
      r->artNumber = nextTabNumber(&p);
      r->channelNumber = nextTabNumber(&p);
      readArtValue(tab, &p, *r);
    }
    if (!keepRow(&store.lists[qofData::kArtLocalList], r, 304)) return false;
  }
  return true;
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
  static const TableWord kModes[] = {{"inst", 1}, {"drum", 2}};
  qoDataRecordList& channels = store.lists[qofData::kMidiChannelList];
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofMidiChRec* r = new (std::nothrow) qofMidiChRec();
    if (r) {
      // Counted over the whole list, so a second table goes on numbering.
      r->index = channels.count();
      r->portNumber = nextTabNumber(&p);
      r->channel = nextTabNumber(&p);
      r->name = nextTabText(&p);
      r->settingNumber = nextTabNumber(&p);
      r->channelMode = nextTabKeyword(&p, kModes, 2, r->channelMode);
    }
    if (!keepRow(&channels, r, 306)) return false;
  }
  return true;
}

bool qof0700::readMidiChPrmTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofRackSlotRec* r = new (std::nothrow) qofRackSlotRec();
    if (r) {
      r->portNumber = nextTabNumber(&p);
      r->channel = nextTabNumber(&p);
      r->key = nextTabText(&p);
      r->value = nextTabText(&p);
    }
    if (!keepRow(&store.lists[qofData::kRackSlotList], r, 307)) return false;
  }
  return true;
}

bool qof0700::readMidiSysPrmTable(FILE* file, qofData&) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    if (nextTabNumber(&p) != 0) continue;
    qoStr name = nextTabText(&p);
    const char* text = name.text();
    int group;
    int index;
    if (strncmp(text, "reverb.", 7) == 0) {
      group = qofSystemEffectParams::kReverb;
      index = reverbParamIndex(qoStr(text + 7));
    } else if (strncmp(text, "chorus.", 7) == 0) {
      group = qofSystemEffectParams::kChorus;
      index = chorusParamIndex(qoStr(text + 7));
    } else if (strncmp(text, "delay.", 6) == 0) {
      group = qofSystemEffectParams::kDelay;
      index = delayParamIndex(qoStr(text + 6));
    } else if (strncmp(text, "eq.", 3) == 0) {
      group = qofSystemEffectParams::kEqualiser;
      index = eqParamIndex(qoStr(text + 3));
    } else {
      continue;
    }
    if (index < 0) continue;
    int value = nextTabNumber(&p);
    // The feedback is kept as the file's value minus 64.
    if (group == qofSystemEffectParams::kDelay && index == qofSystemEffectParams::kDelayFeedback) value -= 64;
    effects.setValue(group, index, value);
  }
  return true;
}
