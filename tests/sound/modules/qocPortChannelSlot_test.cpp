// One channel slot of the playback module's port and channel grid: its
// display text and its copies.
#include "qocPortChannelSlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// " - ﾄﾞﾗﾑ" as the Shift-JIS bytes the grid shows.
const std::string kChannelDrumSuffix = " - \xC4\xDE\xD7\xD1";

std::string channelSlotText(const qocPortChannelSlot& slot) {
  return slot.text.text();
}

}  // namespace

TEST(qocPortChannelSlot, NewSlotHoldsItsDefaults) {
  qocPortChannelSlot slot;
  EXPECT_EQ(slot.port, 0);
  EXPECT_EQ(slot.channel, 0);
  EXPECT_EQ(slot.inUse, 0);
  EXPECT_EQ(slot.drum, 0);
  EXPECT_EQ(slot.name.length(), 0);
  EXPECT_EQ(slot.text.length(), 0);
}

TEST(qocPortChannelSlot, RefreshBuildsTheDisplayText) {
  struct Case {
    int channel;
    const char* name;
    int drum;
    int inUse;
    std::string text;
  } cases[] = {
      {0, "", 0, 0, "01 no sound"},
      {9, "Kit", 1, 0, "10 Kit" + kChannelDrumSuffix},
      {15, "", 0, 0, "16 no sound"},
      {99, "", 0, 0, "100 no sound"},
      {3, "", 1, 1, "04 no sound" + kChannelDrumSuffix},
      {4, "Strings \x83\x5C", 0, 1, "05 Strings \x83\x5C"},
      {-1, "", 0, 0, "00 no sound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qocPortChannelSlot slot;
    slot.port = 3;
    slot.channel = c.channel;
    slot.name = c.name;
    slot.drum = (unsigned char)c.drum;
    slot.inUse = (unsigned char)c.inUse;
    EXPECT_TRUE(slot.refresh());
    EXPECT_EQ(channelSlotText(slot), c.text);
  }
}

// A slot whose fields changed after its last refresh: the copy shows its
// own fields, not the source's stale text.
TEST(qocPortChannelSlot, AssignRebuildsTheTextFromTheCopiedFields) {
  qocPortChannelSlot source;
  source.refresh();  // "01 no sound"
  source.port = 2;
  source.channel = 9;
  source.inUse = 1;
  source.drum = 1;
  source.name = "Kit";

  qocPortChannelSlot copy;
  copy.text = "left over";
  EXPECT_TRUE(copy.assign(source));
  EXPECT_EQ(copy.port, 2);
  EXPECT_EQ(copy.channel, 9);
  EXPECT_EQ(copy.inUse, 1);
  EXPECT_EQ(copy.drum, 1);
  EXPECT_EQ(std::string(copy.name.text()), "Kit");
  EXPECT_EQ(channelSlotText(copy), "10 Kit" + kChannelDrumSuffix);
  EXPECT_EQ(channelSlotText(source), "01 no sound");

  // The name is the copy's own.
  source.name = "Other";
  EXPECT_EQ(std::string(copy.name.text()), "Kit");
}

TEST(qocPortChannelSlot, CloneIsAnIndependentRefreshedCopy) {
  qocPortChannelSlot source;
  source.port = 1;
  source.channel = 4;
  source.inUse = 1;
  source.name = "Bass";
  source.text = "stale";
  std::unique_ptr<qocPortChannelSlot> copy(source.clone());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), &source);
  EXPECT_EQ(copy->port, 1);
  EXPECT_EQ(copy->channel, 4);
  EXPECT_EQ(copy->inUse, 1);
  EXPECT_EQ(copy->drum, 0);
  EXPECT_EQ(channelSlotText(*copy), "05 Bass");
  source.name = "Lead";
  EXPECT_EQ(std::string(copy->name.text()), "Bass");
}
