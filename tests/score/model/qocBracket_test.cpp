/*
 * Checks a single bracket: construction from its settings, cloning, the two levels of clearing,
 * and the widths and label that follow from its kind and texts. bracketFillAll sets values that
 * differ from the reset ones, so a field missed by clone or by reset is noticed.
 */
#include "qocBracket.h"

#include <gtest/gtest.h>

namespace {

// A bracket with every field set apart from the reset values.
void bracketFillAll(qocBracket& b) {
  b.kind = 2;
  b.name = "中括弧";
  b.text = "Strings";
  b.abbreviation = "Str.";
  b.joinBarLines = 0;
  b.firstPart = 2;
  b.lastPart = 5;
  b.shownFirst = 1;
  b.shownLast = 3;
  b.shown = 1;
  b.layoutX = -6;
  b.layoutWidth = 12;
  b.layoutInner = 9;
  b.layoutA = 40;
  b.layoutB = 200;
}

TEST(qocBracket, ConstructedFromItsSettings) {
  // The arguments are name, text, first part, last part, kind and joinBarLines. The abbreviation
  // is not among them and stays empty until it is set separately.
  qocBracket bracket("中括弧", "Pf.", 3, 4, 2, 0);
  EXPECT_EQ(bracket.name, "中括弧");
  EXPECT_EQ(bracket.text, "Pf.");
  EXPECT_EQ(bracket.abbreviation.length(), 0);
  EXPECT_EQ(bracket.firstPart, 3);
  EXPECT_EQ(bracket.lastPart, 4);
  EXPECT_EQ(bracket.kind, 2);
  EXPECT_EQ(bracket.joinBarLines, 0);
  EXPECT_EQ(bracket.shown, 0);
  EXPECT_EQ(bracket.layoutWidth, 0);
}

TEST(qocBracket, ResetAndCopies) {
  qocBracket source;
  bracketFillAll(source);
  // The clone takes everything, including the shown range and the layout values. The caller owns
  // it.
  qocBracket* copy = source.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->kind, 2);
  EXPECT_EQ(copy->name, "中括弧");
  EXPECT_EQ(copy->text, "Strings");
  EXPECT_EQ(copy->abbreviation, "Str.");
  EXPECT_EQ(copy->joinBarLines, 0);
  EXPECT_EQ(copy->firstPart, 2);
  EXPECT_EQ(copy->lastPart, 5);
  EXPECT_EQ(copy->shownFirst, 1);
  EXPECT_EQ(copy->shownLast, 3);
  EXPECT_EQ(copy->shown, 1);
  EXPECT_EQ(copy->layoutX, -6);
  EXPECT_EQ(copy->layoutWidth, 12);
  EXPECT_EQ(copy->layoutInner, 9);
  EXPECT_EQ(copy->layoutA, 40);
  EXPECT_EQ(copy->layoutB, 200);

  // clearShown touches only the shown range and the shown flag.
  EXPECT_TRUE(copy->clearShown());
  EXPECT_EQ(copy->shownFirst, 0);
  EXPECT_EQ(copy->shownLast, 0);
  EXPECT_EQ(copy->shown, 0);
  EXPECT_EQ(copy->layoutWidth, 12);  // the rest stays

  // reset goes further and clears the layout too, but kind and joinBarLines return to 1 rather
  // than 0.
  EXPECT_TRUE(copy->reset());
  EXPECT_EQ(copy->kind, 1);
  EXPECT_EQ(copy->name.length(), 0);
  EXPECT_EQ(copy->abbreviation.length(), 0);
  EXPECT_EQ(copy->joinBarLines, 1);
  EXPECT_EQ(copy->firstPart, 0);
  EXPECT_EQ(copy->lastPart, 0);
  EXPECT_EQ(copy->layoutX, 0);
  EXPECT_EQ(copy->layoutInner, 0);
  EXPECT_EQ(copy->layoutA, 0);
  EXPECT_EQ(copy->layoutB, 0);
  // The source still has its 200, so the clone shares no state with it.
  EXPECT_EQ(source.layoutB, 200);
  delete copy;
}

TEST(qocBracket, WidthsAndLabel) {
  qocBracket bracket("", "Strings", 1, 2, 1, 1);
  bracket.abbreviation = "Str.";
  struct Case {
    int kind, inner, width;
  } cases[] = {{1, 20, 20}, {2, 30, 40}, {3, 0, 0}};
  // With a unit of 10, kind 1 is 2 units wide inside and outside. Kind 2 has 3 units inside and 4
  // in all, and kind 3 takes no width.
  for (const Case& c : cases) {
    bracket.kind = c.kind;
    EXPECT_EQ(bracket.innerWidth(10), c.inner) << c.kind;
    EXPECT_EQ(bracket.width(10), c.width) << c.kind;
  }
  // A nonzero argument picks the abbreviation, 0 the full text.
  EXPECT_EQ(bracket.label(1), "Str.");
  EXPECT_EQ(bracket.label(0), "Strings");
  // The loop left kind at 3, so this also shows reset bringing it back to 1.
  bracket.reset();
  EXPECT_EQ(bracket.kind, 1);
  EXPECT_EQ(bracket.joinBarLines, 1);
  EXPECT_EQ(bracket.text.length(), 0);
}

}  // namespace
