/*
 * Checks how parameter records become the bytes of an effect block. Most tests append named
 * records under a key to a store, build a block for a number and that key, and compare its data
 * with a literal byte list. The expected layout is one form byte, then the reverb, chorus, delay
 * and equaliser groups in that order, each a two-byte count with the low byte first, followed by
 * five bytes per message. The last test writes a single group straight to a stream, without a
 * store's records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFsMem.h"
#include "qofData.h"
#include "qofDataRec174.h"
#include "qofEffectParamRec.h"

namespace {

// Ints rather than chars, so that bytes compare with plain literals such as 255 and print as
// numbers when a test fails.
typedef std::vector<int> EffectBytes;

// Moves the stream's position to the start and leaves it there, which is why the stream can't be
// const; the bytes themselves are read by index.
EffectBytes effectMemBytes(qoFsMem& mem) {
  EffectBytes bytes;
  mem.setPosition(0);
  for (int i = 0; i < mem.size(); ++i) bytes.push_back(mem.data()[i]);
  return bytes;
}

// The block must not be null, since it is dereferenced unchecked.
EffectBytes effectBlockBytes(qofDataRec174* block) {
  return effectMemBytes(block->data);
}

// The new record is handed to the store's list, and the tests don't delete it afterwards.
void addEffectParam(qofData& store, int key, const char* name, const char* value) {
  store.lists[qofData::kEffectParamList].append(new qofEffectParamRec(key, name, value));
}

TEST(qofDataEffects, TheExampleBlockByteForByte) {
  qofData store;
  addEffectParam(store, 2, "reverb.time", "64");
  addEffectParam(store, 2, "eq.high.gain", "70");
  // The first argument becomes the block's number; the second selects the records by key.
  qofDataRec174* block = store.buildGsEffectSetup(5, 2);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->number, 5);
  EXPECT_EQ(effectBlockBytes(block), (EffectBytes{0,                                 // form
                                                  1, 0, 6, 0x40, 0x01, 0x34, 64,     // reverb
                                                  0, 0,                              // chorus
                                                  0, 0,                              // delay
                                                  1, 0, 6, 0x40, 0x02, 0x03, 70}));  // equaliser
  ASSERT_EQ(store.list(174)->count(), 1);
  // The returned pointer is the stored block itself, not a copy, so a caller must not delete it.
  EXPECT_EQ(store.list(174)->at(0), block);
}

// The only record has key 3 while key 2 is asked for, so a block is still built: one form byte
// plus four empty counts of two bytes, 1 + 4 * 2 = 9.
TEST(qofDataEffects, AKeyWithoutRecordsGivesNineBytes) {
  qofData store;
  addEffectParam(store, 3, "reverb.time", "64");
  qofDataRec174* block = store.buildGsEffectSetup(1, 2);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(effectBlockBytes(block), (EffectBytes{0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Every name of the table with its address; a value is taken as a decimal
// number and the data byte keeps its low byte.
TEST(qofDataEffects, EveryNameGoesToItsGroupWithItsAddress) {
  const struct {
    const char* name;
    int group;  // 0 reverb, 1 chorus, 2 delay, 3 equaliser
    int mid;
    int low;
  } names[] = {
      {"reverb.char", 0, 0x01, 0x31},      {"reverb.pre.lpf", 0, 0x01, 0x32},   {"reverb.level", 0, 0x01, 0x33},
      {"reverb.time", 0, 0x01, 0x34},      {"reverb.feedback", 0, 0x01, 0x35},  {"reverb.pre.dly.time", 0, 0x01, 0x37},
      {"chorus.pre.lpf", 1, 0x01, 0x39},   {"chorus.level", 1, 0x01, 0x3A},     {"chorus.feedback", 1, 0x01, 0x3B},
      {"chorus.delay", 1, 0x01, 0x3C},     {"chorus.rate", 1, 0x01, 0x3D},      {"chorus.depth", 1, 0x01, 0x3E},
      {"chorus.level.reb", 1, 0x01, 0x3F}, {"chorus.level.dly", 1, 0x01, 0x40}, {"delay.pre.lpf", 2, 0x01, 0x51},
      {"delay.time.C", 2, 0x01, 0x52},     {"delay.time.L", 2, 0x01, 0x53},     {"delay.time.R", 2, 0x01, 0x54},
      {"delay.level.C", 2, 0x01, 0x55},    {"delay.level.L", 2, 0x01, 0x56},    {"delay.level.R", 2, 0x01, 0x57},
      {"delay.level", 2, 0x01, 0x58},      {"feedback", 2, 0x01, 0x59},         {"level.reb", 2, 0x01, 0x5A},
      {"eq.low.freq", 3, 0x02, 0x00},      {"eq.low.gain", 3, 0x02, 0x01},      {"eq.high.freq", 3, 0x02, 0x02},
      {"eq.high.gain", 3, 0x02, 0x03},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    // A fresh store for each name keeps earlier records out of the block.
    qofData store;
    addEffectParam(store, 0, n.name, "100");
    EffectBytes expected = {0};
    // One message gives 1 + 7 + 3 * 2 = 14 bytes; for an equaliser name, three empty counts come
    // before it.
    for (int g = 0; g < 4; ++g) {
      if (g == n.group) {
        expected.insert(expected.end(), {1, 0, 6, 0x40, n.mid, n.low, 100});
      } else {
        expected.insert(expected.end(), {0, 0});
      }
    }
    EXPECT_EQ(effectBlockBytes(store.buildGsEffectSetup(0, 0)), expected);
  }
}

// Messages keep the order of the parameter records, not of the table; a
// name twice gives two messages; unknown names (the prefixed forms of the
// delay's two plain names among them) and other keys give none.
TEST(qofDataEffects, RecordOrderAndRepeatsAndIgnoredNames) {
  qofData store;
  addEffectParam(store, 2, "chorus.depth", "1");
  addEffectParam(store, 3, "chorus.level", "9");
  addEffectParam(store, 2, "chorus.pre.lpf", "2");
  addEffectParam(store, 2, "delay.feedback", "5");
  addEffectParam(store, 2, "delay.level.reb", "5");
  addEffectParam(store, 2, "Reverb.time", "5");
  addEffectParam(store, 2, "chorus.depth", "3");
  addEffectParam(store, 2, "reverb.level", "300");  // the data byte keeps the low byte
  // The low byte of -1 is 255.
  addEffectParam(store, 2, "reverb.char", "-1");
  addEffectParam(store, 2, "reverb.time", "x");  // no number reads as 0
  // The reverb group runs level (300 - 256 = 44), char, time, as the records were added, although
  // the chorus records came first.
  EXPECT_EQ(effectBlockBytes(store.buildGsEffectSetup(7, 2)),
            (EffectBytes{0,                                                                                //
                         3, 0, 6, 0x40, 0x01, 0x33, 44, 6, 0x40, 0x01, 0x31, 255, 6, 0x40, 0x01, 0x34, 0,  //
                         3, 0, 6, 0x40, 0x01, 0x3E, 1,  6, 0x40, 0x01, 0x39, 2,   6, 0x40, 0x01, 0x3E, 3,  //
                         0, 0,                                                                             //
                         0, 0}));
}

TEST(qofDataEffects, OnlyTheTwoGsModuleNamesBuildABlock) {
  qofData store;
  addEffectParam(store, 2, "reverb.time", "64");
  // The match is exact: another case, an added space, a part of the name or an empty name gives
  // null.
  for (const char* name : {"gs", "Gs", "GS ", " GS", "Roland SC-D70 ", "roland sc-d70", "SC-D70", ""}) {
    EXPECT_EQ(store.buildModuleEffectSetup(name, 5, 2), nullptr) << name;
  }
  // A refused name must leave nothing in the list either.
  EXPECT_EQ(store.list(174)->count(), 0);
  qofDataRec174* gs = store.buildModuleEffectSetup("GS", 5, 2);
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->number, 5);
  EXPECT_EQ(effectBlockBytes(gs), (EffectBytes{0, 1, 0, 6, 0x40, 0x01, 0x34, 64, 0, 0, 0, 0, 0, 0}));
  // Key 3 has no records here, hence the nine-byte block below.
  qofDataRec174* roland = store.buildModuleEffectSetup("Roland SC-D70", 6, 3);
  ASSERT_NE(roland, nullptr);
  EXPECT_EQ(roland->number, 6);
  EXPECT_EQ(effectBlockBytes(roland).size(), 9u);
  EXPECT_EQ(store.list(174)->count(), 2);
}

TEST(qofDataEffects, TwoBlocksOfOneNumberAreBothKeptAndTheFirstIsFound) {
  qofData store;
  qofDataRec174* first = store.buildGsEffectSetup(5, 2);
  qofDataRec174* second = store.buildGsEffectSetup(5, 2);
  EXPECT_NE(first, second);
  EXPECT_EQ(store.list(174)->count(), 2);
  EXPECT_EQ(store.findSetupBlock(5), first);
}

TEST(qofDataEffects, WriteEffectMessagesWritesOneGroup) {
  qofData store;
  qofEffectParamRec param;
  qoPtrList<qofEffectMessage*> messages;
  messages.append(param.makeMessage(6, 0x40, 0x01, 0x34, 64));
  // Oversized arguments show the cut to the low byte: 0x140 gives 0x40, 0x101 gives 0x01, 0x2FF
  // gives 0xFF and -2 gives 0xFE.
  messages.append(param.makeMessage(6, 0x140, 0x101, 0x2FF, -2));
  qoFsMem stream;
  EXPECT_TRUE(store.writeEffectMessages(stream, messages));
  // A group has no form byte: the count 2, 0 and then two messages of five bytes, 12 in all.
  EXPECT_EQ(effectMemBytes(stream), (EffectBytes{2, 0, 6, 0x40, 0x01, 0x34, 64, 6, 0x40, 0x01, 0xFF, 0xFE}));
  // The messages still belong to the test after the write, so writeEffectMessages must not free
  // them.
  for (int i = 0; i < messages.count(); ++i) delete messages.get(i);
}

}  // namespace
