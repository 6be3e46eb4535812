/*
 * Runs cuts, joins, fades, loop crossfades and file imports on wave buffers and checks samples,
 * format, return value and refusals. A test fills a buffer, calls one free function and compares
 * the samples read back with a table or a plain recomputation. Special buffers observe the rest:
 * guard bytes reveal writes outside the block, a recording buffer lists the virtual calls in
 * order, and another makes allocations fail on demand. Whether a refusal left things alone is
 * judged by a Snapshot taken after the setup and before the call. The import tests read real files
 * from a temporary folder that must outlive the call.
 */
#include "waveEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../base/core/qoFsTestUtil.h"
#include "pcmKernels.h"
#include "waveAudioFormat.h"
#include "waveBuffer.h"
#include "waveBufferFiles.h"
#include "waveGuardedBuffer.h"
#include "waveImportRequest.h"
#include "waveOpContext.h"
#include "waveRiffResult.h"
#include "waveRiffTestUtil.h"
#include "waveTest16.h"

namespace editTest {

// A derived wave that notes the virtual operations an edit calls on it, as
// the document waves rely on to keep their own state in step.
class waveRecordingBuffer : public waveGuardedBuffer {
public:
  // Filling a buffer can add entries of its own, so tests that fill it first clear this list just
  // before the call they examine.
  std::vector<std::string> calls;

