#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "suPlayerTestKit.h"
#include "suVqsInst.h"

namespace {

const int kFrames = 32;

// A formatted player bound to the known instrument, rendering blocks of 32
// frames one after another.
struct Rig {
  Rig() {
    player.setFormat(44100.0, kFrames);
    player.attachInstrument(&inst);
  }
  std::vector<double> block() {
    player.renderBlock(&context, position);
    position += kFrames;
    double* out = *player.outputPointer();
    return std::vector<double>(out, out + kFrames);
  }
  suKnownVoice* playing(int i) { return static_cast<suKnownVoice*>(player.playingVoices().at(i)); }
  suKnownInstrument inst;
  suKnownContext context;
  suVqsInst player;
  int position = 0;
};

// The block as runs of equal values: "0x10 1x22" for ten zeros, then 22
// ones.
std::string runs(const std::vector<double>& b) {
  std::string text;
  size_t i = 0;
  while (i < b.size()) {
    size_t j = i;
    while (j < b.size() && b[j] == b[i]) ++j;
    char part[48];
    snprintf(part, sizeof part, "%s%gx%d", text.empty() ? "" : " ", b[i], (int)(j - i));
    text += part;
    i = j;
  }
  return text;
}

// Events split the block exactly at their frames; one at the first frame
// renders nothing before it; one at or after the end waits for its own
// frame in a later block.
TEST(suVqsInstEvents, RenderingSplitsAtEventFrames) {
  struct Ev {
    bool on;
    int frame;
  };
  struct Case {
    const char* name;
    std::vector<Ev> events;
    const char* first;
    const char* second;
  } cases[] = {
      {"inside", {{true, 10}}, "0x10 1x22", "1x32"},
      {"first frame", {{true, 0}}, "1x32", "1x32"},
      {"on and off", {{true, 10}, {false, 20}}, "0x10 1x10 0.5x12", "0.5x32"},
      {"at the end", {{true, 32}}, "0x32", "1x32"},
      {"next block inside", {{true, 37}}, "0x32", "0x5 1x27"},
      {"late", {{true, 10}, {false, 5}}, "0x10 0.5x22", "0.5x32"},
  };
  for (const Case& c : cases) {
    Rig r;
    for (const Ev& e : c.events) {
      if (e.on)
        ASSERT_TRUE(r.player.postNoteOn(e.frame, 0, 60, 127, 0));
      else
        ASSERT_TRUE(r.player.postNoteOff(e.frame, 0, 60, 0));
    }
    EXPECT_EQ(c.first, runs(r.block())) << c.name;
    EXPECT_EQ(c.second, runs(r.block())) << c.name;
  }
}

TEST(suVqsInstEvents, ANoteOnAsksTheContextForItsNumbersTable) {
  for (int number : {1, 2, 7}) {
    Rig r;
    r.player.instrumentNumber = number;
    r.player.postNoteOn(0, 5, 64, 127, 0);
    r.block();
    ASSERT_EQ(std::vector<int>{number}, r.context.asked);
    const suTemperament* table = &r.context.tables[number == 1 ? 0 : number == 2 ? 1 : 2];
    EXPECT_EQ(table, r.inst.lastTemperament);
    ASSERT_EQ(1, r.player.playingVoices().count());
    suVoice* v = r.player.playingVoices().at(0);
    EXPECT_EQ(table, v->frequencies);
    EXPECT_EQ(5, v->slotNumber);
    EXPECT_EQ(64, v->key);
    EXPECT_EQ(&r.player.channel, v->channel);
  }
}

TEST(suVqsInstEvents, ANoteOnPassesItsFieldsToTheFactory) {
  Rig r;
  r.inst.variations = {"normal", "soft"};
  r.player.postNoteOn(0, 9, 61, 100, 1);
  r.block();
  ASSERT_EQ(1u, r.inst.requests.size());
  EXPECT_EQ(9, r.inst.requests[0].a);
  EXPECT_EQ(61, r.inst.requests[0].key);
  EXPECT_EQ(1, r.inst.requests[0].index);
  EXPECT_EQ(100 / 127.0, r.inst.requests[0].level);
}

// A repeated key fades the old voice over 100 ms; the new one inherits its
// repeat count, and a note-off first counts that down.
TEST(suVqsInstEvents, ARepeatedKeyTakesOverTheSoundingVoice) {
  Rig r;
  r.player.postNoteOn(0, 0, 60, 127, 0);
  r.block();
  suKnownVoice* old = r.playing(0);
  old->repeatCount = 3;
  r.player.postNoteOn(r.position, 0, 60, 127, 0);
  EXPECT_EQ("1.5x32", runs(r.block()));  // the new voice, and the old fading at half
  EXPECT_EQ(100.0, old->fadeMs);
  ASSERT_EQ(1, r.player.playingVoices().count());
  ASSERT_EQ(1, r.player.releasingVoices().count());
  EXPECT_EQ(old, r.player.releasingVoices().at(0));
  suKnownVoice* now = r.playing(0);
  EXPECT_EQ(3, now->repeatCount);

  r.player.postNoteOff(r.position, 0, 60, 0);
  r.block();
  EXPECT_EQ(2, now->repeatCount);
  EXPECT_EQ(1, r.player.playingVoices().count());
  r.player.postNoteOff(r.position, 0, 60, 0);
  r.block();
  EXPECT_EQ(1, r.player.playingVoices().count());
  EXPECT_EQ(1, now->repeatCount);
  r.player.postNoteOff(r.position, 0, 60, 0);
  r.block();
  EXPECT_EQ(0, r.player.playingVoices().count());
  EXPECT_EQ(2, r.player.releasingVoices().count());
  // A note-off for a key nobody plays changes nothing.
  r.player.postNoteOff(r.position, 0, 70, 0);
  r.block();
  EXPECT_EQ(2, r.player.releasingVoices().count());
}

TEST(suVqsInstEvents, HoldKeepsReleasedNotesUntilItDrops) {
  Rig r;
  r.player.postController(0, 14, 89);  // 0.7
  r.player.postNoteOn(0, 0, 60, 127, 0);
  r.player.postNoteOff(10, 0, 60, 0);
  EXPECT_EQ("1x32", runs(r.block()));
  EXPECT_EQ(0, r.player.playingVoices().count());
  ASSERT_EQ(1, r.player.heldVoices().count());
  suKnownVoice* v = static_cast<suKnownVoice*>(r.player.heldVoices().at(0));
  EXPECT_FALSE(v->releasing);

  r.player.postController(r.position + 8, 14, 25);  // 0.2
  EXPECT_EQ("1x8 0.5x24", runs(r.block()));
  EXPECT_EQ(0, r.player.heldVoices().count());
  EXPECT_EQ(1, r.player.releasingVoices().count());
  EXPECT_TRUE(v->releasing);
}

TEST(suVqsInstEvents, HoldTakesItsHalfwayPoint) {
  struct Case {
    int value;
    bool held;
  } cases[] = {{63, false}, {64, true}, {127, true}, {0, false}};
  for (const Case& c : cases) {
    Rig r;
    r.player.setController(14, c.value);
    r.player.postNoteOn(0, 0, 60, 127, 0);
    r.player.postNoteOff(1, 0, 60, 0);
    r.block();
    EXPECT_EQ(c.held ? 1 : 0, r.player.heldVoices().count()) << c.value;
    EXPECT_EQ(c.held ? 0 : 1, r.player.releasingVoices().count()) << c.value;
  }
}

// With 128 voices playing, a further note still sounds: the oldest voice
// gives its place up and fades out apart from the lists; a sounding key
// still makes room for its own new voice.
TEST(suVqsInstEvents, AFullPlayingListGivesItsOldestPlaceUp) {
  Rig r;
  for (int k = 0; k < 128; ++k) r.player.postNoteOn(0, 0, k, 127, 0);
  r.block();
  ASSERT_EQ(128, r.player.playingVoices().count());
  suVoice* oldest = r.player.playingVoices().at(0);
  r.player.postNoteOn(r.position, 0, 500, 127, 0);
  r.block();
  EXPECT_EQ(129, r.inst.log.made);
  EXPECT_EQ(0, r.inst.log.deleted);
  EXPECT_EQ(128, r.player.playingVoices().count());
  EXPECT_NE(nullptr, r.player.playingVoices().findKey(500));
  EXPECT_EQ(nullptr, r.player.playingVoices().findKey(0));
  ASSERT_EQ(1, r.player.stolenVoices().count());
  EXPECT_EQ(oldest, r.player.stolenVoices().at(0));
  EXPECT_EQ(0, r.player.releasingVoices().count());

  // A sounding key makes room for its own new voice.
  suVoice* old = r.player.playingVoices().findKey(7);
  r.player.postNoteOn(r.position, 0, 7, 127, 0);
  r.block();
  suVoice* now = r.player.playingVoices().findKey(7);
  ASSERT_NE(nullptr, now);
  EXPECT_NE(old, now);
  EXPECT_EQ(128, r.player.playingVoices().count());
  EXPECT_EQ(old, r.player.releasingVoices().at(0));

  // The fade ends within its milliseconds and the voice is deleted.
  for (int b = 0; b < 10; ++b) r.block();
  EXPECT_EQ(0, r.player.stolenVoices().count());
  EXPECT_EQ(1, r.inst.log.deleted);
}

// Under the hold pedal a full held list gives its oldest voice up too.
TEST(suVqsInstEvents, AFullHeldListGivesItsOldestPlaceUp) {
  Rig r;
  r.player.setController(14, 127);
  for (int k = 0; k < 128; ++k) {
    r.player.postNoteOn(0, 0, k, 127, 0);
    r.player.postNoteOff(0, 0, k, 0);
  }
  r.player.postNoteOn(1, 0, 500, 127, 0);
  r.player.postNoteOff(2, 0, 500, 0);
  r.block();
  EXPECT_EQ(128, r.player.heldVoices().count());
  EXPECT_NE(nullptr, r.player.heldVoices().findKey(500));
  EXPECT_EQ(nullptr, r.player.heldVoices().findKey(0));
  ASSERT_EQ(1, r.player.stolenVoices().count());
  EXPECT_EQ(0, r.player.stolenVoices().at(0)->key);
  EXPECT_EQ(0, r.inst.log.deleted);
}

// More steals inside one fade than the fades have places: every new note
// still gets its place; only the fade nearest its end is cut.
TEST(suVqsInstEvents, ABurstOfStealsKeepsEveryNewNote) {
  Rig r;
  for (int k = 0; k < 128; ++k) r.player.postNoteOn(0, 0, k, 127, 0);
  r.block();
  for (int k = 0; k < 129; ++k) r.player.postNoteOn(r.position, 0, 1000 + k, 127, 0);
  r.block();
  EXPECT_EQ(128, r.player.playingVoices().count());
  EXPECT_NE(nullptr, r.player.playingVoices().findKey(1128));
  EXPECT_EQ(suVoiceFades::capacity, r.player.stolenVoices().count());
  EXPECT_EQ(1, r.inst.log.deleted);
}

// A queue holds 1023 events; the 1024th is refused with a warning line,
// and nothing queued before is lost.
TEST(suVqsInstEvents, TheQueueRefusesItsThousandTwentyFourthEvent) {
  struct Case {
    const char* name;
    bool (*post)(suVqsInst&, int);
    bool control;
  } cases[] = {
      {"note on", [](suVqsInst& p, int i) { return p.postNoteOn(i, 0, i % 128, 1, 0); }, false},
      {"note off", [](suVqsInst& p, int i) { return p.postNoteOff(i, 0, i % 128, 0); }, false},
      {"controller", [](suVqsInst& p, int i) { return p.postController(i, 14, i % 128); }, false},
      {"pan", [](suVqsInst& p, int i) { return p.postController(i, 5, i % 64); }, true},
      {"voice int", [](suVqsInst& p, int i) { return p.postVoiceInt(i, 1, 2, 3, i); }, false},
      {"voice real", [](suVqsInst& p, int i) { return p.postVoiceReal(i, 1, 2, 3, i, 0); }, false},
      {"release all", [](suVqsInst& p, int) { return p.postReleaseAll(); }, false},
      {"release held", [](suVqsInst& p, int) { return p.postReleaseHeld(); }, false},
  };
  for (const Case& c : cases) {
    suVqsInst player;
    for (int i = 0; i < 1023; ++i) ASSERT_TRUE(c.post(player, i)) << c.name << i;
    qoTraceCapture log;
    EXPECT_FALSE(c.post(player, 1023)) << c.name;
    suEventQueue& queue = c.control ? player.controlQueue() : player.noteQueue();
    EXPECT_EQ(1023, queue.count()) << c.name;
    std::vector<std::string> lines = log.messages();
    ASSERT_EQ(1u, lines.size()) << c.name;
    EXPECT_EQ(0u, lines[0].find("W:suVqsInst:")) << c.name;
    // The first event is still the first one posted.
    suCmd* first = queue.pop();
    EXPECT_EQ(0, first->frame) << c.name;
    delete first;
  }
}

// Types 5 to 10 (pan, volume, sends) travel in the control queue and take
// effect only through advanceControls; all others with the notes.
TEST(suVqsInstEvents, MixControllersTakeEffectOnlyThroughAdvanceControls) {
  for (int type = 1; type <= 38; ++type) {
    Rig r;
    const bool mix = type >= 5 && type <= 10;
    ASSERT_TRUE(r.player.postController(3, type, 1));
    EXPECT_EQ(mix ? 1 : 0, r.player.controlQueue().count()) << type;
    EXPECT_EQ(mix ? 0 : 1, r.player.noteQueue().count()) << type;
    r.block();
    EXPECT_EQ(mix ? r.player.channel.defaultOf(type) : 1, r.player.controller(type)) << type;
    int p = 0;
    int k = r.player.advanceControls(p, kFrames);
    EXPECT_EQ(mix ? 3 : kFrames, k) << type;
    EXPECT_EQ(mix ? r.player.channel.defaultOf(type) : 1, r.player.controller(type)) << type;
    if (mix) {
      EXPECT_EQ(kFrames - 3, r.player.advanceControls(p, kFrames)) << type;
      EXPECT_EQ(1, r.player.controller(type)) << type;
    }
    EXPECT_EQ(kFrames, p) << type;
    EXPECT_EQ(0, r.player.advanceControls(p, kFrames)) << type;
  }
}

// advanceControls cuts at every control event, takes events of one frame
// together and keeps one past the limit for its own frame.
TEST(suVqsInstEvents, AdvanceControlsCutsTheBlockAtControlEvents) {
  suVqsInst player;
  player.postController(4, 5, 10);
  player.postController(4, 6, 20);
  player.postController(9, 5, 30);
  player.postController(40, 5, 40);
  int p = 0;
  std::vector<std::pair<int, int>> cuts;  // (frames, pan in force)
  for (;;) {
    int k = player.advanceControls(p, 32);
    if (k < 1) break;
    cuts.push_back({k, player.controller(5)});
  }
  EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 0}, {5, 10}, {23, 30}}), cuts);
  EXPECT_EQ(20, player.controller(6));
  p = 32;
  EXPECT_EQ(8, player.advanceControls(p, 64));
  EXPECT_EQ(30, player.controller(5));
  EXPECT_EQ(24, player.advanceControls(p, 64));
  EXPECT_EQ(40, player.controller(5));
}

