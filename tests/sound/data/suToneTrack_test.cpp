/*
 * Checks suToneTrack, which keeps raw audio together with a working copy of it, the same frames
 * run through a filter. Frames enter through createSilence, direct writes or replaceAudio;
 * refreshWorking or replaceAudio then bring the working copy up to date. The view window, ranges,
 * drawing and the strip are read from the working copy, while cursor and selection belong to the
 * audio. Writes to the audio alone do not reach the working copy, so tests that write samples
 * refresh before they set a view. One test rebuilds on a second thread while the first paints.
 */
#include "suToneTrack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "qoBitmap.h"
#include "suFilterStage.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"

namespace {

constexpr double kTrackPi = 3.14159265358979323846;

// Renders a ramp of its own length and rate into the track's audio, and
// remembers the two values it was handed.
class rampSource : public suToneTrack::Source {
public:
  rampSource(int32_t frames, double rate) : m_frames(frames), m_rate(rate) {}
  int32_t frameCount() const override { return m_frames; }
  double sampleRate() const override { return m_rate; }
  bool renderInto(waveBuffer& audio, intptr_t a, intptr_t b) override {
    seenA = a;
    seenB = b;
    // The buffer arrives already sized, so its length and type are noted before anything is
    // written. The ramp of i / 1000 makes the last frame reveal which length was rendered.
    seenFrames = audio.frameCount;
    seenType = audio.typeCode;
    for (int32_t i = 0; i < audio.frameCount; ++i) audio.writeSample(i, i / 1000.0);
    return true;
  }
  intptr_t seenA = 0;
  intptr_t seenB = 0;
  int32_t seenFrames = -1;
  int32_t seenType = -1;

private:
  int32_t m_frames;
  double m_rate;
};

// A track of n frames of 64-bit float mono at the rate, filled by f.
template <class F>
void fillTrack(suToneTrack& track, int32_t n, double rate, F f) {
  // Type 5 stores doubles, so samples read back exactly. Only the audio is written here; the
  // working copy needs a refreshWorking() afterwards.
  ASSERT_TRUE(track.createSilence(n, rate, 5));
  for (int32_t i = 0; i < n; ++i) track.audio.writeSample(i, f(i));
}

double sumOfSquares(const waveBuffer& b) {
  double s = 0.0;
  for (int32_t i = 0; i < b.frameCount; ++i) s += b.readSample(i) * b.readSample(i);
  return s;
}

}  // namespace

TEST(suToneTrackTest, SilenceNeedsAFrame) {
  suToneTrack track;
  ASSERT_TRUE(track.createSilence(10, 44100.0, 2));
  // A refused length also throws away the ten frames made before, so after a false the audio is
  // empty.
  EXPECT_FALSE(track.createSilence(0, 44100.0, 2));
  EXPECT_EQ(0, track.audio.frameCount);
  EXPECT_EQ(nullptr, track.audio.data);

  ASSERT_TRUE(track.createSilence(44100, 44100.0, 2));
  EXPECT_EQ(44100, track.audio.frameCount);
  EXPECT_EQ(2, track.audio.typeCode);
  EXPECT_EQ(0.0, sumOfSquares(track.audio));
  // A rate the audio refuses leaves no half-made audio behind.
  EXPECT_FALSE(track.createSilence(10, 0.0, 2));
  EXPECT_EQ(0, track.audio.frameCount);
}

