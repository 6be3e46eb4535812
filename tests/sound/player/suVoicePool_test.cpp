// Voices and layers of a player under real note patterns: what they sound
// like, and that the render makes and frees them without the heap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "suChannelState.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suPlayerTestKit.h"
#include "suSampleKeyNode.h"
#include "suVqsInst.h"
#include "suTemperament.h"
#include "waveCurve.h"

// What this thread takes from the heap while counting.
namespace {
thread_local bool t_poolCounting = false;
thread_local long t_poolHeapTakes = 0;
}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) std::abort();
  if (t_poolCounting) ++t_poolHeapTakes;
  return p;
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  void* p = std::malloc(n ? n : 1);
  if (p && t_poolCounting) ++t_poolHeapTakes;
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const double kPoolPi = 3.14159265358979323846;
const int kPoolBlock = 256;

// A looping 441 Hz sine (held notes sound until released) of the peak.
suSampleKeyNode* poolLoopNode(double peak) {
  suSampleKeyNode* n = new suSampleKeyNode();
  n->samples.allocate(1000);
  for (int32_t i = 0; i < 1000; ++i) n->samples.data[i] = peak * std::sin(2.0 * kPoolPi * 441.0 * i / 44100.0);
  n->sampleRate = 44100.0;
  n->setPitch(441.0);
  n->loopLength = 1000;
  n->finish();
  return n;
}

// 3000 frames of a falling 882 Hz sine without a loop: a layer that ends
// by itself while the note's other layer goes on.
suSampleKeyNode* poolStrikeNode(double peak) {
  suSampleKeyNode* n = new suSampleKeyNode();
  n->samples.allocate(3000);
  for (int32_t i = 0; i < 3000; ++i)
    n->samples.data[i] = peak * (1.0 - i / 3000.0) * std::sin(2.0 * kPoolPi * 882.0 * i / 44100.0);
  n->sampleRate = 44100.0;
  n->setPitch(441.0);
  n->finish();
  return n;
}

// One content, two layers on every key: a held sine and a strike; with
// extra, that many more held sines on layers of their own.
struct PoolInstrument {
  explicit PoolInstrument(int extra = 0) {
    suInstContent* content = new suInstContent();
    content->name = "normal";
    doc.contents.append(content);
    suKeyMap* held = content->newKeyMap();
    suKeyMap* strike = content->layerFor(layerKey(1));
    held->notes.setAt(60, poolLoopNode(0.2));
    held->setFillMode(keyFillAll);
    held->releaseCurve.resetWithBase(0.05);
    held->rebuild();
    strike->notes.setAt(60, poolStrikeNode(0.3));
    strike->setFillMode(keyFillAll);
    strike->releaseCurve.resetWithBase(0.02);
    strike->rebuild();
    for (int i = 0; i < extra; ++i) {
      suKeyMap* more = content->layerFor(layerKey(2 + i));
      more->notes.setAt(60, poolLoopNode(0.01));
      more->setFillMode(keyFillAll);
      more->releaseCurve.resetWithBase(0.01);
      more->rebuild();
    }
  }
  static waveCurve layerKey(int shape) {
    waveCurve key;
    key.controller = 0;
    key.shape = shape;
    return key;
  }
  suContentInstFile doc;
};

// Equal-tempered keys from 440 Hz, asked for without a record (a record
// would reach the heap inside the render).
class PoolContext : public suRenderContext {
public:
  const suTemperament* keyFrequencies(int32_t) override { return &table; }
  suTemperament table;
};

struct PoolEvent {
  int frame;
  char what;  // 'n' note on, 'f' note off, 'h' hold (value), 'r' release all
  int key;
  int value;
};

// A pattern and what the player rendered for it before its voices came
// from pools: the sum of squares and of magnitudes of the output, the
// block from which it was silent with no voice left, and the most voices
// out at once.
struct PoolPattern {
  const char* name;
  std::vector<PoolEvent> events;
  int frames;  // rendered before the silence
  double energy;
  double level;
  int silentAfter;
  int mostVoices;
};

std::vector<PoolEvent> poolEvery(int from, int step, char what, int key0, int keys, int value) {
  std::vector<PoolEvent> out;
  for (int k = 0; k < keys; ++k) out.push_back({from + step * k, what, key0 + k, value});
  return out;
}

