#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "qoClock.h"
#include "qocLoopClock.h"
#include "qocLoopEvent.h"
#include "qocPartSound.h"

namespace {

// A sound setting that records the timed notes the clock strikes.
struct LoopClockRecorder : qocPartSound {
  struct Call {
    bool on;
    int time;
    int note;
    int velocity;
  };
  bool postNoteOn(int time, int, int note, int velocity, int) override {
    calls.push_back({true, time, note, velocity});
    return true;
  }
  bool postNoteOff(int time, int, int note, int) override {
    calls.push_back({false, time, note, 0});
    return true;
  }
  // Times at which the note was struck (on) or silenced (off), in order.
  std::vector<int> times(bool on, int note) const {
    std::vector<int> out;
    for (const Call& c : calls)
      if (c.on == on && c.note == note) out.push_back(c.time);
    return out;
  }
  std::vector<Call> calls;
};

// The default pattern's step row: 16 steps of 24 ticks at 96 per quarter,
// each a start and an end half a step later; beat clicks in a row of their
// own.
void loopClockStepRow(qocLoopEventList& row, int steps = 16, int ticksPerStep = 24) {
  for (int s = 0; s < steps; ++s) {
    qocLoopEvent* on = row.append(new qocLoopEventNoteOn());
    on->tick = s * ticksPerStep;
    qocLoopEvent* off = row.append(new qocLoopEventNoteOff());
    off->tick = s * ticksPerStep + ticksPerStep / 2;
  }
  row.length = steps * ticksPerStep;
}

void loopClockClickRow(qocLoopEventList& row) {
  for (int b = 0; b < 4; ++b) row.append(new qocLoopEventClick())->tick = b * 96;
  row.length = 384;
}

// Plays the clock in windows of n units up to end.
void loopClockPlay(qocLoopClock& clock, int n, double end) {
  while (clock.position < end) clock.advance(clock.position + n <= end ? n : (int)(end - clock.position));
}

struct LoopClockFixture : ::testing::Test {
  LoopClockFixture() {
    loopClockStepRow(steps);
    clock.addSequencer(&output, &steps);
    clock.setRate(44100.0);
    clock.setTempo(120.0);
  }
  qocLoopEventList steps;
  LoopClockRecorder output;
  qocLoopClock clock;
};

TEST(qocLoopClockTest, Defaults) {
  qocLoopClock clock;
  EXPECT_EQ(clock.ticksPerQuarter, 96);
  EXPECT_EQ(clock.rate, 44100.0);
  EXPECT_EQ(clock.tempo, 120.0);
  EXPECT_EQ(clock.position, 0.0);
  EXPECT_EQ(clock.count(), 0);
  EXPECT_EQ(clock.master, nullptr);
  EXPECT_EQ(clock.beatLevel(), 0.0);
  qocLoopSequencer sequencer;
  EXPECT_EQ(sequencer.queue.entries.count(), 64);
  EXPECT_EQ(sequencer.queue.freeCount(), 63);
  EXPECT_EQ(sequencer.lampInterval, 100);
  EXPECT_EQ(sequencer.lampStep, 0.5);
  EXPECT_FALSE(sequencer.process(0.0, 1000.0));  // no row
  EXPECT_FALSE(sequencer.startRow(120.0, 96.0, 44100.0));
}

// A quarter is 22050 units, a step 5512.5, the loop 88200; a held note is
// struck at every step start, truncated.
TEST_F(LoopClockFixture, HeldNoteIsStruckAtEveryStepStart) {
  EXPECT_EQ(clock.master, clock.at(0));
  EXPECT_EQ(clock.at(0)->loopLength, 88200.0);
  clock.noteOnNow(0, 60, 100);
  loopClockPlay(clock, 1024, 88200.0);
  const std::vector<int> expected = {0,     5512,  11025, 16537, 22050, 27562, 33075, 38587,
                                     44100, 49612, 55125, 60637, 66150, 71662, 77175, 82687};
  EXPECT_EQ(output.times(true, 60), expected);
  // Every strike but the first ends the note before it starts it again.
  EXPECT_EQ(output.times(false, 60), std::vector<int>(expected.begin() + 1, expected.end()));
  EXPECT_EQ(output.calls.front().velocity, 100);
}

// Changes take effect at the first step start of the window they fall in.
TEST_F(LoopClockFixture, ScheduledChangesApplyPerWindow) {
  EXPECT_TRUE(clock.scheduleNoteOn(0, 1000, 60, 100, 0));
  EXPECT_TRUE(clock.scheduleNoteOn(0, 2000, 64, 90, 0));
  EXPECT_TRUE(clock.scheduleNoteOff(0, 60000, 60, 0));
  loopClockPlay(clock, 1024, 88200.0);
  const std::vector<int> on60 = output.times(true, 60);
  ASSERT_FALSE(on60.empty());
  EXPECT_EQ(on60.front(), 0);
  EXPECT_EQ(on60.back(), 55125);  // not struck again after its release
  EXPECT_EQ(output.times(false, 60).back(), 60637);
  EXPECT_EQ(output.times(true, 64).front(), 5512);
  EXPECT_EQ(output.times(true, 64).back(), 82687);
}

TEST_F(LoopClockFixture, DoublePressNeedsTwoReleases) {
  clock.noteOnNow(0, 60, 100);
  clock.noteOnNow(0, 60, 110);
  clock.advance(1024);
  ASSERT_EQ(clock.at(0)->sounding.count(), 1);
  EXPECT_EQ(clock.at(0)->sounding.at(0)->pressCount, 2);
  clock.noteOffNow(0, 60, 0);
  loopClockPlay(clock, 1024, 6000.0);
  EXPECT_EQ(output.times(true, 60), (std::vector<int>{0, 5512}));
  clock.noteOffNow(0, 60, 0);
  loopClockPlay(clock, 1024, 12000.0);
  EXPECT_EQ(output.times(true, 60), (std::vector<int>{0, 5512}));
  EXPECT_EQ(output.times(false, 60), (std::vector<int>{5512, 11025}));
  EXPECT_EQ(clock.at(0)->sounding.count(), 0);
}

// A note that starts and ends between two step starts never sounds, and
// leaves nothing behind.
TEST_F(LoopClockFixture, NoteEndingBeforeItsStepNeverRingsOn) {
  clock.advance(1024);
  clock.scheduleNoteOn(0, 2000, 60, 100, 0);
  clock.scheduleNoteOff(0, 3000, 60, 0);
  loopClockPlay(clock, 1024, 20000.0);
  EXPECT_TRUE(output.calls.empty());
  EXPECT_EQ(clock.at(0)->sounding.count(), 0);
}

TEST_F(LoopClockFixture, RowWrapsAfterTheLoop) {
  clock.noteOnNow(0, 60, 100);
  clock.process(0.0, 1.0);
  output.calls.clear();
  // One window over the wrap: the last step of a pass, the first of the next.
  clock.process(82000.0, 90000.0);
  EXPECT_EQ(output.times(true, 60), (std::vector<int>{82687, 88200}));
  EXPECT_EQ(clock.at(0)->base, 88200.0);
  EXPECT_EQ(clock.at(0)->nextTime, 88200.0 + 2756.25);  // its step end
}

TEST_F(LoopClockFixture, LateWindowSkipsEarlierEvents) {
  clock.noteOnNow(0, 60, 100);
  clock.process(30000.0, 34000.0);
  EXPECT_EQ(output.times(true, 60), (std::vector<int>{33075}));
}

// A new tempo stretches the events from the next fetched one on; the one
// already fetched keeps its time.
TEST_F(LoopClockFixture, TempoChangeStretchesLaterEvents) {
  clock.noteOnNow(0, 60, 100);
  clock.advance(5000);
  clock.setTempo(60.0);
  EXPECT_EQ(clock.at(0)->loopLength, 176400.0);
  loopClockPlay(clock, 1000, 40000.0);
  // Step 1 was fetched at the old tempo.
  EXPECT_EQ(output.times(true, 60), (std::vector<int>{0, 5512, 22050, 33075}));
}

// A full queue drops a new start; an end is never lost.
TEST_F(LoopClockFixture, FullQueueDropsStartsButNotEnds) {
  qoTraceCapture quiet;
  clock.noteOnNow(0, 60, 100);
  clock.advance(1024);
  qocLoopSequencer* row = clock.at(0);
  for (int i = 0; i < 63; ++i) EXPECT_TRUE(clock.scheduleNoteOn(0, 3000, 70 + (i % 20), 90, 0)) << i;
  EXPECT_FALSE(clock.scheduleNoteOn(0, 3000, 99, 90, 0));  // the 64th
  EXPECT_EQ(row->queue.usedCount(), 63);
  // The sounding note's end finds no room: released at once.
  EXPECT_TRUE(clock.scheduleNoteOff(0, 3000, 60, 0));
  // A waiting start's end cancels it.
  EXPECT_TRUE(clock.scheduleNoteOff(0, 3000, 89, 0));
  loopClockPlay(clock, 1024, 6000.0);
  EXPECT_EQ(output.times(true, 60), (std::vector<int>{0}));
  EXPECT_EQ(output.times(false, 60), (std::vector<int>{5512}));
  EXPECT_EQ(output.times(true, 99).size(), 0u);
  EXPECT_EQ(row->sounding.find(89)->pressCount, 2);  // three starts, one cancelled
  EXPECT_NE(row->sounding.find(70), nullptr);
}

uint32_t g_loopClockNow = 0;
uint32_t loopClockTestTime() { return g_loopClockNow; }

TEST(qocLoopClockTest, BeatLampFlashesAndDecays) {
  struct Scope {
    Scope() : before(qoClockInstall(loopClockTestTime)) {}
    ~Scope() { qoClockInstall(before); }
    qoClockFn before;
  } testClock;
  g_loopClockNow = 1000;
  qocLoopEventList clicks;
  loopClockClickRow(clicks);
  qocLoopEventList steps;
  loopClockStepRow(steps);
  qocLoopClock clock;
  clock.addSequencer(nullptr, &clicks);
  clock.addSequencer(nullptr, &steps);
  clock.setRate(44100.0);
  clock.setTempo(120.0);
  clock.advance(1024);
  EXPECT_EQ(clock.beatLevel(), 1.0);
  struct Row {
    uint32_t now;
    double level;
  };
  for (const Row& r : {Row{1050, 0.5}, Row{1100, 0.5}, Row{1149, 0.5}, Row{1150, 0.0}, Row{1300, 0.0}}) {
    g_loopClockNow = r.now;
    clock.decayLamps();
    EXPECT_EQ(clock.beatLevel(), r.level) << r.now;
  }
}

// A row with events but no length could never be left: refused.
TEST(qocLoopClockTest, RowWithoutLengthIsRefused) {
  qoTraceCapture capture;
  qocLoopEventList steps;
  loopClockStepRow(steps, 4, 0);
  LoopClockRecorder output;
  qocLoopSequencer row;
  row.bind(&output, &steps);
  EXPECT_FALSE(row.startRow(120.0, 96.0, 44100.0));
  EXPECT_EQ(capture.messages().size(), 1u);
  row.noteOnNow(0, 60, 100);
  EXPECT_FALSE(row.process(0.0, 1000.0));
  EXPECT_TRUE(output.calls.empty());
  // An empty row plays nothing either.
  qocLoopEventList empty;
  row.bind(&output, &empty);
  row.startRow(120.0, 96.0, 44100.0);
  EXPECT_FALSE(row.process(0.0, 1000.0));
}

TEST(qocLoopClockTest, WithoutOutputTheNotesWait) {
  qocLoopEventList steps;
  loopClockStepRow(steps);
  qocLoopClock clock;
  clock.addSequencer(nullptr, &steps);
  clock.setRate(44100.0);
  clock.noteOnNow(0, 60, 100);
  clock.advance(1024);
  EXPECT_EQ(clock.at(0)->added.count(), 1);
  EXPECT_EQ(clock.at(0)->sounding.count(), 0);
  EXPECT_EQ(clock.beatLevel(), 1.0);
}

// A copy takes the rows, the walk and the notes but not the queue; a new
// rate rewinds and empties.
TEST_F(LoopClockFixture, CopyAndRewind) {
  clock.noteOnNow(0, 60, 100);
  clock.advance(6000);
  clock.scheduleNoteOn(0, 7000, 62, 100, 0);
  std::unique_ptr<qocLoopClock> copy(clock.clone());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->count(), 1);
  qocLoopSequencer* row = copy->at(0);
  EXPECT_EQ(row->output, &output);
  EXPECT_EQ(row->events, &steps);
  EXPECT_EQ(row->nextTime, clock.at(0)->nextTime);
  EXPECT_EQ(row->sounding.count(), 1);
  EXPECT_EQ(row->queue.usedCount(), 0);
  EXPECT_EQ(copy->position, 0.0);
  clock.setRate(48000.0);
  EXPECT_EQ(clock.position, 0.0);
  EXPECT_EQ(clock.at(0)->sounding.count(), 0);
  EXPECT_EQ(clock.at(0)->queue.usedCount(), 0);
  EXPECT_EQ(clock.at(0)->nextTime, 0.0);
  EXPECT_TRUE(clock.deleteAt(0));
  EXPECT_EQ(clock.master, nullptr);
}

