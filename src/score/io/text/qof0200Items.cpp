// The "item" section of the 2.0 format: one item record per entry, its
// streams written from the table of 2.0 item codes.

#include <new>

#include "qoByteBuffer.h"
#include "qoFsMem.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocItemSig.h"
#include "qof0200.h"
#include "qofData.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"

// Each failure place in this file traces a number of its own with this tag, so the log points to
// one spot; a new failure place needs an unused number.
static const char* const kItemTag = "qof0200";

// The bar record of the index; none outside the frame section's bars.
static qofDataRec147* barAt(qofData& store, int index) {
  qoDataRecordList* bars = store.list(qofDataRec147::kKind);
  // An index equal to the count is refused too. setBarLineMarks counts on that when it asks for
  // the bar after the last one and expects null.
  if (index < 0 || index >= bars->count()) return nullptr;
  return static_cast<qofDataRec147*>(bars->at(index));
}

// Groups count from 1 and bars within a group from 0. If group 2 starts at bar 4, its bar 3 gives
// unit 7, an index into the bar list of the whole score. The record returned is not in the store
// yet, so the caller must either pass it to keepItemRecord or delete it.
qofDataRec148* qof0200::makeItemRecord(qofData& store, int group, int barInGroup, int part) {
  qoDataRecordList* groups = store.list(qofDataRec146::kKind);
  // An entry naming a group or bar the frame section lacks has no place in
  // the score: it is skipped rather than read past the bar list.
  if (group < 1 || group > groups->count()) {
    traceLog("E:%s:%d\n", kItemTag, 301);
    return nullptr;
  }
  int firstBar = static_cast<qofDataRec146*>(groups->at(group - 1))->firstUnit;
  int barCount = store.list(qofDataRec147::kKind)->count();
  // The limit is the end of the whole bar list: with firstBar 4 and 10 bars, 0 to 5 pass and give
  // units 4 to 9.
  if (barInGroup < 0 || barInGroup >= barCount - firstBar) {
    traceLog("E:%s:%d\n", kItemTag, 302);
    return nullptr;
  }
  qofDataRec148* item = new (std::nothrow) qofDataRec148();
  if (!item) {
    traceLog("E:%s:%d\n", kItemTag, 303);
    return nullptr;
  }
  // The index is the place the record will take when adopted, so no other item may be adopted
  // between this call and keepItemRecord.
  item->itemIndex = store.list(qofDataRec148::kKind)->count();
  item->unit = firstBar + barInGroup;
  item->offset = part;
  return item;
}

// The item goes into the list before its companion, because addCompanionItem takes its index from
// the list's count. A false result can therefore mean that the item was kept and the companion was
// not.
bool qof0200::keepItemRecord(qofData& store, qofDataRec148* item, int companion) {
  if (!qofData::adopt(store.list(qofDataRec148::kKind), item)) {
    traceLog("E:%s:%d\n", kItemTag, 304);
    return false;
  }
  if (companion == 0) return true;
  // The companion shares the item's part, bar and position but lies nine rows lower in number: an
  // item on row 12 gets its companion on row 3.
  return addCompanionItem(store, item->offset, item->unit, item->numbers[0], item->numbers[1] - 9, companion);
}

bool qof0200::readItemSection(FILE* file, qofData& store) {
  const char* p;
  while (nextEntry(file, &p)) {
    int group = scanner.toInt();
    int barInGroup = nextNumber(&p);
    int part = nextNumber(&p);
    qofDataRec148* item = makeItemRecord(store, group, barInGroup, part);
    if (!item) continue;
    int companion = 0;
    if (!readItemLine(*item, p, 128, store, &companion)) {
      // The list does not own the record yet, so it has to be freed here.
      delete item;
      continue;
    }
    keepItemRecord(store, item, companion);
  }
  return true;
}

