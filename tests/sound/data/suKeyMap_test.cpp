#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "suCountedTestUtil.h"
#include "suKeyMap.h"
#include "suKeyNodeTestUtil.h"
#include "suSampleKeyNode.h"
#include "suSetKeyNode.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"

namespace {

struct KeyRange {
  int from, to, note;  // keys from..to sound the node stored at note
};

// For every key 0 .. 127 the note of the node that sounds there, -1 when
// the key is silent.
std::vector<int> keySources(const suKeyMap& m) {
  std::vector<int> out(128, -1);
  for (int k = 0; k < 128; ++k) {
    const suKeyNode* node = m.nodeAtKey(k);
    out[k] = node ? m.notes.indexOf(node) : -1;
    // A key never sounds a node that the table does not hold.
    if (node) {
      EXPECT_GE(out[k], 0) << "key " << k;
    }
  }
  return out;
}

std::vector<int> expectedSources(const std::vector<KeyRange>& ranges) {
  std::vector<int> out(128, -1);
  for (const KeyRange& r : ranges)
    for (int k = r.from; k <= r.to; ++k) out[k] = r.note;
  return out;
}

// Keys that differ, as "key: got / wanted" lines, so a failure shows where.
std::string differences(const std::vector<int>& got, const std::vector<int>& wanted) {
  std::string s;
  for (int k = 0; k < 128; ++k)
    if (got[k] != wanted[k])
      s += std::to_string(k) + ": " + std::to_string(got[k]) + " / " + std::to_string(wanted[k]) + "\n";
  return s;
}

// A 441 Hz sine of 1000 frames at 44100 Hz that loops whole.
suSampleKeyNode* sineNode() {
  suSampleKeyNode* n = new suSampleKeyNode();
  n->samples.allocate(1000);
  for (int32_t i = 0; i < 1000; ++i) n->samples.data[i] = std::sin(2.0 * 3.14159265358979323846 * 441.0 * i / 44100.0);
  n->sampleRate = 44100.0;
  n->setPitch(441.0);
  n->loopLength = 1000;
  n->finish();
  return n;
}

// A node that counts the notices it receives.
class NoticeNode : public CountedKeyNode {
public:
  bool waveChanged(suWaveItem* w) override { return note(w == wave ? &changed : nullptr); }
  bool dropWave(suWaveItem* w) override { return note(w == wave ? &droppedWaves : nullptr); }
  bool dropRegion(waveSample* r) override { return note(r == region ? &droppedRegions : nullptr); }
  bool dropLink(suPerfItem* l) override { return note(l == link ? &droppedLinks : nullptr); }
  static suWaveItem* wave;
  static waveSample* region;
  static suPerfItem* link;
  int changed = 0, droppedWaves = 0, droppedRegions = 0, droppedLinks = 0, wrong = 0;

private:
  bool note(int* counter) {
    if (counter)
      ++*counter;
    else
      ++wrong;
    return true;
  }
};
suWaveItem* NoticeNode::wave = reinterpret_cast<suWaveItem*>(0x1000);
waveSample* NoticeNode::region = reinterpret_cast<waveSample*>(0x2000);
suPerfItem* NoticeNode::link = reinterpret_cast<suPerfItem*>(0x3000);

class CountedItem : public suKeyNoteItem, public suLiveCount<CountedItem> {
public:
  bool reset() override {
    ++resets;
    return true;
  }
  int resets = 0;
};

class suKeyMapTest : public KeyNodeTest {
protected:
  void TearDown() override {
    EXPECT_EQ(0, CountedItem::live());
    KeyNodeTest::TearDown();
  }
  // A map of 128 keys with a node at each of the notes; those listed in
  // disabled are switched off. Fill mode and range are applied last.
  static void fillMap(suKeyMap& m, const std::vector<int>& nodes, const std::vector<int>& disabled, int mode,
                      int low, int high) {
    ASSERT_TRUE(m.init());
    for (int n : nodes) m.notes.setAt(n, new CountedKeyNode());
    for (int n : disabled) m.notes.at(n)->enabled = false;
    m.setKeyRange(low, high);
    m.setFillMode(mode);
  }
};

}  // namespace

