#include "qof0700.h"

#include <new>

#include "qoTrace.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofLocalChRec.h"
#include "qofMixUnitRec.h"
#include "qofVstRec.h"

bool qof0700::readAudioPortTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofAudioPortRec* r = new (std::nothrow) qofAudioPortRec();
    if (r) {
      r->portNumber = nextTabNumber(&p);
      r->name = nextTabText(&p);
      r->plugNumber = nextTabNumber(&p);
    }
    if (!keepRow(&store.lists[qofData::kAudioPortList], r, 311)) return false;
  }
  return true;
}

bool qof0700::readAudioInsTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofDataRec180* r = new (std::nothrow) qofDataRec180();
    if (r) {
      r->third = 0;
      nextTabText(&p);  // says nothing the rack needs
      r->first = nextTabNumber(&p);
      r->second = nextTabNumber(&p);
    }
    if (!keepRow(store.list(qofDataRec180::kKind), r, 312)) return false;
  }
  return true;
}

bool qof0700::readAudioSndTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofDataRec181* r = new (std::nothrow) qofDataRec181();
    if (r) {
      r->first = nextTabNumber(&p);
      r->second = nextTabNumber(&p);
      r->third = nextTabNumber(&p);
    }
    if (!keepRow(store.list(qofDataRec181::kKind), r, 313)) return false;
  }
  return true;
}

bool qof0700::readAudioTotalTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofDataRec182* r = new (std::nothrow) qofDataRec182();
    if (r) {
      r->first = nextTabNumber(&p);
      r->second = nextTabNumber(&p);
    }
    if (!keepRow(store.list(qofDataRec182::kKind), r, 314)) return false;
  }
  return true;
}

bool qof0700::readAudioChTable(FILE* file, qofData& store) {
  static const TableWord kModes[] = {{"common", 0}, {"midi", 1}, {"audio", 2}};
  qoDataRecordList& channels = store.lists[qofData::kAudioChannelList];
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofAudioChRec* r = new (std::nothrow) qofAudioChRec();
    if (r) {
      r->index = channels.count();
      r->portNumber = nextTabNumber(&p);
      r->channel = nextTabNumber(&p);
      r->name = nextTabText(&p);
      r->settingNumber = nextTabNumber(&p);
      r->channelMode = nextTabKeyword(&p, kModes, 3, r->channelMode);
    }
    if (!keepRow(&channels, r, 315)) return false;
  }
  return true;
}

bool qof0700::readAudioChPrmTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofAudioChPrmRec* r = new (std::nothrow) qofAudioChPrmRec();
    if (r) {
      r->portNumber = nextTabNumber(&p);
      r->channel = nextTabNumber(&p);
      r->key = nextTabText(&p);
      r->value = nextTabText(&p);
    }
    if (!keepRow(&store.lists[qofData::kAudioChannelParamList], r, 316)) return false;
  }
  return true;
}

bool qof0700::readAudioRackChTable(FILE* file, qofData& store) {
  static const TableWord kModes[] = {{"common", 0}, {"midi", 1}, {"audio", 2}};
  static const TableWord kSources[] = {{"synth", 0}, {"midi", 1}};
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofAudioRackChRec* r = new (std::nothrow) qofAudioRackChRec();
    if (r) {
      r->portNumber = nextTabNumber(&p);
      r->channel = nextTabNumber(&p);
      r->plugNumber = nextTabNumber(&p);
      r->name = nextTabText(&p);
      r->settingNumber = nextTabNumber(&p);
      r->channelMode = nextTabKeyword(&p, kModes, 3, r->channelMode);
      r->sourceKind = nextTabKeyword(&p, kSources, 2, r->sourceKind);
      // Missing columns read as 0, the first value's 127 included.
      r->plugChannel = nextTabNumber(&p);
      r->value1 = nextTabNumber(&p);
      r->value2 = nextTabNumber(&p);
      r->value3 = nextTabNumber(&p);
    }
    if (!keepRow(&store.lists[qofData::kAudioRackChannelList], r, 317)) return false;
  }
  return true;
}

