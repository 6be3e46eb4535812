#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "waveBuffer.h"
#include "waveRef.h"

// A ring of 16-bit mono frames 1, 2, ... n over a vector the test owns, so
// each frame's value names where it came from.
struct RingOf16 {
  std::vector<int16_t> frames;
  waveRef ring;
  explicit RingOf16(int n, int code = 2) : frames(static_cast<size_t>(n)) {
    for (int i = 0; i < n; ++i) frames[i] = static_cast<int16_t>(i + 1);
    ring.set(frames.data(), n, 44100.0, code);
  }
};

typedef std::vector<std::pair<int, int>> ChunkList;  // (first index, frames)

static ChunkList walkChunks(waveRef& ring, uint8_t* first, int32_t firstFrames) {
  ChunkList got;
  int32_t n = firstFrames;
  for (uint8_t* p = first; p; p = ring.nextChunk(n)) {
    got.push_back({static_cast<int>((p - ring.data) / ring.bytesPerFrame), n});
    if (got.size() > 10) break;
  }
  EXPECT_EQ(n, 0) << "the end of a walk reports no frames";
  return got;
}

TEST(waveRef, ChunkWalksWrapAtTheEndOfTheRing) {
  struct Case {
    int start, count;
    ChunkList chunks;
    int cursorAfter;
  };
  const Case cases[] = {
      {8, 5, {{8, 2}, {0, 3}}, 3},
      {3, 4, {{3, 4}}, 7},
      {0, 10, {{0, 10}}, 0},
      {8, 2, {{8, 2}}, 0},  // ending on the last frame leaves the cursor on the first
      {-3, 2, {{7, 2}}, 9},
      {23, 8, {{3, 7}, {0, 1}}, 1},
      {5, 25, {{5, 5}, {0, 10}, {0, 10}}, 0},  // longer than the ring: wraps again
      {4, 0, {}, 4},
      {4, -5, {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " count " << c.count);
    RingOf16 r(10);
    int32_t n = -1;
    uint8_t* first = r.ring.beginChunks(c.start, c.count, n);
    EXPECT_EQ(walkChunks(r.ring, first, n), c.chunks);
    EXPECT_EQ(r.ring.cursorPos(), c.cursorAfter);
    EXPECT_EQ(r.ring.remaining, 0);
  }

  // From the cursor, and a walk left alone by the copies in between.
  RingOf16 r(10);
  r.ring.seek(6);
  int32_t n = 0;
  uint8_t* first = r.ring.beginChunksHere(6, n);
  const int16_t v[2] = {70, 80};
  EXPECT_TRUE(r.ring.write(v, 2));
  int16_t back[3];
  EXPECT_TRUE(r.ring.read(back, 3));
  EXPECT_EQ(walkChunks(r.ring, first, n), (ChunkList{{6, 4}, {0, 2}}));
  EXPECT_EQ(r.ring.cursorPos(), 2);
}

TEST(waveRef, AnEmptyRingDeliversNothing) {
  std::vector<int16_t> block(10, 5);
  waveRef views[3];
  views[1].set(nullptr, 10, 44100.0, 2);    // no data
  views[2].set(block.data(), 0, 44100.0, 2);  // no frames
  for (waveRef& ring : views) {
    EXPECT_EQ(ring.frames, 0);
    EXPECT_EQ(ring.data, nullptr);
    int32_t n = -1;
    EXPECT_EQ(ring.beginChunks(0, 5, n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ring.remaining, 0);
    EXPECT_EQ(ring.nextChunk(n), nullptr);
    EXPECT_EQ(ring.framePtr(0), nullptr);
    EXPECT_EQ(ring.wrap(-3), 0);
    EXPECT_EQ(ring.wrap(23), 0);
    EXPECT_TRUE(ring.advance(7));
    EXPECT_EQ(ring.cursorPos(), 0);
    EXPECT_EQ(ring.distanceFromCursor(4), 0);
    int16_t out[5] = {9, 9, 9, 9, 9};
    EXPECT_TRUE(ring.read(out, 5));
    EXPECT_TRUE(ring.write(out, 5));
    EXPECT_TRUE(ring.fill(0, 5, 0.5));
    EXPECT_TRUE(ring.normalize(0, 5, 1.0));
    EXPECT_TRUE(ring.removeRange(0, 5));
    double hi = 1, lo = 1;
    ring.minMaxBetween(hi, lo, 0, 9, 10);
    EXPECT_EQ(hi, 0.0);
    EXPECT_EQ(lo, 0.0);
  }
  EXPECT_EQ(block, std::vector<int16_t>(10, 5));
}

TEST(waveRef, IndexesWrapIntoTheRing) {
  struct Case {
    int index, wrapped;
  };
  const Case cases[] = {{-3, 7}, {23, 3}, {0, 0}, {9, 9}, {10, 0}, {-10, 0}, {-1, 9},
                        {INT_MAX, 7}, {INT_MIN, 2}};
  RingOf16 r(10);
  for (const Case& c : cases) {
    EXPECT_EQ(r.ring.wrap(c.index), c.wrapped) << c.index;
    EXPECT_TRUE(r.ring.seek(c.index));
    EXPECT_EQ(r.ring.cursorPos(), c.wrapped) << c.index;
  }

  r.ring.seek(7);
  EXPECT_EQ(r.ring.wrapFromCursor(5), 2);
  EXPECT_EQ(r.ring.wrapFromCursor(INT_MAX), 4);
  EXPECT_EQ(r.ring.distanceFromCursor(7), 0);
  EXPECT_EQ(r.ring.distanceFromCursor(9), 2);
  EXPECT_EQ(r.ring.distanceFromCursor(2), 5);   // past the end and round
  EXPECT_EQ(r.ring.distanceFromCursor(-8), 5);  // the same frame
  EXPECT_TRUE(r.ring.advance(-8));
  EXPECT_EQ(r.ring.cursorPos(), 9);
  EXPECT_TRUE(r.ring.advance(INT_MAX));
  EXPECT_EQ(r.ring.cursorPos(), 6);
  EXPECT_TRUE(r.ring.rewind());
  EXPECT_EQ(r.ring.cursorPos(), 0);

  EXPECT_EQ(r.ring.framePtr(0), r.ring.data);
  EXPECT_EQ(r.ring.framePtr(9), r.ring.data + 18);
  EXPECT_EQ(r.ring.framePtr(10), nullptr);
  EXPECT_EQ(r.ring.framePtr(-1), nullptr);
}

TEST(waveRef, SetCopyAndResetKeepTheFormat) {
  waveBuffer buffer(10, 48000.0, 7);
  ASSERT_EQ(buffer.frameCount, 10);
  waveRef ring(buffer);
  EXPECT_EQ(ring.data, buffer.data);
  EXPECT_EQ(ring.frames, 10);
  EXPECT_EQ(ring.sampleRate, 48000.0);
  EXPECT_EQ(ring.typeCode, 7);
  EXPECT_EQ(ring.bytesPerFrame, 4);

  // A copy takes the cursor but not the walk in progress.
  int32_t n = 0;
  ring.beginChunks(8, 5, n);
  waveRef copy;
  EXPECT_TRUE(copy.copyFrom(ring));
  EXPECT_EQ(copy.data, buffer.data);
  EXPECT_EQ(copy.bytesPerFrame, 4);
  EXPECT_EQ(copy.sampleRate, 48000.0);
  EXPECT_EQ(copy.cursorPos(), 0);
  EXPECT_EQ(copy.remaining, 0);
  EXPECT_EQ(ring.remaining, 3);

  // set ends the walk and rewinds.
  std::vector<uint8_t> bytes(30);
  ring.set(bytes.data(), 10, 22050.0, 3);
  EXPECT_EQ(ring.bytesPerFrame, 3);
  EXPECT_EQ(ring.cursorPos(), 0);
  EXPECT_EQ(ring.remaining, 0);
  EXPECT_EQ(ring.nextChunk(n), nullptr);

  EXPECT_TRUE(ring.reset());
  EXPECT_EQ(ring.data, nullptr);
  EXPECT_EQ(ring.frames, 0);
  EXPECT_EQ(ring.sampleRate, 44100.0);
  EXPECT_EQ(ring.typeCode, 0);
  EXPECT_EQ(ring.bytesPerFrame, 0);
}

TEST(waveRef, WriteThenReadAtTheSameCursorAcrossTheEnd) {
  // Raw frames of every size: 8, 16, 24-bit, float, double, mono and stereo.
  for (int code = 1; code <= 10; ++code) {
    SCOPED_TRACE(code);
    waveBuffer buffer(10, 44100.0, code);
    ASSERT_EQ(buffer.frameCount, 10);
    const int bpf = buffer.bytesPerFrame;
    std::memset(buffer.data, 0xEE, static_cast<size_t>(buffer.byteSize));
    waveRef ring(buffer);
    std::vector<uint8_t> source(static_cast<size_t>(6 * bpf));
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i + 1);

    ring.seek(7);
    EXPECT_TRUE(ring.write(source.data(), 6));
    EXPECT_EQ(ring.cursorPos(), 7);
    std::vector<uint8_t> back(source.size());
    EXPECT_TRUE(ring.read(back.data(), 6));
    EXPECT_EQ(ring.cursorPos(), 7);
    EXPECT_EQ(back, source);
    // Frames 7-9 then 0-2 were written; 3-6 were not.
    EXPECT_EQ(std::memcmp(buffer.data + 7 * bpf, source.data(), 3 * bpf), 0);
    EXPECT_EQ(std::memcmp(buffer.data, source.data() + 3 * bpf, 3 * bpf), 0);
    for (int i = 3 * bpf; i < 7 * bpf; ++i) EXPECT_EQ(buffer.data[i], 0xEE);

    // The advancing forms move the cursor past what they copied.
    ring.seek(7);
    ring.readAdvance(back.data(), 6);
    EXPECT_EQ(ring.cursorPos(), 3);
    ring.writeAdvance(source.data(), 6);
    EXPECT_EQ(ring.cursorPos(), 9);
  }

  // More frames than the ring holds: the last ones written win.
  RingOf16 r(4);
  const int16_t v[6] = {11, 12, 13, 14, 15, 16};
  EXPECT_TRUE(r.ring.write(v, 6));
  EXPECT_EQ(r.frames, (std::vector<int16_t>{15, 16, 13, 14}));

  int16_t dummy = 0;
  EXPECT_FALSE(r.ring.write(nullptr, 1));
  EXPECT_FALSE(r.ring.read(nullptr, 1));
  EXPECT_TRUE(r.ring.write(nullptr, 0));
  EXPECT_TRUE(r.ring.read(&dummy, -4));
  EXPECT_EQ(r.frames, (std::vector<int16_t>{15, 16, 13, 14}));
}

TEST(waveRef, ReadStereoGivesBothChannelsAcrossTheEnd) {
  std::vector<int16_t> stereo = {100, -100, 200, -200, 300, -300, 400, -400};
  waveRef ring(stereo.data(), 4, 44100.0, 7);
  ring.seek(2);
  double left[4] = {}, right[4] = {};
  EXPECT_TRUE(ring.readStereo(left, right, 4));
  EXPECT_EQ(ring.cursorPos(), 2);
  const int order[4] = {300, 400, 100, 200};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(left[i], order[i] / 32767.0);
    EXPECT_DOUBLE_EQ(right[i], -order[i] / 32767.0);
  }
  ring.readStereoAdvance(left, right, 3);
  EXPECT_EQ(ring.cursorPos(), 1);

  // A mono ring gives the same value in both blocks.
  RingOf16 r(3);
  r.ring.seek(2);
  EXPECT_TRUE(r.ring.readStereo(left, right, 2));
  EXPECT_DOUBLE_EQ(left[0], 3 / 32767.0);
  EXPECT_DOUBLE_EQ(right[1], 1 / 32767.0);
  EXPECT_FALSE(r.ring.readStereo(left, nullptr, 2));
}

