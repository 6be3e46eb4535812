/*
 * Exercises an instrument content made of stacked key maps, called layers, each chosen by a
 * descriptor of source and strength, next to lists of waves and effect sets. The tests build
 * layers with newKeyMap and layerFor, put nodes on keys, then send a note, a copy, a notice, a
 * bake or a collection through the content and check what arrives at each layer. newKeyMap starts
 * the content over, so it has to run before any layerFor whose map a test wants to keep. Sine
 * nodes make results audible as numbers, while probe nodes write what they receive into one log
 * shared by all of them, which the fixture empties before each test.
 */
#include "suInstContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "suFxDistortion.h"
#include "suFxSetItem.h"
#include "suKeyMap.h"
#include "suSampleKeyNode.h"
#include "suSetKeyNode.h"
#include "suSoundUiUtil.h"
#include "suTestText.h"
#include "suToneVoice.h"
#include "suWaveItem.h"
#include "suWaveformVoice.h"
#include "waveCurve.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

const double kContentPi = 3.14159265358979323846;

// The source goes into the controller field and the strength into shape, the two values by which
// layerFor tells layers apart. The peak value is left at its default.
waveCurve layerKey(int32_t source, int32_t strength) {
  waveCurve key;
  key.controller = source;
  key.shape = strength;
  return key;
}

// A looping 441 Hz sine of the given peak at 44100 Hz, pitched 441 Hz.
suSampleKeyNode* sineNode(double peak) {
  suSampleKeyNode* n = new suSampleKeyNode();
  n->samples.allocate(1000);
  // One cycle is 44100 / 441 = 100 frames, so 1000 frames hold ten whole cycles and the loop joins
  // its start without a jump. Frame 25 falls on the crest, so the stored maximum is the given peak
  // itself.
  for (int32_t i = 0; i < 1000; ++i) n->samples.data[i] = peak * std::sin(2.0 * kContentPi * 441.0 * i / 44100.0);
  n->sampleRate = 44100.0;
  n->setPitch(441.0);
  n->loopLength = 1000;
  n->finish();
  return n;
}

// Puts node at note of map and maps the keys anew.
void placeNode(suKeyMap* map, int32_t note, suKeyNode* node) {
  // The map takes over the new node, and setAt hands back the one it displaces, which is deleted
  // here. A null node empties the key. Without the rebuild the map's key lookup would still
  // reflect the old nodes.
  delete map->notes.setAt(note, node);
  map->rebuild();
}

// A node that records what reaches it: the notices, and baking, with the
// size and bake answer a test gives it.
class suProbeNode : public suSampleKeyNode {
public:
  // One log for all probes, so that the order of calls across different layers can be compared,
  // not just the calls to one node.
  static std::vector<std::string>& log() {
    static std::vector<std::string> entries;
    return entries;
  }
  explicit suProbeNode(const char* tag = "") : tag(tag) {}
  // copyFrom does not carry the probe's own fields, so the size and bake answer are set by hand.
  // The last target is not carried over: a clone starts with null.
  suKeyNode* clone() const override {
    suProbeNode* copy = new suProbeNode(tag.c_str());
    copy->copyFrom(*this);
    copy->units = units;
    copy->bakes = bakes;
    return copy;
  }
  bool waveChanged(suWaveItem* w) override { return note("waveChanged", w); }
  bool dropWave(suWaveItem* w) override { return note("dropWave", w); }
  bool dropRegion(waveSample* m) override { return note("dropRegion", m); }
  bool dropLink(suPerfItem* i) override { return note("dropLink", i); }
  int32_t size() const override { return units; }
  // Logs before answering, so a node set to fail still shows that it was asked. The progress
  // object is ignored and may be null.
  bool bakeIfNeeded(suBakeProgress*) override {
    log().push_back(tag + " bake");
    return bakes;
  }
  // Keeps the address without ever reading through it, which lets a test pass a pointer to
  // something that is not a real object of that type.
  bool note(const char* what, const void* target) {
    last = target;
    log().push_back(tag + " " + what);
    return true;
  }
  std::string tag;
  int32_t units = 0;
  bool bakes = true;
  const void* last = nullptr;
};

class suInstContentTest : public ::testing::Test {
protected:
  void SetUp() override { suProbeNode::log().clear(); }
};

