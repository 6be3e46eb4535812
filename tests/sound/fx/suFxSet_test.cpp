/*
 * Checks how a row of effect units behaves when units are placed, shifted, inserted, searched and
 * deleted. A SetFixture turns a text such as "X.A.B" into a set and reads the set back as text
 * after the operation, so that a moved unit shows as a moved letter. Two rules run through the
 * cases. The set owns what it holds, while a unit that leaves belongs to the caller. Position 0
 * can hold a unit, but the searches, the tail and the format pass over it, so a search can answer
 * 0 for "none".
 */
#include "suFxSet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "suTestFx.h"

namespace {

// A set drawn as text: one character per position, '.' empty, a letter a
// unit named by it. The units stay known by letter, so that a test can see
// where each one went and which one left.
class SetFixture {
public:
  // Sizes the set before filling it, since set() refuses a position outside the count. Letters
  // should be distinct: a repeated one would overwrite the earlier map entry, and that unit would
  // then print as '?'.
  explicit SetFixture(const std::string& layout) {
    set.resize((int)layout.size());
    for (int i = 0; i < (int)layout.size(); ++i) {
      if (layout[i] == '.') continue;
      suTestFx* unit = new suTestFx();
      units[layout[i]] = unit;
      set.set(i, unit);
    }
  }

  std::string layout() const {
    std::string text;
    for (int i = 0; i < set.count(); ++i) text += letterOf(set.get(i));
    return text;
  }

  // Compares addresses and never reads the unit. '?' marks a unit that was placed without being
  // entered in units.
  char letterOf(const suFx* unit) const {
    if (!unit) return '.';
    for (const auto& entry : units) {
      if (entry.second == unit) return entry.first;
    }
    return '?';
  }

  suFxSet set;
  // Borrowed pointers; the set is the owner. A test that adds a unit by hand must enter it here
  // for layout() to name it.
  std::map<char, suTestFx*> units;
};

}  // namespace

// Shifts work inside a fixed count. For ".ABC", insertShift(1) moves A to 2 and B to 3, C falls
// off the end and is returned, and position 1 is left empty: "..AB". removeShift(1) on ".A.B"
// hands back A and moves the gap and B down by one.
TEST(suFxSet, MovingOperations) {
  struct Case {
    const char* name;
    const char* before;
    char op;  // r removeShift, i insertShift, c compact
    int position;
    char leaving;
    const char* after;
  } cases[] = {
      {"removeShift pulls later units down", ".A.B", 'r', 1, 'A', "..B."},
      {"removeShift of an empty position", ".A.B", 'r', 2, '.', ".AB."},
      {"removeShift of the last position", ".ABC", 'r', 3, 'C', ".AB."},
      {"removeShift of position 0", "XA.B", 'r', 0, 'X', "A.B."},
      {"removeShift out of range", ".A.B", 'r', 4, '.', ".A.B"},
      {"insertShift of a full set", ".ABC", 'i', 1, 'C', "..AB"},
      {"insertShift with a free end", ".AB.", 'i', 2, '.', ".A.B"},
      {"insertShift of the last position", ".ABC", 'i', 3, 'C', ".AB."},
      {"insertShift out of range", ".ABC", 'i', -1, '.', ".ABC"},
      {"compact keeps an empty first position", "..A.B.", 'c', 0, '.', "..AB.."},
      {"compact closes runs of gaps", ".A..B.C", 'c', 0, '.', ".ABC..."},
      {"compact of a set without gaps", ".ABC", 'c', 0, '.', ".ABC"},
      {"compact of an empty set", "....", 'c', 0, '.', "...."},
      {"compact leaves position 0 alone", "X..A", 'c', 0, '.', "X..A"},
      {"compact with a trailing gap only", ".AB..", 'c', 0, '.', ".AB.."},
  };
  for (const Case& c : cases) {
    SetFixture f(c.before);
    suFx* leaving = nullptr;
    if (c.op == 'r') leaving = f.set.removeShift(c.position);
    if (c.op == 'i') leaving = f.set.insertShift(c.position);
    if (c.op == 'c') {
      EXPECT_TRUE(f.set.compact());
    }
    EXPECT_EQ(c.leaving, f.letterOf(leaving)) << c.name;
    EXPECT_EQ(std::string(c.after), f.layout()) << c.name;
    EXPECT_EQ((int)std::string(c.before).size(), f.set.count()) << c.name;
    delete leaving;  // handed to the caller
  }
}