  bool takeOver(waveOpContext& ctx, waveBuffer& other) override {
    // Noted before the work is done, so an operation that the base version calls in turn is listed
    // after this one. The qualified call below runs the base version and does not dispatch back
    // here.
    calls.push_back("takeOver");
    return waveBuffer::takeOver(ctx, other);
  }
  bool replaceData(waveOpContext& ctx, const waveBuffer& source) override {
    calls.push_back("replaceData");
    return waveBuffer::replaceData(ctx, source);
  }
  bool resize(waveOpContext& ctx, int32_t frames, bool keep, bool zeroFill) override {
    // Only the keep flag is told apart in the list; zeroFill is passed on but not recorded.
    calls.push_back(keep ? "resize keep" : "resize");
    return waveBuffer::resize(ctx, frames, keep, zeroFill);
  }
  bool freeData(waveOpContext& ctx) override {
    calls.push_back("freeData");
    return waveBuffer::freeData(ctx);
  }
  bool copyRangeTo(waveOpContext& ctx, waveBuffer& destination, int32_t start,
                   int32_t count) const override {
    // The operation is const but the list has to grow. The cast is valid as long as the buffer
    // itself was not created const, which holds for those in these tests.
    const_cast<waveRecordingBuffer*>(this)->calls.push_back("copyRangeTo");
    return waveBuffer::copyRangeTo(ctx, destination, start, count);
  }
  bool writeAt(const waveBuffer& source, int32_t start, int32_t count) override {
    calls.push_back("writeAt");
    return waveBuffer::writeAt(source, start, count);
  }
};

// A buffer whose allocations fail once failing is set.
class waveNoMemoryBuffer : public waveGuardedBuffer {
public:
  // Set it after the buffer has its content, since filling needs a block too. The block already
  // held is not affected.
  bool failing = false;

protected:
  uint8_t* newBlock(int32_t bytes) override {
    return failing ? nullptr : waveGuardedBuffer::newBlock(bytes);
  }
};

// first, first + 1, ... last.
std::vector<int16_t> run(int first, int last) {
  std::vector<int16_t> v;
  // The counter is an int, so a last of 32767 still ends the loop; a first above last gives an
  // empty vector.
  for (int i = first; i <= last; ++i) v.push_back(static_cast<int16_t>(i));
  return v;
}

// The first vector is taken by value, so the caller's copy is not extended.
std::vector<int16_t> join(std::vector<int16_t> a, const std::vector<int16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Everything a refused edit must leave as it was.
struct Snapshot {
  double rate;
  int32_t code;
  int32_t frames;
  // A copy of the bytes and not their address: a write in place is noticed, while a block moved
  // with equal content still compares equal.
  std::vector<uint8_t> bytes;
  explicit Snapshot(const waveBuffer& b)
      : rate(b.sampleRate), code(b.typeCode), frames(b.frameCount), bytes(waveBlockBytes(b)) {}
  bool operator==(const Snapshot& o) const {
    return rate == o.rate && code == o.code && frames == o.frames && bytes == o.bytes;
  }
};

// Crop keeps the range, remove takes it out; on frames 1 .. 20.
TEST(waveEdit, CropAndRemoveTable) {
  struct Case {
    bool crop;
    int32_t start, count;
    bool result;
    std::vector<int16_t> after;
  };
  // The start has to be an existing frame, 0 to 19, or the edit is refused; the count is cut at
  // the end. Counts of 0 or less succeed in both edits but mean opposite things: crop keeps
  // nothing, remove takes nothing. With INT32_MAX as the count, start + count does not fit in 32
  // bits, so the cut must not rest on that sum.
  const Case cases[] = {
      {true, 5, 3, true, run(6, 8)},
      {true, 0, 20, true, run(1, 20)},
      {true, 15, 100, true, run(16, 20)},  // cut at the last frame
      {true, 19, INT32_MAX, true, {20}},
      {true, 0, 0, true, {}},
      {true, 3, -1, true, {}},
      {true, 20, 1, false, run(1, 20)},
      {true, -1, 5, false, run(1, 20)},
      {false, 10, 5, true, join(run(1, 10), run(16, 20))},
      {false, 10, 100, true, run(1, 10)},  // past the end: cut at start
      {false, 10, INT32_MAX, true, run(1, 10)},
      {false, 0, 20, true, {}},
      {false, 0, 1, true, run(2, 20)},
      {false, 19, 1, true, run(1, 19)},
      {false, 5, 0, true, run(1, 20)},
      {false, 5, -2, true, run(1, 20)},
      {false, 20, 1, false, run(1, 20)},  // would grow the buffer
      {false, -1, 3, false, run(1, 20)},
  };
  for (const Case& c : cases) {
    waveRecordingBuffer b;
    waveSet16(b, run(1, 20), 2, 22050.0);
    waveOpContext ctx;
    const bool result = c.crop ? waveCropRange(ctx, b, c.start, c.count)
                               : waveRemoveRange(ctx, b, c.start, c.count);
    EXPECT_EQ(result, c.result) << c.crop << " " << c.start << "/" << c.count;
    EXPECT_EQ(waveGet16(b), c.after) << c.crop << " " << c.start << "/" << c.count;
    EXPECT_EQ(b.frameCount, static_cast<int32_t>(c.after.size()));
    // Rate and type survive even when no frame is left, so an emptied buffer can still be appended
    // to in its format.
    EXPECT_EQ(b.sampleRate, 22050.0);
    EXPECT_EQ(b.typeCode, 2);
    EXPECT_TRUE(b.guardIntact());
  }
}

TEST(waveEdit, AppendAndInsertOfTheSameFormatTable) {
  struct Case {
    int32_t position;  // INT32_MIN: append
    std::vector<int16_t> other;
    // The number of frames added; 0 stands both for a refused position and for an empty source.
    int32_t result;
    std::vector<int16_t> after;
  };
  // A position at or beyond the frame count appends, so 3 and 50 give the same result as
  // INT32_MIN. A negative position other than that marker goes to waveInsert and adds nothing.
  const Case cases[] = {
      {INT32_MIN, {4, 5}, 2, {1, 2, 3, 4, 5}},
      {INT32_MIN, {}, 0, {1, 2, 3}},
      {0, {4, 5}, 2, {4, 5, 1, 2, 3}},
      {1, {4, 5}, 2, {1, 4, 5, 2, 3}},
      {2, {4}, 1, {1, 2, 4, 3}},
      {3, {4, 5}, 2, {1, 2, 3, 4, 5}},  // at the end: appended
      {50, {4, 5}, 2, {1, 2, 3, 4, 5}},
      {-1, {4, 5}, 0, {1, 2, 3}},
      {1, {}, 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    waveGuardedBuffer b;
    waveSet16(b, {1, 2, 3});
    waveBuffer other;
    // The format is set even without frames, so the empty rows test a source with no content and
    // not one with no format.
    other.setFormat(44100.0, 2);
    if (!c.other.empty()) waveSet16(other, c.other);
    waveOpContext ctx;
    const int32_t n = c.position == INT32_MIN ? waveAppend(ctx, b, other)
                                              : waveInsert(ctx, b, c.position, other);
    EXPECT_EQ(n, c.result) << c.position << " " << c.other.size();
    EXPECT_EQ(waveGet16(b), c.after) << c.position << " " << c.other.size();
    EXPECT_TRUE(b.guardIntact());
  }
}

TEST(waveEdit, AppendAndInsertOfItself) {
  waveGuardedBuffer a;
  waveSet16(a, {1, 2, 3});
  waveOpContext ctx;
  // The three source frames must be fixed before the buffer grows: growing changes the count and
  // can move the block being read.
  EXPECT_EQ(waveAppend(ctx, a, a), 3);
  EXPECT_EQ(waveGet16(a), (std::vector<int16_t>{1, 2, 3, 1, 2, 3}));
  EXPECT_TRUE(a.guardIntact());

  waveGuardedBuffer b;
  waveSet16(b, {1, 2, 3});
  // The inserted frames are the buffer as it was before the call. The frames 2 and 3 behind
  // position 1 must therefore be kept aside before they are overwritten.
  EXPECT_EQ(waveInsert(ctx, b, 1, b), 3);
  EXPECT_EQ(waveGet16(b), (std::vector<int16_t>{1, 1, 2, 3, 2, 3}));
  EXPECT_TRUE(b.guardIntact());
}

// n frames of 22050 Hz mono onto 44100 Hz stereo: 2n frames, the mono value
// in both channels.
TEST(waveEdit, AppendAndInsertConvertToTheBuffersFormat) {
  const int n = 400;
  const double value = 0.25;
  waveBuffer mono;
  waveShape(mono, n, 22050.0, 2);
  for (int i = 0; i < n; ++i) mono.writeSample(i, value);
  // Two stereo frames of four different values, so swapped channels or a shift by one sample would
  // show.
  const std::vector<int16_t> marks = {100, -100, 200, -200};

  for (int32_t position : {INT32_MIN, 0, 1, 2}) {
    waveGuardedBuffer b;
    waveSet16(b, marks, 7);
    waveOpContext ctx;
    const int32_t added =
        position == INT32_MIN ? waveAppend(ctx, b, mono) : waveInsert(ctx, b, position, mono);
    // Appending starts after the buffer's own two frames, the same place as position 2.
    const int32_t at = position == INT32_MIN ? 2 : position;
    // Fatal on mismatch, because the loops below index the samples by this count.
    ASSERT_EQ(added, 2 * n) << position;
    ASSERT_EQ(b.frameCount, 2 + 2 * n);
    EXPECT_EQ(b.typeCode, 7);
    EXPECT_EQ(b.sampleRate, 44100.0);
    const std::vector<int16_t> v = waveGet16(b);
    // The frames around the added ones are the buffer's own.
    for (int32_t f = 0; f < at; ++f) {
      EXPECT_EQ(v[2 * f], marks[2 * f]) << position;
      EXPECT_EQ(v[2 * f + 1], marks[2 * f + 1]) << position;
    }
    for (int32_t f = at; f < 2; ++f) {
      // The buffer's own frames behind the insertion move up by 2n = 800: at position 1, frame 1
      // is now frame 801.
      EXPECT_EQ(v[2 * (f + 2 * n)], marks[2 * f]) << position;
      EXPECT_EQ(v[2 * (f + 2 * n) + 1], marks[2 * f + 1]) << position;
    }
    // Away from the filter's start the added frames hold the value; every
    // one holds it in both channels.
    for (int32_t i = 0; i < 2 * n; ++i) {
      const int32_t f = at + i;
      ASSERT_EQ(v[2 * f], v[2 * f + 1]) << position << " " << i;
      // The first and last 64 added frames are excluded, as the resampling filter lacks full input
      // near the edges. Elsewhere 0.002 allows about 65 of the 32767 steps.
      if (i >= 64 && i < 2 * n - 64) {
        ASSERT_NEAR(v[2 * f] / 32767.0, value, 0.002) << i;
      }
    }
    EXPECT_TRUE(b.guardIntact());
  }
}

TEST(waveEdit, AppendToABufferWithoutAFormatAddsNothing) {
  // Type code 0 means no layout, so there is nothing to convert the source to; the source's format
  // is not adopted in its place.
  waveBuffer none;
  waveBuffer other;
  waveSet16(other, {1, 2});
  waveOpContext ctx;
  EXPECT_EQ(waveAppend(ctx, none, other), 0);
  EXPECT_EQ(waveInsert(ctx, none, 0, other), 0);
  EXPECT_EQ(none.frameCount, 0);
  EXPECT_EQ(none.typeCode, 0);
}

TEST(waveEdit, DerivedBufferSeesTheVirtualOperations) {
  struct Case {
    const char* edit;
    std::vector<std::string> calls;
  };
  // The order protects the data: remove and insert first copy the frames behind the edit point
  // aside, then resize with the content kept, then write them back. Insert writes twice, once for
  // the new frames and once for the moved ones. Emptying by crop frees the data without any copy.
  const Case cases[] = {
      {"crop", {"copyRangeTo", "replaceData"}},
      {"crop 0", {"freeData"}},
      {"remove", {"copyRangeTo", "resize keep", "writeAt"}},
      {"append", {"resize keep", "writeAt"}},
      {"insert", {"copyRangeTo", "resize keep", "writeAt", "writeAt"}},
  };
  for (const Case& c : cases) {
    waveRecordingBuffer b;
    waveSet16(b, run(1, 6));
    waveBuffer other;
    // Same format as the edited buffer, so no conversion step comes between the calls being
    // compared.
    waveSet16(other, {7, 8});
    b.calls.clear();
    waveOpContext ctx;
    const std::string edit = c.edit;
    if (edit == "crop") waveCropRange(ctx, b, 1, 2);
    if (edit == "crop 0") waveCropRange(ctx, b, 1, 0);
    if (edit == "remove") waveRemoveRange(ctx, b, 1, 2);
    if (edit == "append") waveAppend(ctx, b, other);
    if (edit == "insert") waveInsert(ctx, b, 2, other);
    EXPECT_EQ(b.calls, c.calls) << edit;
  }
}

// A block re-labelled to a larger frame size without a resize holds fewer
// frames than frameCount says: the edits refuse it rather than move the
// wrong bytes or read past the block.
TEST(waveEdit, RelabelledBlockIsRefused) {
  struct Case {
    const char* edit;
    bool otherRelabelled;  // else the buffer is
  };
  const Case cases[] = {
      {"crop", false},    {"remove", false}, {"append", false}, {"insert", false},
      {"fade in", false}, {"fade out", false}, {"append", true}, {"insert", true},
  };
  for (const Case& c : cases) {
    waveGuardedBuffer b;
    waveGuardedBuffer other;
    if (c.otherRelabelled) {
      waveSet16(b, run(1, 10), 7);  // 5 stereo frames, whole
      waveSet16(other, {7, 8, 9, 10});
      // Four mono 16-bit frames are 8 bytes. At 4 bytes per stereo frame that is 2 frames, while
      // the count still says 4.
      ASSERT_TRUE(other.setFormat(44100.0, 7));  // 4 counted, 2 held
    } else {
      waveSet16(b, run(1, 10));
      ASSERT_TRUE(b.setFormat(44100.0, 7));  // 10 counted, 5 held
      // Given in the format b now claims, so the refusal cannot come from a conversion.
      waveSet16(other, {7, 8, 9, 10}, 7);
    }
    const Snapshot before(b);
    const std::string e = c.edit;
    waveOpContext ctx;
    // Starts as true so that a name matching none of the branches fails the test instead of
    // passing unnoticed.
    bool changed = true;
    if (e == "crop") changed = waveCropRange(ctx, b, 2, 8);
    // Frames 2 to 4 are within the five held; it is the tail from frame 5 on, which would have to
    // move down, that does not exist.
    if (e == "remove") changed = waveRemoveRange(ctx, b, 2, 3);
    if (e == "append") changed = waveAppend(ctx, b, other) != 0;
    if (e == "insert") changed = waveInsert(ctx, b, 1, other) != 0;
    // The end at frame 10 agrees with the frame count but lies past the 5 frames in the block.
    if (e == "fade in") changed = waveFadeIn(b, 0, 2, 10, 0.0);
    if (e == "fade out") changed = waveFadeOut(b, 0, 8, 10, 0.0);
    EXPECT_FALSE(changed) << e << " " << c.otherRelabelled;
    EXPECT_TRUE(Snapshot(b) == before) << e << " " << c.otherRelabelled;
    EXPECT_TRUE(b.guardIntact()) << e;
  }
  // Within the frames the block holds, a fade still works.
  waveGuardedBuffer f;
  waveSet16(f, std::vector<int16_t>(10, 1000));
  ASSERT_TRUE(f.setFormat(44100.0, 7));
  // The range ends exactly at the fifth frame, the last one whose bytes exist.
  EXPECT_TRUE(waveFadeOut(f, 0, 5, 5, 0.0));
  EXPECT_TRUE(f.guardIntact());
}

TEST(waveEdit, NoMemoryChangesNothing) {
  const char* edits[] = {"crop", "remove", "append", "insert", "crossfade", "import"};
  for (const char* edit : edits) {
    waveNoMemoryBuffer b;
    waveSet16(b, run(1, 10));
    waveBuffer other;
    // Another rate than the buffer's, so append and insert need a conversion before they can add
    // anything.
    waveSet16(other, {7, 8}, 2, 22050.0);
    // Set only now, after the content is in place. The source is an ordinary buffer and can still
    // allocate.
    b.failing = true;
    const Snapshot before(b);
    const std::string e = edit;
    waveOpContext ctx;
    bool changed = true;
    if (e == "crop") changed = waveCropRange(ctx, b, 2, 3);
    if (e == "remove") changed = waveRemoveRange(ctx, b, 2, 3);
    if (e == "append") changed = waveAppend(ctx, b, other) != 0;
    if (e == "insert") changed = waveInsert(ctx, b, 1, other) != 0;
    if (e == "crossfade") changed = waveLoopCrossfade(b, other, 2, 0, 0, 1, 1);
    if (e == "import") {
      qoFsTempFolder folder;
      const std::string path = folder.file("in.wav");
      ASSERT_EQ(waveSaveRange(path.c_str(), other, 0, 2), 0);
      waveImportRequest request;
      request.external = 1;
      // The request points at the characters of path, so the string has to live until the import
      // returns.
      request.path = path.c_str();
      changed = waveImportFile(ctx, b, request, 44100.0, 2, true);
      // The file itself loads, so no loader code is set; the failure shows in the return value
      // alone.
      EXPECT_EQ(request.number, 0);
    }
    EXPECT_FALSE(changed) << e;
    EXPECT_TRUE(Snapshot(b) == before) << e;
  }
}

// Linear fades over n = 8 frames of 10000: the fade-in's first frame times
// 0, its last times 7/8; the fade-out's first times 1, its last times 1/8.
TEST(waveEdit, FadesShapeTheirRange) {
  waveGuardedBuffer in;
  waveSet16(in, std::vector<int16_t>(12, 10000));
  // The arguments are start, middle and end: frames 1 and 2 are silenced, 3 to 10 rise, and 0 and
  // 11 lie outside and keep their value.
  EXPECT_TRUE(waveFadeIn(in, 1, 3, 11, 0.0));
  std::vector<int16_t> v = waveGet16(in);
  EXPECT_EQ(v[0], 10000);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[2], 0);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[3 + i], 10000 * i / 8.0, 1.0) << i;
  EXPECT_EQ(v[11], 10000);
  EXPECT_TRUE(in.guardIntact());

  waveGuardedBuffer out;
  waveSet16(out, std::vector<int16_t>(12, 10000), 7);  // 6 stereo frames
  // Here the ramp comes first: frames 0 to 3 are multiplied by 1, 0.75, 0.5 and 0.25, then frames
  // 4 and 5 are silent.
  EXPECT_TRUE(waveFadeOut(out, 0, 4, 6, 0.0));
  v = waveGet16(out);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[2 * i], 10000 * (1.0 - i / 4.0), 1.0) << i;
    // Both samples of a frame get the same factor, so a ramp counted in samples instead of frames
    // would fail here.
    EXPECT_EQ(v[2 * i], v[2 * i + 1]) << i;
  }
  for (int i = 8; i < 12; ++i) EXPECT_EQ(v[i], 0) << i;

  // 8-bit silence is 0x80, and a bent fade-in rises early.
  waveGuardedBuffer eight;
  waveShape(eight, 6, 8000.0, 1);
  std::memset(eight.data, 0xFF, 6);
  EXPECT_TRUE(waveFadeIn(eight, 0, 2, 6, 0.5));
  EXPECT_EQ(eight.data[0], 0x80);
  EXPECT_EQ(eight.data[1], 0x80);
  // This is the first frame of the ramp, whose factor is still 0.
  EXPECT_EQ(eight.data[2], 0x80);
  // Frame 4 is halfway through the ramp from 2 to 6, where a straight fade would give at most 0.5;
  // the bend has to lift it above that.
  EXPECT_GT(eight.readSample(4), 0.5);
  EXPECT_TRUE(eight.guardIntact());
}

