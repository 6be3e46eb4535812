#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "suSlotArray.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"

namespace {

// A real tone voice that counts the live ones, so every test can see that
// none leaks and none is destroyed twice. Key and code are the voice's own
// root key and code fields.
class slotTestVoice : public suToneVoice {
public:
  slotTestVoice(int key, int voiceCode = 0) {
    rootKey = key;
    code = voiceCode;
    ++s_live;
  }
  ~slotTestVoice() override { --s_live; }
  static int live() { return s_live; }
  // A test that leaked fails alone; the next starts from none.
  static void forget() { s_live = 0; }

private:
  static int s_live;
};

// A layer that counts the live ones: a voice the array destroys takes its
// layers with it.
class slotTestLayer : public suWaveformVoice {
public:
  slotTestLayer() { ++s_live; }
  ~slotTestLayer() override { --s_live; }
  static int s_live;
};

int slotTestLayer::s_live = 0;

int slotTestVoice::s_live = 0;

class suSlotArrayTest : public ::testing::Test {
protected:
  void SetUp() override {
    slotTestVoice::forget();
    slotTestLayer::s_live = 0;
  }
  // The array frees only its storage; what it still holds is ours.
  void TearDown() override {
    while (array.count() > 0) delete array.removeAt(0);
    EXPECT_EQ(0, slotTestVoice::live());
    EXPECT_EQ(0, slotTestLayer::s_live);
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

// The voice the array gives up is a whole note: destroying it (refused by
// append, pushed out by insertAt) deletes the layers it sounds through;
// one handed back by removeAt still sounds.
TEST_F(suSlotArrayTest, destroyedVoicesTakeTheirLayersAlong) {
  std::vector<double> block(100, 1.0);
  auto sounding = [&](int key) {
    auto* v = new slotTestVoice(key);
    auto* layer = new slotTestLayer;
    layer->setData(block.data(), 100, 100);
    layer->setup(440.0, 440.0, 44100.0, 44100.0, 1.0, false, false);
    layer->finished = false;
    v->layers.addLayer(layer);
    v->layers.build();
    return v;
  };
  ASSERT_TRUE(array.allocate(2));
  array.append(sounding(60));
  array.append(sounding(62));
  EXPECT_EQ(nullptr, array.append(sounding(64)));
  EXPECT_EQ(2, slotTestLayer::s_live);
  EXPECT_TRUE(array.insertAt(0, sounding(66)));
  EXPECT_EQ((std::vector<int>{66, 60}), keys());
  EXPECT_EQ(2, slotTestVoice::live());
  EXPECT_EQ(2, slotTestLayer::s_live);

  std::unique_ptr<suSlotItem> taken(array.removeAt(0));
  ASSERT_NE(nullptr, taken);
  EXPECT_EQ((std::vector<int>{60}), keys());
  auto* voice = static_cast<suToneVoice*>(taken.get());
  EXPECT_EQ(66, voice->rootKey);
  double out[4] = {};
  EXPECT_TRUE(voice->renderA(out, 4));
  EXPECT_DOUBLE_EQ(out[3], 1.0);
}

TEST(suToneVoiceSlot, keyAndCodeAreRootKeyAndCode) {
  suToneVoice voice;
  EXPECT_EQ(69, voice.slotKey());
  EXPECT_EQ(0, voice.slotCode());
  voice.rootKey = 48;
  voice.code = 7;
  const suSlotItem& item = voice;
  EXPECT_EQ(48, item.slotKey());
  EXPECT_EQ(7, item.slotCode());
}