std::vector<PoolEvent> poolJoin(std::initializer_list<std::vector<PoolEvent>> parts) {
  std::vector<PoolEvent> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<PoolPattern> poolPatterns() {
  return {
      {"one note", {{0, 'n', 60, 100}, {6000, 'f', 60, 0}}, 8192, 137.26163266018128, 850.11625997788838, 8448, 1},
      {"chord", poolJoin({poolEvery(10, 3, 'n', 60, 4, 90), poolEvery(5000, 7, 'f', 60, 4, 0)}), 8192,
       423.45161626070222, 1204.1106921947824, 8192, 4},
      {"repeated key",
       {{0, 'n', 64, 100}, {700, 'n', 64, 80}, {1400, 'n', 64, 60}, {2100, 'f', 64, 0}, {2800, 'n', 64, 100},
        {3000, 'f', 64, 0}},
       6144, 138.23486153501293, 785.06026995219145, 7424, 3},
      {"hold pedal",
       poolJoin({{{0, 'h', 0, 127}}, poolEvery(100, 300, 'n', 50, 6, 100), poolEvery(2000, 50, 'f', 50, 6, 0),
                 {{3000, 'n', 52, 70}, {3500, 'f', 52, 0}, {6000, 'h', 0, 0}}}),
       9000, 1158.3997705194643, 2657.8657641951841, 14848, 7},
      // 128 keys held, then struck three more times: the releasing list
      // fills, gives its places up to the stolen fades, and those fill and
      // cut; at a block's end nearly three lists are full.
      {"full lists",
       poolJoin({poolEvery(0, 0, 'n', 0, 128, 100), poolEvery(600, 0, 'n', 0, 128, 90),
                 poolEvery(1200, 0, 'n', 0, 128, 80), poolEvery(1800, 0, 'n', 0, 128, 70),
                 poolEvery(4000, 1, 'f', 0, 128, 0)}),
       6000, 188419.21431948058, 89919.117079364747, 238592, 380},
      {"held full list",
       poolJoin({{{0, 'h', 0, 127}}, poolEvery(0, 2, 'n', 0, 128, 100), poolEvery(300, 2, 'f', 0, 128, 0),
                 poolEvery(1000, 3, 'n', 0, 128, 90), {{4000, 'h', 0, 0}}, poolEvery(4500, 1, 'f', 0, 128, 0)}),
       7000, 144701.92925838463, 84646.199631250711, 239104, 2 * 128},
      {"burst",
       poolJoin({poolEvery(0, 9, 'n', 20, 80, 110), poolEvery(40, 9, 'f', 20, 80, 0),
                 poolEvery(720, 5, 'n', 20, 80, 60), poolEvery(730, 5, 'f', 20, 80, 0)}),
       4096, 23122.008651421856, 4675.1807952450818, 4096, 8},
      {"release all", poolJoin({poolEvery(0, 11, 'n', 40, 30, 100), {{2000, 'r', 0, 0}}}), 4096,
       3879.7755297539757, 2194.694052532881, 4096, 30},
  };
}

void poolPost(suVqsInst& player, const PoolEvent& e) {
  switch (e.what) {
    case 'n': player.postNoteOn(e.frame, 0, e.key, e.value, 0); break;
    case 'f': player.postNoteOff(e.frame, 0, e.key, 0); break;
    case 'h': player.postController(e.frame, suChannelState::typeHold, e.value); break;
    case 'r': player.postReleaseAll(); break;
    default: break;
  }
}

int poolVoicesLeft(suVqsInst& player) {
  return player.playingVoices().count() + player.releasingVoices().count() + player.heldVoices().count() +
         player.stolenVoices().count();
}

int poolLayersOf(suVoiceList& list) {
  int n = 0;
  for (int i = 0; i < list.count(); ++i) n += (int)list.at(i)->layers.all.size();
  return n;
}

int poolLayersLeft(suVqsInst& player) {
  int n = poolLayersOf(player.playingVoices()) + poolLayersOf(player.releasingVoices()) +
          poolLayersOf(player.heldVoices());
  for (int i = 0; i < player.stolenVoices().count(); ++i) n += (int)player.stolenVoices().at(i)->layers.all.size();
  return n;
}

// The pattern, then silence until no voice is left (bounded); after every
// block the pools hold out exactly the voices and layers the lists keep.
struct PoolRun {
  double energy = 0.0;
  double level = 0.0;
  int silentAfter = -1;
  int mostVoices = 0;
  long heapTakes = 0;
  int unbalancedBlocks = 0;
};

PoolRun poolRender(suVqsInst& player, PoolContext& context, const PoolPattern& pattern) {
  PoolRun run;
  size_t next = 0;
  const std::vector<PoolEvent>& events = pattern.events;
  const int limit = pattern.frames + 1500 * kPoolBlock;
  for (int at = 0; at < limit; at += kPoolBlock) {
    // Events go in the block before their own, as a sequencer posts ahead;
    // a release-all goes at once, so it waits for its own block.
    while (next < events.size() && events[next].frame < at + 2 * kPoolBlock &&
           (events[next].what != 'r' || events[next].frame < at + kPoolBlock))
      poolPost(player, events[next++]);
    t_poolHeapTakes = 0;
    t_poolCounting = true;
    player.renderBlock(&context, at);
    t_poolCounting = false;
    run.heapTakes += t_poolHeapTakes;
    const double* out = *player.outputPointer();
    for (int i = 0; i < kPoolBlock; ++i) {
      run.energy += out[i] * out[i];
      run.level += std::fabs(out[i]);
    }
    const int voices = poolVoicesLeft(player);
    if (voices > run.mostVoices) run.mostVoices = voices;
    if (player.voicePool().inUse() != voices || player.layerPool().inUse() != poolLayersLeft(player))
      ++run.unbalancedBlocks;
    if (at >= pattern.frames && next == events.size() && voices == 0) {
      run.silentAfter = at;
      break;
    }
  }
  return run;
}

// Every pattern sounds as it did before the voices came from pools; the
// render takes nothing from the heap; the pools balance with the lists
// after every block and are all back after the silence.
TEST(suVoicePool, PatternsSoundAsBeforeWithoutTheHeap) {
  PoolInstrument inst;
  PoolContext context;
  for (const PoolPattern& pattern : poolPatterns()) {
    SCOPED_TRACE(pattern.name);
    suVqsInst player;
    ASSERT_TRUE(player.setFormat(44100.0, kPoolBlock));
    ASSERT_TRUE(player.reservePools());
    player.attachInstrument(&inst.doc);
    PoolRun run = poolRender(player, context, pattern);
    EXPECT_NEAR(pattern.energy, run.energy, 1e-9 * pattern.energy);
    EXPECT_NEAR(pattern.level, run.level, 1e-9 * pattern.level);
    EXPECT_EQ(pattern.silentAfter, run.silentAfter);
    EXPECT_GE(run.mostVoices, pattern.mostVoices);
    EXPECT_EQ(0, run.heapTakes);
    EXPECT_EQ(0, run.unbalancedBlocks);
    EXPECT_EQ(0, player.voicePool().inUse());
    EXPECT_EQ(0, player.layerPool().inUse());
    EXPECT_EQ(0, player.voicePool().refused());
    EXPECT_EQ(0, player.layerPool().refused());
  }
}

}  // namespace

