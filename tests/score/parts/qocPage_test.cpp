/*
 * Checks how a page record is copied. Both clone and copyFrom take over just four of the eleven
 * fields; a clone has zero in the rest, while an existing page keeps its own values there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qocPage.h"

namespace {

// Every field a different nonzero value (1..11 in field order).
void fillPage(qocPage& page) {
  page.firstBar = 1;
  page.lastBar = 2;
  page.startOffset = 3;
  page.reserved = 4;
  page.extent = 5;
  page.layoutValue = 6;
  page.headerExtent = 7;
  page.contentEnd = 8;
  page.layoutValue2 = 9;
  page.layoutValue3 = 10;
  page.layoutValue4 = 11;
}

// The eleven fields in order.
void expectPage(const qocPage& page, const int (&want)[11]) {
  // A shorter braced list from a caller would still compile and be filled up with zeros, so each
  // call spells out eleven values.
  const int got[11] = {page.firstBar,     page.lastBar,      page.startOffset, page.reserved,
                       page.extent,       page.layoutValue,  page.headerExtent, page.contentEnd,
                       page.layoutValue2, page.layoutValue3, page.layoutValue4};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(got[i], want[i]) << "field " << i + 1;
}

TEST(qocPage, NewPageIsAllZero) {
  qocPage page;
  expectPage(page, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

TEST(qocPage, CloneKeepsFirstBarLastBarExtentAndSixthValueOnly) {
  qocPage page;
  fillPage(page);
  // The clone belongs to the caller; unique_ptr deletes it even when the ASSERT below leaves the
  // test early.
  std::unique_ptr<qocPage> copy(page.clone());
  ASSERT_NE(copy, nullptr);
  expectPage(*copy, {1, 2, 0, 0, 5, 6, 0, 0, 0, 0, 0});
  // The original is untouched.
  expectPage(page, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

TEST(qocPage, CopyFromOverwritesTheFourAndLeavesTheRest) {
  qocPage source;
  fillPage(source);
  qocPage target;
  // Values from 90 up cannot be confused with the 1 to 11 of the source, so each field shows which
  // page it came from.
  target.firstBar = 90;
  target.lastBar = 91;
  target.startOffset = 92;
  target.reserved = 93;
  target.extent = 94;
  target.layoutValue = 95;
  target.headerExtent = 96;
  target.contentEnd = 97;
  target.layoutValue2 = 98;
  target.layoutValue3 = 99;
  target.layoutValue4 = 100;
  EXPECT_TRUE(target.copyFrom(source));
  expectPage(target, {1, 2, 92, 93, 5, 6, 96, 97, 98, 99, 100});
}

}  // namespace
