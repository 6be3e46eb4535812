#include "suPartialRandomiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "qoRandom.h"

namespace {

// The value a table holds for one draw of the shared generator with the
// randomiser's range of 10000.
double randomiserTestValue(int r) { return (r % 10000) / 5000.0 - 1.0; }

// The next n draws of the shared generator after seeding it with seed.
std::vector<int> randomiserTestDraws(uint32_t seed, int n) {
  qoRandom::shared().seed(seed);
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(qoRandom::shared().next());
  return v;
}

double randomiserTestDb(double db) { return std::pow(10.0, db / 10.0); }

}  // namespace

TEST(suPartialRandomiser, StartsDisabledWithTablesForOneNote) {
  // Seeded with 1 the generator answers 16838, 5758, 10113 first: the note
  // table takes them before the copy table.
  qoRandom::shared().seed(1);
  suPartialRandomiser r;
  EXPECT_EQ(0, r.enabled);
  EXPECT_EQ(10, r.copies);
  EXPECT_EQ(200.0, r.freqSpread);
  EXPECT_EQ(1.0, r.levelSpread);
  EXPECT_EQ(0.0, r.levelOffset);
  EXPECT_EQ(0.8, r.curve);
  EXPECT_EQ(0, r.perNote);
  EXPECT_EQ(100.0, r.noteFreqSpread);
  EXPECT_EQ(1.0, r.noteLevelSpread);
  EXPECT_EQ(1, r.flag);
  EXPECT_EQ(10000, r.randomRange);
  EXPECT_EQ(2, r.stride);
  ASSERT_EQ(2, r.noteTable.count());
  ASSERT_EQ(20, r.copyTable.count());
  EXPECT_DOUBLE_EQ(0.3676, r.noteTable.get(0));
  EXPECT_DOUBLE_EQ(0.1516, r.noteTable.get(1));
  EXPECT_DOUBLE_EQ(-0.9774, r.copyTable.get(0));

  const std::vector<int> draws = randomiserTestDraws(1, 22);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(randomiserTestValue(draws[i]), r.noteTable.get(i)) << i;
  for (int i = 0; i < 20; ++i) {
    const double v = r.copyTable.get(i);
    EXPECT_EQ(randomiserTestValue(draws[2 + i]), v) << i;
    EXPECT_TRUE(v >= -1.0 && v < 1.0) << i;
  }
}

// The formulas read the tables drawn for the seed: per note a frequency
// and a level value, per copy the same pair at stride x (copy + note x
// copies).
TEST(suPartialRandomiser, FormulasReadTheSeededTables) {
  qoRandom::shared().seed(12345);
  suPartialRandomiser r;
  const std::vector<int> draws = randomiserTestDraws(12345, 22);
  std::vector<double> note, copy;
  for (int i = 0; i < 2; ++i) note.push_back(randomiserTestValue(draws[i]));
  for (int i = 0; i < 20; ++i) copy.push_back(randomiserTestValue(draws[2 + i]));

  r.enabled = 1;
  r.perNote = 1;
  r.setLevelOffset(-3.0);
  r.setNoteFreqSpread(50.0);
  r.setNoteLevelSpread(2.0);
  r.setFreqSpread(300.0);
  r.setLevelSpread(6.0);
  r.setCurve(0.0);  // the straight fall-off: shape = 1 - |f|

  const double nf = 440.0 + note[0] * 50.0;
  EXPECT_DOUBLE_EQ(nf, r.noteFrequency(0, 440.0));
  double nl = 0.5 * randomiserTestDb(-3.0) * randomiserTestDb(note[1] * 2.0);
  nl = nl > 1.0 ? 1.0 : nl;
  EXPECT_DOUBLE_EQ(nl, r.noteLevel(0, 0.5));
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const double f = copy[2 * k], g = copy[2 * k + 1];
    EXPECT_DOUBLE_EQ(nf + f * 300.0, r.copyFrequency(0, k, 440.0));
    double want = randomiserTestDb(g * 6.0) * (1.0 - std::fabs(f)) * nl;
    want = want > 1.0 ? 1.0 : (want < 0.0 ? 0.0 : want);
    EXPECT_NEAR(want, r.copyLevel(0, k, 0.5), 1e-12);
  }

  // Without the per-note switch and disabled, only the copy values act.
  r.perNote = 0;
  r.enabled = 0;
  EXPECT_EQ(440.0, r.noteFrequency(0, 440.0));
  EXPECT_EQ(0.5, r.noteLevel(0, 0.5));
  EXPECT_DOUBLE_EQ(440.0 + copy[4] * 300.0, r.copyFrequency(0, 2, 440.0));
}

