// The score's bar list: numbering, measuring, inserting and deleting bars,
// sections, and the arithmetic on positions (position units, see qocBar.h).
#include "qocScore.h"

#include <climits>
#include <new>

#include "qoStr.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScoreHost.h"

// Our own check numbers: more bars than the list can count (1309); bars
// whose records or contents could not all be made (1310).
static const int kTooManyBars = 1309;
static const int kBarsNotMade = 1310;
static const int kMaxBarCount = INT_MAX;

// The counted bars and the end of a section whose head stands at index.
static bool insertSectionBars(qocScore& score, int index, int length, int count) {
  for (int i = 1; i <= count; ++i) score.insertBars(index + i, 1, 0, length);
  score.insertBars(index + count + 1, 1, 2, 1);
  return true;
}

// Lower bound first, then upper: an empty list gives -1.
static int clampBarIndex(int index, int count) {
  if (index < 0) index = 0;
  if (index > count - 1) index = count - 1;
  return index;
}

qocBar* qocScore::getBar(int index) {
  if (index < 0 || index >= bars.count()) return nullptr;
  return bars.get(index);
}

int qocScore::barDisplayNumber(int index) {
  qocBar* bar = getBar(index);
  return bar ? bar->displayNumber : 0;
}

bool qocScore::renumberBars() {
  int position = 0;
  int number = 1;
  for (int i = 0; i < bars.count(); ++i) {
    qocBar* bar = bars.get(i);
    bar->start = position;
    bar->end = position + bar->length;
    if (bar->kind == 0) {
      bar->displayNumber = number++;
      position = bar->end;
    } else {
      // Heads and ends overlap the next counted bar on the axis.
      bar->displayNumber = 0;
    }
  }
  return true;
}

int qocScore::barRangeLength(int first, int last) {
  first = clampBarIndex(first, bars.count());
  last = clampBarIndex(last, bars.count());
  int sum = 0;
  for (int i = first < 0 ? 0 : first; i <= last; ++i) sum += bars.get(i)->countedLength();
  return sum;
}

int qocScore::positionDistance(int barA, int barB, int positionA, int positionB) {
  barA = clampBarIndex(barA, bars.count());
  barB = clampBarIndex(barB, bars.count());
  if (barA == barB) return positionB - positionA;
  // The rest of bar A counts whatever its kind.
  int distance = bars.get(barA)->length - positionA + positionB;
  for (int i = barA + 1; i < barB; ++i) distance += bars.get(i)->countedLength();
  return distance;
}

bool qocScore::advancePosition(int* outBar, int* outPosition, int bar, int position, int delta) {
  *outBar = bar;
  *outPosition = position;
  int count = bars.count();
  if (bar < 0 || bar >= count) return false;
  position += delta;
  // Heads and ends have no counted length and are passed both ways.
  while (position >= bars.get(bar)->countedLength()) {
    position -= bars.get(bar)->countedLength();
    ++bar;
    if (bar >= count) {
      // The last column of the bar before the closing section end (the only
      // bar when the list has one).
      int last = count >= 2 ? count - 2 : 0;
      *outBar = last;
      *outPosition = bars.get(last)->length - 1;
      return false;
    }
  }
  while (position < 0) {
    --bar;
    if (bar < 0) {
      *outBar = 0;
      *outPosition = 0;
      return false;
    }
    position += bars.get(bar)->countedLength();
  }
  *outBar = bar;
  *outPosition = position;
  return true;
}

bool qocScore::clearBars() {
  return ::deleteOwnedItems(bars);
}

int qocScore::sectionStart(int index) {
  for (int i = clampBarIndex(index, bars.count()); i >= 0; --i) {
    if (bars.get(i)->kind == 1) return i;
  }
  return 0;
}

int qocScore::sectionEnd(int index) {
  int count = bars.count();
  index = clampBarIndex(index, count);
  if (index < 0) return count - 1;
  int i = bars.get(index)->kind == 1 ? index + 1 : index;
  for (; i < count; ++i) {
    if (bars.get(i)->kind == 1) return i - 1;
  }
  return count - 1;
}

bool qocScore::hasFollowingBarInSection(int index) {
  qocBar* bar = getBar(index);
  return bar && bar->kind == 0 && index < sectionEnd(index) - 1;
}

