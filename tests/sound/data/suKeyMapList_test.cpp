/*
 * Checks a list that owns key maps, each map being one layer of an instrument with its own nodes
 * by note. The list is responsible for the maps given to it: a refused map is deleted, while a map
 * taken out or replaced passes to the caller. A live counter on the test maps makes leaks and
 * early deletes visible. Later tests go through the list to the maps and on to their nodes, where
 * rebuilding has to come before a key lookup finds anything.
 */
#include "suKeyMapList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "suCountedTestUtil.h"
#include "suKeyMap.h"
#include "suKeyNodeTestUtil.h"
#include "suSampleKeyNode.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"
#include "waveCurve.h"

namespace {

// A key map that counts its living instances, so a test can tell whether the list deleted a map or
// let it go. The two arguments set the pair of layer values by which findLayer tells maps apart.
class suCountedKeyMap : public suKeyMap, public suLiveCount<suCountedKeyMap> {
public:
  explicit suCountedKeyMap(int32_t source = 0, int32_t strength = 3) {
    // Runs before the two assignments so that the values passed in are the last ones written.
    init();
    layer.controller = source;
    layer.shape = strength;
  }
  // Returns the counted type, so clones show up in live() as well. The caller owns the result.
  suKeyMap* clone() const override {
    suCountedKeyMap* copy = new suCountedKeyMap();
    copy->copyFrom(*this);
    return copy;
  }
};

// Joins the shared owned-list fixture with the key node fixture; the tests below use its inherited
// list member.
class suKeyMapListTest : public suOwnedListTest<suKeyMapList, suCountedKeyMap, KeyNodeTest> {};

TEST_F(suKeyMapListTest, ReplaceAtAnswersTheOldMapOrDeletesTheNewOne) {
  suKeyMap* a = list.append(new suCountedKeyMap(0, 3));
  suKeyMap* b = new suCountedKeyMap(1, 1);
  // Past the end, and before the start: the map handed in is deleted.
  EXPECT_EQ(nullptr, list.replaceAt(1, new suCountedKeyMap()));
  EXPECT_EQ(nullptr, list.replaceAt(-1, new suCountedKeyMap()));
  // Only a, in the list, and b, still held by the test, are left; the two refused maps are gone.
  EXPECT_EQ(2, suCountedKeyMap::live());
  // A null replacement is refused and the map in place stays.
  EXPECT_EQ(nullptr, list.replaceAt(0, nullptr));
  EXPECT_EQ(a, list.at(0));

  // The replaced map now belongs to the caller, so a unique_ptr takes it.
  std::unique_ptr<suKeyMap> old(list.replaceAt(0, b));
  EXPECT_EQ(a, old.get());
  EXPECT_EQ(b, list.at(0));
  EXPECT_EQ(1, list.count());
  // The map already at the index stays and is not handed back.
  EXPECT_EQ(nullptr, list.replaceAt(0, b));
  EXPECT_EQ(b, list.at(0));
  EXPECT_EQ(2, suCountedKeyMap::live());
}

TEST_F(suKeyMapListTest, InsertTakeAndDeleteKeepOwnershipStraight) {
  suKeyMap* a = list.append(new suCountedKeyMap(1, 1));
  suKeyMap* c = list.append(new suCountedKeyMap(3, 3));
  suKeyMap* b = list.insertAt(1, new suCountedKeyMap(2, 2));
  ASSERT_EQ(3, list.count());
  EXPECT_EQ(b, list.at(1));
  // With three maps, index 4 leaves a gap and is refused; the map handed in is deleted, as the
  // count of 3 below confirms.
  EXPECT_EQ(nullptr, list.insertAt(4, new suCountedKeyMap()));
  EXPECT_EQ(nullptr, list.insertAt(-1, new suCountedKeyMap()));
  EXPECT_EQ(nullptr, list.append(nullptr));
  EXPECT_EQ(3, suCountedKeyMap::live());

  EXPECT_EQ(nullptr, list.at(3));
  EXPECT_EQ(nullptr, list.take(-1));
  std::unique_ptr<suKeyMap> taken(list.take(1));
  EXPECT_EQ(b, taken.get());
  EXPECT_EQ(-1, list.indexOf(b));
  EXPECT_EQ(1, list.indexOf(c));
  // Taking a map removes it from the list without deleting it, so three are still alive.
  EXPECT_EQ(3, suCountedKeyMap::live());

  // A map no longer in the list is not deleted, which leaves the unique_ptr as its only owner.
  EXPECT_FALSE(list.deleteMap(taken.get()));
  EXPECT_FALSE(list.deleteAt(2));
  EXPECT_TRUE(list.deleteMap(a));
  // After a is deleted, c has moved down to index 0 and goes here. The one map left alive is b,
  // held by taken.
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(0, list.count());
  EXPECT_EQ(1, suCountedKeyMap::live());
}

// A layer is known by its expression source and strength; the other curve
// values do not count, and the first match wins.
TEST_F(suKeyMapListTest, FindLayerMatchesSourceAndStrengthOnly) {
  suKeyMap* plain = list.append(new suCountedKeyMap(0, 3));
  suKeyMap* dyn = list.append(new suCountedKeyMap(1, 2));
  list.append(new suCountedKeyMap(1, 2));
  struct {
    int32_t source, strength;
    suKeyMap* found;
  } cases[] = {{0, 3, plain}, {1, 2, dyn}, {1, 3, nullptr}, {0, 2, nullptr}, {4, 1, nullptr}};
  // The pair 1/3 finds nothing although source 1 and strength 3 each occur, because both must
  // match in the same map. The pair 1/2 occurs twice and has to give the earlier map.
  for (const auto& c : cases) {
    waveCurve key;
    key.controller = c.source;
    key.shape = c.strength;
    key.setPeakValue(0.25);
    EXPECT_EQ(c.found, list.findLayer(key)) << c.source << "/" << c.strength;
  }
}

TEST_F(suKeyMapListTest, CopyFromLeavesClonesOfTheSourceInItsOrder) {
  // This map must be gone after the copy: copyFrom replaces the contents and does not append.
  list.append(new suCountedKeyMap(4, 1));
  suKeyMapList source;
  suKeyMap* first = source.append(new suCountedKeyMap(1, 1));
  source.append(new suCountedKeyMap(2, 2));
  first->notes.setAt(60, CountedKeyNode::withFrames(10));
  first->rebuild();
  EXPECT_TRUE(list.copyFrom(source));
  ASSERT_EQ(2, list.count());
  EXPECT_NE(first, list.at(0));
  EXPECT_EQ(1, list.at(0)->layer.controller);
  EXPECT_EQ(2, list.at(1)->layer.controller);
  EXPECT_EQ(1, list.totalNodes());
  // The nodes are cloned along with the map, so the two lists share none.
  EXPECT_NE(first->notes.at(60), list.at(0)->notes.at(60));
  // Onto itself nothing changes.
  suKeyMap* kept = list.at(0);
  // The pointer check matters here: emptying the list before copying would destroy the very maps
  // to be copied.
  EXPECT_TRUE(list.copyFrom(list));
  EXPECT_EQ(kept, list.at(0));
  EXPECT_EQ(2, list.count());
  source.deleteAll();
}

TEST_F(suKeyMapListTest, ResetAllEmptiesTheMapsAndRebuildAllRemapsThem) {
  suKeyMap* a = list.append(new suCountedKeyMap());
  suKeyMap* b = list.append(new suCountedKeyMap(1, 1));
  suKeyNode* n = CountedKeyNode::withFrames(10);
  a->notes.setAt(40, n);
  b->notes.setAt(50, CountedKeyNode::withFrames(10));
  b->notes.setAt(70, CountedKeyNode::withFrames(10));
  // Nodes count as soon as they are set, but nodeAtKey answers null until a rebuild spreads them
  // over the keys. The single node at 40 then serves the whole range from 0 to 127.
  EXPECT_EQ(3, list.totalNodes());
  EXPECT_EQ(nullptr, a->nodeAtKey(0));
  EXPECT_TRUE(list.rebuildAll());
  EXPECT_EQ(n, a->nodeAtKey(0));
  EXPECT_EQ(n, a->nodeAtKey(127));
  a->setKeyRange(30, 90);
  EXPECT_TRUE(list.resetAll());
  EXPECT_EQ(0, list.totalNodes());
  EXPECT_EQ(2, list.count());
  EXPECT_EQ(nullptr, a->nodeAtKey(40));
  // The key table keeps its 128 entries when a map is reset; only the nodes they led to are gone.
  EXPECT_EQ(128, a->items.count());
  EXPECT_EQ(0, a->lowNote);
  EXPECT_EQ(127, a->highNote);
}

// One note offered to three layers: the two whose maps hold a node for it
// start it, each with its own layer descriptor, in list order; the map
// without one does not.
TEST_F(suKeyMapListTest, OfferNoteGoesToEveryLayerInOrder) {
  suKeyMap* a = list.append(new suCountedKeyMap(0, 3));
  suKeyMap* off = list.append(new suCountedKeyMap(2, 2));
  suKeyMap* b = list.append(new suCountedKeyMap(1, 1));
  a->notes.setAt(60, CountedKeyNode::withFrames(10));
  b->notes.setAt(60, CountedKeyNode::withFrames(10));
  off->notes.setAt(90, CountedKeyNode::withFrames(10));
  // Without this, the lone node at 90 would be spread over the other keys, as in the test above,
  // and would also answer note 60.
  off->setFillMode(keyFillSpot);
  list.rebuildAll();
  suToneVoice request;
  request.rootKey = 60;
  EXPECT_TRUE(list.offerNote(&request));
  // Compares addresses, so each node must have been given its own map's layer and not an equal
  // one.
  EXPECT_EQ((std::vector<const waveCurve*>{&a->layer, &b->layer}), CountedKeyNode::prepared());

  // The record is shared by all the nodes, so it is emptied to show what the second offer alone
  // does.
  CountedKeyNode::prepared().clear();
  // Note 91 is one above the spot node at 90 and outside the 0 to 70 range of the other two maps,
  // so no layer starts.
  request.rootKey = 91;
  a->setKeyRange(0, 70);
  b->setKeyRange(0, 70);
  EXPECT_FALSE(list.offerNote(&request));
  EXPECT_TRUE(CountedKeyNode::prepared().empty());
  EXPECT_FALSE(list.offerNote(nullptr));
}

TEST_F(suKeyMapListTest, RelaysReachEveryMapsNodes) {
  // Packs the three arguments into one number, negative for relay2: 1, 2, 3 becomes 123 and 4, 5,
  // 6 becomes -456. That shows the argument order, which relay was called, and that each node was
  // reached once per call.
  struct relayNode : CountedKeyNode {
    bool relay1(int32_t a, int32_t b, int32_t c) override {
      got.push_back(a * 100 + b * 10 + c);
      return true;
    }
    bool relay2(int32_t a, int32_t b, int32_t c) override {
      got.push_back(-(a * 100 + b * 10 + c));
      return true;
    }
    std::vector<int32_t> got;
  };
  relayNode* x = new relayNode;
  relayNode* y = new relayNode;
  list.append(new suCountedKeyMap())->notes.setAt(10, x);
  list.append(new suCountedKeyMap(1, 1))->notes.setAt(20, y);
  EXPECT_TRUE(list.relay1(1, 2, 3));
  EXPECT_TRUE(list.relay2(4, 5, 6));
  EXPECT_EQ((std::vector<int32_t>{123, -456}), x->got);
  EXPECT_EQ((std::vector<int32_t>{123, -456}), y->got);
}

}  // namespace
