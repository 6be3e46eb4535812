/*
 * Works out lengths, onsets and tuplet figures for a voice's notes and rests, and pairs marks with
 * notes. layoutRhythm writes lengthNum, lengthDen and onset into the items themselves, and
 * totalDuration sums the lengthNum values found there. attachMarks splits a list by start position
 * and hands each group to attachToNearestNotes, which asks nearestNote about each mark. Items are
 * borrowed; the default signature and the global instance are owned here.
 */
#include "qocRhythmTools.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include "qoStr.h"
#include "qocItem.h"
#include "qocItemFactory.h"

static qocRhythmTools* g_rhythmTools = nullptr;

static const int kRhythmRest = 66;
static const int kRhythmNote = 67;

static bool rhythmIsNoteOrRest(const qocItem* item) {
  return item && (item->typeCode == kRhythmNote || item->typeCode == kRhythmRest);
}

// Start position, then type code, then start row; equal items keep their
// order so that a layout never depends on the sort.
static void rhythmSortByPlace(std::vector<qocItem*>& items) {
  std::stable_sort(items.begin(), items.end(), [](const qocItem* a, const qocItem* b) {
    if (a->startPos != b->startPos) return a->startPos < b->startPos;
    if (a->typeCode != b->typeCode) return a->typeCode < b->typeCode;
    return a->startRow < b->startRow;
  });
}

// Null entries are dropped here, so callers can sort and dereference the result without checks.
static std::vector<qocItem*> rhythmItemsOf(const qoPtrList<qocItem*>& list) {
  std::vector<qocItem*> items;
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i)) items.push_back(list.get(i));
  return items;
}

qocRhythmTools::qocRhythmTools() : defaultSignature(nullptr) {}

qocRhythmTools::~qocRhythmTools() {
  delete defaultSignature;
  defaultSignature = nullptr;
}

bool qocRhythmTools::containsValue(qoPtrList<int> values, int value) {
  return indexOfValue(values, value) >= 0;
}

int qocRhythmTools::indexOfValue(qoPtrList<int> values, int value) {
  for (int i = 0; i < values.count(); ++i)
    if (values.get(i) == value) return i;
  return -1;
}

bool qocRhythmTools::attachToNearestNotes(qoPtrList<qocItem*> notes, qoPtrList<qocItem*> marks) {
  for (int i = 0; i < marks.count(); ++i) {
    qocItem* mark = marks.get(i);
    if (!mark) continue;
    qocItem* note = nearestNote(notes, mark);
    // With no note found the mark keeps the attachedNote it had, which is why attachMarks clears
    // them beforehand.
    if (note && note->isNote()) mark->attachedNote = note;
  }
  return true;
}

qocItem* qocRhythmTools::nearestNote(qoPtrList<qocItem*> notes, qocItem* item) {
  if (!item) return nullptr;
  std::vector<qocItem*> rows = rhythmItemsOf(notes);
  // Appended last, so the stable sort puts the item after notes on its own row; such a note
  // becomes the lower neighbour at distance 0 and wins.
  rows.push_back(item);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const qocItem* a, const qocItem* b) { return a->startRow < b->startRow; });
  int at = -1;
  for (int i = 0; i < (int)rows.size() && at < 0; ++i)
    if (rows[i] == item) at = i;
  if (at < 0) return nullptr;
  qocItem* lower = at > 0 ? rows[at - 1] : nullptr;
  qocItem* upper = at + 1 < (int)rows.size() ? rows[at + 1] : nullptr;
  if (lower && upper) {
    int toLower = item->startRow - lower->startRow;
    int toUpper = upper->startRow - item->startRow;
    if (toLower < 0) toLower = -toLower;
    if (toUpper < 0) toUpper = -toUpper;
    // A mark exactly between two notes goes to the lower one.
    return toUpper < toLower ? upper : lower;
  }
  return lower ? lower : upper;
}

bool qocRhythmTools::resetDefaultSignature() {
  delete defaultSignature;
  defaultSignature = nullptr;
  // Before the program's factory exists one of our own makes the same item.
  qocItemFactory local;
  qocItemFactory* factory = qocItemFactory::instance();
  if (!factory) factory = &local;
  defaultSignature = factory->createFromText("sig.44");
  return true;
}

signed char qocRhythmTools::displayValue(signed char value, signed char tuplet) {
  if (tuplet == 1) return value;
  int shifted = value;
  if (tuplet >= 2) {
    // Value 4 in tuplet 3 stops at k = 1 and is drawn as 8; value 32 in tuplet 5 reaches k = 2,
    // giving 128, which is past 64 and becomes 0. The sum is done in int because such results do
    // not fit a signed char.
    int k = 0;
    while ((2 << k) <= tuplet) ++k;
    shifted = value * (1 << k);
  }
  return shifted > 64 ? 0 : (signed char)shifted;
}

signed char qocRhythmTools::tupletDisplayValue(signed char value, signed char tuplet) {
  return displayValue(value, tuplet);
}

