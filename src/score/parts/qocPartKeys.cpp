// qocPart: clefs, keys and time signatures in force, their upkeep from bar
// to bar, and the per-bar lookups of items.

#include "qocPart.h"

#include <climits>
#include <cstdlib>

#include "qoaSettings.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocItemPartKey.h"
#include "qocNoteGrouper.h"
#include "qocPagePartRef.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocTrans.h"

static const int kTimeSignature = 6;
static const int kClef = 57;
static const int kPartKey = 58;
static const int kMeasureRest = 65;
static const int kRest = 66;
static const int kPartKeysNote = 67;

// The clef offset that key signatures use, from the clef's kind (its
// parameter 1) and row: 1 for no clef kind, 2 for the bass clefs, the row
// + 1 for the C clef, 0 for the treble and percussion clefs.
static signed char clefRowOffset(const qocItem* clef) {
  switch (clef->param(1)) {
    case 1:
    case 4:
    case 5:
    case 6:
      return 0;
    case 2:
    case 7:
    case 8:
      return 2;
    case 3:
      return (signed char)(clef->startRow + 1);
    default:
      return 1;
  }
}

qocItem* qocPart::lastItemOfTypeBefore(int typeCode, int barIndex, int position) const {
  if (barIndex < 0 || bars.count() == 0) return nullptr;
  bool limited = true;
  if (barIndex >= bars.count()) {
    barIndex = bars.count() - 1;
    limited = false;
  }
  for (int b = barIndex; b >= 0; --b) {
    const qocPartBar* content = bars.get(b);
    for (int i = content->items.count() - 1; i >= 0; --i) {
      qocItem* item = content->items.get(i);
      if (item->typeCode != typeCode) continue;
      if (limited && b == barIndex && item->startPos >= position) continue;
      return item;
    }
  }
  return nullptr;
}

bool qocPart::linkKeySignatures() {
  return linkKeySignaturesFrom(0);
}

bool qocPart::linkKeySignaturesFrom(int fromBar) {
  signed char clefValue = 0;
  signed char previous = 0;
  // From a later bar only when a whole pass has left every bar its state
  // since the part's bars last changed in number.
  bool partial = m_keyLinksKnown && fromBar > 0 && fromBar < bars.count();
  int b = 0;
  if (partial) {
    b = fromBar;
    clefValue = bars.get(b)->keyLinkClef;
    previous = bars.get(b)->keyLinkPrevious;
  }
  for (; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    // What arrives is what the bar found before: nothing after it changes.
    if (partial && b > fromBar && content->keyLinkClef == clefValue &&
        content->keyLinkPrevious == previous) {
      break;
    }
    content->keyLinkClef = clefValue;
    content->keyLinkPrevious = previous;
    for (int i = 0; i < content->items.count(); ++i) {
      qocItem* item = content->items.get(i);
      if (item->typeCode == kClef) {
        clefValue = clefRowOffset(item);
      } else if (item->typeCode == kPartKey) {
        qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(item);
        if (!key) continue;
        key->clefOffset = clefValue;
        key->prevKey = previous;
        previous = key->orgKey;
      }
    }
  }
  m_keyLinksKnown = true;
  return true;
}

bool qocPart::forgetKeyLinks() {
  m_keyLinksKnown = false;
  return true;
}

bool qocPart::propagateAllTimeSignatures() {
  return propagateTimeSignatures(0, bars.count() - 1);
}

bool qocPart::propagateTimeSignatures(int first, int last) {
  if (last < 0) last = bars.count() - 1;
  if (first < 0) first = 0;
  qocPartBar* previous = first >= 1 ? bar(first - 1) : nullptr;
  for (int b = first; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    // Bars after the range only take over what runs on into them; once a
    // bar already carries the meter that arrives, every bar after it does
    // too, and an edit costs its own bars rather than the rest of the part.
    if (b <= last) {
      content->rebuildMeter();
    } else if (previous && content->meterStamp == previous->meterStamp) {
      break;
    }
    if (!content->hasMeter && previous) content->copyMeterFrom(*previous);
    previous = content;
  }
  return true;
}

bool qocPart::propagateCarriedState(int fromBar) {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings || !settings->noteNameInput) return false;
  if (fromBar < 0) fromBar = 0;
  if (fromBar >= bars.count()) return true;
  // Note accidentals are not taken: each bar starts without any.
  qocPartBarAux running;
  if (fromBar > 0) running.copyFrom(bars.get(fromBar)->startContext);
  for (int b = fromBar; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    content->startContext.copyFrom(running);
    for (int i = 0; i < content->items.count(); ++i) running.takeItem(content->items.get(i));
  }
  return true;
}