TEST_F(suKeyMapTest, newMapAndInit) {
  suKeyMap m;
  EXPECT_EQ(keyFillAll, m.fillMode);
  EXPECT_EQ(0, m.lowNote);
  EXPECT_EQ(127, m.highNote);
  EXPECT_EQ(0, m.layer.controller);
  EXPECT_EQ(3, m.layer.shape);
  EXPECT_EQ(0, m.items.count());
  EXPECT_FALSE(m.mapKey(0, nullptr));
  EXPECT_TRUE(m.init());
  EXPECT_EQ(128, m.items.count());
  for (int k : {0, 64, 127}) EXPECT_EQ(nullptr, m.nodeAtKey(k));
  EXPECT_EQ(nullptr, m.nodeAtKey(128));
  EXPECT_EQ(nullptr, m.nodeAtKey(-1));
}

// The three fill modes, as the key tables for each case.
TEST_F(suKeyMapTest, fillModesAssignTheKeys) {
  std::vector<KeyRange> eSpots;
  for (int b = 0; b < 128; b += 12) {
    eSpots.push_back({b, std::min(b + 11, 127), b + 4});
  }
  const struct {
    const char* what;
    int mode, low, high;
    std::vector<int> nodes, disabled;
    std::vector<KeyRange> keys;
  } cases[] = {
      {"nearest: 60 and 64, odd middle to the lower", keyFillAll, 0, 127, {60, 64}, {}, {{0, 62, 60}, {63, 127, 64}}},
      {"nearest: 60 and 63, even split", keyFillAll, 0, 127, {60, 63}, {}, {{0, 61, 60}, {62, 127, 63}}},
      {"nearest: one node takes every key", keyFillAll, 0, 127, {60}, {}, {{0, 127, 60}}},
      {"nearest: nodes at both ends", keyFillAll, 0, 127, {0, 127}, {}, {{0, 63, 0}, {64, 127, 127}}},
      {"nearest: three nodes", keyFillAll, 0, 127, {10, 20, 21}, {}, {{0, 15, 10}, {16, 20, 20}, {21, 127, 21}}},
      {"nearest: disabled node is passed over", keyFillAll, 0, 127, {60, 64}, {60}, {{0, 127, 64}}},
      {"nearest: range keeps keys and nodes outside silent", keyFillAll, 62, 70, {60, 64}, {}, {{62, 70, 64}}},
      {"nearest: single key range", keyFillAll, 64, 64, {64}, {}, {{64, 64, 64}}},
      {"nearest: no enabled node", keyFillAll, 0, 127, {50}, {50}, {}},
      {"nearest: a damaged range ends at the keys", keyFillAll, -10, 2000000000, {60}, {}, {{0, 127, 60}}},
      {"nearest: a reversed range maps nothing", keyFillAll, 90, 30, {60}, {}, {}},
      {"spots: E spots only", keyFillCEGA, 0, 127, {4, 16, 28, 40, 52, 64, 76, 88, 100, 112, 124}, {}, eSpots},
      {"spots: only 117 reaches the top octave", keyFillCEGA, 0, 127, {117}, {}, {{108, 127, 117}}},
      {"spots: all four", keyFillCEGA, 0, 127, {60, 64, 67, 69}, {}, {{60, 62, 60}, {63, 65, 64}, {66, 68, 67}, {69, 71, 69}}},
      {"spots: C and G", keyFillCEGA, 0, 127, {60, 67}, {}, {{60, 65, 60}, {66, 71, 67}}},
      {"spots: E and A", keyFillCEGA, 0, 127, {64, 69}, {}, {{60, 65, 64}, {66, 71, 69}}},
      {"spots: C E A", keyFillCEGA, 0, 127, {60, 64, 69}, {}, {{60, 62, 60}, {63, 65, 64}, {66, 71, 69}}},
      {"spots: C E G", keyFillCEGA, 0, 127, {60, 64, 67}, {}, {{60, 62, 60}, {63, 65, 64}, {66, 71, 67}}},
      {"spots: G A", keyFillCEGA, 0, 127, {67, 69}, {}, {{60, 68, 67}, {69, 71, 69}}},
      {"spots: disabled E leaves C alone", keyFillCEGA, 0, 127, {60, 64}, {64}, {{60, 71, 60}}},
      {"spots: a node between spots is unused", keyFillCEGA, 0, 127, {61, 66}, {}, {}},
      {"spots: out-of-range C, keys outside still mapped", keyFillCEGA, 62, 127, {60, 64}, {}, {{60, 71, 64}}},
      {"own: disabled and out-of-range nodes stay silent", keyFillSpot, 0, 65, {60, 64, 70}, {64}, {{60, 60, 60}}},
      {"own: every enabled node in range", keyFillSpot, 0, 127, {0, 1, 127}, {}, {{0, 0, 0}, {1, 1, 1}, {127, 127, 127}}},
      {"unknown mode: every key silent", 7, 0, 127, {60, 64}, {}, {}},
  };
  for (const auto& c : cases) {
    suKeyMap m;
    fillMap(m, c.nodes, c.disabled, c.mode, c.low, c.high);
    const std::vector<int> wanted = expectedSources(c.keys);
    const std::vector<int> got = keySources(m);
    EXPECT_EQ(wanted, got) << c.what << "\n" << differences(got, wanted);
  }
}

