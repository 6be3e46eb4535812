// Loop patterns: the default pattern, finding a pattern, events from the
// meter and resolution, steps and their parameters, filling a clock, and
// the preview the pattern set runs.
#include "qocLoopPatternSet.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qocLoopClockMaker.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternTarget.h"

namespace {

// A clock that writes down what it is told.
class RecordingClock : public qocLoopPatternTarget {
public:
  struct Row {
    qocPartSound* output;
    qocLoopEventList* events;
    bool operator==(const Row& o) const { return output == o.output && events == o.events; }
  };
  bool clear() override {
    rows.clear();
    calls.push_back("clear");
    return true;
  }
  bool setTicksPerQuarter(int ticks) override {
    calls.push_back("tpq " + std::to_string(ticks));
    return true;
  }
  bool addRow(qocPartSound* output, qocLoopEventList* events) override {
    rows.push_back({output, events});
    calls.push_back("row");
    return true;
  }
  bool setRate(double rate) override {
    calls.push_back("rate " + std::to_string((int)rate));
    return true;
  }
  bool setTempo(double tempo) override {
    calls.push_back("tempo " + std::to_string((int)tempo));
    return true;
  }
  bool advance(int n) override {
    calls.push_back("advance " + std::to_string(n));
    return true;
  }
  std::vector<Row> rows;
  std::vector<std::string> calls;
};

qocPartSound* fakeSetting(int n) {
  return reinterpret_cast<qocPartSound*>(static_cast<intptr_t>(0x1000 * n));
}

std::vector<int> ticksOf(const qocLoopEventList& list, int kind) {
  std::vector<int> out;
  for (int i = 0; i < list.count(); ++i) {
    if (list.at(i)->kind == kind) out.push_back(list.at(i)->tick);
  }
  return out;
}

qocLoopPattern* defaultPattern(qocLoopPatternSet& set) {
  return set.buildDefault() ? set.patterns.at(0) : nullptr;
}

TEST(qocLoopPatternSet, DefaultPatternHasFourTracksOfSixteenSoundingSteps) {
  qocLoopPatternSet set;
  EXPECT_EQ(set.patterns.count(), 0);
  EXPECT_TRUE(set.showParameters);
  EXPECT_FALSE(set.scoreFlag);
  EXPECT_TRUE(set.stopped);
  // Built twice: still one pattern, nothing appended twice.
  ASSERT_TRUE(set.buildDefault());
  qocLoopPattern* pattern = defaultPattern(set);
  ASSERT_NE(pattern, nullptr);
  ASSERT_EQ(set.patterns.count(), 1);
  EXPECT_EQ(pattern->name.length(), 0);
  EXPECT_EQ(pattern->meter.steps, 16);
  EXPECT_EQ(pattern->meter.stepsPerBeat, 4);
  EXPECT_EQ(pattern->resolution, 96);
  EXPECT_EQ(ticksOf(pattern->clicks, qocLoopEvent::kindClick), (std::vector<int>{0, 96, 192, 288}));
  ASSERT_EQ(pattern->clicks.count(), 4);
  for (int i = 0; i < 4; ++i) {
    const qocLoopEventClick* click = dynamic_cast<const qocLoopEventClick*>(pattern->clicks.at(i));
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->accent, i == 0) << i;
  }
  EXPECT_EQ(pattern->clicks.length, 384);