TEST(waveRef, LevelOperationsOverWrappedRanges) {
  // Float frames, so the gains come out exact. Frames 8, 9, 0, 1 hold the
  // range's values; the rest of the ring holds 0.75.
  std::vector<float> f = {-0.5f, 0.25f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.125f, -0.0625f};
  waveRef ring(f.data(), 10, 44100.0, 4);
  EXPECT_EQ(ring.peak(8, 4), 0.5);
  EXPECT_EQ(ring.peak(9, 1), 0.0625);
  EXPECT_EQ(ring.peak(8, 0), 0.0);
  double hi = 0, lo = 0;
  EXPECT_TRUE(ring.minMax(hi, lo, 8, 4, 4));
  EXPECT_EQ(hi, 0.25);
  EXPECT_EQ(lo, -0.5);
  // Either order, kept to the ring: 2 .. 9, then the whole ring.
  ring.minMaxBetween(hi, lo, 9, 2, 10);
  EXPECT_EQ(hi, 0.75);
  EXPECT_EQ(lo, -0.0625);
  ring.minMaxBetween(hi, lo, -5, 50, 10);
  EXPECT_EQ(hi, 0.75);
  EXPECT_EQ(lo, -0.5);

  EXPECT_TRUE(ring.normalize(8, 4, 1.0));
  EXPECT_EQ(f, (std::vector<float>{-1, 0.5f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.25f, -0.125f}));

  // A range longer than the ring changes each frame once.
  EXPECT_TRUE(ring.scale(5, 25, 0.5));
  EXPECT_EQ(f, (std::vector<float>{-0.5f, 0.25f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.125f, -0.0625f}));
  EXPECT_TRUE(ring.fill(9, 13, 0.25));
  EXPECT_EQ(f, std::vector<float>(10, 0.25f));
  EXPECT_TRUE(ring.fill(0, 0, 0.0));
  EXPECT_TRUE(ring.scale(0, -1, 0.0));
  EXPECT_EQ(f, std::vector<float>(10, 0.25f));

  // 16-bit frames go through the same kernels.
  std::vector<int16_t> i16 = {0, 100, -300, 0};
  waveRef ring16(i16.data(), 4, 44100.0, 2);
  EXPECT_DOUBLE_EQ(ring16.peak(1, 2), 300 / 32767.0);
  EXPECT_TRUE(ring16.fill(3, 2, 0.5));
  EXPECT_EQ(i16, (std::vector<int16_t>{16383, 100, -300, 16383}));
}

