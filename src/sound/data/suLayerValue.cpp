/*
 * Holds one editable band value and keeps its fields in range by sending changes through limiting
 * setters. Copies and computed values take the same path, so they obey the same limits, while
 * makeNode turns the result into a separate partial record.
 */
#include "suLayerValue.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suPartialDesc.h"

namespace {

constexpr double kMinHz = 0.5;
constexpr double kMaxHz = 20000.0;
constexpr int32_t kMaxOffset = 100;

}  // namespace

suLayerValue::suLayerValue() : scaled(0) {}

suLayerValue::~suLayerValue() {}

// A field that is not finite in other keeps this object's earlier value, because the setter
// ignores it.
bool suLayerValue::copyFrom(const suBandItem& other) {
  if (&other == this) return true;
  enabled = other.enabled;
  setFrequency(other.frequency);
  setLevel(other.level);
  setOffset(other.curve);
  label = other.label;
  return true;
}

suLayerValue* suLayerValue::clone() const {
  suLayerValue* copy = new (std::nothrow) suLayerValue();
  if (!copy) {
    traceLog("E:%s:%d\n", "suLayerValue", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  // copyFrom leaves this flag alone, so it is carried over separately.
  copy->scaled = scaled;
  return copy;
}

bool suLayerValue::setFrequency(double hz) {
  if (!std::isfinite(hz)) return true;
  frequency = hz < kMinHz ? kMinHz : (hz > kMaxHz ? kMaxHz : hz);
  return true;
}

bool suLayerValue::setLevel(double x) {
  if (!std::isfinite(x)) return true;
  level = x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
  return true;
}

double suLayerValue::levelFor(double factor) const { return scaled ? level * factor : level; }

bool suLayerValue::setOffset(int32_t n) {
  // Limited before narrowing: 300 becomes 100, where a bare cast to int8 would wrap to 44.
  curve = int8_t(n < -kMaxOffset ? -kMaxOffset : (n > kMaxOffset ? kMaxOffset : n));
  return true;
}

bool suLayerValue::setLevelFromRatio(double a, double b, double c) {
  // Caught first, since log10 has no finite result for 1 - a at zero or below. With a = 0.9, b =
  // -40 and c = 20 the level becomes -1 x 20 / -40 = 0.5.
  if (a >= 1.0) return setLevel(1.0);
  // A zero b has no quotient; the full level is what the editor shows then.
  if (b == 0.0) return setLevel(1.0);
  return setLevel(std::log10(1.0 - a) * c / b);
}

bool suLayerValue::setFrequencyProduct(double a, double b) { return setFrequency(a * b); }

double suLayerValue::frequencyRatio(double x) const { return x == 0.0 ? 0.0 : frequency / x; }

suPartialDesc* suLayerValue::makeNode(double x) const {
  suPartialDesc* desc = new (std::nothrow) suPartialDesc();
  if (!desc) {
    traceLog("E:%s:%d\n", "suLayerValue", __LINE__);
    return nullptr;
  }
  desc->enabled = enabled;
  desc->frequency = x;
  // With frequency 880 and x = 440 the factor is 2, so base times factor gives the frequency back.
  desc->factor = frequencyRatio(x);
  desc->level = level;
  desc->auxValue = curve;
  desc->label = label;
  return desc;
}
