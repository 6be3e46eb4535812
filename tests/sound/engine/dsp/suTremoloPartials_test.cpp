/*
 * Tests the list of partials behind the spectrum tremolo: its default contents, deep copying,
 * reset and the limit on percent. A shared helper states the default list once, for both a new
 * list and a reset one.
 */
#include "suTremoloPartials.h"

#include <gtest/gtest.h>

#include <memory>

#include "suTonePartial.h"

namespace {

// The fatal checks return from this helper only, so the calling test carries on after a failure.
// Multipliers run 1.0 to 6.0, and just the first partial is enabled, at level 100.
void expectDefaultPartials(const suTremoloPartials& list) {
  ASSERT_EQ(list.count(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const suTonePartial* p = list.at(i);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->multiplier, i + 1.0);
    EXPECT_EQ(p->enabled, i == 0 ? 1 : 0);
    EXPECT_EQ(p->level, i == 0 ? 100 : 0);
    EXPECT_EQ(p->phase, 0.0);
  }
}

}  // namespace

TEST(suTremoloPartials, ANewListHoldsSixPartialsTheFirstEnabled) {
  suTremoloPartials list;
  expectDefaultPartials(list);
  EXPECT_EQ(list.percent, 0);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(6), nullptr);
}

TEST(suTremoloPartials, CopyClonesEveryPartialInOrder) {
  suTremoloPartials a, b;
  a.setPercent(-30);
  a.at(3)->enabled = 1;
  a.at(3)->level = 55;
  a.at(3)->phase = 12.5;
  // The seventh partial makes index 6 valid, and copyFrom must carry it over although b starts
  // with six.
  a.partials.append(new suTonePartial());
  a.at(6)->multiplier = 7.5;
  EXPECT_TRUE(b.copyFrom(a));
  ASSERT_EQ(b.count(), 7);
  EXPECT_EQ(b.percent, -30);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(b.at(i), a.at(i));  // clones, not shared
    EXPECT_EQ(b.at(i)->enabled, a.at(i)->enabled);
    EXPECT_EQ(b.at(i)->multiplier, a.at(i)->multiplier);
    EXPECT_EQ(b.at(i)->level, a.at(i)->level);
    EXPECT_EQ(b.at(i)->phase, a.at(i)->phase);
  }
  // Independent afterwards; copying from itself changes nothing.
  a.at(3)->level = 1;
  EXPECT_EQ(b.at(3)->level, 55);
  // Copying from itself must not clear the list before reading it; all seven partials have to
  // remain.
  EXPECT_TRUE(b.copyFrom(b));
  EXPECT_EQ(b.count(), 7);

  std::unique_ptr<suTonePartial> c(b.at(3)->clone());
  EXPECT_EQ(c->level, 55);
  EXPECT_EQ(c->phase, 12.5);
}

TEST(suTremoloPartials, ResetBuildsTheDefaultListAgain) {
  suTremoloPartials list;
  list.setPercent(50);
  list.at(0)->enabled = 0;
  list.partials.append(new suTonePartial());
  EXPECT_TRUE(list.reset());
  expectDefaultPartials(list);
  EXPECT_EQ(list.percent, 0);
}

// The value is taken as a signed byte first, then limited.
TEST(suTremoloPartials, SetPercentTakesASignedByte) {
  // Wrapping comes before limiting: 200 becomes 200 - 256 = -56 and stays, 128 becomes -128 and is
  // limited to -100, and -129 becomes 127 and is limited to 100.
  struct Case {
    int in, out;
  } cases[] = {{0, 0}, {-100, -100}, {100, 100}, {101, 100}, {127, 100}, {128, -100},
               {-128, -100}, {200, -56}, {300, 44}, {-129, 100}, {256 + 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    suTremoloPartials list;
    EXPECT_TRUE(list.setPercent(c.in));
    EXPECT_EQ(list.percent, c.out);
  }
}