TEST(suToneTrackTest, ViewWindowStaysOnTheAudio) {
  const struct {
    int32_t frames;
    double seconds;
    int32_t startBefore;
    int32_t wantLength;
    int32_t wantStart;
  } cases[] = {
      {44100, 2.0, 0, 88200, 0},      // longer than the audio: start 0
      {44100, 2.0, 30000, 88200, 0},
      {441000, 2.0, 100000, 88200, 100000},
      {441000, 2.0, 400000, 88200, 441000 - 88200},
      {44100, 0.5, 40000, 22050, 44100 - 22050},
      {44100, -1.0, 5, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    SCOPED_TRACE(c.seconds);
    suToneTrack track;
    ASSERT_TRUE(track.createSilence(c.frames, 44100.0, 2));
    // Written directly, past the clamping of setViewStart, to give setViewSeconds a start it may
    // have to correct.
    track.working.viewStart = c.startBefore;
    // The length is seconds x rate, 2.0 x 44100 = 88200, and the start is held to frames - length:
    // 441000 - 88200 = 352800, so 400000 moves back while 100000 stays. Negative seconds give a
    // length of 0 and leave the start alone.
    ASSERT_TRUE(track.setViewSeconds(c.seconds));
    EXPECT_EQ(c.wantLength, track.working.viewLength);
    EXPECT_EQ(c.wantStart, track.working.viewStart);
  }
}

TEST(suToneTrackTest, ViewStartStopsAtTheEnd) {
  suToneTrack track;
  fillTrack(track, 1000, 44100.0, [](int32_t) { return 0.0; });
  ASSERT_TRUE(track.refreshWorking());
  ASSERT_TRUE(track.working.setViewLength(300));
  const struct {
    int32_t ask;
    int32_t want;
  } cases[] = {{100, 100}, {5000, 700}, {700, 700}, {-20, 0}, {699, 699}};
  // The last start is 1000 - 300 = 700, where the view ends exactly on the last frame; larger
  // requests stop there and negative ones at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ask);
    track.working.setViewStart(c.ask);
    EXPECT_EQ(c.want, track.working.viewStart);
  }
  // A view longer than the frames can only start at 0.
  ASSERT_TRUE(track.working.setViewLength(5000));
  track.working.setViewStart(10);
  EXPECT_EQ(0, track.working.viewStart);
}

TEST(suToneTrackTest, CursorAndFramesMapOntoTheView) {
  suToneTrack track;
  // No view yet: no division by a zero length.
  track.audio.selection.setCursor(500);
  EXPECT_EQ(0.0, track.cursorInView());
  EXPECT_EQ(0.0, track.viewFraction(123.0));

  fillTrack(track, 1000, 44100.0, [](int32_t) { return 0.0; });
  ASSERT_TRUE(track.refreshWorking());
  track.working.setViewLength(400);
  track.working.setViewStart(200);
  const struct {
    double x;
    int32_t frame;
  } cases[] = {{0.0, 200}, {0.5, 400}, {0.999, 599}, {2.0, 999}, {-1.0, 0}};
  // The frame is 200 + x x 400, cut to a whole number: 0.999 gives 599.6, so 599. An x outside 0
  // .. 1 leaves the view but is held to the audio, 2.0 to frame 999 instead of 1000 and -1.0 to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    track.audio.selection.select(10, 20);
    ASSERT_TRUE(track.setCursorAtView(c.x));
    EXPECT_TRUE(track.audio.selection.cursorShown);
    EXPECT_FALSE(track.audio.selection.hasSelection);
    EXPECT_EQ(c.frame, track.audio.selection.cursorPosition);
    EXPECT_DOUBLE_EQ((c.frame - 200) / 400.0, track.cursorInView());
  }
  // Frame 0 lies 200 frames before the view: (0 - 200) / 400. The fraction is not held to 0 .. 1.
  EXPECT_DOUBLE_EQ(-0.5, track.viewFraction(0.0));

  // Without a working copy the cursor goes back to 0, switched off.
  suToneTrack empty;
  empty.working.viewLength = 100;
  empty.audio.selection.setCursor(40);
  ASSERT_TRUE(empty.setCursorAtView(0.5));
  EXPECT_FALSE(empty.audio.selection.cursorShown);
  EXPECT_EQ(0, empty.audio.selection.cursorPosition);
}