TEST(suVqsInstEvents, ADisabledPlayerTakesNoNotesAndLeavesItsBlock) {
  Rig r;
  r.player.postNoteOn(0, 0, 60, 127, 0);
  r.block();
  for (double& level : r.player.levels) level = 0.5;
  EXPECT_TRUE(r.player.setEnabled(false, false));
  EXPECT_FALSE(r.player.isEnabled());
  for (double level : r.player.levels) EXPECT_EQ(0.0, level);
  EXPECT_EQ(0, r.player.noteQueue().count());
  EXPECT_FALSE(r.player.postNoteOn(0, 0, 61, 127, 0));
  EXPECT_FALSE(r.player.postNoteOff(0, 0, 60, 0));
  EXPECT_FALSE(r.player.playNote(61, 100));
  EXPECT_FALSE(r.player.playNoteLevel(61, 100, 0));
  EXPECT_FALSE(r.player.stopNote(60, 0));
  EXPECT_EQ(0, r.player.noteQueue().count());

  std::vector<double> block(8, 0.25);
  EXPECT_TRUE(r.player.renderVoices(block.data(), 8));
  EXPECT_EQ(std::vector<double>(8, 0.25), block);
  // Controllers still post.
  EXPECT_TRUE(r.player.postController(0, 14, 1));

  // Flushing releases every voice at the next block.
  EXPECT_TRUE(r.player.setEnabled(false, true));
  r.block();
  EXPECT_EQ(0, r.player.playingVoices().count());
  EXPECT_EQ(1, r.player.releasingVoices().count());
  EXPECT_TRUE(r.player.setEnabled(true, false));
  EXPECT_TRUE(r.player.playNote(61, 100));
}

