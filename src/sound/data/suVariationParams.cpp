/*
 * Stores numbered parameters in two arrays indexed directly by id, one for doubles and one for
 * integers. The id switches decide which array an id belongs to, and the accessors ask them before
 * touching a field, so an unknown id never reaches the arrays. Integer access to a double
 * parameter is converted by the divisor of its form and then takes the same clamped path as
 * setDouble. The effect set is separate: reset leaves it alone, while copyFrom carries it over.
 */
#include "suVariationParams.h"

#include <algorithm>
#include <cmath>

#include "suFxSet.h"
#include "suSoundUiUtil.h"

namespace {

// One row of the declared forms of a double parameter.
struct varForm {
  // The integer limits are what minInt and maxInt report; the double limits are what setDouble
  // enforces. divisor leads from the integer form to the stored one: 32 in a form with divisor 64
  // would be stored as 0.5.
  int minInt;
  int maxInt;
  double divisor;
  double minDouble;
  double maxDouble;
};

const varForm kVarSigned63 = {-63, 63, 63.0, -1.0, 1.0};
const varForm kVarUnit127 = {0, 127, 127.0, 0.0, 1.0};
// The integers span just the upper half of the stored range; negative values come in through the
// double setters.
const varForm kVarSigned127 = {0, 127, 127.0, -1.0, 1.0};
const varForm kVarBend = {-8191, 8191, 8192.0, -1.0, 1.0};
// Divisor 1 keeps the value unscaled, so 2 is stored as 2.0.
const varForm kVarRange = {0, 64, 1.0, 0.0, 64.0};

// Null for the ids stored as integers and for unknown ids.
const varForm* varFormOf(int id) {
  // An id listed here must not appear in varIsIntId: setInt and getInt ask this switch first and
  // would never reach the integer field.
  switch (id) {
  case 4: case 5: case 21: case 22: case 25: case 26:
  case 28: case 30: case 32: case 34:
    return &kVarSigned63;
  case 6: case 7: case 8: case 9: case 10:
  case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20:
  case 35: case 37:
    return &kVarUnit127;
  case 29: case 33:
    return &kVarSigned127;
  case 11:
    return &kVarBend;
  case 12:
    return &kVarRange;
  default:
    return nullptr;
  }
}

bool varIsIntId(int id) {
  switch (id) {
  case 2: case 3: case 23: case 24: case 27: case 31: case 36: case 38:
    return true;
  default:
    return false;
  }
}

} // namespace

suVariationParams::suVariationParams() : m_effects(std::make_unique<suFxSet>()) {
  // Sized once here, since reset does not touch the effect set.
  m_effects->resize(kFxPositions);
  reset();
}

suVariationParams::~suVariationParams() = default;

bool suVariationParams::reset() {
  // Both arrays are cleared over their full length, including the slots that belong to the other
  // kind of id; the lines below then set the values that are not zero.
  std::fill(m_doubles, m_doubles + kMaxId + 1, 0.0);
  std::fill(m_ints, m_ints + kMaxId + 1, 0);
  // Written as a fraction of 127 so that getInt gives back exactly 100.
  m_doubles[6] = 100.0 / 127.0;
  m_doubles[17] = 100.0 / 127.0;
  m_doubles[37] = 1.0;
  m_doubles[7] = 64.0 / 127.0;
  m_doubles[18] = 64.0 / 127.0;
  m_doubles[19] = 64.0 / 127.0;
  m_doubles[20] = 64.0 / 127.0;
  m_doubles[12] = 2.0;
  m_doubles[29] = 0.5;
  m_doubles[33] = 0.5;
  m_ints[23] = 1;
  m_ints[27] = 1;
  m_ints[31] = 1;
  // Ids 36 and 38 start at 1 because their range is 1 to 5; the 0 from the fill would lie outside
  // it.
  m_ints[36] = 1;
  m_ints[38] = 1;
  m_label = "normal";
  m_trailing = 0;
  return true;
}

bool suVariationParams::copyFrom(const suVariationParams& other) {
  if (&other == this) return true;
  m_name = other.m_name;
  std::copy(other.m_doubles, other.m_doubles + kMaxId + 1, m_doubles);
  std::copy(other.m_ints, other.m_ints + kMaxId + 1, m_ints);
  m_label = other.m_label;
  m_trailing = other.m_trailing;
  // Units the copy replaces leave through copyEffectSet, which retires
  // them through their workstation; resizing is needed only when this set
  // is too short to take every position.
  if (m_effects->count() < other.m_effects->count()) m_effects->resize(other.m_effects->count());
  m_effects->setName(other.m_effects->name());
  return copyEffectSet(*m_effects, *other.m_effects);
}

bool suVariationParams::setName(const qoStr& text) {
  m_name = text;
  return true;
}

bool suVariationParams::setLabel(const qoStr& text) {
  m_label = text;
  return true;
}