TEST(waveEdit, FadesRefuseRangesOutsideTheirOrder) {
  struct Case {
    int32_t start, middle, end;
    bool result;
  };
  // The rule is 0 <= start <= middle <= end <= 10, the frame count. Equal positions are in order,
  // so empty ranges at 3 and even at 10 succeed without changing a sample.
  const Case cases[] = {
      {-1, 2, 5, false}, {3, 2, 5, false},  {0, 6, 5, false},
      {0, 2, 11, false}, {5, 5, 4, false},  {0, 0, INT32_MAX, false},
      {3, 3, 3, true},   {10, 10, 10, true}, {0, 10, 10, true},
  };
  for (const Case& c : cases) {
    for (bool fadeIn : {true, false}) {
      waveGuardedBuffer b;
      waveSet16(b, run(100, 109));
      const Snapshot before(b);
      const bool result = fadeIn ? waveFadeIn(b, c.start, c.middle, c.end, 0.0)
                                 : waveFadeOut(b, c.start, c.middle, c.end, 0.0);
      EXPECT_EQ(result, c.result) << c.start << " " << c.middle << " " << c.end;
      if (!c.result || c.start == c.end) {
        EXPECT_TRUE(Snapshot(b) == before) << c.start;
      }
      EXPECT_TRUE(b.guardIntact());
    }
  }
  waveBuffer none;
  // Without a format even the empty range 0, 0, 0 is refused, though it would be accepted in a
  // filled buffer.
  EXPECT_FALSE(waveFadeIn(none, 0, 0, 0, 0.0));
  EXPECT_FALSE(waveFadeOut(none, 0, 0, 0, 0.0));
}

