/*
 * Resolves a part index and a bar index through the current score on every call, keeping no
 * pointer to either between calls.
 */
#include "qocPagePartRef.h"

#include "qocScore.h"

qocPagePartRef::qocPagePartRef() : font(nullptr), partIndex(0), barIndex(0), barWidth(0), valid(1) {}

qocPagePartRef::~qocPagePartRef() {}

qocPart* qocPagePartRef::part() {
  qocScore* score = qocScore::instance();
  return score ? score->getPart(partIndex) : nullptr;
}

qocBar* qocPagePartRef::bar() {
  qocScore* score = qocScore::instance();
  return score ? score->barAt(barIndex) : nullptr;
}
