#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "waveBuffer.h"
#include "waveFakeDevice.h"
#include "waveIn.h"
#include "waveRecorder.h"

namespace {

// The owner's side of a recording: every data callback with the address
// it was given, every limit callback's reason, and the limit answer.
struct RecOwner {
  struct Piece {
    const void* frames;
    int32_t count;
    double rate;
    int32_t code;
    intptr_t userArg;
  };
  std::vector<Piece> pieces;
  std::vector<int32_t> reasons;
  uint8_t limitAnswer = 1;

  static void onData(const void* frames, int32_t count, double rate, int32_t code, intptr_t user,
                     intptr_t userArg) {
    ((RecOwner*)user)->pieces.push_back(Piece{frames, count, rate, code, userArg});
  }
  static uint8_t onLimit(intptr_t user, intptr_t, int32_t reason) {
    RecOwner* self = (RecOwner*)user;
    self->reasons.push_back(reason);
    return self->limitAnswer;
  }
  void start(waveRecorder& rec, double rate = 44100.0, int32_t code = 2) {
    ASSERT_TRUE(rec.setup(rate, code, onData, onLimit, (intptr_t)this, 77));
  }
};

// Mono 16-bit frames counting on from first (wrapping at 16 bits), so every
// frame shows where it came from after it is stored.
std::vector<int16_t> counting(int32_t first, int32_t n) {
  std::vector<int16_t> v((size_t)n);
  for (int32_t i = 0; i < n; ++i) v[(size_t)i] = (int16_t)(first + i);
  return v;
}

// Feeds n counting frames starting at the frame the recorder expects next.
bool feed(waveRecorder& rec, int32_t n, double rate = 44100.0, int32_t code = 2) {
  std::vector<int16_t> block = counting(rec.recordedFrames, n);
  return rec.onData(block.data(), n, rate, code);
}

// Whether the takes hold the counting frames 0 .. frames - 1 in order.
void expectCounting(const waveRecorder& rec, int32_t frames) {
  int32_t next = 0;
  for (int t = 0; t < rec.takes.count() && next < frames; ++t) {
    const waveBuffer* take = rec.takes.get(t);
    const int16_t* f = (const int16_t*)take->data;
    for (int32_t i = 0; i < take->frameCount && next < frames; ++i, ++next) {
      ASSERT_EQ((int16_t)next, f[i]) << "take " << t << " frame " << i;
    }
  }
  EXPECT_EQ(frames, next);
}

// A take whose block cannot be allocated.
class waveTakeNoMemory : public waveBuffer {
protected:
  uint8_t* newBlock(int32_t) override { return nullptr; }
};

// A recorder whose takes after the first goodTakes fail: their object
// (noObject) or their block.
class waveRecorderNoMemory : public waveRecorder {
public:
  int goodTakes = 0;
  bool noObject = false;

protected:
  waveBuffer* newTake() override {
    if (goodTakes > 0) {
      --goodTakes;
      return waveRecorder::newTake();
    }
    return noObject ? nullptr : new waveTakeNoMemory();
  }
};

// A take that counts its deletions.
struct CountedTake : waveBuffer {
  explicit CountedTake(int* deleted) : deleted(deleted) {}
  ~CountedTake() override { ++*deleted; }
  int* deleted;
};

}  // namespace

TEST(waveRecorder, NewRecorderIsFinishedAndIgnoresBlocks) {
  waveRecorder rec;
  EXPECT_TRUE(rec.finished.load());
  EXPECT_EQ(441000, rec.takeFrames);
  EXPECT_EQ(44100.0, rec.sampleRate);
  EXPECT_EQ(0, rec.typeCode);
  EXPECT_EQ(0, rec.maxFrames);
  EXPECT_TRUE(feed(rec, 100));
  EXPECT_EQ(0, rec.takes.count());
  EXPECT_EQ(0, rec.recordedFrames);
}

TEST(waveRecorder, RefusesABlockOfAnotherFormat) {
  struct Case {
    double rate;
    int32_t code;
  };
  const Case cases[] = {{48000.0, 2}, {44100.0, 7}, {44100.0, 0}, {44099.999, 2}};
  for (const Case& c : cases) {
    waveRecorder rec;
    RecOwner owner;
    owner.start(rec);
    qoTraceCapture log;
    EXPECT_FALSE(feed(rec, 1000, c.rate, c.code)) << c.rate << " " << c.code;
    EXPECT_EQ(1u, log.messages().size());
    EXPECT_EQ(0, rec.recordedFrames);
    EXPECT_EQ(0, rec.offeredFrames);
    EXPECT_EQ(0, rec.takes.count());
    EXPECT_TRUE(owner.pieces.empty());
    EXPECT_FALSE(rec.finished.load());
    // The recording goes on with blocks of its own format.
    EXPECT_TRUE(feed(rec, 10));
    EXPECT_EQ(10, rec.recordedFrames);
  }
}

