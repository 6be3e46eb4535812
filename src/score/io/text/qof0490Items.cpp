// The item entries of a 4.9 file: the codes that format added or changed.
// Everything else, and every entry tagged as a 3.0 line, is left to the 3.0
// decoder, which passes what it does not know on to the older ones.

#include "qoByteBuffer.h"
#include "qoFsMem.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocItemSig.h"
#include "qof0490.h"
#include "qofDataRec148.h"

static const char* const kItems49Tag = "qof0490";

// Layout versions handed down by the "item.30" section.
static const int kLayout20 = 200;
static const int kLayout30 = 300;

void qof0490::adjustItemRow(qofDataRec148& item, int code) {
  int add = 0;
  if ((code >= 40007 && code <= 40011) || code == 41000 || code == 41004 || code == 46000) {
    add = 1;
  } else if (code == 45000) {
    add = 2;
  } else if (code == 49000) {
    add = 3;
  } else if (code == 41005) {
    add = 4;
  }
  item.numbers[1] += add;
}

// The beat unit and dotted flag of a "tempo.base" number as two bytes;
// 0, 0 outside the table.
static void writeBeat(qoFsMem& data, int number) {
  static const unsigned char kUnit[10] = {0, 1, 2, 2, 4, 4, 8, 8, 16, 16};
  static const unsigned char kDotted[10] = {0, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  bool known = number >= 0 && number <= 9;
  data.writeUInt8(known ? kUnit[number] : 0);
  data.writeUInt8(known ? kDotted[number] : 0);
}

// The rest of the line after the item code, from its first non-blank byte to
// the line end.
static qoStr restText(const char* p) {
  qoStr text;
  readLine(skipBlanks(p), &text);
  return text;
}

bool qof0490::readItemLine(qofDataRec148& item, const char* rest, int version, qofData& store, int* companion) {
  if (version == kLayout20) return qof0200::readItemLine(item, rest, version, store, companion);
  if (version == kLayout30) return qof0300::readItemLine(item, rest, version, store, companion);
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
  switch (code) {
    case 20000: case 24000: case 33000: case 40007: case 40008: case 40009: case 40010: case 40011:
    case 40012: case 41000: case 41004: case 41005: case 45000: case 46000: case 48000: case 49000:
      break;
    default:
      // The older decoders read the line again from its start and correct
      // the row by their own tables.
      return qof0300::readItemLine(item, rest, version, store, companion);
  }
  // Its own table also when a later reader hands its entries down here.
  qof0490::adjustItemRow(item, code);
  head.writeInt32(item.numbers[0]);
  head.writeUInt8(item.numbers[1] & 0xFF);

  int kind = 0;
  if (code == 24000) {
    // The binary form of the signature stands without a leading byte.
    head.writeUInt16(4);
    readTimeSignature(data, p);
    return beginProperties(props, 0);
  }
  data.writeUInt8(0);
  if (code == 20000) {
    kind = 7;
    item.keyword = "note";
    int a[7];
    for (int& v : a) v = nextNumber(&p);
    for (int i = 0; i < 3; ++i) data.writeUInt8(a[i] & 0xFF);
    data.writeUInt8(a[3] != 0 ? 2 : 1);
    data.writeUInt8(2 + (a[4] != 0 ? 1 : 0) + (a[6] != 0 ? 2 : 0));
    *companion = a[5];
  } else if (code == 33000) {
    kind = 29;
    int a[4];
    for (int& v : a) v = nextNumber(&p);
    static const unsigned char kSpeed[5] = {64, 32, 16, 8, 4};
    data.writeUInt8(a[3] >= 0 && a[3] <= 4 ? kSpeed[a[3]] : 32);
    data.writeUInt8(a[0] % 2 != 0 ? 2 : 0);
    head.writeUInt16(kind);
    beginProperties(props, 1);
    return addRangeProperty(props, 71, a[1], a[2], 0, 1);
  } else if (code >= 40007 && code <= 40011) {
    static const char* const kTexts[5] = {"sf", "fz", "rinfz", "rinf", "rf"};
    kind = 31;
    nextNumber(&p);  // read and not used
    int value = nextNumber(&p);
    data.writeCString(kTexts[code - 40007]);
    head.writeUInt16(kind);
    beginProperties(props, 1);
    return addWordProperty(props, 71, value, 1);
  } else if (code == 40012) {
    kind = 11;
    int first = nextNumber(&p);
    int second = nextNumber(&p);
    data.writeUInt16(7);
    head.writeUInt16(kind);
    beginProperties(props, 2);
    addWordProperty(props, 77, first, 1);
    return addWordProperty(props, 71, second, 1);
  } else if (code == 41000) {
    kind = 17;
    int placement = nextNumber(&p);
    int tempo = nextNumber(&p);
    int beat = nextNumber(&p);
    p = scanner.readField(p);
    data.writeCString(scanner.text());
    writeBeat(data, beat);
    data.writeUInt16(tempo & 0xFFFF);
    data.writeUInt8(placement == 0 ? 1 : 0);
    data.writeUInt8(placement == 1 ? 1 : 0);
  } else if (code == 41004) {
    kind = 40;
    int flag = nextNumber(&p);
    int from = nextNumber(&p);
    int to = nextNumber(&p);
    writeBeat(data, from);
    writeBeat(data, to);
    data.writeUInt8(flag == 1 ? 1 : 0);
  } else if (code == 41005) {
    kind = 41;
  } else if (code == 45000) {
    kind = 9;
    int range = nextNumber(&p);
    data.writeUInt8(range == 16 ? 2 : 1);
    data.writeUInt8(1);
    data.writeUInt8(range != 0 ? 1 : 2);
  } else if (code == 46000) {
    kind = 37;
    int range = nextNumber(&p);
    int flag = nextNumber(&p);
    data.writeUInt8(range == 16 ? 2 : 1);
    data.writeUInt8(flag == 1 ? 1 : 0);
    data.writeUInt8(range != 0 ? 1 : 0);
    data.writeUInt8(range != 0 ? 1 : 2);
  } else if (code == 48000) {
    kind = 30;
    int a[4];
    for (int& v : a) v = nextNumber(&p);
    static const unsigned char kStrokes[4] = {4, 3, 2, 1};
    data.writeUInt8(a[3] >= 0 && a[3] <= 3 ? kStrokes[a[3]] : 3);
    data.writeUInt8(1);
    head.writeUInt16(kind);
    beginProperties(props, 1);
    return addRangeProperty(props, 71, a[0], a[1], rangeCurve(a[0], a[1], a[2]), 1);
  } else if (code == 49000) {
    kind = 39;
    // A text that is no chord leaves the data at its leading byte; the item
    // is kept all the same.
    readChordData(data, restText(p));
  }
  head.writeUInt16(kind);
  return beginProperties(props, 0);
}

bool qof0490::readChordData(qoFsMem& data, qoStr text) {
  const char* p = text.text();
  qoStr field;
  // Fields end at exactly one blank: two in a row give an empty field, 0.
  p = readUntilOrEol(p, ' ', &field);
  if (field.toInt() != 25) return false;
  while (*p != 0) {
    p = readUntilOrEol(p, ' ', &field);
    data.writeUInt8(field.toInt() & 0xFF);
  }
  return true;
}

bool qof0490::readTimeSignature(qoFsMem& data, const char* rest) {
  qocItemSig sig;
  sig.setProperty("data", restText(rest));
  qoByteBuffer binary;
  if (!sig.writeBinary(binary)) {
    traceLog("E:%s:%d\n", kItems49Tag, 531);
    return false;
  }
  return data.writeRaw(binary.data, binary.size) == 0;
}
