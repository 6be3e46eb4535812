#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qoRandom.h"
#include "suOwnedList.h"
#include "suPartial.h"
#include "suPartialRandomiser.h"

namespace {

// A randomiser with its copy table set by hand: copy k detunes by
// freqValues[k] x freqSpread and has no level deviation.
void randomiserCopiesSetTable(suPartialRandomiser& r, const double* freqValues, int n) {
  r.setCopies(n);
  r.copyTable.resize(2 * n);
  for (int k = 0; k < n; ++k) {
    r.copyTable.set(2 * k, freqValues[k]);
    r.copyTable.set(2 * k + 1, 0.0);
  }
}

}  // namespace

// Copies below 0.5 Hz or at 20000 Hz and above are dropped; the limits
// themselves: 0.5 Hz kept, 19999.9 Hz kept, 20000 Hz dropped.
TEST(suPartialRandomiserCopies, AddCopiesDropsCopiesOutsideTheAudibleRange) {
  qoRandom::shared().seed(1);
  suPartial src;
  src.setFrequency(10000.0);
  src.setLevel(0.5);
  src.randomiser.enabled = 1;
  suPartialRandomiser& r = src.randomiser;
  r.setFreqSpread(10000.0);
  r.setCurve(0.0);
  const double values[] = {-1.0, -0.99996, 1.0, 0.99999, 0.0, 0.25, 1.5};
  randomiserCopiesSetTable(r, values, 7);

  suOwnedList<suPartial> list("test");
  EXPECT_TRUE(r.addCopies(list, 0, src));
  ASSERT_EQ(3, list.count());
  EXPECT_NEAR(19999.9, list.at(0)->frequency(), 1e-6);
  EXPECT_EQ(10000.0, list.at(1)->frequency());
  EXPECT_EQ(12500.0, list.at(2)->frequency());
  // Each copy's level is copyLevel of the source level: 1 - |f| here.
  EXPECT_NEAR(0.5 * (1.0 - 0.99999), list.at(0)->level(), 1e-9);
  EXPECT_EQ(0.5, list.at(1)->level());
  EXPECT_NEAR(0.375, list.at(2)->level(), 1e-12);
  // The copies are clones: the source keeps its own values.
  EXPECT_EQ(10000.0, src.frequency());
  EXPECT_EQ(0.5, src.level());

  // A source at 0.5 Hz with undetuned copies keeps them all.
  suPartial low;
  low.setFrequency(0.5);
  low.randomiser.enabled = 1;
  const double zeros[] = {0.0, 0.0};
  randomiserCopiesSetTable(low.randomiser, zeros, 2);
  suOwnedList<suPartial> lowList("test");
  low.randomiser.addCopies(lowList, 0, low);
  ASSERT_EQ(2, lowList.count());
  EXPECT_EQ(0.5, lowList.at(1)->frequency());
  // Copies appended after what the list already holds.
  low.randomiser.addCopies(lowList, 0, low);
  EXPECT_EQ(4, lowList.count());
}

TEST(suPartialRandomiserCopies, AddCopiesMakesNothingWhenDisabledOrDamaged) {
  qoRandom::shared().seed(4);
  suPartial src;
  suOwnedList<suPartial> list("test");
  // Disabled: no copy, whatever the count.
  EXPECT_TRUE(src.randomiser.addCopies(list, 0, src));
  EXPECT_EQ(0, list.count());
  // No copies asked for.
  src.randomiser.enabled = 1;
  src.randomiser.setCopies(0);
  EXPECT_TRUE(src.randomiser.addCopies(list, 0, src));
  EXPECT_EQ(0, list.count());
  // A frequency that is not a number gives no copy at all.
  src.randomiser.setCopies(10);
  src.randomiser.fillCopyTable(1);
  src.setFrequency(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(src.randomiser.addCopies(list, 0, src));
  EXPECT_EQ(0, list.count());
  // Ten default copies of a 440 Hz partial stay within the 200 Hz spread.
  src.setFrequency(440.0);
  EXPECT_TRUE(src.randomiser.addCopies(list, 0, src));
  ASSERT_EQ(10, list.count());
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(src.randomiser.copyFrequency(0, k, 440.0), list.at(k)->frequency()) << k;
    EXPECT_EQ(src.randomiser.copyLevel(0, k, 0.5), list.at(k)->level()) << k;
    EXPECT_LE(std::fabs(list.at(k)->frequency() - 440.0), 200.0) << k;
  }
}

TEST(suPartialRandomiserCopies, MakeCopyClonesWithTheCopysFrequencyAndLevel) {
  qoRandom::shared().seed(8);
  suPartial src;
  src.setFrequency(1000.0);
  src.setLevel(0.25);
  src.setNoiseWidth(321.0);
  src.setKind(4);
  src.setLevel(0.25);
  src.randomiser.perNote = 1;
  suPartial* copy = src.randomiser.makeCopy(0, 3, src);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(src.randomiser.copyFrequency(0, 3, 1000.0), copy->frequency());
  EXPECT_EQ(src.randomiser.copyLevel(0, 3, 0.25), copy->level());
  EXPECT_EQ(321.0, copy->noiseWidth());
  EXPECT_EQ(4, copy->kind);
  EXPECT_EQ(1, copy->randomiser.perNote);
  delete copy;
}
