// The "item.30" section of the 3.0 format: entries tagged with the format
// of their layout, the 3.0 item codes, and every other code handed down to
// the 2.5 reader.

#include "qoFsMem.h"
#include "qoTrace.h"
#include "qof0300.h"
#include "qofData.h"
#include "qofDataRec148.h"

// Decodes the entries of an item section into records of three blocks: a head with position, row
// and kind, a data block that opens with a 0 byte, and a list of properties. readItemSection turns
// the tag into a layout version and hands the rest of the line to the virtual readItemLine. That
// method corrects position and row, looks the code up in two tables, then in a switch, and gives
// what remains to the 2.5 reader. The section loop owns a record until it passes it to
// keepItemRecord.
static const char* const kItems30Tag = "qof0300";

bool qof0300::readItemSection(FILE* file, qofData& store) {
  const char* p;
  while (nextEntry(file, &p)) {
    int tag = scanner.toInt();
    // A tag other than these three gives layout 0, which is not refused: readItemLine of this
    // class tests only for 200, so the entry is decoded like one of layout 300.
    int layout = tag == 30 ? 300 : tag == 49 ? 409 : tag == 60 ? 600 : 0;
    int group = nextNumber(&p);
    int barInGroup = nextNumber(&p);
    int part = nextNumber(&p);
    qofDataRec148* item = makeItemRecord(store, group, barInGroup, part);
    if (!item) continue;
    int companion = 0;
    if (!readItemLine(*item, p, layout, store, &companion)) {
      // The record has not reached keepItemRecord yet, so it must be freed here.
      delete item;
      continue;
    }
    keepItemRecord(store, item, companion);
  }
  return true;
}

// Adds a fixed shift per code to numbers[0], the position, and numbers[1], the row; codes outside
// the table keep both. Code 6001 at position 10 and row 5 ends at position 8 and row 4. As the
// shift is relative, it must be applied once per decoding, after both numbers are read and before
// the head is written.
void qof0300::adjustItemRow(qofDataRec148& item, int code) {
  int position = 0;
  int row = 0;
  if (code == 3001 || code == 27000 || code == 31000) {
    position = -1;
    row = 1;
  } else if ((code >= 5001 && code <= 5006) || code == 16000 || (code >= 17001 && code <= 17004) ||
             (code >= 18001 && code <= 18004) || code == 40005 || code == 41000) {
    row = 1;
  } else if (code == 6001) {
    position = -2;
    row = -1;
  } else if ((code >= 10001 && code <= 10002) || (code >= 11001 && code <= 11004) ||
             (code >= 12001 && code <= 12002)) {
    row = 2;
  } else if (code >= 19000 && code <= 19005) {
    row = 3;
  } else if (code == 28000 || code == 30000) {
    position = -1;
    row = 4;
  } else if (code == 29000) {
    position = -1;
    row = 2;
  }
  item.numbers[0] += position;
  item.numbers[1] += row;
}

// With 25 percent, scaled is 50: a rising range gives 50 and a falling one -50. Equal ends count
// as falling. Percentages from 0 to 100 keep the result between -100 and 100.
int qof0300::rangeCurve(int first, int second, int percentage) {
  int scaled = percentage * 200 / 100;
  return first < second ? 100 - scaled : scaled - 100;
}

namespace {

// Codes whose data is a fixed run of bytes after the leading 0 byte.
struct FixedCode {
  int code;
  int kind;
  int byteCount;
  // byteCount says how many of these are written; the places after it are 0 and do not reach the
  // data block.
  unsigned char bytes[4];
};

// A code may stand only once in this table and the dynamic table together: neither scan stops at a
// match, so a second row would append its bytes to the first. Code 5001 gives kind 42 and the data
// bytes 0, 2, 1.
const FixedCode kFixedCodes[] = {
    {3001, 20, 4, {0, 0, 0, 0}}, {5001, 42, 2, {2, 1}},       {5002, 42, 2, {2, 2}},       {5003, 42, 2, {3, 1}},
    {5004, 42, 2, {3, 2}},       {5005, 42, 2, {4, 1}},       {5006, 42, 2, {4, 2}},       {10001, 9, 3, {1, 1, 2}},
    {10002, 9, 3, {1, 1, 2}},    {11001, 9, 3, {1, 1, 1}},    {11002, 9, 3, {1, 1, 1}},    {11003, 37, 4, {1, 1, 1, 1}},
    {11004, 37, 4, {1, 1, 1, 1}}, {12001, 9, 3, {2, 1, 1}},   {12002, 9, 3, {2, 1, 1}},    {36000, 6, 1, {2}},
    {36001, 6, 1, {254}},
};

struct DynamicCode {
  int code;
  const char* text;
};

const DynamicCode kDynamicCodes[] = {{17001, "mp"}, {17002, "p"}, {17003, "pp"}, {17004, "ppp"},
                                     {18001, "mf"}, {18002, "f"}, {18003, "ff"}, {18004, "fff"}};

// Indexed by code - 19000, so the order must follow codes 19000 to 19003.
const char* const kLegatoTexts[] = {"legato", "m.stacc.", "stacc.", "stacc.s."};

// The low bits of value, lowest first, each as a byte 0 or 1.
void writeBits(qoFsMem& data, int value, int count) {
  for (int i = 0; i < count; ++i) data.writeUInt8((value >> i) & 1);
}

}  // namespace