// Every change of mode or range, and every store through the table followed
// by rebuild, maps the keys anew from the table.
TEST_F(suKeyMapTest, modeAndRangeChangesMapAnew) {
  suKeyMap m;
  fillMap(m, {60, 64}, {}, keyFillSpot, 0, 127);
  EXPECT_EQ(expectedSources({{60, 60, 60}, {64, 64, 64}}), keySources(m));
  EXPECT_TRUE(m.setFillMode(keyFillAll));
  EXPECT_EQ(expectedSources({{0, 62, 60}, {63, 127, 64}}), keySources(m));
  EXPECT_TRUE(m.setKeyRange(61, 100));
  EXPECT_EQ(expectedSources({{61, 100, 64}}), keySources(m));
  m.notes.setAt(80, new CountedKeyNode());
  EXPECT_TRUE(m.rebuild());
  EXPECT_EQ(expectedSources({{61, 72, 64}, {73, 100, 80}}), keySources(m));
  EXPECT_TRUE(m.setFillMode(99));
  EXPECT_EQ(99, m.fillMode);
  EXPECT_EQ(expectedSources({}), keySources(m));
}

// The node leaves the table undeleted and no key sounds it any more.
TEST_F(suKeyMapTest, takeNoteHandsTheNodeToTheCaller) {
  suKeyMap m;
  fillMap(m, {60, 64}, {}, keyFillAll, 0, 127);
  suKeyNode* upper = m.notes.at(64);
  std::unique_ptr<suKeyNode> taken(m.takeNote(64));
  EXPECT_EQ(upper, taken.get());
  EXPECT_EQ(nullptr, m.notes.at(64));
  EXPECT_EQ(2, CountedKeyNode::live());
  EXPECT_EQ(expectedSources({{0, 127, 60}}), keySources(m));
  EXPECT_EQ(nullptr, m.takeNote(61));
  EXPECT_EQ(nullptr, m.takeNote(128));
  EXPECT_EQ(nullptr, m.takeNote(-3));
  m.clear();
  // The table deleted its own node; the taken one is still the caller's.
  EXPECT_EQ(1, CountedKeyNode::live());
  EXPECT_EQ(1, taken->kind);
}

