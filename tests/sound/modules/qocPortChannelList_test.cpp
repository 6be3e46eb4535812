// The playback module's channel slots, sixteen per port: building them,
// finding a channel for a part, copying the list and owning its slots.
#include "qocPortChannelList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qocPortChannelSlot.h"

namespace {

// Shared by the tests of this program, so a test that reads it sets it to 0 first.
int g_slotsDeleted = 0;

// A slot that counts its deletion, so ownership shows.
class CountedChannelSlot : public qocPortChannelSlot {
public:
  // The list deletes its slots through the base type, so this count depends on the base destructor
  // being virtual.
  ~CountedChannelSlot() override { ++g_slotsDeleted; }
};

// The caller owns the new slot until a list takes it. Its text is not refreshed here.
CountedChannelSlot* countedSlot(int port, int channel) {
  CountedChannelSlot* slot = new CountedChannelSlot();
  slot->port = port;
  slot->channel = channel;
  return slot;
}

// Port and channel of a slot as "port:channel"; "none" for no slot.
std::string slotWhere(const qocPortChannelSlot* slot) {
  // A missing slot becomes a readable mismatch in the test output instead of a null access.
  if (!slot) return "none";
  return std::to_string(slot->port) + ":" + std::to_string(slot->channel);
}

// Matches a whole message, not a part of one.
bool slotLogged(const qoTraceCapture& log, const std::string& line) {
  std::vector<std::string> lines = log.messages();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(qocPortChannelList, BuildMakesSixteenRefreshedSlotsPerPortInOrder) {
  qocPortChannelList list;
  EXPECT_TRUE(list.build(2));
  ASSERT_EQ(list.count(), 32);
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.get(i)->port, i / 16);
    EXPECT_EQ(list.get(i)->channel, i % 16);
    EXPECT_EQ(list.get(i)->inUse, 0);
    EXPECT_EQ(list.get(i)->drum, 0);
  }
  // Index 17 is 1 * 16 + 1, so port 1, channel 1. The text counts channels from 1 in two digits,
  // hence "02" for channel 1.
  EXPECT_EQ(slotWhere(list.get(17)), "1:1");
  EXPECT_EQ(std::string(list.get(17)->text.text()), "02 no sound");
  EXPECT_EQ(std::string(list.get(31)->text.text()), "16 no sound");
}

TEST(qocPortChannelList, BuildOfNoPortsLeavesTheListEmpty) {
  for (int ports : {0, -3}) {
    SCOPED_TRACE(ports);
    qocPortChannelList list;
    // Fills the list first, so the empty result shows that the second build dropped the sixteen
    // old slots.
    list.build(1);
    EXPECT_TRUE(list.build(ports));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.get(0), nullptr);
    EXPECT_EQ(list.firstFree(), nullptr);
  }
}

// Building again, and destroying the list, delete the slots it held.
TEST(qocPortChannelList, BuildAndDestructionDeleteTheHeldSlots) {
  g_slotsDeleted = 0;
  {
    qocPortChannelList list;
    list.append(countedSlot(0, 0));
    list.append(countedSlot(0, 1));
    // The sixteen slots made here are not counting ones, so the counter shows just the two that
    // were replaced.
    EXPECT_TRUE(list.build(1));
    EXPECT_EQ(g_slotsDeleted, 2);
    EXPECT_EQ(list.count(), 16);
    list.append(countedSlot(1, 0));
  }
  // Two deleted by the build and one, appended after it, by the list's destructor.
  EXPECT_EQ(g_slotsDeleted, 3);
}

TEST(qocPortChannelList, SlotAtCountsSixteenChannelsPerPortUnchecked) {
  qocPortChannelList two;
  two.build(2);
  qocPortChannelList one;
  one.build(1);
  // The index is port * 16 + channel, checked against the list's count alone. Port 0, channel 16
  // gives 16: the first slot of port 1 in a list of 32, but past the end in a list of 16.
  struct Case {
    const qocPortChannelList* list;
    int port;
    int channel;
    std::string found;
  } cases[] = {
      {&two, 0, 0, "0:0"},
      {&two, 1, 1, "1:1"},
      {&two, 1, 15, "1:15"},
      {&two, 0, 16, "1:0"},  // the channel is not checked against 16
      {&one, 0, 16, "none"},
      {&two, 2, 0, "none"},
      {&two, 0, -1, "none"},
      {&two, -1, 0, "none"},
      // A port whose index would wrap to 0 in 32 bits finds nothing.
      {&two, 0x10000000, 0, "none"},
      {&two, 0x10000000, 1, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.port) + "," + std::to_string(c.channel));
    EXPECT_EQ(slotWhere(c.list->slotAt(c.port, c.channel)), c.found);
  }
}