// The crossfade as written out: frames S .. B + H1 - 1 copied, then H2
// frames from B + H1 + i towards B + i, then H1 frames from B + H2 + j
// towards B + j; integers mixed as stored and truncated.
std::vector<int16_t> naiveCrossfade(const std::vector<int16_t>& src, int channels, int s, int b,
                                    int h1, int h2) {
  std::vector<int16_t> out;
  // Samples are widened to double, so a mix is rounded once, when it is stored.
  auto at = [&](int frame, int c) { return static_cast<double>(src[frame * channels + c]); };
  // For S 0, B 4, H1 2 and H2 3 this copies frames 0 to 5. The next loop mixes 6, 7, 8 towards 4,
  // 5, 6, and the last one 7, 8 towards 4, 5: 6 + 3 + 2 = 11 frames. The source is read up to
  // frame B + H1 + H2 - 1, here 8.
  for (int f = s; f < b + h1; ++f)
    for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(at(f, c)));
  for (int i = 0; i < h2; ++i) {
    // The weight starts at 0 and stops short of 1. A half of 0 skips its loop, so there is no
    // division by zero.
    const double t = static_cast<double>(i) / h2;
    for (int c = 0; c < channels; ++c)
      out.push_back(static_cast<int16_t>(std::trunc((1 - t) * at(b + h1 + i, c) + t * at(b + i, c))));
  }
  for (int j = 0; j < h1; ++j) {
    const double t = static_cast<double>(j) / h1;
    for (int c = 0; c < channels; ++c)
      out.push_back(static_cast<int16_t>(std::trunc(t * at(b + j, c) + (1 - t) * at(b + h2 + j, c))));
  }
  return out;
}