TEST(suPartialRandomiser, NoteAndCopyTablesGrowWithTheNotes) {
  qoRandom::shared().seed(7);
  suPartialRandomiser r;
  r.setCopies(3);
  qoRandom::shared().seed(99);
  ASSERT_TRUE(r.fillNoteTable(4));
  ASSERT_TRUE(r.fillCopyTable(4));
  ASSERT_EQ(8, r.noteTable.count());
  ASSERT_EQ(24, r.copyTable.count());
  const std::vector<int> draws = randomiserTestDraws(99, 32);
  r.perNote = 1;
  r.setNoteFreqSpread(10.0);
  r.setFreqSpread(1000.0);
  // Note 2, copy 1: note entry 2 x 2 = 4, copy entry 2 x (1 + 2 x 3) = 14.
  const double want = 100.0 + randomiserTestValue(draws[4]) * 10.0 +
                      randomiserTestValue(draws[8 + 14]) * 1000.0;
  EXPECT_DOUBLE_EQ(want, r.copyFrequency(2, 1, 100.0));
  // A negative count refuses and leaves the table empty.
  EXPECT_FALSE(r.fillCopyTable(-1));
  EXPECT_EQ(0, r.copyTable.count());
  EXPECT_FALSE(r.fillNoteTable(-3));
  EXPECT_EQ(0, r.noteTable.count());
  // A count whose table would not fit an index refuses as well.
  r.setCopies(200);
  EXPECT_FALSE(r.fillCopyTable(10000000));
  EXPECT_EQ(0, r.copyTable.count());
}

// A note or copy outside the filled tables reads 0.0 deviations: the
// undetuned frequency and the level with its full shape.
TEST(suPartialRandomiser, NoteBeyondTheTableIsUndetuned) {
  qoRandom::shared().seed(3);
  suPartialRandomiser r;
  r.enabled = 1;
  r.perNote = 1;
  r.setFreqSpread(10000.0);
  r.setNoteFreqSpread(10000.0);
  struct {
    int note, copy;
  } cases[] = {{1, 0}, {5, 3}, {-1, 0}, {-1, 15}, {1, -1}, {1, 10}, {2147483647, 199},
               {-2147483647 - 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.note << " " << c.copy);
    EXPECT_EQ(440.0, r.copyFrequency(c.note, c.copy, 440.0));
    EXPECT_EQ(0.25, r.copyLevel(c.note, c.copy, 0.25));
  }
  EXPECT_EQ(440.0, r.noteFrequency(1, 440.0));
  EXPECT_EQ(0.25, r.noteLevel(1, 0.25));
  // A copy outside the count keeps the note's own deviation and reads no
  // other note's copy values.
  for (int copy : {-1, 10}) {
    SCOPED_TRACE(copy);
    EXPECT_EQ(r.noteFrequency(0, 440.0), r.copyFrequency(0, copy, 440.0));
    EXPECT_NE(440.0, r.copyFrequency(0, copy, 440.0));
    EXPECT_EQ(r.noteLevel(0, 0.25), r.copyLevel(0, copy, 0.25));
  }
}

TEST(suPartialRandomiser, NoteFrequencyWithoutPerNoteReturnsItsInput) {
  qoRandom::shared().seed(5);
  suPartialRandomiser r;
  r.enabled = 1;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double hz : {0.0, 440.123456789, -3.0, 1e300, 19999.9}) EXPECT_EQ(hz, r.noteFrequency(0, hz));
  EXPECT_TRUE(std::isnan(r.noteFrequency(0, nan)));
}

