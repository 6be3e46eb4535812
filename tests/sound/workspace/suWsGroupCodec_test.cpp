/*
 * Checks the byte form of the nested group list: groups hold entries and value lists, entries hold
 * slots, and slots hold value lists again. Helpers fill a list in memory, writeList and readList
 * carry it to bytes and back, and the tests compare bytes, fields or result codes. Group and value
 * counts take 16 bits, the counts between them 8, and a count that does not fit is refused with
 * 30006. Damaged bytes answer 43.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suWsGroup.h"
#include "suWsGroupReader.h"
#include "suWsGroupWriter.h"
#include "suWsTestBytes.h"

namespace groupCodecTest {

using Bytes = suWsTestBytes;

std::string bytesOf(const qoByteBuffer& out) {
  return std::string((const char*)out.data, out.size);
}

int writeList(const suWsGroupList& groups, std::string& bytes) {
  qoByteBuffer out;
  suWsGroupWriter writer;
  int result = writer.writeGroupList(out, groups);
  // Copied after a failure too, so that a test can see how far the writer came before it refused a
  // count.
  bytes = bytesOf(out);
  return result;
}

int readList(const std::string& bytes, suWsGroupList& groups) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  suWsGroupReader reader;
  return reader.readGroupList(in, groups);
}

void addValues(suWsValueLists& lists, int n, const char* name) {
  for (int i = 0; i < n; ++i) {
    suWsValueList* list = lists.appendNew();
    list->name = name;
    list->text = "t";
    // On failure this leaves the helper alone and the calling test goes on. The values i and -i
    // make later lists hold negative numbers as well.
    ASSERT_TRUE(list->setValueCount(2));
    *list->values.at(0) = i;
    *list->values.at(1) = -i;
  }
}

void addSlots(suWsGroupSlotList& slots, int n) {
  for (int i = 0; i < n; ++i) {
    suWsGroupSlot* slot = slots.appendNew();
    // For up to 255 slots the fields stay within a byte: first runs from 0 to 254 and second from
    // 255 down to 1. The codes alternate between 1 and 2, the two that the codec keeps.
    slot->first = i;
    slot->code = 1 + i % 2;
    slot->second = 255 - i;
  }
}

void addEntries(suWsGroupEntryList& entries, int n) {
  for (int i = 0; i < n; ++i) {
    suWsGroupEntry* entry = entries.appendNew();
    entry->flag = i;
    entry->name = "e";
  }
}

// One group "G" with one entry "E" (flag 1) holding one slot (3, code 2,
// 4); each level of the path then has one item.
suWsGroup* onePath(suWsGroupList& groups) {
  // Appends without clearing, so a second call adds a second group, which the cut and replace
  // tests use.
  suWsGroup* group = groups.appendNew();
  group->name = "G";
  suWsGroupEntry* entry = group->entries.appendNew();
  entry->flag = 1;
  entry->name = "E";
  suWsGroupSlot* slot = entry->slots.appendNew();
  slot->first = 3;
  slot->code = 2;
  slot->second = 4;
  return group;
}

TEST(suWsGroupCodec, LayoutFieldByField) {
  suWsGroupList groups;
  suWsGroup* group = onePath(groups);
  // One value list on the slot and one on the group show both places: the first follows the slot's
  // own fields, the second comes after all entries of the group. 0x12345678 has four different
  // bytes, so a wrong byte order would show.
  suWsValueList* list = group->entries.at(0)->slots.at(0)->valueLists.appendNew();
  list->name = "vn";
  list->text = "vt";
  ASSERT_TRUE(list->setValueCount(2));
  *list->values.at(0) = -2;
  *list->values.at(1) = 0x12345678;
  suWsValueList* own = group->valueLists.appendNew();
  own->name = "g";
  std::string bytes;
  ASSERT_EQ(writeList(groups, bytes), 0);
  std::string expected = Bytes()
                             .u8(0).u16(1)                  // group list
                             .u8(0).text("G")               // group
                             .u8(0).u8(1)                   // entries
                             .u8(0).u8(1).text("E")         // entry
                             .u8(0).u8(1)                   // slots
                             .u8(0).u8(3).u8(2).u8(4)       // slot
                             .u8(0).u8(1)                   // its value lists
                             .u8(0).text("vn").text("vt").u16(2).i32(-2).i32(0x12345678)
                             .u8(0).u8(1)                   // the group's value lists
                             .u8(0).text("g").text("").u16(0)
                             .s;
  EXPECT_EQ(bytes, expected);

  suWsGroupList back;
  ASSERT_EQ(readList(bytes, back), 0);
  ASSERT_EQ(back.count(), 1);
  EXPECT_EQ(back.at(0)->name, "G");
  const suWsGroupSlot* slot = back.at(0)->entries.at(0)->slots.at(0);
  EXPECT_EQ(slot->first, 3);
  EXPECT_EQ(slot->code, 2);
  EXPECT_EQ(slot->second, 4);
  ASSERT_EQ(slot->valueLists.count(), 1);
  EXPECT_EQ(slot->valueLists.at(0)->text, "vt");
  ASSERT_EQ(slot->valueLists.at(0)->values.count(), 2);
  EXPECT_EQ(slot->valueLists.at(0)->values.get(0), -2);
  EXPECT_EQ(back.at(0)->valueLists.at(0)->name, "g");
}

// Each byte-counted level, filled to n items, on the path of onePath.
struct Level {
  const char* name;
  std::function<void(suWsGroupList&, int)> fill;
  // What precedes the level's count when it overflows.
  std::string before;
};

std::vector<Level> byteCountedLevels() {
  // Each of these three pieces is six bytes and ends with the fields of one item, so the version
  // byte of the next list follows. For the value lists of a slot that makes 18 + 1 = 19 bytes
  // before the count.
  const std::string group = Bytes().u8(0).u16(1).u8(0).text("G").s;
  const std::string entry = Bytes().u8(0).u8(1).u8(0).u8(1).text("E").s;
  const std::string slot = Bytes().u8(0).u8(1).u8(0).u8(3).u8(2).u8(4).s;
  return {
      {"entries",
       [](suWsGroupList& g, int n) {
         // Makes the group itself, since onePath brings an entry of its own and the level would
         // hold n + 1. The slot level does start from onePath and therefore adds n - 1.
         suWsGroup* group = g.appendNew();
         group->name = "G";
         addEntries(group->entries, n);
       },
       group + Bytes().u8(0).s},
      {"slots", [](suWsGroupList& g, int n) { addSlots(onePath(g)->entries.at(0)->slots, n - 1); },
       group + entry + Bytes().u8(0).s},
      {"value lists of a slot",
       [](suWsGroupList& g, int n) { addValues(onePath(g)->entries.at(0)->slots.at(0)->valueLists, n, "s"); },
       group + entry + slot + Bytes().u8(0).s},
      {"value lists of a group",
       [](suWsGroupList& g, int n) {
         suWsGroup* group = onePath(g);
         // Without entries, two zeros for the empty entry list stand before the version byte of
         // the value lists.
         group->entries.deleteAll();
         addValues(group->valueLists, n, "g");
       },
       group + Bytes().u8(0).u8(0).u8(0).s},
  };
}

TEST(suWsGroupCodec, ByteCountedLevelOf255RoundTripsAnd256Stops) {
  for (const Level& level : byteCountedLevels()) {
    suWsGroupList full;
    level.fill(full, 255);
    std::string bytes;
    ASSERT_EQ(writeList(full, bytes), 0) << level.name;
    // The byte after the prefix is the count, 255 as 0xFF. With 256 items it would wrap to 0, so
    // the writer must stop right there.
    EXPECT_EQ(bytes.substr(0, level.before.size() + 1), level.before + '\xFF') << level.name;
    suWsGroupList back;
    ASSERT_EQ(readList(bytes, back), 0) << level.name;
    std::string again;
    ASSERT_EQ(writeList(back, again), 0) << level.name;
    EXPECT_EQ(again, bytes) << level.name;

    suWsGroupList over;
    level.fill(over, 256);
    EXPECT_EQ(writeList(over, bytes), 30006) << level.name;
    EXPECT_EQ(bytes, level.before) << level.name;  // nothing from the count on
  }
}

// The int16 counts hold 0..65535; one more is refused at the count.
TEST(suWsGroupCodec, WordCountsHold65535AndRefuseMore) {
  suWsGroupList groups;
  for (int i = 0; i < 65535; ++i) groups.appendNew();
  std::string bytes;
  // An empty group takes 6 bytes: version, empty name and two empty lists of 2 each. With the
  // list's own 3 bytes that makes 3 + 393210 = 393213.
  ASSERT_EQ(writeList(groups, bytes), 0);
  suWsGroupList back;
  ASSERT_EQ(readList(bytes, back), 0);
  EXPECT_EQ(back.count(), 65535);
  groups.appendNew();
  EXPECT_EQ(writeList(groups, bytes), 30006);
  EXPECT_EQ(bytes, std::string(1, '\0'));

  suWsGroupList values;
  suWsValueList* list = values.appendNew()->valueLists.appendNew();
  list->name = "v";
  ASSERT_TRUE(list->setValueCount(65535));
  *list->values.at(65534) = -7;
  ASSERT_EQ(writeList(values, bytes), 0);
  // Before this read the list still holds the 65535 groups from above; at(0) is the new group
  // because reading replaces the content.
  ASSERT_EQ(readList(bytes, back), 0);
  const suWsValueList* read = back.at(0)->valueLists.at(0);
  ASSERT_EQ(read->values.count(), 65535);
  EXPECT_EQ(read->values.get(65534), -7);
  // The list in memory accepts 65536 values; it is the writer that refuses them, after both texts
  // and before the count.
  ASSERT_TRUE(list->setValueCount(65536));
  EXPECT_EQ(writeList(values, bytes), 30006);
  std::string head = Bytes().u8(0).u16(1).u8(0).text("").u8(0).u8(0).u8(0).u8(1).u8(0).text("v").text("").s;
  EXPECT_EQ(bytes, head);
}

TEST(suWsGroupCodec, SlotCodeKeepsOneAndTwo) {
  struct Case {
    int code, stored;
  } cases[] = {{1, 1}, {2, 2}, {3, 0}, {0, 0}, {255, 0}, {-1, 0}};
  for (const Case& c : cases) {
    suWsGroupList groups;
    onePath(groups)->entries.at(0)->slots.at(0)->code = c.code;
    std::string bytes;
    ASSERT_EQ(writeList(groups, bytes), 0);
    // group list 3, group 3, entries 2, entry 4, slots 2, then the slot.
    const size_t at = 3 + 3 + 2 + 4 + 2 + 2;
    // The code is at index 16, behind 14 bytes of outer levels and the slot's version and first.
    // For the read below, -1 goes in as 0xFF, the same byte as 255.
    EXPECT_EQ((unsigned char)bytes[at], c.stored) << c.code;
    // Reading translates the same way: put the unkept code back in.
    bytes[at] = (char)(c.code & 0xFF);
    suWsGroupList back;
    ASSERT_EQ(readList(bytes, back), 0);
    EXPECT_EQ(back.at(0)->entries.at(0)->slots.at(0)->code, c.stored) << c.code;
  }
}

TEST(suWsGroupCodec, ValueCountPastTheBytesIsDamage) {
  // One group whose one value list claims more values than follow.
  struct Case {
    int count, held;
  } cases[] = {{65535, 8}, {3, 8}, {1, 3}};
  for (const Case& c : cases) {
    std::string bytes = Bytes().u8(0).u16(1).u8(0).text("G").u8(0).u8(0).u8(0).u8(1).u8(0).text("v").text("w")
                            .u16(c.count).s + std::string(c.held, '\x01');
    suWsGroupList groups;
    // A value takes 4 bytes: 65535 of them need 262140 and 3 need 12 where 8 follow, and 1 needs 4
    // where 3 follow.
    EXPECT_EQ(readList(bytes, groups), 43) << c.count;
    // A failed read leaves what it had built: the group and its named value list are there, but
    // without values, not even the two that 8 bytes could give. The list must not be taken for
    // unchanged after an error.
    ASSERT_EQ(groups.count(), 1) << c.count;
    ASSERT_EQ(groups.at(0)->valueLists.count(), 1) << c.count;
    const suWsValueList* list = groups.at(0)->valueLists.at(0);
    EXPECT_EQ(list->name, "v");
    EXPECT_EQ(list->values.count(), 0) << c.count;
  }
}

// Every level filled, then cut at each length: every cut is refused.
TEST(suWsGroupCodec, CutRecordsAreRefusedAtEveryLength) {
  suWsGroupList groups;
  suWsGroup* group = onePath(groups);
  // Value lists in both places, a second entry and a second group make the cuts fall within every
  // kind of record.
  addValues(group->entries.at(0)->slots.at(0)->valueLists, 2, "s");
  addValues(group->valueLists, 1, "g");
  addEntries(group->entries, 1);
  onePath(groups);
  std::string bytes;
  ASSERT_EQ(writeList(groups, bytes), 0);
  for (size_t n = 0; n < bytes.size(); ++n) {
    suWsGroupList back;
    EXPECT_EQ(readList(bytes.substr(0, n), back), 43) << n;
  }
  suWsGroupList back;
  EXPECT_EQ(readList(bytes, back), 0);
}

TEST(suWsGroupCodec, ReadingReplacesTheList) {
  suWsGroupList stored;
  onePath(stored)->name = "new";
  std::string bytes;
  ASSERT_EQ(writeList(stored, bytes), 0);
  suWsGroupList groups;
  onePath(groups)->name = "old";
  // With two old groups, appending would end at 3 and overwriting the first in place would leave
  // 2.
  onePath(groups);
  ASSERT_EQ(readList(bytes, groups), 0);
  ASSERT_EQ(groups.count(), 1);
  EXPECT_EQ(groups.at(0)->name, "new");
}

}  // namespace groupCodecTest