// The starting position itself is excluded: nextUsed(2) is 5 although A sits at 2. A start outside
// the set still searches, so nextUsed(-5) finds 2 and prevUsed(99) finds 5.
TEST(suFxSet, Searches) {
  // Positions:  0123456
  SetFixture f("X.A..B.");
  struct Case {
    const char* op;
    int position;
    int answer;
  } cases[] = {
      {"nextUsed", 0, 2},   {"nextUsed", 2, 5},   {"nextUsed", 5, 0},     {"nextUsed", -5, 2},
      {"prevUsed", 5, 2},   {"prevUsed", 2, 0},   {"prevUsed", 99, 5},    // position 0 never answers
      {"nextFree", 0, 1},   {"nextFree", 2, 3},   {"nextFree", 5, 6},     {"nextFree", 6, 0},
      {"prevFree", 3, 1},   {"prevFree", 1, 0},   {"prevFree", 99, 6},
      {"lastFreeAbove", 0, 6}, {"lastFreeAbove", 5, 6}, {"lastFreeAbove", 6, 0}, {"lastFreeAbove", -3, 6},
  };
  for (const Case& c : cases) {
    std::string op = c.op;
    int got = op == "nextUsed"   ? f.set.nextUsed(c.position)
              : op == "prevUsed" ? f.set.prevUsed(c.position)
              : op == "nextFree" ? f.set.nextFree(c.position)
              : op == "prevFree" ? f.set.prevFree(c.position)
                                 : f.set.lastFreeAbove(c.position);
    EXPECT_EQ(c.answer, got) << c.op << "(" << c.position << ")";
  }
  // Position 0 is empty here, yet it does not count as free, so the three answers are the 0 of a
  // failed search.
  SetFixture full(".AB");
  EXPECT_EQ(0, full.set.nextFree(0));
  EXPECT_EQ(0, full.set.prevFree(3));
  EXPECT_EQ(0, full.set.lastFreeAbove(0));
}

TEST(suFxSet, PositionZeroHoldsAUnitThatOnlyHasAnySees) {
  SetFixture f("X...");
  EXPECT_EQ(0, f.set.indexOf(f.units['X']));
  EXPECT_TRUE(f.set.hasAny());
  EXPECT_EQ(0, f.set.nextUsed(0));
  f.units['X']->tail = 500;
  EXPECT_EQ(0, f.set.maxTailFrames());
  f.set.setFormatAll(48000.0, 32);
  EXPECT_EQ(0, f.units['X']->blockFrames);

  SetFixture empty("....");
  EXPECT_FALSE(empty.set.hasAny());
  EXPECT_EQ(0, empty.set.indexOf(nullptr));  // an empty position is no unit
}

TEST(suFxSet, IndexOfAndMaxTail) {
  SetFixture f(".A.B");
  EXPECT_EQ(1, f.set.indexOf(f.units['A']));
  EXPECT_EQ(3, f.set.indexOf(f.units['B']));
  suTestFx stranger;
  EXPECT_EQ(0, f.set.indexOf(&stranger));
  EXPECT_EQ(0, f.set.maxTailFrames());
  f.units['A']->tail = 120;
  f.units['B']->tail = 4410;
  EXPECT_EQ(4410, f.set.maxTailFrames());
}

TEST(suFxSet, OutOfRangePositionsAreRefusedAndTheCallerKeepsTheUnit) {
  SetFixture f(".A..");
  suTestFx* extra = new suTestFx();
  for (int position : {-1, 4, 100}) {
    EXPECT_EQ(nullptr, f.set.set(position, extra)) << position;
    EXPECT_EQ(nullptr, f.set.get(position)) << position;
    EXPECT_EQ(nullptr, f.set.take(position)) << position;
    // set() also returns null when it fills an empty position, so this check is what proves the
    // unit was refused.
    EXPECT_EQ(0, f.set.indexOf(extra));
  }
  EXPECT_EQ(nullptr, f.set.insert(-1, extra));
  // insert accepts the count itself as an append, so the first refused position above is 5, not 4.
  EXPECT_EQ(nullptr, f.set.insert(5, extra));
  EXPECT_EQ(4, f.set.count());
  EXPECT_EQ(".A..", f.layout());
  delete extra;  // still ours: the set must not have taken it
}

