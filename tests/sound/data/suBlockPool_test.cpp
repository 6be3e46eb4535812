#include "suBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "suBlockVoice.h"
#include "suLayerSet.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"

namespace {

// A pool hands out its blocks once each, refuses (and counts) what is
// beyond it or too large for a block, and hands out again what came back.
TEST(suBlockPool, TakesGivesAndCountsWhatItRefuses) {
  suBlockPool pool;
  EXPECT_EQ(nullptr, pool.take(8));  // no room before reserve
  EXPECT_EQ(0, pool.refused());
  ASSERT_TRUE(pool.reserve(40, 3));
  EXPECT_EQ(3, pool.capacity());
  std::vector<void*> blocks;
  for (int i = 0; i < 3; ++i) {
    void* b = pool.take(40);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(b) % 16);
    blocks.push_back(b);
  }
  EXPECT_NE(blocks[0], blocks[1]);
  EXPECT_NE(blocks[1], blocks[2]);
  EXPECT_EQ(3, pool.inUse());
  EXPECT_EQ(nullptr, pool.take(8));
  suBlockPool::give(blocks[1]);
  EXPECT_EQ(nullptr, pool.take(49));  // larger than a block
  EXPECT_EQ(blocks[1], pool.take(48));  // the rounded size fits
  EXPECT_EQ(2, pool.refused());
  EXPECT_EQ(2, pool.takeRefused());
  EXPECT_EQ(0, pool.refused());
  for (void* b : blocks) suBlockPool::give(b);
  EXPECT_EQ(0, pool.inUse());
}

TEST(suBlockPool, ReserveRefusesNoRoom) {
  struct Case {
    std::size_t size;
    int count;
  } cases[] = {{0, 4}, {16, 0}, {16, -1}, {SIZE_MAX / 2, 4}};
  for (const Case& c : cases) {
    suBlockPool pool;
    EXPECT_FALSE(pool.reserve(c.size, c.count)) << c.size << " " << c.count;
    EXPECT_EQ(0, pool.capacity());
    EXPECT_EQ(nullptr, pool.take(1));
  }
}

// The same shape again keeps the storage and the blocks out; another shape
// makes new storage while the blocks of the old one stay valid and still go
// back; a pool gone with a block out lets that block go back too.
TEST(suBlockPool, BlocksOutOutliveANewShapeAndThePool) {
  suBlockPool pool;
  ASSERT_TRUE(pool.reserve(64, 2));
  void* kept = pool.take(64);
  ASSERT_NE(nullptr, kept);
  ASSERT_TRUE(pool.reserve(64, 2));
  EXPECT_EQ(1, pool.inUse());
  ASSERT_TRUE(pool.reserve(32, 5));
  EXPECT_EQ(5, pool.capacity());
  EXPECT_EQ(0, pool.inUse());
  static_cast<char*>(kept)[suBlockPool::prefix] = 7;  // still writable
  suBlockPool::give(kept);
  EXPECT_EQ(0, pool.inUse());

  void* late = nullptr;
  {
    suBlockPool gone;
    ASSERT_TRUE(gone.reserve(64, 1));
    late = gone.take(64);
    ASSERT_NE(nullptr, late);
  }
  suBlockPool::give(late);
}

// Voices and layers made in a pool go back to it on delete, also through a
// base pointer; made without one they come from the heap, as before.
TEST(suBlockPool, PooledObjectsGoBackWhereTheyCameFrom) {
  suBlockPool voices;
  suBlockPool layers;
  ASSERT_TRUE(voices.reserve(sizeof(suToneVoice), 2));
  ASSERT_TRUE(layers.reserve(sizeof(suWaveformVoice), 4));
  suToneVoice* note = new (&voices) suToneVoice();
  ASSERT_NE(nullptr, note);
  EXPECT_EQ(1, voices.inUse());
  note->layers.layerPool = &layers;
  for (int i = 0; i < 3; ++i) {
    suBlockVoice* layer = new (note->layers.layerPool) suWaveformVoice();
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(note->layers.addLayer(layer));
  }
  EXPECT_EQ(3, layers.inUse());
  suSlotItem* asItem = note;
  delete asItem;
  EXPECT_EQ(0, voices.inUse());
  EXPECT_EQ(0, layers.inUse());

  suBlockVoice* loose = new (static_cast<suBlockPool*>(nullptr)) suWaveformVoice();
  ASSERT_NE(nullptr, loose);
  delete loose;
  suToneVoice* plain = new suToneVoice();
  delete plain;
  suToneVoice* quiet = new (std::nothrow) suToneVoice();
  ASSERT_NE(nullptr, quiet);
  delete quiet;
  EXPECT_EQ(0, voices.inUse());

  // A spent pool makes nothing: the object is not constructed.
  suToneVoice* a = new (&voices) suToneVoice();
  suToneVoice* b = new (&voices) suToneVoice();
  EXPECT_EQ(nullptr, new (&voices) suToneVoice());
  EXPECT_EQ(1, voices.refused());
  delete a;
  delete b;
}

// A note keeps at most suLayerGroup::capacity layers; one beyond is
// refused and given back at once.
TEST(suBlockPool, ALayerSetBeyondItsCapacityRefusesTheLayer) {
  suBlockPool layers;
  ASSERT_TRUE(layers.reserve(sizeof(suWaveformVoice), suLayerGroup::capacity + 4));
  suLayerSet set;
  for (int i = 0; i < suLayerGroup::capacity; ++i) EXPECT_TRUE(set.addLayer(new (&layers) suWaveformVoice())) << i;
  EXPECT_FALSE(set.addLayer(new (&layers) suWaveformVoice()));
  EXPECT_EQ((size_t)suLayerGroup::capacity, set.all.size());
  EXPECT_EQ(suLayerGroup::capacity, layers.inUse());
  set.build();
  EXPECT_EQ((size_t)suLayerGroup::capacity, set.groups[0].layers.size());
  set.clear();
  EXPECT_EQ(0, layers.inUse());
}

}  // namespace
