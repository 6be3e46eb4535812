// The score's questions about one bar across all parts (grid resolution,
// longest voice, finest and commonest note values, clefs in force) and its
// help for key-aware transposition: the key column of bar 1, chord names
// and the segment-by-segment transposition of one part.
#include <climits>
#include <cstdlib>
#include <new>

#include "qoTrace.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemChord.h"
#include "qocItemFactory.h"
#include "qocItemPartKey.h"
#include "qocKeySegment.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocRhythmTools.h"
#include "qocScore.h"
#include "qocTransposeRange.h"

static const int kAnalysisChord = 21;
static const int kAnalysisPartKey = 58;
static const int kAnalysisMeasureRest = 65;
static const int kAnalysisRest = 66;
static const int kAnalysisNote = 67;

// Pixels one accidental of a key signature takes in the key column.
static const int kAnalysisAccidentalWidth = 7;

// Our check numbers (none are given for these checks).
static const int kAnalysisResolutionCapped = 3001;
static const int kAnalysisNoHorizontalUnit = 3002;
static const int kAnalysisKeyNotMade = 3003;

// The largest bar grid: bar lengths are resolution x 4 x numerator and the
// numerator is kept within 1..64, so 256 times the grid must stay within
// 32 bits. A multiple of 256 keeps every plain note value (down to the
// sixty-fourth) a whole number of ticks.
static const long long kAnalysisMaxResolution = (INT_MAX / 256) / 256 * 256;

// The tools keep no state; without the program's service one of our own
// answers the same.
static qocRhythmTools* analysisTools(qocRhythmTools& local) {
  qocRhythmTools* tools = qocRhythmTools::instance();
  return tools ? tools : &local;
}

// The bar content of a part that takes part in the per-bar queries: after
// the conductor part, with a grid set, and (when asked) shown.
static qocPartBar* analysisContent(qocPart* part, int barIndex, bool shownOnly) {
  if (!part || (shownOnly && !part->shown)) return nullptr;
  qocPartBar* content = part->bar(barIndex);
  return content && content->resolution != 0 ? content : nullptr;
}

static qocItemPartKey* analysisFirstBarKey(qocPart* part) {
  qocPartBar* content = part ? part->bar(1) : nullptr;
  return content ? dynamic_cast<qocItemPartKey*>(content->partKeyItem()) : nullptr;
}

int qocScore::noteValueIndex(int noteValue) {
  switch (noteValue) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    case 64: return 6;
    default: return -1;
  }
}

int qocScore::barResolution(int barIndex) {
  if (!getBar(barIndex)) return 256;
  qocRhythmTools local;
  qocRhythmTools* tools = analysisTools(local);
  qoPtrList<int> products;
  // Wide, so that a few large tuplets are seen passing the cap rather than
  // wrapping.
  long long resolution = 256;
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = parts.get(p)->bar(barIndex);
    if (!content) continue;
    int product = tools->tupletProduct(content->items);
    if (product == 0) continue;
    bool known = false;
    for (int k = 0; k < products.count() && !known; ++k) known = products.get(k) == product;
    if (known) continue;
    products.append(product);
    resolution *= product;
    if (resolution > kAnalysisMaxResolution || resolution < -kAnalysisMaxResolution) {
      traceLog("E:%s:%d\n", "qocScore", kAnalysisResolutionCapped);
      return (int)kAnalysisMaxResolution;
    }
  }
  return (int)resolution;
}

int qocScore::longestBarDuration(int barIndex) {
  qocRhythmTools local;
  qocRhythmTools* tools = analysisTools(local);
  int longest = 0;
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = analysisContent(parts.get(p), barIndex, true);
    if (!content) continue;
    int duration = tools->totalDuration(content->items);
    if (duration > longest) longest = duration;
  }
  return longest;
}

bool qocScore::finestNoteValue(double& value, int& division, int barIndex) {
  qocRhythmTools local;
  qocRhythmTools* tools = analysisTools(local);
  value = 1.0;
  division = 1;
  int best = 1;
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = analysisContent(parts.get(p), barIndex, true);
    if (!content) continue;
    int noteValue = 1;
    int tuplet = 1;
    tools->largestDivision(noteValue, tuplet, content->items);
    if (noteValue * tuplet > best) {
      best = noteValue * tuplet;
      value = noteValue;
      division = tuplet;
    }
  }
  return true;
}

