#include "suFilterBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "qoRandom.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suCountedTestUtil.h"
#include "suFilterTestUtil.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialList.h"

namespace {

const double kFilterBankTestRate = 44100.0;

suPartial* filterBankTestPartial(int32_t kind, double hz, double width = 100.0) {
  return suFilterTestSpec(kind, hz, 0.5, width).release();
}

// A unit set up the way the bank sets one up, to compute what the bank
// must answer.
std::unique_ptr<suFilterUnit> filterBankTestUnit(const suPartial& spec, double refHz = 440.0,
                                                 double scale = 1.0) {
  suFilterBank maker;
  std::unique_ptr<suFilterUnit> unit(maker.create(spec.kind));
  EXPECT_TRUE(unit && unit->setup(kFilterBankTestRate, refHz, scale, &spec));
  return unit;
}

double filterBankTestSignal(int n) {
  const double t = n / kFilterBankTestRate;
  return 0.5 * std::sin(2.0 * 3.14159265358979323846 * 440.0 * t) +
         0.4 * std::sin(2.0 * 3.14159265358979323846 * 3100.0 * t) + (n == 0 ? 1.0 : 0.0);
}

// A low-pass unit that counts itself, so the tests see which units the
// bank deletes.
class suFilterBankTestUnit : public suFilterUnitLow, public suLiveCount<suFilterBankTestUnit> {};

class suFilterBankOwnership : public ::testing::Test {
protected:
  void SetUp() override { suFilterBankTestUnit::live() = 0; }
  void TearDown() override { EXPECT_EQ(0, suFilterBankTestUnit::live()); }
};

}  // namespace

// An empty bank passes its input through and reports inactive.
TEST(suFilterBank, EmptyBankReturnsItsInput) {
  suFilterBank bank;
  EXPECT_FALSE(bank.active);
  EXPECT_FALSE(bank.hasUnits());
  EXPECT_FALSE(bank.prepare());
  EXPECT_FALSE(bank.active);
  for (double x : {0.0, 1.0, -0.25, 3.5e-7}) EXPECT_EQ(x, bank.process(x, 1.0));
  EXPECT_EQ(0.75, bank.process(0.75, 0.5));
}

// create knows kinds 2, 3 and 4; a filter partial of another kind, a
// disabled one or none adds no unit.
TEST(suFilterBank, RefusedKindsAddNoUnit) {
  suFilterBank bank;
  std::unique_ptr<suFilterUnit> band(bank.create(2)), high(bank.create(3)), low(bank.create(4));
  EXPECT_NE(nullptr, dynamic_cast<suFilterUnitBand*>(band.get()));
  EXPECT_NE(nullptr, dynamic_cast<suFilterUnitHigh*>(high.get()));
  EXPECT_NE(nullptr, dynamic_cast<suFilterUnitLow*>(low.get()));
  for (int32_t kind : {-1, 0, 1, 5, 6}) EXPECT_EQ(nullptr, bank.create(kind)) << kind;

  for (int32_t kind : {1, 5}) {
    std::unique_ptr<suPartial> spec = suFilterTestSpec(kind, 1000.0);
    EXPECT_EQ(nullptr, bank.addFromSpec(true, spec.get(), kFilterBankTestRate, 440.0, 1.0)) << kind;
  }
  std::unique_ptr<suPartial> disabled = suFilterTestSpec(4, 1000.0);
  disabled->enabled = 0;
  EXPECT_EQ(nullptr, bank.addFromSpec(false, disabled.get(), kFilterBankTestRate, 440.0, 1.0));
  EXPECT_EQ(nullptr, bank.addFromSpec(false, nullptr, kFilterBankTestRate, 440.0, 1.0));
  // A band too narrow for a gain factor, and a unit refusing the rate.
  std::unique_ptr<suPartial> narrow = suFilterTestSpec(2, 1000.0, 0.5, 0.05);
  EXPECT_EQ(nullptr, bank.addFromSpec(true, narrow.get(), kFilterBankTestRate, 440.0, 1.0));
  std::unique_ptr<suPartial> fine = suFilterTestSpec(4, 1000.0);
  EXPECT_EQ(nullptr, bank.addFromSpec(true, fine.get(), 0.0, 440.0, 1.0));
  EXPECT_EQ(0, bank.count());
  EXPECT_FALSE(bank.prepare());
}

