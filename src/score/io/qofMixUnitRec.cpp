/*
 * Zeroes all fourteen numbers first, then sets two to 64.
 */
#include "qofMixUnitRec.h"

qofMixUnitRec::qofMixUnitRec() : unitKind(0), numbers(), firstFlag(0), secondFlag(0) {
  numbers[4] = 64;
  numbers[7] = 64;
}

qofMixUnitRec::~qofMixUnitRec() {}