// The shape is 1 for an undetuned copy, the same either way, and falls to
// 0 at the largest detuning; the curvature bends it.
TEST(suPartialRandomiser, CopyLevelFallsOffWithDetuning) {
  qoRandom::shared().seed(11);
  suPartialRandomiser r;
  r.setCopies(1);
  r.copyTable.resize(2);
  r.copyTable.set(1, 0.0);  // no level deviation
  auto levelAt = [&r](double f) {
    r.copyTable.set(0, f);
    return r.copyLevel(0, 0, 0.8);
  };
  r.setCurve(0.0);
  EXPECT_DOUBLE_EQ(0.8, levelAt(0.0));
  EXPECT_NEAR(0.4, levelAt(0.5), 1e-12);
  EXPECT_NEAR(0.4, levelAt(-0.5), 1e-12);
  EXPECT_DOUBLE_EQ(0.0, levelAt(-1.0));
  EXPECT_NEAR(0.0, levelAt(0.999999), 1e-5);
  for (double c : {0.8, -0.8}) {
    SCOPED_TRACE(c);
    r.setCurve(c);
    EXPECT_DOUBLE_EQ(0.8, levelAt(0.0));
    double previous = 0.8;
    for (double f = 0.1; f < 1.0; f += 0.1) {
      const double up = levelAt(f), down = levelAt(-f);
      EXPECT_DOUBLE_EQ(up, down) << f;
      EXPECT_LT(up, previous) << f;
      previous = up;
    }
  }
  // A positive curvature keeps the level up longer than the straight line.
  r.setCurve(0.8);
  const double bent = levelAt(0.5);
  r.setCurve(-0.8);
  const double other = levelAt(0.5);
  EXPECT_NE(bent, other);
  EXPECT_TRUE((bent > 0.4) != (other > 0.4));
  // A level deviation and the level offset act in dB, and the result stays
  // within 0 .. 1.
  r.setCurve(0.0);
  r.copyTable.set(1, 0.5);
  r.setLevelSpread(6.0);
  EXPECT_NEAR(std::fmin(1.0, 0.8 * 0.5 * randomiserTestDb(3.0)), levelAt(0.5), 1e-12);
  EXPECT_DOUBLE_EQ(1.0, levelAt(0.0));
  r.enabled = 1;
  r.setLevelOffset(-12.0);
  EXPECT_DOUBLE_EQ(0.8 * randomiserTestDb(-12.0) * randomiserTestDb(3.0), levelAt(0.0));
}

TEST(suPartialRandomiser, SettersKeepTheirFieldsInRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    const char* name;
    bool (suPartialRandomiser::*set)(double);
    double suPartialRandomiser::*field;
    double lo, hi;
  } setters[] = {
      {"curve", &suPartialRandomiser::setCurve, &suPartialRandomiser::curve, -1.0, 1.0},
      {"levelOffset", &suPartialRandomiser::setLevelOffset, &suPartialRandomiser::levelOffset, -12.0, 12.0},
      {"freqSpread", &suPartialRandomiser::setFreqSpread, &suPartialRandomiser::freqSpread, 0.0, 10000.0},
      {"levelSpread", &suPartialRandomiser::setLevelSpread, &suPartialRandomiser::levelSpread, 0.0, 12.0},
      {"noteFreqSpread", &suPartialRandomiser::setNoteFreqSpread, &suPartialRandomiser::noteFreqSpread, 0.0, 10000.0},
      {"noteLevelSpread", &suPartialRandomiser::setNoteLevelSpread, &suPartialRandomiser::noteLevelSpread, 0.0, 12.0},
  };
  suPartialRandomiser r;
  for (const auto& s : setters) {
    SCOPED_TRACE(s.name);
    const double mid = (s.lo + s.hi) / 2.0 + 0.25;
    const struct {
      double in, out;
    } values[] = {{s.lo - 1.0, s.lo}, {s.lo, s.lo}, {mid, mid}, {s.hi, s.hi},
                  {s.hi + 1.0, s.hi}, {1e300, s.hi}, {-1e300, s.lo}, {nan, s.lo}};
    for (const auto& v : values) {
      EXPECT_TRUE((r.*s.set)(v.in));
      EXPECT_EQ(v.out, r.*s.field) << v.in;
    }
  }
  const int copies[][2] = {{-1, 0}, {0, 0}, {7, 7}, {200, 200}, {201, 200}};
  for (const auto& c : copies) {
    EXPECT_TRUE(r.setCopies(c[0]));
    EXPECT_EQ(c[1], r.copies) << c[0];
  }
  // The setters leave the tables as they are.
  EXPECT_EQ(2, r.noteTable.count());
  EXPECT_EQ(20, r.copyTable.count());
}