TEST(suVqsInstEvents, ANoteOnWithoutAVoiceStillTakesOverItsKey) {
  struct Case {
    const char* name;
    int level;
    bool silent;
    bool bound;
  } cases[] = {{"level 0", 0, false, true}, {"silent", 100, true, true}, {"unbound", 100, false, false}};
  for (const Case& c : cases) {
    Rig r;
    r.player.postNoteOn(0, 0, 60, 127, 0);
    r.block();
    suKnownVoice* old = r.playing(0);
    r.inst.muted = c.silent ? 1 : 0;
    if (!c.bound) r.player.detachInstrument(true);
    r.player.postNoteOn(r.position, 0, 60, c.level, 0);
    r.block();
    EXPECT_EQ(0, r.player.playingVoices().count()) << c.name;
    ASSERT_EQ(1, r.player.releasingVoices().count()) << c.name;
    EXPECT_EQ(old, r.player.releasingVoices().at(0)) << c.name;
    EXPECT_EQ(100.0, old->fadeMs) << c.name;
    EXPECT_EQ(1, r.inst.log.made) << c.name;
  }
}

TEST(suVqsInstEvents, PlayNotePlaysTheCurrentVariation) {
  Rig r;
  r.inst.variations = {"normal", "soft", "hard"};
  r.player.selectVariation("hard");
  ASSERT_TRUE(r.player.playNote(60, 100));
  ASSERT_TRUE(r.player.playNoteLevel(62, 50, 1));
  r.block();
  ASSERT_EQ(2u, r.inst.requests.size());
  EXPECT_EQ(2, r.inst.requests[0].index);
  EXPECT_EQ(100 / 127.0, r.inst.requests[0].level);
  EXPECT_EQ(1, r.inst.requests[1].index);
  ASSERT_TRUE(r.player.stopNote(60, 0));
  r.block();
  EXPECT_EQ(nullptr, r.player.playingVoices().findKey(60));
}