TEST(suToneTrackTest, WorkingCopyIsTheAudioThroughTheFilter) {
  // Longer than the one-second scratch block, so the filter runs in chunks
  // and must carry its state across them.
  const int32_t n = 100000;
  suToneTrack track;
  fillTrack(track, n, 44100.0, [](int32_t i) {
    return 0.5 * std::sin(2.0 * kTrackPi * 300.0 * i / 44100.0) +
           0.3 * std::sin(2.0 * kTrackPi * 9000.0 * i / 44100.0);
  });
  track.working.filter.lowPassOn = true;
  track.working.filter.setLowPassCutoff(1000.0);
  track.setSampleRate(44100.0);
  ASSERT_TRUE(track.refreshWorking());
  ASSERT_EQ(n, track.working.frameCount);

  suFilterStage reference;
  reference.lowPassOn = true;
  reference.setLowPassCutoff(1000.0);
  reference.setSampleRate(44100.0);
  std::vector<double> expect(n);
  for (int32_t i = 0; i < n; ++i) expect[i] = track.audio.readSample(i);
  // The reference filters all 100000 frames in one call. A chunked run that lost its state would
  // part from it after frame 44100.
  reference.processMono(expect.data(), n);
  for (int32_t i = 0; i < n; i += 997) {
    ASSERT_NEAR(expect[i], track.working.readSample(i), 1e-12) << i;
  }
  EXPECT_NEAR(expect[n - 1], track.working.readSample(n - 1), 1e-12);
  // The two sines carry 0.5^2 / 2 = 0.125 and 0.3^2 / 2 = 0.045 per frame. Without the high one
  // about 0.125 of 0.17 remains, a share of 0.74, well under 0.9.
  EXPECT_LT(sumOfSquares(track.working), 0.9 * sumOfSquares(track.audio));

  // Filtering again starts from a cleared state: the same frames.
  const double before = track.working.readSample(1234);
  ASSERT_TRUE(track.working.filterFrom(&track));
  EXPECT_EQ(before, track.working.readSample(1234));
  EXPECT_FALSE(track.working.filterFrom(nullptr));
}

TEST(suToneTrackTest, SlowRatesStillFilter) {
  // Below one frame a second the one-second scratch block would be empty.
  const double rates[] = {0.5, 1.0, 3.0};
  for (double rate : rates) {
    SCOPED_TRACE(rate);
    suToneTrack track;
    fillTrack(track, 8, rate, [](int32_t i) { return i * 0.1; });
    // No filter is switched on here, so the frames must come through unchanged. At rate 3 the
    // eight frames take blocks of 3, 3 and 2; at 0.5 a block needs at least one frame for the loop
    // to advance.
    EXPECT_TRUE(track.working.filterFrom(&track));
    ASSERT_EQ(8, track.working.frameCount);
    for (int32_t i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(i * 0.1, track.working.readSample(i));
  }
}

TEST(suToneTrackTest, ReplacedAudioTakesTheSourcesRateAndMovesTheCursor) {
  const struct {
    bool cursorOn;
    int32_t cursor;
    int32_t frames;
    double rate;
    int32_t wantCursor;
  } cases[] = {
      {true, 100, 1000, 22050.0, 50},
      {false, 4410, 1000, 22050.0, 999},  // past the new end: the last frame
      {true, 999, 48000, 88200.0, 1998},
      {true, 0, 10, 8000.0, 0},
  };
  // The cursor keeps its place in time: frame 100 at 44100 Hz is frame 100 x 22050 / 44100 = 50 in
  // the new audio. Frame 4410 would become 2205, past the 1000 frames, and is held to 999. A
  // hidden cursor moves too and stays hidden.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    suToneTrack track;
    fillTrack(track, 44100, 44100.0, [](int32_t) { return 0.25; });
    track.audio.selection.setCursor(c.cursor);
    // Set after setCursor, which shows the cursor, so that the row decides.
    track.audio.selection.cursorShown = c.cursorOn;
    rampSource source(c.frames, c.rate);
    ASSERT_TRUE(track.replaceAudio(&source, 7, 9));
    EXPECT_EQ(7, source.seenA);
    EXPECT_EQ(9, source.seenB);
    EXPECT_EQ(c.frames, source.seenFrames);
    EXPECT_EQ(5, source.seenType);
    EXPECT_EQ(c.frames, track.audio.frameCount);
    EXPECT_EQ(c.rate, track.audio.sampleRate);
    EXPECT_EQ(c.rate, track.working.filter.sampleRate);
    EXPECT_EQ(c.rate, track.analysis.engines[3].viewA.sampleRate);
    EXPECT_EQ(c.cursorOn, track.audio.selection.cursorShown);
    EXPECT_EQ(c.wantCursor, track.audio.selection.cursorPosition);
    // The working copy holds the rendered frames, not the silence.
    ASSERT_EQ(c.frames, track.working.frameCount);
    EXPECT_DOUBLE_EQ((c.frames - 1) / 1000.0, track.working.readSample(c.frames - 1));
  }
}

