/*
 * Exercises waveBuffer, a block of sample frames with a rate, a type code and a frame size.
 * Setting a format only relabels the buffer; a resize then allocates or keeps the block, and the
 * copy, write, take-over and render request calls work on what the block really holds. Most tests
 * number their frames with fillCounting and read the numbers back with countsOf, so a misplaced
 * frame is visible. Refused calls and failed allocations are checked for leaving the format, the
 * frame count and the bytes as they were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "waveBuffer.h"
#include "waveGuardedBuffer.h"
#include "waveLoopBlock.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"
#include "waveSample.h"

// A buffer whose next allocations can be made to fail.
class waveBufferNoMemory : public waveBuffer {
public:
  // Stays in force until cleared: while it is true every allocation fails, not just the next one.
  bool failNext = false;
  // Counts attempts, failed ones included. Filling a buffer also counts, so a test sets it to 0
  // before the call it watches.
  int allocations = 0;

protected:
  uint8_t* newBlock(int32_t bytes) override {
    ++allocations;
    if (failNext) return nullptr;
    return waveBuffer::newBlock(bytes);
  }
};

// Code 2 (16-bit mono) frames holding 1000 x (i + 1), so every frame is
// recognisable after a copy.
static void fillCounting(waveBuffer& b, int32_t frames, int32_t code = 2) {
  // An ASSERT that fails here ends only this helper, not the calling test.
  waveOpContext ctx;
  ASSERT_TRUE(b.setFormat(22050.0, code));
  ASSERT_TRUE(b.resizeTo(ctx, frames));
  // Values pass full scale from frame 32 on (33 x 1000 is above 32767), so the numbers are
  // distinct only in short buffers. The tests with 100 or 200 frames compare pointers and counts
  // instead.
  for (int32_t i = 0; i < frames; ++i) ASSERT_TRUE(b.writeSample(i, (i + 1) * 1000 / 32767.0));
}

// Reverses fillCounting. Adding 0.5 absorbs the step lost in storing: frame 2 kept as 2999 gives
// 2.999 + 0.5 = 3.499, which is cut to 3.
static std::vector<int> countsOf(const waveBuffer& b) {
  std::vector<int> v;
  for (int32_t i = 0; i < b.frameCount; ++i) {
    v.push_back(static_cast<int>(b.readSample(i) * 32767.0 / 1000.0 + 0.5));
  }
  return v;
}

// A copy and not a view, so a snapshot stays valid after the buffer replaces or frees its block.
static std::vector<uint8_t> bytesOf(const waveBuffer& b) {
  return std::vector<uint8_t>(b.data, b.data + b.byteSize);
}

// Leaves the format out on purpose: an emptied buffer may still have a type code, as it does after
// a resize to 0 frames.
static void expectEmpty(const waveBuffer& b) {
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.frameCount, 0);
  EXPECT_EQ(b.byteSize, 0);
}

TEST(waveBuffer, NewBufferIsEmptyAndCannotResize) {
  waveBuffer b;
  waveOpContext ctx;
  expectEmpty(b);
  EXPECT_EQ(b.sampleRate, 44100.0);
  EXPECT_EQ(b.typeCode, 0);
  EXPECT_EQ(b.bytesPerFrame, 0);
  // Type code 0 gives a frame size of 0, so no number of frames can be turned into a block; the
  // resize answers false.
  EXPECT_FALSE(b.resize(ctx, 10, true, true));
  EXPECT_FALSE(b.clear());
  expectEmpty(b);
}

TEST(waveBuffer, ResizeKeepsZeroesAndFrees) {
  waveBuffer b;
  waveOpContext ctx;
  ASSERT_TRUE(b.setFormat(44100.0, 7));
  ASSERT_TRUE(b.resize(ctx, 10, true, true));
  EXPECT_EQ(b.byteSize, 40);
  EXPECT_EQ(bytesOf(b), std::vector<uint8_t>(40, 0));
  for (int32_t i = 0; i < 10; ++i) b.writeSample(i, 0.5);
  // The third argument keeps the old frames, the fourth silences what is new: frames 0 to 9 stay
  // at 0.5 and 10 to 14 read 0.
  ASSERT_TRUE(b.resize(ctx, 15, true, true));
  EXPECT_EQ(b.frameCount, 15);
  EXPECT_EQ(b.byteSize, 60);
  for (int32_t i = 0; i < 10; ++i) EXPECT_NEAR(b.readSample(i), 0.5, 1e-4) << i;
  for (int32_t i = 10; i < 15; ++i) EXPECT_EQ(b.readSample(i), 0.0) << i;
  // Shrinking keeps the front.
  ASSERT_TRUE(b.resize(ctx, 3, true, false));
  EXPECT_EQ(b.byteSize, 12);
  EXPECT_NEAR(b.readSample(2), 0.5, 1e-4);
  // Zero frames is a valid size: the call succeeds and the block is freed, but the type code stays
  // for a later resize.
  ASSERT_TRUE(b.resize(ctx, 0, true, true));
  expectEmpty(b);
  EXPECT_EQ(b.typeCode, 7);
}

TEST(waveBuffer, EightBitSilenceIsTheMidpoint) {
  waveBuffer b;
  waveOpContext ctx;
  ASSERT_TRUE(b.setFormat(8000.0, 6));
  ASSERT_TRUE(b.resize(ctx, 4, false, true));
  // Code 6 has two unsigned 8-bit channels, so 4 frames are 8 bytes. Zero bytes would be the
  // lowest sample value, not silence.
  EXPECT_EQ(bytesOf(b), std::vector<uint8_t>(8, 0x80));
}

TEST(waveBuffer, FormatChangeWaitsForTheNextResize) {
  waveBuffer b;
  waveOpContext ctx;
  fillCounting(b, 10, 2);
  uint8_t* block = b.data;
  ASSERT_TRUE(b.setFormat(48000.0, 7));
  EXPECT_EQ(b.frameCount, 10);
  // Only bytesPerFrame follows the new code at once. 10 frames of 4 bytes would need 40, yet the
  // block still has its 20, so frameCount x bytesPerFrame must not be used as the block's size
  // here.
  EXPECT_EQ(b.byteSize, 20);
  EXPECT_EQ(b.bytesPerFrame, 4);
  EXPECT_EQ(b.data, block);
  // The same byte size keeps the block as it is.
  ASSERT_TRUE(b.resizeTo(ctx, 5));
  EXPECT_EQ(b.data, block);
  EXPECT_EQ(b.frameCount, 5);
  // Until then every access stays inside the old 20 bytes: frame 5 of the
  // new size would start at byte 20.
  ASSERT_TRUE(b.setFormat(48000.0, 2));
  ASSERT_TRUE(b.setFormat(48000.0, 10));  // 16 bytes a frame
  // 20 bytes hold one whole 16-byte frame. Frame 1 would end at byte 32, so it is refused although
  // frameCount still says 5.
  EXPECT_NE(b.framePtr(0), nullptr);
  EXPECT_EQ(b.framePtr(1), nullptr);
  EXPECT_EQ(b.readSample(1), 0.0);
  EXPECT_FALSE(b.writeSample(2, 1.0));
  EXPECT_TRUE(b.clear());
  // Growing with keep copies no more than the old block held.
  ASSERT_TRUE(b.resize(ctx, 4, true, true));
  EXPECT_EQ(b.byteSize, 64);
}

TEST(waveBuffer, ResizeSeconds) {
  struct Case {
    double rate;
    double seconds;
    int32_t frames;
    bool result;
  } cases[] = {
      {44100.0, 0.5, 22050, true},
      {22050.0, 0.00003, 1, true},
      {22050.0, 0.00002, 0, false},  // rounds to no frames: nothing to clear
      {44100.0, -1.0, 0, false},
      {44100.0, 1e12, 3, false},     // past any frame count: refused, kept
  };
  for (const Case& c : cases) {
    waveBuffer b;
    waveOpContext ctx;
    fillCounting(b, 3, 2);
    b.setFormat(c.rate, 2);
    // The count is seconds x rate rounded: 0.00003 x 22050 = 0.66 gives 1 frame, 0.00002 x 22050 =
    // 0.44 gives 0. False has two outcomes, told apart by frameCount: a length of no frames
    // empties the buffer, one that is too large leaves it with its 3 frames.
    EXPECT_EQ(b.resizeSeconds(ctx, c.seconds), c.result) << c.seconds;
    EXPECT_EQ(b.frameCount, c.frames) << c.seconds;
    if (c.result) {
      EXPECT_EQ(bytesOf(b), std::vector<uint8_t>(c.frames * 2, 0)) << c.seconds;
    }
  }
}

TEST(waveBuffer, SizeBeyondThirtyTwoBitsIsRefused) {
  waveBufferNoMemory b;
  waveOpContext ctx;
  fillCounting(b, 4, 10);
  const std::vector<uint8_t> before = bytesOf(b);
  b.allocations = 0;
  // 268435455 frames of 16 bytes are 4294967280 bytes, which would wrap to -16 in 32 bits. The
  // size has to be checked before newBlock is called, hence the expected 0 allocations.
  EXPECT_FALSE(b.resizeTo(ctx, INT32_MAX / 8));
  EXPECT_EQ(b.allocations, 0);
  EXPECT_EQ(b.frameCount, 4);
  EXPECT_EQ(bytesOf(b), before);
}

TEST(waveBuffer, FailedAllocationChangesNothing) {
  waveBufferNoMemory source;
  fillCounting(source, 6, 2);
  const std::vector<int> want = countsOf(source);
  waveBufferNoMemory other;
  fillCounting(other, 3, 7);
  // Both the code and the rate differ from the source's, so a format taken over before the
  // allocation succeeded would show.
  other.sampleRate = 8000.0;

  struct Op {
    const char* name;
    bool (*run)(waveBuffer& b, const waveBuffer& other);
  } ops[] = {
      {"resize", [](waveBuffer& b, const waveBuffer&) {
         waveOpContext ctx;
         return b.resize(ctx, 9, true, true);
       }},
      {"resizeSeconds", [](waveBuffer& b, const waveBuffer&) {
         waveOpContext ctx;
         return b.resizeSeconds(ctx, 1.0);
       }},
      {"copyRange", [](waveBuffer& b, const waveBuffer& o) {
         waveOpContext ctx;
         return b.copyRange(ctx, o, 0, 2);
       }},
      {"assign", [](waveBuffer& b, const waveBuffer& o) {
         waveOpContext ctx;
         return b.assign(ctx, o);
       }},
      {"copyRange of itself", [](waveBuffer& b, const waveBuffer&) {
         waveOpContext ctx;
         return b.copyRange(ctx, b, 1, 2);
       }},
  };
  // The operations run one after another on the same source, so each must leave it intact for the
  // next. Copying a range of itself is among them because that needs a new block too.
  for (const Op& op : ops) {
    source.failNext = true;
    EXPECT_FALSE(op.run(source, other)) << op.name;
    source.failNext = false;
    EXPECT_EQ(source.typeCode, 2) << op.name;
    EXPECT_EQ(source.sampleRate, 22050.0) << op.name;
    EXPECT_EQ(source.byteSize, 12) << op.name;
    EXPECT_EQ(countsOf(source), want) << op.name;
  }
  // A destination that cannot grow keeps its own format and frames.
  waveOpContext ctx;
  other.failNext = true;
  // Here the destination is the one that allocates, so the failure is set on it and not on the
  // source.
  EXPECT_FALSE(source.copyRangeTo(ctx, other, 0, 6));
  EXPECT_EQ(other.typeCode, 7);
  EXPECT_EQ(other.sampleRate, 8000.0);
  EXPECT_EQ(other.frameCount, 3);
}

TEST(waveBuffer, CopyRangeClipsToTheSource) {
  waveBuffer source;
  fillCounting(source, 5, 2);
  struct Case {
    int32_t start;
    int32_t count;
    std::vector<int> frames;
  } cases[] = {
      {0, 5, {1, 2, 3, 4, 5}},
      {1, 2, {2, 3}},
      {3, 10, {4, 5}},
      {-2, 4, {1, 2}},
      {-3, 100, {1, 2, 3, 4, 5}},
      {5, 1, {}},
      {-5, 3, {}},
      {2, 0, {}},
      {2, -1, {}},
      {INT32_MAX, INT32_MAX, {}},
      {INT32_MIN, INT32_MAX, {}},
      {1, INT32_MAX, {2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    waveBuffer d;
    fillCounting(d, 3, 7);
    waveOpContext ctx;
    // The range is cut to the frames that exist: start -2 with count 4 covers frames -2 to 1,
    // leaving 0 and 1. An empty result still answers true and takes the source's format. INT32_MAX
    // + INT32_MAX would wrap to -2 in 32 bits, so the end cannot be formed that way.
    EXPECT_TRUE(d.copyRange(ctx, source, c.start, c.count)) << c.start << "," << c.count;
    EXPECT_EQ(d.typeCode, 2);
    EXPECT_EQ(d.sampleRate, 22050.0);
    EXPECT_EQ(d.bytesPerFrame, 2);
    EXPECT_EQ(d.byteSize, static_cast<int32_t>(c.frames.size()) * 2);
    EXPECT_EQ(countsOf(d), c.frames) << c.start << "," << c.count;
    if (c.frames.empty()) {
      EXPECT_EQ(d.data, nullptr);
    }
  }
}

TEST(waveBuffer, CopyRangeOfItselfAndCopies) {
  waveOpContext ctx;
  waveBuffer b;
  fillCounting(b, 6, 2);
  // Source and destination are one buffer, so the old block must stay readable until its frames
  // are copied.
  ASSERT_TRUE(b.copyRange(ctx, b, 2, 3));
  EXPECT_EQ(countsOf(b), (std::vector<int>{3, 4, 5}));

  waveBuffer copy(b);
  // Each buffer needs a block of its own; two sharing one would both free it.
  EXPECT_NE(copy.data, b.data);
  EXPECT_EQ(bytesOf(copy), bytesOf(b));
  EXPECT_EQ(copy.sampleRate, 22050.0);
  waveBuffer* c = b.clone();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->data, b.data);
  EXPECT_EQ(bytesOf(*c), bytesOf(b));
  delete c;
  // An empty source gives an empty copy with its format.
  waveBuffer empty;
  // Unlike a resize to 0 frames, assigning an empty buffer also replaces the type code, here with
  // 0.
  ASSERT_TRUE(b.assign(ctx, empty));
  expectEmpty(b);
  EXPECT_EQ(b.typeCode, 0);
  waveBuffer fromEmpty(empty);
  expectEmpty(fromEmpty);

  waveBuffer made(4, 48000.0, 8);
  EXPECT_EQ(made.byteSize, 24);
  EXPECT_EQ(made.sampleRate, 48000.0);
  EXPECT_EQ(made.channels(), 2);
  EXPECT_EQ(made.bits(), 24);
}

TEST(waveBuffer, CopyRangeToRefusesRangesOutside) {
  waveBuffer source;
  fillCounting(source, 5, 2);
  // Where copyRange clips, copyRangeTo refuses: 4 + 2 goes past the 5 frames and nothing is
  // copied. Start 5 with count 0 is still inside and gives an empty buffer in the source's format.
  struct Case {
    int32_t start;
    int32_t count;
    bool result;
  } cases[] = {
      {0, 5, true},   {1, 3, true},  {5, 0, true},  {0, 6, false},
      {-1, 2, false}, {4, 2, false}, {0, -1, false}, {1, INT32_MAX, false},
  };
  for (const Case& c : cases) {
    waveBuffer d;
    fillCounting(d, 3, 7);
    const std::vector<uint8_t> before = bytesOf(d);
    waveOpContext ctx;
    EXPECT_EQ(source.copyRangeTo(ctx, d, c.start, c.count), c.result)
        << c.start << "," << c.count;
    if (c.result) {
      EXPECT_EQ(d.typeCode, 2);
      EXPECT_EQ(d.frameCount, c.count);
      // An empty destination has no block, so its null data is compared as an empty vector.
      EXPECT_EQ(d.data == nullptr ? std::vector<uint8_t>() : bytesOf(d),
                std::vector<uint8_t>(source.data + c.start * 2,
                                     source.data + (c.start + c.count) * 2));
    } else {
      EXPECT_EQ(d.typeCode, 7);
      EXPECT_EQ(bytesOf(d), before);
    }
  }
  // Into itself.
  waveOpContext ctx;
  ASSERT_TRUE(source.copyRangeTo(ctx, source, 3, 2));
  EXPECT_EQ(countsOf(source), (std::vector<int>{4, 5}));
}

TEST(waveBuffer, WriteAtStaysInsideBothBlocks) {
  waveBuffer src;
  fillCounting(src, 3, 2);
  struct Case {
    int32_t start;
    int32_t count;
    bool result;
    std::vector<int> frames;
  } cases[] = {
      {0, 3, true, {1, 2, 3, 14, 15}},     {2, 3, true, {11, 12, 1, 2, 3}},
      {4, 1, true, {11, 12, 13, 14, 1}}, {0, 0, true, {11, 12, 13, 14, 15}},
      {3, 3, false, {11, 12, 13, 14, 15}},   // past this buffer
      {0, 4, false, {11, 12, 13, 14, 15}},   // past the source's block
      {-1, 2, false, {11, 12, 13, 14, 15}},  {1, -1, false, {11, 12, 13, 14, 15}},
      {2, INT32_MAX, false, {11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    waveBuffer b;
    fillCounting(b, 5, 2);
    // Renumbers the destination 11 to 15, to tell its frames from the source's 1 to 3.
    for (int32_t i = 0; i < 5; ++i) b.writeSample(i, (i + 11) * 1000 / 32767.0);
    // The source is read from its first frame, and start applies to the destination only: start 2
    // puts 1, 2, 3 into frames 2 to 4. A range that does not fit either block writes nothing, not
    // even the part that would fit.
    EXPECT_EQ(b.writeAt(src, c.start, c.count), c.result) << c.start << "," << c.count;
    EXPECT_EQ(countsOf(b), c.frames) << c.start << "," << c.count;
  }
}

TEST(waveBuffer, SampleAccessOutsideReadsZeroAndWritesNothing) {
  struct Case {
    int32_t code;
    double value;
    double read;
  } cases[] = {
      {1, 0.5, 0.5}, {2, -0.25, -0.25}, {3, 0.75, 0.75}, {4, 0.125, 0.125}, {5, -0.5, -0.5},
      {6, 0.5, 0.5}, {7, -0.25, -0.25}, {8, 0.75, 0.75}, {9, 0.125, 0.125}, {10, -0.5, -0.5},
  };
  for (const Case& c : cases) {
    waveBuffer b;
    waveOpContext ctx;
    b.setFormat(44100.0, c.code);
    ASSERT_TRUE(b.resize(ctx, 3, false, true));
    const std::vector<uint8_t> silent = bytesOf(b);
    // One below, one past the end, and the extremes, where index x bytesPerFrame would overflow 32
    // bits.
    for (int32_t index : {-1, 3, INT32_MIN, INT32_MAX}) {
      EXPECT_EQ(b.framePtr(index), nullptr) << c.code << "@" << index;
      EXPECT_FALSE(b.writeSample(index, c.value)) << c.code << "@" << index;
      EXPECT_EQ(b.readSample(index), 0.0) << c.code << "@" << index;
    }
    EXPECT_EQ(bytesOf(b), silent) << c.code;
    EXPECT_TRUE(b.writeSample(2, c.value));
    // The tolerance is set by the 8-bit codes, whose step of 1/128 is just under 1/120.
    EXPECT_NEAR(b.readSample(2), c.read, 1.0 / 120) << c.code;
    EXPECT_EQ(b.framePtr(2), b.data + 2 * b.bytesPerFrame);
  }
  waveBuffer empty;
  EXPECT_EQ(empty.readSample(0), 0.0);
  EXPECT_FALSE(empty.writeSample(0, 1.0));
}

TEST(waveBuffer, TakeOverMovesTheBlock) {
  waveOpContext ctx;
  waveBuffer a;
  fillCounting(a, 4, 2);
  uint8_t* block = a.data;
  waveBuffer b;
  fillCounting(b, 2, 7);
  ASSERT_TRUE(b.takeOver(ctx, a));
  EXPECT_EQ(b.data, block);
  EXPECT_EQ(b.typeCode, 2);
  EXPECT_EQ(b.sampleRate, 22050.0);
  EXPECT_EQ(countsOf(b), (std::vector<int>{1, 2, 3, 4}));
  // The giver goes back to the state of a new buffer, so the block has one owner and is freed
  // once.
  expectEmpty(a);
  EXPECT_EQ(a.sampleRate, 44100.0);
  EXPECT_EQ(a.typeCode, 0);
  EXPECT_EQ(a.bytesPerFrame, 0);
  // Taking over itself must do nothing; emptying the giver afterwards would lose the block.
  ASSERT_TRUE(b.takeOver(ctx, b));
  EXPECT_EQ(b.data, block);
}

TEST(waveBuffer, SizesAndWholeness) {
  waveBuffer b;
  fillCounting(b, 5, 8);
  EXPECT_TRUE(b.isWhole(0, 5));
  // Reaching the last frame is not enough: a whole range also starts at frame 0.
  EXPECT_FALSE(b.isWhole(1, 4));
  EXPECT_FALSE(b.isWhole(0, 4));
  EXPECT_EQ(b.byteSizeCapped(), 30);
  EXPECT_EQ(b.bytesFor(2), 12);
  EXPECT_EQ(b.bytesFor(-1), 0);
}

TEST(waveBuffer, RenderRequestForARange) {
  waveBuffer b;
  fillCounting(b, 100, 7);
  struct Row {
    int32_t start, count;
    bool ok;
  } rows[] = {{0, 100, true},  {10, 20, true},  {100, 0, true},  {0, 0, true},
              {-1, 10, false}, {95, 10, false}, {0, 101, false}, {10, -1, false},
              {INT32_MAX, 10, false}};
  for (const Row& r : rows) {
    waveRenderReq req;
    req.useRange = true;
    req.rangeStart = r.start;
    req.rangeCount = r.count;
    // A leftover value, to show that a successful request clears the shortfall of an earlier one.
    req.shortfall = 9;
    EXPECT_EQ(b.fillRenderRequest(req), r.ok) << r.start << " " << r.count;
    if (!r.ok) continue;
    // For a range, data stays at the start of the block and the offset travels in req.start.
    // Adding the offset to data as well would count it twice.
    EXPECT_EQ(req.data, b.data);
    EXPECT_EQ(req.typeCode, 7);
    EXPECT_EQ(req.start, r.start);
    EXPECT_EQ(req.frameCount, r.count);
    EXPECT_EQ(req.shortfall, 0);
    EXPECT_FALSE(req.loop);
  }
  // Neither a range nor a sample: the whole buffer.
  waveRenderReq req;
  ASSERT_TRUE(b.fillRenderRequest(req));
  EXPECT_EQ(req.data, b.data);
  EXPECT_EQ(req.frameCount, 100);
  EXPECT_EQ(req.typeCode, 7);
}

// A sample's region is held to the buffer: frames from its start to its
// end, or to the last frame without an end or with an end past it.
TEST(waveBuffer, RenderRequestForASampleRegion) {
  waveBuffer b;
  fillCounting(b, 200);
  struct Row {
    int32_t start;
    bool hasEnd;
    int32_t end;
    bool ok;
    int32_t frames;
  } rows[] = {{10, true, 19, true, 10},  {10, false, 0, true, 190}, {150, true, 500, true, 50},
              {199, false, 0, true, 1},  {50, true, 40, true, 0},   {200, false, 0, false, 0},
              {-1, true, 10, false, 0}};
  // The end frame is included: 10 to 19 is 10 frames, and from 150 an end of 500 is held to 199,
  // giving 50. An end before the start is accepted with 0 frames, but a start outside the buffer
  // is refused.
  for (const Row& r : rows) {
    waveSample sample;
    sample.startFrame = r.start;
    sample.hasEnd = r.hasEnd;
    sample.endFrame = r.end;
    waveRenderReq req;
    req.sample = &sample;
    EXPECT_EQ(b.fillRenderRequest(req), r.ok) << r.start;
    EXPECT_EQ(req.sampleStart, r.start);
    EXPECT_EQ(req.frameCount, r.frames) << r.start;
    // Unlike a range request, data points at the region's first frame itself, and is null when the
    // request is refused.
    EXPECT_EQ(req.data, r.ok ? b.framePtr(r.start) : nullptr);
    EXPECT_FALSE(req.loop);
  }
}

// With a prepared loop block the request reads the block, in the block's
// own layout, with its loop and the sample's crossfade flag.
TEST(waveBuffer, RenderRequestForAPreparedLoop) {
  waveBuffer b;
  fillCounting(b, 200);
  waveOpContext ctx;
  for (int32_t code : {2, 5}) {
    waveSample sample;
    sample.startFrame = 100;
    sample.endFrame = 199;
    sample.hasEnd = 1;
    sample.loopStart = 150;
    sample.looped = 1;
    sample.crossfadeLoop = code == 5;
    ASSERT_TRUE(b.copyRangeTo(ctx, sample.loopBlock, 100, 100));
    if (code == 5) {
      // A block made before the wave changed its layout.
      ASSERT_TRUE(sample.loopBlock.setFormat(22050, 5));
      // setFormat alone would leave the 200 bytes of the 16-bit copy; the resize makes room for
      // 100 frames of 8 bytes.
      ASSERT_TRUE(sample.loopBlock.resizeTo(ctx, 100));
    }
    // Loop positions count from the block's first frame: 150 - 100 = 50, and frames 150 to 199
    // make a length of 50.
    sample.loopBlock.blockLoopStart = 50;
    sample.loopBlock.blockLoopLength = 50;
    waveRenderReq req;
    req.sample = &sample;
    req.shortfall = 3;
    ASSERT_TRUE(b.fillRenderRequest(req));
    EXPECT_EQ(req.data, sample.loopBlock.data);
    EXPECT_EQ(req.typeCode, code);
    EXPECT_EQ(req.frameCount, 100);
    EXPECT_TRUE(req.loop);
    EXPECT_EQ(req.crossfade, code == 5);
    EXPECT_EQ(req.loopStart, 50);
    EXPECT_EQ(req.loopLength, 50);
    EXPECT_EQ(req.sampleStart, 100);
    EXPECT_EQ(req.shortfall, 0);
  }
}

// A format set without a resize leaves fewer frames in the block than
// frameCount says: a copy takes what the block holds and no byte behind it.
TEST(waveBuffer, CopyOfARelabelledBlockReadsOnlyTheBlock) {
  waveGuardedBuffer b;
  waveOpContext ctx;
  ASSERT_TRUE(b.setFormat(44100.0, 2));
  ASSERT_TRUE(b.resizeTo(ctx, 10));
  for (int32_t i = 0; i < 10; ++i) ASSERT_TRUE(b.writeSample(i, (i + 1) * 1000 / 32767.0));
  const std::vector<uint8_t> held = bytesOf(b);
  ASSERT_TRUE(b.setFormat(44100.0, 7));  // 10 frames counted, 5 held

  waveBuffer whole;
  ASSERT_TRUE(whole.copyRange(ctx, b, 0, 10));
  // The 20 bytes written as code 2 hold 5 frames of 4 bytes, whatever frameCount says.
  EXPECT_EQ(whole.frameCount, 5);
  EXPECT_EQ(bytesOf(whole), held);
  waveBuffer tail;
  // Frames 3 to 9 are inside the counted 10, so the range is accepted, but only 3 and 4 are held;
  // the copy starts at byte 3 x 4 = 12.
  ASSERT_TRUE(b.copyRangeTo(ctx, tail, 3, 7));
  EXPECT_EQ(tail.frameCount, 2);
  EXPECT_EQ(bytesOf(tail), std::vector<uint8_t>(held.begin() + 12, held.end()));
  waveBuffer none;
  // Frame 6 lies behind everything held, so the copy succeeds with no frames and still takes the
  // format.
  ASSERT_TRUE(none.copyRange(ctx, b, 6, 4));
  EXPECT_EQ(none.frameCount, 0);
  EXPECT_EQ(none.typeCode, 7);
}
