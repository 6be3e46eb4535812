/*
 * Owns the brackets of a score and places them side by side at the left edge. Insertions pass
 * through insertAt, which keeps null out of the list, so the loops can use the entries untested.
 * Layout works on the brackets marked as shown, so the shown flags and ranges must be set before
 * it runs. It places square brackets first and braces after them, because a brace's position
 * depends on the bracket it meets.
 */
#include "qocBracketList.h"

#include <new>

#include "qocBracket.h"
#include "qoTrace.h"

static int compareBrackets(const void* a, const void* b) {
  // The sorted elements are themselves pointers, so each argument points to a pointer.
  const qocBracket* x = *static_cast<qocBracket* const*>(a);
  const qocBracket* y = *static_cast<qocBracket* const*>(b);
  if (x->firstPart != y->firstPart) return x->firstPart < y->firstPart ? -1 : 1;
  if (x->kind != y->kind) return x->kind < y->kind ? -1 : 1;
  return 0;
}

qocBracketList::qocBracketList() {}

qocBracketList::~qocBracketList() {
  clear();
}

bool qocBracketList::copyFrom(const qocBracketList& other) {
  // Clearing first would delete the source's own brackets if both were the same list.
  if (&other == this) return true;
  clear();
  for (int i = 0; i < other.brackets.count(); ++i) {
    qocBracket* copy = other.brackets.get(i)->clone();
    // A short copy would pass for the whole list.
    if (!copy || !add(copy)) {
      // A bracket that add refused still belongs to this function. The brackets copied before the
      // failure stay in the list.
      delete copy;
      traceLog("E:%s:%d\n", "qocBracketList", 2);
      return false;
    }
  }
  return true;
}

qocBracketList* qocBracketList::clone() const {
  qocBracketList* copy = new (std::nothrow) qocBracketList();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocBracketList", 5);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocBracketList::clear() {
  return ::deleteOwnedItems(brackets);
}

bool qocBracketList::addDefault(int partCount) {
  clear();
  // Part 0 is the conductor part and is left out: 5 parts give the range 1..4.
  qocBracket* bracket = new (std::nothrow) qocBracket("大括弧", "", 1, partCount - 1, 1, 1);
  if (!bracket) {
    traceLog("E:%s:%d\n", "qocBracketList", 1);
    return false;
  }
  if (!add(bracket)) {
    delete bracket;
    return false;
  }
  return true;
}

bool qocBracketList::isCustom(int partCount) const {
  // An empty list counts as custom too, since the default is exactly one bracket. The name and
  // abbreviation are not compared, so changing just those leaves the list default.
  if (brackets.count() != 1) return true;
  const qocBracket* bracket = brackets.get(0);
  return !(bracket->kind == 1 && bracket->joinBarLines && bracket->text.length() == 0 &&
           bracket->firstPart == 1 && bracket->lastPart == partCount - 1);
}

bool qocBracketList::clearLayout() {
  for (int i = 0; i < brackets.count(); ++i) brackets.get(i)->clearShown();
  return true;
}

qocBracket* qocBracketList::add(qocBracket* bracket) {
  return insertAt(brackets.count(), bracket);
}

// Ownership passes to the list on success only; after a null result the caller still has to delete
// the bracket. An index outside the list is moved to the nearest end.
qocBracket* qocBracketList::insertAt(int index, qocBracket* bracket) {
  // Every user of the list reads its brackets without a null test.
  if (!bracket) {
    traceLog("E:%s:%d\n", "qocBracketList", 3);
    return nullptr;
  }
  if (index < 0) index = 0;
  if (index > brackets.count()) index = brackets.count();
  if (!brackets.insert(index, bracket)) {
    traceLog("E:%s:%d\n", "qocBracketList", 4);
    return nullptr;
  }
  return bracket;
}

qocBracket* qocBracketList::at(int index) const {
  if (index < 0 || index >= brackets.count()) return nullptr;
  return brackets.get(index);
}

bool qocBracketList::removeAt(int index) {
  if (index < 0 || index >= brackets.count()) return false;
  // The bracket is destroyed here, so pointers to it obtained from at or add become invalid.
  delete brackets.removeAt(index);
  return true;
}

int qocBracketList::indexOf(const qocBracket* bracket) const {
  for (int i = 0; i < brackets.count(); ++i) {
    if (brackets.get(i) == bracket) return i;
  }
  return -1;
}

bool qocBracketList::sort() {
  brackets.sort(compareBrackets);
  return true;
}

int qocBracketList::layout(int unit) {
  // The result is at least one unit, even when nothing is shown.
  int result = unit;
  for (int i = 0; i < brackets.count(); ++i) {
    qocBracket* bracket = brackets.get(i);
    if (!bracket->shown || bracket->kind != 1) continue;
    bracket->layoutX = 0;
    bracket->layoutWidth = bracket->width(unit);
    if (bracket->layoutWidth > result) result = bracket->layoutWidth;
  }
  for (int i = 0; i < brackets.count(); ++i) {
    qocBracket* brace = brackets.get(i);
    if (!brace->shown || brace->kind != 2) continue;
    brace->layoutWidth = brace->width(unit);
    brace->layoutInner = brace->innerWidth(unit);
    int needed = brace->layoutWidth;
    // A brace inside a square bracket stands left of it.
    qocBracket* outer = enclosingBracket(brace->shownFirst, brace->shownLast);
    if (outer) {
      // Reads the outer bracket's values from the first loop. With a unit of 5 the outer bracket
      // has x 0 and width 10, so the brace goes to x -10 and needs 20 + 10 = 30.
      brace->layoutX = outer->layoutX - outer->layoutWidth;
      needed += outer->layoutWidth;
    } else {
      brace->layoutX = 0;
    }
    if (needed > result) result = needed;
  }
  return result;
}

qocBracket* qocBracketList::enclosingBracket(int first, int last) const {
  for (int i = 0; i < brackets.count(); ++i) {
    qocBracket* bracket = brackets.get(i);
    if (!bracket->shown || bracket->kind != 1) continue;
    // Any overlap counts, not just full enclosure: a brace over 2..5 meets a bracket over 4..8.
    // The first match in list order wins, so the order of the brackets can change the result.
    if (bracket->shownFirst <= last && first <= bracket->shownLast) return bracket;
  }
  return nullptr;
}
