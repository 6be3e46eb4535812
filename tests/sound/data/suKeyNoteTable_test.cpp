#include <gtest/gtest.h>

#include <cstdlib>

#include "suKeyNodeTestUtil.h"
#include "suKeyNoteTable.h"
#include "suSetKeyNode.h"
#include "suSoundUiUtil.h"

using suKeyNoteTableTest = KeyNodeTest;

// The table owns what it holds; what setAt and take hand back is the
// caller's, and a node for a note that does not exist is deleted at once.
TEST_F(suKeyNoteTableTest, setAtAndTakeHandOwnershipBack) {
  CountedKeyNode* first = new CountedKeyNode();
  CountedKeyNode* second = new CountedKeyNode();
  {
    suKeyNoteTable t;
    EXPECT_EQ(nullptr, t.setAt(60, first));
    EXPECT_EQ(first, t.setAt(60, second));
    EXPECT_EQ(2, CountedKeyNode::live());
    delete first;
    EXPECT_EQ(nullptr, t.setAt(128, new CountedKeyNode()));
    EXPECT_EQ(nullptr, t.setAt(-1, new CountedKeyNode()));
    EXPECT_EQ(1, CountedKeyNode::live());
    EXPECT_EQ(1, t.count());
    EXPECT_EQ(60, t.indexOf(second));
    EXPECT_EQ(-1, t.indexOf(nullptr));
    EXPECT_EQ(second, t.take(60));
    EXPECT_EQ(0, t.count());
    EXPECT_EQ(-1, t.indexOf(second));
    EXPECT_EQ(nullptr, t.take(200));
    t.setAt(10, second);
    t.setAt(11, new CountedKeyNode());
  }
  EXPECT_EQ(0, CountedKeyNode::live());
}

TEST_F(suKeyNoteTableTest, lookupsByNoteAndRange) {
  suKeyNoteTable t;
  CountedKeyNode* n = new CountedKeyNode();
  t.setAt(40, n);
  const struct {
    int32_t low, high, note;
    bool found;
  } cases[] = {{0, 127, 40, true},  {40, 40, 40, true}, {41, 127, 40, false},
               {0, 39, 40, false},  {0, 127, 41, false}, {-10, 300, 300, false}};
  for (const auto& c : cases)
    EXPECT_EQ(c.found ? n : nullptr, t.atInRange(c.low, c.high, c.note)) << c.low << ".." << c.high << " @" << c.note;
  EXPECT_EQ(nullptr, t.at(-1));
  EXPECT_EQ(nullptr, t.at(128));
  EXPECT_EQ(n, t.at(40));
  t.clear();
  EXPECT_EQ(0, t.count());
  EXPECT_EQ(0, CountedKeyNode::live());
}

