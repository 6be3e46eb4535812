/*
 * Carries the settings of one drawing and answers questions about its part and bars. Bars and
 * parts are not kept but looked up in the current score at each call, so the answers follow the
 * score as it is then. With no score the lookups give null, and the position methods fall back to
 * plain numbers.
 */
#include "qocDrawParams.h"

#include "qocBar.h"
#include "qocScore.h"

static qocBar* scoreBar(int index) {
  qocScore* score = qocScore::instance();
  return score ? score->barAt(index) : nullptr;
}

qocDrawParams::qocDrawParams()
    : font(nullptr),
      data(nullptr),
      x0(0),
      y0(0),
      width(0),
      height(0),
      partNumber(0),
      firstBar(0),
      lastBar(0),
      results{},
      resultFlags{},
      startFraction(0),
      endFraction(0),
      overrideFlag(0),
      overrideA(0),
      overrideB(0),
      textFlag(0) {}

qocDrawParams::~qocDrawParams() {}

bool qocDrawParams::set(qocDrawFontBase* font, qocDrawData* data, int x0, int y0, int width,
                        int height, int partNumber, int firstBar, int lastBar) {
  // Both ends are tested on their own before anything is stored: a range 4 to 9 whose bar 4 has
  // kind 1 and bar 9 kind 2 is kept as 5 to 8. Results and override fields are left untouched.
  qocBar* first = scoreBar(firstBar);
  if (first && first->kind == 1) ++firstBar;
  qocBar* last = scoreBar(lastBar);
  if (last && last->kind == 2) --lastBar;
  this->font = font;
  this->data = data;
  this->x0 = x0;
  this->y0 = y0;
  this->width = width;
  this->height = height;
  this->partNumber = partNumber;
  this->firstBar = firstBar;
  this->lastBar = lastBar;
  return true;
}

bool qocDrawParams::setOverride(unsigned char a, unsigned char b) {
  overrideFlag = 1;
  overrideA = a;
  overrideB = b;
  return true;
}

bool qocDrawParams::clearOverride() {
  overrideFlag = 0;
  return true;
}

qocPart* qocDrawParams::part() {
  qocScore* score = qocScore::instance();
  return score ? score->getPart(partNumber) : nullptr;
}

int qocDrawParams::barX(int bar) {
  qocBar* b = scoreBar(bar);
  return b ? b->layoutXStart : 0;
}

int qocDrawParams::barRight(int bar) {
  qocBar* b = scoreBar(bar);
  return b ? b->layoutXEnd : 0;
}

int qocDrawParams::barTick(int bar, int offset) {
  qocBar* b = scoreBar(bar);
  // A bar starting at 1920 with offset 240 gives 2160; without the bar the answer is 240.
  return b ? b->start + offset : offset;
}

int qocDrawParams::barEndTick(int bar) {
  qocBar* b = scoreBar(bar);
  return b ? b->end : 0;
}
