/*
 * Item lines are put into a fixed one-bar score, read by the 4.9 reader and compared byte for byte
 * with the resulting item records. Three streams make up a record: position, row and kind in the
 * first, the data of the kind in the second, and a counted list of properties in the third. The
 * small builders for little-endian numbers, texts and properties let the tables spell out those
 * streams. The tag that opens a line decides which decoder sees the code first, and so which
 * layout and corrections apply.
 */
#include <gtest/gtest.h>

#include <string>

#include "qoByteBuffer.h"
#include "qocItemSig.h"
#include "qof0490.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofTextScoreBytes.h"

// The item entries of a 4.9 file: its own codes, and the codes it hands
// down to the 3.0, 2.5 and 2.0 decoders, each with the row correction of
// the decoder that handles it.

namespace items49Test {

// The frame lines "1 0" and "1 1" provide the two places that the item lines name right after
// their tag. An item line goes on with position, row and code in its fifth to seventh fields,
// followed by the arguments of the code.
const char* const kFrame =
    "QOMVA 4.9\n"
    "part.30\n{\n1 0 Conductor\n1 1 Piano\n}\n"
    "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n";

// Entries must end with a line break, or the closing brace would join the last entry and the
// section would not end there. The reader is local; what the tests look at afterwards lives in the
// store.
bool readItems(qofData& store, const std::string& entries) {
  qof0490 reader;
  return readTextScore(reader, store, std::string(kFrame) + "item.30\n{\n" + entries + "}\n");
}

int itemCount(qofData& store) {
  return store.list(qofDataRec148::kKind)->count();
}

qofDataRec148* itemAt(qofData& store, int i) {
  return static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(i));
}

// Low byte first: 479, which is 0x1DF, gives DF 01 00 00.
std::string le32(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF});
}

std::string le16(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF});
}

// Seven bytes in all: four for the position, one for the row and two for the kind.
std::string head(int position, int row, int kind) {
  return le32(position) + byteString({row}) + le16(kind);
}

// The closing zero is part of the stored text, so an empty text still takes one byte.
std::string text(const char* t) {
  return std::string(t) + '\0';
}

// A property with a single value takes six bytes. The second of its two fixed bytes is 3, where
// range() has 4, and this tells the two layouts apart.
std::string word(int id, int value) {
  return le16(id) + byteString({1, 3}) + le16(value);
}

// Nine bytes: id, two fixed bytes, start and end values, and a signed curve in one byte.
std::string range(int id, int first, int second, int curve) {
  return le16(id) + byteString({1, 4}) + le16(first) + le16(second) + byteString({curve});
}

// Position and row are the values after correction, which appear both in the numbers of the record
// and in its first stream. The property bytes begin with a 32-bit count, so an item without
// properties still has four zero bytes there.
struct ItemCase {
  const char* entry;  // the whole entry
  int position;       // corrected
  int row;            // corrected
  int kind;
  std::string data;
  const char* keyword;
  std::string properties;
};