namespace {

long poolHeapTakesOf(suVqsInst& player, int slot, suToneVoice** made) {
  t_poolHeapTakes = 0;
  t_poolCounting = true;
  *made = player.makeVoice(slot);
  t_poolCounting = false;
  return t_poolHeapTakes;
}

// Before its format a player's voices come from the heap (the counter
// sees them); once formatted, from its pool, whose 513 places hold every
// list and fade place and the new voice. A spent pool refuses the voice
// and the refusal is logged on the next report, once.
TEST(suVoicePool, TheFactoryHookTakesFromThePoolOnceItIsMade) {
  suVqsInst player;
  suToneVoice* made = nullptr;
  EXPECT_GT(poolHeapTakesOf(player, 3, &made), 0);
  ASSERT_NE(nullptr, made);
  delete made;
  EXPECT_EQ(0, player.voicePool().capacity());

  ASSERT_TRUE(player.setFormat(44100.0, 64));

  ASSERT_TRUE(player.reservePools());
  EXPECT_EQ(3 * suVoiceList::capacity + suVoiceFades::capacity + 1, player.voicePool().capacity());
  std::vector<suToneVoice*> voices;
  long heap = 0;
  for (int i = 0; i < player.voicePool().capacity(); ++i) {
    heap += poolHeapTakesOf(player, i % 64, &made);
    ASSERT_NE(nullptr, made) << i;
    voices.push_back(made);
  }
  EXPECT_EQ(0, heap);
  EXPECT_EQ(player.voicePool().capacity(), player.voicePool().inUse());
  EXPECT_EQ(&player.layerPool(), made->layers.layerPool);

  qoTraceCapture log;
  EXPECT_TRUE(player.reportPoolRefusals());
  EXPECT_EQ(0, poolHeapTakesOf(player, 0, &made));
  EXPECT_EQ(nullptr, made);
  EXPECT_EQ(1, player.voicePool().refused());
  EXPECT_FALSE(player.reportPoolRefusals());
  EXPECT_TRUE(player.reportPoolRefusals());
  const std::vector<std::string> lines = log.messages();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(0u, lines[0].find("E:suVqsInst:"));

  for (suToneVoice* v : voices) delete v;
  EXPECT_EQ(0, player.voicePool().inUse());
}

// Notes of 17 layers: each keeps 16, and 128 of them sounding leave four
// layers of the pool; the next notes sound with what is left, or with none,
// and nothing reaches the heap. After the silence every layer is back.
TEST(suVoicePool, ASpentLayerPoolLeavesNotesThinNotLost) {
  PoolInstrument inst(15);
  PoolContext context;
  suVqsInst player;
  ASSERT_TRUE(player.setFormat(44100.0, kPoolBlock));
  ASSERT_TRUE(player.reservePools());
  player.attachInstrument(&inst.doc);
  ASSERT_EQ(4 * player.voicePool().capacity(), player.layerPool().capacity());
  PoolPattern pattern{"thin", poolJoin({poolEvery(0, 0, 'n', 0, 128, 100), poolEvery(700, 0, 'n', 0, 8, 100),
                                       poolEvery(1500, 1, 'f', 0, 128, 0)}),
                      3000, 0, 0, 0, 0};
  qoTraceCapture log;
  int mostLayers = 0;
  // The pattern's first blocks, to see the pool spent.
  for (int at = 0; at < 1024; at += kPoolBlock) {
    for (const PoolEvent& e : pattern.events)
      if (e.frame >= at && e.frame < at + kPoolBlock) poolPost(player, e);
    player.renderBlock(&context, at);
    if (player.layerPool().inUse() > mostLayers) mostLayers = player.layerPool().inUse();
  }
  EXPECT_EQ(128 * suLayerGroup::capacity + 4, mostLayers);
  EXPECT_GT(player.layerPool().refused(), 0);
  // Key 0 struck again took the last four; keys 1 .. 7 got none, sounded
  // nothing and are gone, while their first notes fade.
  ASSERT_NE(nullptr, player.playingVoices().findKey(0));
  EXPECT_EQ(4u, player.playingVoices().findKey(0)->layers.all.size());
  EXPECT_EQ(nullptr, player.playingVoices().findKey(7));
  EXPECT_NE(nullptr, player.releasingVoices().findKey(7));
  for (int at = 1024; at < 1500 * kPoolBlock && poolVoicesLeft(player) > 0; at += kPoolBlock) {
    for (const PoolEvent& e : pattern.events)
      if (e.frame >= at && e.frame < at + kPoolBlock) poolPost(player, e);
    t_poolHeapTakes = 0;
    t_poolCounting = true;
    player.renderBlock(&context, at);
    t_poolCounting = false;
    EXPECT_EQ(0, t_poolHeapTakes) << at;
  }
  EXPECT_EQ(0, poolVoicesLeft(player));
  EXPECT_EQ(0, player.layerPool().inUse());
  EXPECT_EQ(0, player.voicePool().inUse());
  EXPECT_FALSE(player.reportPoolRefusals());
  EXPECT_EQ(1u, log.messages().size());
}

// A format set again while notes sound keeps the pools: the voices out
// stay valid, sound on and come back.
TEST(suVoicePool, AFormatSetAgainKeepsTheSoundingVoices) {
  PoolInstrument inst;
  PoolContext context;
  suVqsInst player;
  ASSERT_TRUE(player.setFormat(44100.0, kPoolBlock));
  ASSERT_TRUE(player.reservePools());
  player.attachInstrument(&inst.doc);
  for (int k = 0; k < 10; ++k) player.postNoteOn(0, 0, 50 + k, 100, 0);
  player.renderBlock(&context, 0);
  ASSERT_EQ(10, player.voicePool().inUse());
  ASSERT_TRUE(player.setFormat(48000.0, 512));
  ASSERT_TRUE(player.reservePools());
  EXPECT_EQ(10, player.voicePool().inUse());
  EXPECT_EQ(20, player.layerPool().inUse());
  for (int k = 0; k < 10; ++k) player.postNoteOff(512, 0, 50 + k, 0);
  double level = 0.0;
  for (int at = 512; at < 400 * 512 && poolVoicesLeft(player) > 0; at += 512) {
    player.renderBlock(&context, at);
    const double* out = *player.outputPointer();
    for (int i = 0; i < 512; ++i) level += std::fabs(out[i]);
  }
  EXPECT_GT(level, 1.0);
  EXPECT_EQ(0, poolVoicesLeft(player));
  EXPECT_EQ(0, player.voicePool().inUse());
  EXPECT_EQ(0, player.layerPool().inUse());
}

}  // namespace
