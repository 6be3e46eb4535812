/*
 * Checks that lookup by key gives the earliest link added, and null when none matches or the list
 * was cleared.
 */
#include <gtest/gtest.h>

#include "qoFsLinkList.h"

TEST(qoFsLinkList, FindAnswersTheFirstLinkAddedWithTheKey) {
  qoFsLinkList links;
  EXPECT_EQ(links.find(1), nullptr);
  qoFsLink* first = links.add(1, 10, 20, 30);
  ASSERT_NE(first, nullptr);
  links.add(2, 0, 0, 0);
  // Different values under the repeated key make a wrong match visible: start would read 99, not
  // 10.
  links.add(1, 99, 99, 99);
  EXPECT_EQ(links.find(1), first);
  EXPECT_EQ(links.find(1)->start, 10);
  EXPECT_EQ(links.find(2)->key, 2);
  EXPECT_EQ(links.find(3), nullptr);
  EXPECT_TRUE(links.clear());
  EXPECT_EQ(links.links.count(), 0);
  EXPECT_EQ(links.find(1), nullptr);
}
