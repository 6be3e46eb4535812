// The tone groups of a main key node: owned in order, found by name and by
// the address of their shape curve (the key of their baked node), and
// offered in a choice list after "OFF".

#include "suToneGroupList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "qoChoiceList.h"
#include "suCountedTestUtil.h"
#include "suToneGroup.h"
#include "waveCurve.h"

namespace {

// Ties a live-instance count to each group, so a test can tell a deleted group from one that is
// merely out of the list.
class CountedGroup : public suToneGroup, public suLiveCount<CountedGroup> {
public:
  explicit CountedGroup(const char* text) { name = text; }
};

class ToneGroupListTest : public ::testing::Test {
protected:
  void SetUp() override { CountedGroup::live() = 0; }
  // The list is a fixture member and outlives this call, so it is emptied here first; otherwise
  // the groups it still owns would be counted as leaks.
  void TearDown() override {
    list.clear();
    EXPECT_EQ(0, CountedGroup::live());
  }
  void fill(std::initializer_list<const char*> names) {
    for (const char* n : names) list.append(new CountedGroup(n));
  }
  suToneGroupList list;
};

}  // namespace

TEST(suToneGroup, defaultsCopyAndGainFactor) {
  suToneGroup g;
  EXPECT_EQ(0.0, g.gain);
  EXPECT_EQ(1, g.enabled);
  EXPECT_EQ(1.0, g.gainFactor());
  g.name = "pad";
  g.gain = -0.5;
  g.enabled = 0;
  g.curve.controller = 3;
  g.curve.shape = 1;
  std::unique_ptr<suToneGroup> copy(g.clone());
  ASSERT_TRUE(copy);
  EXPECT_STREQ("pad", copy->name.text());
  EXPECT_EQ(-0.5, copy->gain);
  EXPECT_EQ(0, copy->enabled);
  EXPECT_EQ(3, copy->curve.controller);
  EXPECT_EQ(1, copy->curve.shape);
  // Both expected factors fit 20 raised to the gain: 0.0 gives 1, and -0.5 gives about 0.224. The
  // copy is disabled here, so the flag does not mute the factor.
  EXPECT_DOUBLE_EQ(1.0 / std::sqrt(20.0), copy->gainFactor());
}

TEST_F(ToneGroupListTest, insertOutsideTheListDeletesTheGroup) {
  fill({"a", "b"});
  // With two groups, 0 to 2 are valid positions, so 3 is the first one too far. A refused group is
  // already deleted when null comes back, and the caller must not touch it again.
  const int indexes[] = {-1, 3, 100};
  for (int i : indexes) {
    EXPECT_EQ(nullptr, list.insertAt(i, new CountedGroup("x"))) << i;
    EXPECT_EQ(2, CountedGroup::live()) << i;
  }
  EXPECT_NE(nullptr, list.insertAt(2, new CountedGroup("c")));
  EXPECT_NE(nullptr, list.insertAt(0, new CountedGroup("z")));
  EXPECT_STREQ("z", list.at(0)->name.text());
  EXPECT_STREQ("c", list.at(3)->name.text());
  EXPECT_EQ(nullptr, list.at(4));
  EXPECT_EQ(nullptr, list.at(-1));
}

TEST_F(ToneGroupListTest, lookUpsTakeAndRemove) {
  fill({"a", "b", "a"});
  EXPECT_EQ(0, list.findByName("a"));
  EXPECT_EQ(1, list.findByName("b"));
  EXPECT_EQ(-1, list.findByName("c"));
  suToneGroup* b = list.at(1);
  EXPECT_EQ(1, list.indexOf(b));
  // Lives on the stack, so the list must refuse it without deleting it. It also adds one to the
  // live count until the test ends.
  CountedGroup stranger("s");
  EXPECT_EQ(-1, list.indexOf(&stranger));
  EXPECT_FALSE(list.remove(&stranger));

  // Keys are the shape curves' addresses.
  EXPECT_EQ(&b->curve, list.keyAt(1));
  EXPECT_EQ(nullptr, list.keyAt(3));
  EXPECT_EQ(nullptr, list.keyAt(-1));
  EXPECT_EQ(1, list.indexOfKey(&b->curve));
  EXPECT_EQ(-1, list.indexOfKey(nullptr));
  EXPECT_EQ(-1, list.indexOfKey(&stranger.curve));

  // Taken, not deleted.
  std::unique_ptr<suToneGroup> taken(list.take(1));
  EXPECT_EQ(b, taken.get());
  // Two groups still in the list, the taken one and the stranger.
  EXPECT_EQ(4, CountedGroup::live());
  EXPECT_EQ(nullptr, list.take(2));
  EXPECT_EQ(2, list.count());
  taken.reset();

  EXPECT_FALSE(list.removeAt(2));
  EXPECT_TRUE(list.removeAt(1));
  EXPECT_TRUE(list.remove(list.at(0)));
  EXPECT_EQ(0, list.count());
  EXPECT_EQ(1, CountedGroup::live());  // the stranger
}

TEST_F(ToneGroupListTest, fillChoicesPutsOffFirst) {
  qoChoiceList sink;
  // Must be gone after the fill, which replaces the sink's content instead of adding to it.
  sink.add("stale", "9", 0);
  list.fillChoices(sink);
  ASSERT_EQ(1, sink.count());
  EXPECT_STREQ("OFF", sink.labelAt(0).text());
  EXPECT_STREQ("0", sink.valueAt(0).text());
  fill({"lead", "pad"});
  list.fillChoices(sink);
  const struct {
    const char* label;
    // The value is the list index plus one, which leaves 0 for "OFF": "lead" at index 0 gets "1".
    const char* value;
  } expected[] = {{"OFF", "0"}, {"lead", "1"}, {"pad", "2"}};
  ASSERT_EQ(3, sink.count());
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(expected[i].label, sink.labelAt(i).text()) << i;
    EXPECT_STREQ(expected[i].value, sink.valueAt(i).text()) << i;
  }
}

// A copy holds clones in order; refs lists the groups for tone copies.
TEST_F(ToneGroupListTest, copyClonesEveryGroup) {
  fill({"a", "b"});
  list.at(1)->gain = 0.5;
  suToneGroupList copy;
  // Replaced by the copy, hence a count of 2 and not 3.
  copy.append(new suToneGroup());
  EXPECT_TRUE(copy.copyFrom(list));
  ASSERT_EQ(2, copy.count());
  EXPECT_NE(list.at(0), copy.at(0));
  EXPECT_STREQ("b", copy.at(1)->name.text());
  EXPECT_EQ(0.5, copy.at(1)->gain);
  // Copying onto itself must not empty the list before reading from it.
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(2, copy.count());
  suToneGroupRefs refs;
  EXPECT_TRUE(list.refs(refs));
  ASSERT_EQ(2, refs.count());
  // The same pointer as in the list, not a clone.
  EXPECT_EQ(list.at(1), refs.get(1));
}