// Moves the row by an amount fixed for each code family: row 5 becomes 9 for code 4001 and 6 for
// 17001, while 8001 leaves it at 5. It has to run before the row is written to the head stream, or
// the stream and numbers[1] would disagree.
void qof0200::adjustItemRow(qofDataRec148& item, int code) {
  int add = 0;
  if (code == 2000 || (code >= 3001 && code <= 3002) || (code >= 7001 && code <= 7002) ||
      (code >= 17001 && code <= 17004) || (code >= 18001 && code <= 18004)) {
    add = 1;
  } else if ((code >= 5001 && code <= 5002) || (code >= 10001 && code <= 10002) ||
             (code >= 11001 && code <= 11002) || (code >= 12001 && code <= 12002)) {
    add = 2;
  } else if (code >= 19001 && code <= 19005) {
    add = 3;
  } else if ((code >= 4001 && code <= 4002) || (code >= 6001 && code <= 6002)) {
    add = 4;
  }
  item.numbers[1] += add;
}

namespace {

// One row of the 2.0 item code table: the item kind, the data bytes after
// the leading 0 byte (count, then up to eight bytes), the text written
// after them (none: no text), the keyword, and the one word property some
// codes carry (id 0: none).
struct ItemCode {
  int code;
  int kind;
  // readItemLine writes this many entries of bytes, so it must not exceed eight. Entries not
  // listed in a row are zero.
  int byteCount;
  unsigned char bytes[8];
  const char* text;
  const char* keyword;
  int propertyId;
  int propertyValue;
};

// readItemLine searches this table after its own branches, so a row for a code handled there, such
// as 3003, would have no effect. Codes must be unique, since the search runs to the end and a
// later duplicate would win.
const ItemCode kItemCodes[] = {
    {3001, 19, 5, {0, 0, 0, 0, 0}, nullptr, "", 0, 0},
    {3002, 20, 4, {0, 0, 0, 0}, nullptr, "", 0, 0},
    {4001, 23, 4, {1, 0, 0, 0}, nullptr, "", 0, 0},
    {4002, 23, 4, {0, 1, 0, 0}, nullptr, "", 0, 0},
    {5001, 24, 4, {1, 0, 0, 0}, nullptr, "", 0, 0},
    {5002, 24, 4, {0, 1, 0, 0}, nullptr, "", 0, 0},
    {6001, 22, 4, {1, 0, 0, 0}, nullptr, "", 0, 0},
    {6002, 22, 4, {0, 1, 0, 0}, nullptr, "", 0, 0},
    {7001, 21, 5, {1, 0, 0, 0, 0}, nullptr, "", 0, 0},
    {7002, 21, 5, {0, 1, 0, 0, 0}, nullptr, "", 0, 0},
    {8001, 8, 1, {2}, nullptr, "", 0, 0},
    {8002, 8, 1, {1}, nullptr, "", 0, 0},
    {9001, 2, 1, {1}, nullptr, "clef.g", 0, 0},
    {9002, 2, 1, {2}, nullptr, "clef.f", 0, 0},
    {9003, 2, 1, {3}, nullptr, "clef.c", 0, 0},
    {10001, 9, 3, {1, 1, 2}, nullptr, "", 0, 0},
    {10002, 9, 3, {1, 1, 2}, nullptr, "", 0, 0},
    {11001, 9, 3, {1, 1, 1}, nullptr, "", 0, 0},
    {11002, 9, 3, {1, 1, 1}, nullptr, "", 0, 0},
    {12001, 9, 3, {2, 1, 1}, nullptr, "", 0, 0},
    {12002, 9, 3, {2, 1, 1}, nullptr, "", 0, 0},
    {13001, 6, 1, {0}, nullptr, "", 0, 0},
    {13002, 6, 1, {1}, nullptr, "", 0, 0},
    {13003, 6, 1, {255}, nullptr, "", 0, 0},
    {14001, 18, 4, {1, 0, 0, 0}, nullptr, "", 0, 0},
    {14002, 18, 4, {0, 1, 0, 0}, nullptr, "", 0, 0},
    {14003, 18, 4, {0, 0, 1, 0}, nullptr, "", 0, 0},
    {16001, 1, 8, {0, 1, 0, 0, 0, 0, 0, 0}, nullptr, "", 0, 0},
    {16002, 1, 8, {0, 0, 1, 0, 0, 0, 0, 0}, nullptr, "", 0, 0},
    {16003, 1, 8, {0, 0, 0, 1, 0, 0, 0, 0}, nullptr, "", 0, 0},
    {17001, 12, 0, {}, "mp", "", 0, 0},
    {17002, 12, 0, {}, "p", "", 0, 0},
    {17003, 12, 0, {}, "pp", "", 0, 0},
    {17004, 12, 0, {}, "ppp", "", 0, 0},
    {18001, 12, 0, {}, "mf", "", 0, 0},
    {18002, 12, 0, {}, "f", "", 0, 0},
    {18003, 12, 0, {}, "ff", "", 0, 0},
    {18004, 12, 0, {}, "fff", "", 0, 0},
};

// The legato family and "mute": a text, a byte 0 and one word property.
struct LegatoCode {
  int code;
  int kind;
  const char* text;
  int propertyId;
  int propertyValue;
};

// Code 19002, for example, writes the text "m.stacc.", a byte 0 and word property 77 with value
// 75.
const LegatoCode kLegatoCodes[] = {
    {19001, 13, "legato", 77, 100},  {19002, 13, "m.stacc.", 77, 75}, {19003, 13, "stacc.", 77, 50},
    {19004, 13, "stacc.s.", 77, 25}, {19005, 15, "mute", 74, 10},
};

}  // namespace