  std::vector<int> starts, ends;
  for (int i = 0; i < 16; ++i) {
    starts.push_back(i * 24);
    ends.push_back((i + 1) * 24);
  }
  const char* names[] = {"chord", "bass", "dr", "dr"};
  ASSERT_EQ(pattern->tracks.count(), 4);
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    const qocLoopTrack* track = pattern->tracks.at(t);
    EXPECT_TRUE(track->name == names[t]);
    EXPECT_EQ(track->soundRef.activeSetting(), nullptr);
    ASSERT_EQ(track->steps.count(), 16);
    for (int i = 0; i < 16; ++i) {
      const qocLoopStep* step = track->steps.at(i);
      EXPECT_TRUE(step->on);
      EXPECT_EQ(step->velocity, 100);
      EXPECT_EQ(step->pitch, 0);
      EXPECT_EQ(step->tuning, 0);
    }
    EXPECT_EQ(ticksOf(track->events, qocLoopEvent::kindStepStart), starts);
    EXPECT_EQ(ticksOf(track->events, qocLoopEvent::kindStepEnd), ends);
    EXPECT_EQ(track->events.count(), 32);
    EXPECT_EQ(track->events.length, 384);
    const qocLoopEventNoteOn* on = dynamic_cast<const qocLoopEventNoteOn*>(track->events.at(0));
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->note, 69);
    EXPECT_EQ(on->velocity, 100);
  }
  EXPECT_EQ(set.patterns.find(qoStr("1")), pattern);
}

