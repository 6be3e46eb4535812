#include "qocPrintLayout.h"

qocPrintLayout::qocPrintLayout() {}

qocPrintLayout::~qocPrintLayout() {}

bool qocPrintLayout::reset() {
  // No setting is held yet, so a new score's layout is the empty one.
  return true;
}