bool qocRhythmTools::attachMarks(qoPtrList<qocItem*> list) {
  std::vector<qocItem*> items = rhythmItemsOf(list);
  for (qocItem* item : items)
    if (item->isNoteMark()) item->attachedNote = nullptr;
  if (items.empty()) return true;
  // Sorting brings items of one start position together, so the loop below can close a group as
  // soon as the position changes.
  rhythmSortByPlace(items);
  qoPtrList<qocItem*> notes;
  qoPtrList<qocItem*> marks;
  int position = items.front()->startPos;
  for (qocItem* item : items) {
    if (item->startPos != position) {
      attachToNearestNotes(notes, marks);
      notes.clear();
      marks.clear();
      position = item->startPos;
    }
    if (item->isNote()) notes.append(item);
    else if (item->isNoteMark()) marks.append(item);
  }
  // No position change follows the last group, so it is attached here.
  attachToNearestNotes(notes, marks);
  return true;
}

int qocRhythmTools::tupletProduct(const qoPtrList<qocItem*>& items) {
  // Tuplets are signed bytes; only 2..127 divide.
  // A few large tuplets pass the int range: the product stops at INT_MAX,
  // which the bar resolution caps (and logs) in turn.
  bool seen[128] = {};
  long long product = 1;
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (!rhythmIsNoteOrRest(item)) continue;
    int tuplet = item->param(3);
    // The range test comes before the lookup, so seen is indexed only within 2..127. A repeated
    // number counts once: 3, 3 and 5 give 15.
    if (tuplet < 2 || tuplet > 127 || seen[tuplet]) continue;
    seen[tuplet] = true;
    product *= tuplet;
    // Capped after each factor, so the next multiplication is at most INT_MAX * 127 and fits a
    // long long.
    if (product > INT_MAX) product = INT_MAX;
  }
  return (int)product;
}

int qocRhythmTools::totalDuration(const qoPtrList<qocItem*>& items) {
  int total = 0;
  for (int i = 0; i < items.count(); ++i)
    if (rhythmIsNoteOrRest(items.get(i))) total += items.get(i)->lengthNum;
  return total;
}

bool qocRhythmTools::largestDivision(int& value, int& tuplet, const qoPtrList<qocItem*>& items) {
  value = 1;
  tuplet = 1;
  int best = 1;
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (!rhythmIsNoteOrRest(item)) continue;
    int itemTuplet = item->param(3);
    if (item->typeCode == kRhythmRest && itemTuplet == 0) continue;
    int itemValue = item->param(1);
    int product = itemValue * itemTuplet;
    // Strictly greater, so the first of equal products stays: 8 in tuplet 3 is kept over a later 4
    // in tuplet 6, both 24.
    if (product > best) {
      best = product;
      value = itemValue;
      tuplet = itemTuplet;
    }
  }
  return true;
}

int qocRhythmTools::layoutRhythm(const qoPtrList<qocItem*>& list, int unit) {
  std::vector<qocItem*> items = rhythmItemsOf(list);
  rhythmSortByPlace(items);
  int onset = 0;
  int shortest = 0;  // 0: none yet at this position
  bool first = true;
  int position = 0;
  for (qocItem* item : items) {
    if (!first && item->startPos != position) {
      // Time advances by the shortest length at the position just left: with unit 192, a quarter
      // (48) beside a half (96) puts the next position 48 later. A position without notes or rests
      // adds 0.
      onset += shortest;
      shortest = 0;
    }
    first = false;
    position = item->startPos;
    if (rhythmIsNoteOrRest(item)) {
      int value = item->param(1);
      int tuplet = item->param(3);
      int dots = item->param(2);
      int length = 0;
      // Notes and rests keep both at 1 or more; one read from elsewhere with
      // 0 (or less) in either counts as length 0 and is never divided by.
      if (value > 0 && tuplet > 0) {
        // Integer division drops any remainder, so unit should divide by value times tuplet: 192 /
        // 4 / 3 = 16.
        length = unit / value / tuplet;
        int half = length / 2;
        // Each dot adds half of the previous addition: 48 with two dots is 48 + 24 + 12 = 84.
        for (int d = 0; d < dots; ++d) {
          length += half;
          half /= 2;
        }
      }
      item->lengthDen = unit;
      item->lengthNum = length;
      // A plain whole rest gets its length but never sets the advance, so a voice holding nothing
      // else answers 0.
      bool wholeRest = item->typeCode == kRhythmRest && value == 1 && tuplet == 1;
      if (!wholeRest && length > 0 && (shortest == 0 || length < shortest)) shortest = length;
    }
    item->onset = onset;
  }
  // The last position's advance is still pending when the loop ends.
  return onset + shortest;
}

qocRhythmTools* qocRhythmTools::instance() {
  return g_rhythmTools;
}

bool qocRhythmTools::createGlobal() {
  destroyGlobal();
  // The earlier instance is already gone, so a failed allocation leaves instance() null.
  g_rhythmTools = new (std::nothrow) qocRhythmTools();
  return g_rhythmTools != nullptr;
}

bool qocRhythmTools::destroyGlobal() {
  delete g_rhythmTools;
  g_rhythmTools = nullptr;
  return true;
}
