/*
 * Stores one bracket's texts, part range and layout results, and gives its widths from its kind.
 * Both constructors start from reset, which is the one place the default values are set. Copies
 * carry the layout results too, so a clone of a shown bracket counts as shown.
 */
#include "qocBracket.h"

#include <new>

#include "qoTrace.h"

qocBracket::qocBracket() {
  reset();
}

qocBracket::qocBracket(qoStr name, qoStr text, int firstPart, int lastPart, int kind,
                       unsigned char joinBarLines) {
  // Needed before the assignments: the abbreviation, shown range and layout fields have no
  // parameter here and would otherwise leave the integers uninitialised.
  reset();
  this->name = name;
  this->text = text;
  this->firstPart = firstPart;
  this->lastPart = lastPart;
  this->kind = kind;
  this->joinBarLines = joinBarLines;
}

qocBracket::~qocBracket() {}

bool qocBracket::reset() {
  kind = 1;
  name.clear();
  text.clear();
  abbreviation.clear();
  joinBarLines = 1;
  firstPart = 0;
  lastPart = 0;
  shownFirst = 0;
  shownLast = 0;
  shown = 0;
  layoutX = 0;
  layoutWidth = 0;
  layoutInner = 0;
  layoutA = 0;
  layoutB = 0;
  return true;
}

bool qocBracket::copyFrom(const qocBracket& other) {
  kind = other.kind;
  name = other.name;
  text = other.text;
  abbreviation = other.abbreviation;
  joinBarLines = other.joinBarLines;
  firstPart = other.firstPart;
  lastPart = other.lastPart;
  shownFirst = other.shownFirst;
  shownLast = other.shownLast;
  shown = other.shown;
  layoutX = other.layoutX;
  layoutWidth = other.layoutWidth;
  layoutInner = other.layoutInner;
  layoutA = other.layoutA;
  layoutB = other.layoutB;
  return true;
}

qocBracket* qocBracket::clone() const {
  qocBracket* copy = new (std::nothrow) qocBracket();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocBracket", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocBracket::innerWidth(int unit) const {
  if (kind == 1) return 2 * unit;
  if (kind == 2) return 3 * unit;
  return 0;
}

// A brace's full width exceeds its inner width by one unit: for a unit of 5 they are 20 and 15.
int qocBracket::width(int unit) const {
  if (kind == 1) return 2 * unit;
  if (kind == 2) return 4 * unit;
  return 0;
}

// The layout coordinates keep their old values, so they mean something only while shown is set.
bool qocBracket::clearShown() {
  shownFirst = 0;
  shownLast = 0;
  shown = 0;
  return true;
}

qoStr qocBracket::label(unsigned char abbreviated) const {
  // An empty abbreviation is returned as it is, with no fallback to the full text.
  return abbreviated ? abbreviation : text;
}