TEST(waveEdit, LoopCrossfadeTable) {
  struct Case {
    int32_t code, start, loopStart, half1, half2;
  };
  const Case cases[] = {
      {2, 0, 4, 2, 3},  // 11 frames, the loop from frame 6
      {2, 2, 4, 2, 3},  {2, 0, 0, 1, 1}, {7, 1, 3, 3, 3}, {2, 0, 6, 0, 3},
  };
  for (const Case& c : cases) {
    const int channels = c.code == 7 ? 2 : 1;
    std::vector<int16_t> src;
    // In stereo the second channel is negative, which exposes swapped channels and tells
    // truncation towards zero from rounding down. The largest magnitude, 1000 + 731 * 23 = 17813,
    // fits in 16 bits.
    for (int i = 0; i < 12 * channels; ++i)
      src.push_back(static_cast<int16_t>((i % 2 && channels == 2 ? -1 : 1) * (1000 + 731 * i)));
    waveBuffer source;
    waveSet16(source, src, c.code, 32000.0);
    waveGuardedBuffer dst;
    // Other rate, content and length than the source, and in the stereo row another type, so the
    // destination has to take over the source's format.
    waveSet16(dst, {1, 2, 3}, 2, 48000.0);
    // The copied part is loopStart - start + half1 long, and the two mixes add half2 and half1.
    // For the first row that is 4 + 4 + 3 = 11.
    const int32_t frames = c.loopStart - c.start + 2 * c.half1 + c.half2;
    EXPECT_TRUE(waveLoopCrossfade(dst, source, frames, c.start, c.loopStart, c.half1, c.half2));
    EXPECT_EQ(dst.sampleRate, 32000.0);
    EXPECT_EQ(dst.typeCode, c.code);
    EXPECT_EQ(dst.frameCount, frames);
    EXPECT_EQ(waveGet16(dst), naiveCrossfade(src, channels, c.start, c.loopStart, c.half1, c.half2))
        << c.code << " " << c.start << " " << c.loopStart;
    EXPECT_TRUE(dst.guardIntact());
  }
}