// Fills three streams: data1 gets position, row and kind, data2 the content that depends on the
// code, and data3 a property count followed by the properties. The if chain picks the kind and
// writes the content; the kind and properties follow once they are known. False means the code is
// in no branch or table, and the caller then deletes the half-written item.
bool qof0200::readItemLine(qofDataRec148& item, const char* rest, int, qofData& store, int* companion) {
  *companion = 0;
  qoFsMem& head = item.data1;
  qoFsMem& data = item.data2;
  qoFsMem& props = item.data3;
  head.reset();
  data.reset();
  props.reset();
  const char* p = rest;
  item.numbers[0] = nextNumber(&p);
  item.numbers[1] = nextNumber(&p);
  int code = nextNumber(&p);
  // A code below 1 is no error: the item is kept with its two numbers set and all three streams
  // empty.
  if (code < 1) return true;
  adjustItemRow(item, code);
  head.writeInt32(item.numbers[0]);
  // The stream holds the low byte, so row -1 is stored as 255, while numbers[1] keeps the signed
  // value.
  head.writeUInt8(item.numbers[1] & 0xFF);

  int kind = 0;
  int propertyCount = 0;
  int propertyId = 0;
  int propertyValue = 0;
  bool rangeProperty = false;
  // Three codes share kind 11 and differ in word and property: 1001 gives word 3 and property 77 =
  // 50, 1003 gives 1 and 77 = 100, 3003 gives 6 and 71 = 25.
  if (code == 1001 || code == 1003 || code == 3003) {
    kind = 11;
    data.writeUInt8(0);
    data.writeUInt16(code == 1001 ? 3 : code == 1003 ? 1 : 6);
    propertyCount = 1;
    propertyId = code == 3003 ? 71 : 77;
    propertyValue = code == 1001 ? 50 : code == 1003 ? 100 : 25;
  } else if (code == 1002) {
    kind = 16;
    data.writeUInt8(0);
    propertyCount = 1;
    // The count is 1 as for a word property, so this flag is what selects the range form at the
    // end.
    rangeProperty = true;
  } else if (code == 2000) {
    kind = 17;
    data.writeUInt8(0);
    data.writeCString("");
    data.writeUInt8(4);
    data.writeUInt8(0);
    data.writeUInt16(nextNumber(&p) & 0xFFFF);
    data.writeUInt8(1);
    data.writeUInt8(0);
  } else if (code >= 15001 && code <= 15005) {
    // Bar-line marks carry no data, not even the leading 0 byte.
    kind = 55 + (code - 15001);
    // The mark is also set on the bar record itself. The result is not used: the item stays even
    // when no bar could take the mark.
    setBarLineMarks(store, item.unit, code);
  } else if (code == 20000) {
    kind = 7;
    item.keyword = "note";
    data.writeUInt8(0);
    for (int i = 0; i < 3; ++i) data.writeUInt8(nextNumber(&p) & 0xFF);
    // An odd number gives 2 and an even one 1, so 3 is written as 2. Comparing with 0 keeps this
    // true for negative numbers, whose remainder is -1.
    data.writeUInt8(nextNumber(&p) % 2 != 0 ? 2 : 1);
    data.writeUInt8(2);
  } else if (code == 21000) {
    kind = 5;
    item.keyword = "rest";
    data.writeUInt8(0);
    for (int i = 0; i < 3; ++i) data.writeUInt8(nextNumber(&p) & 0xFF);
  } else if (code == 22000) {
    kind = 3;
    data.writeUInt8(0);
    data.writeUInt8(nextNumber(&p) & 0xFF);
  } else if (code == 24000) {
    kind = 4;
    // No leading 0 byte is written here: the stream holds just the bytes the signature object
    // produces.
    readTimeSignature(data, p);
  } else {
    const ItemCode* row = nullptr;
    for (const ItemCode& c : kItemCodes) {
      if (c.code == code) row = &c;
    }
    const LegatoCode* legato = nullptr;
    for (const LegatoCode& c : kLegatoCodes) {
      if (c.code == code) legato = &c;
    }
    if (row) {
      kind = row->kind;
      item.keyword = row->keyword;
      data.writeUInt8(0);
      for (int i = 0; i < row->byteCount; ++i) data.writeUInt8(row->bytes[i]);
      if (row->text) data.writeCString(row->text);
    } else if (legato) {
      kind = legato->kind;
      data.writeUInt8(0);
      data.writeCString(legato->text);
      data.writeUInt8(0);
      propertyCount = 1;
      propertyId = legato->propertyId;
      propertyValue = legato->propertyValue;
    } else {
      return false;
    }
  }
  // The kind closes the head, so position 480, row 5 and code 4001 give 480, then 9, then 23.
  head.writeUInt16(kind);
  // The count is written even when it is 0 and must equal the number of properties added after it.
  beginProperties(props, propertyCount);
  if (rangeProperty) {
    addRangeProperty(props, 70, 50, 50, 0, 1);
  } else if (propertyCount > 0) {
    addWordProperty(props, propertyId, propertyValue, 1);
  }
  return true;
}

