// The score's loop-pattern set: entries found by name, a track group
// loaded into a target row by row, and a reset that empties the set.
#include "qocLoopPatternSet.h"

#include <gtest/gtest.h>

#include <vector>

#include "qocLoopPatternEntry.h"

namespace {

// A target that lists the rows it is given; `capacity` rows at most.
class RowLog : public qocLoopPatternTarget {
public:
  bool clear() override {
    rows.clear();
    ++clears;
    return true;
  }
  bool addRow(qocPartSound* output) override {
    if ((int)rows.size() >= capacity) return false;
    rows.push_back(output);
    return true;
  }
  std::vector<qocPartSound*> rows;
  int clears = 0;
  int capacity = 100;
};

qocPartSound* fakeSetting(int n) {
  return reinterpret_cast<qocPartSound*>(static_cast<intptr_t>(0x1000 * n));
}

TEST(qocLoopPatternSet, EntriesAreFoundByName) {
  qocLoopPatternSet set;
  EXPECT_EQ(set.findByName(qoStr("Beat")), nullptr);
  qocLoopPatternEntry* beat = set.addEntry(qoStr("Beat"));
  qocLoopPatternEntry* fill = set.addEntry(qoStr("Fill"));
  qocLoopPatternEntry* twin = set.addEntry(qoStr("Beat"));
  ASSERT_NE(beat, nullptr);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(set.findByName(qoStr("Beat")), beat);  // the first of a name
  EXPECT_EQ(set.findByName(qoStr("Fill")), fill);
  EXPECT_EQ(set.findByName(qoStr("beat")), nullptr);
  EXPECT_EQ(set.findByName(qoStr("")), nullptr);
  // A new score's set has none; the sound kind stays.
  set.setSoundKind(2);
  EXPECT_TRUE(set.reset());
  EXPECT_EQ(set.entries.count(), 0);
  EXPECT_EQ(set.findByName(qoStr("Beat")), nullptr);
  EXPECT_EQ(set.soundKind, 2);
}

// The group named by the text replaces what the target held, row by row
// in order; an unknown group leaves the target alone; a target that
// cannot keep a row answers false.
TEST(qocLoopPatternSet, FillLoadsTheNamedGroup) {
  qocLoopPatternEntry entry;
  qocLoopTrackGroup* drums = entry.addGroup(qoStr("Drums"));
  qocLoopTrackGroup* bass = entry.addGroup(qoStr("Bass"));
  ASSERT_NE(drums, nullptr);
  ASSERT_NE(bass, nullptr);
  drums->outputs.append(fakeSetting(1));
  drums->outputs.append(fakeSetting(2));
  bass->outputs.append(fakeSetting(3));
  EXPECT_EQ(entry.findGroup(qoStr("Bass")), bass);

  RowLog target;
  target.rows = {fakeSetting(9)};
  EXPECT_TRUE(entry.fillPattern(&target, qoStr("Drums")));
  EXPECT_EQ(target.rows, (std::vector<qocPartSound*>{fakeSetting(1), fakeSetting(2)}));
  EXPECT_TRUE(entry.fillPattern(&target, qoStr("Bass")));
  EXPECT_EQ(target.rows, (std::vector<qocPartSound*>{fakeSetting(3)}));
  const int clears = target.clears;
  EXPECT_FALSE(entry.fillPattern(&target, qoStr("Strings")));
  EXPECT_EQ(target.clears, clears);
  EXPECT_EQ(target.rows, (std::vector<qocPartSound*>{fakeSetting(3)}));
  EXPECT_FALSE(entry.fillPattern(nullptr, qoStr("Drums")));
  target.capacity = 1;
  EXPECT_FALSE(entry.fillPattern(&target, qoStr("Drums")));
  // An empty group empties the target.
  entry.addGroup(qoStr(""));
  EXPECT_TRUE(entry.fillPattern(&target, qoStr("")));
  EXPECT_TRUE(target.rows.empty());
}

}  // namespace