TEST(suToneTrackTest, ReplaceWithoutAUsableSourceKeepsTheAudio) {
  suToneTrack track;
  fillTrack(track, 100, 44100.0, [](int32_t) { return 0.25; });
  rampSource empty(0, 44100.0);
  rampSource noRate(100, 0.0);
  EXPECT_FALSE(track.replaceAudio(nullptr, 0, 0));
  EXPECT_FALSE(track.replaceAudio(&empty, 0, 0));
  EXPECT_FALSE(track.replaceAudio(&noRate, 0, 0));
  // The refusal comes before the old audio is given up, unlike a refused createSilence, which
  // leaves the track empty.
  EXPECT_EQ(100, track.audio.frameCount);
  EXPECT_DOUBLE_EQ(0.25, track.audio.readSample(99));
}

TEST(suToneTrackTest, CursorAnalysisUsesTheFourthEngine) {
  suToneTrack track;
  fillTrack(track, 8192, 44100.0,
            [](int32_t i) { return 0.8 * std::sin(2.0 * kTrackPi * 1000.0 * i / 44100.0); });
  track.setSampleRate(44100.0);
  ASSERT_TRUE(track.refreshWorking());
  track.audio.selection.setCursor(6000);
  ASSERT_TRUE(track.analyseCursor());
  waveSpectrum& engine = track.analysis.engines[3];
  const waveSpectrumView* view = engine.current.load();
  ASSERT_NE(nullptr, view);
  EXPECT_GT(view->levelAt(1000.0), 0.0);
  EXPECT_GT(view->levelAt(1000.0), view->levelAt(5000.0));
  // The cursor spectrum belongs to engine 3 alone. The others may hold no view yet, so a null
  // current counts as silence.
  for (int e = 0; e < 3; ++e) {
    const waveSpectrumView* other = track.analysis.engines[e].current.load();
    EXPECT_EQ(0.0, other ? other->levelAt(1000.0) : 0.0);
  }

  track.audio.selection.hideCursor();
  // With the cursor hidden the call still succeeds, but blanks the spectrum so that the old one
  // does not linger.
  ASSERT_TRUE(track.analyseCursor());
  EXPECT_EQ(0.0, engine.current.load()->levelAt(1000.0));

  track.audio.selection.setCursor(6000);
  track.analyseCursor();
  ASSERT_TRUE(track.resetCursor());
  EXPECT_FALSE(track.audio.selection.cursorShown);
  EXPECT_EQ(0, track.audio.selection.cursorPosition);
  EXPECT_EQ(0.0, engine.current.load()->levelAt(1000.0));
}