// Finished voices go at the next render, neighbours included; the others
// keep their order.
TEST(suVqsInstEvents, PurgeFinishedTakesNeighboursTogether) {
  Rig r;
  for (int k : {60, 61, 62, 63}) r.player.postNoteOn(0, 0, k, 127, 0);
  r.block();
  r.playing(1)->finished = true;
  r.playing(2)->finished = true;
  EXPECT_TRUE(r.player.purgeFinished(r.player.playingVoices()));
  ASSERT_EQ(2, r.player.playingVoices().count());
  EXPECT_EQ(60, r.playing(0)->key);
  EXPECT_EQ(63, r.playing(1)->key);
  EXPECT_EQ(2, r.inst.log.deleted);
  // A render purges every list before it sounds.
  r.playing(0)->finished = true;
  EXPECT_EQ("1x32", runs(r.block()));
  EXPECT_EQ(3, r.inst.log.deleted);
}

TEST(suVqsInstEvents, ReleaseAllAndReleaseHeldMoveVoicesToReleasing) {
  Rig r;
  r.player.setController(14, 127);
  r.player.postNoteOn(0, 0, 60, 127, 0);
  r.player.postNoteOn(0, 0, 61, 127, 0);
  r.player.postNoteOff(1, 0, 61, 0);
  r.player.postNoteOn(2, 0, 62, 127, 0);
  r.block();
  ASSERT_EQ(2, r.player.playingVoices().count());
  ASSERT_EQ(1, r.player.heldVoices().count());
  r.player.postReleaseHeld();
  r.block();
  EXPECT_EQ(2, r.player.playingVoices().count());
  EXPECT_EQ(0, r.player.heldVoices().count());
  EXPECT_EQ(1, r.player.releasingVoices().count());
  r.player.postReleaseAll();
  r.block();
  EXPECT_EQ(0, r.player.playingVoices().count());
  EXPECT_EQ(3, r.player.releasingVoices().count());
}