TEST(waveRecorder, FirstBlockMakesATakeInStepsOfTheGrowth) {
  struct Case {
    int32_t frames;
    int32_t takeSize;
  };
  const Case cases[] = {{1, 441000}, {1000, 441000}, {440999, 441000}, {441000, 882000},
                        {500000, 882000}, {882001, 1323000}};
  for (const Case& c : cases) {
    waveRecorder rec;
    RecOwner owner;
    owner.start(rec);
    ASSERT_TRUE(feed(rec, c.frames)) << c.frames;
    ASSERT_EQ(1, rec.takes.count()) << c.frames;
    const waveBuffer* take = rec.takes.get(0);
    EXPECT_EQ(c.takeSize, take->frameCount) << c.frames;
    EXPECT_EQ(44100.0, take->sampleRate);
    EXPECT_EQ(2, take->typeCode);
    EXPECT_EQ(take, rec.currentTake);
    EXPECT_EQ(c.frames, rec.writeFrame);
    EXPECT_EQ(c.frames, rec.recordedFrames);
    EXPECT_EQ(c.frames, rec.offeredFrames);
    EXPECT_EQ(c.takeSize, rec.capacityFrames);
    ASSERT_EQ(1u, owner.pieces.size());
    EXPECT_EQ(take->data, owner.pieces[0].frames);
    EXPECT_EQ(c.frames, owner.pieces[0].count);
    EXPECT_EQ(44100.0, owner.pieces[0].rate);
    EXPECT_EQ(2, owner.pieces[0].code);
    EXPECT_EQ(77, owner.pieces[0].userArg);
    expectCounting(rec, c.frames);
  }
}

TEST(waveRecorder, BlockCrossingTheTakeEndIsSplitOverTwoTakes) {
  waveRecorder rec;
  RecOwner owner;
  owner.start(rec, 48000.0, 7);  // stereo 16-bit: 4 bytes a frame
  std::vector<uint32_t> first(440900), second(200);
  for (uint32_t i = 0; i < 440900; ++i) first[i] = i * 3;
  for (uint32_t i = 0; i < 200; ++i) second[i] = (440900 + i) * 3;
  ASSERT_TRUE(rec.onData(first.data(), 440900, 48000.0, 7));
  ASSERT_TRUE(rec.onData(second.data(), 200, 48000.0, 7));

  ASSERT_EQ(2, rec.takes.count());
  const waveBuffer* one = rec.takes.get(0);
  const waveBuffer* two = rec.takes.get(1);
  EXPECT_EQ(441000, one->frameCount);
  EXPECT_EQ(441000, two->frameCount);
  EXPECT_EQ(two, rec.currentTake);
  EXPECT_EQ(100, rec.writeFrame);
  EXPECT_EQ(441100, rec.recordedFrames);
  EXPECT_EQ(441100, rec.offeredFrames);
  EXPECT_EQ(882000, rec.capacityFrames);
  // One call for the first block, two for the second.
  ASSERT_EQ(3u, owner.pieces.size());
  EXPECT_EQ(one->data + 440900 * 4, owner.pieces[1].frames);
  EXPECT_EQ(100, owner.pieces[1].count);
  EXPECT_EQ(two->data, owner.pieces[2].frames);
  EXPECT_EQ(100, owner.pieces[2].count);
  const uint32_t* a = (const uint32_t*)one->data;
  const uint32_t* b = (const uint32_t*)two->data;
  EXPECT_EQ(first[440899], a[440899]);
  for (uint32_t i = 0; i < 100; ++i) {
    ASSERT_EQ((440900 + i) * 3, a[440900 + i]) << i;
    ASSERT_EQ((441000 + i) * 3, b[i]) << i;
  }
}