bool qocPart::renumberBar(int index) {
  qocPartBar* content = bar(index);
  if (!content) return false;
  return content->setLyricBar(index);
}

bool qocPart::regroupBar(int index, int ticksPerQuarter) {
  qocPartBar* content = bar(index);
  if (!content) return false;
  // The bar keeps its grid and a quarter of it (truncated toward zero).
  content->resolution = ticksPerQuarter;
  content->sixteenthTicks = ticksPerQuarter / 4;
  // The bar's grid counts ticks per quarter, the grouping ticks per whole
  // note: it runs at four times the grid, so the onsets it writes and the
  // filled length kept here are whole-note ticks.
  long long perWhole = 4LL * ticksPerQuarter;
  qocNoteGrouperInput input;
  input.signatures = content->meterCopies;
  input.items = content->items;
  input.resolution = perWhole > INT_MAX ? INT_MAX : (int)perWhole;
  input.twoVoices = isDrum();
  content->endOnset = content->grouping.run(input);
  // Each chord's column: its position in the screen music font's columns.
  qocDrawFontBmp font;
  return content->placeGroupedNotes(&font);
}

qocItem* qocPart::clefItemAt(int barIndex, int position) const {
  return lastItemOfTypeBefore(kClef, barIndex, position);
}

signed char qocPart::clefKindAt(int barIndex, int position) const {
  qocItem* clef = clefItemAt(barIndex, position);
  return clef ? clefRowOffset(clef) : 0;
}

int qocPart::keyAt(int barIndex, int position) const {
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(keyItemAt(barIndex, position));
  return key ? key->orgKey : 0;
}

qocItem* qocPart::keyItemAt(int barIndex, int position) const {
  return lastItemOfTypeBefore(kPartKey, barIndex, position);
}

int qocPart::initialTransposedKey() const {
  qocItemPartKey* key = initialKeyItem();
  return key ? key->key : 0;
}

qocItemPartKey* qocPart::initialKeyItem() const {
  for (int b = 0; b < 2 && b < bars.count(); ++b) {
    const qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->items.count(); ++i) {
      qocItem* item = content->items.get(i);
      if (item->typeCode >= kMeasureRest && item->typeCode <= kPartKeysNote) return nullptr;
      if (item->typeCode == kPartKey) return dynamic_cast<qocItemPartKey*>(item);
    }
  }
  return nullptr;
}

bool qocPart::hasNotes(int first, int last) const {
  clampBarRange(first, last);
  for (int b = first; b <= last; ++b) {
    const qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->items.count(); ++i) {
      if (content->items.get(i)->typeCode == kPartKeysNote) return true;
    }
  }
  return false;
}

int qocPart::barIndexOfItem(const qocItem* item) const {
  for (int b = 0; b < bars.count(); ++b) {
    const qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->items.count(); ++i) {
      if (content->items.get(i) == item) return b;
    }
  }
  return -1;
}

int qocPart::lastBarIndex(int) const {
  return bars.count() - 1;
}

bool qocPart::clampBarRange(int& first, int& last) const {
  if (first < 0) first = 0;
  if (last >= bars.count()) last = bars.count() - 1;
  return true;
}

bool qocPart::updatePartKey(bool transposed) {
  qocItemPartKey* own = dynamic_cast<qocItemPartKey*>(partKey);
  if (!own) return false;
  qocItemPartKey* initial = initialKeyItem();
  if (initial) {
    own->orgKey = initial->orgKey;
    own->key = initial->key;
  } else if (transposed) {
    int t = transposition();
    own->orgKey = 0;
    own->key = (signed char)qocTrans().transposeKey(0, 1, t, t, 0);
  } else {
    own->orgKey = 0;
    own->key = 0;
  }
  return true;
}

bool qocPart::updateTransposedKeys(bool apply) {
  int t = transposition();
  qocTrans trans;
  for (int b = 0; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->items.count(); ++i) {
      qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(content->items.get(i));
      if (!key || key->typeCode != kPartKey) continue;
      if (apply && t % 12 != 0) {
        key->key = (signed char)trans.transposeKey(key->orgKey, 0, t, t, 0);
      } else {
        key->key = key->orgKey;
      }
    }
  }
  return linkKeySignatures();
}

