/*
 * Checks a channel's controller store, then the voice list and the voice parameter slot. A
 * controller is written in three forms: an integer that also reads back as a scaled double, a
 * second integer of 0 to 16383, and a double passed as two 32-bit halves. Numbers outside the
 * table are refused on writing and read as zero. The voice list deletes a voice it has no room
 * for, yet hands out or drops the others undeleted, so its test tracks who must free what. The
 * tests share no objects and can run in any order.
 */
#include "suChannelState.h"

#include <gtest/gtest.h>

#include <string>

#include "../fx/suTestFx.h"
#include "suCmd.h"
#include "suVoiceList.h"
#include "suVoiceSlot.h"

namespace {

// The ranges a user meets in the setting's parameter queries.
TEST(suChannelState, ControllerRangesAndDoubles) {
  struct Case {
    int type;
    int def, lo, hi, offset;
    int set;
    double value;
  } cases[] = {
      {suChannelState::typePan, 0, -63, 63, 64, -63, -1.0},
      {suChannelState::typePan, 0, -63, 63, 64, 63, 1.0},
      {suChannelState::typeBend, 0, -8192, 8191, 8192, -8192, -1.0},
      {suChannelState::typeBendRange, 2, 0, 24, 0, 12, 12.0},
      {suChannelState::typeVolume, 127, 0, 127, 0, 0, 0.0},
      {suChannelState::typeGain, 0, -120, 120, 0, 60, 0.5},
      {suChannelState::typeHold, 0, 0, 127, 0, 127, 1.0},
      {suChannelState::typeReverb, 0, 0, 127, 0, 127, 1.0},
      {suChannelState::typeMute, 0, 0, 1, 0, 1, 1.0},
      {1, 0, 0, 127, 0, 127, 1.0},
  };
  for (const Case& c : cases) {
    suChannelState state;
    // The default is read both as a table entry and as the untouched controller, so these checks
    // must come before the set below.
    EXPECT_EQ(c.def, state.defaultOf(c.type)) << c.type;
    EXPECT_EQ(c.lo, state.minimumOf(c.type)) << c.type;
    EXPECT_EQ(c.hi, state.maximumOf(c.type)) << c.type;
    EXPECT_EQ(c.offset, state.displayOffsetOf(c.type)) << c.type;
    EXPECT_EQ(c.def, state.controller(c.type)) << c.type;
    EXPECT_TRUE(state.setController(c.type, c.set));
    EXPECT_EQ(c.set, state.controller(c.type)) << c.type;
    // The double is the integer over the range's upper size: gain 60 of 120 gives 0.5, pan -63 of
    // 63 gives -1.0. Bend range is the exception and stays unscaled, 12 giving 12.0.
    EXPECT_DOUBLE_EQ(c.value, state.value(c.type)) << c.type;
  }
}

TEST(suChannelState, TypesOutsideTheTableAreRefused) {
  suChannelState state;
  for (int type : {0, 39, -1}) {
    EXPECT_FALSE(state.setController(type, 5)) << type;
    EXPECT_FALSE(state.setController2(type, 5)) << type;
    EXPECT_FALSE(state.setController3(type, 1, 2)) << type;
    EXPECT_EQ(0, state.controller(type));
    EXPECT_EQ(0.0, state.value(type));
    EXPECT_EQ(0, state.maximumOf(type));
  }
}

TEST(suChannelState, OnOffControllersClampToOneByte) {
  struct Case {
    int set, stored;
  } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {9, 1}};
  for (int type : {2, 3}) {
    for (const Case& c : cases) {
      // A fresh state for each case keeps an earlier 1 from passing for the result of a later set.
      suChannelState state;
      EXPECT_EQ(0, state.onOff(type));
      state.setController(type, c.set);
      EXPECT_EQ(c.stored, state.controller(type)) << type << " " << c.set;
      EXPECT_EQ(c.stored, state.onOff(type)) << type << " " << c.set;
    }
  }
}

TEST(suChannelState, TheSecondFormClampsAndTheThirdIsExact) {
  suChannelState state;
  struct Case {
    int set, stored;
  } cases[] = {{-1, 0}, {0, 0}, {9000, 9000}, {16384, 16383}};
  for (const Case& c : cases) {
    state.setController2(7, c.set);
    EXPECT_EQ(c.stored, state.controller2(7)) << c.set;
  }
  // Read after the sets above, so the limits and the default must not follow the stored value.
  EXPECT_EQ(0, state.default2Of(7));
  EXPECT_EQ(0, state.minimum2Of(7));
  EXPECT_EQ(16383, state.maximum2Of(7));
  int32_t lo, hi;
  // The double travels as two 32-bit halves and is compared exactly, because rejoining them must
  // lose nothing. The plain value of the controller then answers this double too.
  suCmd::splitDouble(-0.3125, lo, hi);
  EXPECT_TRUE(state.setController3(5, lo, hi));
  EXPECT_EQ(-0.3125, state.controller3(5));
  EXPECT_EQ(-0.3125, state.value(5));
}

TEST(suChannelState, CombinedBendIsBendTimesRange) {
  suChannelState state;
  EXPECT_EQ(0.0, state.combinedBend());
  state.setController(11, 4096);
  // Half of the full bend, 4096 / 8192 = 0.5, times the untouched default range of 2 gives 1.0;
  // with range 12 it gives 6.0.
  EXPECT_DOUBLE_EQ(1.0, state.combinedBend());
  state.setController(12, 12);
  EXPECT_DOUBLE_EQ(6.0, state.combinedBend());
  state.setController(14, 64);
  EXPECT_DOUBLE_EQ(64 / 127.0, state.holdValue());
}

