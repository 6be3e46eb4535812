#include "qof0700.h"

#include <cstring>

#include "qoTrace.h"
#include "qofData.h"

static const char* const kFrameTag = "qof0700";

qof0700::qof0700() {}

qof0700::~qof0700() {}

int qof0700::nextTableLine(FILE* file, const char** rest) {
  while (readLongLine(file)) {
    const char* p = tab.readTabField(longLine);
    qoStr first = tab.text();
    if (first == "}") return kTableEnd;
    if (first == "{") continue;
    *rest = p;
    return first == "'" ? kTableComment : kTableRow;
  }
  return kTableEnd;
}

bool qof0700::skipTable(FILE* file) {
  const char* rest;
  while (nextTableLine(file, &rest) != kTableEnd) {
  }
  return true;
}

int qof0700::nextTabKeyword(const char** p, const TableWord* words, int count, int fallback) {
  *p = tab.readTabField(*p);
  qoStr field = tab.text();
  for (int i = 0; i < count; ++i) {
    if (field == words[i].word) return words[i].value;
  }
  return fallback;
}

bool qof0700::keepRow(qoDataRecordList* list, qoDataRecord* r, int code) {
  if (qofData::adopt(list, r)) return true;
  traceLog("E:%s:%d\n", kFrameTag, code);
  return false;
}

bool qof0700::splitHeader(qoStrList& names, const char* text) {
  const char* p = text;
  while (p && *p) {
    const char* next = tab.readTabField(p);
    // The field reader stops at a vertical tab, the end of what the line
    // says.
    if (next == p) break;
    names.append(qoStr(tab.text()));
    p = next;
  }
  return true;
}

bool qof0700::hasColumn(const qoStrList& names, qoStr name) {
  for (int i = 0; i < names.count(); ++i) {
    if (names.get(i) == name) return true;
  }
  return false;
}

bool qof0700::readFile70(qoWin* owner, qoStr path, qofData& store, int mode) {
  FILE* file = fopen(path.text(), "rt");
  if (!file) return false;
  textTaken = 0;
  if (!readLongLine(file) || strncmp(longLine, "QOMVA", 5) != 0) {
    fclose(file);
    return false;
  }
  typedef bool (qof0700::*TableReader)(FILE*, qofData&);
  struct TableEntry {
    const char* name;
    TableReader read;
  };
  // The order the names are compared in.
  static const TableEntry kTables[] = {
      {"write", &qof0700::readWriteTable},
      {"score.info", &qof0700::readScoreInfoTable},
      {"part", &qof0700::readPartTable},
      {"part.drum", &qof0700::readPartDrumTable},
      {"page", &qof0700::readPageTable},
      {"unit", &qof0700::readUnitTable},
      {"symbol", &qof0700::readSymbolTable},
      {"symbol.prm", &qof0700::readSymbolPrmTable},
      {"score.prm", &qof0700::readScorePrmTable},
      {"temper", &qof0700::readTemperTable},
      {"art", &qof0700::readArtTable},
      {"art.midi", &qof0700::readArtMidiTable},
      {"art.vst", &qof0700::readArtVstTable},
      {"art.local", &qof0700::readArtLocalTable},
      {"midi.port", &qof0700::readMidiPortTable},
      {"midi.ch", &qof0700::readMidiChTable},
      {"midi.ch.prm", &qof0700::readMidiChPrmTable},
      {"midi.sys.prm", &qof0700::readMidiSysPrmTable},
      {"audio.port", &qof0700::readAudioPortTable},
      {"audio.ins", &qof0700::readAudioInsTable},
      {"audio.snd", &qof0700::readAudioSndTable},
      {"audio.total", &qof0700::readAudioTotalTable},
      {"audio.ch", &qof0700::readAudioChTable},
      {"audio.ch.prm", &qof0700::readAudioChPrmTable},
      {"audio.rack.ch", &qof0700::readAudioRackChTable},
      {"vst", &qof0700::readVstTable},
      {"vst.prm", &qof0700::readVstPrmTable},
      {"vst.bank", &qof0700::readVstBankTable},
      {"vst.bank.data", &qof0700::readVstBankDataTable},
      {"mix.0600", &qof0700::readMixTable},
      {"local.ch", &qof0700::readLocalChTable},
      {"local.ch.prm", &qof0700::readLocalChPrmTable},
  };
  while (readLongLine(file)) {
    const char* p = tab.readTabField(longLine);
    if (qoStr(tab.text()) != "table") continue;
    qoStr name = nextTabText(&p);
    nextTabText(&p);  // a third field says nothing the reader needs
    // A table's answer is not looked at: a table that ended early leaves
    // its remaining rows to be skipped as top-level lines.
    for (const TableEntry& entry : kTables) {
      if (name == entry.name) {
        (this->*entry.read)(file, store);
        break;
      }
    }
  }
  fclose(file);
  // Fixed order: numbers become links before anything looks them up; the
  // ports are named before their effects and channel settings are made;
  // the articulations' channel settings before the rack entries take them.
  linkRecords(store);
  convertItems(store);
  bindModules(owner, store);
  addEffectSetup(store);
  convertArtMidi(store);
  convertPartSoundsByKind(store, mode);
  addDrumKeys(store, mode);
  convertParts(store);
  return true;
}
