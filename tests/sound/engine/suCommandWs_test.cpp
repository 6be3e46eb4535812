#include "suCommandWs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// The state block is the command's own copy: the poster may free or reuse
// its block at once.
TEST(suCommandLoadState, keepsItsOwnCopyOfTheBlock) {
  std::vector<unsigned char> block = {1, 2, 3, 4, 5};
  suCommandLoadState command(block.data(), (int)block.size());
  std::fill(block.begin(), block.end(), 0);
  EXPECT_EQ(suCommand::kindLoadState, command.kind);
  ASSERT_EQ(5, command.size());
  EXPECT_EQ(0, std::memcmp(command.data(), "\1\2\3\4\5", 5));
  suCommandLoadState none(nullptr, 10), empty(block.data(), 0);
  EXPECT_EQ(0, none.size());
  EXPECT_EQ(nullptr, none.data());
  EXPECT_EQ(0, empty.size());
}

TEST(suCommandCloseInstrument, carriesTheInstrumentForTheDrain) {
  suInstFile* instrument = reinterpret_cast<suInstFile*>(0x1000);
  suCommandCloseInstrument command(instrument);
  EXPECT_EQ(suCommand::kindCloseInstrument, command.kind);
  EXPECT_EQ(instrument, command.instrument());
  EXPECT_TRUE(command.handsOverObject());
}
