// The item entries of a 6.0 file: a percussion clef, octave lines and
// unison marks in their 6.0 layout. Every other code goes to the 4.9
// decoder, which hands what it does not know further down.

#include "qoFsMem.h"
#include "qof0600.h"
#include "qofDataRec148.h"

// Layout versions handed down by the "item.30" section.
static const int kItems60Layout20 = 200;
static const int kItems60Layout30 = 300;
static const int kItems60Layout49 = 409;

void qof0600::adjustItemRow(qofDataRec148& item, int code) {
  if (code == 45000) {
    item.numbers[1] += 2;
  } else if (code == 46000) {
    item.numbers[1] += 1;
  }
}

bool qof0600::readItemLine(qofDataRec148& item, const char* rest, int version, qofData& store, int* companion) {
  if (version == kItems60Layout20) return qof0200::readItemLine(item, rest, version, store, companion);
  if (version == kItems60Layout30) return qof0300::readItemLine(item, rest, version, store, companion);
  if (version == kItems60Layout49) return qof0490::readItemLine(item, rest, version, store, companion);
  *companion = 0;
  qoFsMem& head = item.data1;
  qoFsMem& data = item.data2;
  head.reset();
  data.reset();
  item.data3.reset();
  // The scanner stops at the entry's end, so arguments an entry lacks read
  // 0 and nothing past its text is read.
  const char* p = rest;
  item.numbers[0] = nextNumber(&p);
  item.numbers[1] = nextNumber(&p);
  int code = nextNumber(&p);
  if (code != 9004 && code != 45000 && code != 46000) {
    // Read again from the position by the 4.9 decoder, with its own row
    // table.
    return qof0490::readItemLine(item, rest, version, store, companion);
  }
  adjustItemRow(item, code);
  head.writeInt32(item.numbers[0]);
  head.writeUInt8(item.numbers[1] & 0xFF);
  data.writeUInt8(0);
  int kind = 0;
  if (code == 9004) {
    kind = 2;
    data.writeUInt8(4);
  } else if (code == 45000) {
    kind = 9;
    int range = nextNumber(&p);
    nextNumber(&p);  // read and not used
    int flag = nextNumber(&p);
    data.writeUInt8(range == 16 ? 2 : 1);
    data.writeUInt8(flag == 1 ? 2 : 1);
    data.writeUInt8(range != 0 ? 1 : 2);
  } else {
    kind = 37;
    int a[4];
    for (int& v : a) v = nextNumber(&p);  // a[2] is read and not used
    data.writeUInt8(a[0] == 16 ? 2 : 1);
    data.writeUInt8(a[1] == 1 ? 1 : 0);
    if (a[0] != 0) {
      data.writeUInt8(a[3] == 1 ? 2 : 1);
      data.writeUInt8(1);
    } else {
      data.writeUInt8(0);
      data.writeUInt8(2);
    }
  }
  head.writeUInt16(kind);
  return beginProperties(item.data3, 0);
}
