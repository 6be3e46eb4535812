/*
 * Exercises suVariationParams through its numeric ids: a double id stores a normalised value that
 * can also be set and read as an integer, while an integer id has a clamped field of its own. The
 * tables give the expected ranges, defaults and stored values, and the tests run them through the
 * setters and back through the getters. Later tests cover values derived from several ids, and a
 * copy that must clone its effect units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suVariationParams.h"

namespace {

// Ids that share one conversion: stored double = integer / divisor. The divisor is separate from
// maxInt because they can differ: id 11 tops out at 8191 / 8192, just below 1.0, and id 12 divides
// by 1, so it stores the integer itself.
struct varRow {
  std::vector<int> ids;
  int minInt;
  int maxInt;
  double divisor;
  double minDouble;
  double maxDouble;
};

// The declared forms of every double parameter, by row.
const std::vector<varRow>& varRows() {
  static const std::vector<varRow> rows = {
      {{4, 5, 21, 22, 25, 26, 28, 30, 32, 34}, -63, 63, 63.0, -1.0, 1.0},
      {{6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 35, 37}, 0, 127, 127.0, 0.0, 1.0},
      {{29, 33}, 0, 127, 127.0, -1.0, 1.0},
      {{11}, -8191, 8191, 8192.0, -1.0, 1.0},
      {{12}, 0, 64, 1.0, 0.0, 64.0},
  };
  return rows;
}

const int kVarIntIds[] = {2, 3, 23, 24, 27, 31, 36, 38};

} // namespace

// Every declared integer of every double id reads back as it was set, and
// what is stored is the integer over the divisor, unrounded.
TEST(suVariationParams, everyDeclaredIntegerRoundTrips) {
  suVariationParams v;
  for (const varRow& row : varRows()) {
    for (int id : row.ids) {
      EXPECT_EQ(row.minInt, v.minInt(id)) << id;
      EXPECT_EQ(row.maxInt, v.maxInt(id)) << id;
      EXPECT_EQ(row.minDouble, v.minDouble(id)) << id;
      EXPECT_EQ(row.maxDouble, v.maxDouble(id)) << id;
      // Reading back has to round, since i / divisor * divisor may land just below i and
      // truncation would then lose one.
      for (int i = row.minInt; i <= row.maxInt; ++i) {
        ASSERT_TRUE(v.setInt(id, i));
        ASSERT_EQ(i, v.getInt(id)) << "id " << id;
        // Exact equality holds because the test does the same single division; scaling by a
        // reciprocal could differ in the last bit.
        ASSERT_EQ(i / row.divisor, v.getDouble(id)) << "id " << id;
      }
    }
  }
}

TEST(suVariationParams, bendEndsAndClamps) {
  suVariationParams v;
  struct {
    int set;
    double stored;
    int read;
  } cases[] = {
      {8191, 8191.0 / 8192.0, 8191},
      {-8191, -8191.0 / 8192.0, -8191},  // truncation would read -8190
      {1, 1.0 / 8192.0, 1},
      {-1, -1.0 / 8192.0, -1},
      {9000, 1.0, 8192},  // past the range: the normalised clamp holds
      {-9000, -1.0, -8192},
  };
  for (auto& c : cases) {
    EXPECT_TRUE(v.setInt(11, c.set));
    EXPECT_EQ(c.stored, v.getDouble(11)) << c.set;
    // Clamping acts on the stored double, not on the integer: 9000 / 8192 is about 1.099, is held
    // at 1.0 and reads back as 8192, one past maxInt.
    EXPECT_EQ(c.read, v.getInt(11)) << c.set;
  }
  // Halves of a stored value round away from zero on both sides.
  v.setDouble(11, -2.5 / 8192.0);
  // Dividing by 8192, a power of two, is exact, so this is a true tie at -2.5; floor(x + 0.5)
  // would give -2.
  EXPECT_EQ(-3, v.getInt(11));
  v.setDouble(11, 2.5 / 8192.0);
  EXPECT_EQ(3, v.getInt(11));
  v.setDouble(12, 2.5);
  EXPECT_EQ(3, v.getInt(12));
}

TEST(suVariationParams, setDoubleClampsToTheIdsRange) {
  suVariationParams v;
  struct {
    int id;
    double set;
    double stored;
  } cases[] = {
      {12, 100.0, 64.0}, {12, -1.0, 0.0}, {6, 1.5, 1.0},  {6, -0.5, 0.0}, {29, -2.0, -1.0},
      {4, -3.0, -1.0},   {11, 2.0, 1.0},  {13, 0.25, 0.25}, {33, 0.75, 0.75},
  };
  for (auto& c : cases) {
    EXPECT_TRUE(v.setDouble(c.id, c.set)) << c.id;
    EXPECT_EQ(c.stored, v.getDouble(c.id)) << c.id << " " << c.set;
  }
  // Ids without a double field, and NaN, change nothing.
  for (int id : {0, 1, 2, 27, 36, 39, -5}) {
    EXPECT_FALSE(v.setDouble(id, 0.5)) << id;
    EXPECT_EQ(0.0, v.getDouble(id)) << id;
  }
  const double before = v.getDouble(13);
  // NaN compares false with both limits, so a clamp made of comparisons alone would let it
  // through; it has to be refused separately.
  EXPECT_FALSE(v.setDouble(13, std::nan("")));
  EXPECT_EQ(before, v.getDouble(13));
}

TEST(suVariationParams, integerParametersClampAndSelectors) {
  suVariationParams v;
  struct {
    int id;
    int set;
    int stored;
  } cases[] = {
      {36, 0, 1}, {36, 9, 5}, {38, 3, 3}, {2, 5, 1}, {3, -1, 0}, {24, 1, 1}, {27, 0, 0}, {31, 7, 1},
  };
  for (auto& c : cases) {
    EXPECT_TRUE(v.setIntParam(c.id, c.set));
    EXPECT_EQ(c.stored, v.getIntParam(c.id)) << c.id << " " << c.set;
    // getInt on an integer id reads the same field, with no divisor involved.
    EXPECT_EQ(c.stored, v.getInt(c.id)) << c.id;
  }
  // setInt of an integer id goes to the same clamp.
  EXPECT_TRUE(v.setInt(38, 0));
  EXPECT_EQ(1, v.getIntParam(38));
  // A double id has no integer field.
  EXPECT_FALSE(v.setIntParam(13, 1));
  EXPECT_EQ(0, v.getIntParam(13));
  for (int id = 0; id <= 40; ++id) {
    const bool selector = id == 23 || id == 27 || id == 31 || id == 36 || id == 38;
    EXPECT_EQ(selector, v.isSelector(id)) << id;
  }
  for (int id : kVarIntIds) {
    const bool shape = id == 36 || id == 38;
    EXPECT_EQ(shape ? 1 : 0, v.minIntParam(id)) << id;
    EXPECT_EQ(shape ? 5 : 1, v.maxIntParam(id)) << id;
    EXPECT_EQ(v.minIntParam(id), v.minInt(id)) << id;
    EXPECT_EQ(v.maxIntParam(id), v.maxInt(id)) << id;
  }
  // Id 13 has an integer form up to 127 through maxInt, but no integer field, so the field's
  // maximum is 0.
  EXPECT_EQ(0, v.maxIntParam(13));
}

TEST(suVariationParams, defaultsCentresAndReset) {
  suVariationParams v;
  // id, declared integer default, declared normalised default, after reset
  struct {
    // The three value columns are independent and cannot be derived from one another. Id 7
    // declares 64 and 0.5 but resets to 64 / 127, about 0.504; id 18 declares 127 and 1.0 yet also
    // resets to 64 / 127.
    int id;
    int defInt;
    double defDouble;
    double afterReset;
  } cases[] = {
      {6, 100, 100.0 / 127.0, 100.0 / 127.0}, {17, 100, 100.0 / 127.0, 100.0 / 127.0},
      {37, 100, 100.0 / 127.0, 1.0},          {7, 64, 0.5, 64.0 / 127.0},
      {18, 127, 1.0, 64.0 / 127.0},           {19, 127, 1.0, 64.0 / 127.0},
      {20, 127, 1.0, 64.0 / 127.0},           {12, 2, 2.0, 2.0},
      {29, 40, 0.5, 0.5},                     {33, 40, 0.5, 0.5},
      {4, 0, 0.0, 0.0},                       {11, 0, 0.0, 0.0},
      {13, 0, 0.0, 0.0},                      {35, 0, 0.0, 0.0},
  };
  // Moves the ids off their reset values where 5 allows it; integer ids clamp it to their maximum
  // of 1 or 5.
  for (int id = suVariationParams::kMinId; id <= suVariationParams::kMaxId; ++id) v.setInt(id, 5);
  v.setLabel(qoStr("fast"));
  v.setName(qoStr("kept"));
  v.setTrailingValue(7);
  ASSERT_TRUE(v.reset());
  for (auto& c : cases) {
    EXPECT_EQ(c.defInt, v.defaultInt(c.id)) << c.id;
    EXPECT_DOUBLE_EQ(c.defDouble, v.defaultDouble(c.id)) << c.id;
    EXPECT_DOUBLE_EQ(c.afterReset, v.getDouble(c.id)) << c.id;
  }
  struct {
    int id;
    int defInt;
    // Id 23 shows why both columns are needed: it declares 0 but resets to 1.
    int afterReset;
  } ints[] = {{23, 0, 1}, {27, 1, 1}, {31, 1, 1}, {36, 1, 1}, {38, 1, 1}, {2, 0, 0}, {3, 0, 0}, {24, 0, 0}};
  for (auto& c : ints) {
    EXPECT_EQ(c.defInt, v.defaultInt(c.id)) << c.id;
    EXPECT_EQ(c.afterReset, v.getIntParam(c.id)) << c.id;
  }
  EXPECT_TRUE(v.label() == "normal");
  EXPECT_TRUE(v.name() == "kept");
  EXPECT_EQ(0, v.trailingValue());

  for (int id = 0; id <= 40; ++id) {
    int centre = 0;
    if (id == 11) centre = 8192;
    // Id 4 shares its range with these ids but has centre 0, so the centre cannot be taken from
    // the range.
    for (int c : {5, 21, 22, 25, 26, 28, 30, 32, 34})
      if (id == c) centre = 64;
    EXPECT_EQ(centre, v.centreValue(id)) << id;
  }

  // A new record is a reset one with 13 effect positions, all empty.
  suVariationParams fresh;
  EXPECT_TRUE(fresh.label() == "normal");
  EXPECT_DOUBLE_EQ(1.0, fresh.getDouble(37));
  EXPECT_EQ(13, fresh.effects().count());
  EXPECT_FALSE(fresh.effects().hasAny());
}

TEST(suVariationParams, pitchOffsetControlsAndScaledFades) {
  suVariationParams v;
  v.setDouble(11, 0.5);
  // The offset is id 11 times id 12: 0.5 * 2.0, the reset value of id 12, gives 1.0.
  EXPECT_DOUBLE_EQ(1.0, v.pitchOffset());
  v.setDouble(12, 12.0);
  v.setDouble(11, -1.0);
  EXPECT_DOUBLE_EQ(-12.0, v.pitchOffset());

  v.setDouble(8, 0.1);
  v.setDouble(9, 0.2);
  v.setDouble(7, 0.3);
  // Controls 1, 2 and 3 map to ids 8, 9 and 7, not in id order; the three different values would
  // expose a swap.
  EXPECT_EQ(0.1, v.controlValue(1));
  EXPECT_EQ(0.2, v.controlValue(2));
  EXPECT_EQ(0.3, v.controlValue(3));
  EXPECT_EQ(0.0, v.controlValue(0));
  EXPECT_EQ(0.0, v.controlValue(4));

  v.reset();
  // Ids 28 and 32 read as 0.5 + 4 * stored, ids 29 and 33 as 4 * stored, both floored at 0.
  // Setting inverts this and then clamps: 9.0 on id 28 gives 2.125, is stored as 1.0 and reads
  // 4.5.
  EXPECT_DOUBLE_EQ(0.5, v.getScaled(28));
  EXPECT_DOUBLE_EQ(2.0, v.getScaled(29));
  struct {
    int id;
    double x;
    double stored;
    double read;
  } cases[] = {
      {28, 0.5, 0.0, 0.5},  {32, 2.5, 0.5, 2.5},  {29, 2.0, 0.5, 2.0}, {33, 1.0, 0.25, 1.0},
      {28, 9.0, 1.0, 4.5},  // clamped to 1 by the id's range
      {32, -4.0, -1.0, 0.0},  // stored -1 reads -3.5, never below 0
      {29, -4.0, -1.0, 0.0},
  };
  for (auto& c : cases) {
    EXPECT_TRUE(v.setScaled(c.id, c.x));
    EXPECT_DOUBLE_EQ(c.stored, v.getDouble(c.id)) << c.id << " " << c.x;
    EXPECT_DOUBLE_EQ(c.read, v.getScaled(c.id)) << c.id << " " << c.x;
  }
  const double before = v.getDouble(30);
  // Id 30 is a double id without a scaled form, so the call is refused and the stored value stays.
  EXPECT_FALSE(v.setScaled(30, 1.0));
  EXPECT_EQ(before, v.getDouble(30));
  EXPECT_EQ(0.0, v.getScaled(30));
}

// copyFrom takes every field and a unit of its own for each of the other's.
TEST(suVariationParams, copyFromCopiesFieldsAndClonesEffects) {
  suFxCatalog catalog;
  ASSERT_TRUE(catalog.build());
  suVariationParams source;
  source.setName(qoStr("lead"));
  source.setLabel(qoStr("soft"));
  source.setTrailingValue(3);
  source.setInt(11, -8191);
  source.setDouble(13, 0.25);
  source.setIntParam(36, 4);
  suFx* unit = createEffect(catalog.findByLongName(qoStr("Delay")), 2, false, true);
  ASSERT_NE(nullptr, unit);
  ASSERT_EQ(nullptr, source.effects().set(2, unit));

  suVariationParams copy;
  // The source still has id 12 at its reset value, so reading 2.0 later proves that the copy
  // overwrites this 9.0.
  copy.setDouble(12, 9.0);
  ASSERT_TRUE(copy.copyFrom(source));
  EXPECT_TRUE(copy.name() == "lead");
  EXPECT_TRUE(copy.label() == "soft");
  EXPECT_EQ(3, copy.trailingValue());
  EXPECT_EQ(-8191, copy.getInt(11));
  EXPECT_EQ(0.25, copy.getDouble(13));
  EXPECT_EQ(4, copy.getIntParam(36));
  EXPECT_EQ(2.0, copy.getDouble(12));
  EXPECT_EQ(13, copy.effects().count());
  suFx* copied = copy.effects().get(2);
  ASSERT_NE(nullptr, copied);
  // A different pointer with the same descriptor name means the unit was cloned, not shared
  // between the two records.
  EXPECT_NE(unit, copied);
  EXPECT_TRUE(copied->descriptor.longName == unit->descriptor.longName);
  EXPECT_EQ(nullptr, copy.effects().get(1));
  // The source keeps its own unit.
  EXPECT_EQ(unit, source.effects().get(2));
}