// The panel's two questions: a free channel on the part's port, or the
// first drum channel.
TEST(qocPortChannelList, SearchesSkipDrumsAndUsedChannels) {
  qocPortChannelList list;
  list.build(2);
  // Channels 0 to 2 in use and 9 a drum leave channel 3 as the first free one on port 0.
  list.slotAt(0, 9)->drum = 1;
  for (int channel = 0; channel <= 2; ++channel) list.slotAt(0, channel)->inUse = 1;

  EXPECT_EQ(slotWhere(list.findPortFree(0)), "0:3");
  EXPECT_EQ(slotWhere(list.firstFree()), "0:3");
  EXPECT_EQ(slotWhere(list.firstDrum()), "0:9");
  EXPECT_EQ(slotWhere(list.findPortDrum(0)), "0:9");
  EXPECT_EQ(slotWhere(list.findPortDrum(1)), "none");
  EXPECT_EQ(slotWhere(list.findPortInUse(0)), "0:0");
  EXPECT_EQ(slotWhere(list.firstInUse()), "0:0");
  EXPECT_EQ(slotWhere(list.findPortFree(1)), "1:0");
  EXPECT_EQ(slotWhere(list.findPortInUse(1)), "none");
  EXPECT_EQ(slotWhere(list.findPortFree(2)), "none");

  // Port 0 full: the first free channel is on port 1, not on port 0.
  for (int channel = 0; channel < 16; ++channel) list.slotAt(0, channel)->inUse = 1;
  // The loop also marked drum channel 9 as in use. The drum searches do not look at that flag, so
  // 0:9 is still found below.
  EXPECT_EQ(slotWhere(list.findPortFree(0)), "none");
  EXPECT_EQ(slotWhere(list.firstFree()), "1:0");
  list.slotAt(1, 9)->drum = 1;
  EXPECT_EQ(slotWhere(list.findPortDrum(1)), "1:9");
  EXPECT_EQ(slotWhere(list.firstDrum()), "0:9");
}

// The drum flag outranks the in-use flag: whichever value the latter has, the free and in-use
// searches pass the slot over and the drum search finds it.
TEST(qocPortChannelList, DrumSlotsAreNeverFreeNorInUse) {
  for (int inUse : {0, 1}) {
    SCOPED_TRACE(inUse);
    qocPortChannelList list;
    list.build(1);
    for (int channel = 0; channel < 16; ++channel) {
      list.slotAt(0, channel)->drum = 1;
      list.slotAt(0, channel)->inUse = (unsigned char)inUse;
    }
    EXPECT_EQ(list.findPortFree(0), nullptr);
    EXPECT_EQ(list.firstFree(), nullptr);
    EXPECT_EQ(list.findPortInUse(0), nullptr);
    EXPECT_EQ(list.firstInUse(), nullptr);
    EXPECT_EQ(slotWhere(list.findPortDrum(0)), "0:0");
  }
}

// Searches follow the list's order, not the port and channel numbers.
TEST(qocPortChannelList, SearchesAnswerTheFirstMatchInListOrder) {
  qocPortChannelList list;
  list.build(1);
  // The insertion moves the built slots up by one: index 0 is now 1:5, indexes 1 to 16 are 0:0 to
  // 0:15, and the appended 0:2 is at 17.
  list.insertAt(0, countedSlot(1, 5));
  list.append(countedSlot(0, 2));
  list.get(0)->drum = 1;
  // slotAt works by position and does not compare the slot's own numbers, so it fits them only
  // while the list keeps the order build gave it.
  EXPECT_EQ(slotWhere(list.slotAt(0, 0)), "1:5");
  EXPECT_EQ(slotWhere(list.firstDrum()), "1:5");
  EXPECT_EQ(slotWhere(list.firstFree()), "0:0");
  // Both slots marked here are on port 0; the one at the lower index must win.
  list.get(1)->inUse = 1;
  list.get(17)->inUse = 1;
  EXPECT_EQ(slotWhere(list.findPortInUse(0)), "0:0");
  EXPECT_EQ(list.indexOf(list.findPortInUse(0)), 1);
}