TEST_F(suKeyMapTest, resetEmptiesTheTableAndKeepsTheKeys) {
  suKeyMap m;
  fillMap(m, {10, 60, 90}, {}, keyFillCEGA, 20, 100);
  m.gainCurve.setHighDepth(1.0);
  m.releaseCurve.setBase(2.0);
  m.layer.controller = 2;
  EXPECT_TRUE(m.reset());
  EXPECT_EQ(0, CountedKeyNode::live());
  EXPECT_EQ(0, m.notes.count());
  EXPECT_EQ(128, m.items.count());
  EXPECT_EQ(keyFillAll, m.fillMode);
  EXPECT_EQ(0, m.lowNote);
  EXPECT_EQ(127, m.highNote);
  EXPECT_EQ(0.0, m.gainCurve.highDepth);
  EXPECT_EQ(0.05, m.releaseCurve.base);
  EXPECT_EQ(expectedSources({}), keySources(m));
  // A new node after reset is mapped as in a fresh map.
  m.notes.setAt(30, new CountedKeyNode());
  m.rebuild();
  EXPECT_EQ(expectedSources({{0, 127, 30}}), keySources(m));
  EXPECT_TRUE(m.clear());
  EXPECT_EQ(0, m.items.count());
  EXPECT_EQ(0, CountedKeyNode::live());
  // init on a filled map starts again from 128 silent keys.
  fillMap(m, {60}, {}, keyFillAll, 0, 127);
  EXPECT_TRUE(m.init());
  EXPECT_EQ(128, m.items.count());
  EXPECT_EQ(0, CountedKeyNode::live());
}

// The copy owns clones of the nodes, maps its keys to its own nodes, and
// plays the full range whatever the source's range was.
TEST_F(suKeyMapTest, copyFromClonesNodesAndResetsTheRange) {
  std::unique_ptr<suKeyMap> from(new suKeyMap());
  fillMap(*from, {60, 64}, {}, keyFillAll, 40, 80);
  from->notes.at(60)->setPitch(262.0);
  from->gainCurve.setLowDepth(-0.5);
  from->releaseCurve.setSpread(20.0);
  from->layer.controller = 2;
  from->layer.shape = 1;
  suKeyMap to;
  fillMap(to, {5, 6, 7}, {}, keyFillSpot, 0, 127);
  EXPECT_TRUE(to.copyFrom(*from));
  EXPECT_EQ(4, CountedKeyNode::live());
  EXPECT_EQ(0, to.lowNote);
  EXPECT_EQ(127, to.highNote);
  EXPECT_EQ(keyFillAll, to.fillMode);
  EXPECT_EQ(128, to.items.count());
  EXPECT_EQ(2, to.notes.count());
  EXPECT_NE(from->notes.at(60), to.notes.at(60));
  EXPECT_EQ(262.0, to.notes.at(60)->pitch);
  EXPECT_EQ(-0.5, to.gainCurve.lowDepth);
  EXPECT_EQ(20.0, to.releaseCurve.spread);
  EXPECT_EQ(2, to.layer.controller);
  EXPECT_EQ(1, to.layer.shape);
  EXPECT_EQ(expectedSources({{0, 62, 60}, {63, 127, 64}}), keySources(to));
  EXPECT_EQ(nullptr, from->nodeAtKey(10));

  // Nothing of the copy refers to the source once it is gone.
  std::unique_ptr<suKeyMap> clone(from->clone());
  ASSERT_TRUE(clone);
  from.reset();
  EXPECT_EQ(4, CountedKeyNode::live());
  EXPECT_EQ(expectedSources({{0, 62, 60}, {63, 127, 64}}), keySources(*clone));
  suToneVoice request;
  request.rootKey = 10;
  CountedKeyNode::prepared().clear();
  EXPECT_TRUE(clone->prepareNote(&request));
  ASSERT_EQ(1u, CountedKeyNode::prepared().size());
  EXPECT_EQ(&clone->layer, CountedKeyNode::prepared()[0]);
  EXPECT_TRUE(to.copyFrom(to));
  EXPECT_EQ(2, to.notes.count());
}

