#include "suWsParams.h"

suWsParams::suWsParams() : outputLevel(1.0) {}

suWsParams::~suWsParams() {}

bool suWsParams::reset() {
  outputLevel = 1.0;
  return true;
}

bool suWsParams::copyFrom(const suWsParams* other) {
  if (!other) return false;
  outputLevel = other->outputLevel;
  return true;
}

int suWsParams::intValue(int) const { return 0; }

int suWsParams::intMin(int) const { return 0; }

int suWsParams::intMax(int) const { return 0; }

bool suWsParams::setIntValue(int id, int value) {
  // Limited as every holder does; there is nowhere to keep it.
  if (value < intMin(id)) value = intMin(id);
  if (value > intMax(id)) value = intMax(id);
  (void)value;
  return true;
}

int suWsParams::paramKind(int) const { return 0; }

double suWsParams::minValue(int) const { return 0.0; }

double suWsParams::maxValue(int id) const { return id == outputLevelId ? 1.0 : 0.0; }

double suWsParams::scaleMax(int id) const { return id == outputLevelId ? 1.27 : 0.0; }

bool suWsParams::setValue(int id, double value) {
  const double lo = minValue(id);
  const double hi = maxValue(id);
  // A value that is no number would silence or blow up the output: it
  // counts as below the range.
  if (!(value >= lo)) value = lo;
  if (value > hi) value = hi;
  if (id == outputLevelId) outputLevel = value;
  return true;
}

double suWsParams::value(int id) const { return id == outputLevelId ? outputLevel : 0.0; }
