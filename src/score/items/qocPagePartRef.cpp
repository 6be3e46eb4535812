/*
 * Resolves a part and a bar from stored indices through the score singleton at each call, so no
 * pointer to either is kept between calls. The bar lookups feed the cached width and the bar-line
 * margins.
 */
#include "qocPagePartRef.h"

#include "qocBar.h"
#include "qocDrawFontBase.h"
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

bool qocPagePartRef::refreshBarWidth() {
  qocBar* b = bar();
  barWidth = b ? b->layoutWidth : 0;
  return true;
}

bool qocPagePartRef::barLineMargins(int& left, int& right) {
  left = 0;
  right = 0;
  qocBar* b = bar();
  if (!b) return false;
  // Without a font the unit is 0, so both margins come out 0 although the call still succeeds.
  int u = font ? font->unitWidth() : 0;
  if (b->leftBarLine == 3) left = 3 * u;
  else if (b->leftBarLine == 5) left = 2 * u;
  qocScore* score = qocScore::instance();
  qocBar* next = score ? score->barAt(barIndex + 1) : nullptr;
  if (next && next->leftBarLine == 1) right = u;
  // This must follow the next bar's test, as it overrides it: with u 4, a next bar of kind 1 gives
  // 4, then an own right kind of 6 makes it 8.
  switch (b->rightBarLine) {
    case 1: right = u; break;
    case 2:
    case 6: right = 2 * u; break;
    case 4: right = 3 * u; break;
  }
  return true;
}
