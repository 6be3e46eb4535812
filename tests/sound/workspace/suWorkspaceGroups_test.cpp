#include <gtest/gtest.h>

#include <string>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suRack.h"
#include "suWorkspaceReader.h"
#include "suWorkspaceWriter.h"
#include "suWsGroup.h"
#include "suWsTestBytes.h"

// The rack's group list inside the workspace block, through the real
// container and rack.
namespace groupBlockTest {

using Bytes = suWsTestBytes;

// Block version, module section, an empty module list.
const std::string kHead = Bytes().u8(3).u8(0).u8(0).u16(0).s;

void fillGroups(suRack& rack) {
  suWsGroup* group = rack.groups.appendNew();
  group->name = "Strings";
  suWsGroupEntry* entry = group->entries.appendNew();
  entry->flag = 2;
  entry->name = "Violin";
  suWsGroupSlot* slot = entry->slots.appendNew();
  slot->first = 10;
  slot->code = 1;
  slot->second = 20;
  suWsValueList* list = slot->valueLists.appendNew();
  list->name = "vel";
  list->text = "x";
  list->setValueCount(1);
  *list->values.at(0) = -5;
  rack.groups.appendNew()->name = "Empty";
}

// The group list fillGroups makes, by hand.
std::string filledBytes() {
  return Bytes()
      .u8(0).u16(2)
      .u8(0).text("Strings")
      .u8(0).u8(1).u8(0).u8(2).text("Violin")
      .u8(0).u8(1).u8(0).u8(10).u8(1).u8(20)
      .u8(0).u8(1).u8(0).text("vel").text("x").u16(1).i32(-5)
      .u8(0).u8(0)
      .u8(0).text("Empty").u8(0).u8(0).u8(0).u8(0)
      .s;
}

int writeAll(suRack& rack, std::string& bytes) {
  qoByteBuffer out;
  suWorkspaceWriter writer;
  int result = writer.writeAll(out, rack, false);
  bytes = std::string((const char*)out.data, out.size);
  return result;
}

int readAll(const std::string& bytes, suRack& rack) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  suWorkspaceReader reader;
  EXPECT_EQ(reader.bindReader(nullptr, &rack.workstation), 0);
  return reader.readAll(in, rack);
}

TEST(suWorkspaceGroups, RackGroupsTravelWithTheBlock) {
  suRack source;
  source.name = "Hall";
  fillGroups(source);
  std::string bytes;
  ASSERT_EQ(writeAll(source, bytes), 0);
  EXPECT_EQ(bytes.substr(0, kHead.size() + filledBytes().size()), kHead + filledBytes());

  suRack rack;
  ASSERT_EQ(readAll(bytes, rack), 0);
  EXPECT_EQ(rack.name, "Hall");  // what follows the list still reads
  ASSERT_EQ(rack.groups.count(), 2);
  const suWsGroupSlot* slot = rack.groups.at(0)->entries.at(0)->slots.at(0);
  EXPECT_EQ(rack.groups.at(0)->entries.at(0)->name, "Violin");
  EXPECT_EQ(slot->second, 20);
  EXPECT_EQ(slot->valueLists.at(0)->values.get(0), -5);
  EXPECT_EQ(rack.groups.at(1)->name, "Empty");
  std::string again;
  ASSERT_EQ(writeAll(rack, again), 0);
  EXPECT_EQ(again, bytes);
}

// A block without groups, as every earlier program wrote it, leaves the
// rack without the groups it held.
TEST(suWorkspaceGroups, ABlockWithoutGroupsEmptiesTheRacksList) {
  suRack empty;
  std::string bytes;
  ASSERT_EQ(writeAll(empty, bytes), 0);
  EXPECT_EQ(bytes.substr(0, kHead.size() + 3), kHead + Bytes().u8(0).u16(0).s);
  suRack rack;
  fillGroups(rack);
  ASSERT_EQ(readAll(bytes, rack), 0);
  EXPECT_EQ(rack.groups.count(), 0);
}

TEST(suWorkspaceGroups, ALevelOf256FailsTheWholeBlock) {
  suRack rack;
  rack.name = "Hall";
  suWsGroup* group = rack.groups.appendNew();
  for (int i = 0; i < 256; ++i) group->entries.appendNew();
  std::string bytes;
  EXPECT_EQ(writeAll(rack, bytes), 10006);
  // Group list, the group, the entries' version byte; no count, no name,
  // no workstation.
  EXPECT_EQ(bytes, kHead + Bytes().u8(0).u16(1).u8(0).text("").u8(0).s);
}

TEST(suWorkspaceGroups, DamagedOrCutListsAreRefused) {
  // A value count past the bytes left: damage, not a short block.
  std::string damaged = kHead + Bytes().u8(0).u16(1).u8(0).text("G").u8(0).u8(0).u8(0).u8(1).u8(0).text("")
                                    .text("").u16(1000).s + std::string(40, '\0');
  suRack rack;
  EXPECT_EQ(readAll(damaged, rack), 10006);
  EXPECT_EQ(rack.groups.count(), 1);  // what was read before stays

  suRack source;
  source.name = "Hall";
  fillGroups(source);
  std::string bytes;
  ASSERT_EQ(writeAll(source, bytes), 0);
  for (size_t n = kHead.size(); n < kHead.size() + filledBytes().size(); ++n) {
    suRack cut;
    int result = readAll(bytes.substr(0, n), cut);
    EXPECT_TRUE(result == 10005 || result == 10006) << n << " " << result;
    EXPECT_EQ(cut.name, "") << n;  // nothing after the list was read
  }
}

}  // namespace groupBlockTest