TEST(waveRecorder, LongRecordingFillsEveryTakeButTheLast) {
  waveRecorder rec;
  RecOwner owner;
  owner.start(rec);
  int32_t total = 0;
  for (int i = 0; i < 300; ++i) {
    const int32_t n = 1000 + i * 37;  // sizes that never divide the take
    ASSERT_TRUE(feed(rec, n));
    total += n;
  }
  EXPECT_EQ(total, rec.recordedFrames);
  ASSERT_EQ((total - 1) / 441000 + 1, rec.takes.count());
  for (int t = 0; t < rec.takes.count(); ++t) EXPECT_EQ(441000, rec.takes.get(t)->frameCount);
  EXPECT_EQ(total - (rec.takes.count() - 1) * 441000, rec.writeFrame);
  int32_t reported = 0;
  for (const RecOwner::Piece& p : owner.pieces) reported += p.count;
  EXPECT_EQ(total, reported);
  expectCounting(rec, total);
}

TEST(waveRecorder, StopEndsTheRecordingAtTheNextBlock) {
  waveRecorder rec;
  RecOwner owner;
  owner.start(rec);
  ASSERT_TRUE(feed(rec, 500));
  EXPECT_TRUE(rec.requestStop());
  EXPECT_TRUE(rec.stopRequested.load());
  EXPECT_FALSE(rec.finished.load());  // not before a block comes

  EXPECT_TRUE(feed(rec, 300));
  EXPECT_TRUE(rec.finished.load());
  EXPECT_FALSE(rec.stopRequested.load());
  EXPECT_EQ(std::vector<int32_t>{0}, owner.reasons);
  EXPECT_EQ(500, rec.recordedFrames);
  EXPECT_EQ(1u, owner.pieces.size());

  // Later blocks are ignored and nothing is reported again.
  EXPECT_TRUE(feed(rec, 300));
  EXPECT_TRUE(feed(rec, 300, 8000.0, 9));
  EXPECT_EQ(500, rec.recordedFrames);
  EXPECT_EQ(1u, owner.pieces.size());
  EXPECT_EQ(1u, owner.reasons.size());
  // The take stays for the owner to read.
  ASSERT_EQ(1, rec.takes.count());
  expectCounting(rec, 500);
}

TEST(waveRecorder, LimitCallbackDecidesAtTheMaximum) {
  // Blocks of 300 frames with a maximum of 1000: the fourth block crosses
  // it and is stored whole; the question comes for every block after.
  struct Case {
    uint8_t answer;
    int32_t stored;
    size_t questions;
  };
  const Case cases[] = {{1, 1200, 3}, {0, 2100, 3}, {2, 2100, 3}};
  for (const Case& c : cases) {
    waveRecorder rec;
    RecOwner owner;
    owner.limitAnswer = c.answer;
    ASSERT_TRUE(rec.setMaxFrames(1000));
    owner.start(rec);
    EXPECT_EQ(1000, rec.maxFrames);  // setup keeps the limit
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(feed(rec, 300)) << i;
    EXPECT_EQ(c.stored, rec.recordedFrames) << (int)c.answer;
    EXPECT_EQ(c.stored, rec.offeredFrames);
    EXPECT_EQ(std::vector<int32_t>(c.questions, 1), owner.reasons) << (int)c.answer;
    EXPECT_FALSE(rec.finished.load());
    expectCounting(rec, c.stored);
  }
}

TEST(waveRecorder, NoLimitAndRemovedLimitNeverAsk) {
  waveRecorder rec;
  RecOwner owner;
  rec.setMaxFrames(100);
  owner.start(rec);
  ASSERT_TRUE(feed(rec, 150));
  ASSERT_TRUE(rec.setMaxFrames(0));
  ASSERT_TRUE(feed(rec, 150));
  EXPECT_EQ(300, rec.recordedFrames);
  EXPECT_TRUE(owner.reasons.empty());
}

