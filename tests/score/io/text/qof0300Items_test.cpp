/*
 * Feeds single item lines of format 3.0 to qof0300 and compares the resulting qofDataRec148
 * records byte by byte. The helpers build both sides: withItems wraps the lines in a small fixed
 * score, and the byte builders compose what the streams data1, data2 and data3 should hold. Most
 * tests go through readTextScore and then look into the store's item list, whereas the last two
 * call readItemLine and rangeCurve directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qof0300.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofTextScoreBytes.h"

// The "item.30" entries of format 3.0: the format tag, the 3.0 item codes
// with their position and row corrections, and the codes handed down to
// the 2.5 and 2.0 decoders.

namespace reader30ItemsTest {

// Parts 0 and 1, and group 1 with bars 0 and 1. An item line must name a group and bar listed here
// to be kept, so "30 1 1 1" is kept while group 4 or bar 5 is skipped.
const char* const kFrame =
    "QOMVA 3.0\n"
    "part.30\n{\n1 0 Conductor\n1 1 Piano\n}\n"
    "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n";

// Every entry has to end with its own newline, because the closing brace is appended directly and
// must stand on a line of its own.
std::string withItems(const std::string& entries) {
  return std::string(kFrame) + "item.30\n{\n" + entries + "}\n";
}

int itemCount(qofData& store) {
  return store.list(qofDataRec148::kKind)->count();
}

// The cast is unchecked and the index must be below itemCount, so tests assert the count first.
// The pointer refers to the record in the store's list, not to a copy.
qofDataRec148* itemAt(qofData& store, int i) {
  return static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(i));
}

// Low byte first: 480 gives E0 01 00 00. Used for positions and for the property count that opens
// data3.
std::string le32(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF});
}

std::string le16(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF});
}

// The seven bytes of data1: position in four, row in one, kind in two. head(480, 10, 7) is E0 01
// 00 00 0A 07 00.
std::string head(int position, int row, int kind) {
  return le32(position) + byteString({row}) + le16(kind);
}

// The terminating zero is part of the stream, and std::string(t) alone would drop it.
std::string text(const char* t) {
  return std::string(t) + '\0';
}

// One property with a single value, six bytes long. The byte 3 marks this form, where range has 4.
std::string word(int id, int value) {
  return le16(id) + byteString({1, 3}) + le16(value);
}

// One property with two values and a closing signed byte, nine bytes long. Negative values are
// given as their unsigned byte, so a curve of -50 appears as 206.
std::string range(int id, int first, int second, int byteValue) {
  return le16(id) + byteString({1, 4}) + le16(first) + le16(second) + byteString({byteValue});
}

struct ItemCase {
  const char* entry;  // after tag, group, bar and part "30 1 0 1"
  int position;       // corrected
  int row;            // corrected
  int kind;
  // Complete content of data2, including the leading 0.
  std::string data;
  const char* keyword;
  // Complete content of data3: a four-byte count, then that many word or range blocks.
  std::string properties;
};

// Note rows show how the two head flags are stored: the fourth argument turns 0 into 1 and 1 into
// 2, the fifth turns 0 into 2 and 7 into 3. So "60 1 0 0 7" ends in 1, 3.
TEST(qof0300Items, CodeTable) {
  // Without properties data3 is not empty; it still holds a count of zero.
  const std::string none = le32(0);
  const ItemCase cases[] = {
      {"480 10 20000 60 1 0 1 0 0", 480, 10, 7, byteString({0, 60, 1, 0, 2, 2}), "note", none},
      {"480 10 20000 60 1 0 0 7", 480, 10, 7, byteString({0, 60, 1, 0, 1, 3}), "note", none},
      {"0 10 21000 4 1 0", 0, 10, 5, byteString({0, 4, 1, 0}), "rest", none},
      {"480 10 3001", 479, 11, 20, byteString({0, 0, 0, 0, 0}), "", none},
      {"0 10 5003", 0, 11, 42, byteString({0, 3, 1}), "", none},
      {"0 10 5006", 0, 11, 42, byteString({0, 4, 2}), "", none},
      {"100 10 6001", 98, 9, 26, byteString({0, 0}), "", le32(1) + word(93, 127)},
      {"100 10 6002", 100, 10, 25, byteString({0, 0}), "", none},
      {"0 10 10002", 0, 12, 9, byteString({0, 1, 1, 2}), "", none},
      {"0 10 11002", 0, 12, 9, byteString({0, 1, 1, 1}), "", none},
      {"0 10 11003", 0, 12, 37, byteString({0, 1, 1, 1, 1}), "", none},
      {"0 10 12001", 0, 12, 9, byteString({0, 2, 1, 1}), "", none},
      {"0 10 16000 5", 0, 11, 1, byteString({0, 1, 0, 1, 0, 0, 0, 0, 0}), "", none},
      {"0 10 17003", 0, 11, 12, byteString({0}) + text("pp"), "", none},
      {"0 10 18001", 0, 11, 12, byteString({0}) + text("mf"), "", none},
      {"0 10 19000 100 20", 0, 13, 13, byteString({0}) + text("legato") + byteString({0}), "",
       le32(2) + word(77, 100) + word(71, 20)},
      {"0 10 19003 25 5", 0, 13, 13, byteString({0}) + text("stacc.s.") + byteString({0}), "",
       le32(2) + word(77, 25) + word(71, 5)},
      {"0 10 19004 12", 0, 13, 15, byteString({0}) + text("mute") + byteString({0}), "", le32(1) + word(74, 12)},
      {"0 10 19005", 0, 13, 14, byteString({0}) + text("legatis.") + byteString({0}), "", le32(1) + word(75, 128)},
      // Bits 0 and 2, and bit 28 for the repeat-dependent flag.
      {"10 10 27000 268435461", 9, 11, 19, byteString({0, 1, 0, 1, 0, 1}), "", none},
      {"10 10 31000 5", 9, 11, 21, byteString({0, 1, 0, 1, 0, 0}), "", none},
      {"10 10 28000 2", 9, 14, 23, byteString({0, 0, 1, 0, 0}), "", none},
      {"10 10 29000 1", 9, 12, 24, byteString({0, 1, 0, 0, 0}), "", none},
      {"10 10 30000 8", 9, 14, 22, byteString({0, 0, 0, 0, 1}), "", none},
      {"0 10 32000 5", 0, 10, 18, byteString({0, 1, 0, 1, 0, 0, 0, 0, 0}), "", none},
      {"0 10 33000 3 10 20", 0, 10, 29, byteString({0, 32, 2}), "", le32(1) + range(71, 10, 20, 0)},
      {"0 10 33000 2 10 20", 0, 10, 29, byteString({0, 32, 0}), "", le32(1) + range(71, 10, 20, 0)},
      {"0 10 36000", 0, 10, 6, byteString({0, 2}), "", none},
      {"0 10 36001", 0, 10, 6, byteString({0, 254}), "", none},
      {"0 10 37000 1 2 60 100 50", 0, 10, 28, byteString({0, 2}) + le16(32), "", le32(1) + range(71, 60, 100, 0)},
      {"0 10 37001 0 7 60 100 75", 0, 10, 28, byteString({0, 1}) + le16(8), "", le32(1) + range(71, 60, 100, 206)},
      {"0 10 37000 1 3 100 60 75", 0, 10, 28, byteString({0, 2}) + le16(64), "", le32(1) + range(71, 100, 60, 50)},
      {"0 10 39001 100 60 25", 0, 10, 30, byteString({0, 2, 1}), "", le32(1) + range(71, 100, 60, 206)},
      {"0 10 39002 1 2 0", 0, 10, 30, byteString({0, 3, 1}), "", le32(1) + range(71, 1, 2, 100)},
      {"0 10 40000 90 30", 0, 10, 11, byteString({0}) + le16(3), "", le32(2) + word(77, 90) + word(71, 30)},
      {"0 10 40003 90 30", 0, 10, 11, byteString({0}) + le16(4), "", le32(2) + word(77, 90) + word(71, 30)},
      {"0 10 40004 90 30", 0, 10, 11, byteString({0}) + le16(5), "", le32(2) + word(77, 90) + word(71, 30)},
      {"0 10 40001 4", 0, 10, 16, byteString({0}), "", le32(1) + range(70, 2500, 2500, 0)},
      {"0 10 40005 1 45", 0, 11, 31, byteString({0}) + text("sfz"), "", le32(1) + word(71, 45)},
      {"0 10 40006 1 45", 0, 10, 11, byteString({0}) + le16(6), "", le32(1) + word(71, 45)},
      {"0 10 41000 140 'Allegro' 0", 0, 11, 17,
       byteString({0}) + text("Allegro") + byteString({4, 0}) + le16(140) + byteString({0, 0}), "", none},
      {"0 10 43000 2 0 77 9", 0, 10, 27, byteString({0, 16, 0}), "", le32(2) + word(71, 77) + word(69, 100)},
      {"0 10 43001 4 1 77", 0, 10, 27, byteString({0, 4, 1}), "", le32(2) + word(71, 77) + word(69, 0)},
      // Handed down: a 2.0 clef and a 2.0 tempo, whose rows the 3.0 table
      // leaves as they are.
      {"0 10 9001", 0, 10, 2, byteString({0, 1}), "clef.g", none},
      {"0 10 2000 x", 0, 10, 17, byteString({0, 0, 4, 0}) + le16(0) + byteString({1, 0}), "", none},
      {"0 10 14002", 0, 10, 18, byteString({0, 0, 1, 0, 0}), "", none},
      {"0 10 1001", 0, 10, 11, byteString({0}) + le16(3), "", le32(1) + word(77, 50)},
  };
  for (const ItemCase& c : cases) {
    // All three tags must decode to identical records.
    for (const char* tag : {"30", "49", "60"}) {
      // A fresh reader and store for each run, so that the count of 1 below concerns this entry
      // alone.
      qof0300 reader;
      qofData store;
      ASSERT_TRUE(readTextScore(reader, store, withItems(std::string(tag) + " 1 1 1 " + c.entry + "\n")))
          << c.entry;
      ASSERT_EQ(itemCount(store), 1) << tag << " " << c.entry;
      qofDataRec148* item = itemAt(store, 0);
      // The part number goes to offset and the bar to unit. Both are 1 here; NoteWithCompanion
      // uses bar 0 and tells them apart.
      EXPECT_EQ(item->offset, 1) << c.entry;
      EXPECT_EQ(item->unit, 1) << c.entry;
      // The corrected position and row are kept twice, in numbers and again at the start of data1.
      EXPECT_EQ(item->numbers[0], c.position) << c.entry;
      EXPECT_EQ(item->numbers[1], c.row) << c.entry;
      EXPECT_EQ(streamBytes(item->data1), head(c.position, c.row, c.kind)) << tag << " " << c.entry;
      EXPECT_EQ(streamBytes(item->data2), c.data) << tag << " " << c.entry;
      EXPECT_STREQ(item->keyword.text(), c.keyword) << c.entry;
      EXPECT_EQ(streamBytes(item->data3), c.properties) << tag << " " << c.entry;
    }
  }
}

// The sixth note argument asks for a companion item nine rows below.
TEST(qof0300Items, NoteWithCompanion) {
  qof0300 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store, withItems("30 1 0 1 480 10 20000 60 1 0 1 0 2\n")));
  ASSERT_EQ(itemCount(store), 2);
  // The list order of the two items is left open, so the note is found by its keyword and the
  // other item is taken as the companion.
  qofDataRec148* note = itemAt(store, 0)->keyword == "note" ? itemAt(store, 0) : itemAt(store, 1);
  qofDataRec148* companion = note == itemAt(store, 0) ? itemAt(store, 1) : itemAt(store, 0);
  EXPECT_EQ(streamBytes(note->data2), byteString({0, 60, 1, 0, 2, 2}));
  // Same position as the note, row 10 - 9 = 1, kind 10.
  EXPECT_EQ(streamBytes(companion->data1), head(480, 1, 10));
  EXPECT_EQ(streamBytes(companion->data2), byteString({0}) + le16(8) + byteString({0}));
  EXPECT_EQ(companion->unit, 0);
  EXPECT_EQ(companion->offset, 1);
}

// Unknown codes drop their entry, code 0 keeps an empty record, entries
// outside the frame are skipped; the rest of the section is read.
TEST(qof0300Items, UnknownCodesAndPlaces) {
  qof0300 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store,
                            withItems("30 1 0 1 0 10 99999\n30 1 0 1 5 3 0\n30 4 0 1 0 10 17001\n"
                                      "30 1 5 1 0 10 17001\n30 1 1 1 0 10 17002\n")));
  ASSERT_EQ(itemCount(store), 2);
  // Order is left open here too: the record of code 0 is the one whose data1 has no bytes, and 1 -
  // empty is the index of the other.
  int empty = itemAt(store, 0)->data1.size() == 0 ? 0 : 1;
  EXPECT_EQ(itemAt(store, empty)->data2.size(), 0);
  EXPECT_EQ(itemAt(store, 1 - empty)->unit, 1);
}

// Layout version 200 sends the whole line to the 2.0 decoder: a 2.0 note
// reads four arguments and asks for no companion.
TEST(qof0300Items, LayoutVersionTwoHundredIsDecodedAsTwoPointZero) {
  qof0300 reader;
  qofData store;
  qofDataRec148 item;
  // Starts at -1 so that the 0 expected after the first call proves the decoder wrote it.
  int companion = -1;
  ASSERT_TRUE(reader.readItemLine(item, "0 10 20000 60 1 0 2 1 3", 200, store, &companion));
  EXPECT_EQ(streamBytes(item.data2), byteString({0, 60, 1, 0, 1, 2}));
  EXPECT_EQ(companion, 0);
  // A new record, so the second decoding does not meet streams already filled by the first.
  qofDataRec148 item30;
  ASSERT_TRUE(reader.readItemLine(item30, "0 10 20000 60 1 0 2 1 3", 300, store, &companion));
  // Here the arguments 2 and 1 count as head flags and give 2, 3, and the last argument, 3,
  // becomes the companion kind.
  EXPECT_EQ(streamBytes(item30.data2), byteString({0, 60, 1, 0, 2, 3}));
  EXPECT_EQ(companion, 3);
}

// The expected values fit (50 - percent) * 2 when the second value is larger, and the negated
// result otherwise: 75 gives -50 for 60 to 100 and 50 for 100 to 60. Equal values follow the
// second case, so 5, 5, 0 gives -100. The result is not clamped: a percent of -1 gives 102.
TEST(qof0300Items, RangeCurve) {
  qof0300 reader;
  EXPECT_EQ(reader.rangeCurve(60, 100, 50), 0);
  EXPECT_EQ(reader.rangeCurve(60, 100, 75), -50);
  EXPECT_EQ(reader.rangeCurve(100, 60, 75), 50);
  EXPECT_EQ(reader.rangeCurve(5, 5, 0), -100);
  // Integer division toward zero.
  EXPECT_EQ(reader.rangeCurve(0, 1, -1), 102);
}

}  // namespace reader30ItemsTest