TEST(suVqsInstEvents, StopKeyFadesEveryVoiceOfTheKey) {
  Rig r;
  r.player.setController(14, 127);
  r.player.postNoteOn(0, 0, 60, 127, 0);
  r.player.postNoteOff(1, 0, 60, 0);
  r.player.postNoteOn(2, 0, 60, 127, 0);  // the held one fades here
  r.player.postNoteOn(3, 0, 61, 127, 0);
  r.block();
  ASSERT_EQ(1, r.player.releasingVoices().count());
  EXPECT_TRUE(r.player.stopKey(60));
  EXPECT_EQ(1, r.player.playingVoices().count());
  EXPECT_EQ(61, r.playing(0)->key);
  EXPECT_EQ(2, r.player.releasingVoices().count());

  // A variation with a stop key stops it before its voice starts.
  r.inst.stopKey = 61;
  r.player.postNoteOn(r.position, 0, 70, 127, 0);
  r.block();
  EXPECT_EQ(1, r.player.playingVoices().count());
  EXPECT_EQ(70, r.playing(0)->key);
}

// What a controller change hands the sounding voices (playing and held).
TEST(suVqsInstEvents, ControllerChangesReachTheVoices) {
  struct Case {
    int type, value, param;
    double expected;
  } cases[] = {
      {11, 4096, 2, 0.5 * 2},  // half bend up, range 2
      {12, 12, 2, 0.0},        // range without bend
      {13, 127, 11, 1.0},  {17, 127, 27, 1.0}, {18, 127, 37, 1.0}, {19, 127, 59, 1.0},
      {20, 127, 48, 1.0},  {25, 127, 12, 1.0}, {26, 127, 13, 1.0},
  };
  for (const Case& c : cases) {
    Rig r;
    r.player.setController(14, 127);
    r.player.postNoteOn(0, 0, 60, 127, 0);
    r.player.postNoteOff(1, 0, 60, 0);
    r.player.postNoteOn(2, 0, 61, 127, 0);
    r.block();
    suKnownVoice* held = static_cast<suKnownVoice*>(r.player.heldVoices().at(0));
    suKnownVoice* playing = r.playing(0);
    r.player.clearMarks();
    r.player.setController(c.type, c.value);
    for (suKnownVoice* v : {held, playing}) {
      ASSERT_EQ(1u, v->reals.size()) << c.type;
      EXPECT_EQ(c.param, v->reals[0].first) << c.type;
      EXPECT_DOUBLE_EQ(c.expected, v->reals[0].second) << c.type;
    }
    EXPECT_EQ(1, r.player.markAt(c.type)) << c.type;
    EXPECT_EQ(1, r.player.markAt(0)) << c.type;
  }
}