TEST(waveRecorder, FailedTakeEndsTheRecordingWithItsFramesKept) {
  struct Case {
    const char* name;
    int goodTakes;
    bool noObject;
    int32_t before;   // frames stored before the failing block
    int32_t block;    // the failing block
    int32_t kept;     // frames the recording keeps
  };
  const Case cases[] = {
      {"second take's block", 1, false, 440900, 200, 441000},
      {"second take's object", 1, true, 440900, 200, 441000},
      {"take full to its end", 1, false, 441000, 50, 441000},
      {"first take's block", 0, false, 0, 1000, 0},
  };
  for (const Case& c : cases) {
    waveRecorderNoMemory rec;
    rec.goodTakes = c.goodTakes;
    rec.noObject = c.noObject;
    RecOwner owner;
    owner.start(rec);
    // The first block makes a take of 441000 frames, the second fills it.
    if (c.before > 0) {
      ASSERT_TRUE(feed(rec, 1000)) << c.name;
      ASSERT_TRUE(feed(rec, c.before - 1000)) << c.name;
    }
    const size_t piecesBefore = owner.pieces.size();
    qoTraceCapture log;
    EXPECT_FALSE(feed(rec, c.block)) << c.name;
    EXPECT_FALSE(log.messages().empty()) << c.name;
    EXPECT_TRUE(rec.finished.load()) << c.name;
    EXPECT_EQ(std::vector<int32_t>{0}, owner.reasons) << c.name;
    EXPECT_EQ(c.kept, rec.recordedFrames) << c.name;
    EXPECT_EQ(c.kept, rec.offeredFrames) << c.name;
    EXPECT_EQ(c.kept > 0 ? 1 : 0, rec.takes.count()) << c.name;
    // The frames that fitted the full take were stored and reported.
    int32_t reported = 0;
    for (size_t i = piecesBefore; i < owner.pieces.size(); ++i) reported += owner.pieces[i].count;
    EXPECT_EQ(c.kept - c.before, reported) << c.name;
    expectCounting(rec, c.kept);
    // Later blocks are ignored.
    EXPECT_TRUE(feed(rec, 100));
    EXPECT_EQ(c.kept, rec.recordedFrames);
    EXPECT_EQ(1u, owner.reasons.size());
  }
}

TEST(waveRecorder, BlocksWithoutFramesOrDataStoreNothing) {
  waveRecorder rec;
  RecOwner owner;
  owner.start(rec);
  EXPECT_TRUE(rec.onData(nullptr, 0, 44100.0, 2));
  EXPECT_TRUE(rec.onData(nullptr, -5, 44100.0, 2));
  qoTraceCapture log;
  EXPECT_FALSE(rec.onData(nullptr, 10, 44100.0, 2));
  EXPECT_EQ(1u, log.messages().size());
  EXPECT_EQ(0, rec.takes.count());
  EXPECT_EQ(0, rec.recordedFrames);
  EXPECT_TRUE(owner.pieces.empty());
  EXPECT_FALSE(rec.finished.load());
}

TEST(waveRecorder, SetupAndResetStartAfresh) {
  waveRecorder rec;
  RecOwner owner;
  rec.setMaxFrames(5000);
  owner.start(rec, 22050.0, 7);
  std::vector<uint32_t> block(1000, 0x12345678u);
  ASSERT_TRUE(rec.onData(block.data(), 1000, 22050.0, 7));
  rec.requestStop();

  ASSERT_TRUE(rec.reset());
  EXPECT_TRUE(rec.finished.load());
  EXPECT_FALSE(rec.stopRequested.load());
  EXPECT_EQ(0, rec.takes.count());
  EXPECT_EQ(nullptr, rec.currentTake);
  EXPECT_EQ(0, rec.recordedFrames);
  EXPECT_EQ(0, rec.capacityFrames);
  EXPECT_EQ(0, rec.writeFrame);
  EXPECT_EQ(nullptr, rec.dataCallback);
  EXPECT_EQ(nullptr, rec.limitCallback);
  EXPECT_EQ(0, rec.user);
  EXPECT_EQ(0, rec.userArg);
  // The format and the limit stay.
  EXPECT_EQ(22050.0, rec.sampleRate);
  EXPECT_EQ(7, rec.typeCode);
  EXPECT_EQ(5000, rec.maxFrames);

  // A stop requested before setup does not end the new recording.
  rec.requestStop();
  owner.start(rec, 22050.0, 7);
  ASSERT_TRUE(rec.onData(block.data(), 1000, 22050.0, 7));
  EXPECT_FALSE(rec.finished.load());
  EXPECT_EQ(1000, rec.recordedFrames);
}

