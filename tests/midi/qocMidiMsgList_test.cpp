/*
 * Checks a MIDI message block and the list that owns such blocks. A block allocates its bytes for
 * the caller to fill, and the list takes over the blocks handed to it, so the list test frees none
 * itself. Positions shift as blocks are inserted and deleted, while pointers to the remaining
 * blocks stay the same.
 */
#include <gtest/gtest.h>

#include <new>

#include "midiMsgBlock.h"
#include "qocMidiMsgList.h"

namespace {

// The bytes are filled in through the pointer allocate returns; the block belongs to the caller
// until a list takes it.
midiMsgBlock* message(const char* wait, int kind, std::initializer_list<int> bytes) {
  midiMsgBlock* block = new midiMsgBlock();
  unsigned char* out = block->allocate(qoStr(wait), kind, (int)bytes.size());
  int i = 0;
  for (int b : bytes) out[i++] = (unsigned char)b;
  return block;
}

TEST(midiMsgBlockTest, AllocateKeepsWaitKindAndZeroedBytes) {
  midiMsgBlock block;
  unsigned char* bytes = block.allocate(qoStr("20"), midiMsgBlock::kindLong, 4);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(block.bytes, bytes);
  EXPECT_EQ(block.length, 4);
  EXPECT_EQ(block.kind, 2);
  EXPECT_EQ(block.waitText, qoStr("20"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], 0);
  EXPECT_TRUE(block.clear());
  EXPECT_EQ(block.bytes, nullptr);
  EXPECT_EQ(block.length, 0);
  EXPECT_EQ(block.kind, 0);
  // A negative length allocates nothing and leaves length at 0.
  EXPECT_EQ(block.allocate(qoStr(""), 4, -1), nullptr);
  EXPECT_EQ(block.length, 0);
}

TEST(qocMidiMsgListTest, OwningListOperations) {
  qocMidiMsgList list;
  EXPECT_EQ(list.wordA, 0);
  EXPECT_EQ(list.wordB, 0);
  midiMsgBlock* a = list.append(message("", 1, {0xF0, 0xF7}));
  midiMsgBlock* c = list.append(message("0", 4, {0xB0, 7, 100}));
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(list.insertAt(1, message("", 3, {0xC0, 1})));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.at(0), a);
  EXPECT_EQ(list.at(1)->kind, 3);
  EXPECT_EQ(list.at(2), c);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.indexOf(c), 2);
  EXPECT_EQ(list.indexOf(nullptr), -1);
  // Outside the list nothing is inserted and the message is not leaked.
  EXPECT_FALSE(list.insertAt(5, message("", 4, {0x90, 1, 1})));
  EXPECT_FALSE(list.deleteAt(3));
  // Deleting the first block moves c from position 2 to 1; a must not be used after this.
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.indexOf(c), 1);
  EXPECT_EQ(list.append(nullptr), nullptr);
  EXPECT_TRUE(list.deleteOwnedItems());
  EXPECT_EQ(list.count(), 0);
}

}  // namespace
