#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "waveNameTarget.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleList.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"

// The operations both lists share, run on each: the sample list (names M..)
// and the sample-set list (names G..).
template <class L>
struct waveOwnedListTestKind;

template <>
struct waveOwnedListTestKind<waveSampleList> {
  typedef waveSample Item;
  static constexpr char prefix = 'M';
  static int removed(const waveOpContext& ctx) { return ctx.removedSampleCount(); }
};

template <>
struct waveOwnedListTestKind<waveSampleSetList> {
  typedef waveSampleSet Item;
  static constexpr char prefix = 'G';
  static int removed(const waveOpContext& ctx) { return ctx.removedSampleSetCount(); }
};

// An element of either kind that counts its destructions.
template <class Item>
struct waveOwnedListTestItem : Item {
  explicit waveOwnedListTestItem(int* deaths) : deaths(deaths) {}
  ~waveOwnedListTestItem() override { ++*deaths; }
  int* deaths;
};

template <class L>
class waveOwnedListTest : public testing::Test {
protected:
  typedef waveOwnedListTestKind<L> Kind;
  typedef typename Kind::Item Item;

  Item* add(L& list, const char* name) {
    Item* item = list.append(new waveOwnedListTestItem<Item>(&deaths));
    item->name = name;
    return item;
  }
  // The name with this list's letter in place of '#'.
  static std::string named(const char* pattern) {
    std::string s(pattern);
    for (char& c : s) {
      if (c == '#') c = Kind::prefix;
    }
    return s;
  }
  std::string unique(const L& list) {
    qoStr name;
    EXPECT_TRUE(list.uniqueName(name));
    return name.text();
  }
  std::vector<std::string> names(const L& list) {
    std::vector<std::string> v;
    for (int i = 0; i < list.count(); ++i) v.push_back(list.at(i)->name.text());
    return v;
  }

  int deaths = 0;
};

typedef testing::Types<waveSampleList, waveSampleSetList> waveOwnedListTestTypes;
TYPED_TEST_SUITE(waveOwnedListTest, waveOwnedListTestTypes);

TYPED_TEST(waveOwnedListTest, UniqueNameTakesTheFirstFreeNumber) {
  struct Case {
    std::vector<const char*> names;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "#01"},
      {{"#01", "#02", "#05"}, "#03"},
      {{"#05", "#02", "#01"}, "#03"},  // list order does not matter
      {{"#01", "#01"}, "#03"},         // each name counts once more
      {{"#02", "#03"}, "#01"},
      {{"#01", "#03"}, "#02"},
      {{"#01", "#1", "#001"}, "#04"},  // the same number written otherwise
      {{"#01", "x02", "#2a", "#", "#-3", "#02"}, "#03"},  // other names ignored
      {{"#01", "#02", "#99999999999999"}, "#03"},
  };
  for (const Case& c : cases) {
    TypeParam list;
    for (const char* n : c.names) this->add(list, this->named(n).c_str());
    EXPECT_EQ(this->unique(list), this->named(c.expected));
  }
}

TYPED_TEST(waveOwnedListTest, UniqueNamePassesTheHundredth) {
  // As bytes "#100" sorts before "#11": the names must count as numbers.
  TypeParam list;
  for (int i = 1; i <= 100; ++i) {
    this->add(list, strFormat("%c%02d", TestFixture::Kind::prefix, i).text());
  }
  EXPECT_EQ(this->unique(list), this->named("#101"));
  this->add(list, this->named("#102").c_str());
  this->add(list, this->named("#101").c_str());
  EXPECT_EQ(this->unique(list), this->named("#103"));
}

TYPED_TEST(waveOwnedListTest, NameListsFillAChoiceField) {
  TypeParam list;
  this->add(list, "A1");
  this->add(list, "B2");
  qoChoiceList choices;
  choices.add("stale", "9", 1);
  waveChoiceNameTarget target(choices);
  ASSERT_TRUE(list.listNamesWhole(target));
  ASSERT_EQ(choices.count(), 3);
  EXPECT_TRUE(choices.labelAt(0) == "波形全体");
  EXPECT_TRUE(choices.valueAt(0) == "0");
  EXPECT_TRUE(choices.labelAt(1) == "A1");
  EXPECT_TRUE(choices.valueAt(1) == "1");
  EXPECT_TRUE(choices.labelAt(2) == "B2");
  EXPECT_TRUE(choices.valueAt(2) == "2");
  ASSERT_TRUE(list.listNamesOff(target));
  ASSERT_EQ(choices.count(), 3);
  EXPECT_TRUE(choices.labelAt(0) == "OFF");
  EXPECT_TRUE(choices.labelAt(2) == "B2");
  EXPECT_TRUE(choices.valueAt(2) == "2");
}

TYPED_TEST(waveOwnedListTest, SortByNameComparesUnsignedBytes) {
  TypeParam list;
  // "ﾏ" is the byte 0xCF in Shift-JIS: above every ASCII letter.
  for (const char* n : {"ﾏ1", "M10", "M9", "M1", "", "M1"}) this->add(list, n);
  typename TestFixture::Item* firstM1 = list.at(3);
  ASSERT_TRUE(list.sortByName());
  EXPECT_EQ(this->names(list), (std::vector<std::string>{"", "M1", "M1", "M10", "M9", "ﾏ1"}));
  EXPECT_EQ(list.at(1), firstM1);  // equal names keep their order
}

TYPED_TEST(waveOwnedListTest, ElementsLeaveByDeleteDetachOrContext) {
  TypeParam list;
  auto* a = this->add(list, "a");
  auto* b = this->add(list, "b");
  auto* c = this->add(list, "c");
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_EQ(list.indexOf(c), 2);
  EXPECT_EQ(list.indexOf(nullptr), -1);

  // An insert outside 0 .. count deletes what it was given.
  EXPECT_EQ(list.insertAt(4, new waveOwnedListTestItem<typename TestFixture::Item>(&this->deaths)),
            nullptr);
  EXPECT_EQ(list.insertAt(-1, new waveOwnedListTestItem<typename TestFixture::Item>(&this->deaths)),
            nullptr);
  EXPECT_EQ(this->deaths, 2);
  auto* d = new waveOwnedListTestItem<typename TestFixture::Item>(&this->deaths);
  EXPECT_EQ(list.insertAt(0, d), d);
  EXPECT_EQ(list.indexOf(a), 1);

  // detach and takeAt hand the element over alive.
  EXPECT_TRUE(list.detach(b));
  EXPECT_FALSE(list.detach(b));
  EXPECT_EQ(list.takeAt(5), nullptr);
  EXPECT_EQ(list.takeAt(0), d);
  EXPECT_EQ(this->deaths, 2);
  delete b;
  delete d;
  EXPECT_EQ(this->deaths, 4);

  // deleteAt and deleteItem destroy at once.
  EXPECT_FALSE(list.deleteAt(2));
  EXPECT_TRUE(list.deleteItem(c));
  EXPECT_FALSE(list.deleteItem(c));
  EXPECT_EQ(this->deaths, 5);
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(this->deaths, 6);
  EXPECT_EQ(list.count(), 0);

  // clear hands everything to the context, which deletes at its end.
  this->add(list, "e");
  this->add(list, "f");
  {
    waveOpContext ctx;
    ASSERT_TRUE(list.clear(ctx));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(TestFixture::Kind::removed(ctx), 2);
    EXPECT_EQ(this->deaths, 6);
  }
  EXPECT_EQ(this->deaths, 8);

  // The list deletes what it still holds when it goes.
  {
    TypeParam other;
    this->add(other, "g");
  }
  EXPECT_EQ(this->deaths, 9);
}