bool qocScore::joinBarLines() {
  int count = bars.count();
  // A join made earlier is undone first, so joining twice changes nothing.
  for (int i = 0; i < count; ++i) {
    qocBar* bar = bars.get(i);
    if (bar->leftBarLine == 5) bar->leftBarLine = 3;
    if (bar->rightBarLine == 6) bar->rightBarLine = 4;
  }
  if (count < 3) return true;
  // The head (0) and the first counted bar are never joined.
  for (int i = 1; i <= count - 2; ++i) {
    qocBar* bar = bars.get(i);
    qocBar* next = bars.get(i + 1);
    if (bar->rightBarLine == 4 && next->leftBarLine == 3) {
      bar->rightBarLine = 6;
      next->leftBarLine = 5;
    } else if (bar->rightBarLine == 1 && next->leftBarLine == 1) {
      // The shared line is drawn once.
      next->leftBarLine = 0;
    }
  }
  return true;
}

bool qocScore::setDefaultBarLength(int index) {
  qocBar* bar = getBar(index);
  if (!bar || bar->kind != 0) return false;
  defaultBarLength = bar->length;
  // Through the application, which also refreshes the window title, when
  // this is the program's document.
  qocScoreHost* app = qocScoreHost::instance();
  if (app && instance() == this) {
    app->setModified(true);
  } else {
    modified = 1;
  }
  return true;
}

bool qocScore::printBarNumbers() {
  for (int i = 0; i < bars.count(); ++i) {
    int kind = bars.get(i)->kind;
    debugTrace("%d:%s ", i, kind == 0 ? "_" : kind == 1 ? "{" : "}");
  }
  debugTrace("\n");
  return true;
}

// Room in the list for count more elements, so that inserting them later
// cannot fail; the list itself stays as it is.
template <class T>
static bool reserveMore(qoPtrList<T>& list, int count) {
  int now = list.count();
  if (!list.setCount(now + count)) return false;
  return list.setCount(now);
}

// The staged records and bar contents that never went in.
static void dropStaged(qoPtrList<qocBar*>& records, qoPtrList<qoPtrList<qocPartBar*>*>& contents) {
  ::deleteOwnedItems(records);
  for (int p = 0; p < contents.count(); ++p) {
    if (!contents.get(p)) continue;
    ::deleteOwnedItems(*contents.get(p));
    delete contents.get(p);
  }
  contents.clear();
}

qocBar* qocScore::insertBars(int index, int count, int kind, int length) {
  // An index outside 0..count would write outside the list.
  if (index < 0 || index > bars.count() || count < 1) return nullptr;
  if (count > kMaxBarCount - bars.count()) {
    traceLog("E:%s:%d\n", "qocScore", kTooManyBars);
    return nullptr;
  }
  // Everything is made and the lists grown before any list changes, so a
  // failure leaves the score as it was.
  qoPtrList<qocBar*> records;
  qoPtrList<qoPtrList<qocPartBar*>*> contents;
  bool made = reserveMore(records, count) && reserveMore(contents, parts.count()) &&
              reserveMore(bars, count);
  for (int i = 0; made && i < count; ++i) {
    qocBar* bar = new (std::nothrow) qocBar();
    made = bar != nullptr;
    if (!made) break;
    bar->kind = kind;
    bar->length = length;
    records.append(bar);
  }
  for (int p = 0; made && p < parts.count(); ++p) {
    qoPtrList<qocPartBar*>* staged = new (std::nothrow) qoPtrList<qocPartBar*>();
    made = staged != nullptr && reserveMore(*staged, count) &&
           reserveMore(parts.get(p)->bars, count);
    if (staged) contents.append(staged);
    for (int i = 0; made && i < count; ++i) {
      qocPartBar* content = new (std::nothrow) qocPartBar();
      made = content != nullptr;
      if (made) staged->append(content);
    }
  }
  if (!made) {
    traceLog("E:%s:%d\n", "qocScore", kBarsNotMade);
    dropStaged(records, contents);
    return nullptr;
  }
  bars.insertAll(index, records);
  for (int p = 0; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    part->bars.insertAll(index, *contents.get(p));
    part->forgetKeyLinks();
    delete contents.get(p);
    if (index > 0) part->propagateCarriedState(index - 1);
  }
  return records.get(0);
}

