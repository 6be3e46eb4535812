#include <gtest/gtest.h>

#include "qocBracket.h"
#include "qocBracketList.h"

namespace {

TEST(qocBracketList, DefaultListIsOneSquareBracketOverAllStaves) {
  qocBracketList list;
  list.add(new qocBracket());
  EXPECT_TRUE(list.addDefault(5));
  ASSERT_EQ(list.count(), 1);
  qocBracket* bracket = list.at(0);
  EXPECT_EQ(bracket->kind, 1);
  EXPECT_EQ(bracket->name, "大括弧");
  EXPECT_EQ(bracket->text.length(), 0);
  EXPECT_EQ(bracket->firstPart, 1);
  EXPECT_EQ(bracket->lastPart, 4);
  EXPECT_EQ(bracket->joinBarLines, 1);
  EXPECT_FALSE(list.isCustom(5));
  EXPECT_TRUE(list.isCustom(6));
}

TEST(qocBracketList, AnyOtherListIsCustom) {
  qocBracketList list;
  EXPECT_TRUE(list.isCustom(5));
  list.addDefault(5);
  list.at(0)->name = "other name";
  EXPECT_FALSE(list.isCustom(5));
  list.at(0)->text = "Str.";
  EXPECT_TRUE(list.isCustom(5));
  list.addDefault(5);
  list.at(0)->joinBarLines = 0;
  EXPECT_TRUE(list.isCustom(5));
  list.addDefault(5);
  list.at(0)->kind = 2;
  EXPECT_TRUE(list.isCustom(5));
  list.addDefault(5);
  list.add(new qocBracket());
  EXPECT_TRUE(list.isCustom(5));
}

TEST(qocBracketList, InsertClampsTheIndexAndRemoveChecksIt) {
  qocBracketList list;
  qocBracket* a = list.add(new qocBracket("a", "", 1, 1, 1, 1));
  qocBracket* b = list.insertAt(-3, new qocBracket("b", "", 2, 2, 1, 1));
  qocBracket* c = list.insertAt(9, new qocBracket("c", "", 3, 3, 1, 1));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.at(0), b);
  EXPECT_EQ(list.at(1), a);
  EXPECT_EQ(list.at(2), c);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.indexOf(c), 2);
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_EQ(list.count(), 3);
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_EQ(list.indexOf(b), -1);
}

TEST(qocBracketList, SortByFirstPartThenKind) {
  qocBracketList list;
  list.add(new qocBracket("", "", 3, 4, 1, 1));
  list.add(new qocBracket("", "", 1, 4, 2, 1));
  list.add(new qocBracket("", "", 1, 2, 1, 1));
  list.sort();
  EXPECT_EQ(list.at(0)->kind, 1);
  EXPECT_EQ(list.at(0)->firstPart, 1);
  EXPECT_EQ(list.at(1)->kind, 2);
  EXPECT_EQ(list.at(2)->firstPart, 3);
}

TEST(qocBracketList, CopiesAreDeep) {
  qocBracketList list;
  list.addDefault(4);
  list.at(0)->layoutA = 17;
  qocBracketList* copy = list.clone();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->count(), 1);
  EXPECT_NE(copy->at(0), list.at(0));
  EXPECT_EQ(copy->at(0)->lastPart, 3);
  EXPECT_EQ(copy->at(0)->layoutA, 17);
  delete copy;
}

TEST(qocBracketList, BraceInsideASquareBracketStandsLeftOfIt) {
  const int u = 5;
  qocBracketList list;
  qocBracket* square = list.add(new qocBracket("", "", 1, 4, 1, 1));
  qocBracket* brace = list.add(new qocBracket("", "", 2, 3, 2, 1));
  square->shown = brace->shown = 1;
  square->shownFirst = 1;
  square->shownLast = 4;
  brace->shownFirst = 2;
  brace->shownLast = 3;
  EXPECT_EQ(list.layout(u), 6 * u);
  EXPECT_EQ(square->layoutX, 0);
  EXPECT_EQ(square->layoutWidth, 2 * u);
  EXPECT_EQ(brace->layoutX, -2 * u);
  EXPECT_EQ(brace->layoutWidth, 4 * u);
  EXPECT_EQ(brace->layoutInner, 3 * u);

  square->shown = 0;
  EXPECT_EQ(list.layout(u), 4 * u);
  EXPECT_EQ(brace->layoutX, 0);
  brace->shown = 0;
  EXPECT_EQ(list.layout(u), u);
  list.clearLayout();
  EXPECT_EQ(brace->shownLast, 0);
}

TEST(qocBracket, WidthsAndLabel) {
  qocBracket bracket("", "Strings", 1, 2, 1, 1);
  bracket.abbreviation = "Str.";
  struct Case {
    int kind, inner, width;
  } cases[] = {{1, 20, 20}, {2, 30, 40}, {3, 0, 0}};
  for (const Case& c : cases) {
    bracket.kind = c.kind;
    EXPECT_EQ(bracket.innerWidth(10), c.inner) << c.kind;
    EXPECT_EQ(bracket.width(10), c.width) << c.kind;
  }
  EXPECT_EQ(bracket.label(1), "Str.");
  EXPECT_EQ(bracket.label(0), "Strings");
  bracket.reset();
  EXPECT_EQ(bracket.kind, 1);
  EXPECT_EQ(bracket.joinBarLines, 1);
  EXPECT_EQ(bracket.text.length(), 0);
}

}  // namespace
