/*
 * Tests a bounded list of players that it points to but does not own. Players keeps the objects
 * alive and is declared before the list in each test, so the entries stay valid as long as the
 * list does. Most tests size the list and load it through fill(), then compare its order, its
 * count or the calls the players recorded. A list accepts nothing until it has been given a
 * capacity.
 */
#include "suParticipantList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../fx/suTestFx.h"
#include "suInstFile.h"
#include "suVqsInst.h"

namespace {

// Players that record what the list asked of them.
struct RecordingPlayer : suVqsInst {
  // Records the call and then forwards it, so the player really changes and its blockSize can be
  // checked too.
  bool setFormat(double rate, int frames) override {
    formats.push_back(frames);
    return suVqsInst::setFormat(rate, frames);
  }
  bool clearAll() override {
    ++resets;
    return suVqsInst::clearAll();
  }
  std::vector<int> formats;
  int resets = 0;
};

struct Players {
  explicit Players(int n) {
    for (int i = 0; i < n; ++i) all.emplace_back(new RecordingPlayer());
  }
  // Answers the base pointer the list works with; the recorded calls are reached through all
  // instead.
  suVqsInst* operator[](int i) { return all[i].get(); }
  std::vector<std::unique_ptr<RecordingPlayer>> all;
};

// A list of the given capacity holding the first n players.
void fill(suParticipantList& list, Players& p, int capacity, int n) {
  ASSERT_TRUE(list.setCapacity(capacity));
  for (int i = 0; i < n; ++i) ASSERT_EQ(p[i], list.add(p[i])) << i;
}

// Copies the entries in their present order, so one comparison covers both order and count.
std::vector<suVqsInst*> entries(const suParticipantList& list) {
  std::vector<suVqsInst*> out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.at(i));
  return out;
}

TEST(suParticipantList, HoldsNoMoreThanItsCapacity) {
  Players p(129);
  suParticipantList list;
  fill(list, p, 128, 128);
  EXPECT_EQ(nullptr, list.add(p[128]));
  EXPECT_EQ(128, list.size());
  EXPECT_EQ(-1, list.indexOf(p[128]));
  EXPECT_EQ(p[127], list.at(127));
  EXPECT_EQ(nullptr, list.add(nullptr));

  suParticipantList unsized;
  EXPECT_EQ(nullptr, unsized.add(p[0]));
  EXPECT_EQ(0, unsized.size());
}

// Lowering 20 entries to a capacity of 10 drops those from index 10 on but leaves the capacity at
// 128. The next add therefore succeeds and lands at index 10.
TEST(suParticipantList, ASmallerCapacityBelowTheCountOnlyCutsTheCount) {
  Players p(21);
  suParticipantList list;
  fill(list, p, 128, 20);
  EXPECT_TRUE(list.setCapacity(10));
  EXPECT_EQ(10, list.size());
  EXPECT_EQ(128, list.capacity());
  EXPECT_EQ(nullptr, list.at(10));
  EXPECT_EQ(-1, list.indexOf(p[15]));
  EXPECT_EQ(p[20], list.add(p[20]));
  EXPECT_EQ(10, list.indexOf(p[20]));

  // At or above the count the capacity follows.
  EXPECT_TRUE(list.setCapacity(11));
  EXPECT_EQ(11, list.capacity());
  EXPECT_EQ(nullptr, list.add(p[0]));
  EXPECT_TRUE(list.setCapacity(200));
  EXPECT_EQ(200, list.capacity());
  EXPECT_EQ(11, list.size());
  EXPECT_EQ(p[20], list.at(10));
  // A negative capacity is refused and the old one stays.
  EXPECT_FALSE(list.setCapacity(-1));
  EXPECT_EQ(200, list.capacity());
}

