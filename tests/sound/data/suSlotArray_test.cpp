#include <gtest/gtest.h>

#include <vector>

#include "suSlotArray.h"

namespace {

// A voice that counts the live ones, so every test can see that none leaks
// and none is destroyed twice.
class slotTestVoice : public suSlotItem {
public:
  slotTestVoice(int key, int code = 0) : m_key(key), m_code(code) { ++s_live; }
  ~slotTestVoice() override { --s_live; }
  int slotKey() const override { return m_key; }
  int slotCode() const override { return m_code; }
  static int live() { return s_live; }
  // A test that leaked fails alone; the next starts from none.
  static void forget() { s_live = 0; }

private:
  int m_key;
  int m_code;
  static int s_live;
};

int slotTestVoice::s_live = 0;

class suSlotArrayTest : public ::testing::Test {
protected:
  void SetUp() override { slotTestVoice::forget(); }
  // The array frees only its storage; what it still holds is ours.
  void TearDown() override {
    while (array.count() > 0) delete array.removeAt(0);
    EXPECT_EQ(0, slotTestVoice::live());
  }
  std::vector<int> keys() const {
    std::vector<int> out;
    for (int i = 0; i < array.count(); ++i) out.push_back(array.get(i)->slotKey());
    return out;
  }
  suSlotArray array;
};

} // namespace

TEST_F(suSlotArrayTest, fullArrayDestroysAThirdVoice) {
  ASSERT_TRUE(array.allocate(2));
  auto* a = new slotTestVoice(60);
  auto* b = new slotTestVoice(62);
  EXPECT_EQ(a, array.append(a));
  EXPECT_EQ(b, array.append(b));
  EXPECT_EQ(nullptr, array.append(new slotTestVoice(64)));
  EXPECT_EQ(2, slotTestVoice::live());
  EXPECT_EQ((std::vector<int>{60, 62}), keys());
  EXPECT_EQ(nullptr, array.append(nullptr));
  EXPECT_EQ(2, array.count());
}

// The count stays: the voice pushed off the end is destroyed, not leaked.
TEST_F(suSlotArrayTest, insertAtShiftsUpAndDestroysTheLast) {
  ASSERT_TRUE(array.allocate(3));
  for (int k : {60, 62, 64}) array.append(new slotTestVoice(k));
  auto* n = new slotTestVoice(70);
  EXPECT_EQ(n, array.insertAt(1, n));
  EXPECT_EQ((std::vector<int>{60, 70, 62}), keys());
  EXPECT_EQ(3, slotTestVoice::live());
  EXPECT_TRUE(array.insertAt(2, new slotTestVoice(71)));
  EXPECT_EQ((std::vector<int>{60, 70, 71}), keys());
  EXPECT_TRUE(array.insertAt(0, new slotTestVoice(72)));
  EXPECT_EQ((std::vector<int>{72, 60, 70}), keys());
  EXPECT_EQ(3, slotTestVoice::live());
  // The array holds its last voice again: inserting it moves it, not deletes it.
  slotTestVoice* last = static_cast<slotTestVoice*>(array.get(2));
  EXPECT_EQ(last, array.insertAt(0, last));
  EXPECT_EQ((std::vector<int>{70, 72, 60}), keys());
  EXPECT_EQ(3, slotTestVoice::live());
}

TEST_F(suSlotArrayTest, insertAtABadIndexDestroysTheVoice) {
  ASSERT_TRUE(array.allocate(3));
  // An empty array has no index to insert at, and count is not one.
  EXPECT_EQ(nullptr, array.insertAt(0, new slotTestVoice(1)));
  array.append(new slotTestVoice(60));
  for (int index : {-1, 1, 5}) EXPECT_EQ(nullptr, array.insertAt(index, new slotTestVoice(2))) << index;
  EXPECT_EQ((std::vector<int>{60}), keys());
  EXPECT_EQ(1, slotTestVoice::live());
}

TEST_F(suSlotArrayTest, removeAtMovesTheLastIntoTheGap) {
  ASSERT_TRUE(array.allocate(4));
  for (int k : {60, 62, 64, 66}) array.append(new slotTestVoice(k));
  slotTestVoice* removed = static_cast<slotTestVoice*>(array.removeAt(1));
  ASSERT_NE(nullptr, removed);
  EXPECT_EQ(62, removed->slotKey());
  EXPECT_EQ((std::vector<int>{60, 66, 64}), keys());
  EXPECT_EQ(4, slotTestVoice::live());  // handed back, not destroyed
  delete removed;
  for (int index : {-1, 3, 9}) EXPECT_EQ(nullptr, array.removeAt(index)) << index;
  // The last one leaves without moving anything.
  delete array.removeAt(2);
  EXPECT_EQ((std::vector<int>{60, 66}), keys());
  EXPECT_EQ(nullptr, array.get(2));
  EXPECT_EQ(nullptr, array.get(-1));

  suSlotArray empty;
  EXPECT_EQ(nullptr, empty.removeAt(0));
  EXPECT_EQ(nullptr, empty.get(0));
}

TEST_F(suSlotArrayTest, lookupsByItemKeyAndCode) {
  ASSERT_TRUE(array.allocate(4));
  auto* a = new slotTestVoice(60, 1);
  auto* b = new slotTestVoice(62, 2);
  auto* c = new slotTestVoice(60, 3);
  for (auto* v : {a, b, c}) array.append(v);
  EXPECT_EQ(0, array.indexOfKey(60));  // the first of two
  EXPECT_EQ(a, array.findByKey(60));
  EXPECT_EQ(-1, array.indexOfKey(61));
  EXPECT_EQ(nullptr, array.findByKey(61));
  EXPECT_EQ(c, array.findByCode(3));
  EXPECT_EQ(nullptr, array.findByCode(9));
  EXPECT_EQ(1, array.indexOf(b));
  slotTestVoice stranger(1);
  EXPECT_EQ(-1, array.indexOf(&stranger));
  EXPECT_EQ(nullptr, array.removeItem(&stranger));

  EXPECT_EQ(a, array.removeByKey(60));
  delete a;
  EXPECT_EQ(c, array.findByKey(60));  // c moved into the gap
  EXPECT_EQ(nullptr, array.removeByKey(61));
  EXPECT_EQ(b, array.removeItem(b));
  delete b;
  EXPECT_EQ((std::vector<int>{60}), keys());
  EXPECT_TRUE(array.validate());
}

// clear and release forget the voices without destroying them; allocate
// starts over empty.
TEST_F(suSlotArrayTest, clearReleaseAndAllocate) {
  ASSERT_TRUE(array.allocate(2));
  auto* a = new slotTestVoice(60);
  array.append(a);
  EXPECT_TRUE(array.clear());
  EXPECT_EQ(0, array.count());
  EXPECT_EQ(2, array.capacity());
  EXPECT_EQ(1, slotTestVoice::live());
  array.append(a);
  EXPECT_TRUE(array.release());
  EXPECT_EQ(0, array.count());
  EXPECT_EQ(0, array.capacity());
  EXPECT_EQ(nullptr, array.append(new slotTestVoice(61)));  // no room: destroyed
  EXPECT_EQ(1, slotTestVoice::live());
  delete a;

  EXPECT_FALSE(array.allocate(-1));
  EXPECT_EQ(0, array.capacity());
  ASSERT_TRUE(array.allocate(1));
  EXPECT_EQ(1, array.capacity());
  EXPECT_EQ(nullptr, array.get(0));
  EXPECT_TRUE(array.append(new slotTestVoice(5)));
}
