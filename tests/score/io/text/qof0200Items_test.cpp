/*
 * Feeds small text scores with an item section to the reader and compares the resulting item
 * records byte by byte. Each score starts with the same part and frame sections, because an entry
 * names its bar by group and must find that bar in the store. The helper functions build the
 * expected head, data and property streams, and the tables pair one entry line with those streams.
 * Further tests cover sorting, the marks that bar line items leave on bar records, entries without
 * a bar, and companion items added without any file.
 */
#include <gtest/gtest.h>

#include <string>

#include <algorithm>

#include "../../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocItemSig.h"
#include "qofData.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofTextScoreBytes.h"

// The item entries of format 2.0: one item record per entry with its head,
// data and property streams.

namespace {

// Three groups: group 1 holds bars 0 and 1, group 2 bars 2 to 5, group 3
// bar 6 (the last).
const char* const kFrame =
    "QOMVA 2.0\n"
    "part\n{\n0\n1\n}\n"
    "frame\n{\n"
    "1 0 1920\n1 1 1920\n"
    "2 0 1920\n2 1 1920\n2 1 1920\n2 1 1920\n"
    "3 1 1920\n"
    "}\n";

// Each entry must bring its own newline; otherwise the closing brace would land on the last
// entry's line instead of ending the section.
std::string withItems(const std::string& entries) {
  return std::string(kFrame) + "item\n{\n" + entries + "}\n";
}

int itemCount(qofData& store) {
  return store.list(qofDataRec148::kKind)->count();
}

// The cast is unchecked and relies on the list for this kind holding only this type. Callers
// assert the count first.
qofDataRec148* itemAt(qofData& store, int i) {
  return static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(i));
}

// The index runs through the whole score and does not restart in each group.
qofDataRec147* barRecord(qofData& store, int i) {
  return static_cast<qofDataRec147*>(store.list(qofDataRec147::kKind)->at(i));
}

// Low byte first: 480 is 0x01E0 and becomes E0 01 00 00.
std::string le32(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF});
}

// Only the low 16 bits are kept, low byte first, so 120 becomes 78 00.
std::string le16(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF});
}

// The head stream: position, row byte, kind.
std::string head(int position, int row, int kind) {
  // Seven bytes in all: four for the position, one for the row and two for the kind. The row has
  // to fit one byte, as 251 still does.
  return le32(position) + byteString({row}) + le16(kind);
}

// A property count with one word property (form 3, flag 1).
std::string wordProperty(int id, int value) {
  // Ten bytes: the four-byte count 1, the two-byte id, flag and form, then the two-byte value.
  return le32(1) + le16(id) + byteString({1, 3}) + le16(value);
}

// Building a std::string from a C string drops the terminator, so the zero byte that belongs to
// the stream is added back by hand.
std::string text(const char* t) {
  return std::string(t) + '\0';
}

// The entry text has to begin with the position, because the test takes the expected position from
// it.
struct ItemCase {
  const char* entry;     // after group, bar and part "1 0 1"
  int row;               // corrected
  int kind;
  std::string data;
  const char* keyword;
  std::string properties;
};