// addFromSpec sets the unit up, marks it parallel or serial and appends
// it; rebuild sorts the units into the two lists in their order.
TEST(suFilterBank, AddFromSpecAndRebuildSplitTheUnits) {
  suFilterBank bank;
  std::unique_ptr<suPartial> a = suFilterTestSpec(2, 440.3), b = suFilterTestSpec(4, 5000.0),
                             c = suFilterTestSpec(3, 200.0), d = suFilterTestSpec(2, 900.0);
  suFilterUnit* ua = bank.addFromSpec(true, a.get(), kFilterBankTestRate, 440.0, 2.0);
  suFilterUnit* ub = bank.addFromSpec(false, b.get(), kFilterBankTestRate, 440.0, 1.0);
  suFilterUnit* uc = bank.addFromSpec(false, c.get(), kFilterBankTestRate, 440.0, 1.0);
  suFilterUnit* ud = bank.addFromSpec(true, d.get(), kFilterBankTestRate, 440.0, 1.0);
  ASSERT_TRUE(ua && ub && uc && ud);
  EXPECT_TRUE(ua->parallel);
  EXPECT_FALSE(ub->parallel);
  EXPECT_EQ(880.5, suFilterTestHz(*ua));
  EXPECT_EQ(2, ua->kind);
  EXPECT_EQ(4, ub->kind);
  EXPECT_EQ(3, uc->kind);
  EXPECT_TRUE(bank.hasUnits());
  // Not yet rebuilt: the lists are still empty.
  EXPECT_FALSE(bank.active);
  EXPECT_EQ(0, bank.parallelUnits.count());
  EXPECT_TRUE(bank.prepare());
  EXPECT_TRUE(bank.active);
  ASSERT_EQ(2, bank.parallelUnits.count());
  ASSERT_EQ(2, bank.serialUnits.count());
  EXPECT_EQ(ua, bank.parallelUnits.get(0));
  EXPECT_EQ(ud, bank.parallelUnits.get(1));
  EXPECT_EQ(ub, bank.serialUnits.get(0));
  EXPECT_EQ(uc, bank.serialUnits.get(1));
  EXPECT_EQ(ua, bank.at(0));
  EXPECT_EQ(ud, bank.at(3));
  EXPECT_EQ(nullptr, bank.at(4));
  EXPECT_EQ(nullptr, bank.at(-1));
  EXPECT_EQ(2, bank.indexOf(uc));
}

