#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "suCmd.h"
#include "qoRenderThread.h"
#include "suCmdPool.h"
#include "suEventQueue.h"
#include "suSampleKeyNode.h"
#include "suTemperament.h"
#include "suToneVoice.h"

// A record made by its constructor alone: its own code, key 69, the rest 0.
TEST(suCmd, constructorsGiveTheirCodeAndDefaults) {
  EXPECT_EQ(0, suCmd().code);
  EXPECT_EQ(1, suCmdAllOff().code);
  EXPECT_EQ(9, suCmdHoldOff().code);
  suCmdControl c;
  EXPECT_EQ(2, c.code);
  EXPECT_EQ(0, c.frame);
  EXPECT_EQ(0, c.target);
  EXPECT_EQ(0, c.value);
  suCmdParam p;
  EXPECT_EQ(4, p.code);
  EXPECT_EQ(0, p.target + p.id + p.value);
  suCmdKeyControl kc;
  EXPECT_EQ(5, kc.code);
  EXPECT_EQ(69, kc.key);
  EXPECT_EQ(0, kc.target + kc.id + kc.value);
  suCmdKeyParam kp;
  EXPECT_EQ(6, kp.code);
  EXPECT_EQ(69, kp.key);
  EXPECT_EQ(0, kp.target + kp.id + kp.value1 + kp.value2);
  suCmdNoteOff off;
  EXPECT_EQ(7, off.code);
  EXPECT_EQ(69, off.key);
  EXPECT_EQ(0, off.target + off.id);
  suCmdNoteOn on;
  EXPECT_EQ(8, on.code);
  EXPECT_EQ(69, on.key);
  EXPECT_EQ(0, on.target + on.variation + on.velocity);
}

TEST(suCmd, doubleSurvivesItsTwoWords) {
  const double values[] = {0.0, 1.0, -1.0, 0.5, 0.123456789, 1e300, -3.5e-310};
  for (double v : values) {
    int32_t lo = 0, hi = 0;
    suCmd::splitDouble(v, lo, hi);
    EXPECT_EQ(v, suCmd::joinDouble(lo, hi)) << v;
  }
  int32_t lo = 0, hi = 0;
  suCmd::splitDouble(1.0, lo, hi);  // 0x3FF0000000000000
  EXPECT_EQ(0, lo);
  EXPECT_EQ(0x3FF00000, hi);
}

namespace {

std::unique_ptr<suCmd> popOne(suEventQueue& q) { return std::unique_ptr<suCmd>(q.pop()); }

}  // namespace