TEST(qof0200Items, CodeTable) {
  // An item without properties still writes a count of 0 in four bytes. That is different from an
  // empty property stream, which the codes below 1 leave.
  const std::string none = le32(0);
  // The code decides how far the row moves: 17001 turns row 10 into 11, 4002 turns it into 14, and
  // 8001 leaves it alone. Numbers are cut to a byte, so 316 gives 60 and -2 gives 254. In the
  // third case the last number is left out, which gives the same 1 as the 4 in the case above it.
  const ItemCase cases[] = {
      {"480 10 20000 60 1 0 3", 10, 7, byteString({0, 60, 1, 0, 2, 2}), "note", none},
      {"480 10 20000 60 1 0 4", 10, 7, byteString({0, 60, 1, 0, 1, 2}), "note", none},
      {"0 10 20000 316 2", 10, 7, byteString({0, 60, 2, 0, 1, 2}), "note", none},
      {"0 10 17001", 11, 12, byteString({0}) + text("mp"), "", none},
      {"0 10 18004", 11, 12, byteString({0}) + text("fff"), "", none},
      {"0 10 21000 4 1 0", 10, 5, byteString({0, 4, 1, 0}), "rest", none},
      {"0 10 22000 -2", 10, 3, byteString({0, 254}), "", none},
      {"0 10 2000 120", 11, 17, byteString({0, 0, 4, 0}) + le16(120) + byteString({1, 0}), "", none},
      {"0 10 1001", 10, 11, byteString({0}) + le16(3), "", wordProperty(77, 50)},
      {"0 10 1003", 10, 11, byteString({0}) + le16(1), "", wordProperty(77, 100)},
      {"0 10 3003", 10, 11, byteString({0}) + le16(6), "", wordProperty(71, 25)},
      {"0 10 1002", 10, 16, byteString({0}),
       "", le32(1) + le16(70) + byteString({1, 4}) + le16(50) + le16(50) + byteString({0})},
      {"0 10 3001", 11, 19, byteString({0, 0, 0, 0, 0, 0}), "", none},
      {"0 10 3002", 11, 20, byteString({0, 0, 0, 0, 0}), "", none},
      {"0 10 4002", 14, 23, byteString({0, 0, 1, 0, 0}), "", none},
      {"0 10 5001", 12, 24, byteString({0, 1, 0, 0, 0}), "", none},
      {"0 10 6002", 14, 22, byteString({0, 0, 1, 0, 0}), "", none},
      {"0 10 7001", 11, 21, byteString({0, 1, 0, 0, 0, 0}), "", none},
      {"0 10 8001", 10, 8, byteString({0, 2}), "", none},
      {"0 10 8002", 10, 8, byteString({0, 1}), "", none},
      {"0 4 9001", 4, 2, byteString({0, 1}), "clef.g", none},
      {"0 4 9002", 4, 2, byteString({0, 2}), "clef.f", none},
      {"0 4 9003", 4, 2, byteString({0, 3}), "clef.c", none},
      {"0 10 10002", 12, 9, byteString({0, 1, 1, 2}), "", none},
      {"0 10 11001", 12, 9, byteString({0, 1, 1, 1}), "", none},
      {"0 10 12002", 12, 9, byteString({0, 2, 1, 1}), "", none},
      {"0 10 13003", 10, 6, byteString({0, 255}), "", none},
      {"0 10 14003", 10, 18, byteString({0, 0, 0, 1, 0}), "", none},
      {"0 10 16002", 10, 1, byteString({0, 0, 0, 1, 0, 0, 0, 0, 0}), "", none},
      {"0 10 19002", 13, 13, byteString({0}) + text("m.stacc.") + byteString({0}), "", wordProperty(77, 75)},
      {"0 10 19005", 13, 15, byteString({0}) + text("mute") + byteString({0}), "", wordProperty(74, 10)},
      {"0 10 15001", 10, 55, "", "", none},
      {"0 250 17002", 251, 12, byteString({0}) + text("p"), "", none},
  };
  for (const ItemCase& c : cases) {
    // A fresh store for each case lets the item index start at 0 again.
    qofData store;
    ASSERT_TRUE(readTextScore(store, withItems(std::string("1 0 1 ") + c.entry + "\n"))) << c.entry;
    // The record is dereferenced next, so a wrong count has to stop the test here.
    ASSERT_EQ(itemCount(store), 1) << c.entry;
    qofDataRec148* item = itemAt(store, 0);
    // atoi stops at the first blank, so "480 10 20000" yields 480.
    int position = atoi(c.entry);
    EXPECT_EQ(item->itemIndex, 0);
    // The prefix "1 0 1" means group 1, bar 0, part 1: offset holds the part and unit the bar.
    EXPECT_EQ(item->offset, 1) << c.entry;
    EXPECT_EQ(item->unit, 0) << c.entry;
    EXPECT_EQ(item->numbers[0], position) << c.entry;
    // The corrected row is kept twice, as a number in the record and as a byte in the head stream,
    // and the two must agree.
    EXPECT_EQ(item->numbers[1], c.row) << c.entry;
    EXPECT_EQ(streamBytes(item->data1), head(position, c.row, c.kind)) << c.entry;
    EXPECT_EQ(streamBytes(item->data2), c.data) << c.entry;
    EXPECT_EQ(std::string(item->keyword.text()), c.keyword) << c.entry;
    EXPECT_EQ(streamBytes(item->data3), c.properties) << c.entry;
  }
}