TEST(suToneTrackTest, LevelScalesTheStrip) {
  const struct {
    double set;
    double level;
    double scale;
  } cases[] = {{0.5, 0.5, 10.0}, {-1.0, -1.0, 0.01}, {3.0, 1.0, 100.0}, {-7.0, -1.0, 0.01},
               {0.0, 0.0, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    suToneTrack track;
    ASSERT_TRUE(track.setLevel(c.set));
    EXPECT_DOUBLE_EQ(c.level, track.level());
    // The level is held to -1 .. 1 and becomes a scale of 100 to the power of the level: 0.5 gives
    // 10, -1 gives 0.01, 0 gives 1. setLevel stores it and applyLevel carries it to the strip.
    ASSERT_TRUE(track.applyLevel());
    EXPECT_NEAR(c.scale, track.working.strip.scale, 1e-12);
  }
}

TEST(suToneTrackTest, KindDecidesTheTwoTests) {
  const struct {
    int32_t kind;
    bool external;
    bool flagA;
    bool wantExternal;
    bool wantPlain;
  } cases[] = {
      {suToneTrack::kSound, false, false, true, false},
      {suToneTrack::kTrack, false, false, false, true},
      {suToneTrack::kTrack, true, false, true, true},
      {suToneTrack::kTrack, false, true, false, false},
      {suToneTrack::kSound, true, true, true, false},
  };
  // The two tests are not opposites. External holds for a sound or an external file, plain for an
  // ordinary track with flagA clear, so an external track passes both and a track with flagA
  // passes neither.
  for (const auto& c : cases) {
    suToneTrack track;
    track.kind = c.kind;
    track.audio.fileRef.external = c.external ? 1 : 0;
    track.audio.flagA = c.flagA ? 1 : 0;
    EXPECT_EQ(c.wantExternal, track.testExternal()) << c.kind << c.external;
    EXPECT_EQ(c.wantPlain, track.testPlain()) << c.kind << c.flagA;
  }
}

TEST(suToneTrackTest, CloneCopiesSettingsAudioAndFilter) {
  suToneTrack track;
  track.kind = suToneTrack::kSound;
  track.name = "ｻｳﾝﾄﾞ";
  track.code = 4;
  track.setLevel(-0.5);
  track.analysis.setBits(9);
  track.working.filter.highPassOn = true;
  track.working.filter.setHighPassCutoff(2000.0);
  fillTrack(track, 300, 32000.0, [](int32_t i) { return (i % 7) * 0.1; });
  suToneTrack* copy = track.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(suToneTrack::kSound, copy->kind);
  EXPECT_EQ(std::string("ｻｳﾝﾄﾞ"), copy->name.text());
  EXPECT_EQ(4, copy->code);
  EXPECT_EQ(-0.5, copy->level());
  EXPECT_EQ(9, copy->analysis.bits);
  EXPECT_TRUE(copy->working.filter.highPassOn);
  EXPECT_EQ(2000.0, copy->working.filter.highPassCutoff());
  ASSERT_EQ(300, copy->audio.frameCount);
  EXPECT_EQ(32000.0, copy->audio.sampleRate);
  EXPECT_NE(track.audio.data, copy->audio.data);
  EXPECT_DOUBLE_EQ(0.6, copy->audio.readSample(6));
  // The copy's working copy is its own audio through its own filter.
  EXPECT_EQ(300, copy->working.frameCount);
  delete copy;
}

TEST(suToneTrackTest, RangeComesFromSelectionCursorOrWhole) {
  suToneTrack track;
  fillTrack(track, 1000, 44100.0, [](int32_t) { return 0.0; });
  ASSERT_TRUE(track.refreshWorking());
  const struct {
    int selStart;   // -1: no selection
    int selCount;
    int cursor;     // -1: no cursor
    bool fromCursor;
    bool want;
    int32_t start;
    int32_t length;
  } cases[] = {
      {100, 50, -1, false, true, 100, 50},
      {100, 50, -1, true, true, 100, 50},
      {-1, 0, 300, true, true, 300, 700},
      {-1, 0, 300, false, false, 0, 1000},
      {-1, 0, -1, true, false, 0, 1000},
      {900, 500, -1, false, true, 900, 100},  // held to the working copy
      {-1, 0, 5000, true, true, 1000, 0},
  };
  // A selection wins over the cursor. The cursor counts only with fromCursor and then runs to the
  // end, 1000 - 300 = 700 frames. With neither, the answer is false and the range is the whole
  // copy. A true answer can still mean no frames: a cursor at 5000 gives start 1000, length 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selStart * 10000 + c.cursor);
    track.audio.selection.reset();
    if (c.selStart >= 0) track.audio.selection.select(c.selStart, c.selCount);
    if (c.cursor >= 0) track.audio.selection.setCursor(c.cursor);
    int32_t start = -9;
    int32_t length = -9;
    EXPECT_EQ(c.want, track.working.range(&start, &length, &track.audio, c.fromCursor));
    EXPECT_EQ(c.start, start);
    EXPECT_EQ(c.length, length);
  }
  int32_t start = -9;
  int32_t length = -9;
  EXPECT_FALSE(track.working.range(&start, &length, nullptr, true));
  EXPECT_EQ(0, start);
  EXPECT_EQ(1000, length);
}