TEST(waveRecorder, CopyFromTakesFieldsAndOwnCopiesOfTheTakes) {
  waveRecorder rec;
  RecOwner owner;
  rec.setMaxFrames(900000);
  owner.start(rec);
  ASSERT_TRUE(feed(rec, 440900));
  ASSERT_TRUE(feed(rec, 200));

  waveRecorder copy;
  RecOwner other;
  other.start(copy, 8000.0, 1);
  ASSERT_TRUE(copy.onData("abc", 3, 8000.0, 1));  // replaced by the copy
  ASSERT_TRUE(copy.copyFrom(rec));
  EXPECT_FALSE(copy.finished.load());
  EXPECT_EQ(rec.takeFrames, copy.takeFrames);
  EXPECT_EQ(441100, copy.recordedFrames);
  EXPECT_EQ(441100, copy.offeredFrames);
  EXPECT_EQ(882000, copy.capacityFrames);
  EXPECT_EQ(100, copy.writeFrame);
  EXPECT_EQ(44100.0, copy.sampleRate);
  EXPECT_EQ(2, copy.typeCode);
  EXPECT_EQ(900000, copy.maxFrames);
  EXPECT_EQ((intptr_t)&owner, copy.user);
  EXPECT_EQ(77, copy.userArg);
  EXPECT_EQ(rec.dataCallback, copy.dataCallback);
  EXPECT_EQ(rec.limitCallback, copy.limitCallback);
  ASSERT_EQ(2, copy.takes.count());
  for (int t = 0; t < 2; ++t) {
    const waveBuffer* mine = copy.takes.get(t);
    const waveBuffer* theirs = rec.takes.get(t);
    EXPECT_NE(theirs, mine);
    EXPECT_NE(theirs->data, mine->data);
    EXPECT_EQ(theirs->frameCount, mine->frameCount);
    EXPECT_EQ(theirs->typeCode, mine->typeCode);
  }
  EXPECT_EQ(copy.takes.get(1), copy.currentTake);
  expectCounting(copy, 441100);

  // The copy records on into its own take; the original stays as it was.
  ASSERT_TRUE(feed(copy, 50));
  EXPECT_EQ(441150, copy.recordedFrames);
  EXPECT_EQ(441100, rec.recordedFrames);
  expectCounting(copy, 441150);
  EXPECT_EQ(copy.takes.get(1)->data + 100 * 2, owner.pieces.back().frames);
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(2, copy.takes.count());
}

TEST(waveRecorder, TakeListOwnsAndDeletesItsTakes) {
  int deleted = 0;
  {
    waveRecorder rec;
    waveBuffer* a = new CountedTake(&deleted);
    waveBuffer* b = new CountedTake(&deleted);
    waveBuffer* c = new CountedTake(&deleted);
    EXPECT_EQ(a, rec.append(a));
    EXPECT_EQ(b, rec.append(b));
    EXPECT_EQ(c, rec.insertAt(1, c));
    EXPECT_EQ(nullptr, rec.append(nullptr));
    {
      qoTraceCapture log;
      EXPECT_EQ(nullptr, rec.insertAt(4, new CountedTake(&deleted)));
      EXPECT_EQ(nullptr, rec.insertAt(-1, new CountedTake(&deleted)));
      EXPECT_EQ(2u, log.messages().size());
    }
    EXPECT_EQ(2, deleted);  // a take that cannot be placed is not leaked
    EXPECT_EQ(a, rec.at(0));
    EXPECT_EQ(c, rec.at(1));
    EXPECT_EQ(b, rec.at(2));
    EXPECT_EQ(nullptr, rec.at(3));
    EXPECT_EQ(nullptr, rec.at(-1));
    EXPECT_EQ(1, rec.indexOf(c));
    EXPECT_EQ(-1, rec.indexOf(nullptr));

    EXPECT_TRUE(rec.deleteAt(1));
    EXPECT_EQ(3, deleted);
    EXPECT_FALSE(rec.deleteAt(2));
    EXPECT_FALSE(rec.deleteAt(-1));
    EXPECT_FALSE(rec.deleteTake(c));
    EXPECT_TRUE(rec.deleteTake(a));
    EXPECT_EQ(4, deleted);
    EXPECT_EQ(b, rec.at(0));
  }
  EXPECT_EQ(5, deleted);  // the destructor deletes the rest
}

TEST(waveRecorder, DeletingTheCurrentTakeStartsANewOne) {
  waveRecorder rec;
  RecOwner owner;
  owner.start(rec);
  ASSERT_TRUE(feed(rec, 1000));
  ASSERT_TRUE(rec.deleteTake(rec.currentTake));
  EXPECT_EQ(nullptr, rec.currentTake);
  std::vector<int16_t> block = counting(0, 300);
  ASSERT_TRUE(rec.onData(block.data(), 300, 44100.0, 2));
  ASSERT_EQ(1, rec.takes.count());
  EXPECT_EQ(rec.takes.get(0), rec.currentTake);
  EXPECT_EQ(300, rec.writeFrame);
  expectCounting(rec, 300);
}

