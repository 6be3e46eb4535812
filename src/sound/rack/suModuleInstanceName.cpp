/*
 * Leaves "GS" unchanged for instance 1 and makes "GS '3" for instance 3.
 */
#include "suModuleInstanceName.h"

qoStr moduleInstanceName(qoStr baseName, int instance) {
  if (instance <= 1) return baseName;
  return strFormat("%s '%d", baseName.text(), instance);
}
