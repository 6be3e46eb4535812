/*
 * Checks how a layout column's widths grow and reset, how links between columns get their distance
 * and sorted order, and how a new page starts out. Columns feed the links through their ordinals:
 * a link's distance is the end ordinal less the start ordinal, and sorting reads the stored
 * distance and width.
 */
#include "qocLayoutColumn.h"

#include <gtest/gtest.h>

#include "qocItemPlacement.h"
#include "qocLayoutLinkList.h"
#include "qocLayoutPage.h"

namespace {

TEST(qocLayoutColumn, NewColumnAndGrowing) {
  qocLayoutColumn column;
  EXPECT_EQ(column.kind, 14);
  EXPECT_EQ(column.enabled, 1);
  EXPECT_EQ(column.contentLeft + column.contentRight + column.spaceBefore + column.spaceAfter +
                column.headLeft + column.headRight,
            0);
  // Growing keeps a maximum, so 4 after 10 changes nothing; growContent treats its sides apart,
  // and (3, 8) raises only the right one.
  column.growContentLeft(10);
  column.growContentLeft(4);
  EXPECT_EQ(column.contentLeft, 10);
  column.growContent(3, 8);
  EXPECT_EQ(column.contentLeft, 10);
  EXPECT_EQ(column.contentRight, 8);
  column.growSpaceBefore(5);
  column.growSpaceAfter(6);
  column.growContentRight(2);
  EXPECT_EQ(column.spaceBefore, 5);
  EXPECT_EQ(column.spaceAfter, 6);
  EXPECT_EQ(column.contentRight, 8);
  column.headLeft = 3;
  column.resetWidths();
  EXPECT_EQ(column.contentLeft + column.contentRight + column.spaceBefore + column.spaceAfter +
                column.headLeft,
            0);
  for (int kind = 0; kind <= 26; ++kind) {
    column.kind = kind;
    EXPECT_EQ(column.isBarEndChange(), kind >= 16 && kind <= 20) << kind;
  }
}

TEST(qocLayoutLinkList, AddAndSortLinks) {
  qocLayoutColumn c1, c2, c3;
  c1.ordinal = 1;
  c2.ordinal = 3;
  c3.ordinal = 6;
  qocLayoutLinkList list;
  qocLayoutLink* a = list.addLink(&c1, &c2, 5, 99);
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(a->distance, 2);
  EXPECT_EQ(a->width, 5);
  // Without an end column the given end ordinal; without a start 0.
  qocLayoutLink* b = list.addLink(&c2, nullptr, 3, 4);
  EXPECT_EQ(b->distance, 1);
  EXPECT_EQ(b->endColumn, nullptr);
  qocItemPlacement start, end;
  start.column = &c2;
  end.column = &c3;
  qocLayoutLink* c = list.addLinkBetween(&start, &end, 7, 0);
  EXPECT_EQ(c->distance, 3);
  EXPECT_EQ(c->startColumn, &c2);
  EXPECT_EQ(c->endRef, &end);
  // The distance computed as 6 - 3 is lowered by hand to 2, equal to that of the first link, so
  // that width has to decide: the wider link, 7, sorts before 5.
  c->distance = 2;
  qocLayoutLink* d = list.addLinkBetween(nullptr, nullptr, 1, 8);
  EXPECT_EQ(d->distance, 8);
  // (2, 5), (1, 3), (2, 7), (8, 1) sort to (1, 3), (2, 7), (2, 5), (8, 1).
  ASSERT_TRUE(list.sortLinks());
  EXPECT_EQ(list.link(0), b);
  EXPECT_EQ(list.link(1), c);
  EXPECT_EQ(list.link(2), a);
  EXPECT_EQ(list.link(3), d);
  list.clear();
  EXPECT_EQ(list.count(), 0);
}

TEST(qocLayoutPage, NewPageHasNoLines) {
  qocLayoutPage page;
  EXPECT_EQ(page.firstLine, 0);
  EXPECT_EQ(page.lastLine, -1);
  EXPECT_EQ(page.contentHeight, 0);
}

}  // namespace