// The stop comes from one thread while another delivers blocks: every
// block stored before the stop is whole and in order, the end is reported
// once, and nothing is stored after it.
TEST(waveRecorder, StopFromAnotherThreadWhileBlocksArrive) {
  struct Shared {
    std::atomic<int32_t> reported{0};
    std::atomic<int> ends{0};
    std::atomic<int> otherReasons{0};
    static void onData(const void*, int32_t count, double, int32_t, intptr_t user, intptr_t) {
      ((Shared*)user)->reported.fetch_add(count);
    }
    static uint8_t onLimit(intptr_t user, intptr_t, int32_t reason) {
      Shared* self = (Shared*)user;
      (reason == 0 ? self->ends : self->otherReasons).fetch_add(1);
      return 1;
    }
  };
  for (int round = 0; round < 5; ++round) {
    waveRecorder rec;
    Shared shared;
    ASSERT_TRUE(rec.setup(44100.0, 2, Shared::onData, Shared::onLimit, (intptr_t)&shared, 0));
    // The capture thread only counts; the checks run on this thread.
    std::atomic<int> refused{0};
    std::atomic<bool> gaveUp{false};
    std::thread capture([&] {
      int32_t next = 0;
      int ignored = 0;
      for (int i = 0; i < 200000; ++i) {
        const int32_t n = 256 + (i % 7) * 61;
        std::vector<int16_t> block = counting(next, n);
        const bool wasFinished = rec.finished.load();
        if (!rec.onData(block.data(), n, 44100.0, 2)) ++refused;
        if (wasFinished) {
          if (++ignored >= 3) return;
        } else if (!rec.finished.load()) {
          next += n;
        }
      }
      gaveUp = true;
    });
    // Let the recording get past a take's end before the stop.
    while (shared.reported.load() < 441000 + round * 20000 && !gaveUp.load()) std::this_thread::yield();
    std::thread stopper([&] { rec.requestStop(); });
    stopper.join();
    capture.join();
    ASSERT_FALSE(gaveUp.load());
    EXPECT_EQ(0, refused.load());
    EXPECT_TRUE(rec.finished.load());
    EXPECT_EQ(1, shared.ends.load());
    EXPECT_EQ(0, shared.otherReasons.load());
    EXPECT_EQ(shared.reported.load(), rec.recordedFrames);
    EXPECT_GE(rec.takes.count(), 2);
    expectCounting(rec, rec.recordedFrames);
  }
}

// Captured blocks from the wave-input device's callback thread, handed on
// by its owner as the sound source's recording does, land in the takes in
// order; a stop from the interface thread ends the recording at the next.
TEST(waveRecorder, RecordsWhatTheInputDeviceCaptures) {
  struct Owner {
    waveRecorder rec;
    std::atomic<int> captured{0};
    static int capture(void* user, void* buffer, int frames, double rate, int type) {
      Owner* self = (Owner*)user;
      self->rec.onData(buffer, frames, rate, type);
      ++self->captured;
      return 0;
    }
    static int phase(void*, int) { return 0; }
  };
  qoTestClock clock;
  waveFakeDevice fake(0, 1);
  Owner owner;
  RecOwner events;
  waveIn in;
  waveFormat format;
  format.setFrames(50000);  // blocks that cross the first take's end
  ASSERT_TRUE(in.open(0, format, Owner::capture, Owner::phase, &owner));
  events.start(owner.rec, 44100.0, format.typeCode);
  ASSERT_TRUE(in.start());
  ASSERT_EQ(10, fake.record(10));
  owner.rec.requestStop();
  ASSERT_EQ(2, fake.record(2));
  qoTestClock::tickEachRead(1);  // the stop waits out the ring by the clock
  EXPECT_TRUE(in.stop());
  in.close();

  EXPECT_EQ(12, owner.captured.load());
  EXPECT_TRUE(owner.rec.finished.load());
  EXPECT_EQ(std::vector<int32_t>{0}, events.reasons);
  EXPECT_EQ(500000, owner.rec.recordedFrames);
  ASSERT_EQ(2, owner.rec.takes.count());
  // The device's running byte signal, whole and in order across the takes.
  unsigned char next = 0;
  int32_t bytes = 0;
  for (int t = 0; t < 2; ++t) {
    const waveBuffer* take = owner.rec.takes.get(t);
    const int32_t n = t == 0 ? take->byteSize : owner.rec.writeFrame * 4;
    for (int32_t i = 0; i < n; ++i, ++bytes) ASSERT_EQ(next++, take->data[i]) << t << " " << i;
  }
  EXPECT_EQ(500000 * 4, bytes);
}