// Each notice reaches every node of the table exactly once, mapped or not:
// a disabled or out-of-range node must drop its references too.
TEST_F(suKeyMapTest, noticesReachEveryNodeOnce) {
  suKeyMap m;
  ASSERT_TRUE(m.init());
  NoticeNode* nodes[3] = {new NoticeNode(), new NoticeNode(), new NoticeNode()};
  m.notes.setAt(20, nodes[0]);
  m.notes.setAt(60, nodes[1]);
  m.notes.setAt(110, nodes[2]);
  nodes[1]->enabled = false;
  m.setKeyRange(0, 100);
  EXPECT_TRUE(m.waveChanged(NoticeNode::wave));
  EXPECT_TRUE(m.dropWave(NoticeNode::wave));
  EXPECT_TRUE(m.dropRegion(NoticeNode::region));
  EXPECT_TRUE(m.dropLink(NoticeNode::link));
  for (NoticeNode* n : nodes) {
    EXPECT_EQ(1, n->changed);
    EXPECT_EQ(1, n->droppedWaves);
    EXPECT_EQ(1, n->droppedRegions);
    EXPECT_EQ(1, n->droppedLinks);
    EXPECT_EQ(0, n->wrong);
  }
}

TEST_F(suKeyMapTest, itemListOperations) {
  suKeyMap m;
  CountedItem* a = new CountedItem();
  CountedItem* b = new CountedItem();
  EXPECT_EQ(a, m.appendItem(a));
  EXPECT_EQ(b, m.insertItemAt(0, b));
  EXPECT_EQ(0, m.indexOfItem(b));
  EXPECT_EQ(1, m.indexOfItem(a));
  // Outside 0 .. count the item handed in is deleted.
  EXPECT_EQ(nullptr, m.insertItemAt(3, new CountedItem()));
  EXPECT_EQ(nullptr, m.insertItemAt(-1, new CountedItem()));
  EXPECT_EQ(nullptr, m.appendItem(nullptr));
  EXPECT_EQ(2, CountedItem::live());
  EXPECT_EQ(nullptr, m.itemAt(2));
  EXPECT_EQ(nullptr, m.itemAt(-1));
  EXPECT_EQ(-1, m.indexOfItem(nullptr));

  CountedKeyNode node;
  EXPECT_TRUE(m.mapAllKeys(&node));
  EXPECT_EQ(&node, m.nodeAtKey(0));
  EXPECT_EQ(&node, m.nodeAtKey(1));
  // resetItem clears the node; the item's own reset runs only for false.
  EXPECT_TRUE(m.resetItem(0, true));
  EXPECT_EQ(nullptr, m.nodeAtKey(0));
  EXPECT_EQ(0, b->resets);
  EXPECT_TRUE(m.resetItem(1, false));
  EXPECT_EQ(nullptr, m.nodeAtKey(1));
  EXPECT_EQ(1, a->resets);
  EXPECT_FALSE(m.resetItem(2, false));
  EXPECT_TRUE(m.mapKey(1, &node));
  EXPECT_FALSE(m.mapKey(2, &node));

  // A clone of an item is empty.
  std::unique_ptr<suKeyNoteItem> copy(m.itemAt(1)->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(nullptr, copy->node);

  CountedItem stranger;
  EXPECT_FALSE(m.deleteItem(&stranger));
  EXPECT_FALSE(m.deleteItemAt(2));
  EXPECT_TRUE(m.deleteItem(b));
  EXPECT_EQ(2, CountedItem::live());  // a and the stranger
  EXPECT_EQ(a, m.itemAt(0));
  EXPECT_TRUE(m.deleteItemAt(0));
  EXPECT_EQ(1, CountedItem::live());
  EXPECT_EQ(0, m.items.count());
}

// prepareNote with real key nodes and real tone voices as requests.
class suKeyMapPrepare : public suKeyMapTest {
protected:
  // A map with the sine node at 60 in the given mode, both curves at full
  // depth on both sides of the centre.
  static void sineMap(suKeyMap& m, int mode) {
    ASSERT_TRUE(m.init());
    m.notes.setAt(60, sineNode());
    m.setFillMode(mode);
    for (suKeyCurve* c : {static_cast<suKeyCurve*>(&m.gainCurve), static_cast<suKeyCurve*>(&m.releaseCurve)}) {
      c->setLowDepth(-1.0);
      c->setHighDepth(1.0);
    }
  }
  static suWaveformVoice* onlyLayer(suToneVoice& request) {
    if (request.layers.all.size() != 1) return nullptr;
    return dynamic_cast<suWaveformVoice*>(request.layers.all[0]);
  }
};

// Key-follow gain and release at notes 0, centre and 127 reach the request
// and the voice the node starts for it.
TEST_F(suKeyMapPrepare, insideTheRangeTheCurvesReachTheVoice) {
  suKeyMap m;
  sineMap(m, keyFillAll);
  const struct {
    int32_t note;
    double gain, release;
  } cases[] = {{0, 0.1, 0.05 / 8.0}, {69, 1.0, 0.05}, {127, 10.0, 0.4}};
  for (const auto& c : cases) {
    suToneVoice request;
    request.rootKey = c.note;
    EXPECT_TRUE(m.prepareNote(&request)) << c.note;
    EXPECT_DOUBLE_EQ(c.gain, request.gain2) << c.note;
    EXPECT_DOUBLE_EQ(c.release, request.releaseTime) << c.note;
    EXPECT_EQ(1.0, request.gain1);
    suWaveformVoice* v = onlyLayer(request);
    ASSERT_TRUE(v) << c.note;
    EXPECT_EQ(&m.layer, v->layerRef);
    EXPECT_DOUBLE_EQ(c.gain, v->gain);
    // Node and request at 44100 Hz: the release covers release x rate frames.
    EXPECT_NEAR(c.release * 44100.0 * v->ratio, v->releaseLength, 1e-6) << c.note;
  }
}

// Outside the range nothing is written; a silent key in range gets the
// key-follow values but starts nothing.
TEST_F(suKeyMapPrepare, outsideTheRangeOrOnASilentKeyNothingSounds) {
  suKeyMap m;
  sineMap(m, keyFillAll);
  m.setKeyRange(40, 80);
  for (int32_t note : {0, 39, 81, 127, -1, 200}) {
    suToneVoice request;
    request.rootKey = note;
    request.referencePitch = 300.0;
    request.gain2 = 0.7;
    request.releaseTime = 0.3;
    EXPECT_FALSE(m.prepareNote(&request)) << note;
    EXPECT_EQ(300.0, request.referencePitch);
    EXPECT_EQ(0.7, request.gain2);
    EXPECT_EQ(0.3, request.releaseTime);
    EXPECT_EQ(0, request.fixedPitch);
    EXPECT_TRUE(request.layers.all.empty());
  }
  suKeyMap spot;
  sineMap(spot, keyFillSpot);
  suToneVoice request;
  request.rootKey = 127;
  request.referencePitch = 300.0;
  EXPECT_FALSE(spot.prepareNote(&request));
  EXPECT_DOUBLE_EQ(10.0, request.gain2);
  EXPECT_DOUBLE_EQ(0.4, request.releaseTime);
  EXPECT_EQ(300.0, request.referencePitch);
  EXPECT_TRUE(request.layers.all.empty());
  // A map without keys answers false too.
  suKeyMap bare;
  EXPECT_FALSE(bare.prepareNote(&request));
  EXPECT_FALSE(bare.prepareNote(nullptr));
}

// Mode 3 fixes the pitch unless the node has its own rule; otherwise the
// node's flag decides. A fixed pitch makes the request's pitch 440.0.
TEST_F(suKeyMapPrepare, fixedPitchRules) {
  const struct {
    int mode;
    bool nodeFixed, ownRule, fixed;
  } cases[] = {
      {keyFillAll, false, false, false}, {keyFillAll, true, false, true},  {keyFillAll, true, true, true},
      {keyFillAll, false, true, false},  {keyFillCEGA, false, false, false}, {keyFillCEGA, true, false, true},
      {keyFillSpot, false, false, true}, {keyFillSpot, true, false, true}, {keyFillSpot, false, true, false},
      {keyFillSpot, true, true, true},
  };
  for (const auto& c : cases) {
    suKeyMap m;
    sineMap(m, c.mode);
    m.notes.at(60)->fixedPitch = c.nodeFixed;
    m.notes.at(60)->ownPitchRule = c.ownRule;
    suToneVoice request;
    request.rootKey = 60;
    request.referencePitch = 882.0;
    ASSERT_TRUE(m.prepareNote(&request)) << c.mode;
    EXPECT_EQ(c.fixed ? 1 : 0, request.fixedPitch) << c.mode << c.nodeFixed << c.ownRule;
    EXPECT_EQ(c.fixed ? 440.0 : 882.0, request.referencePitch) << c.mode << c.nodeFixed << c.ownRule;
    // The 441 Hz node plays at its own pitch when fixed, else at 882 Hz.
    suWaveformVoice* v = onlyLayer(request);
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(c.fixed ? 1.0 : 2.0, v->ratio) << c.mode << c.nodeFixed << c.ownRule;
  }
}

TEST_F(suKeyMapPrepare, nodesOwnReleaseReplacesTheCurve) {
  suKeyMap m;
  sineMap(m, keyFillAll);
  m.notes.at(60)->ownRelease = true;
  m.notes.at(60)->releaseTime = 1.5;
  suToneVoice request;
  request.rootKey = 127;
  ASSERT_TRUE(m.prepareNote(&request));
  EXPECT_EQ(1.5, request.releaseTime);
  EXPECT_DOUBLE_EQ(10.0, request.gain2);
}

// A node set at a key starts every member, each with its own descriptor.
TEST_F(suKeyMapPrepare, aNodeSetSoundsAllItsMembers) {
  suKeyMap m;
  ASSERT_TRUE(m.init());
  suSetKeyNode* set = new suSetKeyNode();
  waveCurve memberLayer;
  set->members.add(sineNode(), &memberLayer);
  set->members.add(sineNode(), nullptr);
  m.notes.setAt(48, set);
  m.rebuild();
  suToneVoice request;
  request.rootKey = 90;
  ASSERT_TRUE(m.prepareNote(&request));
  ASSERT_EQ(2u, request.layers.all.size());
  EXPECT_EQ(&memberLayer, dynamic_cast<suWaveformVoice*>(request.layers.all[0])->layerRef);
}

// Rendered through the tone voice: in mode 3 the 441 Hz node sounds at
// 441 Hz whatever pitch was asked, and note 127 is ten times note 69.
TEST_F(suKeyMapPrepare, renderedNotesFollowTheGainCurveAtAFixedPitch) {
  suKeyMap m;
  ASSERT_TRUE(m.init());
  m.notes.setAt(127, sineNode());
  m.notes.setAt(69, sineNode());
  m.setFillMode(keyFillSpot);
  m.gainCurve.setHighDepth(1.0);
  double peaks[2] = {0.0, 0.0};
  int crossings[2] = {0, 0};
  const int32_t notes[2] = {69, 127};
  for (int i = 0; i < 2; ++i) {
    suToneVoice request;
    request.rootKey = notes[i];
    request.referencePitch = 1000.0;
    ASSERT_TRUE(m.prepareNote(&request));
    request.layers.build();
    request.prepare();
    std::vector<double> out(44100, 0.0);
    for (int at = 0; at < 44100; at += 441) request.renderA(out.data() + at, 441);
    for (size_t k = 1; k < out.size(); ++k) {
      peaks[i] = std::max(peaks[i], std::fabs(out[k]));
      if ((out[k - 1] < 0.0) != (out[k] < 0.0)) ++crossings[i];
    }
  }
  ASSERT_GT(peaks[0], 0.1);
  EXPECT_NEAR(10.0, peaks[1] / peaks[0], 0.01);
  EXPECT_NEAR(882, crossings[0], 3);
  EXPECT_NEAR(882, crossings[1], 3);
}