TEST(suVqsInstEvents, ModulationOffRetunesFirstAndOtherTypesOnlyMark) {
  Rig r;
  r.player.postNoteOn(0, 0, 60, 127, 0);
  r.block();
  suKnownVoice* v = r.playing(0);
  v->log->calls.clear();
  r.player.setController(13, 0);
  EXPECT_EQ(std::vector<std::string>{"retune 60"}, v->log->calls);
  ASSERT_EQ(1u, v->reals.size());
  EXPECT_EQ(11, v->reals[0].first);
  v->reals.clear();
  for (int type : {1, 4, 5, 15, 38}) {
    r.player.clearMarks();
    r.player.setController(type, 1);
    EXPECT_EQ(1, r.player.markAt(type)) << type;
  }
  EXPECT_TRUE(v->reals.empty());
}

// Voice-slot events set the slot and reach the voice started under it; a
// slot number out of range reaches nothing.
TEST(suVqsInstEvents, VoiceSlotEventsReachTheirVoice) {
  Rig r;
  r.player.postNoteOn(0, 7, 60, 127, 0);
  r.player.postNoteOn(0, 8, 61, 127, 0);
  r.player.postVoiceInt(1, 7, 0, 4, 99);
  int32_t lo, hi;
  suCmd::splitDouble(0.75, lo, hi);
  r.player.postVoiceReal(1, 8, 0, 5, lo, hi);
  r.player.postVoiceInt(1, 64, 0, 4, 1);
  r.player.postVoiceInt(1, -1, 0, 4, 1);
  r.block();
  EXPECT_EQ(99, r.player.voiceParamInt(7, 4));
  EXPECT_EQ(0.75, r.player.voiceParamReal(8, 5));
  suKnownVoice* seven = r.playing(0);
  suKnownVoice* eight = r.playing(1);
  EXPECT_EQ((std::vector<std::string>{"start 60", "start 61", "int 60 4 99"}), seven->log->calls);
  ASSERT_EQ(1u, eight->reals.size());
  EXPECT_EQ(5, eight->reals[0].first);
  EXPECT_EQ(0.75, eight->reals[0].second);
}