// An unknown code drops the entry; a code below 1 keeps a record with
// empty streams.
TEST(qof0200Items, UnknownAndEmptyCodes) {
  qofData store;
  // The dropped entry is the only one on bar 0. Both remaining records lie on bar 1 with indexes 0
  // and 1, so a dropped entry uses up no index.
  ASSERT_TRUE(readTextScore(store, withItems("1 0 1 0 0 99999\n1 1 1 5 3 0\n1 1 1 6 3 -4\n")));
  ASSERT_EQ(itemCount(store), 2);
  for (int i = 0; i < 2; ++i) {
    qofDataRec148* item = itemAt(store, i);
    EXPECT_EQ(item->itemIndex, i);
    EXPECT_EQ(item->unit, 1);
    EXPECT_EQ(item->data1.size(), 0);
    EXPECT_EQ(item->data2.size(), 0);
    EXPECT_EQ(item->data3.size(), 0);
  }
}

// Items are indexed in file order and then sorted by part, bar, position
// and row.
TEST(qof0200Items, PlacesAndOrder) {
  qofData store;
  // The bar field counts from the first bar of its group. Group 2 starts at bar 2, so "2 1" is bar
  // 3 and "2 3" is bar 5. The third entry belongs to part 0 and moves to the front, but keeps its
  // file index 2.
  ASSERT_TRUE(readTextScore(store, withItems("2 1 1 0 0 8001\n1 1 1 0 0 8002\n1 0 0 30 0 8001\n2 3 1 0 0 8001\n")));
  ASSERT_EQ(itemCount(store), 4);
  const int parts[] = {0, 1, 1, 1};
  const int bars[] = {0, 1, 3, 5};
  const int indexes[] = {2, 1, 0, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(itemAt(store, i)->offset, parts[i]) << i;
    EXPECT_EQ(itemAt(store, i)->unit, bars[i]) << i;
    EXPECT_EQ(itemAt(store, i)->itemIndex, indexes[i]) << i;
  }
}

// Start and end are the marks expected on the named bar, nextStart the start mark on the bar after
// it.
struct MarkCase {
  const char* entry;
  int bar;
  int start;
  int end;
  int nextStart;
};

TEST(qof0200Items, BarLineMarks) {
  // Code 15004 is the one case that touches two bars: it puts end mark 6 on bar 5 and start mark 5
  // on bar 6.
  const MarkCase cases[] = {
      {"1 1 1 0 5 15001", 1, 1, 0, 0},
      {"1 1 1 0 5 15002", 1, 3, 0, 0},
      {"1 1 1 0 5 15003", 1, 0, 4, 0},
      {"2 3 1 0 5 15004", 5, 0, 6, 5},
      {"1 0 1 0 5 15005", 0, 0, 2, 0},
  };
  for (const MarkCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, withItems(std::string(c.entry) + "\n"))) << c.entry;
    qofDataRec147* bar = barRecord(store, c.bar);
    EXPECT_EQ(bar->startBarLine, c.start) << c.entry;
    EXPECT_EQ(bar->endBarLine, c.end) << c.entry;
    // This needs a following bar. The highest bar in the table is 5 and the frame has seven bars,
    // so index 6 is still valid; a case on bar 6 would reach past the list.
    EXPECT_EQ(barRecord(store, c.bar + 1)->startBarLine, c.nextStart) << c.entry;
    ASSERT_EQ(itemCount(store), 1) << c.entry;
    qofDataRec148* item = itemAt(store, 0);
    EXPECT_EQ(item->unit, c.bar);
    // The expected kind comes from the last digit of the entry: 15004 ends in 4, which gives 55 +
    // 4 - 1 = 58. This works only while the codes in the table differ in that one digit.
    EXPECT_EQ(streamBytes(item->data1), head(0, 5, 55 + atoi(c.entry + std::string(c.entry).size() - 1) - 1))
        << c.entry;
    EXPECT_EQ(item->data2.size(), 0) << c.entry;
  }
}