// barIndex counts over the whole score, as item.unit does. Each code sets one side of the bar and
// leaves the other as the frame section made it; 15004 also reaches into the next bar.
bool qof0200::setBarLineMarks(qofData& store, int barIndex, int code) {
  qofDataRec147* bar = barAt(store, barIndex);
  if (!bar) {
    traceLog("E:%s:%d\n", kItemTag, 311);
    return false;
  }
  switch (code) {
    case 15001:
      bar->startBarLine = 1;
      break;
    case 15002:
      bar->startBarLine = 3;
      break;
    case 15003:
      bar->endBarLine = 4;
      break;
    case 15004: {
      // This end mark stays in place even when the bar is the last one and the result is false.
      bar->endBarLine = 6;
      // The repeat's start belongs to the next bar; the last bar has none.
      qofDataRec147* next = barAt(store, barIndex + 1);
      if (!next) {
        traceLog("E:%s:%d\n", kItemTag, 312);
        return false;
      }
      next->startBarLine = 5;
      break;
    }
    case 15005:
      bar->endBarLine = 2;
      break;
    default:
      break;
  }
  return true;
}

bool qof0200::addCompanionItem(qofData& store, int part, int bar, int position, int row, int companion) {
  if (companion == 0) return true;
  qoDataRecordList* items = store.list(qofDataRec148::kKind);
  qofDataRec148* item = new (std::nothrow) qofDataRec148();
  if (item) {
    item->itemIndex = items->count();
    item->offset = part;
    item->unit = bar;
    item->numbers[0] = position;
    item->numbers[1] = row;
  }
  // item may be null here: the code relies on adopt returning false for it, since the writes below
  // use the pointer unchecked.
  if (!qofData::adopt(items, item)) {
    traceLog("E:%s:%d\n", kItemTag, 321);
    return false;
  }
  item->data1.writeInt32(position);
  item->data1.writeUInt8(row & 0xFF);
  // Kind, first data word and the byte after it (-1: none).
  static const int kCompanions[4][3] = {{11, 6, -1}, {10, 8, 0}, {10, 8, 1}, {10, 9, 0}};
  if (companion >= 1 && companion <= 4) {
    // Companion 3, for example, takes the row {10, 8, 1}: kind 10, then a byte 0, the word 8 and
    // the byte 1.
    const int* c = kCompanions[companion - 1];
    item->data1.writeUInt16(c[0]);
    item->data2.writeUInt8(0);
    item->data2.writeUInt16(c[1]);
    if (c[2] >= 0) item->data2.writeUInt8(c[2]);
  }
  return true;
}