bool qocScore::commonestNoteValue(double& value, int& division, int barIndex) {
  value = 1.0;
  division = 1;
  int counts[7] = {};
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = analysisContent(parts.get(p), barIndex, false);
    if (!content) continue;
    for (int i = 0; i < content->items.count(); ++i) {
      qocItem* item = content->items.get(i);
      if (item->typeCode != kAnalysisRest && item->typeCode != kAnalysisNote) continue;
      int index = noteValueIndex(item->param(1));
      if (index >= 0) ++counts[index];
    }
  }
  // Eighths win a bar without notes; a tie keeps the longer value.
  int winner = 3;
  int winnerCount = 0;
  for (int k = 0; k < 7; ++k) {
    if (counts[k] > winnerCount) {
      winner = k;
      winnerCount = counts[k];
    }
  }
  value = (double)(1 << winner);
  return true;
}

bool qocScore::collectClefsAt(qoPtrList<qocItem*>& out, int barIndex) {
  out.clear();
  out.append(nullptr);
  for (int p = 1; p < parts.count(); ++p) out.append(parts.get(p)->clefItemAt(barIndex, 0));
  return true;
}

bool qocScore::hasFirstBarKey() {
  for (int p = 1; p < parts.count(); ++p) {
    if (analysisFirstBarKey(parts.get(p))) return true;
  }
  return false;
}

int qocScore::keyColumnWidth(int unitX) {
  int widest = 0;
  for (int p = 1; p < parts.count(); ++p) {
    qocItemPartKey* key = analysisFirstBarKey(parts.get(p));
    if (!key) continue;
    int width = std::abs((int)key->key) * kAnalysisAccidentalWidth;
    if (width > widest) widest = width;
  }
  if (unitX <= 0) {
    // A font that measured nothing: the column keeps only its margin.
    traceLog("E:%s:%d\n", "qocScore", kAnalysisNoHorizontalUnit);
    return 2;
  }
  int units = widest / unitX;
  if (widest % unitX != 0) ++units;
  return units + 2;
}

int qocScore::alignFirstBarStart(int width) {
  int lowest = width;
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = parts.get(p)->bar(1);
    if (!content) continue;
    for (int i = 0; i < content->items.count(); ++i) {
      qocItem* item = content->items.get(i);
      if (item->typeCode != kAnalysisPartKey && item->startPos < lowest) lowest = item->startPos;
    }
  }
  int shift = width - lowest;
  shiftFirstBar(shift);
  return shift;
}

bool qocScore::shiftFirstBar(int delta) {
  if (bars.count() <= 1) return false;
  bars.get(1)->length += delta;
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = parts.get(p)->bar(1);
    if (!content) continue;
    for (int i = 0; i < content->items.count(); ++i) content->items.get(i)->moveStart(delta, 0);
    qocItem* key = content->partKeyItem();
    if (key) key->startPos = 1;
    content->sortItems();
  }
  return true;
}

bool qocScore::transposeChordNames(int first, int last, int semitones, int fifths) {
  qocPart* conductor = getPart(0);
  if (!conductor) return true;
  for (int b = first; b <= last; ++b) {
    qocPartBar* content = conductor->bar(b);
    if (!content) continue;
    for (int i = 0; i < content->items.count(); ++i) {
      qocItem* item = content->items.get(i);
      qocItemChord* chord = item->typeCode == kAnalysisChord ? dynamic_cast<qocItemChord*>(item)
                                                              : nullptr;
      if (chord) chord->transpose(semitones, fifths);
    }
  }
  return true;
}

// A key item standing in for a part without one: the part's own key, at
// position -1 so that it sorts before everything in bar 1.
static qocItemPartKey* analysisMakeKey(qocPart* part) {
  qocItemFactory* factory = qocItemFactory::instance();
  qocItem* made = factory ? factory->createFromText("part.key\tkey=0") : nullptr;
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(made);
  if (!key) {
    delete made;
    traceLog("E:%s:%d\n", "qocScore", kAnalysisKeyNotMade);
    return nullptr;
  }
  const qocItemPartKey* own = dynamic_cast<const qocItemPartKey*>(part->partKey);
  if (own) {
    key->key = own->key;
    key->orgKey = own->orgKey;
  }
  key->startPos = -1;
  return key;
}