// The search skips disabled nodes, starts no lower than low and answers
// high when nothing is found.
TEST_F(suKeyNoteTableTest, nextEnabledSearchesUpward) {
  suKeyNoteTable t;
  t.setAt(10, new CountedKeyNode());
  t.setAt(20, new CountedKeyNode());
  t.at(20)->enabled = false;
  t.setAt(30, new CountedKeyNode());
  const struct {
    int32_t low, high, start, answer;
  } cases[] = {{0, 127, 0, 10},  {0, 127, 11, 30}, {15, 127, 0, 30}, {0, 25, 11, 25},
               {0, 127, 31, 127}, {0, 30, 30, 30},  {0, 5, 200, 5},   {10, 10, 10, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(c.answer, t.nextEnabled(c.low, c.high, c.start)) << c.low << ".." << c.high << " from " << c.start;
}

TEST_F(suKeyNoteTableTest, copyFromClonesAndSelfCopyKeepsTheNodes) {
  suKeyNoteTable from;
  from.setAt(5, new CountedKeyNode());
  from.at(5)->setPitch(300.0);
  from.setAt(100, new suSetKeyNode());
  suKeyNoteTable to;
  to.setAt(7, new CountedKeyNode());
  EXPECT_TRUE(to.copyFrom(from));
  EXPECT_EQ(2, to.count());
  EXPECT_EQ(nullptr, to.at(7));
  ASSERT_NE(nullptr, to.at(5));
  EXPECT_NE(from.at(5), to.at(5));
  EXPECT_EQ(300.0, to.at(5)->pitch);
  EXPECT_EQ(3, to.at(100)->kind);
  EXPECT_EQ(2, CountedKeyNode::live());
  // Clearing before cloning would delete the very nodes to be cloned.
  EXPECT_TRUE(to.copyFrom(to));
  EXPECT_EQ(2, to.count());
  EXPECT_EQ(300.0, to.at(5)->pitch);
}

TEST_F(suKeyNoteTableTest, kindsSizesAndCollectFlags) {
  suKeyNoteTable t;
  EXPECT_FALSE(t.anyCollected());
  t.setAt(1, new CountedKeyNode());
  t.setAt(2, new CountedKeyNode());
  t.setAt(3, new suSetKeyNode());
  EXPECT_EQ(2, t.countKind(1));
  EXPECT_EQ(1, t.countKind(3));
  EXPECT_EQ(0, t.countKind(2));
  EXPECT_EQ(0, t.totalSize());
  // A disabled node's flag does not count.
  t.at(2)->collectFlag = true;
  t.at(2)->enabled = false;
  EXPECT_FALSE(t.anyCollected());
  t.at(2)->enabled = true;
  EXPECT_TRUE(t.anyCollected());
}

// Every node's note goes into the record's key field; flagged nodes add a
// copy, and the key field is -1 afterwards.
TEST_F(suKeyNoteTableTest, collectRecordsTheKeysOfFlaggedNodes) {
  suKeyNoteTable t;
  for (int32_t n : {5, 9, 12}) t.setAt(n, new CountedKeyNode());
  t.at(5)->collectFlag = true;
  t.at(12)->collectFlag = true;
  qoPtrList<void*> list;
  int32_t record[4] = {3, 0, 7, 8};
  EXPECT_TRUE(t.collect(list, record));
  ASSERT_EQ(2, list.count());
  const int32_t* a = static_cast<const int32_t*>(list.get(0));
  const int32_t* b = static_cast<const int32_t*>(list.get(1));
  EXPECT_EQ(3, a[0]);
  EXPECT_EQ(5, a[1]);
  EXPECT_EQ(7, a[2]);
  EXPECT_EQ(8, a[3]);
  EXPECT_EQ(12, b[1]);
  EXPECT_EQ(-1, record[1]);
  EXPECT_EQ(3, record[0]);
  deleteListItems(list);
  // An empty table leaves the key field at -1 too.
  suKeyNoteTable empty;
  record[1] = 44;
  EXPECT_TRUE(empty.collect(list, record));
  EXPECT_EQ(-1, record[1]);
  EXPECT_EQ(0, list.count());
}

namespace {

// A node with a fixed amount of baking work that records what reaches it.
class WorkNode : public CountedKeyNode {
public:
  explicit WorkNode(int32_t units) : units(units) {}
  int32_t size() const override { return units; }
  bool bakeIfNeeded(suBakeProgress*) override {
    ++bakes;
    return ok;
  }
  bool relay1(int32_t a, int32_t b, int32_t c) override {
    got1 = a * 100 + b * 10 + c;
    return true;
  }
  bool relay2(int32_t a, int32_t b, int32_t c) override {
    got2 = a * 100 + b * 10 + c;
    return true;
  }
  int32_t units;
  int bakes = 0, got1 = 0, got2 = 0;
  bool ok = true;
};

}  // namespace

// Baking work, baking and the relays reach every node, enabled or not.
TEST_F(suKeyNoteTableTest, workBakingAndRelaysReachEveryNode) {
  suKeyNoteTable t;
  WorkNode* a = new WorkNode(3);
  WorkNode* b = new WorkNode(40);
  t.setAt(0, a);
  t.setAt(127, b);
  b->enabled = false;
  EXPECT_EQ(43, t.totalSize());
  EXPECT_TRUE(t.bakeAll(nullptr));
  EXPECT_EQ(1, a->bakes);
  EXPECT_EQ(1, b->bakes);
  // A failed bake is reported, and the other nodes still bake.
  a->ok = false;
  EXPECT_FALSE(t.bakeAll(nullptr));
  EXPECT_EQ(2, b->bakes);
  EXPECT_TRUE(t.relay1(1, 2, 3));
  EXPECT_TRUE(t.relay2(4, 5, 6));
  EXPECT_EQ(123, a->got1);
  EXPECT_EQ(123, b->got1);
  EXPECT_EQ(456, a->got2);
  EXPECT_EQ(456, b->got2);
}