TEST(waveEdit, LoopCrossfadeIntoItselfAndWithRoomToSpare) {
  const std::vector<int16_t> src = run(1000, 1011);
  waveGuardedBuffer same;
  waveSet16(same, src);
  // Output frame 9 is mixed from source frames 4 and 7, and by then output frame 7 holds a mixed
  // value. Writing straight over the source would feed that back in, so the source content has to
  // be preserved until the end.
  EXPECT_TRUE(waveLoopCrossfade(same, same, 11, 0, 4, 2, 3));
  EXPECT_EQ(waveGet16(same), naiveCrossfade(src, 1, 0, 4, 2, 3));
  EXPECT_TRUE(same.guardIntact());

  waveBuffer source;
  waveSet16(source, src);
  waveGuardedBuffer dst;
  // Two frames more than the 11 the crossfade fills; the surplus comes out as silence at the end.
  // The destination starts without a format and takes the source's.
  EXPECT_TRUE(waveLoopCrossfade(dst, source, 13, 0, 4, 2, 3));
  std::vector<int16_t> expected = naiveCrossfade(src, 1, 0, 4, 2, 3);
  expected.push_back(0);
  expected.push_back(0);
  EXPECT_EQ(waveGet16(dst), expected);
  EXPECT_TRUE(dst.guardIntact());
}

TEST(waveEdit, LoopCrossfadeRefusalsLeaveTheDestination) {
  struct Case {
    int32_t frames, start, loopStart, half1, half2;
  };
  // The source has 11 frames. The row with loopStart 7 asks for exactly the 14 frames its output
  // needs, but reading would go up to 7 + 2 + 3 = 12. The rows near INT32_MAX must be caught
  // before a wrapped sum looks small enough, and a request for 0 frames is refused although its
  // output would fit.
  const Case cases[] = {
      {10, 0, 4, 2, 3},                // frames too few
      {11, -1, 3, 2, 3},               // start before the source
      {11, 4, 3, 2, 3},                // loop before start
      {11, 0, 4, -1, 3},               // negative halves
      {11, 0, 4, 2, -1},
      {14, 0, 7, 2, 3},                // loop past the source's end
      {11, 0, INT32_MAX - 1, 2, 3},    // sums beyond 32 bits
      {INT32_MAX, 0, 4, INT32_MAX, INT32_MAX},
      {0, 0, 0, 0, 0},                 // nothing to write
  };
  waveBuffer source;
  waveSet16(source, run(1, 11), 2, 32000.0);
  for (const Case& c : cases) {
    waveGuardedBuffer dst;
    waveSet16(dst, {1, 2, 3}, 2, 48000.0);
    const Snapshot before(dst);
    EXPECT_FALSE(waveLoopCrossfade(dst, source, c.frames, c.start, c.loopStart, c.half1, c.half2))
        << c.frames << " " << c.start << " " << c.loopStart << " " << c.half1 << " " << c.half2;
    EXPECT_TRUE(Snapshot(dst) == before) << c.frames << " " << c.loopStart;
  }
  // A source without a layout.
  waveBuffer none;
  waveGuardedBuffer dst;
  waveSet16(dst, {1, 2, 3}, 2, 48000.0);
  const Snapshot before(dst);
  // One frame would be enough for these halves, so only the source's lack of a layout can be the
  // reason for the refusal.
  EXPECT_FALSE(waveLoopCrossfade(dst, none, 1, 0, 0, 0, 1));
  EXPECT_TRUE(Snapshot(dst) == before);
}

// A 22050 Hz 16-bit mono WAVE file written by the program's own writer,
// and an import request of kind 1 naming it.
struct ImportFixture {
  // Declared first, so the folder exists before the file is written and is removed after the other
  // members are gone.
  qoFsTempFolder folder;
  std::string path;
  waveImportRequest request;
  // The peak is 4000, which sets the normalising factor to 32767 / 4000.
  const std::vector<int16_t> stored = {1000, -2000, 4000, 0};

  ImportFixture() {
    path = folder.file("take.wav");
    waveBuffer file;
    waveSet16(file, stored, 2, 22050.0);
    // A constructor cannot use the ASSERT macros, so a failed save is recorded and the test goes
    // on.
    EXPECT_EQ(waveSaveRange(path.c_str(), file, 0, file.frameCount), 0);
    request.external = 1;
    // The request keeps a pointer into this object's path; it dangles if path is reassigned or the
    // fixture goes away.
    request.path = path.c_str();
    request.normalize = false;
    request.level = 0.0;
    // A load replaces this with 0 or an error code, so finding 77 afterwards means the field was
    // never written.
    request.number = 77;
  }
};