TEST(suVqsInstEvents, TheDefaultVoiceComesFromTheFactoryHook) {
  suVqsInst player;
  std::unique_ptr<suToneVoice> made(player.makeVoice(12));
  suVoice* voice = dynamic_cast<suVoice*>(made.get());
  ASSERT_NE(nullptr, voice);
  EXPECT_EQ(12, voice->slotNumber);
  suTemperament table;
  voice->frequencies = &table;
  table.setReference(442.0);
  table.recompute();
  voice->key = 60;
  EXPECT_TRUE(voice->retune());
  EXPECT_EQ(table.noteFrequency(60), voice->referencePitch);
  EXPECT_NE(suTemperament().noteFrequency(60), voice->referencePitch);
  voice->key = 128;  // the "no key" value keeps its pitch
  EXPECT_FALSE(voice->retune());
}

// Two threads post while a third renders: every event arrives once, whole,
// in each poster's order.
TEST(suVqsInstEvents, TwoPostersAndARendererLoseNothing) {
  const int perPoster = 5000;
  Rig r;
  r.inst.variations.assign(8, "v");
  // The factory records each request and makes no voice: the lists never
  // fill, and the queue is all that is tested.
  r.inst.muted = 1;
  std::atomic<int> finished{0};
  auto poster = [&](int id) {
    for (int i = 0; i < perPoster; ++i) {
      // Fields that belong together: a torn event breaks the pattern.
      const int key = id * perPoster + i;
      while (!r.player.postNoteOn(0, key, key, (key % 127) + 1, id)) std::this_thread::yield();
    }
    ++finished;
  };
  // The warning lines of full queues are expected here; keep them out of
  // the shared log.
  qoTraceCapture log;
  std::thread renderer([&] {
    while (finished.load() < 2 || r.player.noteQueue().count() > 0) {
      r.player.renderBlock(&r.context, r.position);
      r.position += kFrames;
    }
  });
  std::thread a(poster, 0), b(poster, 1);
  a.join();
  b.join();
  renderer.join();

  ASSERT_EQ((size_t)(2 * perPoster), r.inst.requests.size());
  std::set<int> seen;
  int last[2] = {-1, -1};
  for (const suKnownInstrument::Request& q : r.inst.requests) {
    ASSERT_EQ(q.a, q.key);
    const int id = q.key / perPoster;
    ASSERT_TRUE(id == 0 || id == 1) << q.key;
    ASSERT_EQ(id, q.index);
    ASSERT_EQ(((q.key % 127) + 1) / 127.0, q.level);
    ASSERT_GT(q.key, last[id]);
    last[id] = q.key;
    seen.insert(q.key);
  }
  EXPECT_EQ((size_t)(2 * perPoster), seen.size());
}

}  // namespace