// Names first, byte for byte, then numbers from 1.
TEST(qocLoopPatternSet, FindTakesANameBeforeANumber) {
  qocLoopPatternSet set;
  ASSERT_TRUE(set.buildDefault());
  qocLoopPattern* first = set.patterns.at(0);
  qocLoopPattern* fill = set.patterns.append(new qocLoopPattern());
  qocLoopPattern* two = set.patterns.append(new qocLoopPattern());
  fill->name = qoStr("Fill");
  two->name = qoStr("2");
  const struct {
    const char* text;
    qocLoopPattern* found;
  } cases[] = {
      {"1", first}, {"", nullptr}, {"0", nullptr},  {"2", two},         {"3", two},
      {"4", nullptr}, {"-1", nullptr}, {"Fill", fill}, {"fill", nullptr}, {"Beat", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(set.patterns.find(qoStr(c.text)), c.found) << c.text;
  qocLoopPatternList empty;
  EXPECT_EQ(empty.find(qoStr("1")), nullptr);
}

// The events of one track with every step on and the clicks, for meters
// and resolutions; the click row and the tracks may loop at different
// lengths. Fewer than 1 step per beat is refused without events; fewer
// ticks per quarter than steps per beat leaves rows of length 0 (which a
// clock refuses to play).
TEST(qocLoopPatternSet, EventsFollowTheMeterAndResolution) {
  const struct {
    int steps, perBeat, resolution;
    bool answer;
    int ticksPerStep;
    std::vector<int> clicks;
    int clickLength;
    int trackLength;
    int trackEvents;
  } cases[] = {
      {16, 4, 96, true, 24, {0, 96, 192, 288}, 384, 384, 32},
      {10, 4, 96, true, 24, {0, 96, 192}, 12 * 24, 10 * 24, 20},
      {16, 3, 100, true, 33, {0, 99, 198, 297, 396, 495}, 18 * 33, 16 * 33, 32},
      {4, 1, 96, true, 96, {0, 96, 192, 288}, 384, 384, 8},
      {16, 0, 96, false, 0, {}, 0, 0, 0},
      {16, -2, 96, false, 0, {}, 0, 0, 0},
      {16, 4, 2, true, 0, {0, 0, 0, 0}, 0, 0, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.steps) + "/" + std::to_string(c.perBeat) + "@" + std::to_string(c.resolution));
    qocLoopPattern pattern;
    qocLoopTrack* track = pattern.tracks.append(new qocLoopTrack());
    pattern.meter.steps = c.steps;
    pattern.meter.stepsPerBeat = c.perBeat;
    ASSERT_TRUE(pattern.applyMeter());
    EXPECT_EQ(pattern.buildEvents(c.resolution), c.answer);
    EXPECT_EQ(pattern.resolution, c.resolution);
    EXPECT_EQ(ticksOf(pattern.clicks, qocLoopEvent::kindClick), c.clicks);
    EXPECT_EQ(pattern.clicks.length, c.clickLength);
    EXPECT_EQ(track->events.count(), c.trackEvents);
    EXPECT_EQ(track->events.length, c.trackLength);
    if (c.trackEvents > 1) {
      EXPECT_EQ(track->events.at(1)->tick, c.ticksPerStep);
    }
  }
}

// Times in the clock's units: at 120 quarters per minute and 44100 units
// a second a quarter is 22050, a step 5512.5, the loop 88200. A time base
// that cannot be divided by gives times 0 and a length 0.
TEST(qocLoopPatternSet, ComputeTimesTurnsTicksIntoTimeUnits) {
  qocLoopPatternSet set;
  qocLoopPattern* pattern = defaultPattern(set);
  ASSERT_NE(pattern, nullptr);
  qocLoopEventList& events = pattern->tracks.at(0)->events;
  EXPECT_DOUBLE_EQ(events.computeTimes(120.0, 96, 44100.0), 88200.0);
  EXPECT_DOUBLE_EQ(events.at(0)->time, 0.0);
  EXPECT_DOUBLE_EQ(events.at(1)->time, 5512.5);
  EXPECT_DOUBLE_EQ(events.at(2)->time, 5512.5);
  EXPECT_DOUBLE_EQ(events.at(4)->time, 11025.0);
  EXPECT_DOUBLE_EQ(pattern->clicks.computeTimes(60.0, 96, 44100.0), 176400.0);
  EXPECT_DOUBLE_EQ(pattern->clicks.at(1)->time, 44100.0);
  const struct {
    double tempo;
    int ticks;
    double rate;
  } broken[] = {{0.0, 96, 44100.0}, {-60.0, 96, 44100.0}, {120.0, 0, 44100.0}, {120.0, 96, 0.0}};
  for (const auto& b : broken) {
    EXPECT_DOUBLE_EQ(events.computeTimes(b.tempo, b.ticks, b.rate), 0.0);
    EXPECT_DOUBLE_EQ(events.at(2)->time, 0.0);
  }
}

// A new meter keeps the steps both counts share, adds default steps and
// drops the rest; a track with every step off makes no events.
TEST(qocLoopPatternSet, MeterChangesKeepTheSharedSteps) {
  qocLoopPatternSet set;
  qocLoopPattern* pattern = defaultPattern(set);
  ASSERT_NE(pattern, nullptr);
  qocLoopTrack* track = pattern->tracks.at(1);
  track->steps.at(3)->on = false;
  track->steps.at(7)->setParameter(2, 5);
  track->steps.at(15)->setParameter(1, 50);
  track->steps.at(15)->value1 = 9;
  pattern->meter.steps = 20;
  ASSERT_TRUE(pattern->applyMeter());
  ASSERT_EQ(track->steps.count(), 20);
  EXPECT_FALSE(track->steps.at(3)->on);
  EXPECT_EQ(track->steps.at(7)->pitch, 5);
  EXPECT_EQ(track->steps.at(15)->velocity, 50);
  EXPECT_EQ(track->steps.at(15)->value1, 9);
  for (int i = 16; i < 20; ++i) {
    EXPECT_TRUE(track->steps.at(i)->on);
    EXPECT_EQ(track->steps.at(i)->velocity, 100);
    EXPECT_EQ(track->steps.at(i)->value1, 2);
    EXPECT_EQ(track->steps.at(i)->value2, 1);
  }
  EXPECT_EQ(pattern->tracks.at(0)->steps.count(), 20);
  pattern->meter.steps = 8;
  ASSERT_TRUE(pattern->applyMeter());
  ASSERT_EQ(track->steps.count(), 8);
  EXPECT_FALSE(track->steps.at(3)->on);
  EXPECT_EQ(track->steps.at(7)->pitch, 5);

  // Every step off: no events, the length still counts the steps.
  qocLoopTrack silent;
  qocLoopMeter meter;
  ASSERT_TRUE(silent.applyMeter(meter));
  for (int i = 0; i < silent.steps.count(); ++i) silent.steps.at(i)->on = false;
  ASSERT_TRUE(silent.appendStepEvents(24));
  EXPECT_EQ(silent.events.count(), 0);
  EXPECT_EQ(silent.events.length, 384);
  // Off steps leave gaps, the velocity travels, the pitch does not.
  track->steps.at(0)->setParameter(1, 64);
  track->steps.at(0)->setParameter(2, 12);
  track->events.clear();
  ASSERT_TRUE(track->appendStepEvents(24));
  EXPECT_EQ(ticksOf(track->events, qocLoopEvent::kindStepStart), (std::vector<int>{0, 24, 48, 96, 120, 144, 168}));
  const qocLoopEventNoteOn* on = dynamic_cast<const qocLoopEventNoteOn*>(track->events.at(0));
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->velocity, 64);
  EXPECT_EQ(on->note, 69);
}

