/*
 * Exercises a list that owns heap-allocated sound items, from naming and insertion to copying,
 * sorting and calls passed on to its entries. Each test builds its own list, fills it with items
 * made by new, and checks order through a helper that joins the names into one string. A counting
 * subclass makes deletion and forwarded calls visible. Items hold bare pointers to variation sets,
 * so the tests keep those sets alive beside the lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suVarSet.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

// An item that counts its destruction and what the list forwards to it.
class CountedPerfItem : public suPerfItem {
public:
  // The counter belongs to the test and has to outlive the item. A null pointer turns counting
  // off, which the forwarding test uses.
  explicit CountedPerfItem(int* deaths, const char* itemName = "") : m_deaths(deaths) {
    name = itemName;
  }
  ~CountedPerfItem() override {
    if (m_deaths) ++*m_deaths;
  }
  bool notifyA(int32_t a, int32_t b, int32_t c) override {
    seen.push_back({'A', a, b, c});
    return true;
  }
  bool notifyB(int32_t a, int32_t b, int32_t c) override {
    seen.push_back({'B', a, b, c});
    return true;
  }
  struct Call {
    char which;
    int32_t a, b, c;
  };
  std::vector<Call> seen;

private:
  int* m_deaths;
};

// The caller owns the result until it hands it to a list.
suPerfItem* perfListItem(const char* itemName) {
  suPerfItem* item = new suPerfItem();
  item->name = itemName;
  return item;
}

// One string checks count and order together: items a and b give "a,b", an empty list gives "".
std::string perfListNames(const suPerfItemList& list) {
  std::string out;
  for (int i = 0; i < list.count(); ++i) {
    if (i) out += ",";
    out += list.at(i)->name.text();
  }
  return out;
}

}  // namespace

// Numbering starts at 00 and takes the first free number of the run; names
// of another prefix and numbers past a gap do not count. "Item100" sorts
// before "Item11" byte-wise: counted in that order "Item11" would be handed
// out a second time.
TEST(suPerfItemList, uniqueNameTakesTheFirstFreeNumberFromZero) {
  struct Case {
    std::vector<const char*> names;
    const char* expected;
  } cases[] = {
      {{}, "Item00"},
      {{"Item00", "Item01"}, "Item02"},
      {{"Item01"}, "Item00"},
      {{"Item01", "Item00", "Other00"}, "Item02"},
      {{"Item00", "Item02"}, "Item01"},
      {{"Item", "Item00"}, "Item01"},  // no digits reads as number 0
      {{"Item00", "Item01", "Item02", "Item03", "Item04", "Item05", "Item06", "Item07", "Item08",
        "Item09", "Item10", "Item11", "Item100"},
       "Item12"},
  };
  for (const Case& c : cases) {
    suPerfItemList list;
    // Items go in exactly as written, so the case with "Item01" before "Item00" shows that the
    // answer does not depend on list order.
    for (const char* n : c.names) list.append(perfListItem(n));
    EXPECT_STREQ(c.expected, list.uniqueName("Item").text()) << perfListNames(list);
  }
}

TEST(suPerfItemList, ownsItsItems) {
  int deaths = 0;
  {
    // The inner block ends the list's life while the counter is still in scope, so deletions by
    // its destructor can be counted.
    suPerfItemList list;
    suPerfItem* a = list.append(new CountedPerfItem(&deaths, "a"));
    suPerfItem* c = list.append(new CountedPerfItem(&deaths, "c"));
    suPerfItem* b = list.insertAt(1, new CountedPerfItem(&deaths, "b"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ("a,b,c", perfListNames(list));

    // Outside 0 .. count the item is deleted and none answered.
    EXPECT_EQ(nullptr, list.insertAt(4, new CountedPerfItem(&deaths, "x")));
    // With three items 4 is the first position past the allowed range and -1 lies before it; x and
    // y bring the count to 2.
    EXPECT_EQ(nullptr, list.insertAt(-1, new CountedPerfItem(&deaths, "y")));
    EXPECT_EQ(2, deaths);
    EXPECT_EQ(nullptr, list.insertAt(0, nullptr));

    EXPECT_EQ(nullptr, list.at(3));
    EXPECT_EQ(nullptr, list.at(-1));
    EXPECT_EQ(2, list.indexOf(c));
    EXPECT_EQ(-1, list.indexOf(nullptr));

    // take hands the item out alive.
    suPerfItem* taken = list.take(1);
    EXPECT_EQ(b, taken);
    // A position outside the list yields null and leaves the items alone.
    EXPECT_EQ(nullptr, list.take(5));
    EXPECT_EQ(2, deaths);
    EXPECT_EQ("a,c", perfListNames(list));
    // After take the list no longer deletes the item, so the test has to.
    delete taken;
    EXPECT_EQ(3, deaths);

    EXPECT_TRUE(list.remove(a));
    // The item is already gone from the list, so the second call answers false and the count rises
    // by one, to 4.
    EXPECT_FALSE(list.remove(a));
    // Only c is left, at position 0, so 1 is out of range.
    EXPECT_FALSE(list.removeAt(1));
    EXPECT_EQ(4, deaths);
    list.append(new CountedPerfItem(&deaths, "d"));
    EXPECT_TRUE(list.clear());
    // c and d die here: 4 + 2 = 6.
    EXPECT_EQ(6, deaths);
    // Left in the list on purpose; its destructor must delete it, giving the seventh death.
    list.append(new CountedPerfItem(&deaths, "e"));
  }
  EXPECT_EQ(7, deaths);
}

// A copied list holds clones: same names, waves and variation sets, its own
// objects, and filter stages with their defaults.
TEST(suPerfItemList, copyFromClonesEveryItem) {
  // Declared before both lists, so it is destroyed after them; original and clone refer to this
  // same set.
  suVarSet strings;
  suPerfItemList source;
  suPerfItem* a = source.append(perfListItem("a"));
  source.append(perfListItem("b"));
  waveOpContext ctx;
  ASSERT_TRUE(a->makeSilence(ctx, 10));
  a->wave.writeSample(3, 0.5);
  a->varSet = &strings;
  a->filter.lowPassOn = true;

  suPerfItemList copy;
  // Must vanish: copyFrom replaces the contents instead of adding to them.
  copy.append(perfListItem("old"));
  ASSERT_TRUE(copy.copyFrom(source));
  ASSERT_EQ("a,b", perfListNames(copy));
  EXPECT_NE(a, copy.at(0));
  EXPECT_EQ(10, copy.at(0)->wave.frameCount);
  // The sample is stored in 16 bits, with steps of about 0.00003, so it is compared with a
  // tolerance.
  EXPECT_NEAR(0.5, copy.at(0)->wave.readSample(3), 1e-4);
  EXPECT_EQ(&strings, copy.at(0)->varSet);
  EXPECT_FALSE(copy.at(0)->filter.lowPassOn);
  // Copying a list onto itself must not empty it before reading it.
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(2, copy.count());
}

TEST(suPerfItemList, sortByNameIsByteWiseAndStable) {
  suPerfItemList list;
  // Two items share the name "b", so only their addresses can show whether their order survived
  // the sort.
  suPerfItem* first = list.append(perfListItem("b"));
  list.append(perfListItem("B"));
  list.append(perfListItem("\xb1"));  // a half-width kana byte sorts after ASCII
  suPerfItem* second = list.append(perfListItem("b"));
  list.append(perfListItem("a10"));
  list.append(perfListItem("a9"));
  ASSERT_TRUE(list.sortByName());
  // 'B' (0x42) precedes 'a' (0x61), and "a10" precedes "a9" because '1' is below '9'. The byte
  // 0xb1 comes last only if bytes compare as unsigned; as a signed char it would be negative and
  // come first.
  EXPECT_EQ("B,a10,a9,b,b,\xb1", perfListNames(list));
  EXPECT_EQ(first, list.at(3));
  EXPECT_EQ(second, list.at(4));
}

TEST(suPerfItemList, fillChoicesListsNamesByPositionWithoutOff) {
  suPerfItemList list;
  list.append(perfListItem("kick"));
  list.append(perfListItem("snare"));
  qoChoiceList control;
  // The count of 2 below proves that fillChoices drops entries already in the control.
  control.add("stale", "9", 1);
  ASSERT_TRUE(list.fillChoices(control));
  ASSERT_EQ(2, control.count());
  EXPECT_STREQ("kick", control.labelAt(0).text());
  EXPECT_STREQ("0", control.valueAt(0).text());
  EXPECT_STREQ("snare", control.labelAt(1).text());
  EXPECT_STREQ("1", control.valueAt(1).text());
}

TEST(suPerfItemList, replaceVarSetMovesOnlyTheItemsOfTheOldSet) {
  suVarSet x;
  suVarSet y;
  suVarSet z;
  suPerfItemList list;
  suPerfItem* a = list.append(perfListItem("a"));
  suPerfItem* b = list.append(perfListItem("b"));
  suPerfItem* c = list.append(perfListItem("c"));
  a->varSet = &x;
  b->varSet = &z;
  c->varSet = &x;
  // Sets are matched by address; b uses z and has to keep it through both calls.
  ASSERT_TRUE(list.replaceVarSet(&x, &y));
  EXPECT_EQ(&y, a->varSet);
  EXPECT_EQ(&z, b->varSet);
  EXPECT_EQ(&y, c->varSet);
  // Null is a valid replacement and detaches the items, whose set name then reads "OFF".
  ASSERT_TRUE(list.replaceVarSet(&y, nullptr));
  EXPECT_EQ(nullptr, a->varSet);
  EXPECT_EQ(&z, b->varSet);
  EXPECT_EQ(nullptr, c->varSet);
  EXPECT_STREQ("OFF", a->varSetName().text());
}

TEST(suPerfItemList, refreshWaveMarksRebuildsEveryItemsMarks) {
  suPerfItemList list;
  waveOpContext ctx;
  // These pointers are used again after the refresh, so the marks must be rebuilt in place, not
  // replaced by new objects.
  std::vector<waveSample*> regions;
  for (int i = 0; i < 2; ++i) {
    suPerfItem* item = list.append(perfListItem("w"));
    ASSERT_TRUE(item->makeSilence(ctx, 1000));
    waveSample* m = item->wave.marks.createRange(100, 500);
    // Writing the fields directly prepares no loop, which is why the check before the refresh
    // expects false.
    m->loopStart = 300;
    m->looped = 1;
    regions.push_back(m);
  }
  ASSERT_FALSE(regions[0]->hasPreparedLoop());
  ASSERT_TRUE(list.refreshWaveMarks());
  EXPECT_TRUE(regions[0]->hasPreparedLoop());
  EXPECT_TRUE(regions[1]->hasPreparedLoop());
}

TEST(suPerfItemList, forwardsReachEveryItemInOrder) {
  suPerfItemList list;
  // append answers the base type; the downcast is valid because the object was created as a
  // CountedPerfItem.
  CountedPerfItem* a = static_cast<CountedPerfItem*>(list.append(new CountedPerfItem(nullptr)));
  CountedPerfItem* b = static_cast<CountedPerfItem*>(list.append(new CountedPerfItem(nullptr)));
  ASSERT_TRUE(list.forwardA(1, 2, 3));
  ASSERT_TRUE(list.forwardB(-4, 5, -6));
  for (CountedPerfItem* item : {a, b}) {
    // One entry for each forward, A before B. The negative arguments show that signs survive the
    // trip.
    ASSERT_EQ(2u, item->seen.size());
    EXPECT_EQ('A', item->seen[0].which);
    EXPECT_EQ(3, item->seen[0].c);
    EXPECT_EQ('B', item->seen[1].which);
    EXPECT_EQ(-4, item->seen[1].a);
    EXPECT_EQ(-6, item->seen[1].c);
  }
}
