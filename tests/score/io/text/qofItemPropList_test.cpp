// Reading an item's property stream back into entries, in both layouts,
// and what a damaged stream leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFsMem.h"
#include "qofItemPropList.h"
#include "qofOldContainerBytes.h"
#include "qofPropEntry.h"

using namespace oldContainer;

namespace propListTest {

// Feeds hand-built byte streams to a qofItemPropList and compares what it keeps with the expected
// entries, field by field. entry() packs one record, readAllOf() puts the bytes in a memory stream
// and runs readAll, and entriesOf() copies the result into plain Entry values that gtest can
// compare and print. The table covers the plain layout, whose first number is a count below
// 0x8000, and the extended one, whose first number is 0x8000 or more. Two further tests pin lookup
// by id and readEntries, which gets its count from the caller.
struct Entry {
  int id, flag, form, first, second, third, extra;
  bool operator==(const Entry& o) const {
    return id == o.id && flag == o.flag && form == o.form && first == o.first && second == o.second &&
           third == o.third && extra == o.extra;
  }
};

// gtest finds this by argument-dependent lookup, so it has to stay in Entry's namespace; without
// it a mismatch would print as raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "(" << e.id << " " << e.flag << " " << e.form << " " << e.first << " " << e.second << " "
             << e.third << " " << e.extra << ")";
}

// Copies every field by value, so the result outlives the list, which is a local in readAllOf.
std::vector<Entry> entriesOf(const qofItemPropList& list) {
  std::vector<Entry> out;
  for (int i = 0; i < list.count(); ++i) {
    const qofPropEntry* e = list.at(i);
    out.push_back(Entry{e->id, e->flag, e->form, e->first, e->second, e->third, e->extraByte});
  }
  return out;
}

std::vector<Entry> readAllOf(const std::string& bytes) {
  qoFsMem stream;
  stream.writeRaw(bytes.data(), (int)bytes.size());
  // readAll starts at the beginning wherever the stream stands.
  qofItemPropList list;
  // readAll answers true for the damaged streams too; damage shows only in which entries are left.
  EXPECT_TRUE(list.readAll(stream));
  return entriesOf(list);
}

// Four header bytes, low byte first, then the value as the form wants it: entry(77, 1, 3, u16(50))
// is 4D 00 01 03 32 00.
std::string entry(int id, int flag, int form, const std::string& value) {
  return u16(id) + u8(flag) + u8(form) + value;
}

struct StreamCase {
  const char* what;
  std::string bytes;
  std::vector<Entry> entries;
};