TEST(waveImport, KindsOtherThanOneLoadNothing) {
  ImportFixture f;
  for (int32_t kind : {0, 2, -1}) {
    f.request.external = kind;
    waveRecordingBuffer b;
    waveSet16(b, {1, 2, 3});
    b.calls.clear();
    const Snapshot before(b);
    waveOpContext ctx;
    // Rate and type are those of the file, which leaves the kind as the only ground for refusing.
    EXPECT_FALSE(waveImportFile(ctx, b, f.request, 22050.0, 2, true)) << kind;
    EXPECT_TRUE(Snapshot(b) == before) << kind;
    EXPECT_TRUE(b.calls.empty()) << kind;
    EXPECT_EQ(f.request.number, 77) << kind;
  }
}

// A file that does not load is no failure of the import: the loader's code
// goes into the request and the destination is untouched.
TEST(waveImport, FilesThatDoNotLoadLeaveTheirCode) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no such file
    int32_t code;
  };
  const Case cases[] = {
      {"missing.wav", "", waveRiffCannotOpen},
      {"short.wav", "RIFF\x10", waveRiffReadFailed},
      {"text.wav", std::string(64, 'x'), waveRiffNotWave},
      {"rate0.wav", wavePlainFile(1, 0, 16, std::string(8, '\0')), waveRiffNotWave},
      {"", "", waveRiffNoName},
  };
  ImportFixture f;
  for (const Case& c : cases) {
    // An empty name stays an empty path. Joined with the folder it would name the folder and test
    // a different failure.
    const std::string path = *c.name ? f.folder.file(c.name) : std::string();
    // Rows without bytes write nothing, so the path names a file that does not exist.
    if (!c.bytes.empty()) qoFsTempFolder::write(path, FsBytes(c.bytes.begin(), c.bytes.end()));
    f.request.path = path.c_str();
    f.request.number = 0;
    for (bool convert : {false, true}) {
      waveRecordingBuffer b;
      waveSet16(b, {1, 2, 3}, 7);
      b.calls.clear();
      const Snapshot before(b);
      waveOpContext ctx;
      // True does not mean that audio arrived: a caller has to look at number as well to tell a
      // loaded file from one that failed.
      EXPECT_TRUE(waveImportFile(ctx, b, f.request, 44100.0, 2, convert)) << c.name;
      EXPECT_EQ(f.request.number, c.code) << c.name;
      EXPECT_TRUE(Snapshot(b) == before) << c.name;
      // No virtual operation may run at all, so a derived wave does not reset its own state for a
      // file that never loaded.
      EXPECT_TRUE(b.calls.empty()) << c.name;
    }
  }
}

// Normalised to full scale when asked, then times 20^level; the integer
// codes are held to full scale, floats are not.
TEST(waveImport, NormaliseAndLevelTable) {
  struct Case {
    bool normalize;
    double level;
  };
  // log 2 / log 20 is the level whose factor is exactly 2 up to rounding. A level of -1 gives
  // 1/20, so 4000 becomes 200.
  const Case cases[] = {
      {false, 0.0},  {true, 0.0},   {false, std::log(2.0) / std::log(20.0)},
      {false, 0.25}, {false, -1.0}, {true, -0.5},
      {true, 0.5},   {false, 1.0},  // clipped
      {false, std::nan("")}, {false, 1e6},  // no usable factor: as loaded
  };
  ImportFixture f;
  for (const Case& c : cases) {
    f.request.normalize = c.normalize;
    f.request.level = c.level;
    waveRecordingBuffer b;
    // With convert off this format is not a target; the checks below expect it to be replaced by
    // the file's 22050 Hz and type 2.
    b.setFormat(48000.0, 9);
    waveOpContext ctx;
    EXPECT_TRUE(waveImportFile(ctx, b, f.request, 48000.0, 9, false));
    EXPECT_EQ(f.request.number, 0);
    EXPECT_EQ(b.calls, (std::vector<std::string>{"takeOver", "freeData"}));
    EXPECT_EQ(b.sampleRate, 22050.0);
    EXPECT_EQ(b.typeCode, 2);
    // NaN stays NaN and 1e6 overflows to infinity; both are caught by isfinite below and count as
    // a factor of 1.
    const double factor = std::pow(20.0, c.level);
    const double gain =
        (c.normalize ? 32767.0 / 4000.0 : 1.0) * (std::isfinite(factor) ? factor : 1.0);
    const std::vector<int16_t> v = waveGet16(b);
    ASSERT_EQ(v.size(), f.stored.size());
    for (size_t i = 0; i < v.size(); ++i) {
      // The limit is symmetric, -32767 and not -32768. At level 1 without normalising, -2000 * 20
      // = -40000 is held to -32767, while 1000 becomes 20000.
      const double expected = std::max(-32767.0, std::min(32767.0, f.stored[i] * gain));
      EXPECT_NEAR(v[i], expected, 1.0) << c.normalize << " " << c.level << " " << i;
    }
  }

  // A float file keeps what lies beyond full scale.
  waveBuffer floats;
  waveShape(floats, 2, 22050.0, 4);
  floats.writeSample(0, 0.5);
  floats.writeSample(1, -0.25);
  const std::string path = f.folder.file("float.wav");
  ASSERT_EQ(waveSaveRange(path.c_str(), floats, 0, 2), 0);
  // From here the request depends on the local path string, no longer on the fixture's.
  f.request.path = path.c_str();
  f.request.normalize = true;
  f.request.level = 1.0;
  waveBuffer b;
  waveOpContext ctx;
  EXPECT_TRUE(waveImportFileKeep(ctx, b, f.request, false));
  EXPECT_EQ(b.typeCode, 4);
  // The peak 0.5 is first brought to 1, a factor of 2, then multiplied by 20: 0.5 * 40 = 20 and
  // -0.25 * 40 = -10.
  EXPECT_FLOAT_EQ(static_cast<float>(b.readSample(0)), 20.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(b.readSample(1)), -10.0f);
}