TEST(waveRef, NormalizeOfASilentRangeFillsZero) {
  // -0.0 is silent but not the bytes of 0.0: the fill shows in the bits.
  std::vector<float> f(6, -0.0f);
  f[2] = 0.5f;
  waveRef ring(f.data(), 6, 44100.0, 4);
  EXPECT_TRUE(ring.normalize(4, 3, 1.0));  // frames 4, 5, 0
  const float plus = 0.0f;
  for (int i : {4, 5, 0}) EXPECT_EQ(std::memcmp(&f[i], &plus, 4), 0) << i;
  EXPECT_TRUE(std::signbit(f[1]));
  EXPECT_EQ(f[2], 0.5f);
  EXPECT_TRUE(ring.normalize(0, 0, 1.0));

  // 8-bit silence is 128 and stays 128.
  std::vector<uint8_t> b = {128, 128, 200, 128};
  waveRef ring8(b.data(), 4, 44100.0, 1);
  EXPECT_TRUE(ring8.normalize(3, 3, 1.0));
  EXPECT_EQ(b, (std::vector<uint8_t>{128, 128, 200, 128}));
}

TEST(waveRef, LevelOperationsLeaveStereoFramesAlone) {
  std::vector<int16_t> f = {1000, -2000, 0, 0, 3000, 4000};
  const std::vector<int16_t> before = f;
  waveRef ring(f.data(), 3, 44100.0, 7);
  double hi = 1, lo = 1;
  EXPECT_TRUE(ring.minMax(hi, lo, 0, 3, 3));
  EXPECT_EQ(hi, 0.0);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(ring.peak(0, 3), 0.0);
  EXPECT_TRUE(ring.scale(0, 3, 2.0));
  EXPECT_TRUE(ring.fill(0, 3, 0.5));
  EXPECT_TRUE(ring.normalize(0, 3, 1.0));
  EXPECT_EQ(f, before);
}