bool qof0700::readVstTable(FILE* file, qofData& store) {
  qoStrList names;
  bool withPath = false;
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line == kTableComment) {
      splitHeader(names, p);
      withPath = hasColumn(names, "path");
      continue;
    }
    qofVstRec* r = new (std::nothrow) qofVstRec();
    if (r) {
      r->plugNumber = nextTabNumber(&p);
      // Columns 4 and 5 fill the record's texts out of their order.
      r->texts[1] = nextTabText(&p);
      r->texts[3] = nextTabText(&p);
      r->texts[2] = nextTabText(&p);
      r->texts[4] = nextTabText(&p);
      if (withPath) nextTabText(&p);  // the plug-in is found by its name
      r->number = nextTabNumber(&p);
      r->lastText = nextTabText(&p);
    }
    if (!keepRow(&store.lists[qofData::kVstList], r, 318)) return false;
  }
  return true;
}

bool qof0700::readVstPrmTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofVstPrmRec* r = new (std::nothrow) qofVstPrmRec();
    if (r) {
      r->plugNumber = nextTabNumber(&p);
      r->paramNumber = nextTabNumber(&p);
      p = tab.readTabField(p);
      r->value = tab.toDouble();
      r->firstText = nextTabText(&p);
      r->secondText = nextTabText(&p);
    }
    if (!keepRow(&store.lists[qofData::kVstParamList], r, 319)) return false;
  }
  return true;
}

bool qof0700::readVstBankTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofVstBankRec* r = new (std::nothrow) qofVstBankRec();
    if (r) {
      r->plugNumber = nextTabNumber(&p);
      r->dataLength = nextTabNumber(&p);
      r->dataSum = nextTabNumber(&p);
      r->textLength = nextTabNumber(&p);
      r->textSum = nextTabNumber(&p);
    }
    if (!keepRow(&store.lists[qofData::kVstBankList], r, 320)) return false;
  }
  return true;
}

bool qof0700::readVstBankDataTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    int plugNumber = nextTabNumber(&p);
    int offset = nextTabNumber(&p);
    int length = nextTabNumber(&p);
    qoStr piece = nextTabText(&p);
    // The length column is the file's word only: a piece shorter than it
    // (or a negative length) refuses the row before anything is allocated
    // by it, so nothing is copied from beyond the field.
    if (length < 0 || length > piece.length()) {
      traceLog("E:%s:%d\n", "qof0700", 322);
      continue;
    }
    qofVstBankDataRec* r = new (std::nothrow) qofVstBankDataRec();
    if (r) {
      r->plugNumber = plugNumber;
      r->offset = offset;
      if (!r->setData(reinterpret_cast<const unsigned char*>(piece.text()), length)) {
        delete r;
        r = nullptr;
      }
    }
    if (!keepRow(&store.lists[qofData::kVstBankDataList], r, 321)) return false;
  }
  return true;
}

bool qof0700::readMixTable(FILE* file, qofData& store) {
  static const TableWord kKinds[] = {
      {"setup", 0},        {"port.midi", 1},   {"port.audio", 2},   {"port.system", 3},
      {"effect.snd", 4},   {"effect.out", 5},  {"mixer", 6},        {"master", 7},
      {"player.midi", 8},  {"player.audio", 9}, {"keyboard", 10},   {"rack.synth", 11}};
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofMixUnitRec* r = new (std::nothrow) qofMixUnitRec();
    if (r) {
      r->unitKind = nextTabKeyword(&p, kKinds, 12, r->unitKind);
      for (int& n : r->numbers) n = nextTabNumber(&p);
      r->firstFlag = (unsigned char)nextTabNumber(&p);
      r->secondFlag = (unsigned char)nextTabNumber(&p);
    }
    if (!keepRow(&store.lists[qofData::kMixUnitList], r, 323)) return false;
  }
  return true;
}

bool qof0700::readLocalChTable(FILE* file, qofData& store) {
  static const TableWord kModes[] = {{"inst", 1}, {"drum", 2}};
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofLocalChRec* r = new (std::nothrow) qofLocalChRec();
    if (r) {
      r->channelNumber = nextTabNumber(&p);
      r->name = nextTabText(&p);
      r->settingNumber = nextTabNumber(&p);
      r->channelMode = nextTabKeyword(&p, kModes, 2, r->channelMode);
    }
    if (!keepRow(&store.lists[qofData::kLocalChannelList], r, 324)) return false;
  }
  return true;
}

bool qof0700::readLocalChPrmTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofLocalChPrmRec* r = new (std::nothrow) qofLocalChPrmRec();
    if (r) {
      r->channelNumber = nextTabNumber(&p);
      r->key = nextTabText(&p);
      r->value = nextTabText(&p);
    }
    if (!keepRow(&store.lists[qofData::kLocalChannelParamList], r, 325)) return false;
  }
  return true;
}
