/*
 * Builds small lists of keyed texts and checks order, lookup, key choice, sorting and copying.
 * Most tests append entries in a known order, act once, then compare the whole list as one string,
 * so a misplaced or lost entry shows as well as a wrong one. Lookups outside the list answer with
 * null, -1 or an empty text.
 */
#include "suFxChoiceList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "key:text" entries joined by blanks.
std::string listText(const suFxChoiceList& list) {
  std::string text;
  for (int i = 0; i < list.count(); ++i) {
    if (i) text += " ";
    text += std::to_string(list.at(i)->key) + ":" + list.at(i)->text.text();
  }
  return text;
}

}  // namespace

TEST(suFxChoiceList, AppendInsertAndLookups) {
  suFxChoiceList list;
  EXPECT_EQ(0, list.nextKey());
  suFxChoiceEntry* off = list.append(0, qoStr("OFF"));
  suFxChoiceEntry* on = list.append(1, qoStr("ON"));
  ASSERT_NE(nullptr, off);
  ASSERT_NE(nullptr, on);
  // Position 0 puts the entry in front. Position 3 then equals the count and is still allowed,
  // acting as an append, while 5 lies past the count of 4 and is refused.
  EXPECT_NE(nullptr, list.insertAt(0, 7, qoStr("Seven")));
  EXPECT_NE(nullptr, list.insertAt(3, -2, qoStr("End")));
  EXPECT_EQ(nullptr, list.insertAt(5, 9, qoStr("Beyond")));
  EXPECT_EQ(nullptr, list.insertAt(-1, 9, qoStr("Before")));
  EXPECT_EQ("7:Seven 0:OFF 1:ON -2:End", listText(list));

  EXPECT_EQ(on, list.findKey(1));
  EXPECT_EQ(nullptr, list.findKey(5));
  EXPECT_EQ(2, list.indexOf(on));
  EXPECT_EQ(-1, list.indexOf(nullptr));
  EXPECT_EQ(nullptr, list.at(4));
  EXPECT_EQ(nullptr, list.at(-1));
  EXPECT_STREQ("OFF", list.textOf(1).text());
  EXPECT_STREQ("", list.textOf(4).text());
  // One more than the largest key, not the count or the last key: 7, 0, 1, -2 gives 8.
  EXPECT_EQ(8, list.nextKey());
}

TEST(suFxChoiceList, NextKeyOfNegativeKeysOnly) {
  suFxChoiceList list;
  list.append(-5, qoStr("a"));
  list.append(-3, qoStr("b"));
  // The largest key is -3, so the answer is -2; it is not raised to 0.
  EXPECT_EQ(-2, list.nextKey());
}

TEST(suFxChoiceList, RemoveAt) {
  suFxChoiceList list;
  list.append(0, qoStr("OFF"));
  list.append(1, qoStr("ON"));
  EXPECT_FALSE(list.removeAt(2));
  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_EQ("1:ON", listText(list));
  EXPECT_TRUE(list.deleteAllAndClear());
  EXPECT_EQ(0, list.count());
}

TEST(suFxChoiceList, SortByKeyThenTextInByteOrder) {
  suFxChoiceList list;
  list.append(2, qoStr("b"));
  list.append(1, qoStr("z"));
  list.append(2, qoStr("B"));
  list.append(-1, qoStr("neg"));
  list.append(2, qoStr("a"));
  // Ties on key 2 fall to the bytes: 'B' (0x42) precedes 'a' (0x61).
  EXPECT_TRUE(list.sortByKey());
  EXPECT_EQ("-1:neg 1:z 2:B 2:a 2:b", listText(list));
}

TEST(suFxChoiceList, AssignMakesIndependentCopies) {
  suFxChoiceList source;
  source.name = "Mode";
  source.append(0, qoStr("OFF"));
  source.append(1, qoStr("ON"));
  suFxChoiceList copy;
  copy.append(9, qoStr("old"));
  EXPECT_TRUE(copy.assign(source));
  EXPECT_STREQ("Mode", copy.name.text());
  EXPECT_EQ("0:OFF 1:ON", listText(copy));
  EXPECT_NE(source.at(0), copy.at(0));
  source.at(0)->text = "changed";
  EXPECT_STREQ("OFF", copy.textOf(0).text());
  // Self-assignment must not empty the list before reading it.
  EXPECT_TRUE(copy.assign(copy));
  EXPECT_EQ("0:OFF 1:ON", listText(copy));
}

// Byte order is unsigned: the half-width kana of the Japanese labels sort
// after every ASCII text, and an empty text first.
TEST(suFxChoiceList, SortPutsHighBytesAfterAsciiAndEmptyFirst) {
  suFxChoiceList list;
  list.append(0, qoStr("\xB5\xDD"));  // ｵﾝ
  list.append(0, qoStr("ON"));
  list.append(0, qoStr(""));
  list.append(0, qoStr());
  EXPECT_TRUE(list.sortByKey());
  ASSERT_EQ(4, list.count());
  // text() may be null here, which EXPECT_STREQ would not accept as equal to "".
  EXPECT_STREQ("", list.textOf(0).text() ? list.textOf(0).text() : "");
  EXPECT_STREQ("", list.textOf(1).text() ? list.textOf(1).text() : "");
  EXPECT_STREQ("ON", list.textOf(2).text());
  EXPECT_STREQ("\xB5\xDD", list.textOf(3).text());
  EXPECT_EQ(1, list.nextKey());
}
