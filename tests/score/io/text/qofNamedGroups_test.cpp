// Named groups found or added by name, with their keyed entries.
#include <gtest/gtest.h>

#include "qofKeyGroup.h"
#include "qofNamedGroups.h"

namespace namedGroupsTest {

TEST(qofNamedGroups, FindAddAndRemoveByName) {
  qofNamedGroups groups;
  qofNamedGroup* first = groups.add("strings");
  qofNamedGroup* other = groups.add("winds");
  qofNamedGroup* second = groups.add("strings");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(groups.count(), 3);
  EXPECT_EQ(groups.find("strings"), first);
  EXPECT_EQ(groups.indexOf("winds"), 1);
  EXPECT_EQ(groups.indexOf("missing"), -1);
  EXPECT_EQ(groups.find("Strings"), nullptr) << "names compare case-sensitively";
  EXPECT_EQ(groups.at(2), second);
  EXPECT_EQ(groups.at(3), nullptr);
  EXPECT_EQ(groups.at(-1), nullptr);

  // The first of two groups of one name goes; the second stays.
  groups.remove("strings");
  EXPECT_EQ(groups.count(), 2);
  EXPECT_EQ(groups.at(0), other);
  EXPECT_EQ(groups.find("strings"), second);
  EXPECT_EQ(groups.indexOf("strings"), 1);
  groups.remove("missing");
  EXPECT_EQ(groups.count(), 2);

  EXPECT_TRUE(groups.clear());
  EXPECT_EQ(groups.count(), 0);
  EXPECT_EQ(groups.find("winds"), nullptr);
}

TEST(qofNamedGroups, AGroupKeepsItsEntriesByKey) {
  qofNamedGroups groups;
  qofNamedGroup* group = groups.add("drums");
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->name.text(), "drums");
  qofKeyGroup* a = group->add(36);
  qofKeyGroup* b = group->add(38);
  qofKeyGroup* again = group->add(36);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->key, 36);
  EXPECT_EQ(group->find(36), a);
  EXPECT_EQ(group->find(38), b);
  EXPECT_NE(again, a);
  EXPECT_EQ(group->find(40), nullptr);
  // The group's settings list is its own from the start.
  EXPECT_NE(group->settings.add("level", "", 100), nullptr);
  EXPECT_TRUE(group->clear());
  EXPECT_EQ(group->find(36), nullptr);
  EXPECT_TRUE(group->clearEntries());
}

}  // namespace namedGroupsTest