// Only serial units: the input runs through them in order. Only parallel
// units: their outputs are summed, so two equal units double the level.
// Both: the parallel sum runs through the serial chain.
TEST(suFilterBank, ParallelSumThenSerialChain) {
  std::unique_ptr<suPartial> band = suFilterTestSpec(2, 700.0, 0.8, 300.0);
  std::unique_ptr<suPartial> band2 = suFilterTestSpec(2, 3000.0, 0.5, 500.0);
  std::unique_ptr<suPartial> low = suFilterTestSpec(4, 2500.0, 0.9);
  std::unique_ptr<suPartial> high = suFilterTestSpec(3, 300.0, 0.7);
  const int count = 3000;

  {
    SCOPED_TRACE("serial only");
    suFilterBank bank;
    bank.addFromSpec(false, high.get(), kFilterBankTestRate, 440.0, 1.0);
    bank.addFromSpec(false, low.get(), kFilterBankTestRate, 440.0, 1.0);
    ASSERT_TRUE(bank.prepare());
    std::unique_ptr<suFilterUnit> first = filterBankTestUnit(*high), second = filterBankTestUnit(*low);
    for (int n = 0; n < count; ++n) {
      const double x = filterBankTestSignal(n);
      const double p = 0.75 + n * 0.5 / count;
      ASSERT_EQ(second->process(first->process(x, p), p), bank.process(x, p)) << n;
    }
  }
  {
    SCOPED_TRACE("two equal parallel units");
    suFilterBank bank;
    bank.addFromSpec(true, band.get(), kFilterBankTestRate, 440.0, 1.0);
    bank.addFromSpec(true, band.get(), kFilterBankTestRate, 440.0, 1.0);
    ASSERT_TRUE(bank.prepare());
    std::unique_ptr<suFilterUnit> one = filterBankTestUnit(*band);
    double peak = 0.0;
    for (int n = 0; n < count; ++n) {
      const double x = filterBankTestSignal(n);
      const double single = one->process(x, 1.0);
      ASSERT_EQ(2.0 * single, bank.process(x, 1.0)) << n;
      peak = std::fmax(peak, std::fabs(single));
    }
    EXPECT_GT(peak, 0.1);
  }
  {
    SCOPED_TRACE("parallel then serial");
    suFilterBank bank;
    // Added in mixed order: the serial units still come after the sum.
    bank.addFromSpec(false, low.get(), kFilterBankTestRate, 440.0, 1.0);
    bank.addFromSpec(true, band.get(), kFilterBankTestRate, 440.0, 1.0);
    bank.addFromSpec(false, high.get(), kFilterBankTestRate, 440.0, 1.0);
    bank.addFromSpec(true, band2.get(), kFilterBankTestRate, 440.0, 1.0);
    ASSERT_TRUE(bank.prepare());
    std::unique_ptr<suFilterUnit> p1 = filterBankTestUnit(*band), p2 = filterBankTestUnit(*band2),
                                  s1 = filterBankTestUnit(*low), s2 = filterBankTestUnit(*high);
    for (int n = 0; n < count; ++n) {
      const double x = filterBankTestSignal(n);
      double y = p1->process(x, 1.25);
      y += p2->process(x, 1.25);
      y = s2->process(s1->process(y, 1.25), 1.25);
      ASSERT_EQ(y, bank.process(x, 1.25)) << n;
    }
  }
}

// prepare (and rebuildAndReset) clears every unit's history, so a bank
// run twice from a reset gives the same output.
TEST(suFilterBank, PrepareResetsEveryUnit) {
  std::unique_ptr<suPartial> band = suFilterTestSpec(2, 700.0, 0.8, 300.0);
  std::unique_ptr<suPartial> low = suFilterTestSpec(4, 2500.0, 0.9);
  suFilterBank bank;
  bank.addFromSpec(true, band.get(), kFilterBankTestRate, 440.0, 1.0);
  bank.addFromSpec(false, low.get(), kFilterBankTestRate, 440.0, 1.0);
  ASSERT_TRUE(bank.prepare());
  std::vector<double> first;
  for (int n = 0; n < 500; ++n) first.push_back(bank.process(filterBankTestSignal(n), 1.0));
  ASSERT_TRUE(bank.prepare());
  for (int n = 0; n < 500; ++n) ASSERT_EQ(first[n], bank.process(filterBankTestSignal(n), 1.0)) << n;
  for (int n = 0; n < 50; ++n) bank.process(1.0, 1.0);
  ASSERT_TRUE(bank.resetAll());
  for (int n = 0; n < 500; ++n) ASSERT_EQ(first[n], bank.process(filterBankTestSignal(n), 1.0)) << n;
}

