/*
 * Builds playback events directly, without a score or player, and checks their starting values,
 * their kind numbers, their printed lines and the loop event's clock copy. Kind numbers matter
 * beyond identification because they break ties between events at one tick, so a renumbering has
 * to keep their order. The printed form is compared as exact text through one helper, which makes
 * spacing, padding and the closing newline part of what is tested. Each test makes its own events
 * and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "qocLoopClock.h"
#include "qocPerfEvent.h"

namespace {

// Returns the text as a string because the buffer ends with the call. The buffer starts
// uninitialised, so dumpLine has to terminate it even for kinds that write nothing; those are
// expected to come back as "".
std::string lineOf(const qocPerfEvent& event) {
  char line[160];
  EXPECT_TRUE(event.dumpLine(line, (int)sizeof(line)));
  return line;
}

// Every kind starts with its number and its stated defaults.
TEST(qocPerfEventTest, KindsAndDefaults) {
  qocPerfEvent base;
  EXPECT_EQ(base.kind, 0);
  EXPECT_EQ(base.tick, 0);
  EXPECT_EQ(base.time, 0.0);
  qocPerfEventUnit unit;
  qocPerfEventUnitNote anchor;
  qocPerfEventKey key;
  qocPerfEventSig sig;
  qocPerfEventBeat beat;
  qocPerfEventTempo tempo;
  qocPerfEventLoop loop;
  qocPerfEventControl control;
  qocPerfEventEnd end;
  // The table points at the base class, so the kind compared is the one that code holding a plain
  // qocPerfEvent pointer sees. Note kinds 11 and 12 are checked in the next test.
  const struct {
    const qocPerfEvent* event;
    int kind;
  } kinds[] = {{&unit, 1}, {&key, 2}, {&sig, 3}, {&beat, 4}, {&tempo, 5}, {&loop, 6},
               {&control, 7}, {&anchor, 8}, {&end, 13}};
  for (const auto& k : kinds) EXPECT_EQ(k.event->kind, k.kind);
  EXPECT_EQ(unit.dispUnitNo, 0);
  EXPECT_EQ(anchor.dispUnitNo, 0);
  EXPECT_EQ(key.key, 0);
  EXPECT_EQ(key.min, 0);
  EXPECT_EQ(sig.numerator, 4);
  EXPECT_EQ(sig.denominator, 4);
  EXPECT_EQ(sig.hukugou, 0);
  EXPECT_EQ(beat.beat, 0);
  EXPECT_EQ(beat.beatCount, 0);
  EXPECT_EQ(tempo.bpm, 120.0);
  EXPECT_EQ(loop.performer, nullptr);
  EXPECT_EQ(control.performer, nullptr);
  EXPECT_EQ(control.number, 0);
  EXPECT_EQ(control.value, 0);
}

TEST(qocPerfEventTest, NewNotesHaveKey69AndNoPointers) {
  qocPerfEventNoteOn on;
  EXPECT_EQ(on.kind, 12);
  EXPECT_EQ(on.key, 69);
  EXPECT_EQ(on.velocity, 127);
  EXPECT_EQ(on.serial, 0);
  EXPECT_EQ(on.voiceNumber, 0);
  EXPECT_EQ(on.flags, 0);
  EXPECT_EQ(on.performer, nullptr);
  EXPECT_EQ(on.channel, nullptr);
  qocPerfEventNoteOff off;
  EXPECT_EQ(off.kind, 11);
  EXPECT_EQ(off.key, 69);
  EXPECT_EQ(off.velocity, 0);
  EXPECT_EQ(off.serial, 0);
  EXPECT_EQ(off.performer, nullptr);
  EXPECT_EQ(off.channel, nullptr);
}

// The timeline is sorted by tick, then kind number: the numbers themselves
// carry the order at one tick (bar, controls, anchor, note offs before
// note ons, the end last).
TEST(qocPerfEventTest, KindNumbersGiveTheOrderAtOneTick) {
  const int order[] = {kindUnit, kindKey,      kindSig,     kindBeat,   kindTempo, kindLoop,
                       kindControl, kindUnitNote, kindNoteOff, kindNoteOn, kindEnd};
  // Comparing neighbours is enough: strict less-than along the list orders every pair and also
  // rules out two kinds sharing a number. The loop starts at 1 because it reads i - 1.
  for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i) EXPECT_LT(order[i - 1], order[i]);
}

TEST(qocPerfEventTest, ControlConstructionAndReuse) {
  qocPerfEventControl fader(5, 127);
  EXPECT_EQ(fader.kind, 7);
  EXPECT_EQ(fader.number, 5);
  EXPECT_EQ(fader.value, 127);
  EXPECT_TRUE(fader.setControl(17, 90));
  EXPECT_EQ(fader.number, 17);
  EXPECT_EQ(fader.value, 90);
  // Spoils the kind first, so the check below proves that clearControl writes 7 back and doesn't
  // just leave it alone.
  fader.kind = 0;
  EXPECT_TRUE(fader.clearControl());
  EXPECT_EQ(fader.kind, 7);
  EXPECT_EQ(fader.number, 0);
  EXPECT_EQ(fader.value, 0);
  EXPECT_EQ(fader.performer, nullptr);
}

TEST(qocPerfEventTest, DumpLines) {
  qocPerfEventKey key;
  key.tick = 384;
  key.key = -3;
  key.min = 1;
  // The tick is padded with zeros to eight digits, 384 giving 00000384, while the key keeps its
  // sign.
  EXPECT_EQ(lineOf(key), "00000384 KEY -3 min(1)\n");
  qocPerfEventUnit unit;
  unit.dispUnitNo = 12;
  EXPECT_EQ(lineOf(unit), "00000000 UNIT dispUnitNo:12\n");
  qocPerfEventUnitNote anchor;
  anchor.tick = 96;
  anchor.dispUnitNo = 2;
  EXPECT_EQ(lineOf(anchor), "00000096 UNIT.NOTE dispUnitNo:2\n");
  qocPerfEventTempo tempo;
  tempo.bpm = 96.5;
  // The tempo prints with six decimals, so 96.5 becomes 96.500000.
  EXPECT_EQ(lineOf(tempo), "00000000 TEMPO bpm:96.500000\n");
  qocPerfEventSig sig;
  sig.numerator = 6;
  sig.denominator = 8;
  sig.hukugou = 1;
  EXPECT_EQ(lineOf(sig), "00000000 SIG 6/8 hukugou(1)\n");
  qocPerfEventBeat beat;
  beat.beat = 2;
  beat.beatCount = 3;
  EXPECT_EQ(lineOf(beat), "00000000 BEAT 2/3\n");
  qocPerfEventEnd end;
  end.tick = 1536;
  EXPECT_EQ(lineOf(end), "00001536 END\n");
  qocPerfEvent base;
  EXPECT_EQ(lineOf(base), "00000000 NULL\n");
  // Loops, controls and notes write nothing and still answer true.
  qocPerfEventLoop loop;
  qocPerfEventControl control;
  qocPerfEventNoteOn on;
  qocPerfEventNoteOff off;
  // The list type is spelled out because the four addresses have different types and a bare braced
  // list could not deduce a common one.
  for (qocPerfEvent* silent : std::initializer_list<qocPerfEvent*>{&loop, &control, &on, &off}) {
    EXPECT_EQ(lineOf(*silent), "");
    EXPECT_TRUE(silent->dump());
  }
}

// A loop event whose copied pattern list is empty is valid: it ends the
// loop of its part.
TEST(qocPerfEventTest, LoopEventOwnsItsClockCopy) {
  qocLoopClock pattern;
  // Entries with null pointers still count, so two calls give a count of 2.
  pattern.addSequencer(nullptr, nullptr);
  pattern.addSequencer(nullptr, nullptr);
  qocPerfEventLoop loop;
  EXPECT_EQ(loop.clock.count(), 0);
  EXPECT_TRUE(loop.clock.copyFrom(pattern));
  EXPECT_EQ(loop.clock.count(), 2);
  // Different addresses show that the loop holds entries of its own.
  EXPECT_NE(loop.clock.at(0), pattern.at(0));
  qocLoopClock empty;
  // Copying replaces what was there: the count goes from 2 to 0, where appending would leave 2.
  EXPECT_TRUE(loop.clock.copyFrom(empty));
  EXPECT_EQ(loop.clock.count(), 0);
}

}  // namespace