struct DamagedCase {
  const char* name;
  const char* entries;
  int items;
};

// Entries naming a group or bar that the frame section lacks are skipped
// on their own; the entries around them are read.
TEST(qof0200Items, MissingGroupsAndBarsAreSkipped) {
  // The limit is the end of the bar list, not the end of the group: "1 2" leads to bar 0 + 2 = 2,
  // which group 2 owns, and is accepted. "3 1" leads to 6 + 1 = 7, one past the last bar. For
  // group 2 the largest int plus the first bar 2 would overflow, and that entry must still be
  // refused.
  const DamagedCase cases[] = {
      {"group 4 of 3", "4 0 1 0 0 8001\n", 0},
      {"group 0", "0 0 1 0 0 8001\n", 0},
      {"negative group", "-1 0 1 0 0 8001\n", 0},
      {"bar past the last", "3 1 1 0 0 8001\n", 0},
      {"bar far past", "1 2000000000 1 0 0 8001\n", 0},
      {"bar at the largest number", "2 2147483647 1 0 0 8001\n", 0},
      {"negative bar", "2 -1 1 0 0 8001\n", 0},
      {"bar into the next group", "1 2 1 0 0 8001\n", 1},
      {"between good ones", "1 0 1 0 0 8001\n9 9 1 0 0 8001\n3 0 1 0 0 8001\n", 2},
  };
  for (const DamagedCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, withItems(c.entries))) << c.name;
    EXPECT_EQ(itemCount(store), c.items) << c.name;
    // Skipped entries leave no gaps in the numbering.
    for (int i = 0; i < itemCount(store); ++i) EXPECT_EQ(itemAt(store, i)->itemIndex, i) << c.name;
  }
  // Each skipped entry is reported on its own.
  {
    qoTraceCapture trace;
    ASSERT_TRUE(trace.opened);
    qofData logged;
    // The first entry names a group that does not exist, the second leads to bar 2 + 7 = 9, and
    // the third has no next bar for its repeat start. The three messages are looked for in no
    // particular order.
    ASSERT_TRUE(readTextScore(logged, withItems("9 0 1 0 0 8001\n2 7 1 0 0 8001\n3 0 1 0 5 15004\n")));
    traceOpen("");
    std::vector<std::string> lines = trace.messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E:qof0200:301"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E:qof0200:302"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E:qof0200:312"), lines.end());
  }
  // Without a frame section no entry has a bar.
  qofData store;
  // The second entry is a repeat end, so this also covers setting a mark when there are no bar
  // records at all.
  ASSERT_TRUE(readTextScore(store, "QOMVA 2.0\nitem\n{\n1 0 1 0 0 8001\n1 0 1 0 0 15004\n}\n"));
  EXPECT_EQ(itemCount(store), 0);
}

// A repeat end on the last bar marks that bar; there is no next bar to
// take the repeat start, and nothing is written past the bar list.
TEST(qof0200Items, RepeatMarkOnTheLastBar) {
  qofData store;
  ASSERT_TRUE(readTextScore(store, withItems("3 0 1 0 5 15004\n")));
  // The next line reads bar 6, so the count has to be certain first.
  ASSERT_EQ(store.list(qofDataRec147::kKind)->count(), 7);
  EXPECT_EQ(barRecord(store, 6)->endBarLine, 6);
  ASSERT_EQ(itemCount(store), 1);
  EXPECT_EQ(itemAt(store, 0)->unit, 6);
}