// Every enabled partial of every enabled group becomes a parallel unit of
// its kind: explicit partials first, then the band set's generated ones;
// disabled partials and groups and frequencies outside 0.5 .. 20000 Hz
// add nothing, nor does a band too narrow for a gain factor. The bank's
// earlier units go.
TEST(suFilterBank, SetupFromBandsMakesOneParallelUnitPerEnabledPartial) {
  qoRandom::shared().seed(11);
  suPartialGroupList groups;
  suPartialGroup* g1 = groups.newGroup();
  suPartialGroup* off = groups.newGroup();
  suPartialGroup* g2 = groups.newGroup();
  ASSERT_TRUE(g1 && off && g2);
  g1->partials.append(filterBankTestPartial(2, 440.3));
  suPartial* disabled = g1->partials.append(filterBankTestPartial(2, 600.0));
  disabled->enabled = 0;
  g1->partials.append(filterBankTestPartial(4, 5000.0));
  g1->partials.append(filterBankTestPartial(3, 30000.0));        // out of range
  g1->partials.append(filterBankTestPartial(2, 800.0, 0.05));    // too narrow
  g1->partials.append(filterBankTestPartial(3, 120.0));
  off->enabled = 0;
  off->partials.append(filterBankTestPartial(2, 2000.0));
  // The second group's band set: items 300 .. 1000 Hz over a 100 Hz
  // fundamental generate 300, 400, ... 1000 Hz.
  suBandItem* lowItem = new suBandItem();
  lowItem->setFrequency(300.0);
  suBandItem* highItem = new suBandItem();
  highItem->setFrequency(1000.0);
  g2->bands.append(lowItem);
  g2->bands.append(highItem);
  g2->bands.generateOn = 1;
  ASSERT_TRUE(g2->bands.generate(100.0));
  ASSERT_EQ(8, g2->bands.partialCount());
  g2->partials.append(filterBankTestPartial(4, 7000.0));

  suFilterBank bank;
  std::unique_ptr<suPartial> old = suFilterTestSpec(4, 100.0);
  bank.addFromSpec(false, old.get(), kFilterBankTestRate, 440.0, 1.0);
  bank.rebuild();
  ASSERT_TRUE(bank.setupFromBands(&groups, kFilterBankTestRate, 100.0, 2.0));
  EXPECT_FALSE(bank.active);  // the caller rebuilds
  ASSERT_TRUE(bank.prepare());

  // Kind and specified frequency of every unit, in order; the band set's
  // partials as it generated them.
  struct Expect {
    int32_t kind;
    double hz;
  };
  std::vector<Expect> expected = {{2, 440.3}, {4, 5000.0}, {3, 120.0}, {4, 7000.0}};
  for (int k = 0; k < g2->bands.partialCount(); ++k)
    expected.push_back({2, g2->bands.partialAt(k)->frequency()});
  EXPECT_EQ(300.0, expected[4].hz);
  EXPECT_EQ(1000.0, expected.back().hz);
  const int n = (int)expected.size();
  ASSERT_EQ(n, bank.count());
  ASSERT_EQ(n, bank.parallelUnits.count());
  EXPECT_EQ(0, bank.serialUnits.count());
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const double hz = expected[i].hz;
    EXPECT_EQ(expected[i].kind, bank.at(i)->kind);
    EXPECT_EQ(std::floor(2.0 * 2.0 * hz + 0.5) / 2.0, suFilterTestHz(*bank.at(i)));
    EXPECT_TRUE(bank.at(i)->parallel);
    EXPECT_EQ(bank.at(i), bank.parallelUnits.get(i));
    EXPECT_NEAR(std::log2((100.0 + hz) / hz), bank.at(i)->modDepth, 1e-12);
  }
  EXPECT_EQ(880.5, suFilterTestHz(*bank.at(0)));
  // The groups keep their partials.
  EXPECT_EQ(6, g1->partials.count());
  EXPECT_EQ(8, g2->bands.partialCount());

  // Without a list the bank is emptied.
  ASSERT_TRUE(bank.setupFromBands(nullptr, kFilterBankTestRate, 100.0, 1.0));
  EXPECT_EQ(0, bank.count());
  EXPECT_EQ(0, bank.parallelUnits.count());
  EXPECT_FALSE(bank.active);
  EXPECT_EQ(0.5, bank.process(0.5, 1.0));
}