TEST(qof0490Items, CodeTable) {
  const std::string none = le32(0);
  // Rows show the correction against the written 10: 45000 moves it by 2, 49000 by 3 and 41005 by
  // 4. Tempo units are stored as a note value and a dot: 5 gives 4 and 0, 4 gives 4 and 1, 8 gives
  // 16 and 1, and 11 gives 0 and 0. For notes, argument 4 is stored one higher. Code 49000 yields
  // notes after 25 but none after 24; its double blank leaves an empty field that reads 0, and 300
  // keeps only its low byte, 44.
  const ItemCase cases[] = {
      // Note: head byte from argument 4, the last from arguments 5 and 7.
      {"49 1 0 1 0 10 20000 60 1 0 1 1 0 1", 0, 10, 7, byteString({0, 60, 1, 0, 2, 5}), "note", none},
      {"49 1 0 1 0 10 20000 60 1 0 0 0 0 0", 0, 10, 7, byteString({0, 60, 1, 0, 1, 2}), "note", none},
      {"60 1 0 1 0 10 20000 62 2 1 1 0 0 4", 0, 10, 7, byteString({0, 62, 2, 1, 2, 4}), "note", none},
      // Tagged 30: the 3.0 note layout, argument 6 as companion (0 here).
      {"30 1 0 1 0 10 20000 60 1 0 1 1 0 1", 0, 10, 7, byteString({0, 60, 1, 0, 2, 3}), "note", none},
      {"49 1 0 1 0 10 41000 1 120 5 'Andante'", 0, 11, 17,
       byteString({0}) + text("Andante") + byteString({4, 0}) + le16(120) + byteString({0, 1}), "", none},
      {"49 1 0 1 0 10 41000 0 60 2 Largo", 0, 11, 17,
       byteString({0}) + text("Largo") + byteString({2, 1}) + le16(60) + byteString({1, 0}), "", none},
      {"49 1 0 1 0 10 41000 2 200 12 ''", 0, 11, 17, byteString({0, 0, 0, 0}) + le16(200) + byteString({0, 0}), "",
       none},
      {"49 1 0 1 0 10 41004 0 5 4", 0, 11, 40, byteString({0, 4, 0, 4, 1, 0}), "", none},
      {"49 1 0 1 0 10 41004 1 8 11", 0, 11, 40, byteString({0, 16, 1, 0, 0, 1}), "", none},
      {"49 1 0 1 0 10 41005", 0, 14, 41, byteString({0}), "", none},
      {"49 1 0 1 0 10 45000 16", 0, 12, 9, byteString({0, 2, 1, 1}), "", none},
      {"49 1 0 1 0 10 45000 0", 0, 12, 9, byteString({0, 1, 1, 2}), "", none},
      {"49 1 0 1 0 10 45000 8", 0, 12, 9, byteString({0, 1, 1, 1}), "", none},
      {"49 1 0 1 0 10 46000 16 1", 0, 11, 37, byteString({0, 2, 1, 1, 1}), "", none},
      {"49 1 0 1 0 10 46000 0 0", 0, 11, 37, byteString({0, 1, 0, 0, 2}), "", none},
      {"49 1 0 1 0 10 49000 25 60 64 67", 0, 13, 39, byteString({0, 60, 64, 67}), "", none},
      {"49 1 0 1 0 10 49000 24 60 64 67", 0, 13, 39, byteString({0}), "", none},
      {"49 1 0 1 0 10 49000 25 60  300", 0, 13, 39, byteString({0, 60, 0, 44}), "", none},
      {"49 1 0 1 0 10 33000 3 60 100 2", 0, 10, 29, byteString({0, 16, 2}), "", le32(1) + range(71, 60, 100, 0)},
      {"49 1 0 1 0 10 33000 2 60 100 7", 0, 10, 29, byteString({0, 32, 0}), "", le32(1) + range(71, 60, 100, 0)},
      {"49 1 0 1 0 10 40007 5 80", 0, 11, 31, byteString({0}) + text("sf"), "", le32(1) + word(71, 80)},
      {"49 1 0 1 0 10 40009 5 80", 0, 11, 31, byteString({0}) + text("rinfz"), "", le32(1) + word(71, 80)},
      {"49 1 0 1 0 10 40011 5 80", 0, 11, 31, byteString({0}) + text("rf"), "", le32(1) + word(71, 80)},
      {"49 1 0 1 0 10 40012 90 40", 0, 10, 11, byteString({0}) + le16(7), "", le32(2) + word(77, 90) + word(71, 40)},
      {"49 1 0 1 0 10 48000 60 100 75 0", 0, 10, 30, byteString({0, 4, 1}), "", le32(1) + range(71, 60, 100, -50)},
      {"49 1 0 1 0 10 48000 100 60 75 9", 0, 10, 30, byteString({0, 3, 1}), "", le32(1) + range(71, 100, 60, 50)},
      // Handed down: the 3.0 decoder with its correction (row 3, and the
      // fine mark's position), the 2.0 decoder with none.
      {"49 1 0 1 0 10 19001 5 80", 0, 13, 13, byteString({0}) + text("m.stacc.") + byteString({0}), "",
       le32(2) + word(77, 5) + word(71, 80)},
      {"49 1 0 1 480 10 3001", 479, 11, 20, byteString({0, 0, 0, 0, 0}), "", none},
      {"49 1 0 1 0 10 9001", 0, 10, 2, byteString({0, 1}), "clef.g", none},
      {"49 1 0 1 0 10 17002", 0, 11, 12, byteString({0}) + text("p"), "", none},
      {"49 1 0 1 0 10 2000 90", 0, 10, 17, byteString({0, 0, 4, 0}) + le16(90) + byteString({1, 0}), "", none},
      {"99 1 0 1 0 10 45000 16", 0, 12, 9, byteString({0, 2, 1, 1}), "", none},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.entry);
    qofData store;
    ASSERT_TRUE(readItems(store, std::string(c.entry) + "\n"));
    // Exactly one record also shows that a note whose argument 6 is 0 brings no companion with it.
    ASSERT_EQ(itemCount(store), 1);
    qofDataRec148* item = itemAt(store, 0);
    EXPECT_EQ(item->offset, 1);
    EXPECT_EQ(item->unit, 0);
    EXPECT_EQ(item->numbers[0], c.position);
    EXPECT_EQ(item->numbers[1], c.row);
    EXPECT_EQ(streamBytes(item->data1), head(c.position, c.row, c.kind));
    EXPECT_EQ(streamBytes(item->data2), c.data);
    EXPECT_EQ(std::string(item->keyword.text()), c.keyword);
    EXPECT_EQ(streamBytes(item->data3), c.properties);
  }
}

