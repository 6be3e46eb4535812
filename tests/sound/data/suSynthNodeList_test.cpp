/*
 * Checks the distances a list of positioned nodes computes, over all entries or only the enabled
 * ones, and how it sorts, copies and frees them. Tests append nodes, call a compute method and
 * read the results from the nodes' own fields, so a test that moves a node computes again before
 * reading. A live count shows whether the list destroyed what it owned.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "qoPtrList.h"
#include "suCountedTestUtil.h"
#include "suSynthNodeList.h"

namespace {

class synthNodeCounted : public suSynthNode, public suLiveCount<synthNodeCounted> {
public:
  // Clones are counted as well, which the totals in the copy test rely on.
  suSynthNode* clone() const override { return new synthNodeCounted(*this); }
};

// A node whose clone fails, as one out of memory would.
class synthNodeNoClone : public synthNodeCounted {
public:
  suSynthNode* clone() const override { return nullptr; }
};

// The caller owns the new node until it hands it to a list.
synthNodeCounted* synthNodeAt(int position, bool enabled = true) {
  synthNodeCounted* n = new synthNodeCounted;
  n->position = position;
  n->enabled = enabled ? 1 : 0;
  return n;
}

using suSynthNodeListTest = suOwnedListTest<suSynthNodeList, synthNodeCounted>;

}  // namespace

TEST_F(suSynthNodeListTest, spansReachTheNextPositionAndTheLastIs200) {
  for (int p : {0, 100, 250}) list.append(synthNodeAt(p));
  ASSERT_TRUE(list.computeSpans());
  const int starts[] = {0, 100, 250};
  // 100 - 0 and 250 - 100; the last entry has no next position and gets the fixed 200.
  const int spans[] = {100, 150, 200};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(starts[i], list.at(i)->start) << i;
    EXPECT_EQ(spans[i], list.at(i)->span) << i;
  }
  // The first start is 0 wherever the first entry sits.
  list.at(0)->position = 40;
  // The span is now 100 - 40 = 60: it is taken from the positions, not from the start, which stays
  // 0.
  ASSERT_TRUE(list.computeSpans());
  EXPECT_EQ(0, list.at(0)->start);
  EXPECT_EQ(60, list.at(0)->span);
}

TEST_F(suSynthNodeListTest, emptyListComputesNothing) {
  EXPECT_TRUE(list.computeSpans());
  EXPECT_TRUE(list.computeEnabledGaps());
  EXPECT_EQ(0.0, list.lastEnabledPosition());
  EXPECT_EQ(0, list.enabledStartOf(3));
  // Null must not pass for the last entry of an empty list.
  EXPECT_FALSE(list.isLast(nullptr));
}

TEST_F(suSynthNodeListTest, enabledGapsSkipDisabledEntries) {
  list.append(synthNodeAt(0));
  list.append(synthNodeAt(100, false));
  list.append(synthNodeAt(300));
  list.append(synthNodeAt(450));
  list.append(synthNodeAt(600, false));
  ASSERT_TRUE(list.computeEnabledGaps());
  // 300 - 0, passing over the disabled 100. Entry 3 gets 0, since only a disabled entry follows
  // it.
  EXPECT_EQ(300, list.at(0)->enabledGap);
  EXPECT_EQ(150, list.at(2)->enabledGap);
  EXPECT_EQ(0, list.at(3)->enabledGap);
  EXPECT_EQ(450, list.at(3)->enabledPosition);
  EXPECT_EQ(450.0, list.lastEnabledPosition());
  // n is an index that counts disabled entries too. The answer is the first enabled position from
  // there on: 1 is disabled, so it gives 300. Past the last enabled entry it stays 450.
  const struct {
    int n;
    int start;
  } cases[] = {{0, 0}, {1, 300}, {2, 300}, {3, 450}, {5, 450}, {9, 450}};
  for (const auto& c : cases) EXPECT_EQ(c.start, list.enabledStartOf(c.n)) << c.n;

  qoPtrList<suSynthNode*> enabled;
  enabled.append(list.at(1));  // cleared first
  ASSERT_TRUE(list.collectEnabled(enabled));
  ASSERT_EQ(3, enabled.count());
  // The collected pointers are the list's own entries, not copies.
  EXPECT_EQ(list.at(0), enabled.get(0));
  EXPECT_EQ(list.at(3), enabled.get(2));
}

TEST_F(suSynthNodeListTest, noEnabledEntryGivesLastPositionZero) {
  list.append(synthNodeAt(70, false));
  list.computeEnabledGaps();
  EXPECT_EQ(0.0, list.lastEnabledPosition());
}

TEST_F(suSynthNodeListTest, sortByPositionKeepsTiesInOrder) {
  // Equal positions cannot tell the two apart, so their pointers are kept to check the order.
  synthNodeCounted* tieA = synthNodeAt(100);
  synthNodeCounted* tieB = synthNodeAt(100);
  list.append(synthNodeAt(300));
  list.append(tieA);
  list.append(synthNodeAt(-5));
  list.append(tieB);
  ASSERT_TRUE(list.sortByPosition());
  const int expected[] = {-5, 100, 100, 300};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], list.at(i)->position) << i;
  EXPECT_EQ(tieA, list.at(1));
  EXPECT_EQ(tieB, list.at(2));
  // Sorting only rearranges the nodes; none is copied or lost.
  EXPECT_EQ(4, synthNodeCounted::live());
}

TEST_F(suSynthNodeListTest, ownershipInsertDeleteAndLast) {
  synthNodeCounted* a = synthNodeAt(1);
  synthNodeCounted* b = synthNodeAt(2);
  list.append(a);
  list.insertAt(0, b);
  EXPECT_EQ(nullptr, list.insertAt(5, synthNodeAt(3)));  // refused and deleted
  EXPECT_EQ(2, synthNodeCounted::live());
  EXPECT_EQ(1, list.indexOf(a));
  EXPECT_TRUE(list.isLast(a));
  EXPECT_FALSE(list.isLast(b));
  EXPECT_EQ(nullptr, list.at(2));
  EXPECT_FALSE(list.deleteAt(2));
  EXPECT_TRUE(list.deleteEntry(b));
  EXPECT_FALSE(list.deleteEntry(b));
  EXPECT_EQ(1, synthNodeCounted::live());
  EXPECT_EQ(-1, list.indexOf(b));
}

TEST_F(suSynthNodeListTest, copyFromSkipsEntriesThatCannotBeCloned) {
  list.append(synthNodeAt(5));
  suSynthNodeList source;
  source.append(synthNodeAt(10));
  synthNodeNoClone* broken = new synthNodeNoClone;
  broken->position = 20;
  source.append(broken);
  source.append(synthNodeAt(30, false));
  // One failed clone makes the result false, but the other entries are still copied.
  EXPECT_FALSE(list.copyFrom(source));
  ASSERT_EQ(2, list.count());
  EXPECT_EQ(10, list.at(0)->position);
  EXPECT_EQ(30, list.at(1)->position);
  EXPECT_EQ(0, list.at(1)->enabled);
  EXPECT_NE(source.at(0), list.at(0));
  // Three in the source and two clones; the target's former node at 5 is gone.
  EXPECT_EQ(5, synthNodeCounted::live());
  source.deleteAll();
  // The clones outlive the source's entries.
  EXPECT_EQ(2, synthNodeCounted::live());
}