TEST(qofItemPropList, StreamsOfBothLayoutsAndTheirDamage) {
  const std::string range = u16(50) + u16(0xFFFE) + u8(0xFD);  // 50, -2, -3
  // Five value bytes that read as an entry of their own (id 12, form 5)
  // when they are not skipped.
  const std::string sixValue = u16(12) + u8(0) + u8(5) + u8(0x7F);
  // Plain: a count, then the entries; 0xFF reads as 255 under form 1 but as -1 under form 5, and
  // forms 6 and 7 carry five bytes that are dropped. Extended: a marker, one byte, the count,
  // entries with forms 6 and 7 kept, then a counted list of id and byte pairs. The pair (70, 9)
  // sets extraByte on the first entry 70 and leaves the later 70 at 0; (99, 5) matches no entry.
  const StreamCase cases[] = {
      {"no entries", u32(0), {}},
      {"shorter than its count", "\x01\x00", {}},
      {"empty stream", "", {}},
      {"two plain entries",
       u32(2) + entry(77, 1, 3, u16(50)) + entry(70, 1, 4, u16(50) + u16(50) + u8(0)),
       {{77, 1, 3, 50, 0, 0, 0}, {70, 1, 4, 50, 50, 0, 0}}},
      {"every plain form",
       u32(5) + entry(1, 0, 1, u8(0xFF)) + entry(2, 2, 2, u8(7)) + entry(3, 0, 3, u16(0xFFFE)) +
           entry(4, 0, 4, range) + entry(5, 0, 5, u8(0xFF)),
       {{1, 0, 1, 255, 0, 0, 0}, {2, 2, 2, 7, 0, 0, 0}, {3, 0, 3, -2, 0, 0, 0}, {4, 0, 4, 50, -2, -3, 0},
        {5, 0, 5, -1, 0, 0, 0}}},
      {"plain form 6 has its value skipped",
       u32(3) + entry(5, 0, 6, sixValue) + entry(9, 1, 1, u8(7)) + entry(10, 0, 3, u16(300)),
       {{9, 1, 1, 7, 0, 0, 0}, {10, 0, 3, 300, 0, 0, 0}}},
      {"plain form 7 too", u32(2) + entry(5, 0, 7, sixValue) + entry(9, 1, 1, u8(7)), {{9, 1, 1, 7, 0, 0, 0}}},
      {"an unknown form ends the list",
       u32(3) + entry(1, 0, 1, u8(4)) + entry(2, 0, 8, "") + entry(3, 0, 1, u8(5)),
       {{1, 0, 1, 4, 0, 0, 0}}},
      {"form 0 ends it too", u32(2) + entry(2, 0, 0, "") + entry(3, 0, 1, u8(5)), {}},
      {"an entry cut short ends the list", u32(2) + entry(1, 0, 1, u8(4)) + entry(2, 0, 4, u16(1)),
       {{1, 0, 1, 4, 0, 0, 0}}},
      {"a count the bytes cannot hold is refused", u32(1000) + entry(1, 0, 1, u8(4)), {}},
      {"the largest plain count", u32(0x7FFF) + entry(1, 0, 1, u8(4)), {}},
      {"extended layout",
       u32(0x8000) + u8(0xAA) + u32(3) + entry(70, 1, 6, range) + entry(71, 0, 7, range) + entry(70, 2, 1, u8(3)) +
           u32(2) + u16(70) + u8(9) + u16(99) + u8(5),
       {{70, 1, 6, 50, -2, -3, 9}, {71, 0, 7, 50, -2, -3, 0}, {70, 2, 1, 3, 0, 0, 0}}},
      {"extended marker above 0x8000", u32(0x12345) + u8(0) + u32(1) + entry(4, 0, 5, u8(2)) + u32(0),
       {{4, 0, 5, 2, 0, 0, 0}}},
      {"extended with a refused extra count",
       u32(0x8000) + u8(0) + u32(1) + entry(70, 0, 1, u8(1)) + u32(2000000000) + u16(70) + u8(9),
       {{70, 0, 1, 1, 0, 0, 0}}},
      {"extended with a refused count", u32(0x8000) + u8(0) + u32(2000000000) + entry(70, 0, 1, u8(1)), {}},
      {"extended with an unknown form: no pairs",
       u32(0x8000) + u8(0) + u32(2) + entry(70, 0, 1, u8(1)) + entry(71, 0, 9, "") + u32(1) + u16(70) + u8(9),
       {{70, 0, 1, 1, 0, 0, 0}}},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(readAllOf(c.bytes), c.entries);
  }
}

TEST(qofItemPropList, FindAnswersTheFirstEntryOfAnId) {
  qoFsMem stream;
  std::string bytes = u32(3) + entry(77, 1, 3, u16(50)) + entry(70, 1, 4, u16(50) + u16(50) + u8(0)) +
                      entry(70, 0, 1, u8(1));
  stream.writeRaw(bytes.data(), (int)bytes.size());
  qofItemPropList list;
  ASSERT_TRUE(list.readAll(stream));
  ASSERT_EQ(list.count(), 3);
  // Id 70 stands at index 1 and again at index 2; the earlier one has to win.
  EXPECT_EQ(list.find(70), list.at(1));
  EXPECT_EQ(list.find(77), list.at(0));
  EXPECT_EQ(list.find(71), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.find(70), nullptr);
}

// readEntries reads from where the stream stands, the count given.
TEST(qofItemPropList, ReadEntriesTakesTheCountItIsGiven) {
  qoFsMem stream;
  std::string bytes = entry(1, 0, 1, u8(4)) + entry(2, 0, 6, std::string(5, '\x01')) + entry(3, 0, 5, u8(2));
  stream.writeRaw(bytes.data(), (int)bytes.size());
  // Writing leaves the stream at its end, and readEntries does not rewind by itself.
  stream.setPosition(0);
  qofItemPropList list;
  EXPECT_TRUE(list.readEntries(stream, 3));
  EXPECT_EQ(entriesOf(list), (std::vector<Entry>{{1, 0, 1, 4, 0, 0, 0}, {3, 0, 5, 2, 0, 0, 0}}));
  stream.setPosition(0);
  qofItemPropList refused;
  // The stream holds 5 + 9 + 5 = 19 bytes, while the headers alone of five entries need 20, so the
  // count is refused before any entry is kept.
  EXPECT_FALSE(refused.readEntries(stream, 5));
  EXPECT_EQ(refused.count(), 0);
  EXPECT_FALSE(refused.readEntries(stream, -1));
}

}  // namespace propListTest