// Answers true for each code decoded here; for other lines the answer is that of the reader they
// are passed to. Of the codes decoded here, only 20000 gives companion a value other than 0.
bool qof0300::readItemLine(qofDataRec148& item, const char* rest, int size, qofData& store, int* companion) {
  if (size == 200) return qof0200::readItemLine(item, rest, size, store, companion);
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
  // The 3.0 table even under a later reader: a code keeps the correction of
  // the decoder that handles it.
  qof0300::adjustItemRow(item, code);
  // The head is written in two steps: position and row now, the kind at the end, when it is known.
  head.writeInt32(item.numbers[0]);
  head.writeUInt8(item.numbers[1] & 0xFF);

  // Stays negative until a table holds the code. The kinds in both tables are positive, so a match
  // skips the switch.
  int kind = -1;
  for (const FixedCode& c : kFixedCodes) {
    if (c.code != code) continue;
    kind = c.kind;
    data.writeUInt8(0);
    for (int i = 0; i < c.byteCount; ++i) data.writeUInt8(c.bytes[i]);
    beginProperties(props, 0);
  }
  for (const DynamicCode& c : kDynamicCodes) {
    if (c.code != code) continue;
    kind = 12;
    data.writeUInt8(0);
    data.writeCString(c.text);
    beginProperties(props, 0);
  }
  if (kind < 0) {
    // Codes with arguments; 16000 and 19000 on read the first of them.
    int a[6] = {};
    switch (code) {
      case 6001:
        kind = 26;
        data.writeUInt8(0);
        data.writeCString("");
        // The number given to beginProperties equals the count of properties added after it, so a
        // branch that gains or loses a property must change both.
        beginProperties(props, 1);
        addWordProperty(props, 93, 127, 1);
        break;
      case 6002:
        kind = 25;
        data.writeUInt8(0);
        data.writeCString("");
        beginProperties(props, 0);
        break;
      case 16000:
        kind = 1;
        data.writeUInt8(0);
        writeBits(data, nextNumber(&p), 8);
        beginProperties(props, 0);
        break;
      case 19000:
      case 19001:
      case 19002:
      case 19003:
        kind = 13;
        a[0] = nextNumber(&p);
        a[1] = nextNumber(&p);
        data.writeUInt8(0);
        data.writeCString(kLegatoTexts[code - 19000]);
        data.writeUInt8(0);
        beginProperties(props, 2);
        addWordProperty(props, 77, a[0], 1);
        addWordProperty(props, 71, a[1], 1);
        break;
      case 19004:
        kind = 15;
        a[0] = nextNumber(&p);
        data.writeUInt8(0);
        data.writeCString("mute");
        data.writeUInt8(0);
        beginProperties(props, 1);
        addWordProperty(props, 74, a[0], 1);
        break;
      case 19005:
        kind = 14;
        data.writeUInt8(0);
        data.writeCString("legatis.");
        data.writeUInt8(0);
        beginProperties(props, 1);
        addWordProperty(props, 75, 128, 1);
        break;
      case 20000:
        kind = 7;
        item.keyword = "note";
        // Fields 1 0 60 0 1 7 give the data bytes 0, 1, 0, 60, 1, 3: three are copied and two are
        // mapped as flags. The last field, 7, goes back through companion, which readItemSection
        // hands to keepItemRecord.
        for (int i = 0; i < 6; ++i) a[i] = nextNumber(&p);
        data.writeUInt8(0);
        for (int i = 0; i < 3; ++i) data.writeUInt8(a[i] & 0xFF);
        data.writeUInt8(a[3] != 0 ? 2 : 1);
        data.writeUInt8(a[4] != 0 ? 3 : 2);
        *companion = a[5];
        beginProperties(props, 0);
        break;
      case 21000:
        kind = 5;
        item.keyword = "rest";
        data.writeUInt8(0);
        for (int i = 0; i < 3; ++i) data.writeUInt8(nextNumber(&p) & 0xFF);
        beginProperties(props, 0);
        break;
      case 27000:
      case 31000:
        kind = code == 27000 ? 19 : 21;
        a[0] = nextNumber(&p);
        data.writeUInt8(0);
        writeBits(data, a[0], 4);
        // Bit 28 follows the four low bits as a fifth byte: an argument equal to 0x10000003 gives
        // 1, 1, 0, 0, 1.
        data.writeUInt8((a[0] >> 28) & 1);
        beginProperties(props, 0);
        break;
      case 28000:
      case 29000:
      case 30000:
        kind = code == 28000 ? 23 : code == 29000 ? 24 : 22;
        data.writeUInt8(0);
        writeBits(data, nextNumber(&p), 4);
        beginProperties(props, 0);
        break;
      case 32000:
        kind = 18;
        data.writeUInt8(0);
        writeBits(data, nextNumber(&p), 8);
        beginProperties(props, 0);
        break;
      case 33000:
        kind = 29;
        for (int i = 0; i < 3; ++i) a[i] = nextNumber(&p);
        data.writeUInt8(0);
        data.writeUInt8(32);
        // Compared with 0 and not with 1, because -3 % 2 is -1 in C++ and would otherwise count as
        // even.
        data.writeUInt8(a[0] % 2 != 0 ? 2 : 0);
        beginProperties(props, 1);
        addRangeProperty(props, 71, a[1], a[2], 0, 1);
        break;
      case 37000:
      case 37001: {
        static const int kSpreads[4] = {8, 16, 32, 64};
        kind = 28;
        for (int i = 0; i < 5; ++i) a[i] = nextNumber(&p);
        data.writeUInt8(0);
        data.writeUInt8(a[0] > 0 ? 2 : 1);
        // Indexes 0 to 3 pick 8, 16, 32 or 64; any other falls back to 8, so the lookup stays
        // inside the table.
        data.writeUInt16(a[1] >= 0 && a[1] <= 3 ? kSpreads[a[1]] : 8);
        beginProperties(props, 1);
        addRangeProperty(props, 71, a[2], a[3], rangeCurve(a[2], a[3], a[4]), 1);
        break;
      }
      case 39000:
      case 39001:
      case 39002:
        kind = 30;
        for (int i = 0; i < 3; ++i) a[i] = nextNumber(&p);
        data.writeUInt8(0);
        data.writeUInt8(code - 39000 + 1);
        data.writeUInt8(1);
        beginProperties(props, 1);
        addRangeProperty(props, 71, a[0], a[1], rangeCurve(a[0], a[1], a[2]), 1);
        break;
      case 40000:
      case 40002:
      case 40003:
      case 40004:
        kind = 11;
        a[0] = nextNumber(&p);
        a[1] = nextNumber(&p);
        data.writeUInt8(0);
        data.writeUInt16(code == 40000 ? 3 : code == 40002 ? 1 : code == 40003 ? 4 : 5);
        beginProperties(props, 2);
        addWordProperty(props, 77, a[0], 1);
        addWordProperty(props, 71, a[1], 1);
        break;
      case 40001:
        kind = 16;
        a[0] = nextNumber(&p);
        data.writeUInt8(0);
        // The range is 10000 divided by the argument: a fermata of
        // argument 0 has none and keeps its item without it.
        if (a[0] == 0) {
          traceLog("E:%s:%d\n", kItems30Tag, 341);
          beginProperties(props, 0);
        } else {
          beginProperties(props, 1);
          // Both ends get the same value. An argument of 200 gives 50; the division drops the
          // remainder, so 3 gives 3333 and arguments above 10000 give 0.
          addRangeProperty(props, 70, 10000 / a[0], 10000 / a[0], 0, 1);
        }
        break;
      case 40005:
      case 40006:
        kind = code == 40005 ? 31 : 11;
        // Read to move p on to the second argument, the one that is kept.
        a[0] = nextNumber(&p);
        a[1] = nextNumber(&p);
        data.writeUInt8(0);
        if (code == 40005) {
          data.writeCString("sfz");
        } else {
          data.writeUInt16(6);
        }
        beginProperties(props, 1);
        addWordProperty(props, 71, a[1], 1);
        break;
      case 41000: {
        kind = 17;
        a[0] = nextNumber(&p);
        p = scanner.readField(p);
        qoStr text = scanner.text();
        data.writeUInt8(0);
        data.writeCString(text.text());
        data.writeUInt8(4);
        data.writeUInt8(0);
        data.writeUInt16(a[0] & 0xFFFF);
        data.writeUInt8(0);
        data.writeUInt8(0);
        beginProperties(props, 0);
        break;
      }
      case 43000:
      case 43001: {
        static const int kStrengths[5] = {64, 32, 16, 8, 4};
        kind = 27;
        for (int i = 0; i < 3; ++i) a[i] = nextNumber(&p);
        data.writeUInt8(0);
        // A strength outside the table still takes its byte, so the flag
        // after it stays in its place.
        if (a[0] >= 0 && a[0] <= 4) {
          data.writeUInt8(kStrengths[a[0]]);
        } else {
          traceLog("E:%s:%d\n", kItems30Tag, 342);
          data.writeUInt8(0);
        }
        data.writeUInt8(code == 43001 ? 1 : 0);
        beginProperties(props, 2);
        addWordProperty(props, 71, a[2], 1);
        addWordProperty(props, 69, a[1] == 0 ? 100 : 0, 1);
        break;
      }
      // The call has to pass rest and not p, which already stands behind position, row and code;
      // from p the next reader would take a later field for the position.
      default:
        // Not a 3.0 code: the 2.5 reader decodes the whole line again.
        return qof0250::readItemLine(item, rest, size, store, companion);
    }
  }
  head.writeUInt16(kind);
  return true;
}
