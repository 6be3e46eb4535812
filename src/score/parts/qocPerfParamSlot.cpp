/*
 * Starts a slot at zero and copies slots field by field through copyFrom, since copy construction
 * and assignment are deleted.
 */
#include "qocPerfParamSlot.h"

qocPerfParamSlot::qocPerfParamSlot()
    : number(0), minimum(0), maximum(0), workValue1(0), workValue2(0), workFlag(0) {}

qocPerfParamSlot::~qocPerfParamSlot() {}

bool qocPerfParamSlot::copyFrom(const qocPerfParamSlot& other) {
  number = other.number;
  name = other.name;
  minimum = other.minimum;
  maximum = other.maximum;
  workValue1 = other.workValue1;
  workValue2 = other.workValue2;
  workFlag = other.workFlag;
  return true;
}
