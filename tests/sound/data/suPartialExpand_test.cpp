#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qoRandom.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suPartial.h"
#include "suPartialList.h"
#include "suPartialRandomiser.h"

namespace {

suPartial* partialExpandMake(double hz, double level) {
  suPartial* p = new suPartial();
  p->setFrequency(hz);
  p->setLevel(level);
  return p;
}

suBandItem* partialExpandItem(double hz, double level) {
  suBandItem* item = new suBandItem();
  item->setFrequency(hz);
  item->level = level;
  return item;
}

}  // namespace

// Each source partial gives its randomiser's copies (when enabled), then
// itself (when the flag is set), adjusted per note when the per-note switch
// is on; what lands outside 0.5 .. 20000 Hz is left out.
TEST(suPartialExpand, ExpandPartialsGivesCopiesThenThePartialItself) {
  qoRandom::shared().seed(31);
  suPartialList source;
  suPartial* a = source.append(partialExpandMake(440.0, 0.5));
  a->randomiser.enabled = 1;
  a->randomiser.setCopies(3);
  a->randomiser.fillCopyTable(1);
  suPartial* high = source.append(partialExpandMake(30000.0, 0.5));  // flag set, out of range
  suPartial* quiet = source.append(partialExpandMake(1000.0, 0.5));
  quiet->randomiser.flag = 0;  // neither copies nor itself
  suPartial* perNote = source.append(partialExpandMake(500.0, 0.4));
  perNote->randomiser.perNote = 1;
  perNote->randomiser.setNoteFreqSpread(20.0);
  ASSERT_NE(nullptr, high);

  suPartialList out;
  out.expandPartials(source);
  ASSERT_EQ(5, out.count());
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a->randomiser.copyFrequency(0, k, 440.0), out.at(k)->frequency());
    EXPECT_EQ(a->randomiser.copyLevel(0, k, 0.5), out.at(k)->level());
  }
  // The partial itself, unchanged: its per-note switch is off.
  EXPECT_EQ(440.0, out.at(3)->frequency());
  EXPECT_EQ(0.5, out.at(3)->level());
  EXPECT_EQ(perNote->randomiser.noteFrequency(0, 500.0), out.at(4)->frequency());
  EXPECT_NE(500.0, out.at(4)->frequency());
  EXPECT_EQ(perNote->randomiser.noteLevel(0, 0.4), out.at(4)->level());
  // The source keeps its partials as they were.
  EXPECT_EQ(4, source.count());
  EXPECT_EQ(440.0, a->frequency());
}

// The band set's generated partials, expanded through its master's
// randomiser: copy k of partial n is detuned by the tables' entries of note
// n and takes the envelope's level at its own frequency.
TEST(suPartialExpand, ExpandBandSetDetunesEveryGeneratedPartial) {
  qoRandom::shared().seed(57);
  suBandSet set;
  set.append(partialExpandItem(300.0, 0.2));
  set.append(partialExpandItem(1000.0, 0.9));
  set.generateOn = 1;
  ASSERT_TRUE(set.generate(100.0));
  ASSERT_EQ(8, set.partialCount());
  suPartialRandomiser& r = set.master().randomiser;
  r.enabled = 1;
  r.setCopies(2);
  r.setFreqSpread(30.0);
  ASSERT_TRUE(r.fillCopyTable(8));
  ASSERT_TRUE(r.fillNoteTable(8));

  suPartialList out;
  out.expandBandSet(set);
  int i = 0;
  for (int n = 0; n < 8; ++n) {
    const double hz = set.partialAt(n)->frequency();
    EXPECT_DOUBLE_EQ(300.0 + 100.0 * n, hz);
    for (int k = 0; k < 2; ++k, ++i) {
      SCOPED_TRACE(::testing::Message() << n << " " << k);
      ASSERT_LT(i, out.count());
      const double f = r.copyFrequency(n, k, hz);
      EXPECT_EQ(f, out.at(i)->frequency());
      EXPECT_DOUBLE_EQ(r.copyLevel(n, k, set.levelAt(f)), out.at(i)->level());
    }
    ASSERT_LT(i, out.count());
    EXPECT_EQ(hz, out.at(i)->frequency());
    ++i;
  }
  EXPECT_EQ(24, out.count());

  // Generation off: nothing.
  suPartialList none;
  set.generateOn = 0;
  none.expandBandSet(set);
  EXPECT_EQ(0, none.count());
}

// Near the top of the range copies that land above 20000 Hz are left out;
// with the per-note switch each generated partial n takes note n's values.
TEST(suPartialExpand, ExpandBandSetLeavesOutCopiesAboveTheRange) {
  qoRandom::shared().seed(77);
  suBandSet set;
  set.append(partialExpandItem(19700.0, 0.5));
  set.append(partialExpandItem(19900.0, 0.5));
  set.generateOn = 1;
  ASSERT_TRUE(set.generate(100.0));
  ASSERT_EQ(3, set.partialCount());
  suPartialRandomiser& r = set.master().randomiser;
  r.enabled = 1;
  r.perNote = 1;
  r.setCopies(20);
  r.setFreqSpread(2000.0);
  r.setNoteFreqSpread(50.0);
  ASSERT_TRUE(r.fillCopyTable(3));
  ASSERT_TRUE(r.fillNoteTable(3));

  std::vector<double> want;
  int dropped = 0;
  for (int n = 0; n < 3; ++n) {
    const double hz = set.partialAt(n)->frequency();
    for (int k = 0; k < 20; ++k) {
      const double f = r.copyFrequency(n, k, hz);
      if (f > 20000.0) {
        ++dropped;
        continue;
      }
      want.push_back(f);
    }
    const double self = r.noteFrequency(n, hz);
    if (self <= 20000.0) want.push_back(self);
  }
  ASSERT_GT(dropped, 0);
  suPartialList out;
  out.expandBandSet(set);
  ASSERT_EQ(static_cast<int>(want.size()), out.count());
  for (int i = 0; i < out.count(); ++i) {
    EXPECT_EQ(want[i], out.at(i)->frequency()) << i;
    EXPECT_LE(out.at(i)->frequency(), 20000.0) << i;
  }
}
