// The item tables of a 7.0 file: one "symbol" row per score item, its
// settings as key/value rows of "symbol.prm" that name the item by its row
// number. Both are only collected while the file is read; after the last
// table the parameters are attached to their items and each item row is
// written into the streams that every text reader gives an item record.

#include "qof0700.h"

#include <new>

#include "qoTrace.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofSymbolParamRec.h"

bool qof0700::readSymbolTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofDataRec148* r = new (std::nothrow) qofDataRec148();
    if (r) {
      r->itemIndex = nextTabNumber(&p);
      r->offset = nextTabNumber(&p);  // the part
      r->unit = nextTabNumber(&p);    // the bar
      r->numbers[0] = nextTabNumber(&p);
      r->numbers[1] = nextTabNumber(&p);
      nextTabText(&p);  // a layout stamp no later step reads
      r->keyword = nextTabText(&p);
    }
    if (!keepRow(store.list(qofDataRec148::kKind), r, 527)) return false;
  }
  return true;
}

bool qof0700::readSymbolPrmTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    qofSymbolParamRec* r = new (std::nothrow) qofSymbolParamRec();
    if (r) {
      r->number = nextTabNumber(&p);
      r->name = nextTabText(&p);
      r->value = nextTabText(&p);
    }
    if (!keepRow(&store.lists[qofData::kSymbolParamList], r, 528)) return false;
  }
  return true;
}

bool qof0700::convertItems(qofData& store) {
  qoDataRecordList* items = store.list(qofDataRec148::kKind);
  const qoDataRecordList& params = store.lists[qofData::kSymbolParamList];
  // A parameter names its item by the item's place among the rows, not by
  // the number the row carries; a place outside the rows names no item.
  for (int i = 0; i < params.count(); ++i) {
    const qofSymbolParamRec* param = static_cast<const qofSymbolParamRec*>(params.at(i));
    if (param->number < 0 || param->number >= items->count()) continue;
    qofDataRec148* item = static_cast<qofDataRec148*>(items->at(param->number));
    qofDataRec148::Property* copy = new (std::nothrow) qofDataRec148::Property(param->name, param->value);
    int before = item->properties.count();
    if (copy) item->properties.append(copy);
    if (item->properties.count() == before) {
      delete copy;
      traceLog("E:%s:%d\n", "qof0700", 529);
    }
  }

  typedef bool (qof0700::*ItemConversion)(qofDataRec148&);
  struct ItemKeyword {
    const char* keyword;
    ItemConversion convert;
  };
  static const ItemKeyword kKeywords[] = {
      {"note", &qof0700::convertNote},         {"rest", &qof0700::convertRest},
      {"tai", &qof0700::convertTie},           {"note.key", &qof0700::convertNoteKey},
      {"symbol", &qof0700::convertSymbol},     {"tr", &qof0700::convertTrill},
      {"arp", &qof0700::convertArpeggio},      {"trem", &qof0700::convertTremolo},
      {"atk", &qof0700::convertAttack},        {"text", &qof0700::convertText},
      {"memo", &qof0700::convertMemo},         {"tempo", &qof0700::convertTempo},
      {"listesso", &qof0700::convertListesso}, {"chord", &qof0700::convertChord},
      {"sig", &qof0700::convertTimeSignature}, {"cref", &qof0700::convertClef},
      {"oct", &qof0700::convertOctave},        {"unison", &qof0700::convertUnison},
      {"part.key", &qof0700::convertPartKey},  {"fine", &qof0700::convertFine},
      {"dc", &qof0700::convertDaCapo},         {"ds", &qof0700::convertDalSegno},
      {"senyo", &qof0700::convertSegno},       {"coda", &qof0700::convertCoda},
      {"to.coda", &qof0700::convertToCoda},    {"sec", &qof0700::convertVolta},
      {"take", &qof0700::convertTake},         {"rep", &qof0700::convertRepeat},
  };
  // An unknown keyword leaves the record with empty streams.
  for (int i = 0; i < items->count(); ++i) {
    qofDataRec148* item = static_cast<qofDataRec148*>(items->at(i));
    for (const ItemKeyword& k : kKeywords) {
      if (item->keyword == k.keyword) {
        (this->*k.convert)(*item);
        break;
      }
    }
  }
  return true;
}

bool qof0700::writeItemHead(qofDataRec148& item, int kind, int positionAdd, int rowAdd) {
  item.data1.writeInt32(item.numbers[0] + positionAdd);
  item.data1.writeUInt8((item.numbers[1] + rowAdd) & 0xFF);
  item.data1.writeUInt16(kind & 0xFFFF);
  return true;
}

int qof0700::paramNumber(const qofDataRec148& item, const char* key) {
  return item.valueOf(key).toInt();
}

bool qof0700::paramGiven(const qofDataRec148& item, const char* key) {
  return item.valueOf(key).length() > 0;
}

int qof0700::paramFlag(const qofDataRec148& item, const char* key) {
  return item.hasKey(key) ? 1 : 0;
}