// A noise generator's set-up: groups whose only band is 0.05 Hz wide, a
// serial node of that width too, and a node that is disabled: no unit,
// and the noise comes through untouched and finite. With a usable band
// and node beside them the output stays finite as well.
TEST(suFilterBank, NarrowBandsRenderWithoutNaN) {
  suPartialGroupList groups;
  suPartialGroup* g = groups.newGroup();
  ASSERT_NE(nullptr, g);
  g->partials.append(filterBankTestPartial(2, 1000.0, 0.05));
  std::unique_ptr<suPartial> node1 = suFilterTestSpec(2, 500.0, 1.0, 0.05);
  std::unique_ptr<suPartial> node2 = suFilterTestSpec(4, 3000.0);
  node2->enabled = 0;

  suFilterBank bank;
  ASSERT_TRUE(bank.setupFromBands(&groups, kFilterBankTestRate, 261.6, 1.0));
  EXPECT_EQ(nullptr, bank.addFromSpec(false, node1.get(), kFilterBankTestRate, 261.6, 1.0));
  EXPECT_EQ(nullptr, bank.addFromSpec(false, node2.get(), kFilterBankTestRate, 261.6, 1.0));
  EXPECT_FALSE(bank.prepare());
  qoRandom::shared().seed(5);
  for (int i = 0; i < 1000; ++i) {
    const double x = qoRandom::shared().next() / 16383.5 - 1.0;
    ASSERT_EQ(x, bank.process(x, 1.0));
  }

  g->partials.append(filterBankTestPartial(2, 1500.0, 0.11));
  ASSERT_TRUE(bank.setupFromBands(&groups, kFilterBankTestRate, 261.6, 1.0));
  node2->enabled = 1;
  ASSERT_NE(nullptr, bank.addFromSpec(false, node2.get(), kFilterBankTestRate, 261.6, 1.0));
  ASSERT_TRUE(bank.prepare());
  EXPECT_EQ(1, bank.parallelUnits.count());
  EXPECT_EQ(1, bank.serialUnits.count());
  double energy = 0.0;
  for (int i = 0; i < 88200; ++i) {
    const double y = bank.process(qoRandom::shared().next() / 16383.5 - 1.0, 1.0);
    ASSERT_TRUE(std::isfinite(y)) << i;
    energy += y * y;
  }
  EXPECT_GT(energy, 0.0);
}

// A copy holds clones of the units, rebuilt, and continues exactly as the
// original does; copying leaves the original's units where they were.
TEST(suFilterBank, CopyFromClonesAndRebuilds) {
  std::unique_ptr<suPartial> band = suFilterTestSpec(2, 700.0, 0.8, 300.0);
  std::unique_ptr<suPartial> low = suFilterTestSpec(4, 2500.0, 0.9);
  std::unique_ptr<suPartial> high = suFilterTestSpec(3, 100.0, 0.9);
  suFilterBank bank;
  bank.addFromSpec(true, band.get(), kFilterBankTestRate, 440.0, 1.0);
  bank.addFromSpec(false, low.get(), kFilterBankTestRate, 440.0, 1.0);
  ASSERT_TRUE(bank.prepare());
  for (int n = 0; n < 300; ++n) bank.process(filterBankTestSignal(n), 1.0);

  suFilterBank copy;
  copy.addFromSpec(false, high.get(), kFilterBankTestRate, 440.0, 1.0);
  ASSERT_TRUE(copy.copyFrom(bank));
  EXPECT_TRUE(copy.active);
  ASSERT_EQ(2, copy.count());
  ASSERT_EQ(1, copy.parallelUnits.count());
  ASSERT_EQ(1, copy.serialUnits.count());
  EXPECT_NE(bank.at(0), copy.at(0));
  EXPECT_EQ(copy.at(0), copy.parallelUnits.get(0));
  EXPECT_EQ(copy.at(1), copy.serialUnits.get(0));
  for (int n = 300; n < 2000; ++n) {
    const double x = filterBankTestSignal(n);
    ASSERT_EQ(bank.process(x, 0.9), copy.process(x, 0.9)) << n;
  }
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(2, copy.count());
  // An empty bank copied over a full one empties it.
  suFilterBank empty;
  ASSERT_TRUE(copy.copyFrom(empty));
  EXPECT_EQ(0, copy.count());
  EXPECT_FALSE(copy.active);
  EXPECT_EQ(0, copy.parallelUnits.count());
}