// In a ring filled up to the cursor, the frames after the removed ones
// close up to the cursor and the frames freed before it become silence.
TEST(waveRef, RemoveRangeClosesTheGapUpToTheCursor) {
  struct Case {
    const char* what;
    int cursor, position, count;
    std::vector<int16_t> after;
  };
  const Case cases[] = {
      {"full ring from 0", 0, 2, 3, {1, 2, 6, 7, 8, 9, 10, 0, 0, 0}},
      {"range across the end", 6, 8, 4, {5, 6, 0, 0, 0, 0, 7, 8, 3, 4}},
      {"tail across the end", 4, 7, 2, {3, 4, 0, 0, 5, 6, 7, 10, 1, 2}},
      {"just before the cursor", 5, 3, 2, {1, 2, 3, 0, 0, 6, 7, 8, 9, 10}},
      {"count past the cursor", 3, 1, 50, {1, 0, 0, 4, 5, 6, 7, 8, 9, 10}},
      {"position outside the ring", 3, -9, 1, {1, 3, 0, 4, 5, 6, 7, 8, 9, 10}},
      {"the whole ring", 4, 4, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"nothing", 4, 2, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RingOf16 r(10);
    r.ring.seek(c.cursor);
    EXPECT_TRUE(r.ring.removeRange(c.position, c.count));
    EXPECT_EQ(r.frames, c.after);
    EXPECT_EQ(r.ring.cursorPos(), c.cursor);
  }

  // Stereo frames move but the freed ones keep their values.
  std::vector<int16_t> s = {1, -1, 2, -2, 3, -3, 4, -4};
  waveRef ring(s.data(), 4, 44100.0, 7);
  EXPECT_TRUE(ring.removeRange(1, 1));
  EXPECT_EQ(s, (std::vector<int16_t>{1, -1, 3, -3, 4, -4, 4, -4}));
}

struct ExtractSeen {
  int calls = 0;
  bool gotNull = false;
  int frames = 0, code = 0;
  double rate = 0;
  std::vector<int16_t> values;
  bool answer = true;
};

static bool waveRefTestReceive(void* owner, const waveBuffer* frames) {
  ExtractSeen& seen = *static_cast<ExtractSeen*>(owner);
  ++seen.calls;
  seen.gotNull = frames == nullptr;
  if (frames) {
    seen.frames = frames->frameCount;
    seen.code = frames->typeCode;
    seen.rate = frames->sampleRate;
    const int16_t* v = reinterpret_cast<const int16_t*>(frames->data);
    seen.values.assign(v, v + frames->frameCount);
  }
  return seen.answer;
}

TEST(waveRef, ExtractHandsACopyOfTheRangeToTheReceiver) {
  std::vector<int16_t> f = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  waveRef ring(f.data(), 10, 32000.0, 2);
  ring.seek(5);
  ExtractSeen seen;
  EXPECT_TRUE(ring.extract(&seen, waveRefTestReceive, 8, 4));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.frames, 4);
  EXPECT_EQ(seen.code, 2);
  EXPECT_EQ(seen.rate, 32000.0);
  EXPECT_EQ(seen.values, (std::vector<int16_t>{9, 10, 1, 2}));
  EXPECT_EQ(ring.cursorPos(), 5);

  // Nothing to copy: the receiver hears of it; its answer is the result.
  ExtractSeen none;
  none.answer = false;
  EXPECT_FALSE(ring.extract(&none, waveRefTestReceive, 3, 0));
  EXPECT_EQ(none.calls, 1);
  EXPECT_TRUE(none.gotNull);

  // No block for the copy, or no receiver: false, and nobody is called.
  ExtractSeen failed;
  EXPECT_FALSE(ring.extract(&failed, waveRefTestReceive, 0, INT_MAX));
  EXPECT_EQ(failed.calls, 0);
  EXPECT_FALSE(ring.extract(&failed, nullptr, 0, 4));
}