// Every posting makes the record of its code with its arguments in place;
// code 8 takes velocity before variation but stores them the other way.
TEST(suEventQueue, postingsFillTheirRecords) {
  suEventQueue q;
  q.setCapacity(16);
  ASSERT_TRUE(q.postEvent1(11));
  ASSERT_TRUE(q.postEvent2(12, 3, -4));
  ASSERT_TRUE(q.postEvent4(13, 1, 5, 6));
  ASSERT_TRUE(q.postEvent5(14, 2, 60, 7, 8));
  ASSERT_TRUE(q.postEvent6(15, 3, 61, 9, 10, 11));
  ASSERT_TRUE(q.postEvent7(16, 4, 62, 12));
  ASSERT_TRUE(q.postEvent8(17, 5, 63, 100, 3));
  ASSERT_TRUE(q.postEvent9(18));
  ASSERT_EQ(8, q.count());

  const int codes[] = {1, 2, 4, 5, 6, 7, 8, 9};
  std::unique_ptr<suCmd> e[8];
  for (int i = 0; i < 8; ++i) {
    e[i] = popOne(q);
    ASSERT_TRUE(e[i]);
    EXPECT_EQ(codes[i], e[i]->code);
    EXPECT_EQ(11 + i, e[i]->frame);
  }
  suCmdControl* c = dynamic_cast<suCmdControl*>(e[1].get());
  ASSERT_TRUE(c);
  EXPECT_EQ(3, c->target);
  EXPECT_EQ(-4, c->value);
  suCmdParam* p = dynamic_cast<suCmdParam*>(e[2].get());
  ASSERT_TRUE(p);
  EXPECT_EQ(1, p->target);
  EXPECT_EQ(5, p->id);
  EXPECT_EQ(6, p->value);
  suCmdKeyControl* kc = dynamic_cast<suCmdKeyControl*>(e[3].get());
  ASSERT_TRUE(kc);
  EXPECT_EQ(2, kc->target);
  EXPECT_EQ(60, kc->key);
  EXPECT_EQ(7, kc->id);
  EXPECT_EQ(8, kc->value);
  suCmdKeyParam* kp = dynamic_cast<suCmdKeyParam*>(e[4].get());
  ASSERT_TRUE(kp);
  EXPECT_EQ(3, kp->target);
  EXPECT_EQ(61, kp->key);
  EXPECT_EQ(9, kp->id);
  EXPECT_EQ(10, kp->value1);
  EXPECT_EQ(11, kp->value2);
  suCmdNoteOff* off = dynamic_cast<suCmdNoteOff*>(e[5].get());
  ASSERT_TRUE(off);
  EXPECT_EQ(4, off->target);
  EXPECT_EQ(62, off->key);
  EXPECT_EQ(12, off->id);
  suCmdNoteOn* on = dynamic_cast<suCmdNoteOn*>(e[6].get());
  ASSERT_TRUE(on);
  EXPECT_EQ(5, on->target);
  EXPECT_EQ(63, on->key);
  EXPECT_EQ(100, on->velocity);
  EXPECT_EQ(3, on->variation);
  EXPECT_TRUE(dynamic_cast<suCmdAllOff*>(e[0].get()));
  EXPECT_TRUE(dynamic_cast<suCmdHoldOff*>(e[7].get()));
}

TEST(suEventQueue, parameterDoubleTravelsInTheTwoWords) {
  suEventQueue q;
  q.setCapacity(4);
  int32_t lo = 0, hi = 0;
  suCmd::splitDouble(0.8125, lo, hi);
  ASSERT_TRUE(q.postEvent4(0, 1, lo, hi));
  suCmd::splitDouble(-0.25, lo, hi);
  ASSERT_TRUE(q.postEvent6(0, 1, 60, 2, lo, hi));
  std::unique_ptr<suCmd> a = popOne(q), b = popOne(q);
  EXPECT_EQ(0.8125, static_cast<suCmdParam*>(a.get())->doubleValue());
  EXPECT_EQ(-0.25, static_cast<suCmdKeyParam*>(b.get())->doubleValue());
}