TEST(suToneTrackTest, HandRangePassesTheWorkingCopy) {
  struct target : suTrackAudio::RangeTarget {
    bool takeRange(const waveBuffer& b, int32_t s, int32_t n) override {
      buffer = &b;
      start = s;
      length = n;
      return true;
    }
    const waveBuffer* buffer = nullptr;
    int32_t start = -1;
    int32_t length = -1;
  } sink;
  suToneTrack track;
  fillTrack(track, 500, 44100.0, [](int32_t) { return 0.0; });
  ASSERT_TRUE(track.refreshWorking());
  track.audio.selection.setCursor(120);
  EXPECT_FALSE(track.working.handRange(nullptr, &track.audio, true));
  ASSERT_TRUE(track.working.handRange(&sink, &track.audio, true));
  // The target gets the working copy itself, not the raw audio, with the range from the cursor to
  // the end: 500 - 120 = 380.
  EXPECT_EQ(&track.working, sink.buffer);
  EXPECT_EQ(120, sink.start);
  EXPECT_EQ(380, sink.length);
}

TEST(suToneTrackTest, RebuildOnAnotherThreadWhilePainting) {
  suToneTrack track;
  fillTrack(track, 20000, 44100.0,
            [](int32_t i) { return 0.9 * std::sin(2.0 * kTrackPi * 220.0 * i / 44100.0); });
  track.setSampleRate(44100.0);
  ASSERT_TRUE(track.working.strip.resize(160, 40));
  ASSERT_TRUE(track.refreshWorking());
  track.working.setViewLength(8000);
  track.audio.selection.setCursor(5000);
  qoBitmap screen(200, 60);
  std::atomic<bool> done(false);
  std::atomic<int> rebuilt(0);
  std::thread worker([&] {
    for (int i = 0; i < 60; ++i) {
      // The starts stay below 12000 = 20000 - 8000, so the view fits the audio without being
      // clamped.
      track.working.setViewStart((i * 997) % 12000);
      track.setLevel((i % 5) * 0.2 - 0.4);
      track.applyLevel();
      if (track.rebuild()) rebuilt.fetch_add(1);
    }
    done = true;
  });
  int painted = 0;
  while (!done.load() || painted == 0) {
    track.working.paint(&screen, 10, 10);
    ++painted;
  }
  // After the join no other thread touches the track, so the plain reads below need no
  // synchronisation.
  worker.join();
  EXPECT_EQ(60, rebuilt.load());
  EXPECT_EQ(20000, track.working.frameCount);
  // The last rebuild's strip: drawn up to the view's length, wrapped.
  EXPECT_EQ(8000 % track.working.strip.columns, track.working.strip.writePos);
}