bool qof0200::readTimeSignature(qoFsMem& data, const char* rest) {
  qoStr field;
  // Numerator and denominator each end at exactly one blank or tab.
  const char* p = readQuoted(skipBlanks(rest), &field, '\'');
  int numerator = field.toInt();
  p = readQuoted(p, &field, '\'');
  int denominator = field.toInt();
  int display = nextNumber(&p);
  qocItemSig sig;
  // The denominator goes first, the reverse of the order in the line: 3 then 4 in the file becomes
  // setSignature(4, 3).
  sig.setSignature(denominator, numerator);
  if (display == 1) sig.setProperty("disp", "symbol");
  qoByteBuffer binary;
  if (!sig.writeBinary(binary)) {
    traceLog("E:%s:%d\n", kItemTag, 331);
    return false;
  }
  // The stream's write calls return 0 on success, which these methods turn into true.
  return data.writeRaw(binary.data, binary.size) == 0;
}

bool qof0200::beginProperties(qoFsMem& properties, int count) {
  return properties.writeInt32(count) == 0;
}

// Every property starts with its id, flag and form. The form (1 byte, 2 flag, 3 word, 4 range)
// tells what value follows, so each caller must pass the one that matches its own writes. A failed
// write stops the chain but leaves what was already written in the stream.
static bool writePropertyHead(qoFsMem& properties, int id, int flag, int form) {
  return properties.writeUInt16(id & 0xFFFF) == 0 && properties.writeUInt8(flag & 0xFF) == 0 &&
         properties.writeUInt8(form) == 0;
}

bool qof0200::addByteProperty(qoFsMem& properties, int id, int value, int flag) {
  return writePropertyHead(properties, id, flag, 1) && properties.writeUInt8(value & 0xFF) == 0;
}

// Writes the same value byte as addByteProperty; form 2 alone tells them apart.
bool qof0200::addFlagProperty(qoFsMem& properties, int id, int value, int flag) {
  return writePropertyHead(properties, id, flag, 2) && properties.writeUInt8(value & 0xFF) == 0;
}

// Id 77 with value 100 and flag 1 is written as 77, 1, 3, 100.
bool qof0200::addWordProperty(qoFsMem& properties, int id, int value, int flag) {
  return writePropertyHead(properties, id, flag, 3) && properties.writeUInt16(value & 0xFFFF) == 0;
}

// Code 1002 uses this with id 70: it writes 70, 1, 4, the words 50 and 50, and a byte 0.
bool qof0200::addRangeProperty(qoFsMem& properties, int id, int first, int second, int byteValue, int flag) {
  return writePropertyHead(properties, id, flag, 4) && properties.writeUInt16(first & 0xFFFF) == 0 &&
         properties.writeUInt16(second & 0xFFFF) == 0 && properties.writeUInt8(byteValue & 0xFF) == 0;
}
