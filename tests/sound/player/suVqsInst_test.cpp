/*
 * Drives suVqsInst players through their public calls and checks instrument binding, variation
 * choice, channel state, marks, voice slots, effects and the room. The tests that sound a note
 * attach an instrument, set a format, post the note into the player's queue and then call
 * renderBlock, which turns it into a playing voice. A bound instrument is shared: the player holds
 * a pointer to it, and a rename or silence made through the player lands in the instrument itself.
 * Channel state, queues and voices belong to the player, which is what the clone and copy tests
 * rely on.
 */
#include "suVqsInst.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "../fx/suTestFx.h"
#include "qoByteBuffer.h"
#include "qoChoiceList.h"
#include "qoMemReader.h"
#include "suAmbReader.h"
#include "suAmbWriter.h"
#include "suPlayerTestKit.h"

namespace {

// Turns a qoStr into a std::string so that the gtest comparisons work on the characters and a
// failure prints readable text.
std::string str(const qoStr& s) { return s.text(); }

TEST(suVqsInst, ANewPlayerStartsEnabledUnboundAndEmpty) {
  suVqsInst player;
  EXPECT_TRUE(player.isEnabled());
  EXPECT_EQ(1, player.instrumentNumber);
  EXPECT_EQ(44100.0, player.sampleRate);
  EXPECT_EQ(4096, player.blockSize);
  EXPECT_EQ(nullptr, *player.outputPointer());
  EXPECT_EQ(1, player.channelCount());
  for (double level : player.levels) EXPECT_EQ(0.0, level);
  EXPECT_EQ(1024, player.noteQueue().capacity());
  EXPECT_EQ(1024, player.controlQueue().capacity());
  EXPECT_EQ(13, player.effectCount());
  for (int t = 0; t < suVqsInst::markCount; ++t) EXPECT_EQ(0, player.markAt(t)) << t;
  // ASSERT rather than EXPECT, so that a wrong slot stops the test at once instead of reporting up
  // to 64 failures.
  for (int n = 0; n < suVqsInst::voiceSlotCount; ++n) ASSERT_EQ(n, player.voiceParams(n)->number);
  // The room starts at its default: the points "L" and "R".
  EXPECT_EQ(2, player.ambience.points.count());

  // The two name calls differ while nothing is bound: this one answers a text fit for display.
  EXPECT_EQ("no sound", str(player.instrumentNameOrNone()));
  EXPECT_EQ("", str(player.instrumentName()));
  // A search by name reports a miss as -1, while the player's current index is 0 even with no
  // instrument to index into.
  EXPECT_EQ(-1, player.variationIndexOf("normal"));
  EXPECT_EQ("normal", str(player.variationName()));
  EXPECT_EQ(0, player.variationIndex());
  EXPECT_FALSE(player.hasVariations());
  EXPECT_EQ(0, player.instrumentValue1());
  EXPECT_EQ(0, player.instrumentSilent());
  EXPECT_FALSE(player.setInstrumentSilent(true));
  EXPECT_FALSE(player.renameInstrument("x"));
  qoChoiceList list;
  // The stale entry proves that listVariations empties the list even when it has nothing to offer
  // and returns false: the count goes from 1 to 0.
  list.add("stale", "9", 0);
  EXPECT_FALSE(player.listVariations(list));
  EXPECT_EQ(0, list.count());
}

TEST(suVqsInst, LabelsNameThePortLetterAndOneBasedChannel) {
  struct Case {
    int port, channel;
    const char* label;
  } cases[] = {{0, 0, "VQS-INST A 01"}, {1, 15, "VQS-INST B 16"}, {3, 9, "VQS-INST D 10"}};
  for (const Case& c : cases) {
    suVqsInst player;
    player.port = c.port;
    player.channelIndex = c.channel;
    EXPECT_EQ(c.label, str(player.label()));
    // Adding 9 skips "VQS-INST " (eight characters and a space), so the expected text for port 1,
    // channel 15 is "B 16". Changing the prefix means changing this offset too.
    EXPECT_EQ(c.label + 9, str(player.portChannelText()));
  }
}

TEST(suVqsInst, VariationNameOrNormalFillsAnEmptyName) {
  suVqsInst player;
  player.channel.variationName = "";
  EXPECT_EQ("normal", str(player.variationNameOrNormal()));
  // No instrument is bound here, so a name that is set comes back as it stands, without being
  // looked up in a variation list.
  player.channel.variationName = "soft";
  EXPECT_EQ("soft", str(player.variationNameOrNormal()));
}

// The variation name survives an instrument change when the new instrument
// has it; otherwise "normal", and without "normal" the index falls to 0.
TEST(suVqsInst, AttachingKeepsTheVariationByNameOrFallsBackToNormal) {
  // Each player starts on "hard", index 2 of the first instrument. With {"bright", "normal"} the
  // name is missing, so "normal" is taken at index 1. With {"bright", "dark"} the name still
  // becomes "normal" although the instrument has no such variation, and the index is 0.
  struct Case {
    std::vector<std::string> variations;
    const char* chosen;
    const char* name;
    int index;
  } cases[] = {
      {{"normal", "soft", "hard"}, "hard", "hard", 2},
      {{"bright", "normal"}, "hard", "normal", 1},
      {{"bright", "dark"}, "hard", "normal", 0},
      {{}, "hard", "normal", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Both instruments are declared before the player, so they are destroyed after it and the
    // pointer it holds stays valid for its whole life.
    suKnownInstrument before({"normal", "soft", "hard"});
    suKnownInstrument after(c.variations);
    suVqsInst player;
    player.attachInstrument(&before, true);
    ASSERT_TRUE(player.selectVariation(c.chosen));
    ASSERT_EQ(2, player.variationIndex());
    // attachInstrument hands back the instrument that was bound until now, so the caller can tell
    // what was replaced.
    EXPECT_EQ(&before, player.attachInstrument(&after, true));
    EXPECT_EQ(c.name, str(player.variationName()));
    EXPECT_EQ(c.index, player.variationIndex());
  }
}

// The same name at another place in the new instrument is played from
// there, not from the old instrument's place.
TEST(suVqsInst, AttachingRetakesTheIndexOfAKeptName) {
  suKnownInstrument first({"normal", "soft"});
  suKnownInstrument second({"soft", "normal"});
  suVqsInst player;
  player.attachInstrument(&first);
  player.selectVariation("soft");
  ASSERT_EQ(1, player.variationIndex());
  player.attachInstrument(&second);
  EXPECT_EQ("soft", str(player.variationName()));
  EXPECT_EQ(0, player.variationIndex());
  // Without resolving, nothing is looked up.
  player.attachInstrument(&first, false);
  // "soft" is at index 1 in the first instrument, so a lookup would have given 1. The 0 is left
  // over from the second instrument: after attaching with false, the index may not match the name
  // until it is resolved.
  EXPECT_EQ(0, player.variationIndex());
}

TEST(suVqsInst, SelectEnsureAndResolveVariations) {
  suKnownInstrument inst({"normal", "soft"});
  suVqsInst player;
  player.attachInstrument(&inst);
  EXPECT_TRUE(player.selectVariation("soft"));
  EXPECT_EQ(1, player.variationIndex());
  // The result is true even for a name the instrument lacks; the fallback to "normal" shows only
  // in the name and index read afterwards.
  EXPECT_TRUE(player.selectVariation("missing"));
  EXPECT_EQ("normal", str(player.variationName()));
  EXPECT_EQ(0, player.variationIndex());

  // The instrument's list changes under the player, which does not notice by itself.
  // ensureVariation brings name and index back in line: "gone" is missing, so it returns false and
  // falls back to "normal" with index 0. "soft" is found at 1, so it returns true.
  inst.variations = {"x", "soft"};
  player.channel.variationName = "gone";
  EXPECT_FALSE(player.ensureVariation());
  EXPECT_EQ("normal", str(player.variationName()));
  EXPECT_EQ(0, player.variationIndex());
  player.channel.variationName = "soft";
  EXPECT_TRUE(player.ensureVariation());
  EXPECT_EQ(1, player.variationIndex());

  EXPECT_TRUE(player.hasVariations());
  EXPECT_EQ(2, player.variationCount());
  EXPECT_EQ("x", str(player.variationNameAt(0)));
  EXPECT_EQ(1, player.variationIndexOf("soft"));
  qoChoiceList list;
  EXPECT_TRUE(player.listVariations(list));
  EXPECT_EQ(2, list.count());
}

TEST(suVqsInst, DetachingOnlyTheBoundInstrument) {
  suKnownInstrument bound, other;
  suVqsInst player;
  player.attachInstrument(&bound);
  EXPECT_FALSE(player.detachIfBound(&other));
  // Null does not count as a match while an instrument is bound, so the binding survives this call
  // as well.
  EXPECT_FALSE(player.detachIfBound(nullptr));
  EXPECT_EQ(&bound, player.instrument());
  EXPECT_TRUE(player.detachIfBound(&bound));
  EXPECT_EQ(nullptr, player.instrument());
  EXPECT_EQ(nullptr, player.detachInstrument(true));
}

TEST(suVqsInst, TheBoundInstrumentsNameCodesAndSilence) {
  suKnownInstrument inst;
  inst.header.name = "Piano";
  inst.header.program = 5;
  inst.header.category = 2;
  suVqsInst player;
  player.attachInstrument(&inst);
  EXPECT_EQ("Piano", str(player.instrumentName()));
  EXPECT_EQ("Piano", str(player.instrumentNameOrNone()));
  // Value 1 is read from the header's program and value 2 from its category.
  EXPECT_EQ(5, player.instrumentValue1());
  EXPECT_EQ(2, player.instrumentValue2());
  EXPECT_TRUE(player.renameInstrument("Organ"));
  // The new name is written into the instrument's own header, so anything else that uses this
  // instrument sees it too.
  EXPECT_EQ("Organ", str(inst.header.name));
  EXPECT_TRUE(player.setInstrumentSilent(true));
  EXPECT_EQ(1, inst.muted);
  EXPECT_EQ(1, player.instrumentSilent());
}

// Type 2 mutes, type 3 solos; an unbound player never sounds.
TEST(suVqsInst, IsSoundingFollowsTheTwoOnOffControllers) {
  // A bound player sounds unless it is muted, and solo overrides the mute: mute 1 with solo 1
  // sounds. A mute of 5 silences just as 1 does, so the test is for nonzero and not for exactly 1.
  struct Case {
    bool bound;
    int mute, solo;
    bool sounding;
  } cases[] = {{false, 0, 0, false}, {true, 0, 0, true}, {true, 1, 0, false}, {true, 1, 1, true}, {true, 5, 0, false}};
  for (const Case& c : cases) {
    suKnownInstrument inst;
    suVqsInst player;
    if (c.bound) player.attachInstrument(&inst);
    player.setController(2, c.mute);
    player.setController(3, c.solo);
    EXPECT_EQ(c.sounding, player.isSounding()) << c.bound << c.mute << c.solo;
  }
}

TEST(suVqsInst, MarksOnlyTheTypesItHas) {
  // Types 0 to 38 are accepted; -1 and 39 are the nearest values outside and must leave the marks
  // untouched.
  struct Case {
    int type;
    bool ok;
  } cases[] = {{39, false}, {-1, false}, {38, true}, {0, true}, {5, true}};
  for (const Case& c : cases) {
    suVqsInst player;
    EXPECT_EQ(c.ok, player.mark(c.type)) << c.type;
    int marked = 0;
    for (int t = 0; t < suVqsInst::markCount; ++t) marked += player.markAt(t);
    // Marking a type also sets mark 0, as a sign that something changed. Type 5 therefore gives
    // two marks, type 0 gives one because both are the same, and a refused type gives none.
    EXPECT_EQ(c.ok ? (c.type == 0 ? 1 : 2) : 0, marked) << c.type;
    if (c.ok) {
      EXPECT_EQ(1, player.markAt(0));
      EXPECT_EQ(1, player.markAt(c.type));
    }
  }
  suVqsInst player;
  player.mark(7);
  player.clearMarks();
  EXPECT_EQ(0, player.markAt(0));
  EXPECT_EQ(0, player.markAt(7));
}

TEST(suVqsInst, ReplaceEffectInsideTheSetOnly) {
  suVqsInst player;
  const int count = player.effectCount();
  for (int i : {-1, count, count + 1}) {
    // The unit lives on the stack, so the player must not keep a pointer to it once the index is
    // refused.
    suTestFx unit(1);
    EXPECT_EQ(nullptr, player.replaceEffect(i, &unit)) << i;
    // A null result alone proves nothing, because filling an empty place also answers null. The
    // set itself has to be searched for the refused unit.
    for (int k = 0; k < count; ++k) ASSERT_EQ(nullptr, player.channel.effectAt(k));
  }
  suTestFx* first = new suTestFx(1);
  suTestFx* second = new suTestFx(1);
  EXPECT_EQ(nullptr, player.replaceEffect(count - 1, first));
  EXPECT_EQ(first, player.replaceEffect(count - 1, second));
  EXPECT_EQ(second, player.channel.effectAt(12));
  // The replaced effect comes back to the caller, who must delete it; the second one stays with
  // the player.
  delete first;
}

TEST(suVqsInst, SetFormatSizesTheBlockAndFormatsEffectsAndRoom) {
  suVqsInst player;
  suTestFx* unit = new suTestFx(1);
  player.replaceEffect(12, unit);
  ASSERT_TRUE(player.setFormat(48000.0, 256));
  // outputPointer gives the address of the player's block pointer, so it has to be dereferenced
  // again after a setFormat call to get the current block.
  double* block = *player.outputPointer();
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(256, player.blockSize);
  EXPECT_EQ(48000.0, player.sampleRate);
  EXPECT_EQ(256, unit->blockFrames);
  EXPECT_EQ(48000.0, unit->sampleRate);
  EXPECT_EQ(256, player.ambience.blockFrames);
  EXPECT_EQ(48000.0, player.currentSetting());

  for (int frames : {0, -1}) {
    // A fresh capture for each size keeps the message count at one per failed call.
    qoTraceCapture log;
    EXPECT_FALSE(player.setFormat(44100.0, frames));
    // A refused size does not keep the earlier format's block: the pointer becomes null and the
    // size 0, so the player needs a valid setFormat before it has a block again.
    EXPECT_EQ(nullptr, *player.outputPointer());
    EXPECT_EQ(0, player.blockSize);
    ASSERT_EQ(1u, log.messages().size());
    // Finding the text at position 0 means the message starts with it.
    EXPECT_EQ(0u, log.messages()[0].find("E:suVqsInst:"));
  }
}

TEST(suVqsInst, ChannelForwardsAnswerTheChannelStateAndMark) {
  suVqsInst player;
  EXPECT_EQ(0, player.channelValue1(5));
  EXPECT_EQ(-63, player.channelValue2(5));
  EXPECT_EQ(63, player.channelValue3(5));
  EXPECT_EQ(64, player.channelValue4(5));
  EXPECT_EQ(8192, player.channelValue4(11));
  EXPECT_EQ(0, player.channelValue5(4));
  EXPECT_EQ(0, player.channelValue6(4));
  EXPECT_EQ(16383, player.channelValue7(4));

  EXPECT_TRUE(player.setController(5, -63));
  EXPECT_EQ(-63, player.controller(5));
  // The pan controller's lowest value, -63, maps to exactly -1.0.
  EXPECT_EQ(-1.0, player.mixPan());
  EXPECT_EQ(1, player.markAt(5));
  // 20000 lies above the 16383 that channelValue7 answers for type 4. It is stored as 16383, and
  // the call still returns true.
  EXPECT_TRUE(player.setController2(4, 20000));
  EXPECT_EQ(16383, player.controller2(4));
  int32_t lo, hi;
  // The double travels as two 32-bit halves and is joined again without loss, which is why an
  // exact comparison holds.
  suCmd::splitDouble(0.123, lo, hi);
  EXPECT_TRUE(player.setController3(6, lo, hi));
  EXPECT_EQ(0.123, player.controller3(6));
  EXPECT_EQ(0.123, player.mixLevel());

  EXPECT_TRUE(player.setChannelName("Lead"));
  EXPECT_EQ("Lead", str(player.channelName()));
  // Clearing first makes sure that mark 14 below can come only from copyChannel and not from the
  // calls above.
  player.clearMarks();
  suChannelState other;
  other.setController(14, 100);
  EXPECT_TRUE(player.copyChannel(other));
  EXPECT_EQ(100, player.controller(14));
  EXPECT_EQ("", str(player.channelName()));
  EXPECT_EQ(1, player.markAt(14));
}

// Voice-slot numbers come from posted events: outside 0 .. 63 they reach
// nothing.
TEST(suVqsInst, VoiceSlotsOutsideTheirRangeReachNothing) {
  suVqsInst player;
  // -1 and 64 are the nearest numbers outside the range. Setters answer false and getters null or
  // zero, so a caller needs no range check of its own.
  for (int n : {-1, 64, 1000000}) {
    EXPECT_EQ(nullptr, player.voiceParams(n)) << n;
    EXPECT_FALSE(player.setVoiceParamInt(n, 3, 7)) << n;
    EXPECT_EQ(0, player.voiceParamInt(n, 3));
    EXPECT_FALSE(player.setVoiceParamReal(n, 3, 0.5)) << n;
    EXPECT_EQ(0.0, player.voiceParamReal(n, 3));
    EXPECT_EQ(0, player.voiceParamA(n, 3));
    EXPECT_FALSE(player.applyVoiceParamInt(n, 3));
  }
  EXPECT_TRUE(player.setVoiceParamInt(63, 3, 7));
  EXPECT_EQ(7, player.voiceParamInt(63, 3));
  // voiceParamA reads 1 once the parameter has been set, and initVoiceSlots returns it to 0
  // together with the value.
  EXPECT_EQ(1, player.voiceParamA(63, 3));
  EXPECT_TRUE(player.setVoiceParamReal(0, 4, 0.25));
  EXPECT_EQ(0.25, player.voiceParamReal(0, 4));
  EXPECT_TRUE(player.initVoiceSlots());
  EXPECT_EQ(0, player.voiceParamInt(63, 3));
  EXPECT_EQ(0, player.voiceParamA(63, 3));
}

// A clone plays the same instrument with a channel state, queues and voices
// of its own.
TEST(suVqsInst, ACloneSharesTheInstrumentOnly) {
  suKnownInstrument inst({"normal", "soft"});
  suVqsInst source;
  source.attachInstrument(&inst);
  source.selectVariation("soft");
  source.instrumentNumber = 2;
  source.setController(5, 30);
  // Leaves one event waiting in the source, so that the clone's empty queue shows that events are
  // not copied.
  ASSERT_TRUE(source.postNoteOn(0, 0, 60, 100, 1));

  // clone returns a new object that the caller owns.
  std::unique_ptr<suVqsInst> copy(source.clone());
  EXPECT_EQ(&inst, copy->instrument());
  EXPECT_EQ(2, copy->instrumentNumber);
  EXPECT_EQ("soft", str(copy->variationName()));
  EXPECT_EQ(1, copy->variationIndex());
  EXPECT_EQ(30, copy->controller(5));
  EXPECT_EQ(0, copy->noteQueue().count());
  EXPECT_NE(&source.noteQueue(), &copy->noteQueue());
  EXPECT_NE(&source.channel, &copy->channel);

  copy->setController(5, -10);
  EXPECT_EQ(30, source.controller(5));
  // The source was never given a format, so the clone gets one of its own before it renders.
  ASSERT_TRUE(copy->setFormat(44100.0, 16));
  ASSERT_TRUE(copy->postNoteOn(0, 0, 61, 100, 0));
  suKnownContext context;
  copy->renderBlock(&context, 0);
  EXPECT_EQ(1, copy->playingVoices().count());
  EXPECT_EQ(0, source.playingVoices().count());
  // Rendering the clone consumed its own note; the source's event is still waiting.
  EXPECT_EQ(1, source.noteQueue().count());
}

// copyFrom empties what the player had queued and sounding first.
TEST(suVqsInst, CopyFromDropsTheOwnVoicesAndEvents) {
  suKnownInstrument inst;
  suVqsInst player, other;
  player.attachInstrument(&inst);
  player.setFormat(44100.0, 8);
  player.postNoteOn(0, 0, 60, 127, 0);
  suKnownContext context;
  player.renderBlock(&context, 0);
  ASSERT_EQ(1, player.playingVoices().count());
  // Posted after the render, so these events are still queued when copyFrom runs, next to the
  // voice that is already playing.
  player.postNoteOn(100, 0, 62, 127, 0);
  player.postController(100, 5, 3);
  EXPECT_TRUE(player.copyFrom(other));
  EXPECT_EQ(0, player.playingVoices().count());
  // The voice is really deleted, as the instrument's log shows, and not merely dropped from the
  // list.
  EXPECT_EQ(1, inst.log.deleted);
  EXPECT_EQ(0, player.noteQueue().count());
  EXPECT_EQ(0, player.controlQueue().count());
  // The binding is copied too: the other player has no instrument, so this one ends up without
  // one.
  EXPECT_EQ(nullptr, player.instrument());
}

// The room is copied with the other settings, and keeps the format of the
// player that takes it.
TEST(suVqsInst, CopyFromTakesTheRoomInItsOwnFormat) {
  suVqsInst player, other;
  // The two formats differ in both rate and block size, so a format copied by mistake would show
  // in either check below.
  ASSERT_TRUE(player.setFormat(48000.0, 32));
  ASSERT_TRUE(other.setFormat(22050.0, 16));
  other.ambience.setLevel1(0.3);
  other.ambience.name = "Hall";
  other.channel.setController(7, 99);
  EXPECT_TRUE(player.copyFrom(other));
  EXPECT_EQ(0.3, player.ambience.level1);
  EXPECT_STREQ("Hall", player.ambience.name.text());
  EXPECT_EQ(other.ambience.points.count(), player.ambience.points.count());
  EXPECT_EQ(99, player.controller(7));
  EXPECT_EQ(48000.0, player.ambience.sampleRate);
  EXPECT_EQ(32, player.ambience.blockFrames);
}

// A host that writes its calls into one string, so a single comparison checks their order and
// arguments. " null" would appear if the player were not passed on to the ambience window.
struct WindowHost : suKnownContext {
  bool showAmbienceWindow(suVqsInst* p, const char* title) override {
    seen += std::string("amb ") + title + (p ? "" : " null");
    return true;
  }
  bool showParamWindow(suVqsInst*, int n, const char* title, bool flag) override {
    seen += " param " + std::to_string(n) + " " + title + (flag ? " on" : " off");
    return true;
  }
  bool addHostItems(qoChoiceList& list, suInstFile* inst) override {
    list.add("item", "1", 0);
    seen += inst ? " items bound" : " items none";
    return true;
  }
  bool assignHostItem(int n, suVqsInst*) override {
    seen += " use " + std::to_string(n);
    return true;
  }
  std::string seen;
};

TEST(suVqsInst, WindowsAndHostItemsGoThroughTheHost) {
  WindowHost host;
  suVqsInst player;
  EXPECT_TRUE(player.openAmbienceWindow(&host, "A"));
  EXPECT_TRUE(player.openParamWindow(&host, 3, "B"));
  qoChoiceList list;
  list.add("old", "0", 0);
  EXPECT_TRUE(player.addToHost(&host, list));
  // The host adds one item, so a count of 1 means that addToHost removed the old entry first.
  EXPECT_EQ(1, list.count());
  EXPECT_TRUE(player.useHostItem(&host, 4));
  EXPECT_EQ("amb A param 3 B on items none use 4", host.seen);
}

// A stored ambience read into a formatted player's room replaces its points
// and keeps the blocks the workstation routes through.
TEST(suVqsInst, AnAmbienceReadIntoAFormattedPlayerKeepsItsBlocks) {
  suAmbience stored;
  stored.resetToDefault();
  stored.name = "Hall";
  qoByteBuffer record;
  ASSERT_EQ(0, suAmbWriter().writeAmbience(&record, stored));

  suVqsInst player;
  ASSERT_TRUE(player.setFormat(44100.0, 8));
  // Taken after setFormat, which gives the room its blocks. The same address after the read shows
  // that the reader filled the room in place and did not allocate the input again.
  double* in0 = player.ambience.inputs[0];
  qoMemReader reader(record.data, record.size);
  ASSERT_EQ(0, suAmbReader().readAmbience(&reader, player.ambience));
  EXPECT_EQ("Hall", std::string(player.ambience.name.text()));
  EXPECT_EQ(in0, player.ambience.inputs[0]);
  EXPECT_EQ(8, player.ambience.blockFrames);
}

}  // namespace
