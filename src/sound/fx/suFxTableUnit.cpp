/*
 * Implements the parameter interface of an effect from a table indexed by parameter id. Reads and
 * writes find their storage through knobSlot for doubles and byteSlot for switches, which hide
 * that power and the gains live in the base's fields and the rest in arrays. Knob values coming in
 * as numbers are limited by setValueWithin, and control positions are clamped before conversion.
 * Of the setters here only setControl calls applyParams; after the others the caller has to do so.
 */
#include "suFxTableUnit.h"

#include <cmath>

#include "qoStr.h"
#include "qoValueText.h"
#include "suParamValue.h"

namespace {

// Stands in for an id without a row. Its empty name, kind none and zero ranges let callers use row
// without checking the id first.
const suFxParamRow kTableUnitNoRow = {"", suFx::kKindNone, 0, 0, false, 0.0, 0.0, 0.0, 0, nullptr, 0};

int tableUnitClamped(int c, int lo, int hi) {
  if (c < lo) return lo;
  return c > hi ? hi : c;
}

}  // namespace

// The table is kept by pointer, so it must outlive the unit, and it needs an entry at index 0
// because the loop reads one. The limits are copied into the object, which allows them to differ
// from the table later. Values start at zero, not at their defaults.
suFxTableUnit::suFxTableUnit(const suFxParamRow* rows, int lastId) : m_rows(rows), m_lastId(lastId) {
  // Keeps every id that passes the m_lastId checks inside the fixed arrays.
  if (m_lastId >= kMaxIds) m_lastId = kMaxIds - 1;
  for (int id = 0; id < kMaxIds; ++id) {
    minValue[id] = id <= m_lastId ? m_rows[id].min : 0.0;
    maxValue[id] = id <= m_lastId ? m_rows[id].max : 0.0;
    knob[id] = 0.0;
    byteParam[id] = 0;
  }
  onOff.append(0, qoStr("OFF"));
  onOff.append(1, qoStr("ON"));
}

suFxTableUnit::~suFxTableUnit() {}

const suFxParamRow& suFxTableUnit::row(int id) const {
  return (id >= 1 && id <= m_lastId) ? m_rows[id] : kTableUnitNoRow;
}

// Null for anything that is not a knob, which the callers use as their test. The gains have their
// own fields, so their entries in knob go unused.
double* suFxTableUnit::knobSlot(int id) {
  if (!isKnob(id)) return nullptr;
  if (id == kIdInputGain) return &inputGain;
  if (id == kIdOutputGain) return &outputGain;
  return &knob[id];
}

unsigned char* suFxTableUnit::byteSlot(int id) {
  if (!isByte(id)) return nullptr;
  return id == kIdPower ? &power : &byteParam[id];
}

unsigned char suFxTableUnit::byteValue(int id) const {
  // The cast lets const readers share the slot lookup; the pointer is only read through.
  const unsigned char* slot = const_cast<suFxTableUnit*>(this)->byteSlot(id);
  return slot ? *slot : 0;
}

double suFxTableUnit::value(int id) const {
  const double* slot = const_cast<suFxTableUnit*>(this)->knobSlot(id);
  return slot ? *slot : 0.0;
}

// Limits v to the parameter's range with both ends multiplied by span: -12 to 12 with a span of 2
// accepts -24 to 24.
bool suFxTableUnit::setValueWithin(int id, double v, double span) {
  double* slot = knobSlot(id);
  if (!slot) return false;
  // Tested first because every comparison with NaN is false, so it would slip past both limits and
  // be stored.
  if (std::isnan(v)) {
    v = row(id).def;
  } else if (v < minValue[id] * span) {
    v = minValue[id] * span;
  } else if (v > maxValue[id] * span) {
    v = maxValue[id] * span;
  }
  *slot = v;
  return true;
}

bool suFxTableUnit::setValue(int id, double v) { return setValueWithin(id, v, 1.0); }

// Writes each knob back through setValue, which pulls values that setStored accepted over a wider
// span into the normal range.
bool suFxTableUnit::limitAll() {
  for (int id = 1; id <= m_lastId; ++id) {
    if (isKnob(id)) setValue(id, value(id));
  }
  return true;
}

// A factor of 1 holds stored values to the same range as values set directly.
double suFxTableUnit::storedSpan(int) const { return 1.0; }

int suFxTableUnit::idOfStored(int storedId) const {
  // Without this, 0 would match the first row whose storedId is 0.
  if (storedId == 0) return 0;
  for (int id = 1; id <= m_lastId; ++id) {
    if (m_rows[id].storedId == storedId) return id;
  }
  return 0;
}

