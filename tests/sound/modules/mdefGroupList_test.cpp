// Groups and categories of programs: numbering, order and lookups.
#include "mdefGroupList.h"

#include <gtest/gtest.h>

#include <vector>

#include "mdefGroup.h"

namespace {

void fill(mdefGroupList& list, const std::vector<int>& numbers) {
  for (int n : numbers) list.appendNew(n, "S", "N");
}

TEST(mdefGroupList, NextNumberIsOneAboveTheLargestCountingFromZero) {
  // The last row is the highest number whose successor still fits in an int. The two orders of 3
  // and 7 show that the largest number counts, not the last one added.
  const struct {
    std::vector<int> numbers;
    int next;
  } cases[] = {
      {{}, 1},
      {{3, 7}, 8},
      {{7, 3}, 8},
      {{0}, 1},
      {{-4, -9}, 1},  // nothing above 0
      {{-1, 5, 2}, 6},
      {{2147483646}, 2147483647},
  };
  for (const auto& c : cases) {
    mdefGroupList list;
    fill(list, c.numbers);
    EXPECT_EQ(list.nextNumber(), c.next) << c.numbers.size();
  }
}

TEST(mdefGroupList, NewGroupsTakeTheirValuesWhereAsked) {
  mdefGroupList list;
  mdefGroup* piano = list.appendNew(1, "Pf", "Piano");
  mdefGroup* organ = list.appendNew(3, "Org", "Organ");
  // Inserting at 1 pushes organ from place 1 to place 2, so the list reads piano, bass, organ.
  mdefGroup* bass = list.insertNew(1, 2, "Bs", "Bass");
  // ASSERT stops the test here, because the lines below read through bass and organ.
  ASSERT_TRUE(piano && organ && bass);
  EXPECT_EQ(list.indexOf(bass), 1);
  EXPECT_EQ(list.get(2), organ);
  EXPECT_EQ(bass->number, 2);
  EXPECT_STREQ(bass->shortName.text(), "Bs");
  EXPECT_STREQ(bass->name.text(), "Bass");
  // A place outside the list makes nothing.
  EXPECT_EQ(list.insertNew(4, 9, "X", "X"), nullptr);
  // Both refused calls must leave the count at the three groups made above.
  EXPECT_EQ(list.insertNew(-1, 9, "X", "X"), nullptr);
  EXPECT_EQ(list.count(), 3);

  // A new group starts empty; assign copies the three fields.
  mdefGroup blank;
  EXPECT_EQ(blank.number, 0);
  EXPECT_STREQ(blank.shortName.text(), "");
  EXPECT_STREQ(blank.name.text(), "");
  EXPECT_TRUE(blank.assign(*organ));
  EXPECT_EQ(blank.number, 3);
  EXPECT_STREQ(blank.shortName.text(), "Org");
  EXPECT_STREQ(blank.name.text(), "Organ");
}

TEST(mdefGroupList, FindsByNameNeverTheShortNameAndByNumberTheFirst) {
  mdefGroupList categories;
  // The two texts are crossed on purpose: a lookup that read the short name would answer a for
  // "Brass" instead of b.
  mdefGroup* a = categories.appendNew(5, "Brass", "Strings");
  mdefGroup* b = categories.appendNew(6, "Strings", "Brass");
  mdefGroup* c = categories.appendNew(5, "Pad", "Pad");
  EXPECT_EQ(categories.findByName("Brass"), b);
  EXPECT_EQ(categories.findByName("Strings"), a);
  EXPECT_EQ(categories.findByName("Pad"), c);
  EXPECT_EQ(categories.findByName("pad"), nullptr);
  // Groups a and c both carry 5, and the one nearer the front wins.
  EXPECT_EQ(categories.findByNumber(5), a);
  EXPECT_EQ(categories.findByNumber(6), b);
  EXPECT_EQ(categories.findByNumber(7), nullptr);
}

TEST(mdefGroupList, SortsByNumberAsSignedThenNameBytes) {
  mdefGroupList list;
  // The numbers are added out of order, and four entries share 2 so that only their names can
  // place them. Compared as unsigned, -1 would come out last instead of second.
  list.appendNew(2, "", "b");
  list.appendNew(-1, "", "z");
  list.appendNew(2, "", "B");
  list.appendNew(2147483647, "", "top");
  list.appendNew(2, "", "");
  list.appendNew(2, "", "\x83\x73");  // a double-byte name sorts after ASCII
  // Written as a subtraction because 2147483648 alone does not fit an int.
  list.appendNew(-2147483647 - 1, "", "bottom");
  EXPECT_TRUE(list.sortItems());
  const struct {
    int number;
    const char* name;
  } expected[] = {{-2147483647 - 1, "bottom"}, {-1, "z"}, {2, ""},  {2, "B"},
                  {2, "b"},                    {2, "\x83\x73"}, {2147483647, "top"}};
  // The count must hold before the loop, which reads through get(i) without a null check.
  ASSERT_EQ(list.count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(list.get(i)->number, expected[i].number) << i;
    EXPECT_STREQ(list.get(i)->name.text(), expected[i].name) << i;
  }
}

}  // namespace