TEST(qocLoopPatternSet, StepParametersAreLimitedToTheirRanges) {
  const struct {
    int id;
    const char* name;
    int minimum, maximum;
    int set, stored;
  } cases[] = {
      {1, "ﾍﾞﾛｼﾃｨ", 0, 127, 200, 127},   {1, "ﾍﾞﾛｼﾃｨ", 0, 127, -1, 0},
      {2, "音程", -48, 48, -60, -48},       {2, "音程", -48, 48, 7, 7},
      {3, "ﾁｭｰﾆﾝｸﾞ", -100, 100, 101, 100}, {3, "ﾁｭｰﾆﾝｸﾞ", -100, 100, -100, -100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    qocLoopStep step;
    EXPECT_TRUE(step.parameterName(c.id) == c.name);
    EXPECT_EQ(step.parameterMin(c.id), c.minimum);
    EXPECT_EQ(step.parameterMax(c.id), c.maximum);
    EXPECT_TRUE(step.setParameter(c.id, c.set));
    EXPECT_EQ(step.parameter(c.id), c.stored);
  }
  // Any other id: nothing, and still true.
  for (int id : {0, 4, -1}) {
    qocLoopStep step;
    EXPECT_EQ(step.parameterName(id).length(), 0);
    EXPECT_EQ(step.parameterMin(id), 0);
    EXPECT_EQ(step.parameterMax(id), 0);
    EXPECT_TRUE(step.setParameter(id, 5));
    EXPECT_EQ(step.parameter(id), 0);
    EXPECT_EQ(step.velocity, 100);
    EXPECT_EQ(step.pitch, 0);
    EXPECT_EQ(step.tuning, 0);
  }
}

// The click row always comes first, on the first built-in setting when
// there is one; then the tracks (of the name, when one is given) that
// have a sound target, each with its own events.
TEST(qocLoopPatternSet, FillClockAddsTheClickRowAndTheTargetedTracks) {
  qocLoopPatternSet set;
  qocLoopPattern* pattern = defaultPattern(set);
  ASSERT_NE(pattern, nullptr);
  qocLoopTrackList& tracks = pattern->tracks;
  tracks.at(0)->soundRef.setKind(2);
  tracks.at(0)->soundRef.setActiveSetting(fakeSetting(1));
  tracks.at(2)->soundRef.setKind(2);
  tracks.at(2)->soundRef.setActiveSetting(fakeSetting(3));
  tracks.at(3)->soundRef.setKind(2);
  tracks.at(3)->soundRef.setActiveSetting(fakeSetting(4));
  using Row = RecordingClock::Row;
  const Row click{nullptr, &pattern->clicks};
  const Row chord{fakeSetting(1), &tracks.at(0)->events};
  const Row dr1{fakeSetting(3), &tracks.at(2)->events};
  const Row dr2{fakeSetting(4), &tracks.at(3)->events};
  const struct {
    const char* name;
    std::vector<Row> rows;
  } cases[] = {
      {"dr", {click, dr1, dr2}},        {"", {click, chord, dr1, dr2}}, {"bass", {click}},
      {"chord", {click, chord}},        {"DR", {click}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingClock clock;
    clock.rows = {Row{fakeSetting(9), nullptr}};
    ASSERT_TRUE(pattern->fillClockForTrack(&clock, qoStr(c.name)));
    EXPECT_TRUE(clock.rows == c.rows);
    EXPECT_EQ(clock.calls.at(0), "clear");
    EXPECT_EQ(clock.calls.at(1), "tpq 96");
  }
  RecordingClock all;
  ASSERT_TRUE(pattern->fillClock(&all));
  EXPECT_TRUE(all.rows == cases[1].rows);
  EXPECT_FALSE(pattern->fillClock(nullptr));
  // The sound kind reaches every track: a built-in target hides behind
  // the MIDI kind.
  ASSERT_TRUE(set.setSoundKind(1));
  RecordingClock midi;
  ASSERT_TRUE(pattern->fillClock(&midi));
  EXPECT_TRUE(midi.rows == std::vector<Row>{click});
}

// The preview: start fills the clock, sets its rate, then its tempo, and
// runs until stop; advance reaches the clock only while running. Without
// a clock maker or a pattern nothing starts.
TEST(qocLoopPatternSet, PreviewRunsBetweenStartAndStop) {
  struct Maker : qocLoopClockMaker {
    qocLoopPatternTarget* makeClock() override { return made = new RecordingClock(); }
    RecordingClock* made = nullptr;
  } maker;
  RecordingClock*& made = maker.made;
  qocLoopClockMaker* const saved = qocLoopClockMaker::install(nullptr);
  {
    qocLoopPatternSet bare;
    ASSERT_TRUE(bare.buildDefault());
    EXPECT_FALSE(bare.start(bare.patterns.at(0), 120.0, 44100.0));
    EXPECT_TRUE(bare.stopped);
    EXPECT_FALSE(bare.advance(10));
  }
  qocLoopClockMaker::install(&maker);
  {
    qocLoopPatternSet set;
    qocLoopPattern* pattern = defaultPattern(set);
    ASSERT_NE(pattern, nullptr);
    EXPECT_FALSE(set.advance(512));
    EXPECT_FALSE(set.start(nullptr, 120.0, 44100.0));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->calls.empty());
    ASSERT_TRUE(set.start(pattern, 120.0, 48000.0));
    EXPECT_FALSE(set.stopped);
    EXPECT_TRUE(set.advance(512));
    EXPECT_EQ(made->calls, (std::vector<std::string>{"clear", "tpq 96", "row", "rate 48000", "tempo 120", "advance 512"}));
    EXPECT_TRUE(set.stop());
    EXPECT_FALSE(set.advance(512));
    EXPECT_EQ(made->calls.back(), "advance 512");
    EXPECT_EQ(made->calls.size(), 6u);
    // Rebuilding the patterns stops the preview and empties the clock
    // that referred to the old ones.
    ASSERT_TRUE(set.start(pattern, 90.0, 44100.0));
    ASSERT_TRUE(set.buildDefault());
    EXPECT_TRUE(set.stopped);
    EXPECT_TRUE(made->rows.empty());
    // Reset brings the flags back, the patterns stay.
    set.showParameters = false;
    set.scoreFlag = true;
    EXPECT_TRUE(set.reset());
    EXPECT_TRUE(set.showParameters);
    EXPECT_FALSE(set.scoreFlag);
    EXPECT_EQ(set.patterns.count(), 1);
  }
  qocLoopClockMaker::install(saved);
}

// Copies carry everything that plays, and the owning lists answer none
// outside themselves.
TEST(qocLoopPatternSet, CopiesAndListOperations) {
  qocLoopPatternSet set;
  qocLoopPattern* pattern = defaultPattern(set);
  ASSERT_NE(pattern, nullptr);
  pattern->name = qoStr("Groove");
  pattern->tracks.at(2)->steps.at(5)->on = false;
  pattern->tracks.at(2)->soundRef.setKind(2);
  pattern->tracks.at(2)->soundRef.setActiveSetting(fakeSetting(2));
  qocLoopPattern* copy = pattern->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->name == "Groove");
  EXPECT_EQ(copy->resolution, 96);
  ASSERT_EQ(copy->tracks.count(), 4);
  EXPECT_NE(copy->tracks.at(2), pattern->tracks.at(2));
  EXPECT_TRUE(copy->tracks.at(2)->name == "dr");
  EXPECT_FALSE(copy->tracks.at(2)->steps.at(5)->on);
  EXPECT_EQ(copy->tracks.at(2)->soundRef.activeSetting(), fakeSetting(2));
  EXPECT_EQ(copy->tracks.at(2)->events.count(), 32);
  EXPECT_EQ(copy->clicks.length, 384);
  const qocLoopEventClick* click = dynamic_cast<const qocLoopEventClick*>(copy->clicks.at(0));
  ASSERT_NE(click, nullptr);
  EXPECT_TRUE(click->accent);
  EXPECT_EQ(qocLoopEvent(1).clone(), nullptr);

  // insert limits its index; take and deleteAt answer none or false
  // outside the list.
  qocLoopPatternList& list = set.patterns;
  EXPECT_EQ(list.insert(-5, copy), copy);
  EXPECT_EQ(list.indexOf(copy), 0);
  qocLoopPattern* last = list.insert(99, new qocLoopPattern());
  EXPECT_EQ(list.indexOf(last), 2);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.take(3), nullptr);
  EXPECT_FALSE(list.deleteAt(3));
  EXPECT_EQ(list.take(2), last);
  EXPECT_EQ(list.indexOf(last), -1);
  delete last;
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(list.count(), 1);
  qocLoopPatternList* twin = list.clone();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->count(), 1);
  EXPECT_NE(twin->at(0), list.at(0));
  EXPECT_TRUE(twin->find(qoStr("Groove")) == twin->at(0));
  delete twin;
  qocLoopStepList steps;
  ASSERT_TRUE(steps.resize(3));
  ASSERT_TRUE(steps.resize(2));
  EXPECT_EQ(steps.count(), 2);
}