// Removal does not keep the order: taking 1 out of 0, 1, 2, 3 gives 0, 3, 2. An index held across
// a removal may then name another player.
TEST(suParticipantList, RemovalMovesTheLastEntryIntoTheGap) {
  Players p(4);
  suParticipantList list;
  fill(list, p, 128, 4);

  EXPECT_EQ(p[1], list.remove(p[1]));
  EXPECT_EQ((std::vector<suVqsInst*>{p[0], p[3], p[2]}), entries(list));
  // Index 2 is the last entry here, so nothing has to move.
  EXPECT_EQ(p[2], list.removeAt(2));
  EXPECT_EQ((std::vector<suVqsInst*>{p[0], p[3]}), entries(list));
  for (int bad : {-1, 2, 5}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(nullptr, list.removeAt(bad));
    EXPECT_EQ(nullptr, list.at(bad));
  }
  EXPECT_EQ(nullptr, list.remove(p[1]));
  EXPECT_EQ(2, list.size());
  EXPECT_EQ(p[1], list.add(p[1]));
  EXPECT_EQ((std::vector<suVqsInst*>{p[0], p[3], p[1]}), entries(list));

  // Clearing drops the entries only; the capacity of 128 survives, so the list can be refilled at
  // once.
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(0, list.size());
  EXPECT_EQ(128, list.capacity());
  EXPECT_EQ(nullptr, list.at(0));
}

TEST(suParticipantList, OperationsOnAllReachEveryEntryOnly) {
  Players p(3);
  suParticipantList list;
  fill(list, p, 4, 2);
  // Never added to the list, so any call it records would show an operation reaching too far.
  RecordingPlayer* outside = p.all[2].get();

  EXPECT_TRUE(list.setFormatAll(48000.0, 512));
  EXPECT_TRUE(list.postZeroEventAll());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(std::vector<int>{512}, p.all[i]->formats);
    EXPECT_EQ(512, p[i]->blockSize);
    EXPECT_EQ(1, p[i]->noteQueue().count());
  }
  EXPECT_TRUE(outside->formats.empty());
  EXPECT_EQ(0, outside->noteQueue().count());

  EXPECT_TRUE(list.resetAll());
  EXPECT_EQ(1, p.all[0]->resets);
  EXPECT_EQ(1, p.all[1]->resets);
  EXPECT_EQ(0, outside->resets);
  // The reset goes through to the real clearAll, which empties the queue that held one event.
  EXPECT_EQ(0, p[0]->noteQueue().count());
}

TEST(suParticipantList, ResetForReachesOnlyThePlayersOfThatInstrument) {
  Players p(3);
  suInstFile piano, organ;
  p[0]->attachInstrument(&piano);
  p[1]->attachInstrument(&organ);
  p[2]->attachInstrument(&piano);
  suParticipantList list;
  fill(list, p, 8, 3);

  EXPECT_TRUE(list.resetFor(&piano));
  EXPECT_EQ(1, p.all[0]->resets);
  EXPECT_EQ(0, p.all[1]->resets);
  EXPECT_EQ(1, p.all[2]->resets);
  // Null matches no player here and still answers true.
  EXPECT_TRUE(list.resetFor(nullptr));
  EXPECT_EQ(0, p.all[1]->resets);
}

TEST(suParticipantList, LongestInsertTailOverAllEntries) {
  Players p(2);
  suParticipantList list;
  list.setCapacity(8);
  EXPECT_EQ(0, list.longestInsertTail());
  suTestFx* shortTail = new suTestFx(1);
  suTestFx* longTail = new suTestFx(1);
  shortTail->tail = 100;
  longTail->tail = 4000;
  p[0]->channel.effects.set(3, shortTail);
  p[1]->channel.effects.set(11, longTail);
  list.add(p[0]);
  EXPECT_EQ(100, list.longestInsertTail());
  list.add(p[1]);
  // The answer is the largest tail, not the sum, whichever effect slot it sits in: 100 and 4000
  // give 4000.
  EXPECT_EQ(4000, list.longestInsertTail());
}

}  // namespace
