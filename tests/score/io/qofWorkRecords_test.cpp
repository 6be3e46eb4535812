/*
 * Exercises the working records and value containers used by the text readers: their starting
 * values, the arrays they hold, lookup by text or key, and the refusal of impossible sizes.
 * Objects are built directly, with no file or store involved. The first test goes through the
 * qoDataRecord interface, the later ones mostly through the concrete classes. The array tests take
 * one object through setting, refusing and clearing in turn, so each check also relies on the
 * state left by the step before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "qoFsMem.h"
#include "qofArtRec.h"
#include "qofAudioPortRec.h"
#include "qofChannelRec.h"
#include "qofKeyGroup.h"
#include "qofLocalChRec.h"
#include "qofMidiPortRec.h"
#include "qofMixUnitRec.h"
#include "qofPartRec.h"
#include "qofPlugStateRec.h"
#include "qofPropEntry.h"
#include "qofValueArray.h"
#include "qofVstRec.h"

// The text readers' working records: they clone to none, read nothing and
// write nothing, so a typed-record file never carries them.

namespace {

TEST(qofWorkRecords, CloneToNoneAndReadNothing) {
  // The number printed on a failure counts this table from left to right and then down, so 2 is
  // qofPartDrumRec and 5 is qofArtMidiRec.
  const std::vector<std::function<qoDataRecord*()>> makers = {
      [] { return new qofPartRec(); },        [] { return new qofPartRec60(); },
      [] { return new qofPartDrumRec(); },    [] { return new qofChannelRec(); },
      [] { return new qofArtRec(); },         [] { return new qofArtMidiRec(); },
      [] { return new qofArtVstRec(); },      [] { return new qofArtLocalRec(); },
      [] { return new qofMidiPortRec(); },    [] { return new qofMidiChRec(); },
      [] { return new qofAudioPortRec(); },   [] { return new qofAudioRackChRec(); },
      [] { return new qofAudioChRec(); },     [] { return new qofAudioChPrmRec(); },
      [] { return new qofVstRec(); },         [] { return new qofVstPrmRec(); },
      [] { return new qofVstBankRec(); },     [] { return new qofVstBankDataRec(); },
      [] { return new qofPlugStateRec(); },   [] { return new qofMixUnitRec(); },
      [] { return new qofLocalChRec(); },     [] { return new qofLocalChPrmRec(); },
  };
  for (size_t i = 0; i < makers.size(); ++i) {
    // The record is deleted through its base pointer, which requires a virtual destructor in
    // qoDataRecord.
    std::unique_ptr<qoDataRecord> r(makers[i]());
    EXPECT_EQ(r->clone(), nullptr) << i;
    qoFsMem s;
    // With one byte waiting and the position back at 0, a read that consumed anything would leave
    // the position at 1.
    s.writeUInt8(1);
    s.setPosition(0);
    EXPECT_TRUE(r->read(s)) << i;
    EXPECT_TRUE(r->write(s)) << i;
    EXPECT_EQ(s.position(), 0) << i;
    // A field name is not found even where a field with that name exists, as in qofMidiChRec.
    EXPECT_EQ(r->keyIndex("index"), -1) << i;
  }
}

// The fields the store's lookups compare start where the readers expect.
TEST(qofWorkRecords, DefaultsOfTheLookedUpFields) {
  qofChannelRec channel;
  // A channel line that ends early keeps such values: the line holding only 2, 7, 0 and 32 in the
  // sections test still gets volume 100 and send1 40.
  EXPECT_EQ(channel.channelNumber, 0);
  EXPECT_EQ(channel.volume, 100);
  EXPECT_EQ(channel.send1, 40);
  EXPECT_EQ(channel.addNumbers[2], 127);
  qofPartRec60 part;
  EXPECT_EQ(part.artNumber, -1);
  EXPECT_EQ(part.staffKind, 1);
  EXPECT_EQ(part.layout1, 4);
  // 0 is a real slot, so "no slot" needs -1; the conductor's part entry keeps this value.
  EXPECT_EQ(part.rackSlotIndex, -1);
  EXPECT_EQ(part.art, nullptr);
  qofPartDrumRec drum;
  EXPECT_EQ(drum.artNumber, -1);
  EXPECT_EQ(drum.headKind, 2);
  EXPECT_EQ(drum.direction, -1);
  qofAudioRackChRec rack;
  EXPECT_EQ(rack.portNumber, -1);
  EXPECT_EQ(rack.channel, -1);
  EXPECT_EQ(rack.value1, 127);
  EXPECT_EQ(rack.plugNumber, -1);
  qofMidiChRec midiCh;
  EXPECT_EQ(midiCh.index, -1);
  qofAudioPortRec audioPort;
  EXPECT_EQ(audioPort.portNumber, -1);
  qofVstRec vst;
  EXPECT_EQ(vst.plugNumber, -1);
  EXPECT_EQ(vst.numbers[3], -1);
  qofMixUnitRec mix;
  // The || binds tighter than the ?:, so elements 4 and 7 start at 64 and the other twelve at 0.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(mix.numbers[i], i == 4 || i == 7 ? 64 : 0) << i;
  qofArtMidiRec artMidi;
  EXPECT_EQ(artMidi.value, 60);
  EXPECT_EQ(artMidi.settingsIndex, -1);
  qofPlugStateRec plug;
  EXPECT_EQ(plug.portNumber, -1);
  EXPECT_EQ(plug.values, nullptr);
  qofVstBankDataRec bank;
  EXPECT_EQ(bank.plugNumber, -1);
  EXPECT_EQ(bank.data, nullptr);
}

// The linking step's own copy of a drum key: every field but the
// articulation, which the copy must not share.
TEST(qofWorkRecords, DrumKeyCloneLeavesTheArticulation) {
  // The articulation lives on the stack, so a record may only borrow it; one that deleted its art
  // pointer would free memory it does not own.
  qofArtRec art;
  qofPartDrumRec key;
  // The seven numbers all differ from each other, so a field copied into the wrong place shows up.
  key.keyNumber = 36;
  key.partIndex = 2;
  key.artNumber = 7;
  key.position = 3;
  key.headKind = 4;
  key.direction = 1;
  key.soundNumber = 9;
  key.art = &art;
  // Which clone runs depends on the type it is called through: the drum record itself gives a real
  // copy, while the const qoDataRecord reference below gives null.
  std::unique_ptr<qofPartDrumRec> copy(key.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->art, nullptr);
  EXPECT_EQ(copy->keyNumber, 36);
  EXPECT_EQ(copy->partIndex, 2);
  EXPECT_EQ(copy->artNumber, 7);
  EXPECT_EQ(copy->position, 3);
  EXPECT_EQ(copy->headKind, 4);
  EXPECT_EQ(copy->direction, 1);
  EXPECT_EQ(copy->soundNumber, 9);
  // Through the record interface it is still a working record.
  const qoDataRecord& asRecord = key;
  EXPECT_EQ(asRecord.clone(), nullptr);
  // copyFrom keeps the target's own articulation.
  qofArtRec other;
  qofPartDrumRec target;
  // Source and target hold different non-null pointers, which tells keeping the pointer apart from
  // both copying and clearing it.
  target.art = &other;
  EXPECT_TRUE(target.copyFrom(key));
  EXPECT_EQ(target.art, &other);
  EXPECT_EQ(target.soundNumber, 9);
}

// The buffer is one byte longer than length says, and that extra byte is 0. Three bytes give
// length 3 and a readable data[3].
TEST(qofWorkRecords, BankDataKeepsATrailingZero) {
  qofVstBankDataRec bank;
  const unsigned char bytes[] = {1, 2, 3};
  ASSERT_TRUE(bank.setData(bytes, 3));
  EXPECT_EQ(bank.length, 3);
  EXPECT_EQ(bank.data[2], 3);
  EXPECT_EQ(bank.data[3], 0);
  // Storing zero bytes differs from clearing: it leaves a buffer holding just the closing zero,
  // while clearData leaves a null pointer.
  ASSERT_TRUE(bank.setData(nullptr, 0));
  ASSERT_NE(bank.data, nullptr);
  EXPECT_EQ(bank.length, 0);
  EXPECT_EQ(bank.data[0], 0);
  EXPECT_TRUE(bank.clearData());
  EXPECT_EQ(bank.data, nullptr);
  EXPECT_EQ(bank.length, 0);
}

// Sizes come from the file: a negative or unreachable one is refused on
// its own and allocates nothing from the damaged number.
TEST(qofWorkRecords, DamagedSizesAreRefused) {
  const unsigned char bytes[] = {5, 6};
  qofVstBankDataRec bank;
  // Valid data goes in first to show that a refused call also drops the old content; a caller
  // cannot fall back on it after false.
  ASSERT_TRUE(bank.setData(bytes, 2));
  EXPECT_FALSE(bank.setData(bytes, -1));
  EXPECT_EQ(bank.data, nullptr);
  EXPECT_EQ(bank.length, 0);
  // This is the largest int, so adding one for the trailing zero would no longer fit.
  EXPECT_FALSE(bank.setData(bytes, 2147483647));
  EXPECT_EQ(bank.data, nullptr);

  qofPlugStateRec plug;
  ASSERT_TRUE(plug.setData(bytes, 2));
  EXPECT_EQ(plug.dataLength, 2);
  EXPECT_EQ(plug.data[1], 6);
  EXPECT_FALSE(plug.setData(bytes, -5));
  EXPECT_EQ(plug.data, nullptr);
  EXPECT_EQ(plug.dataLength, 0);
  // A negative count is an error here, whereas qofValueArray::allocValues takes it as "no values"
  // and returns true.
  EXPECT_FALSE(plug.allocArrays(-1));
  EXPECT_EQ(plug.values, nullptr);
  EXPECT_EQ(plug.valueCount, 0);
}

TEST(qofWorkRecords, PlugStateArraysAndData) {
  qofPlugStateRec plug;
  ASSERT_TRUE(plug.allocArrays(3));
  EXPECT_EQ(plug.valueCount, 3);
  ASSERT_NE(plug.values, nullptr);
  ASSERT_NE(plug.valueIndexes, nullptr);
  // Both arrays have valueCount elements, so index 2 is the last valid one in each.
  plug.values[2] = 0.5;
  plug.valueIndexes[2] = 7;
  // A count of 0 succeeds and drops the arrays; clearArrays then also succeeds with nothing left
  // to clear.
  ASSERT_TRUE(plug.allocArrays(0));
  EXPECT_EQ(plug.valueCount, 0);
  EXPECT_EQ(plug.values, nullptr);
  EXPECT_TRUE(plug.clearArrays());
  const unsigned char bytes[] = {9, 8, 7};
  ASSERT_TRUE(plug.setData(bytes, 3));
  EXPECT_TRUE(plug.clearData());
  EXPECT_EQ(plug.data, nullptr);
  EXPECT_EQ(plug.dataLength, 0);
}

// The halves are the quotient and remainder of a division by 128, the remainder taking the sign of
// the value. 300 is 2 * 128 + 44 and -300 is -2 * 128 - 44; a shift and mask would turn -1 into -1
// and 127 instead.
struct SplitCase {
  int value;
  int high;
  int low;
};

TEST(qofValueArray, SplitTruncatesTowardZero) {
  const SplitCase cases[] = {{300, 2, 44}, {-1, 0, -1}, {127, 0, 127}, {128, 1, 0}, {-300, -2, -44}};
  for (const SplitCase& c : cases) {
    qofValueArray a;
    ASSERT_TRUE(a.setValues(&c.value, 1));
    // No case expects 99, so an output left unwritten fails.
    int high = 99, low = 99;
    EXPECT_TRUE(a.splitValue(0, &high, &low));
    EXPECT_EQ(high, c.high) << c.value;
    EXPECT_EQ(low, c.low) << c.value;
  }
}

TEST(qofValueArray, IndexesOutsideTheArray) {
  qofValueArray a;
  EXPECT_FALSE(a.setValue(0, 5));  // no array yet
  // Reading outside the array gives 0, which a caller cannot tell from a stored 0; setValue
  // reports the bad index through its result.
  EXPECT_EQ(a.value(0), 0);
  const int values[] = {10, 20};
  ASSERT_TRUE(a.setValues(values, 2));
  EXPECT_FALSE(a.setValue(2, 5));  // index equal to the count
  EXPECT_FALSE(a.setValue(-1, 5));
  EXPECT_EQ(a.value(0), 10);
  EXPECT_EQ(a.value(1), 20);
  EXPECT_EQ(a.value(2), 0);
  EXPECT_TRUE(a.setValue(1, 21));
  EXPECT_EQ(a.value(1), 21);
  // No values leaves no array.
  EXPECT_TRUE(a.setValues(values, 0));
  EXPECT_EQ(a.values, nullptr);
  EXPECT_EQ(a.count, 0);
  EXPECT_TRUE(a.allocValues(-3));
  EXPECT_EQ(a.values, nullptr);
}

TEST(qofValueArray, ListFindsByBothTextsCaseSensitive) {
  qofValueArrayList list;
  qofValueArray* a = list.add("Vol", "main", 100);
  qofValueArray* b = list.add("Vol", "fx", 64);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->count, 1);
  EXPECT_EQ(a->value(0), 100);
  EXPECT_EQ(list.find("Vol", "fx"), b);
  EXPECT_EQ(list.find("vol", "fx"), nullptr);
  EXPECT_EQ(list.find("Vol", "FX"), nullptr);
  // The first of equal texts wins.
  qofValueArray* again = list.add("Vol", "main", 1);
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(list.find("Vol", "main"), a);
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.arrays.count(), 0);
  EXPECT_EQ(list.find("Vol", "fx"), nullptr);
}

TEST(qofKeyGroup, EntriesByKey) {
  qofKeyGroup group;
  EXPECT_EQ(group.key, 0);
  qofKeyEntry* first = group.add(5);
  // A key may be added twice. find then returns the older entry, so the newer one is not reachable
  // by key.
  qofKeyEntry* second = group.add(5);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->flag1, 0);
  EXPECT_EQ(first->flag2, 0);
  EXPECT_EQ(group.find(5), first);
  EXPECT_EQ(group.find(6), nullptr);
  // The nested list is filled so that clear runs on an entry that holds something.
  ASSERT_NE(first->arrays.add("a", "b", 3), nullptr);
  EXPECT_TRUE(group.clear());
  EXPECT_EQ(group.entries.count(), 0);
  EXPECT_EQ(group.find(5), nullptr);
  qofPropEntry entry;
  EXPECT_EQ(entry.id, 0);
  EXPECT_EQ(entry.form, 0);
  EXPECT_EQ(entry.extraByte, 0);
}

}  // namespace