// The codes that exist only in 4.9 mean nothing on a line tagged 30: the
// older decoders know none of them and the entry is dropped.
TEST(qof0490Items, OwnCodesOnThreePointZeroLinesAreDropped) {
  qofData store;
  // The last line has a code the older decoders know. It is placed on unit 1, unlike the three
  // before it, so the surviving record can be recognised and reading is seen to go on after the
  // dropped entries.
  ASSERT_TRUE(readItems(store,
                        "30 1 0 1 0 10 40012 90 40\n30 1 0 1 0 10 45000 16\n30 1 0 1 0 10 49000 25 60\n"
                        "30 1 1 1 0 10 8001\n"));
  ASSERT_EQ(itemCount(store), 1);
  EXPECT_EQ(itemAt(store, 0)->unit, 1);
}

// A note asks for its companion by argument 6.
TEST(qof0490Items, NoteCompanion) {
  qofData store;
  ASSERT_TRUE(readItems(store, "49 1 1 1 240 12 20000 60 1 0 1 0 2 0\n"));
  ASSERT_EQ(itemCount(store), 2);
  // The companion is found by its keyword, so the test does not depend on which of the two records
  // comes first.
  const qofDataRec148* companion = nullptr;
  for (int i = 0; i < 2; ++i) {
    if (itemAt(store, i)->keyword != "note") companion = itemAt(store, i);
  }
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(companion->unit, 1);
  EXPECT_EQ(companion->numbers[0], 240);
  // The companion shares the unit and position of the note but not its row: the note was written
  // on row 12 and the companion stands on row 3. Argument 6 is 2 here.
  EXPECT_EQ(companion->numbers[1], 3);
  EXPECT_EQ(streamBytes(const_cast<qofDataRec148*>(companion)->data1), head(240, 3, 10));
  EXPECT_EQ(streamBytes(const_cast<qofDataRec148*>(companion)->data2), byteString({0}) + le16(8) + byteString({0}));
}

// The time signature's binary form from its data words, without the
// leading byte of the other codes.
TEST(qof0490Items, TimeSignature) {
  // The expected bytes are not written out. The same words go through qocItemSig, so the test
  // holds the reader to the binary form that class writes. The extra blanks after the code must
  // not shift the words, unlike the double blank between the notes of code 49000.
  const char* const words[] = {"0 0 0 0 1 8 6", "1 2 0 0 2 4 2 8 3", "0 0 0 0 0"};
  for (const char* w : words) {
    SCOPED_TRACE(w);
    qofData store;
    ASSERT_TRUE(readItems(store, std::string("49 1 0 1 0 10 24000   ") + w + "\n"));
    ASSERT_EQ(itemCount(store), 1);
    qocItemSig sig;
    sig.setProperty("data", w);
    qoByteBuffer binary;
    ASSERT_TRUE(sig.writeBinary(binary));
    qofDataRec148* item = itemAt(store, 0);
    EXPECT_EQ(streamBytes(item->data1), head(0, 10, 4));
    // The length is passed along because the binary form may contain zero bytes, which would
    // otherwise end the string early.
    EXPECT_EQ(streamBytes(item->data2), std::string(reinterpret_cast<const char*>(binary.data), binary.size));
    EXPECT_EQ(streamBytes(item->data3), le32(0));
  }
}

}  // namespace items49Test