// Installs a maker of recording clocks for one test; the one before comes
// back at the end.
class RecordingMaker : public qocLoopClockMaker {
public:
  RecordingMaker() { saved = install(this); }
  ~RecordingMaker() override { install(saved); }
  qocLoopPatternTarget* makeClock() override { return made = new RecordingClock(); }
  RecordingClock* made = nullptr;
  qocLoopClockMaker* saved = nullptr;
};

bool loggedBy(const qoTraceCapture& capture, const std::string& tag) {
  for (const std::string& line : capture.messages()) {
    if (line.rfind("E:" + tag + ":", 0) == 0) return true;
  }
  return false;
}

// Nothing starts without a pattern, without a clock, or with a tempo or
// rate that would keep the clock's times from moving on; each refusal is
// logged, leaves the preview stopped (a running one too) and advances
// nothing.
TEST(qocLoopPatternSet, StartIsRefusedAndLoggedWithoutPatternClockOrTime) {
  const double nan = std::nan("");
  const struct {
    const char* what;
    bool maker, pattern;
    double tempo, rate;
  } cases[] = {
      {"no clock maker", false, true, 120.0, 44100.0},
      {"no pattern", true, false, 120.0, 44100.0},
      {"tempo 0", true, true, 0.0, 44100.0},
      {"negative tempo", true, true, -60.0, 44100.0},
      {"tempo not a number", true, true, nan, 44100.0},
      {"rate 0", true, true, 120.0, 0.0},
      {"negative rate", true, true, 120.0, -44100.0},
      {"endless rate", true, true, 120.0, INFINITY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingMaker maker;
    if (!c.maker) qocLoopClockMaker::install(nullptr);
    qocLoopPatternSet set;
    qocLoopPattern* pattern = defaultPattern(set);
    ASSERT_NE(pattern, nullptr);
    if (c.maker) {
      ASSERT_TRUE(set.start(pattern, 120.0, 44100.0));
      ASSERT_TRUE(set.advance(100));
    }
    qoTraceCapture capture;
    ASSERT_TRUE(capture.opened);
    EXPECT_FALSE(set.start(c.pattern ? pattern : nullptr, c.tempo, c.rate));
    EXPECT_TRUE(loggedBy(capture, "qocLoopPatternSet"));
    EXPECT_TRUE(set.stopped);
    EXPECT_FALSE(set.advance(512));
    EXPECT_EQ(set.previewStep(), -1);
    if (maker.made) {
      EXPECT_EQ(maker.made->calls.back(), "advance 100");
    }
  }
}

// While stopped, and for a window of negative length, advance plays
// nothing and answers false; the negative window is logged.
TEST(qocLoopPatternSet, AdvanceWhileStoppedOrBackwardsPlaysNothing) {
  RecordingMaker maker;
  qocLoopPatternSet set;
  qocLoopPattern* pattern = defaultPattern(set);
  ASSERT_NE(pattern, nullptr);
  EXPECT_FALSE(set.advance(512));
  ASSERT_TRUE(set.start(pattern, 120.0, 44100.0));
  ASSERT_TRUE(set.advance(6000));
  {
    qoTraceCapture capture;
    EXPECT_FALSE(set.advance(-512));
    EXPECT_TRUE(loggedBy(capture, "qocLoopPatternSet"));
  }
  EXPECT_EQ(maker.made->calls.back(), "advance 6000");
  EXPECT_EQ(set.previewStep(), 1);
  EXPECT_TRUE(set.advance(0));
  EXPECT_EQ(set.previewStep(), 1);
  EXPECT_TRUE(set.stop());
  EXPECT_FALSE(set.advance(512));
  EXPECT_EQ(maker.made->calls.back(), "advance 0");
}

// The step the preview has reached: the last whose start the advanced
// units have passed (a step starting exactly at the end of the units is
// not played yet), wrapping at the tracks' loop end. At 120 quarter notes
// a minute and 44100 units a second the default pattern's step is 5512.5
// units and its loop 88200.
TEST(qocLoopPatternSet, PreviewStepFollowsTheAdvancedUnits) {
  const struct {
    const char* what;
    int steps, perBeat, resolution;
    double tempo, rate;
    std::vector<int> advances;
    int step;
  } cases[] = {
      {"started, nothing played", 16, 4, 96, 120.0, 44100.0, {}, -1},
      {"the first unit", 16, 4, 96, 120.0, 44100.0, {1}, 0},
      {"before step 1", 16, 4, 96, 120.0, 44100.0, {5512}, 0},
      {"step 1 struck at 5512", 16, 4, 96, 120.0, 44100.0, {5513}, 1},
      {"step 2 starts at the window's end", 16, 4, 96, 120.0, 44100.0, {11025}, 1},
      {"step 2", 16, 4, 96, 120.0, 44100.0, {11026}, 2},
      {"blocks of 512", 16, 4, 96, 120.0, 44100.0, std::vector<int>(11, 512), 1},
      {"the last step at the loop's end", 16, 4, 96, 120.0, 44100.0, {88200}, 15},
      {"wrapped to step 0", 16, 4, 96, 120.0, 44100.0, {88000, 201}, 0},
      {"step 1 of the third pass", 16, 4, 96, 120.0, 44100.0, {88200, 88200, 5513}, 1},
      {"rate 48000: 6000 a step", 16, 4, 96, 120.0, 48000.0, {6000, 1}, 1},
      {"rate 48000, before step 1", 16, 4, 96, 120.0, 48000.0, {6000}, 0},
      {"tempo 60: 11025 a step", 16, 4, 96, 60.0, 44100.0, {11025}, 0},
      {"tempo 60, step 1", 16, 4, 96, 60.0, 44100.0, {11026}, 1},
      {"10 steps loop at 55125", 10, 4, 96, 120.0, 44100.0, {55125}, 9},
      {"10 steps wrapped", 10, 4, 96, 120.0, 44100.0, {55126}, 0},
      {"resolution 100, 3 a beat: 7276.5 a step", 16, 3, 100, 120.0, 44100.0, {7277}, 1},
      {"resolution 100, 3 a beat, before step 1", 16, 3, 100, 120.0, 44100.0, {7276}, 0},
      {"no steps per beat: no step length", 16, 0, 96, 120.0, 44100.0, {6000}, -1},
      {"fewer ticks than steps a beat", 16, 4, 3, 120.0, 44100.0, {6000}, -1},
      {"no steps", 0, 4, 96, 120.0, 44100.0, {6000}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingMaker maker;
    qocLoopPatternSet set;
    qocLoopPattern* pattern = defaultPattern(set);
    ASSERT_NE(pattern, nullptr);
    pattern->meter.steps = c.steps;
    pattern->meter.stepsPerBeat = c.perBeat;
    pattern->resolution = c.resolution;
    ASSERT_TRUE(set.start(pattern, c.tempo, c.rate));
    for (int n : c.advances) ASSERT_TRUE(set.advance(n));
    EXPECT_EQ(set.previewStep(), c.step);
  }
}

// The step keeps the numbers the preview started with: editing the
// pattern meanwhile does not move it. Stopping answers -1, and a new
// start counts from its own beginning.
TEST(qocLoopPatternSet, PreviewStepKeepsTheStartedPatternAndStops) {
  RecordingMaker maker;
  qocLoopPatternSet set;
  qocLoopPattern* pattern = defaultPattern(set);
  ASSERT_NE(pattern, nullptr);
  ASSERT_TRUE(set.start(pattern, 120.0, 44100.0));
  pattern->meter.steps = 4;
  pattern->meter.stepsPerBeat = 1;
  pattern->resolution = 960;
  ASSERT_TRUE(set.advance(5 * 5512 + 3));
  EXPECT_EQ(set.previewStep(), 5);
  ASSERT_TRUE(set.stop());
  EXPECT_EQ(set.previewStep(), -1);
  // Restarted with the edited pattern: 4 steps of a quarter note each.
  ASSERT_TRUE(set.start(pattern, 120.0, 44100.0));
  EXPECT_EQ(set.previewStep(), -1);
  ASSERT_TRUE(set.advance(22051));
  EXPECT_EQ(set.previewStep(), 1);
  ASSERT_TRUE(set.advance(3 * 22050));
  EXPECT_EQ(set.previewStep(), 0);
  // Emptying the patterns stops the preview.
  ASSERT_TRUE(set.clearPatterns());
  EXPECT_EQ(set.previewStep(), -1);
}

// A clock that notices when two threads are inside it at once.
class ExclusiveClock : public qocLoopPatternTarget {
public:
  bool clear() override { return visit(); }
  bool setTicksPerQuarter(int) override { return visit(); }
  bool addRow(qocPartSound*, qocLoopEventList*) override { return visit(); }
  bool setRate(double) override { return visit(); }
  bool setTempo(double) override { return visit(); }
  bool advance(int) override {
    ++advances;
    return visit();
  }
  bool visit() {
    if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
    // Long enough for the other thread to come in if nothing keeps it out.
    for (int i = 0; i < 50; ++i) SwitchToThread();
    inside.fetch_sub(1);
    return true;
  }
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::atomic<int> advances{0};
};

// Blocks advance the preview on the output thread while the interface
// thread starts, stops and rebuilds the patterns: the clock is never
// played while it is being refilled or emptied.
TEST(qocLoopPatternSet, BlocksNeverMeetARefillOfTheClock) {
  struct Maker : qocLoopClockMaker {
    qocLoopPatternTarget* makeClock() override { return made = new ExclusiveClock(); }
    ExclusiveClock* made = nullptr;
  } maker;
  qocLoopClockMaker* const saved = qocLoopClockMaker::install(&maker);
  {
    qocLoopPatternSet set;
    ASSERT_NE(defaultPattern(set), nullptr);
    ASSERT_TRUE(set.start(set.patterns.at(0), 120.0, 44100.0));
    ExclusiveClock* clock = maker.made;
    ASSERT_NE(clock, nullptr);
    std::atomic<bool> done{false};
    std::thread output([&] {
      while (!done.load()) {
        set.advance(512);
        SwitchToThread();
      }
    });
    for (int i = 0; i < 200; ++i) {
      set.start(set.patterns.at(0), 120.0, 44100.0);
      if (i % 3 == 0) set.stop();
      if (i % 5 == 0) set.buildDefault();
      if (i % 7 == 0) set.reset();
    }
    set.start(set.patterns.at(0), 120.0, 44100.0);
    // Some blocks reach the running preview in the end.
    while (clock->advances.load() == 0) SwitchToThread();
    done = true;
    output.join();
    EXPECT_EQ(clock->overlaps.load(), 0);
  }
  qocLoopClockMaker::install(saved);
}

}  // namespace