TEST(suFxSet, SetAndTakeHandBackTheUnitThatLeaves) {
  SetFixture f(".A..");
  suTestFx* b = new suTestFx();
  f.units['B'] = b;
  suFx* old = f.set.set(1, b);
  EXPECT_EQ(f.units['A'], old);
  EXPECT_EQ(".B..", f.layout());
  delete old;
  // Drops the stale pointer, since a later unit could be allocated at the same address and be
  // printed as A.
  f.units.erase('A');
  EXPECT_EQ(nullptr, f.set.set(2, nullptr));
  EXPECT_EQ(nullptr, f.set.set(1, b));  // the same unit again: nothing leaves
  EXPECT_EQ(".B..", f.layout());
  EXPECT_EQ(b, f.set.take(1));
  EXPECT_EQ(nullptr, f.set.take(1));
  EXPECT_EQ("....", f.layout());
  delete b;
}

TEST(suFxSet, InsertAddsAPositionBeforeTheGivenOne) {
  SetFixture f(".AB");
  suTestFx* c = new suTestFx();
  f.units['C'] = c;
  // Unlike insertShift, insert lengthens the set, so nothing falls off the end. It answers the
  // unit it stored; with a null unit that looks like a refusal, so the layout has to be checked as
  // well.
  EXPECT_EQ(c, f.set.insert(2, c));
  EXPECT_EQ(".ACB", f.layout());
  suTestFx* d = new suTestFx();
  f.units['D'] = d;
  EXPECT_EQ(d, f.set.insert(4, d));  // at the count: appended
  EXPECT_EQ(".ACBD", f.layout());
  EXPECT_EQ(nullptr, f.set.insert(0, nullptr));  // an empty position at the front
  EXPECT_EQ("..ACBD", f.layout());
  EXPECT_EQ(6, f.set.count());
}

TEST(suFxSet, OwnedUnitsDieWithDeleteAllResizeClearAndTheSet) {
  // A baseline instead of zero, so that units alive elsewhere do not upset the counts.
  int before = suTestFx::liveCount();
  {
    SetFixture f("XA.B");
    EXPECT_EQ(before + 3, suTestFx::liveCount());
    EXPECT_TRUE(f.set.deleteAll());
    EXPECT_EQ(before, suTestFx::liveCount());
    EXPECT_EQ(4, f.set.count());
    EXPECT_FALSE(f.set.hasAny());

    f.set.set(2, new suTestFx());
    // Growing from 4 to 9 positions still deletes the unit at 2: resize keeps no units.
    EXPECT_TRUE(f.set.resize(9));
    EXPECT_EQ(before, suTestFx::liveCount());
    EXPECT_EQ(9, f.set.count());
    EXPECT_EQ(nullptr, f.set.get(8));

    f.set.set(1, new suTestFx());
    EXPECT_TRUE(f.set.clear());
    EXPECT_EQ(before, suTestFx::liveCount());
    EXPECT_EQ(0, f.set.count());
    EXPECT_EQ(nullptr, f.set.get(0));

    // Leaves two units in place, one of them at position 0, for the set's destructor to delete
    // when the block ends.
    f.set.resize(3);
    f.set.set(0, new suTestFx());
    f.set.set(2, new suTestFx());
  }
  EXPECT_EQ(before, suTestFx::liveCount());
}

TEST(suFxSet, SetFormatAllReachesEveryUnitAboveZero) {
  SetFixture f("X.A.B");
  EXPECT_TRUE(f.set.setFormatAll(48000.0, 128));
  for (char letter : {'A', 'B'}) {
    EXPECT_EQ(48000.0, f.units[letter]->sampleRate);
    EXPECT_EQ(128, f.units[letter]->blockFrames);
    EXPECT_NE(nullptr, f.units[letter]->inputs);
  }
  EXPECT_EQ(44100.0, f.units['X']->sampleRate);
}

TEST(suFxSet, NameAndEmptyResize) {
  suFxSet set;
  EXPECT_EQ(0, set.count());
  EXPECT_EQ(0, set.name().length());
  EXPECT_TRUE(set.setName(qoStr("Master")));
  EXPECT_STREQ("Master", set.name().text());
  EXPECT_TRUE(set.resize(0));
  EXPECT_EQ(0, set.count());
  EXPECT_EQ(0, set.nextUsed(0));
  EXPECT_EQ(0, set.lastFreeAbove(0));
  EXPECT_TRUE(set.compact());
  EXPECT_EQ(nullptr, set.removeShift(0));
}
