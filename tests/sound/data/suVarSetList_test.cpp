#include "suVarSetList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "suCountedTestUtil.h"
#include "suVarSet.h"

namespace {

class varListSet : public suVarSet, public suLiveCount<varListSet> {
public:
  explicit varListSet(const char* n = "") { name = n; }
};

// Every test starts with no live set and must end with none once the list
// is cleared.
class suVarSetListTest : public ::testing::Test {
protected:
  void SetUp() override { varListSet::live() = 0; }
  void TearDown() override {
    list.clear();
    EXPECT_EQ(0, varListSet::live());
  }
  void fill(const std::vector<const char*>& names) {
    for (const char* n : names) ASSERT_NE(nullptr, list.append(new varListSet(n)));
  }
  suVarSetList list;
};

}  // namespace

TEST_F(suVarSetListTest, uniqueNameRaisesOnceForEveryNameNotAboveTheCount) {
  const struct {
    std::vector<const char*> names;
    const char* base;
    const char* want;
  } cases[] = {
      {{}, "Var", "Var01"},
      {{"Var01", "Var02"}, "Var", "Var03"},
      {{"Var01", "Var02", "Var05"}, "Var", "Var03"},
      {{"Var05", "Var02", "Var01"}, "Var", "Var03"},
      // Each name of the base not beyond n raises it, duplicates too.
      {{"Var01", "Var01", "Var02"}, "Var", "Var04"},
      {{"Var02"}, "Var", "Var01"},
      // Another text, or the base inside a longer text, does not count;
      // digits anywhere in the name form its number.
      {{"normal", "Vr01", "xVar01", "V1ar"}, "Var", "Var02"},
      {{"Set01", "Var01"}, "Set", "Set02"},
      // A name without digits counts as number 0, which is below n.
      {{"Var"}, "Var", "Var02"},
  };
  for (const auto& c : cases) {
    list.clear();
    fill(c.names);
    EXPECT_STREQ(c.want, list.uniqueName(c.base).text()) << c.names.size();
  }
}

TEST_F(suVarSetListTest, uniqueNamePastNinetyNineIsNotTaken) {
  // By text Var100 sorts before Var11; walked in that order the run would
  // stop at the taken Var11.
  for (int i = 1; i <= 100; ++i) {
    varListSet* set = new varListSet();
    set->name = strFormat("Var%02d", i);
    list.append(set);
  }
  EXPECT_STREQ("Var101", list.uniqueName("Var").text());
  ASSERT_TRUE(list.deleteAt(list.indexByName("Var11")));
  EXPECT_STREQ("Var11", list.uniqueName("Var").text());
}

TEST_F(suVarSetListTest, choiceIdsArePositionsFromOne) {
  qoChoiceList choices;
  choices.add("OFF", "0", 0);
  list.fillChoices(choices);
  EXPECT_EQ(0, choices.count());  // emptied, and no "OFF" entry

  fill({"normal", "soft", "normal"});
  EXPECT_TRUE(list.fillChoices(choices));
  ASSERT_EQ(3, choices.count());
  const char* labels[] = {"normal", "soft", "normal"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(labels[i], choices.labelAt(i).text());
    EXPECT_EQ(qoStr(i + 1), choices.valueAt(i));
    // The id stored for an item reads back the same set.
    EXPECT_EQ(i + 1, list.choiceIdOf(list.at(i)));
    EXPECT_EQ(list.at(i), list.setForChoice(i + 1));
  }
  varListSet stranger("soft");
  EXPECT_EQ(0, list.choiceIdOf(&stranger));
  EXPECT_EQ(0, list.choiceIdOf(nullptr));
  EXPECT_EQ(nullptr, list.setForChoice(0));
  EXPECT_EQ(nullptr, list.setForChoice(4));
  EXPECT_EQ(nullptr, list.setForChoice(-1));
}

TEST_F(suVarSetListTest, defaultSetAndNameLookUp) {
  EXPECT_EQ(nullptr, list.defaultSet());
  fill({"normal", "soft"});
  EXPECT_EQ(list.at(0), list.defaultSet());
  fill({"default", "default"});
  EXPECT_EQ(list.at(2), list.defaultSet());
  EXPECT_EQ(list.at(1), list.findByName("soft"));
  EXPECT_EQ(1, list.indexByName("soft"));
  EXPECT_EQ(nullptr, list.findByName("Soft"));
  EXPECT_EQ(-1, list.indexByName("Soft"));
}

TEST_F(suVarSetListTest, takeAndReplaceHandSetsOutAliveOtherRemovalsDelete) {
  fill({"a", "b", "c"});
  EXPECT_EQ(nullptr, list.take(3));
  EXPECT_EQ(nullptr, list.take(-1));
  suVarSet* b = list.take(1);
  ASSERT_NE(nullptr, b);
  EXPECT_STREQ("b", b->name.text());
  EXPECT_EQ(2, list.count());
  EXPECT_EQ(3, varListSet::live());

  EXPECT_EQ(nullptr, list.replaceAt(0, nullptr));
  EXPECT_EQ(nullptr, list.replaceAt(2, new varListSet("x")));  // nothing there: deleted
  EXPECT_EQ(3, varListSet::live());
  suVarSet* a = list.replaceAt(0, b);
  ASSERT_NE(nullptr, a);
  EXPECT_STREQ("a", a->name.text());
  EXPECT_EQ(b, list.at(0));
  delete a;
  // A listed set is refused, not deleted.
  EXPECT_EQ(nullptr, list.replaceAt(1, b));
  EXPECT_EQ(b, list.at(0));
  EXPECT_EQ(2, varListSet::live());

  EXPECT_EQ(nullptr, list.insertAt(3, new varListSet("late")));
  EXPECT_EQ(nullptr, list.insertAt(-1, new varListSet("early")));
  EXPECT_EQ(2, varListSet::live());
  ASSERT_NE(nullptr, list.insertAt(1, new varListSet("m")));
  EXPECT_STREQ("m", list.at(1)->name.text());
  EXPECT_EQ(nullptr, list.at(3));

  varListSet stranger("c");
  EXPECT_FALSE(list.remove(&stranger));
  EXPECT_FALSE(list.deleteAt(3));
  EXPECT_TRUE(list.remove(list.at(2)));
  EXPECT_TRUE(list.deleteAt(0));
  ASSERT_EQ(1, list.count());
  EXPECT_STREQ("m", list.at(0)->name.text());
  EXPECT_EQ(2, varListSet::live());  // "m" and the stranger
}