TEST(suChannelState, CopyFromCarriesEverythingAndResetRestoresDefaults) {
  suChannelState source;
  source.setName("Bass");
  source.variationName = "soft";
  source.variationIndex = 3;
  source.flag = 1;
  source.ambienceOn = 1;
  source.setController(5, 20);
  source.setController2(5, 300);
  source.setController(2, 1);
  source.setEffectAt(12, new suTestFx(1));

  suChannelState copy;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_EQ("Bass", std::string(copy.name().text()));
  EXPECT_EQ("soft", std::string(copy.variationName.text()));
  EXPECT_EQ(3, copy.variationIndex);
  EXPECT_EQ(1, copy.flag);
  EXPECT_EQ(1, copy.ambienceOn);
  EXPECT_EQ(20, copy.controller(5));
  EXPECT_EQ(20 / 63.0, copy.value(5));
  EXPECT_EQ(300, copy.controller2(5));
  EXPECT_EQ(1, copy.onOff(2));
  // One unit was set, at position 12, so the count is of positions 0 to 12 and not of units.
  EXPECT_EQ(13, copy.effectCount());

  EXPECT_TRUE(copy.reset());
  EXPECT_EQ("normal", std::string(copy.variationName.text()));
  EXPECT_EQ(0, copy.variationIndex);
  EXPECT_EQ(0, copy.controller(5));
  // Reset goes back to defaults, which need not be zero: controller 6 reads 1.0 where controller 5
  // reads 0.
  EXPECT_EQ(1.0, copy.value(6));
  EXPECT_EQ(0, copy.onOff(2));
  EXPECT_EQ("", std::string(copy.name().text()));
}

TEST(suChannelState, EffectPositionsOutsideTheSetAreRefused) {
  suChannelState state;
  // The unit is on the stack, so a refused position must leave it with the caller; deleting it
  // would be invalid.
  suTestFx unit(1);
  EXPECT_EQ(nullptr, state.setEffectAt(13, &unit));
  EXPECT_EQ(nullptr, state.setEffectAt(-1, &unit));
  EXPECT_EQ(nullptr, state.effectAt(13));
}

// Counts its destruction through a pointer to the test's own counter, which can still be read once
// the voice is gone.
struct Voice : suVoice {
  Voice(int k, int slot, int* deleted) : deleted(deleted) {
    key = k;
    slotNumber = slot;
  }
  ~Voice() override { ++*deleted; }
  int* deleted;
};

TEST(suVoiceList, KeepsOrderAndDeletesWhatDoesNotFit) {
  int deleted = 0;
  suVoiceList list;
  // Keys are unique, but slot numbers repeat after 64: keys 3 and 67 both have slot 3, and
  // findSlot(3) below must answer the earlier one.
  for (int i = 0; i < suVoiceList::capacity; ++i) ASSERT_NE(nullptr, list.append(new Voice(i, i % 64, &deleted)));
  EXPECT_EQ(nullptr, list.append(new Voice(999, 0, &deleted)));
  EXPECT_EQ(1, deleted);
  EXPECT_EQ(128, list.count());

  // Taking a voice out passes it to the caller and closes the gap, so key 6 moves to index 5 and
  // index 127 falls outside the list.
  suVoice* five = list.takeKey(5);
  ASSERT_NE(nullptr, five);
  EXPECT_EQ(5, five->key);
  EXPECT_EQ(6, list.at(5)->key);
  EXPECT_EQ(127, list.count());
  EXPECT_EQ(nullptr, list.takeKey(5));
  EXPECT_EQ(nullptr, list.findKey(5));
  EXPECT_EQ(7, list.findKey(7)->key);
  EXPECT_EQ(3, list.findSlot(3)->key);
  EXPECT_EQ(nullptr, list.findSlot(64));
  EXPECT_EQ(nullptr, list.at(127));
  EXPECT_EQ(nullptr, list.at(-1));
  EXPECT_EQ(nullptr, list.removeAt(127));
  delete five;

  // Pointers are gathered before clearing, since the list forgets its voices without freeing them
  // and they would leak.
  std::vector<suVoice*> held;
  for (int i = 0; i < list.count(); ++i) held.push_back(list.at(i));
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(0, list.count());
  EXPECT_EQ(2, deleted);  // clearing deletes nothing
  for (suVoice* v : held) delete v;
}

TEST(suVoiceSlot, ParametersInsideTheSetOnly) {
  suVoiceSlot slot;
  EXPECT_EQ(-1, slot.number);
  // The nearest numbers outside the valid 0 to 63; both ends of that range are accepted below.
  for (int p : {-1, 64}) {
    EXPECT_FALSE(slot.setInt(p, 1));
    EXPECT_FALSE(slot.setReal(p, 1.0));
    EXPECT_EQ(0, slot.intValue(p));
    EXPECT_EQ(0, slot.isSet(p));
  }
  EXPECT_TRUE(slot.setInt(63, 5));
  EXPECT_TRUE(slot.setReal(0, 0.5));
  // Integer and real parameters share one count, here 63 and 0.
  EXPECT_EQ(2, slot.setCount());
  EXPECT_TRUE(slot.reset());
  EXPECT_EQ(0, slot.setCount());
  EXPECT_EQ(0, slot.intValue(63));
  EXPECT_EQ(0.0, slot.realValue(0));
}

}  // namespace
