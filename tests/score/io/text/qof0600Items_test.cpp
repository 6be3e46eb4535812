#include <gtest/gtest.h>

#include <string>

#include "qof0600TestFile.h"
#include "qofDataRec148.h"

// The item entries of a 6.0 file: a percussion clef, octave lines and
// unison marks in their 6.0 layout; every other code, and every entry
// tagged with an older layout, decoded by the older decoders with their own
// row tables.

namespace items60Test {

const char* const kFrame =
    "QOMVA 6.0\n"
    "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n";

bool readItems(qofData& store, const std::string& entries) {
  return readScore60(store, std::string(kFrame) + "item.30\n{\n" + entries + "}\n");
}

qofDataRec148* itemAt(qofData& store, int i) {
  return static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(i));
}

std::string le32(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF});
}

std::string head(int position, int row, int kind) {
  return le32(position) + byteString({row}) + byteString({kind & 0xFF, (kind >> 8) & 0xFF});
}

struct ItemCase {
  const char* entry;
  int position;  // corrected
  int row;       // corrected
  int kind;
  std::string data;
};

TEST(qof0600Items, CodeTable) {
  const ItemCase cases[] = {
      // Percussion clef, no row correction.
      {"60 1 0 2 0 8 9004", 0, 8, 2, byteString({0, 4})},
      // Octave line: row + 2; argument 2 is read and not used.
      {"60 1 0 2 0 10 45000 16 0 1", 0, 12, 9, byteString({0, 2, 2, 1})},
      {"60 1 0 2 0 10 45000 0 0 0", 0, 12, 9, byteString({0, 1, 1, 2})},
      {"60 1 0 2 0 10 45000 8 5 2", 0, 12, 9, byteString({0, 1, 1, 1})},
      // Unison mark: row + 1; argument 3 is read and not used.
      {"60 1 0 2 0 10 46000 8 1 0 1", 0, 11, 37, byteString({0, 1, 1, 2, 1})},
      {"60 1 0 2 0 10 46000 0 1 0 0", 0, 11, 37, byteString({0, 1, 1, 0, 2})},
      {"60 1 0 2 0 10 46000 16 0 9 0", 0, 11, 37, byteString({0, 2, 0, 1, 1})},
      // Cut after argument 2: the missing arguments read 0.
      {"60 1 0 2 0 10 46000 16 1", 0, 11, 37, byteString({0, 2, 1, 1, 1})},
      {"60 1 0 2 0 10 45000", 0, 12, 9, byteString({0, 1, 1, 2})},
      // A note: the 4.9 decoder, as an entry tagged 49.
      {"60 1 0 2 480 10 20000 60 1 0 1 1 0 1", 480, 10, 7, byteString({0, 60, 1, 0, 2, 5})},
      // A 4.9 code keeps the 4.9 row table (41005: + 4) under the 6.0 tag.
      {"60 1 0 2 0 10 41005", 0, 14, 41, byteString({0})},
      // Tagged 49: the 4.9 layout of 45000 and 46000, with the 4.9 table.
      {"49 1 0 2 0 10 45000 16 0 1", 0, 12, 9, byteString({0, 2, 1, 1})},
      {"49 1 0 2 0 10 46000 8 1 0 1", 0, 11, 37, byteString({0, 1, 1, 1, 1})},
      // An unknown tag is decoded as 6.0.
      {"99 1 0 2 0 8 9004", 0, 8, 2, byteString({0, 4})},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.entry);
    qofData store;
    ASSERT_TRUE(readItems(store, std::string(c.entry) + "\n"));
    ASSERT_EQ(store.list(qofDataRec148::kKind)->count(), 1);
    qofDataRec148* item = itemAt(store, 0);
    EXPECT_EQ(item->offset, 2);
    EXPECT_EQ(item->numbers[0], c.position);
    EXPECT_EQ(item->numbers[1], c.row);
    EXPECT_EQ(streamBytes(item->data1), head(c.position, c.row, c.kind));
    EXPECT_EQ(streamBytes(item->data2), c.data);
    EXPECT_EQ(streamBytes(item->data3), le32(0));
  }
}

// A unison mark cut after argument 2, read into the line buffer where a
// longer entry stood before: the bytes past the entry's end still hold the
// older entry's later arguments (" 1 1 1 1"), and they are not read.
TEST(qof0600Items, CutUnisonMarkReadsNothingPastItsEntry) {
  qofData store;
  ASSERT_TRUE(readItems(store,
                        "60 1 0 2 0 10 46000 16 1 7 1 1 1 1\n"
                        "60 1 1 2 0 10 46000 16 1\n"));
  ASSERT_EQ(store.list(qofDataRec148::kKind)->count(), 2);
  for (int i = 0; i < 2; ++i) {
    qofDataRec148* item = itemAt(store, i);
    SCOPED_TRACE(item->unit);
    EXPECT_EQ(streamBytes(item->data2), item->unit == 0 ? byteString({0, 2, 1, 2, 1}) : byteString({0, 2, 1, 1, 1}));
  }
}

}  // namespace items60Test