TEST(suPartialRandomiser, CopyCloneAndResetKeepOrRestoreTheTables) {
  qoRandom::shared().seed(21);
  suPartialRandomiser a;
  a.enabled = 1;
  a.setCopies(3);
  a.setFreqSpread(12.5);
  a.setLevelSpread(2.5);
  a.setLevelOffset(-1.5);
  a.setCurve(-0.25);
  a.perNote = 1;
  a.setNoteFreqSpread(7.0);
  a.setNoteLevelSpread(3.0);
  a.flag = 0;
  a.randomRange = 500;
  ASSERT_TRUE(a.fillNoteTable(2));
  ASSERT_TRUE(a.fillCopyTable(2));

  suPartialRandomiser* b = a.clone();
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(1, b->enabled);
  EXPECT_EQ(3, b->copies);
  EXPECT_EQ(12.5, b->freqSpread);
  EXPECT_EQ(2.5, b->levelSpread);
  EXPECT_EQ(-1.5, b->levelOffset);
  EXPECT_EQ(-0.25, b->curve);
  EXPECT_EQ(1, b->perNote);
  EXPECT_EQ(7.0, b->noteFreqSpread);
  EXPECT_EQ(3.0, b->noteLevelSpread);
  EXPECT_EQ(0, b->flag);
  EXPECT_EQ(500, b->randomRange);
  ASSERT_EQ(4, b->noteTable.count());
  ASSERT_EQ(12, b->copyTable.count());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.noteTable.get(i), b->noteTable.get(i));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(a.copyTable.get(i), b->copyTable.get(i));
  for (int n = 0; n < 2; ++n)
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(a.copyFrequency(n, k, 300.0), b->copyFrequency(n, k, 300.0));
      EXPECT_EQ(a.copyLevel(n, k, 0.3), b->copyLevel(n, k, 0.3));
    }
  // The copy owns its tables: refilling the original leaves it alone.
  const double kept = b->copyTable.get(5);
  a.fillCopyTable(2);
  EXPECT_EQ(kept, b->copyTable.get(5));
  delete b;

  // reset brings back every initial value and tables for one note.
  ASSERT_TRUE(a.reset());
  EXPECT_EQ(0, a.enabled);
  EXPECT_EQ(10, a.copies);
  EXPECT_EQ(200.0, a.freqSpread);
  EXPECT_EQ(0.8, a.curve);
  EXPECT_EQ(0, a.perNote);
  EXPECT_EQ(1, a.flag);
  EXPECT_EQ(10000, a.randomRange);
  EXPECT_EQ(2, a.noteTable.count());
  EXPECT_EQ(20, a.copyTable.count());

  ASSERT_TRUE(a.releaseTables());
  EXPECT_EQ(0, a.noteTable.count());
  EXPECT_EQ(0, a.copyTable.count());
  EXPECT_EQ(440.0, a.copyFrequency(0, 0, 440.0));
  // Copying from itself keeps what it has.
  qoRandom::shared().seed(2);
  suPartialRandomiser c;
  const double first = c.copyTable.get(0);
  EXPECT_TRUE(c.copyFrom(c));
  EXPECT_EQ(20, c.copyTable.count());
  EXPECT_EQ(first, c.copyTable.get(0));
}
