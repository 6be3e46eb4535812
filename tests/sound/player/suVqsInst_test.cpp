#include "suVqsInst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "../fx/suTestFx.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suAmbReader.h"
#include "suAmbWriter.h"
#include "suAmbience.h"
#include "suCmd.h"
#include "suInstFile.h"
#include "suVqsVoice.h"

namespace {

struct CountedVoice : suVqsVoice {
  explicit CountedVoice(int* deleted) : deleted(deleted) {}
  ~CountedVoice() override { ++*deleted; }
  int* deleted;
};

// Shows the event the player keeps waiting between blocks.
struct PeekPlayer : suVqsInst {
  const suCmd* waiting(int q) const { return m_current[q].get(); }
};

suCmd* timed(int frame) {
  suCmd* event = new suCmdHoldOff();
  event->frame = frame;
  return event;
}

TEST(suVqsInst, ANewPlayerHasItsQueuesInsertsAndNoBlock) {
  suVqsInst player;
  EXPECT_EQ(13, player.inserts.count());
  for (const suEventQueue& queue : player.events) EXPECT_EQ(1024, queue.capacity());
  EXPECT_EQ(1, player.channelCount());
  ASSERT_NE(nullptr, player.channelBlocks());
  EXPECT_EQ(nullptr, player.channelBlocks()[0]);
  ASSERT_NE(nullptr, player.ambience);
  EXPECT_TRUE(player.active);
  EXPECT_EQ(0.0, player.volume);
  EXPECT_EQ(0.0, player.pan);
  EXPECT_EQ(1.0, player.level);
  EXPECT_FALSE(player.ambienceOn);
}

TEST(suVqsInst, SetFormatSizesTheBlockAndFormatsInsertsAndRoom) {
  suVqsInst player;
  suTestFx* unit = new suTestFx(1);
  ASSERT_EQ(nullptr, player.inserts.set(12, unit));

  ASSERT_TRUE(player.setFormat(48000.0, 256));
  double* block = player.channelBlocks()[0];
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(256, player.blockFrames);
  EXPECT_EQ(256, player.output.count);
  EXPECT_EQ(block, player.output.data);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(0.0, block[i]);
  EXPECT_EQ(256, unit->blockFrames);
  EXPECT_EQ(48000.0, unit->sampleRate);
  EXPECT_EQ(256, player.ambience->blockFrames);
  EXPECT_EQ(48000.0, player.ambience->sampleRate);

  // Rendering keeps the block it was given: nothing is allocated per block.
  block[5] = 0.5;
  EXPECT_TRUE(player.prepareBlock(nullptr, 0));
  EXPECT_EQ(block, player.channelBlocks()[0]);
  EXPECT_EQ(0.0, block[5]);
}

TEST(suVqsInst, SetFormatWithoutFramesLeavesNoBlock) {
  for (int frames : {0, -1}) {
    SCOPED_TRACE(frames);
    suVqsInst player;
    ASSERT_TRUE(player.setFormat(44100.0, 64));
    qoTraceCapture log;
    EXPECT_FALSE(player.setFormat(44100.0, frames));
    EXPECT_EQ(nullptr, player.channelBlocks()[0]);
    EXPECT_EQ(0, player.blockFrames);
    ASSERT_EQ(1u, log.messages().size());
    EXPECT_EQ(0u, log.messages()[0].find("E:suVqsInst:"));
    // With no block, a render takes the events due and writes nothing.
    player.events[suVqsInst::noteQueue].push(timed(0));
    EXPECT_FALSE(player.prepareBlock(nullptr, 0));
    EXPECT_EQ(0, player.events[suVqsInst::noteQueue].count());
  }
}

TEST(suVqsInst, PrepareBlockTakesTheNoteEventsBeforeItsEnd) {
  PeekPlayer player;
  ASSERT_TRUE(player.setFormat(44100.0, 100));
  suEventQueue& notes = player.events[suVqsInst::noteQueue];
  notes.push(timed(0));
  notes.push(timed(99));
  notes.push(timed(100));
  notes.push(timed(150));

  ASSERT_TRUE(player.prepareBlock(nullptr, 0));
  // The event at the block's end waits; the one after it stays queued.
  ASSERT_NE(nullptr, player.waiting(suVqsInst::noteQueue));
  EXPECT_EQ(100, player.waiting(suVqsInst::noteQueue)->frame);
  EXPECT_EQ(1, notes.count());
  // The control queue is not the block's to take.
  player.events[suVqsInst::controlQueue].push(timed(0));
  ASSERT_TRUE(player.prepareBlock(nullptr, 100));
  EXPECT_EQ(nullptr, player.waiting(suVqsInst::noteQueue));
  EXPECT_EQ(0, notes.count());
  EXPECT_EQ(1, player.events[suVqsInst::controlQueue].count());
}

TEST(suVqsInst, NextSegmentCutsAtEachControlEvent) {
  struct Case {
    const char* name;
    std::vector<int> frames;  // control events, in posting order
    int start, end;
    std::vector<int> segments;
  } cases[] = {
      {"none", {}, 0, 100, {100}},
      {"inside", {30, 70}, 0, 100, {30, 40, 30}},
      {"at start and twice", {0, 30, 30}, 0, 100, {30, 70}},
      {"before start", {5}, 10, 110, {100}},
      {"at end", {100}, 0, 100, {100}},
      {"empty block", {}, 50, 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suVqsInst player;
    for (int frame : c.frames) player.events[suVqsInst::controlQueue].push(timed(frame));
    std::vector<int> segments;
    int position = c.start;
    for (int guard = 0; guard < 10; ++guard) {
      int before = position;
      int k = player.nextSegment(position, c.end);
      if (k < 1) {
        EXPECT_EQ(before, position);
        break;
      }
      EXPECT_EQ(before + k, position);
      segments.push_back(k);
    }
    EXPECT_EQ(c.segments, segments);
    EXPECT_EQ(c.end, position);
  }
}

TEST(suVqsInst, ResetDeletesVoicesAndDropsEveryEvent) {
  PeekPlayer player;
  ASSERT_TRUE(player.setFormat(44100.0, 100));
  int deleted = 0;
  for (int list = 0; list < 3; ++list) {
    for (int k = 0; k <= list; ++k) player.voices[list].append(new CountedVoice(&deleted));
  }
  player.events[suVqsInst::noteQueue].push(timed(500));
  player.prepareBlock(nullptr, 0);  // leaves the event at 500 waiting
  ASSERT_NE(nullptr, player.waiting(suVqsInst::noteQueue));
  player.events[suVqsInst::noteQueue].push(timed(600));
  player.events[suVqsInst::controlQueue].push(timed(0));

  EXPECT_TRUE(player.reset());
  EXPECT_EQ(6, deleted);
  for (const auto& list : player.voices) EXPECT_EQ(0, list.count());
  EXPECT_EQ(nullptr, player.waiting(suVqsInst::noteQueue));
  EXPECT_EQ(0, player.events[0].count());
  EXPECT_EQ(0, player.events[1].count());
  // The queues still take events.
  EXPECT_TRUE(player.postZeroEvent());
}

TEST(suVqsInst, TheDestructorDeletesItsVoices) {
  int deleted = 0;
  {
    suVqsInst player;
    player.voices[suVqsInst::heldVoices].append(new CountedVoice(&deleted));
    player.events[suVqsInst::controlQueue].push(timed(0));
  }
  EXPECT_EQ(1, deleted);
}

TEST(suVqsInst, PostZeroEventQueuesAnAllOffAtFrameZero) {
  suVqsInst player;
  ASSERT_TRUE(player.postZeroEvent());
  EXPECT_EQ(0, player.events[suVqsInst::controlQueue].count());
  suCmd* event = player.events[suVqsInst::noteQueue].pop();
  ASSERT_NE(nullptr, event);
  EXPECT_EQ(1, event->code);
  EXPECT_NE(nullptr, dynamic_cast<suCmdAllOff*>(event));
  EXPECT_EQ(0, event->frame);
  delete event;

  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(player.postZeroEvent()) << i;
  EXPECT_FALSE(player.postZeroEvent());
  EXPECT_EQ(1023, player.events[suVqsInst::noteQueue].count());
}

TEST(suVqsInst, InsertTailIsTheLongestUnitTail) {
  suVqsInst player;
  EXPECT_EQ(0, player.insertTailFrames());
  suTestFx* a = new suTestFx(1);
  suTestFx* b = new suTestFx(1);
  a->tail = 300;
  b->tail = 1200;
  player.inserts.set(1, a);
  player.inserts.set(12, b);
  EXPECT_EQ(1200, player.insertTailFrames());
}

TEST(suVqsInst, AttachInstrumentAnswersThePreviousOne) {
  suVqsInst player;
  suInstFile firstFile, secondFile;
  suInstFile* first = &firstFile;
  suInstFile* second = &secondFile;
  EXPECT_EQ(nullptr, player.instrument());
  EXPECT_EQ(nullptr, player.attachInstrument(first));
  EXPECT_EQ(first, player.attachInstrument(second));
  EXPECT_EQ(second, player.instrument());
}

}  // namespace

// A stored ambience read into a formatted player's room replaces its points
// and levels; the room keeps the blocks the workstation routes through, and
// renders at the stored gain.
TEST(suVqsInst, AnAmbienceReadIntoAFormattedPlayerKeepsItsBlocks) {
  suAmbience stored;
  stored.resetToDefault();
  stored.setLevel2(0.5);
  stored.name = "Hall";
  qoByteBuffer record;
  ASSERT_EQ(0, suAmbWriter().writeAmbience(&record, stored));

  suVqsInst player;
  ASSERT_TRUE(player.setFormat(44100.0, 8));
  double* in0 = player.ambience->inputs[0];
  double* out1 = player.ambience->outputs[1];
  qoMemReader reader(record.data, record.size);
  ASSERT_EQ(0, suAmbReader().readAmbience(&reader, *player.ambience));
  EXPECT_EQ("Hall", std::string(player.ambience->name.text()));
  EXPECT_EQ(2, player.ambience->points.count());
  EXPECT_EQ(2, player.ambience->enabledPoints.count());
  EXPECT_EQ(in0, player.ambience->inputs[0]);
  EXPECT_EQ(out1, player.ambience->outputs[1]);
  EXPECT_EQ(8, player.ambience->blockFrames);

  for (int i = 0; i < 8; ++i) player.ambience->inputs[1][i] = 1.0;
  EXPECT_TRUE(player.ambience->render(1.0));
  EXPECT_EQ(0.25, player.ambience->outputs[1][7]);
}