TEST(waveImport, ConvertOnAndOffTable) {
  struct Case {
    double rate;
    int32_t code;
    bool convert;
    double gotRate;
    int32_t gotCode, gotFrames;
  };
  // Four frames at 22050 Hz become eight at 44100 Hz. A change of channels alone keeps the count,
  // and type code 0 gives no target, so the file's own format is used even with convert on.
  const Case cases[] = {
      {44100.0, 7, false, 22050.0, 2, 4},
      {44100.0, 7, true, 44100.0, 7, 8},
      {22050.0, 7, true, 22050.0, 7, 4},  // the layout only
      {22050.0, 2, true, 22050.0, 2, 4},  // already so: taken as it is
      {44100.0, 0, true, 22050.0, 2, 4},  // no layout to convert to
  };
  ImportFixture f;
  for (const Case& c : cases) {
    waveRecordingBuffer b;
    waveSet16(b, {9, 9, 9});
    b.calls.clear();
    waveOpContext ctx;
    EXPECT_TRUE(waveImportFile(ctx, b, f.request, c.rate, c.code, c.convert)) << c.code;
    EXPECT_EQ(b.sampleRate, c.gotRate) << c.rate << " " << c.code << " " << c.convert;
    EXPECT_EQ(b.typeCode, c.gotCode) << c.rate << " " << c.code << " " << c.convert;
    EXPECT_EQ(b.frameCount, c.gotFrames) << c.rate << " " << c.code << " " << c.convert;
    const bool tookOver =
        std::find(b.calls.begin(), b.calls.end(), "takeOver") != b.calls.end();
    // The loaded block is handed over whole exactly when the result has the file's own format; any
    // conversion has to produce new data instead.
    EXPECT_EQ(tookOver, c.gotRate == 22050.0 && c.gotCode == 2) << c.rate << " " << c.code;
    // A block taken over comes from the loader, without guard bytes.
    if (!tookOver) {
      EXPECT_TRUE(b.guardIntact());
    }
    const std::vector<int16_t> v = waveGet16(b);
    if (c.gotCode == 7) {
      // The mono value goes to both channels unchanged, not split between them.
      for (int32_t i = 0; i < b.frameCount; ++i) EXPECT_EQ(v[2 * i], v[2 * i + 1]) << i;
    }
    // Without resampling each frame can be compared with the stored one. The index step of 2 picks
    // the first channel in stereo.
    if (c.gotRate == 22050.0) {
      for (size_t i = 0; i < f.stored.size(); ++i)
        EXPECT_NEAR(v[i * (c.gotCode == 7 ? 2 : 1)], f.stored[i], 1.0) << i;
    }
  }
}

// A format the data cannot be converted to is a failure of the import,
// not a success that placed nothing.
TEST(waveImport, UnusableRateFailsAndKeepsTheDestination) {
  ImportFixture f;
  for (double rate : {0.5, 0.0, -44100.0}) {
    waveGuardedBuffer b;
    waveSet16(b, {9, 9, 9});
    const Snapshot before(b);
    waveOpContext ctx;
    EXPECT_FALSE(waveImportFile(ctx, b, f.request, rate, 7, true)) << rate;
    // The file was read, so the 77 from the fixture has become 0. This tells a failed conversion
    // apart from a failed load, which returns true with a code.
    EXPECT_EQ(f.request.number, 0) << rate;
    EXPECT_TRUE(Snapshot(b) == before) << rate;
  }
}

TEST(waveImport, AsARecordOrKeepingTheDestinationsFormat) {
  ImportFixture f;
  waveAudioFormat format;
  format.sampleRate = 44100.0;
  format.typeCode = 7;
  for (bool fixed : {true, false}) {
    // fixedFormat acts as the convert switch: true forces the record's rate and type, false leaves
    // the file's.
    format.fixedFormat = fixed;
    waveBuffer b;
    waveOpContext ctx;
    EXPECT_TRUE(waveImportFileAs(ctx, b, f.request, format));
    EXPECT_EQ(b.sampleRate, fixed ? 44100.0 : 22050.0);
    EXPECT_EQ(b.typeCode, fixed ? 7 : 2);
    EXPECT_EQ(b.frameCount, fixed ? 8 : 4);
  }
  for (bool convert : {true, false}) {
    waveBuffer b;
    // The target for the next call is read from the buffer itself, so it needs its format
    // beforehand. Its five frames are replaced, not added to.
    waveShape(b, 5, 11025.0, 1);
    waveOpContext ctx;
    EXPECT_TRUE(waveImportFileKeep(ctx, b, f.request, convert));
    EXPECT_EQ(b.sampleRate, convert ? 11025.0 : 22050.0);
    EXPECT_EQ(b.typeCode, convert ? 1 : 2);
    // Converting from 22050 to 11025 Hz halves the file's four frames to two.
    EXPECT_EQ(b.frameCount, convert ? 2 : 4);
  }
}

}  // namespace editTest