int suFxTableUnit::paramKind(int id) const { return row(id).kind; }

suFxChoiceList* suFxTableUnit::choiceLabels(int id) {
  return row(id).kind == kKindSwitch ? &onOff : nullptr;
}

// The role numbers from power to output gain are also the parameter ids, so the role is answered
// unchanged.
int suFxTableUnit::paramForRole(int role) const {
  return (role >= kRolePower && role <= kRoleOutputGain) ? role : 0;
}

qoStr suFxTableUnit::paramName(int id) const { return qoStr(row(id).name); }

int suFxTableUnit::controlMin(int id) const { return row(id).controlMin; }

int suFxTableUnit::controlMax(int id) const { return row(id).controlMax; }

bool suFxTableUnit::resetParam(int id) {
  if (unsigned char* b = byteSlot(id)) {
    *b = (unsigned char)defaultControl(id);
    return true;
  }
  if (double* k = knobSlot(id)) {
    *k = defaultValue(id);
    return true;
  }
  return false;
}

// Knob defaults are converted over the table's range, whereas control uses the limits held in the
// object.
int suFxTableUnit::defaultControl(int id) const {
  const suFxParamRow& r = row(id);
  if (isByte(id)) return (int)r.def;
  if (!isKnob(id)) return 0;
  return r.bipolar ? toBipolarControl(r.def, r.min, r.max) : toControl(r.def, r.min, r.max);
}

double suFxTableUnit::defaultValue(int id) const { return row(id).def; }

// Answers true even when the id is no switch and nothing was stored.
bool suFxTableUnit::setSwitch(int id, int c) {
  if (unsigned char* b = byteSlot(id)) *b = (unsigned char)tableUnitClamped(c, controlMin(id), controlMax(id));
  return true;
}

int suFxTableUnit::switchValue(int id) const { return byteValue(id); }

// An unknown id has the range 0 to 0 and no slot, so nothing is stored, yet applyParams still runs
// and gives the answer.
bool suFxTableUnit::setControl(int id, int c) {
  c = tableUnitClamped(c, controlMin(id), controlMax(id));
  if (isByte(id)) {
    setSwitch(id, c);
  } else if (double* k = knobSlot(id)) {
    const suFxParamRow& r = row(id);
    *k = r.bipolar ? fromBipolarControl(c, minValue[id], maxValue[id])
                   : fromControl(c, minValue[id], maxValue[id]);
  }
  return applyParams();
}

int suFxTableUnit::control(int id) const {
  if (isByte(id)) return byteValue(id);
  if (!isKnob(id)) return 0;
  return row(id).bipolar ? toBipolarControl(value(id), minValue[id], maxValue[id])
                         : toControl(value(id), minValue[id], maxValue[id]);
}

bool suFxTableUnit::hasValueText(int id) const { return isKnob(id); }

qoStr suFxTableUnit::valueText(int id) const {
  if (isByte(id)) {
    suFxChoiceList* labels = const_cast<suFxTableUnit*>(this)->choiceLabels(id);
    if (!labels) return qoStr("");
    // A value without a matching label shows as empty text.
    suFxChoiceEntry* entry = labels->findKey(byteValue(id));
    return entry ? entry->text : qoStr("");
  }
  if (!isKnob(id)) return qoStr("");
  const suFxParamRow& r = row(id);
  if (r.text == suFxParamRow::kTextGain) return gainText(value(id));
  if (r.text == suFxParamRow::kTextFrequency) return frequencyText(value(id));
  // The format receives a single double, so a row's format must hold exactly one floating-point
  // conversion.
  if (r.format) return strFormat(r.format, value(id));
  return qoStr("");
}

bool suFxTableUnit::capabilityFlag() const { return true; }

// If the id is neither a switch nor a knob, v is left as it came in and the answer is still true.
bool suFxTableUnit::getStored(int storedId, suParamValue& v) const {
  const int id = idOfStored(storedId);
  if (isByte(id)) {
    v.setByte(byteValue(id));
  } else if (isKnob(id)) {
    v.setDouble(value(id));
  }
  return true;
}

// Switch bytes are clamped to the control range, so 200 for a 0 to 1 switch becomes 1. Knobs may
// use the wider storedSpan, which leaves room for a later conversion before limitAll.
bool suFxTableUnit::setStored(int storedId, const suParamValue& v) {
  const int id = idOfStored(storedId);
  if (unsigned char* b = byteSlot(id)) {
    *b = (unsigned char)tableUnitClamped(v.getByte(), controlMin(id), controlMax(id));
  } else if (isKnob(id)) {
    setValueWithin(id, v.getDouble(), storedSpan(id));
  }
  return true;
}