// The bank owns its units: clear, deleting one and the destructor delete
// them, an insert outside the list deletes the unit it was given.
TEST_F(suFilterBankOwnership, BankDeletesItsUnits) {
  {
    suFilterBank bank;
    suFilterUnit* a = bank.append(new suFilterBankTestUnit());
    suFilterUnit* b = bank.insertAt(0, new suFilterBankTestUnit());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(0, bank.indexOf(b));
    EXPECT_EQ(1, bank.indexOf(a));
    EXPECT_EQ(nullptr, bank.insertAt(3, new suFilterBankTestUnit()));
    EXPECT_EQ(nullptr, bank.insertAt(-1, new suFilterBankTestUnit()));
    EXPECT_EQ(2, suFilterBankTestUnit::live());
    EXPECT_TRUE(bank.deleteUnit(a));
    EXPECT_EQ(1, suFilterBankTestUnit::live());
    EXPECT_FALSE(bank.deleteUnit(a));
    EXPECT_FALSE(bank.deleteAt(1));
    EXPECT_EQ(-1, bank.indexOf(a));
    bank.append(new suFilterBankTestUnit());
    EXPECT_TRUE(bank.clear());
    EXPECT_EQ(0, suFilterBankTestUnit::live());
    EXPECT_FALSE(bank.active);
    bank.append(new suFilterBankTestUnit());
    bank.append(new suFilterBankTestUnit());
    EXPECT_EQ(2, suFilterBankTestUnit::live());
  }
}

// A unit deleted from a built bank leaves the parallel and serial lists at
// once: processing before the next rebuild never reaches it.
TEST_F(suFilterBankOwnership, DeletedUnitLeavesTheListsBeforeRebuild) {
  std::unique_ptr<suPartial> band = suFilterTestSpec(2, 700.0, 0.8, 300.0);
  suFilterBank bank;
  suFilterUnit* kept = bank.addFromSpec(true, band.get(), kFilterBankTestRate, 440.0, 1.0);
  suFilterUnit* gone = bank.append(new suFilterBankTestUnit());
  gone->parallel = true;
  suFilterUnit* serial = bank.append(new suFilterBankTestUnit());
  ASSERT_TRUE(bank.prepare());
  ASSERT_EQ(2, bank.parallelUnits.count());
  ASSERT_EQ(1, bank.serialUnits.count());
  EXPECT_TRUE(bank.deleteAt(1));
  EXPECT_TRUE(bank.deleteUnit(serial));
  EXPECT_EQ(0, suFilterBankTestUnit::live());
  ASSERT_EQ(1, bank.parallelUnits.count());
  EXPECT_EQ(kept, bank.parallelUnits.get(0));
  EXPECT_EQ(0, bank.serialUnits.count());
  std::unique_ptr<suFilterUnit> reference = filterBankTestUnit(*band);
  for (int n = 0; n < 500; ++n) {
    const double x = filterBankTestSignal(n);
    ASSERT_EQ(reference->process(x, 1.0), bank.process(x, 1.0)) << n;
  }
}