TEST(qof0200Items, TimeSignature) {
  struct SigCase {
    const char* args;
    int numerator;
    int denominator;
    bool symbol;
  };
  // The arguments are joined directly to the code 24000, so each starts with its own blank or tab.
  // In the last case the second blank makes an empty field, the 4 moves on to the field after it,
  // and no symbol is set.
  const SigCase cases[] = {
      {" 4 4 1", 4, 4, true},
      {"\t3 8 0", 3, 8, false},
      {" 6 8", 6, 8, false},
      {" 2  4 1", 2, 0, false},  // a second blank leaves the denominator empty
  };
  for (const SigCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, withItems(std::string("1 0 0 0 0 24000") + c.args + "\n"))) << c.args;
    ASSERT_EQ(itemCount(store), 1);
    qofDataRec148* item = itemAt(store, 0);
    EXPECT_EQ(streamBytes(item->data1), head(0, 0, 4)) << c.args;
    EXPECT_EQ(streamBytes(item->data3), le32(0)) << c.args;
    std::string data = streamBytes(item->data2);
    // Guards the fixed byte positions read below.
    ASSERT_GE(data.size(), 5u) << c.args;
    EXPECT_EQ(data[0], 0) << c.args;
    // The denominator comes before the numerator, both in the stream and in the arguments of
    // setSignature: 6/8 has 8 in byte 1 and 6 in byte 2.
    EXPECT_EQ((unsigned char)data[1], c.denominator) << c.args;
    EXPECT_EQ((unsigned char)data[2], c.numerator) << c.args;
    // The item's own binary form, made the same way.
    qocItemSig sig;
    sig.setSignature(c.denominator, c.numerator);
    // Without this property a signature reads back as "normal", so the plain cases set nothing.
    if (c.symbol) sig.setProperty("disp", "symbol");
    qoByteBuffer expected;
    ASSERT_TRUE(sig.writeBinary(expected));
    // The length is passed explicitly because the data starts with a zero byte, which would end a
    // C string at once.
    EXPECT_EQ(data, std::string(reinterpret_cast<const char*>(expected.data), expected.size)) << c.args;
    qocItemSig back;
    qoMemReader in(reinterpret_cast<const unsigned char*>(data.data()), (int)data.size());
    ASSERT_TRUE(back.readBinary(in));
    EXPECT_EQ(std::string(back.getProperty("disp").text()), c.symbol ? "symbol" : "normal") << c.args;
  }
}

struct CompanionCase {
  int companion;
  int kind;  // 0: no kind written
  std::string data;
};

TEST(qof0200Items, CompanionItems) {
  const CompanionCase cases[] = {
      {1, 11, byteString({0}) + le16(6)},
      {2, 10, byteString({0}) + le16(8) + byteString({0})},
      {3, 10, byteString({0}) + le16(8) + byteString({1})},
      {4, 10, byteString({0}) + le16(9) + byteString({0})},
      {5, 0, ""},
  };
  for (const CompanionCase& c : cases) {
    qofData store;
    qof0200 reader;
    // The store is empty, so the part and bar are taken as given, without a frame section to check
    // them against.
    ASSERT_TRUE(reader.addCompanionItem(store, 2, 3, 96, 1, c.companion));
    ASSERT_EQ(itemCount(store), 1);
    qofDataRec148* item = itemAt(store, 0);
    EXPECT_EQ(item->offset, 2);
    EXPECT_EQ(item->unit, 3);
    EXPECT_EQ(item->numbers[0], 96);
    EXPECT_EQ(item->numbers[1], 1);
    std::string expectedHead = le32(96) + byteString({1});
    // Companion 5 gets a record whose head stops after position and row: five bytes instead of
    // seven, and no data.
    if (c.kind) expectedHead += le16(c.kind);
    EXPECT_EQ(streamBytes(item->data1), expectedHead) << c.companion;
    EXPECT_EQ(streamBytes(item->data2), c.data) << c.companion;
    EXPECT_EQ(item->data3.size(), 0) << c.companion;
  }
  qofData store;
  qof0200 reader;
  // Companion 0 means nothing to add: the call succeeds and makes no record, unlike 5.
  EXPECT_TRUE(reader.addCompanionItem(store, 2, 3, 96, 1, 0));
  EXPECT_EQ(itemCount(store), 0);
}

}  // namespace