// A clone of a key item that shows its transposed key as its own.
static qocItem* transposedKeyClone(const qocItem* item) {
  qocItem* copy = item->clone();
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(copy);
  if (key) key->orgKey = key->key;
  return copy;
}

bool qocPart::copyKeySignaturesFrom(const qocPart& other, bool transposed) {
  if (isDrum()) return true;
  for (int b = 0; b < other.bars.count() && b < bars.count(); ++b) {
    const qocPartBar* source = other.bars.get(b);
    qocPartBar* target = bars.get(b);
    bool added = false;
    for (int i = 0; i < source->items.count(); ++i) {
      qocItem* item = source->items.get(i);
      if (item->typeCode != kPartKey) continue;
      qocItem* copy = transposedKeyClone(item);
      if (!copy) continue;
      target->addItem(copy);
      added = true;
    }
    if (added) target->sortItems();
  }
  qocPartBar* second = bar(1);
  if (!other.initialKeyItem() && other.partKey && second) {
    qocItem* copy = transposedKeyClone(other.partKey);
    if (copy) {
      second->addItem(copy);
      second->sortItems();
    }
  }
  updatePartKey(transposed);
  qocItemPartKey* initial = initialKeyItem();
  if (initial && initial->orgKey == 0 && second) second->removeItem(initial);
  return linkKeySignatures();
}

// From bar 1 on, copies of the other part's items of one type into the
// same bars, each bar re-sorted.
static bool copyItemsOfType(qoPtrList<qocPartBar*>& target, const qoPtrList<qocPartBar*>& source,
                            int typeCode) {
  for (int b = 1; b < source.count() && b < target.count(); ++b) {
    const qocPartBar* from = source.get(b);
    qocPartBar* to = target.get(b);
    bool added = false;
    for (int i = 0; i < from->items.count(); ++i) {
      qocItem* item = from->items.get(i);
      if (item->typeCode != typeCode) continue;
      qocItem* copy = item->clone();
      if (!copy) continue;
      to->addItem(copy);
      added = true;
    }
    if (added) to->sortItems();
  }
  return true;
}

bool qocPart::copyTimeSignaturesFrom(const qocPart& other) {
  copyItemsOfType(bars, other.bars, kTimeSignature);
  return propagateAllTimeSignatures();
}

bool qocPart::applyBarLengths(const qoPtrList<qocBar*>& barRecords) {
  return applyBarLengthsInRange(barRecords, 0, barRecords.count() - 1);
}

bool qocPart::applyBarLengthsInRange(const qoPtrList<qocBar*>& barRecords, int first, int last) {
  clampBarRange(first, last);
  if (last >= barRecords.count()) last = barRecords.count() - 1;
  // A measure rest runs to the bar's end unless a staff signature follows
  // it; its neighbours are measured in the screen music font.
  qocDrawFontBmp font;
  qocPagePartRef context;
  context.font = &font;
  qocScore* score = qocScore::instance();
  const int index = score ? score->partIndex(this) : -1;
  context.partIndex = index >= 0 ? index : partIndex;
  for (int b = first; b <= last; ++b) {
    qocPartBar* content = bar(b);
    const qocBar* record = barRecords.get(b);
    if (!content || !record) continue;
    context.barIndex = b;
    context.refreshBarWidth();
    content->fitMeasureRest(record->length, context);
  }
  return true;
}

bool qocPart::copyMultiBarRestsFrom(const qocPart& other) {
  copyItemsOfType(bars, other.bars, kMeasureRest);
  qocScore* score = qocScore::instance();
  if (!score) return true;
  return applyBarLengths(score->bars);
}

// The onset lookups are the bar content's; the part only picks the bar.
int qocPart::noteValueBefore(int barIndex, int position) const {
  const qocPartBar* content = bar(barIndex);
  return content ? content->onsetBefore(position) : 0;
}

int qocPart::noteValueFrom(int barIndex, int position) const {
  const qocPartBar* content = bar(barIndex);
  return content ? content->onsetAtOrAfter(position) : 0;
}

int qocPart::noteValueAfter(int barIndex, int position) const {
  const qocPartBar* content = bar(barIndex);
  return content ? content->onsetAfter(position) : 0;
}

int qocPart::noteValueAtOrBefore(int barIndex, int position) const {
  const qocPartBar* content = bar(barIndex);
  return content ? content->onsetAtOrBefore(position) : 0;
}

bool qocPart::updateSpanItems() {
  for (int i = 0; i < spanItems.count(); ++i) spanItems.get(i)->updateSpanCache();
  return true;
}