bool suVariationParams::setTrailingValue(int v) {
  m_trailing = v;
  return true;
}

int suVariationParams::centreValue(int id) const {
  switch (id) {
  case 5: case 21: case 22: case 25: case 26: case 28: case 30: case 32: case 34:
    return 64;
  case 11:
    return 8192;
  default:
    return 0;
  }
}

int suVariationParams::defaultInt(int id) const {
  switch (id) {
  case 6: case 17: case 37: return 100;
  case 7: return 64;
  case 18: case 19: case 20: return 127;
  case 12: return 2;
  case 29: case 33: return 40;
  case 27: case 31: case 36: case 38: return 1;
  default: return 0;
  }
}

int suVariationParams::minInt(int id) const {
  if (const varForm* form = varFormOf(id)) return form->minInt;
  // An id of neither kind ends up here too and gets 0 as both limits.
  return minIntParam(id);
}

int suVariationParams::maxInt(int id) const {
  if (const varForm* form = varFormOf(id)) return form->maxInt;
  return maxIntParam(id);
}

bool suVariationParams::setInt(int id, int v) {
  // v is not checked against minInt and maxInt; the clamp works on the quotient. For id 5, 100 /
  // 63 is about 1.59, is stored as 1.0 and reads back as 63.
  if (const varForm* form = varFormOf(id)) return setDouble(id, v / form->divisor);
  return setIntParam(id, v);
}

int suVariationParams::getInt(int id) const {
  // Rounded half away from zero: truncating x + 0.5 toward zero would read
  // -8191 of id 11 back as -8190.
  if (const varForm* form = varFormOf(id)) return static_cast<int>(std::round(m_doubles[id] * form->divisor));
  return getIntParam(id);
}

double suVariationParams::defaultDouble(int id) const {
  switch (id) {
  case 6: case 17: case 37: return 100.0 / 127.0;
  case 7: return 0.5;
  case 18: case 19: case 20: return 1.0;
  case 12: return 2.0;
  case 29: case 33: return 0.5;
  default: return 0.0;
  }
}

double suVariationParams::minDouble(int id) const {
  const varForm* form = varFormOf(id);
  return form ? form->minDouble : 0.0;
}

double suVariationParams::maxDouble(int id) const {
  const varForm* form = varFormOf(id);
  return form ? form->maxDouble : 0.0;
}

bool suVariationParams::setDouble(int id, double v) {
  const varForm* form = varFormOf(id);
  // NaN has to be caught before the clamp: its comparisons are all false, so it would pass through
  // and be stored. Infinities need no test, as they clamp to a limit.
  if (!form || std::isnan(v)) return false;
  m_doubles[id] = std::clamp(v, form->minDouble, form->maxDouble);
  return true;
}

double suVariationParams::getDouble(int id) const {
  return varFormOf(id) ? m_doubles[id] : 0.0;
}

bool suVariationParams::isSelector(int id) const {
  return id == 23 || id == 27 || id == 31 || id == 36 || id == 38;
}

int suVariationParams::minIntParam(int id) const {
  return (id == 36 || id == 38) ? 1 : 0;
}

int suVariationParams::maxIntParam(int id) const {
  if (id == 36 || id == 38) return 5;
  return varIsIntId(id) ? 1 : 0;
}

bool suVariationParams::setIntParam(int id, int v) {
  if (!varIsIntId(id)) return false;
  // Out-of-range values are pulled in, not refused: for id 36, 0 becomes 1 and 9 becomes 5, and
  // the answer is still true.
  m_ints[id] = std::clamp(v, minIntParam(id), maxIntParam(id));
  return true;
}

int suVariationParams::getIntParam(int id) const {
  return varIsIntId(id) ? m_ints[id] : 0;
}

double suVariationParams::controlValue(int index) const {
  switch (index) {
  case 1: return m_doubles[8];
  case 2: return m_doubles[9];
  case 3: return m_doubles[7];
  default: return 0.0;
  }
}

double suVariationParams::pitchOffset() const {
  // With the reset range of 2.0, a bend of -0.5 gives -1.0 semitone.
  return m_doubles[12] * m_doubles[11];
}

bool suVariationParams::setScaled(int id, double x) {
  // The clamp in setDouble still applies: 2.5 is stored as 0.5, while anything above 4.5 is stored
  // as 1.0 and reads back as 4.5.
  if (id == 28 || id == 32) return setDouble(id, (x - 0.5) / 4.0);
  if (id == 29 || id == 33) return setDouble(id, x / 4.0);
  return false;
}

double suVariationParams::getScaled(int id) const {
  double value = 0.0;
  if (id == 28 || id == 32)
    value = m_doubles[id] * 4.0 + 0.5;
  else if (id == 29 || id == 33)
    value = m_doubles[id] * 4.0;
  // Ids 28 and 32 may hold negative values: setting 0 stores -0.125, which reads back as 0, and
  // anything lower would come out negative without this floor.
  return std::max(value, 0.0);
}
