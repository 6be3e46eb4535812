/*
 * Exercises the bracket list: its default content and the test for a customised list, editing by
 * index, sorting, deep copies, and the layout that gives brackets their horizontal places.
 * Brackets are created with new and handed to the list, and the tests don't delete them
 * afterwards. Layout works on the shown brackets, so the layout tests first set shown and the
 * shown range by hand, then call layout with the size of one unit.
 */
#include <gtest/gtest.h>

#include "qocBracket.h"
#include "qocBracketList.h"

namespace {

TEST(qocBracketList, DefaultListIsOneSquareBracketOverAllStaves) {
  qocBracketList list;
  // This bracket is there to be replaced: after addDefault the count is 1, not 2.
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
  // The argument must be the one addDefault was given. With 5 the default bracket ends at part 4,
  // so measured against 6 the same list counts as custom.
  EXPECT_FALSE(list.isCustom(5));
  EXPECT_TRUE(list.isCustom(6));
}

TEST(qocBracketList, AnyOtherListIsCustom) {
  qocBracketList list;
  EXPECT_TRUE(list.isCustom(5));
  list.addDefault(5);
  // The name is the one changed field here that does not make the list custom.
  list.at(0)->name = "other name";
  EXPECT_FALSE(list.isCustom(5));
  list.at(0)->text = "Str.";
  EXPECT_TRUE(list.isCustom(5));
  // addDefault restores the default before each further change, so that each check sees one
  // difference alone.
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
  // With one bracket in the list, -3 is clamped to 0 and b goes before a. With two, 9 is clamped
  // to the end, which gives b, a, c.
  qocBracket* b = list.insertAt(-3, new qocBracket("b", "", 2, 2, 1, 1));
  qocBracket* c = list.insertAt(9, new qocBracket("c", "", 3, 3, 1, 1));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.at(0), b);
  EXPECT_EQ(list.at(1), a);
  EXPECT_EQ(list.at(2), c);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.indexOf(c), 2);
  // Unlike insertAt, removeAt does not clamp: index 3 in a list of three is refused and nothing is
  // removed.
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
  // As first part and kind, the input is (3,1), (1,2), (1,1) and the result (1,1), (1,2), (3,1).
  // Kind decides only between equal first parts.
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
  // A different address with equal content shows that the bracket itself was duplicated; layout
  // values such as layoutA travel with it.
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
  // With u = 5 the square bracket takes 10 and the brace 20. The brace's range 2..3 lies inside
  // 1..4, so it is moved left to -10 and the total is 30, the sum of both widths.
  EXPECT_EQ(list.layout(u), 6 * u);
  EXPECT_EQ(square->layoutX, 0);
  EXPECT_EQ(square->layoutWidth, 2 * u);
  EXPECT_EQ(brace->layoutX, -2 * u);
  EXPECT_EQ(brace->layoutWidth, 4 * u);
  EXPECT_EQ(brace->layoutInner, 3 * u);

  // Without the square bracket the brace goes back to 0 and only its own 4 units count. With
  // nothing shown, one unit remains.
  square->shown = 0;
  EXPECT_EQ(list.layout(u), 4 * u);
  EXPECT_EQ(brace->layoutX, 0);
  brace->shown = 0;
  EXPECT_EQ(list.layout(u), u);
  list.clearLayout();
  EXPECT_EQ(brace->shownLast, 0);
}

TEST(qocBracketList, NullBracketsAreRefused) {
  qocBracketList list;
  list.addDefault(3);
  EXPECT_EQ(list.add(nullptr), nullptr);
  // A refused insert returns null and leaves the list as it was; no null entry is stored that a
  // later loop would run into.
  EXPECT_EQ(list.insertAt(0, nullptr), nullptr);
  EXPECT_EQ(list.count(), 1);
  EXPECT_NE(list.at(0), nullptr);
}

TEST(qocBracketList, CopyReplacesTheList) {
  qocBracketList source;
  source.add(new qocBracket("a", "Str.", 1, 2, 1, 0));
  source.add(new qocBracket("b", "", 3, 4, 2, 1));
  qocBracketList target;
  target.addDefault(9);
  EXPECT_TRUE(target.copyFrom(source));
  ASSERT_EQ(target.count(), 2);
  EXPECT_EQ(target.at(0)->text, "Str.");
  EXPECT_EQ(target.at(1)->kind, 2);
  // Copying a list onto itself must keep its brackets, so the target can't simply be emptied
  // before the source is read.
  EXPECT_TRUE(target.copyFrom(target));
  EXPECT_EQ(target.count(), 2);
  EXPECT_TRUE(target.copyFrom(qocBracketList()));
  EXPECT_EQ(target.count(), 0);
}

TEST(qocBracketList, EnclosingBracketIsTheFirstShownSquareOverlapping) {
  qocBracketList list;
  qocBracket* hidden = list.add(new qocBracket("", "", 1, 6, 1, 1));
  qocBracket* brace = list.add(new qocBracket("", "", 1, 6, 2, 1));
  qocBracket* upper = list.add(new qocBracket("", "", 1, 3, 1, 1));
  qocBracket* lower = list.add(new qocBracket("", "", 4, 6, 1, 1));
  for (qocBracket* b : {hidden, brace, upper, lower}) {
    b->shown = 1;
    b->shownFirst = b->firstPart;
    b->shownLast = b->lastPart;
  }
  // The hidden bracket and the brace both cover 1..6 and stand first in the list, so a search that
  // ignored shown or kind would return one of them.
  hidden->shown = 0;
  const struct {
    int first, last;
    qocBracket* expected;
  } cases[] = {{1, 1, upper}, {3, 4, upper}, {4, 5, lower}, {6, 9, lower}, {7, 9, nullptr},
               {-2, 0, nullptr}};
  // Range 3..4 touches both upper (1..3) and lower (4..6), and list order decides for upper.
  // Partial overlap is enough, as 6..9 shows; 7..9 and -2..0 meet no bracket.
  for (const auto& c : cases)
    EXPECT_EQ(list.enclosingBracket(c.first, c.last), c.expected) << c.first << ".." << c.last;
}

TEST(qocBracketList, LayoutTakesTheWidestNeed) {
  const int u = 3;
  qocBracketList list;
  EXPECT_EQ(list.layout(u), u);  // nothing shown: one unit
  qocBracket* square = list.add(new qocBracket("", "", 1, 2, 1, 1));
  qocBracket* brace = list.add(new qocBracket("", "", 5, 6, 2, 1));
  qocBracket* other = list.add(new qocBracket("", "", 7, 7, 3, 1));
  for (qocBracket* b : {square, brace, other}) {
    b->shown = 1;
    b->shownFirst = b->firstPart;
    b->shownLast = b->lastPart;
  }
  // The brace lies outside the square bracket: both start at 0.
  EXPECT_EQ(list.layout(u), 4 * u);
  // Since the brace does not overlap the square bracket, the widths are not added: the need is the
  // larger of 2u and 4u, that is 12 for u = 3.
  EXPECT_EQ(square->layoutX, 0);
  EXPECT_EQ(brace->layoutX, 0);
  EXPECT_EQ(brace->layoutInner, 3 * u);
  EXPECT_EQ(other->layoutWidth, 0);  // kinds other than 1 and 2 take no place
}

}  // namespace
