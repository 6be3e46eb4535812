#include "suWaveList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "suCountedTestUtil.h"
#include "suTestText.h"
#include "suWaveItem.h"
#include "waveOpContext.h"

namespace {

class suCountedWave : public suWaveItem, public suLiveCount<suCountedWave> {
public:
  explicit suCountedWave(const char* n = "") { name = n; }
  suWaveItem* clone() const override {
    suCountedWave* copy = new suCountedWave();
    waveOpContext ctx;
    copy->copyFrom(ctx, *this);
    return copy;
  }
};

class suWaveListTest : public suOwnedListTest<suWaveList, suCountedWave> {
protected:
  std::vector<std::string> names(const suWaveList& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.count(); ++i) out.push_back(str(l.at(i)->name));
    return out;
  }
};

TEST_F(suWaveListTest, InsertAndAppendKeepTheOrderOfInsertion) {
  list.append(new suCountedWave("b"));
  list.insertAt(0, new suCountedWave("a"));
  list.append(new suCountedWave("d"));
  suWaveItem* c = list.insertAt(2, new suCountedWave("c"));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d"}), names(list));
  EXPECT_EQ(2, list.indexOf(c));
  // Outside 0 .. count the item handed in is destroyed and none answered.
  EXPECT_EQ(nullptr, list.insertAt(5, new suCountedWave("x")));
  EXPECT_EQ(nullptr, list.insertAt(-1, new suCountedWave("y")));
  EXPECT_EQ(nullptr, list.append(nullptr));
  EXPECT_EQ(4, suCountedWave::live());
  EXPECT_EQ(4, list.count());
}

// Which index answers what, for at, takeAt and deleteAt.
TEST_F(suWaveListTest, OutOfRangeIndexesAnswerNoneAndLeaveTheList) {
  list.append(new suCountedWave("a"));
  list.append(new suCountedWave("b"));
  for (int index : {-1, 2, 100}) {
    EXPECT_EQ(nullptr, list.at(index)) << index;
    EXPECT_EQ(nullptr, list.takeAt(index)) << index;
    EXPECT_FALSE(list.deleteAt(index)) << index;
  }
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), names(list));
  EXPECT_EQ(2, suCountedWave::live());
}

TEST_F(suWaveListTest, TakeAtHandsTheItemOutAliveDeleteDestroysIt) {
  suWaveItem* a = list.append(new suCountedWave("a"));
  suWaveItem* b = list.append(new suCountedWave("b"));
  list.append(new suCountedWave("c"));
  std::unique_ptr<suWaveItem> taken(list.takeAt(1));
  EXPECT_EQ(b, taken.get());
  EXPECT_EQ(-1, list.indexOf(b));
  EXPECT_EQ(3, suCountedWave::live());
  EXPECT_EQ("b", str(taken->name));  // still alive and whole

  // An item not in the list is not deleted through it.
  EXPECT_FALSE(list.deleteItem(taken.get()));
  EXPECT_EQ(3, suCountedWave::live());
  EXPECT_TRUE(list.deleteItem(a));
  EXPECT_EQ(2, suCountedWave::live());
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(0, list.count());
  EXPECT_EQ(1, suCountedWave::live());
}

TEST_F(suWaveListTest, CopyFromReplacesTheItemsWithIndependentClones) {
  list.append(new suCountedWave("old"));
  suWaveList source;
  waveOpContext ctx;
  suWaveItem* one = source.append(new suCountedWave());
  ASSERT_TRUE(one->setup(ctx, "Wave01", 8000.0));
  one->keyInfo.rootKey = 60;
  source.append(new suCountedWave("Wave02"));
  EXPECT_TRUE(list.copyFrom(source));
  EXPECT_EQ((std::vector<std::string>{"Wave01", "Wave02"}), names(list));
  EXPECT_EQ(4, suCountedWave::live());
  suWaveItem* copy = list.at(0);
  EXPECT_NE(one, copy);
  EXPECT_EQ(8000, copy->data.frameCount);
  EXPECT_EQ(60, copy->keyInfo.rootKey);
  ASSERT_NE(nullptr, copy->data.data);
  EXPECT_NE(one->data.data, copy->data.data);
  // The copies outlive their source.
  source.deleteAll();
  EXPECT_EQ(2, suCountedWave::live());
  EXPECT_EQ(8000, list.at(0)->data.frameCount);
}

TEST_F(suWaveListTest, CopyFromItselfKeepsTheItems) {
  suWaveItem* a = list.append(new suCountedWave("a"));
  EXPECT_TRUE(list.copyFrom(list));
  EXPECT_EQ(1, list.count());
  EXPECT_EQ(a, list.at(0));
}

}  // namespace