bool qocScore::insertBarsFromSnapshot(int index, qoPtrList<qocBarSnapshot*> entries) {
  if (index < 0 || index > bars.count()) return false;
  int at = index;
  for (int e = 0; e < entries.count(); ++e) {
    qocBarSnapshot* entry = entries.get(e);
    qocBar* bar = entry && entry->bar ? entry->bar->clone() : nullptr;
    if (!bar) {
      traceLog("E:%s:%d\n", "qocScore", 1308);
      return false;
    }
    bars.insert(at, bar);
    for (int p = 0; p < parts.count(); ++p) {
      qocPart* part = parts.get(p);
      // Lyric entries in the snapshot count their bars from the range's
      // first bar.
      qocPartBar* source = p < entry->contents.count() ? entry->contents.get(p) : nullptr;
      qocPartBar* content = source ? source->clone() : nullptr;
      if (content) {
        content->shiftLyricBars(index);
        part->bars.insert(at < part->bars.count() ? at : part->bars.count(), content);
        part->forgetKeyLinks();
      } else {
        // A snapshot without this part's content still gives it a bar.
        part->insertBar(at < part->bars.count() ? at : part->bars.count());
      }
    }
    ++at;
  }
  int from = index - 1 < 0 ? 0 : index - 1;
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->propagateCarriedState(from);
  return true;
}

bool qocScore::deleteBars(int first, int last) {
  first = clampBarIndex(first, bars.count());
  last = clampBarIndex(last, bars.count());
  for (int p = 0; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    for (int i = last; i >= first && i >= 0; --i) {
      if (i >= part->bars.count()) continue;
      releaseBarContent(part->bars.get(i));
      delete part->bars.removeAt(i);
    }
    part->forgetKeyLinks();
  }
  for (int i = last; i >= first && i >= 0; --i) delete bars.removeAt(i);
  // A negative bar counts as 0 for the part.
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->propagateCarriedState(first - 1);
  return true;
}

bool qocScore::insertSection(int index, int length, int count) {
  // Outside the list no bar of the section could go where it belongs.
  if (index < 0 || index > bars.count()) return false;
  insertBars(index, 1, 1, 8);
  return insertSectionBars(*this, index, length, count);
}

bool qocScore::insertSectionWithClefs(int index, int length, int count) {
  if (index < 0 || index > bars.count()) return false;
  // Without a new head the bar contents at index belong to another bar.
  bool headMade = insertBars(index, 1, 1, 8) != nullptr;
  qocItemFactory* factory = qocItemFactory::instance();
  for (int p = 0; p < parts.count() && factory && headMade; ++p) {
    qocPart* part = parts.get(p);
    const char* itemText = startingClefText(part->clefCode);
    qocPartBar* head = part->bar(index);
    if (!itemText || !head) continue;
    qocItem* clef = factory->createFromText(itemText);
    if (!clef) continue;
    clef->startPos = 4;
    head->addItem(clef);
    clef->startRow = part->clefPosition;
  }
  return insertSectionBars(*this, index, length, count);
}

bool qocScore::insertSectionCopy(int index, int sourceHead, int length, int count) {
  if (index < 0 || index > bars.count()) return false;
  bool headMade = insertBars(index, 1, 1, 8) != nullptr;
  // The new head has moved the source along when it went in before it.
  int source = sourceHead >= index ? sourceHead + 1 : sourceHead;
  for (int p = 0; p < parts.count() && headMade; ++p) {
    qocPart* part = parts.get(p);
    qocPartBar* from = part->bar(source);
    qocPartBar* head = part->bar(index);
    if (!from || !head) continue;
    for (int i = 0; i < from->items.count(); ++i) {
      qocItem* copy = from->items.get(i)->clone();
      if (copy) head->addItem(copy);
    }
    head->sortItems();
  }
  return insertSectionBars(*this, index, length, count);
}

bool qocScore::renumberRehearsalMarks() {
  qocPart* conductor = getPart(0);
  if (!conductor) return false;
  return conductor->numberRehearsalMarks(bars);
}
