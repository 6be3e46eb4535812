#include "suFxSetItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "suCountedTestUtil.h"
#include "suFxDistortion.h"
#include "suTestText.h"

namespace {

// A real distortion unit, counted, so a test can see which units an item
// deleted.
class suCountedDistortion : public suFxDistortion, public suLiveCount<suCountedDistortion> {
public:
  explicit suCountedDistortion(const char* name) { descriptor.name = name; }
};

class suFxSetItemTest : public ::testing::Test {
protected:
  void SetUp() override { suCountedDistortion::live() = 0; }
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
  source.flag = 0;
  source.setName("Hall");
  source.effects.set(0, new suCountedDistortion("zero"));
  source.effects.set(1, new suCountedDistortion("one"));
  source.effects.set(12, new suCountedDistortion("twelve"));
  suFxSetItem target;
  target.effects.set(0, new suCountedDistortion("old zero"));
  target.effects.set(5, new suCountedDistortion("old five"));
  ASSERT_EQ(5, suCountedDistortion::live());

  EXPECT_TRUE(target.copyFrom(source));
  // Both of the target's units went; the clones are plain distortions.
  EXPECT_EQ(3, suCountedDistortion::live());
  EXPECT_EQ(0, target.flag);
  EXPECT_EQ("Hall", str(target.name()));
  EXPECT_EQ(13, target.effects.count());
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
  EXPECT_EQ(unit, item.effects.get(3));
  EXPECT_EQ("Room", str(item.name()));

  std::unique_ptr<suFxSetItem> copy(item.clone());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("Room", str(copy->name()));
  ASSERT_NE(nullptr, copy->effects.get(3));
  EXPECT_NE(unit, copy->effects.get(3));
  EXPECT_EQ("keep", str(copy->effects.get(3)->descriptor.name));
}

}  // namespace