TEST(qocLoopClockTest, NoteSetCountsPresses) {
  qocLoopNoteSet set;
  EXPECT_TRUE(set.press(60, 100));
  EXPECT_TRUE(set.press(62, 90));
  EXPECT_TRUE(set.press(60, 80));
  EXPECT_EQ(set.count(), 2);
  EXPECT_EQ(set.find(60)->pressCount, 2);
  EXPECT_EQ(set.find(60)->velocity, 80);
  EXPECT_TRUE(set.release(60));
  EXPECT_EQ(set.count(), 2);
  EXPECT_TRUE(set.release(60));
  EXPECT_EQ(set.indexOf(60), -1);
  EXPECT_EQ(set.indexOf(62), 0);  // the last record moved into its place
  EXPECT_FALSE(set.release(60));
  qocLoopNoteSet copy;
  EXPECT_TRUE(copy.copyFrom(set));
  EXPECT_EQ(copy.find(62)->velocity, 90);
  EXPECT_NE(copy.find(62), set.find(62));
}

TEST(qocLoopClockTest, QueueRing) {
  qocLoopQueue queue;
  EXPECT_TRUE(queue.resize(4));
  EXPECT_EQ(queue.freeCount(), 3);
  EXPECT_EQ(queue.pop(), nullptr);
  EXPECT_TRUE(queue.pushStart(10, new qocLoopNote(0, 60, 100, 0)));
  EXPECT_TRUE(queue.pushEnd(20, new qocLoopNote(0, 60, 0, 0)));
  EXPECT_TRUE(queue.pushStart(30, new qocLoopNote(0, 62, 100, 0)));
  {
    qoTraceCapture quiet;
    EXPECT_FALSE(queue.pushStart(40, new qocLoopNote(0, 64, 100, 0)));
  }
  EXPECT_EQ(queue.usedCount(), 3);
  qocLoopQueueEntry* first = queue.pop();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->kind, qocLoopQueueEntry::kindStart);
  EXPECT_EQ(first->time, 10.0);
  EXPECT_EQ(queue.current, first);
  first->release();
  EXPECT_EQ(queue.freeCount(), 1);
  EXPECT_TRUE(queue.pushEnd(50, new qocLoopNote(0, 62, 0, 0)));  // wraps to entry 3
  EXPECT_EQ(queue.writeIndex, 0);
  EXPECT_EQ(queue.usedCount(), 3);
  EXPECT_TRUE(queue.resetQueue());
  EXPECT_EQ(queue.usedCount(), 0);
  EXPECT_EQ(queue.current, nullptr);
}

}  // namespace