// A full queue answers false for every posting; a queue without slots too.
TEST(suEventQueue, fullOrUnsizedQueueRefusesPostings) {
  suEventQueue q;
  EXPECT_FALSE(q.postEvent1(0));
  q.setCapacity(1024);
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(q.postEvent7(i, 0, 60, 0)) << i;
  EXPECT_FALSE(q.postEvent1(0));
  EXPECT_FALSE(q.postEvent2(0, 0, 0));
  EXPECT_FALSE(q.postEvent4(0, 0, 0, 0));
  EXPECT_FALSE(q.postEvent5(0, 0, 0, 0, 0));
  EXPECT_FALSE(q.postEvent6(0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(q.postEvent7(0, 0, 0, 0));
  EXPECT_FALSE(q.postEvent8(0, 0, 0, 0, 0));
  EXPECT_FALSE(q.postEvent9(0));
  EXPECT_EQ(1023, q.count());
  // dropAll empties it and keeps the slots.
  q.dropAll();
  EXPECT_EQ(0, q.count());
  EXPECT_TRUE(q.postEvent9(5));
}

namespace {

// What a player does with the note records, on real voices: code 8 fades a
// note still sounding on its key over 100 ms and starts a new one at the
// key's tuned pitch with velocity / 127 as its gain; code 7 releases it.
struct eqNotePlayer {
  suSampleKeyNode node;
  suTemperament tuning;
  std::unique_ptr<suToneVoice> sounding;
  std::vector<std::unique_ptr<suToneVoice>> releasing;

  eqNotePlayer() {
    node.samples.allocate(1000);
    for (int i = 0; i < 1000; ++i) node.samples.data[i] = std::sin(2.0 * 3.14159265358979323846 * i / 100.0);
    node.setPitch(441.0);
    node.loopLength = 1000;
    node.finish();
  }
  void execute(const suCmd& record) {
    if (record.code == 8) {
      const suCmdNoteOn& on = static_cast<const suCmdNoteOn&>(record);
      if (sounding) {
        sounding->seek(100.0);
        releasing.push_back(std::move(sounding));
      }
      sounding.reset(new suToneVoice());
      sounding->referencePitch = tuning.noteFrequency(on.key);
      sounding->gain1 = on.velocity / 127.0;
      node.prepare(sounding.get(), nullptr);
      sounding->layers.build();
      sounding->prepare();
    } else if (record.code == 7 && sounding) {
      sounding->restart();
      releasing.push_back(std::move(sounding));
    }
  }
  void render(double* block, int count) {
    if (sounding) sounding->renderA(block, count);
    for (std::unique_ptr<suToneVoice>& v : releasing) v->renderB(block, count);
  }
};

double eqPeak(const std::vector<double>& s, size_t from, size_t to) {
  double most = 0.0;
  for (size_t i = from; i < to; ++i) most = std::max(most, std::fabs(s[i]));
  return most;
}

}  // namespace

// Note records taken from the queue start, fade and release real voices at
// the frames they carry.
TEST(suEventQueue, noteRecordsDriveToneVoices) {
  suEventQueue q;
  q.setCapacity(8);
  ASSERT_TRUE(q.postEvent8(0, 0, 69, 127, 0));      // A4 at full velocity
  ASSERT_TRUE(q.postEvent8(4410, 0, 69, 127, 0));   // again: the first fades
  ASSERT_TRUE(q.postEvent7(22050, 0, 69, 0));       // off
  eqNotePlayer player;
  std::vector<double> out(44100, 0.0);
  std::unique_ptr<suCmd> next(q.pop());
  for (int frame = 0; frame < 44100; ++frame) {
    while (next && next->frame == frame) {
      player.execute(*next);
      next.reset(q.pop());
    }
    player.render(&out[frame], 1);
  }
  EXPECT_FALSE(next);
  ASSERT_TRUE(player.releasing.size() == 2u);
  // A4 sounds the 441 Hz loop at 440 Hz, at full level.
  EXPECT_GT(eqPeak(out, 0, 4410), 0.9);
  // The faded note is silent 100 ms after the second start.
  EXPECT_FALSE(player.releasing[0]->isActive());
  // The release of 0.05 s leaves silence from 2205 samples after the off.
  EXPECT_GT(eqPeak(out, 22050, 22050 + 441), 0.1);
  EXPECT_EQ(0.0, eqPeak(out, 22050 + 2206, out.size()));
}

// Deleting through the base must reach each kind's destructor.
static_assert(std::has_virtual_destructor<suCmd>::value, "records are deleted through the base");

// A note-on pushed with velocity 100 and variation 3 keeps variation first
// in the record, and the player reads velocity 100: its voice starts at
// 100 / 127 of full level.
TEST(suEventQueue, noteOnVelocityReachesTheVoice) {
  suEventQueue q;
  q.setCapacity(4);
  ASSERT_TRUE(q.postEvent8(0, 0, 69, 100, 3));
  std::unique_ptr<suCmd> record(q.pop());
  ASSERT_TRUE(record);
  const suCmdNoteOn& on = static_cast<const suCmdNoteOn&>(*record);
  EXPECT_LT(reinterpret_cast<const char*>(&on.variation), reinterpret_cast<const char*>(&on.velocity));
  EXPECT_EQ(3, on.variation);
  EXPECT_EQ(100, on.velocity);
  eqNotePlayer player;
  player.execute(on);
  ASSERT_TRUE(player.sounding);
  EXPECT_DOUBLE_EQ(100.0 / 127.0, player.sounding->gain1);
  std::vector<double> out(4410, 0.0);
  player.render(out.data(), (int)out.size());
  EXPECT_NEAR(100.0 / 127.0, eqPeak(out, 0, out.size()), 0.01);
}


// Every record a posting makes lives in the pool's fixed slots: posting
// and taking events from several threads at once takes no record from the
// heap, and every slot goes back when its record is destroyed.
TEST(suEventQueue, recordsComeFromThePoolOnEveryThread) {
  suCmdPool& pool = suCmdPool::instance();
  const int heapBefore = pool.heapRecords();
  const int inUseBefore = pool.inUse();
  suEventQueue q;
  q.setCapacity(64);
  ASSERT_TRUE(q.postEvent6(1, 2, 60, 3, 4, 5));
  std::unique_ptr<suCmd> one = popOne(q);
  ASSERT_NE(nullptr, one);
  EXPECT_TRUE(pool.owns(one.get()));
  EXPECT_EQ(inUseBefore + 1, pool.inUse());
  one.reset();
  EXPECT_EQ(inUseBefore, pool.inUse());

  const int posters = 3;
  const int each = 20000;
  std::atomic<int> taken(0);
  std::atomic<bool> foreign(false);
  std::thread taker([&] {
    while (taken < posters * each) {
      std::unique_ptr<suCmd> e = popOne(q);
      if (!e) {
        std::this_thread::yield();
        continue;
      }
      if (!pool.owns(e.get())) foreign = true;
      ++taken;
    }
  });
  std::vector<std::thread> threads;
  for (int p = 0; p < posters; ++p) {
    threads.emplace_back([&, p] {
      for (int i = 0; i < each; ++i) {
        // The kinds of different sizes, in turn.
        while (!(i % 3 == 0   ? q.postEvent8(i, p, 60, 100, 0)
                 : i % 3 == 1 ? q.postEvent1(i)
                              : q.postEvent6(i, p, 61, 1, 2, 3)))
          std::this_thread::yield();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  taker.join();
  EXPECT_FALSE(foreign);
  EXPECT_EQ(heapBefore, pool.heapRecords());
  EXPECT_EQ(inUseBefore, pool.inUse());
}

// With every slot in use, a render thread's posting is refused (counted,
// nothing from the heap, nothing queued), while the interface thread still
// gets its record from the heap.
TEST(suEventQueue, aFullPoolRefusesTheRenderThreadAndLendsOthersTheHeap) {
  suCmdPool& pool = suCmdPool::instance();
  const int inUseBefore = pool.inUse();
  std::vector<void*> slots;
  while (pool.inUse() < suCmdPool::slotCount) slots.push_back(pool.take(8));
  pool.takeRefused();
  const int heapBefore = pool.heapRecords();
  suEventQueue q;
  q.setCapacity(8);

  bool posted = true;
  std::thread render([&] {
    qoRenderThread::Scope scope;
    posted = q.postEvent8(0, 1, 60, 100, 0);
  });
  render.join();
  EXPECT_FALSE(posted);
  EXPECT_EQ(0, q.count());
  EXPECT_EQ(heapBefore, pool.heapRecords());
  EXPECT_EQ(1, pool.takeRefused());
  EXPECT_EQ(0, pool.refused());

  ASSERT_TRUE(q.postEvent8(0, 1, 61, 100, 0));
  EXPECT_EQ(heapBefore + 1, pool.heapRecords());
  std::unique_ptr<suCmd> lent = popOne(q);
  ASSERT_NE(nullptr, lent);
  EXPECT_FALSE(pool.owns(lent.get()));
  lent.reset();
  for (void* slot : slots) pool.give(slot);
  EXPECT_EQ(inUseBefore, pool.inUse());
}