// Hands one segment to the part; carry is the clef offset the previous
// segment ended with.
static void analysisTransposeSegment(qocPart* part, const qocTransposeRange& range,
                                     qocItemPartKey* current, qoPtrList<qocItem*>& segment,
                                     int& carry) {
  if (range.flag) {
    // The old key is read before the derivation: kind 0 moves the key
    // item's shown key itself, and reading it afterwards would make the
    // items move from the new key to the new key (a whole octave).
    int oldKey = current->key;
    int newKey = part->keyTransposeValue(current, range.mode, range.secondValue, range.thirdValue,
                                         range.firstValue);
    qocKeySegment keySegment;
    keySegment.items = segment;
    keySegment.clefOffset = carry;
    keySegment.direction = range.secondValue;
    keySegment.oldKey = oldKey;
    keySegment.newKey = newKey;
    carry = part->transposeItems(keySegment);
  } else {
    part->setKeyOfItems(segment, current->key, range.mode, range.secondValue, range.firstValue);
  }
  segment.clear();
}

bool qocScore::transposeRange(const qocTransposeRange& range) {
  qocPart* part = getPart(range.partIndex);
  if (!part) return false;
  // The key column is taken as a signed byte here, as the first pass
  // always did; the second pass below uses the full width.
  alignFirstBarStart((signed char)keyColumnWidth(range.scaledSize));

  qoPtrList<qocItem*> segment;
  qoPtrList<qocItem*> made;  // key items made here, placed in bar 1 after the walk
  qocItemPartKey* current = nullptr;
  int carry = 0;
  bool madeAll = true;
  for (int b = range.firstBar; b <= range.lastBar && madeAll; ++b) {
    qocPartBar* content = part->bar(b);
    if (!content) continue;
    for (int i = 0; i < content->items.count() && madeAll; ++i) {
      qocItem* item = content->items.get(i);
      if (item->typeCode == kAnalysisPartKey) {
        qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(item);
        if (key) {
          if (current) analysisTransposeSegment(part, range, current, segment, carry);
          current = key;
        }
      } else if (!current && item->typeCode >= kAnalysisMeasureRest &&
                 item->typeCode <= kAnalysisNote) {
        current = analysisMakeKey(part);
        madeAll = current != nullptr;
        if (!madeAll) break;
        made.append(current);
        segment.append(current);
      }
      segment.append(item);
    }
    if (madeAll && b == 1 && !current) {
      current = analysisMakeKey(part);
      madeAll = current != nullptr;
      if (madeAll) {
        made.append(current);
        segment.append(current);
      }
    }
  }
  if (madeAll && current && segment.count() > 0) {
    analysisTransposeSegment(part, range, current, segment, carry);
  }
  // With no bar 1 (a score of one bar) the made keys have no place: they
  // only governed the walk.
  qocPartBar* firstBar = part->bar(1);
  for (int i = 0; i < made.count(); ++i) {
    if (firstBar) {
      firstBar->addItemSorted(made.get(i));
    } else {
      delete made.get(i);
    }
  }
  // Before any segment was handed on: nothing else has changed.
  if (!madeAll) return false;

  part->updatePartKey(transposedDisplay != 0);
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = parts.get(p)->bar(1);
    qocItemPartKey* key = analysisFirstBarKey(parts.get(p));
    if (key && key->key == 0) content->removeItem(key);
  }
  alignFirstBarStart(keyColumnWidth(range.scaledSize));
  part->linkKeySignatures();
  part->propagateCarriedState(range.firstBar - 1);
  return true;
}

int qocScore::firstOrgKey() {
  for (int p = 1; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    if (part->kind != 2) continue;
    qocItemPartKey* key = part->initialKeyItem();
    if (key && key->orgKey != 0) return key->orgKey;
  }
  return 0;
}

bool qocScore::pushTransposedDisplay() {
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->updatePartKey(transposedDisplay != 0);
  return true;
}

bool qocScore::switchTransposedDisplay(int unitX) {
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->updateTransposedKeys(transposedDisplay != 0);
  pushTransposedDisplay();
  for (int p = 1; p < parts.count(); ++p) {
    int t = parts.get(p)->transposition();
    if (t % 12 == 0) continue;
    int last = bars.count() - 1;
    transposeRange(qocTransposeRange(p, 0, last, 0, t, 0, 1, 1, unitX));
    transposeRange(qocTransposeRange(p, 0, last, 0, -t, 0, 2, 1, unitX));
  }
  return true;
}