// The same note reaches both layers: each starts a voice with its own layer
// descriptor, and the two sound together.
TEST_F(suInstContentTest, ANoteWithANodeOnTwoLayersSoundsOnBoth) {
  suInstContent content;
  suKeyMap* a = content.newKeyMap();
  suKeyMap* b = content.layerFor(layerKey(0, 1));
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  ASSERT_NE(a, b);
  // Both sines have the same pitch and start in phase, so their crests coincide and the sum should
  // reach 1.0 + 0.5 = 1.5. A single layer would give 1.0 or 0.5.
  placeNode(a, 60, sineNode(1.0));
  placeNode(b, 60, sineNode(0.5));

  suToneVoice request;
  request.rootKey = 60;
  request.referencePitch = 441.0;
  ASSERT_TRUE(content.layers.offerNote(&request));
  ASSERT_EQ(2u, request.layers.all.size());
  EXPECT_EQ(&a->layer, request.layers.all[0]->layerRef);
  EXPECT_EQ(&b->layer, request.layers.all[1]->layerRef);
  ASSERT_TRUE(request.isActive());

  request.prepare();
  std::vector<double> out(4410, 0.0);
  // Ten blocks of 441 samples. A block holds 4.41 cycles, so its borders fall inside a cycle, and
  // the 4410 samples run past the 1000-frame loop several times; a voice that lost its place at
  // either point could disturb the peak.
  for (int at = 0; at < 4410; at += 441) request.renderA(out.data() + at, 441);
  double peak = 0.0;
  for (double v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(1.5, peak, 0.01);

  // A note only one layer has sounds on that one alone.
  placeNode(b, 60, nullptr);
  b->setFillMode(keyFillSpot);
  // Drops the voices of the first offer, so the count below comes from the second offer alone.
  request.layers.clear();
  ASSERT_TRUE(content.layers.offerNote(&request));
  ASSERT_EQ(1u, request.layers.all.size());
  EXPECT_EQ(&a->layer, request.layers.all[0]->layerRef);
}

// A fixed-pitch layer sets the request's pitch to 440 Hz for its own node;
// the next layer still plays the note at the pitch the caller asked for.
TEST_F(suInstContentTest, AFixedPitchLayerDoesNotRetuneTheNextLayer) {
  suInstContent content;
  suKeyMap* fixed = content.newKeyMap();
  suKeyMap* loose = content.layerFor(layerKey(0, 2));
  placeNode(fixed, 60, sineNode(1.0));
  fixed->setFillMode(keyFillSpot);
  placeNode(loose, 60, sineNode(1.0));

  suToneVoice request;
  request.rootKey = 60;
  // Twice the node's 441 Hz. Were the fixed layer's 440 Hz to leak into the next one, that layer's
  // ratio would be 440 / 441, about 0.998, instead of 2. The fixed layer has to come first for
  // this to show.
  request.referencePitch = 882.0;
  ASSERT_TRUE(content.layers.offerNote(&request));
  ASSERT_EQ(2u, request.layers.all.size());
  // Fixed: the node's own speed. Free: 882 / 441 source frames per sample.
  EXPECT_DOUBLE_EQ(1.0, request.layers.all[0]->ratio);
  EXPECT_DOUBLE_EQ(2.0, request.layers.all[1]->ratio);
}

TEST_F(suInstContentTest, LayerForAppendsANewLayerOnceAndCopiesTheKey) {
  suInstContent content;
  EXPECT_EQ(0, content.layers.count());
  suKeyMap* first = content.newKeyMap();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(128, first->items.count());
  // The default layer answers source 0, strength 3.
  EXPECT_EQ(first, content.layerFor(layerKey(0, 3)));
  EXPECT_EQ(1, content.layers.count());

  waveCurve key = layerKey(2, 1);
  // The peak is copied into the new layer but plays no part in finding it: the later lookup uses a
  // key whose peak was never set and still gets this layer.
  key.setPeakValue(0.25);
  suKeyMap* made = content.layerFor(key);
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(2, content.layers.count());
  EXPECT_EQ(made, content.layers.at(1));
  EXPECT_EQ(128, made->items.count());
  EXPECT_EQ(2, made->layer.controller);
  EXPECT_EQ(1, made->layer.shape);
  EXPECT_EQ(0.25, made->layer.peakValue);
  EXPECT_EQ(made, content.layerFor(layerKey(2, 1)));
  EXPECT_EQ(2, content.layers.count());

  // Without any layer (after clearAll) layerFor makes the first one.
  content.clearAll();
  EXPECT_EQ(0, content.layers.count());
  suKeyMap* again = content.layerFor(layerKey(0, 3));
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(1, content.layers.count());
}

TEST_F(suInstContentTest, NewKeyMapLeavesOneEmptyInitialisedLayer) {
  suInstContent content;
  content.newKeyMap();
  content.layerFor(layerKey(1, 1));
  placeNode(content.layers.at(0), 10, sineNode(1.0));
  content.waves.append(new suWaveItem());
  content.effects.append(new suFxSetItem());
  // Two layers, a node, a wave and an effect set are present, so this call has something of each
  // sort to remove. What remains carries the default descriptor, source 0 and strength 3.
  suKeyMap* map = content.newKeyMap();
  ASSERT_NE(nullptr, map);
  EXPECT_EQ(1, content.layers.count());
  EXPECT_EQ(map, content.layers.at(0));
  EXPECT_EQ(128, map->items.count());
  EXPECT_EQ(0, map->layer.controller);
  EXPECT_EQ(3, map->layer.shape);
  EXPECT_FALSE(content.hasNodes());
  EXPECT_EQ(0, content.waves.count());
  EXPECT_EQ(0, content.effects.count());
}

TEST_F(suInstContentTest, ClearPartsKeepsTheEmptiedLayersClearAllDropsThem) {
  suInstContent content;
  content.newKeyMap();
  suKeyMap* second = content.layerFor(layerKey(1, 2));
  placeNode(second, 64, sineNode(1.0));
  second->setKeyRange(40, 80);
  content.waves.append(new suWaveItem());
  content.effects.append(new suFxSetItem());
  EXPECT_TRUE(content.hasNodes());

  EXPECT_TRUE(content.clearParts());
  EXPECT_EQ(2, content.layers.count());
  // The same pointer as before: the maps are emptied in place, so a map pointer held by a caller
  // survives clearParts.
  EXPECT_EQ(second, content.layers.at(1));
  EXPECT_FALSE(content.hasNodes());
  // The range narrowed to 40..80 is back to the full 0..127, so the key range counts as a part to
  // clear, unlike the descriptor.
  EXPECT_EQ(0, second->lowNote);
  EXPECT_EQ(127, second->highNote);
  EXPECT_EQ(1, second->layer.controller);  // the descriptor stays
  EXPECT_EQ(0, content.waves.count());
  EXPECT_EQ(0, content.effects.count());

  EXPECT_TRUE(content.clearAll());
  EXPECT_EQ(0, content.layers.count());
}

// Copying into a content that already has layers, waves and effect sets
// leaves exactly the source's, as independent copies in the source's order.
TEST_F(suInstContentTest, CopyFromLeavesExactlyTheSourcesPartsInOrder) {
  suInstContent target;
  target.newKeyMap();
  // Of the target's descriptors only 0/3 also occurs in the source. A copy that merged by
  // descriptor would end with five layers instead of three.
  target.layerFor(layerKey(4, 1));
  target.layerFor(layerKey(3, 3));
  target.waves.append(new suWaveItem());
  target.effects.append(new suFxSetItem());
  target.name = "old";

  suInstContent source;
  source.name = "Piano";
  source.optionValue = 7;
  source.newKeyMap();
  suKeyMap* second = source.layerFor(layerKey(1, 2));
  suKeyMap* third = source.layerFor(layerKey(2, 1));
  placeNode(second, 60, sineNode(1.0));
  third->setFillMode(keyFillCEGA);
  waveOpContext ctx;
  for (const char* n : {"Wave01", "Wave02"}) source.waves.append(new suWaveItem())->setup(ctx, n, 8000.0);
  suFxSetItem* fx = source.effects.append(new suFxSetItem());
  fx->setName("FX01");
  suFxDistortion* unit = new suFxDistortion();
  // Slot 2 rather than the first, so that a copy which closes gaps between units would be noticed.
  fx->effects.set(2, unit);

  EXPECT_TRUE(target.copyFrom(source));
  EXPECT_EQ("Piano", str(target.name));
  EXPECT_EQ(7, target.optionValue);
  ASSERT_EQ(3, target.layers.count());
  const int32_t sources[] = {0, 1, 2};
  const int32_t strengths[] = {3, 2, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(source.layers.at(i), target.layers.at(i)) << i;
    EXPECT_EQ(sources[i], target.layers.at(i)->layer.controller) << i;
    EXPECT_EQ(strengths[i], target.layers.at(i)->layer.shape) << i;
  }
  EXPECT_EQ(keyFillCEGA, target.layers.at(2)->fillMode);
  ASSERT_NE(nullptr, target.layers.at(1)->notes.at(60));
  EXPECT_NE(second->notes.at(60), target.layers.at(1)->notes.at(60));
  // The node sits on key 60 alone, yet key 0 finds one. The copied map therefore has its key
  // lookup built too, not just its list of notes.
  EXPECT_NE(nullptr, target.layers.at(1)->nodeAtKey(0));

  ASSERT_EQ(2, target.waves.count());
  EXPECT_EQ("Wave01", str(target.waves.at(0)->name));
  EXPECT_EQ("Wave02", str(target.waves.at(1)->name));
  EXPECT_NE(source.waves.at(0), target.waves.at(0));
  EXPECT_EQ(8000, target.waves.at(1)->data.frameCount);

  ASSERT_EQ(1, target.effects.count());
  EXPECT_EQ("FX01", str(target.effects.at(0)->name()));
  ASSERT_NE(nullptr, target.effects.at(0)->effects.get(2));
  EXPECT_NE(unit, target.effects.at(0)->effects.get(2));

  // The copy outlives its source.
  source.clearAll();
  EXPECT_TRUE(target.hasNodes());
  EXPECT_EQ(8000, target.waves.at(0)->data.frameCount);

  // A clone, and the content copied onto itself.
  std::unique_ptr<suInstContent> clone(target.clone());
  ASSERT_NE(nullptr, clone);
  EXPECT_EQ(3, clone->layers.count());
  EXPECT_EQ(2, clone->waves.count());
  // Copying onto itself must leave the parts alone: clearing the target first would also empty the
  // source. The unchanged pointer shows that the layers were not even remade.
  suKeyMap* kept = target.layers.at(0);
  EXPECT_TRUE(target.copyFrom(target));
  EXPECT_EQ(kept, target.layers.at(0));
  EXPECT_EQ(3, target.layers.count());
  EXPECT_EQ(2, target.waves.count());
  EXPECT_EQ(1, target.effects.count());
}

// Every notice reaches the node of every layer, with its target.
TEST_F(suInstContentTest, NoticesReachTheNodesOfEveryLayer) {
  suInstContent content;
  suKeyMap* a = content.newKeyMap();
  suKeyMap* b = content.layerFor(layerKey(1, 1));
  suProbeNode* x = new suProbeNode("a60");
  suProbeNode* y = new suProbeNode("b30");
  placeNode(a, 60, x);
  placeNode(b, 30, y);
  suWaveItem* wave = content.waves.append(new suWaveItem());
  waveSample mark;
  int linkTarget = 0;
  suPerfItem* link = reinterpret_cast<suPerfItem*>(&linkTarget);  // address only

  struct {
    const char* what;
    // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
    // drive four calls with different parameter types. Each casts the target back to the type its
    // call expects.
    bool (*send)(suInstContent&, const void*);
    const void* target;
  } cases[] = {
      {"waveChanged", [](suInstContent& c, const void* t) { return c.waveChanged((suWaveItem*)t); }, wave},
      {"dropWave", [](suInstContent& c, const void* t) { return c.dropWave((suWaveItem*)t); }, wave},
      {"dropRegion", [](suInstContent& c, const void* t) { return c.dropRegion((waveSample*)t); }, &mark},
      {"dropLink", [](suInstContent& c, const void* t) { return c.dropLink((suPerfItem*)t); }, link},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    suProbeNode::log().clear();
    // The first two cases share the same wave as target, so without this reset dropWave could pass
    // on the address waveChanged left behind.
    x->last = y->last = nullptr;
    EXPECT_TRUE(c.send(content, c.target));
    // The first probe answers true and the second is still told, so a true answer does not end the
    // walk. Each node is told once, however many keys it covers.
    EXPECT_EQ((std::vector<std::string>{std::string("a60 ") + c.what, std::string("b30 ") + c.what}),
              suProbeNode::log());
    EXPECT_EQ(c.target, x->last);
    EXPECT_EQ(c.target, y->last);
  }
}

TEST_F(suInstContentTest, KindsSizesAndBakingSumOverTheLayers) {
  suInstContent content;
  suKeyMap* a = content.newKeyMap();
  suKeyMap* b = content.layerFor(layerKey(1, 1));
  // With no nodes the size is 0 and baking succeeds, as there is nothing that could fail.
  EXPECT_EQ(0, content.totalSize());
  EXPECT_TRUE(content.bakeAll(nullptr));
  suProbeNode* x = new suProbeNode("a");
  x->units = 5;
  suProbeNode* y = new suProbeNode("b");
  y->units = 7;
  placeNode(a, 20, x);
  placeNode(b, 20, y);
  // The set node counts as kind 3 and adds nothing to the size: 5 + 7 + 0 = 12, over three nodes
  // in all.
  placeNode(b, 90, new suSetKeyNode());
  EXPECT_EQ(2, content.countKind(1));
  EXPECT_EQ(1, content.countKind(3));
  EXPECT_EQ(0, content.countKind(2));
  EXPECT_EQ(12, content.totalSize());
  EXPECT_EQ(3, content.layers.totalNodes());

  EXPECT_TRUE(content.bakeAll(nullptr));
  EXPECT_EQ((std::vector<std::string>{"a bake", "b bake"}), suProbeNode::log());
  // A failing node makes the whole answer false, and the others still bake.
  suProbeNode::log().clear();
  // The failing node is in the first layer, so stopping at its answer would lose "b bake" from the
  // log.
  x->bakes = false;
  EXPECT_FALSE(content.bakeAll(nullptr));
  EXPECT_EQ((std::vector<std::string>{"a bake", "b bake"}), suProbeNode::log());
}

// Collected keys come layer by layer, each layer's keys upward.
TEST_F(suInstContentTest, CollectWalksTheLayersInOrder) {
  suInstContent content;
  suKeyMap* a = content.newKeyMap();
  suKeyMap* b = content.layerFor(layerKey(1, 1));
  suKeyNode* n70 = sineNode(1.0);
  suKeyNode* n30 = sineNode(1.0);
  suKeyNode* n50 = sineNode(1.0);
  placeNode(a, 70, n70);
  placeNode(b, 30, n30);
  placeNode(b, 50, n50);
  EXPECT_FALSE(content.anyCollected());
  n70->collectFlag = true;
  n30->collectFlag = true;
  n50->collectFlag = true;
  EXPECT_TRUE(content.anyCollected());
  // The flag alone is not enough: anyCollected wants a node that is both flagged and enabled, and
  // one such node suffices, as n50 shows below.
  n70->enabled = false;
  n30->enabled = false;
  n50->enabled = false;
  EXPECT_FALSE(content.anyCollected());
  n50->enabled = true;
  EXPECT_TRUE(content.anyCollected());

  qoPtrList<void*> list;
  // A template for the entries: each gets its own copy with the key number in slot 1, and the
  // other values are carried over.
  int32_t record[4] = {11, 0, 22, 33};
  EXPECT_TRUE(content.collect(list, record));
  // Three entries although n70 and n30 are disabled: collect, unlike anyCollected, does not leave
  // out disabled nodes. Key 70 comes before 30 because its layer does.
  ASSERT_EQ(3, list.count());
  const int32_t keys[] = {70, 30, 50};
  for (int i = 0; i < 3; ++i) {
    const int32_t* r = static_cast<const int32_t*>(list.get(i));
    EXPECT_EQ(11, r[0]) << i;
    EXPECT_EQ(keys[i], r[1]) << i;
    EXPECT_EQ(33, r[3]) << i;
  }
  // The walk uses the caller's record as working space and leaves -1 in the key slot, so the
  // original 0 is gone afterwards.
  EXPECT_EQ(-1, record[1]);
  // The entries belong to the caller once collect returns and have to be freed here.
  deleteListItems(list);
}

}  // namespace
