/*
 * Checks an item made of a name, a flag and a set of effect units, mostly with distortion units
 * that count themselves. Units put into the set are deleted along with it, so the fixture zeroes
 * the shared count before a test and expects zero afterwards. Position 0 stands apart: copying,
 * searching and format changes pass over it, yet a copy still deletes the unit the target held
 * there.
 */
#include "suFxSetItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qoFsMem.h"
#include "suCountedTestUtil.h"
#include "suFxDistortion.h"
#include "suTestText.h"

namespace {

// A real distortion unit, counted, so a test can see which units an item
// deleted.
class suCountedDistortion : public suFxDistortion, public suLiveCount<suCountedDistortion> {
public:
  // The name identifies a unit after copying, when its duplicate has another address and is no
  // longer counted.
  explicit suCountedDistortion(const char* name) { descriptor.name = name; }
};

class suFxSetItemTest : public ::testing::Test {
protected:
  // The count is shared by all tests here, so a leak in one must not carry over into the next.
  void SetUp() override { suCountedDistortion::live() = 0; }
  // The test body's locals are already destroyed at this point, so a unit still counted has
  // leaked.
  void TearDown() override { EXPECT_EQ(0, suCountedDistortion::live()); }
};

TEST_F(suFxSetItemTest, AFreshItemHasThirteenEmptyPositionsFlagOneAndNoName) {
  suFxSetItem item;
  EXPECT_EQ(13, item.effects.count());
  for (int i = 0; i < 13; ++i) EXPECT_EQ(nullptr, item.effects.get(i)) << i;
  EXPECT_EQ(1, item.flag);
  EXPECT_EQ("", str(item.name()));
}

TEST_F(suFxSetItemTest, ResetDeletesTheUnitsAndRestoresTheDefaults) {
  suFxSetItem item;
  item.flag = 0;
  item.setName("Hall");
  item.effects.set(4, new suCountedDistortion("a"));
  // Shrinking to 3 leaves positions 0 to 2, which cuts off "a" at 4. Reset then has to restore the
  // size to 13 as well as delete "b".
  item.effects.resize(3);
  item.effects.set(1, new suCountedDistortion("b"));
  EXPECT_TRUE(item.reset());
  EXPECT_EQ(0, suCountedDistortion::live());
  EXPECT_EQ(13, item.effects.count());
  EXPECT_EQ(1, item.flag);
  EXPECT_EQ("", str(item.name()));
}

// Slot 0 of the source is not copied; slots 1 .. 12 are independent
// duplicates; units the target held before are deleted first.
TEST_F(suFxSetItemTest, CopyDuplicatesPositionsOneUpAndDeletesTheTargetsUnits) {
  suFxSetItem source;
  // A fresh item has flag 1, so a 0 in the target later proves that the flag was copied.
  source.flag = 0;
  source.setName("Hall");
  source.effects.set(0, new suCountedDistortion("zero"));
  source.effects.set(1, new suCountedDistortion("one"));
  source.effects.set(12, new suCountedDistortion("twelve"));
  suFxSetItem target;
  target.effects.set(0, new suCountedDistortion("old zero"));
  target.effects.set(5, new suCountedDistortion("old five"));
  // Three units in the source and two in the target.
  ASSERT_EQ(5, suCountedDistortion::live());

  EXPECT_TRUE(target.copyFrom(source));
  // Both of the target's units went; the clones are plain distortions.
  EXPECT_EQ(3, suCountedDistortion::live());
  EXPECT_EQ(0, target.flag);
  EXPECT_EQ("Hall", str(target.name()));
  EXPECT_EQ(13, target.effects.count());
  // Empty although both items held a unit here: the target's was deleted and the source's was not
  // duplicated.
  EXPECT_EQ(nullptr, target.effects.get(0));
  EXPECT_EQ(nullptr, target.effects.get(5));
  for (int i : {1, 12}) {
    suFx* copy = target.effects.get(i);
    ASSERT_NE(nullptr, copy) << i;
    EXPECT_NE(source.effects.get(i), copy) << i;
    EXPECT_NE(nullptr, dynamic_cast<suFxDistortion*>(copy)) << i;
    EXPECT_EQ(str(source.effects.get(i)->descriptor.name), str(copy->descriptor.name)) << i;
  }
  // Independent: deleting the source's units leaves the copies.
  source.reset();
  EXPECT_EQ("twelve", str(target.effects.get(12)->descriptor.name));
}

TEST_F(suFxSetItemTest, CloneAndSelfCopyKeepTheUnits) {
  suFxSetItem item;
  item.setName("Room");
  suFx* unit = new suCountedDistortion("keep");
  item.effects.set(3, unit);
  // Copying an item onto itself must not delete what it would copy.
  EXPECT_TRUE(item.copyFrom(item));
  // The same address shows that the unit was kept, not replaced by a duplicate.
  EXPECT_EQ(unit, item.effects.get(3));
  EXPECT_EQ("Room", str(item.name()));

  // The caller owns the clone.
  std::unique_ptr<suFxSetItem> copy(item.clone());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("Room", str(copy->name()));
  ASSERT_NE(nullptr, copy->effects.get(3));
  EXPECT_NE(unit, copy->effects.get(3));
  EXPECT_EQ("keep", str(copy->effects.get(3)->descriptor.name));
}

TEST_F(suFxSetItemTest, ListLabelJoinsPrefixNameAndTwoDigitNumber) {
  struct {
    const char* name;
    int n;
    const char* label;
  } const cases[] = {
      {"Hall", 3, "VQS Hall - 03"},
      {"", 0, "VQS  - 00"},
      {"Room", 12, "VQS Room - 12"},
      {"Plate", 123, "VQS Plate - 123"},
  };
  // An empty name still keeps the spaces on both sides, and two digits are a minimum width: 3
  // gives "03" while 123 stays whole.
  for (const auto& c : cases) {
    suFxSetItem item;
    item.setName(c.name);
    EXPECT_EQ(c.label, str(item.listLabel(c.n))) << c.name << " " << c.n;
  }
  // The name is not cut to the formatter's limit.
  suFxSetItem item;
  std::string longName(3000, 'x');
  item.setName(longName.c_str());
  // The full label has 3009 characters: 4 before the name, 3000 in it and 5 after.
  EXPECT_EQ("VQS " + longName + " - 07", str(item.listLabel(7)));
}

// Position 0 is reserved: a unit standing there is as absent as one that
// was never in the set.
TEST_F(suFxSetItemTest, IndexOfEffectSearchesPositionsOneUp) {
  suFxSetItem item;
  suFx* atZero = new suCountedDistortion("zero");
  suFx* atOne = new suCountedDistortion("one");
  suFx* atTwelve = new suCountedDistortion("twelve");
  // This unit lives on the stack and must never enter the set, which would delete it.
  suCountedDistortion absent("absent");
  item.effects.set(0, atZero);
  item.effects.set(1, atOne);
  item.effects.set(12, atTwelve);
  struct {
    const suFx* unit;
    int index;
  } const cases[] = {{atOne, 1}, {atTwelve, 12}, {atZero, 0}, {&absent, 0}, {nullptr, 0}};
  // The answer 0 can mean "not found" because position 0 is never searched. Null also gives 0,
  // although positions 2 to 11 are empty and would match a plain pointer comparison.
  for (const auto& c : cases) EXPECT_EQ(c.index, item.indexOfEffect(c.unit));
}

TEST_F(suFxSetItemTest, SetFormatReachesEveryUnitButPositionZero) {
  suFxSetItem item;
  suCountedDistortion* atZero = new suCountedDistortion("zero");
  suCountedDistortion* atFive = new suCountedDistortion("five");
  suCountedDistortion* atTwelve = new suCountedDistortion("twelve");
  item.effects.set(0, atZero);
  item.effects.set(5, atFive);
  item.effects.set(12, atTwelve);
  // The unit's own format is noted before the call, so the test needs no knowledge of the
  // defaults.
  const double zeroRate = atZero->sampleRate;
  const int zeroFrames = atZero->blockFrames;
  EXPECT_TRUE(item.setFormat(96000.0, 256));
  for (suCountedDistortion* unit : {atFive, atTwelve}) {
    EXPECT_EQ(96000.0, unit->sampleRate);
    EXPECT_EQ(256, unit->blockFrames);
  }
  EXPECT_EQ(zeroRate, atZero->sampleRate);
  EXPECT_EQ(zeroFrames, atZero->blockFrames);
}

TEST_F(suFxSetItemTest, VersionIsOneZeroByteAndAShortStreamFailsToRead) {
  suFxSetItem item;
  qoFsMem stream;
  EXPECT_TRUE(item.writeVersion(stream));
  ASSERT_EQ(1, stream.size());
  // Writing left the position at the end, so it has to go back before the byte can be read.
  stream.setPosition(0);
  EXPECT_EQ(0, stream.readUInt8());

  // Any stored version byte is accepted and consumed.
  qoFsMem stored;
  stored.writeUInt8(5);
  // A marker behind the version byte: reading it afterwards shows that exactly one byte was
  // consumed.
  stored.writeUInt8(0x7f);
  stored.setPosition(0);
  EXPECT_TRUE(item.readVersion(stored));
  EXPECT_EQ(1, stored.position());
  EXPECT_EQ(0x7f, stored.readUInt8());

  qoFsMem empty;
  EXPECT_FALSE(item.readVersion(empty));
}

}  // namespace