TEST(suToneTrackTest, StripShowsOnlyTheFramesInTheView) {
  // Pixels in the line colour away from the centre line: the waveform.
  auto wavePixels = [](suWaveStrip& strip) {
    int n = 0;
    const int h = strip.bitmap.height();
    for (int y = 0; y < h; ++y) {
      // Rows 19 to 21 of 41 are left out, since the centre line there would count even for
      // silence.
      if (y >= h / 2 - 1 && y <= h / 2 + 1) continue;
      for (int x = 0; x < strip.bitmap.width(); ++x) {
        const unsigned char* p = strip.bitmap.pixelAddress(x, y);
        // The bitmap stores blue, green, red, so the bytes are turned round to match RGB().
        if (RGB(p[2], p[1], p[0]) == strip.lineColour) ++n;
      }
    }
    return n;
  };
  const struct {
    int32_t burst;  // first loud frame
    bool seen;
  } cases[] = {{3000, false}, {1500, true}, {500, false}, {1990, true}};
  // The view covers frames 1000 to 1999 and a burst is eight frames long. 1500 to 1507 and 1990 to
  // 1997 lie inside; the bursts at 500 and 3000 are in the audio but outside the view and must
  // leave no trace.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burst);
    suToneTrack track;
    fillTrack(track, 4000, 44100.0,
              [&](int32_t i) { return i >= c.burst && i < c.burst + 8 ? 0.9 : 0.0; });
    ASSERT_TRUE(track.working.strip.resize(100, 41));
    track.working.strip.lineColour = RGB(0, 255, 0);
    track.working.strip.background = RGB(0, 0, 0);
    track.working.strip.fillColour = RGB(30, 30, 30);
    ASSERT_TRUE(track.refreshWorking());
    track.working.setViewLength(1000);
    track.working.setViewStart(1000);
    ASSERT_TRUE(track.rebuild());
    EXPECT_EQ(c.seen, wavePixels(track.working.strip) > 0);
    EXPECT_EQ(0, track.working.strip.writePos);  // 1000 positions drawn, wrapped once
  }
}

TEST(suToneTrackTest, DrawingHandsThePreparedFrames) {
  struct target : suTrackAudio::DrawTarget {
    bool drawFrames(const waveRenderReq& r, int x, int y, int w, int h) override {
      data = r.data;
      start = r.start;
      frames = r.frameCount;
      // Packs the four numbers into decimal digits, so 1, 2, 3, 4 must give 4321 and swapped
      // arguments give something else.
      area = x + y * 10 + w * 100 + h * 1000;
      return true;
    }
    const uint8_t* data = nullptr;
    int32_t start = -1;
    int32_t frames = -1;
    int area = 0;
  } sink;
  suToneTrack track;
  EXPECT_FALSE(track.working.drawWhole(&sink, 1, 2, 3, 4));  // no frames yet
  fillTrack(track, 400, 44100.0, [](int32_t) { return 0.0; });
  ASSERT_TRUE(track.refreshWorking());
  EXPECT_FALSE(track.working.drawWhole(nullptr, 1, 2, 3, 4));
  const struct {
    int32_t start;
    int32_t length;
    bool ok;
    int32_t wantStart;
    int32_t wantFrames;
  } cases[] = {{0, 400, true, 0, 400}, {100, 50, true, 100, 50}, {350, 500, true, 350, 50},
               {-20, 30, true, 0, 10}, {-20, 20, false, -1, -1}, {400, 10, false, -1, -1}, {10, 0, false, -1, -1}};
  // A range is cut to the 400 frames: 350 + 500 leaves 50, and -20 + 30 leaves frames 0 to 9. If
  // nothing is left, as with -20 and 20, the answer is false and the target is not called, so the
  // sink keeps its -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    sink.start = -1;
    sink.frames = -1;
    EXPECT_EQ(c.ok, track.working.drawRange(&sink, c.start, c.length, 1, 2, 3, 4));
    EXPECT_EQ(c.wantStart, sink.start);
    EXPECT_EQ(c.wantFrames, sink.frames);
  }
  ASSERT_TRUE(track.working.drawWhole(&sink, 1, 2, 3, 4));
  EXPECT_EQ(track.working.data, sink.data);
  EXPECT_EQ(400, sink.frames);
  EXPECT_EQ(4321, sink.area);
}
