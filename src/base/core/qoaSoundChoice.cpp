/*
 * A sound choice starts, and starts over after reset, naming nothing.
 */
#include "qoaSoundChoice.h"

qoaSoundChoice::qoaSoundChoice() : kind(0) {}

qoaSoundChoice::~qoaSoundChoice() {}

bool qoaSoundChoice::reset() {
  kind = 0;
  moduleName.clear();
  return true;
}