TEST(qocPortChannelList, AssignCopiesEverySlotAndRefreshesTheCopies) {
  qocPortChannelList source;
  source.build(2);
  qocPortChannelSlot* kit = source.slotAt(1, 9);
  kit->drum = 1;
  kit->name = "Kit";  // text left stale on purpose
  source.slotAt(0, 0)->inUse = 1;
  source.slotAt(0, 0)->name = "Piano";
  source.slotAt(0, 0)->text = "stale";

  g_slotsDeleted = 0;
  qocPortChannelList copy;
  // A slot the target already holds, to show that assign deletes it rather than adding to it.
  copy.append(countedSlot(5, 5));
  EXPECT_TRUE(copy.assign(source));
  EXPECT_EQ(g_slotsDeleted, 1);
  ASSERT_EQ(copy.count(), 32);
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    const qocPortChannelSlot* a = source.get(i);
    const qocPortChannelSlot* b = copy.get(i);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->port, a->port);
    EXPECT_EQ(b->channel, a->channel);
    EXPECT_EQ(b->inUse, a->inUse);
    EXPECT_EQ(b->drum, a->drum);
    EXPECT_EQ(std::string(b->name.text()), std::string(a->name.text()));
  }
  // The text is rebuilt from the copied channel, name and drum flag: channel 9 shows as "10", and
  // the drum flag adds the suffix.
  EXPECT_EQ(std::string(copy.slotAt(1, 9)->text.text()), "10 Kit - \xC4\xDE\xD7\xD1");
  EXPECT_EQ(std::string(copy.slotAt(0, 0)->text.text()), "01 Piano");
  // Refreshing touches the copies alone; the source keeps its old text.
  EXPECT_EQ(std::string(source.slotAt(0, 0)->text.text()), "stale");

  // The copies are the copy's own.
  source.deleteAll();
  EXPECT_EQ(slotWhere(copy.firstDrum()), "1:9");
}

TEST(qocPortChannelList, AssignFromItselfKeepsItsSlots) {
  qocPortChannelList list;
  list.build(1);
  // A mark that a plain rebuild would lose. Assign drops the target's slots, so with source and
  // target the same list it must not clear before copying.
  list.slotAt(0, 3)->inUse = 1;
  EXPECT_TRUE(list.assign(list));
  ASSERT_EQ(list.count(), 16);
  EXPECT_EQ(slotWhere(list.firstInUse()), "0:3");
}

TEST(qocPortChannelList, ContainerOperationsOwnTheirSlots) {
  g_slotsDeleted = 0;
  qocPortChannelList list;
  qocPortChannelSlot* a = list.append(countedSlot(0, 0));
  qocPortChannelSlot* b = list.append(countedSlot(0, 1));
  // Inserting at 1 pushes b from index 1 to 2. The returned pointers stay owned by the list and
  // are valid until it deletes the slot.
  qocPortChannelSlot* c = list.insertAt(1, countedSlot(0, 2));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(list.indexOf(a), 0);
  EXPECT_EQ(list.indexOf(c), 1);
  EXPECT_EQ(list.indexOf(b), 2);
  EXPECT_EQ(list.get(-1), nullptr);
  EXPECT_EQ(list.get(3), nullptr);

  // Lives on the stack and is never handed to the list, which would delete it.
  qocPortChannelSlot stranger;
  EXPECT_EQ(list.indexOf(&stranger), -1);
  EXPECT_EQ(list.indexOf(nullptr), -1);

  // A refused removal deletes nothing and leaves the count as it was.
  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(g_slotsDeleted, 0);

  // Deletes c, after which b moves down to index 1. The pointer c must not be used from here on.
  EXPECT_TRUE(list.removeAt(1));
  EXPECT_EQ(g_slotsDeleted, 1);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.get(1), b);

  EXPECT_TRUE(list.deleteAll());
  EXPECT_EQ(g_slotsDeleted, 3);
  EXPECT_EQ(list.count(), 0);
}

// A slot handed over at a position outside the list is not kept: it is
// deleted, the refusal logged, and none answered.
TEST(qocPortChannelList, InsertOutsideTheListDeletesTheSlot) {
  g_slotsDeleted = 0;
  qocPortChannelList list;
  list.build(1);
  // Opened before the refused calls, so that their log lines are captured.
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  // The caller gives up the slot even when the call fails, so it must neither use nor delete it
  // afterwards.
  EXPECT_EQ(list.insertAt(17, countedSlot(0, 0)), nullptr);
  EXPECT_EQ(list.insertAt(-1, countedSlot(0, 0)), nullptr);
  EXPECT_EQ(list.append(nullptr), nullptr);
  // The two refused insertions; appending null has no slot to delete and leaves the count at 16.
  EXPECT_EQ(g_slotsDeleted, 2);
  EXPECT_EQ(list.count(), 16);
  EXPECT_TRUE(slotLogged(log, "E:qocPortChannelList:1"));
}

TEST(qocPortChannelList, RefreshAllRebuildsEveryText) {
  qocPortChannelList list;
  list.build(1);
  list.slotAt(0, 9)->drum = 1;
  list.slotAt(0, 0)->name = "Piano";
  // The text is stored, not worked out on reading, so a new name or drum flag does not show until
  // a refresh.
  EXPECT_EQ(std::string(list.slotAt(0, 0)->text.text()), "01 no sound");
  EXPECT_TRUE(list.refreshAll());
  EXPECT_EQ(std::string(list.slotAt(0, 0)->text.text()), "01 Piano");
  EXPECT_EQ(std::string(list.slotAt(0, 9)->text.text()), "10 no sound - \xC4\xDE\xD7\xD1");
}
