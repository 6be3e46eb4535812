/*
 * Turns the written items of a part, taken one position at a time, into the state that decides how
 * its notes sound. The collect methods sort items by type code into pointers, lists and change
 * flags, and the later methods read that state to give pitch shifts, ties, variation, velocity,
 * start and end of a note. beginPosition has to run before the items of a new position are
 * collected, because it hands the old ties on and empties the per-position state. Clef, key
 * signature, pedal, articulation and octave lines stay in force until another item replaces or
 * ends them, accidentals until resetBar.
 */
#include "qocPerfInterpret.h"

#include "qoCurve.h"
#include "qocBar.h"
#include "qocFlagText.h"
#include "qocItem.h"
#include "qocItemAccent.h"
#include "qocItemAtk.h"
#include "qocItemClef.h"
#include "qocItemNote.h"
#include "qocItemNoteKey.h"
#include "qocItemOct.h"
#include "qocItemOut.h"
#include "qocItemPartKey.h"
#include "qocItemPassMark.h"
#include "qocItemRepeatJump.h"
#include "qocItemRest.h"
#include "qocItemSymbol.h"
#include "qocItemTrans.h"
#include "qocItemUnison.h"
#include "qocItemVolta.h"
#include "qocItemRep.h"
#include "qocItemX.h"
#include "qocItemLoop.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternSet.h"
#include "qocPart.h"
#include "qocPartChannel.h"
#include "qocPartSound.h"
#include "qocPartPerformer.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBuilder.h"
#include "qocPerfDrumEntry.h"
#include "qocPerfLoopRecord.h"

// Defaults of the performance change kinds 0..50.
static const int kKindDefaults[qocPerfInterpret::kindCount] = {
    0, 0,  120, 0, 100, 127, 0, 100, 0, 100, 0, 64, 0, 0, 0, 0, 0, 100, 0, 0, 64, 2, 0, 1, 0, 100,
    0, 0,  0,   0, 0,   0,   0, 0,   0, 0,   0, 0,  0, 0, 0, 0, 0, 0,   0, 0, 0,  0, 0, 0, 0};

// The minimum lengths start at -1, meaning nothing collected yet, because 0 is a possible length;
// the maximum lengths can start at 0. barStart starts at 1, so the first position counts as a bar
// start even before resetBar is called.
qocPerfInterpret::qocPerfInterpret()
    : shortestRest(nullptr),
      chord(nullptr),
      strokeNote(nullptr),
      transpose(nullptr),
      clef(nullptr),
      partKey(nullptr),
      signature(nullptr),
      octave(nullptr),
      unison(nullptr),
      pedal(nullptr),
      pedalOff(nullptr),
      dynamic(nullptr),
      articulation(nullptr),
      soft(nullptr),
      vibrato(nullptr),
      art(nullptr),
      loopItem(nullptr),
      trill(nullptr),
      tremolo(nullptr),
      arpeggio(nullptr),
      graceLength(0),
      graceShift(0),
      xMark(0),
      previousShortestRest(nullptr),
      position(0),
      variationSelection(nullptr),
      articulationMode(0),
      minAll(-1),
      minUpper(-1),
      minLower(-1),
      maxAll(0),
      maxUpper(0),
      maxLower(0),
      restUpper(nullptr),
      circleAbove(nullptr),
      plusAbove(nullptr),
      accentAbove(nullptr),
      circleAboveOpen(0),
      circleAboveClose(0),
      restLower(nullptr),
      circleBelow(nullptr),
      plusBelow(nullptr),
      accentBelow(nullptr),
      circleBelowOpen(0),
      circleBelowClose(0),
      openAbove(0),
      accentAboveFlag(0),
      openBelow(0),
      accentBelowFlag(0),
      barStart(1),
      keyChanged(0),
      xPresent(0),
      chordChanged(0),
      transposeChanged(0),
      articulationChanged(0),
      loopChanged(0),
      referenceVelocity(100),
      part(nullptr),
      loopPatterns(nullptr) {
  // kindValues keeps a value for every change kind from the start, so a kind that loadSoundKinds
  // does not fill still reads as its default.
  for (int k = 0; k < kindCount; ++k) {
    outItems[k] = nullptr;
    kindValues[k] = kKindDefaults[k];
    kindChanged[k] = 0;
  }
  // The grace template stays silent until prepareGrace fills it, and beginPosition silences it
  // again, so a grace note sounds at one position at most.
  graceTemplate.silent = 1;
  graceTemplate.grace = 1;
}

qocPerfInterpret::~qocPerfInterpret() {}

// Derives the four flags from the collected marks, so it has to run after each change to them. A
// plus cancels a circle on the same side. An open circle range (circleAboveOpen or
// circleBelowOpen) keeps the side open at later positions that have no circle of their own.
bool qocPerfInterpret::recomputeMarks() {
  accentAboveFlag = accentAbove ? 1 : 0;
  openAbove = !plusAbove && (circleAbove || circleAboveOpen == 1) ? 1 : 0;
  accentBelowFlag = accentBelow ? 1 : 0;
  openBelow = !plusBelow && (circleBelow || circleBelowOpen == 1) ? 1 : 0;
  return true;
}

bool qocPerfInterpret::clearVariations() {
  selectedVariations.clear();
  return true;
}

// Symbols other than 6 and 8 return the current mode, so a later mark of another kind at the same
// position does not undo it. When both 6 and 8 occur, the one collected last wins.
int qocPerfInterpret::articulationModeOf(int symbol) const {
  if (symbol == 6) return 1;
  if (symbol == 8) return 2;
  return articulationMode;
}

// The part's velocity for "f" becomes the base that applyToNote uses while no dynamic is in force;
// 100 stands in when there is no part.
bool qocPerfInterpret::setPart(qocPart* partValue) {
  part = partValue;
  referenceVelocity = part ? part->dynamicsVelocity(qoStr("f")) : 100;
  return true;
}

// Clears the navigation words of the record, so it must run before collectNavigation adds marks to
// the same bar; afterwards it would wipe them.
bool qocPerfInterpret::beginBar(qocPerfBarRecord* record, const qocBar* bar) {
  if (!record || !bar) return true;
  record->repeatWord = 0;
  record->barlineWord = 0;
  record->voltaWord = 0;
  record->dcWord = 0;
  record->dsWord = 0;
  record->toWord = 0;
  record->codaWord = 0;
  record->segnoWord = 0;
  record->fine = 0;
  // The bar shown as number 1 gets the opening bit and an anchor even without an opening bar line.
  // The closing bit is separate, so one bar can carry both, 0x300.
  if (record->displayNumber == 1 || bar->leftBarLine == 3 || bar->leftBarLine == 5) {
    record->barlineWord |= 0x100;
    record->anchor = 1;
  }
  if (bar->rightBarLine == 4 || bar->rightBarLine == 6) record->barlineWord |= 0x200;
  return true;
}

// Accidentals last for one bar, so they are dropped here. barStart stays 1 until the next
// beginPosition, and markTies reads it, so no beginPosition may come between this call and the
// first markTies of the bar.
bool qocPerfInterpret::resetBar() {
  rowAccidentals.clear();
  xMark = 0;
  barStart = 1;
  return true;
}

// The sign bits (1, 2, 4, 8) of a navigation item as a word: 1 without a
// bit, else 2 × the bits.
static int signWord(unsigned int number) {
  // The result is 1 or an even number from 2 to 30. It therefore fits the mask 0x1F and leaves the
  // high bits free for forcingBits. Bits 1 and 4 together, for example, give 5 << 1 = 10.
  const unsigned int bits = number & 0x0Fu;
  return bits == 0 ? 1 : (int)(bits << 1);
}

// These bits lie far above the sign word, so both can be joined with OR and separated again by
// masking. Modes other than 1 and 2 add nothing.
static int forcingBits(int repeatMode) {
  if (repeatMode == 1) return 0x20000000;
  if (repeatMode == 2) return 0x10000000;
  return 0;
}

// Chord and transposition items are taken from whichever part they come from, even without a
// record. Navigation marks need a record and part index 1.
bool qocPerfInterpret::collectNavigation(int partIndex, int, qocPerfBarRecord* record, qocItem* item) {
  if (!item) return true;
  if (item->typeCode == 21) {
    chord = item;
    chordChanged = 1;
    return true;
  }
  if (item->typeCode == 22) {
    transpose = item;
    transposeChanged = 1;
    return true;
  }
  // The first part below the conductor stands for all: the marks are the
  // conductor's and must be counted once.
  if (partIndex != 1 || !record) return true;
  const qocItemRepeatJump* jump = dynamic_cast<const qocItemRepeatJump*>(item);
  const qocItemPassMark* mark = dynamic_cast<const qocItemPassMark*>(item);
  switch (item->typeCode) {
    case 13:
      record->fine = 1;
      break;
    case 14:
      record->dcWord = 1 | (jump ? forcingBits(jump->repeatMode) : 0);
      break;
    case 15:
      if (jump) {
        record->dsWord = signWord(jump->passMask) | forcingBits(jump->repeatMode);
        if (qocPerfBuilder* builder = qocPerfBuilder::instance()) {
          const int word = record->dsWord & 0x1F;
          // The highest sign bit decides. Sign bits 1 and 4 give the word 10, where bit 8 is set,
          // so the selector becomes 3. A word of 1, a jump without a sign, leaves the selector as
          // it was.
          builder->jumpSelector = word & 0x10 ? 4 : word & 8 ? 3 : word & 4 ? 2 : word & 2 ? 1
                                                                                        : builder->jumpSelector;
        }
      }
      break;
    // Segno, To Coda and Coda are pass marks, not jumps with a repeat mode.
    case 16:
      if (mark) {
        record->segnoWord = signWord(mark->passMask);
        record->anchor = 1;
      }
      break;
    case 17:
      if (mark) record->toWord = signWord(mark->passMask);
      break;
    case 18:
      if (mark) record->codaWord = signWord(mark->passMask);
      break;
    case 19:
      if (const qocItemVolta* volta = dynamic_cast<const qocItemVolta*>(item)) {
        // Several voltas in one bar add up. The shift keeps bit 0 free as in signWord: a mask of
        // 3, the first two passes, is stored as 6.
        record->voltaWord |= (int)((volta->passMask & 0xFFu) << 1);
      }
      break;
    case 20:
      if (const qocItemRep* rep = dynamic_cast<const qocItemRep*>(item)) {
        // Counts 2, 3 and 4 map to the bits 1, 2 and 4, and other counts are ignored. Openings use
        // the low four bits and closings the next four, so a closing with count 3 sets 0x20 and
        // can share a bar with an opening.
        const int form = rep->count;
        const int bit = form == 2 ? 1 : form == 3 ? 2 : form == 4 ? 4 : 0;
        // A range ending the passage (2) closes it; the others open it.
        if (bit != 0) {
          if (rep->range == 2) {
            record->repeatWord |= bit << 4;
          } else {
            record->repeatWord |= bit;
            record->anchor = 1;
          }
        }
      }
      break;
    default:
      break;
  }
  return true;
}

bool qocPerfInterpret::collectRest(qocItem* item, int ticksPerQuarter, int barLengthTicks) {
  const qocItemRest* rest = dynamic_cast<const qocItemRest*>(item);
  // A whole rest fills the bar whatever its written value: at 96 ticks per quarter it counts 288
  // in a 3/4 bar, not 384.
  const int length = rest && rest->isWholeRest() ? barLengthTicks : item->durationTicks(ticksPerQuarter);
  if (minAll < 0 || length < minAll) {
    minAll = length;
    shortestRest = item;
  }
  if (length > maxAll) maxAll = length;
  // Row 0 satisfies both this test and the lower one, so a centred rest counts for both voices.
  // The strict comparison keeps the first of several equally short rests.
  if (item->startRow <= 0 && (minUpper < 0 || length < minUpper)) {
    minUpper = length;
    restUpper = item;
  }
  if (item->startRow >= 0 && (minLower < 0 || length < minLower)) {
    minLower = length;
    restLower = item;
  }
  return true;
}

// Adds the note to the shortest and longest lengths of the whole position and of its own voice. A
// dir other than -1 and 1 counts for the whole position alone.
bool qocPerfInterpret::collectNote(qocItem* item, int ticksPerQuarter) {
  const qocItemNote* note = dynamic_cast<const qocItemNote*>(item);
  if (note && (note->head == 4 || note->head == 5)) strokeNote = item;
  const int length = item->durationTicks(ticksPerQuarter);
  if (minAll < 0 || length < minAll) minAll = length;
  if (length > maxAll) maxAll = length;
  // The item's "dir": -1 the upper voice (also the default), 1 the lower.
  const int voice = note ? note->dir : -1;
  if (voice == -1) {
    if (minUpper < 0 || length < minUpper) minUpper = length;
    if (length > maxUpper) maxUpper = length;
  } else if (voice == 1) {
    if (minLower < 0 || length < minLower) minLower = length;
    if (length > maxLower) maxLower = length;
  }
  positionNotes.append(item);
  return true;
}

// Files a mark by side, where rows below 1 are above the staff. Every mark also goes into accents,
// including symbols without a branch here, so its velocity offsets and gate still reach the notes
// through addVelocityOffsets and gatePercent.
bool qocPerfInterpret::collectMark(qocItem* item, int symbol, int variant) {
  articulationMode = articulationModeOf(symbol);
  const bool above = item->startRow < 1;
  if (symbol == 6 && item->typeCode == 46) {
    if (above) {
      // Of several accents on one side the outermost is kept: the smallest row above, the largest
      // row below.
      if (!accentAbove || item->startRow < accentAbove->startRow) accentAbove = item;
    } else if (!accentBelow || item->startRow > accentBelow->startRow) {
      accentBelow = item;
    }
  } else if (symbol == 8 && item->typeCode == 47) {
    if (above) {
      circleAbove = item;
      if (variant == 1) circleAboveOpen = 1;
      if (variant == 2) circleAboveClose = 1;
    } else {
      circleBelow = item;
      if (variant == 1) circleBelowOpen = 1;
      if (variant == 2) circleBelowClose = 1;
    }
  } else if (symbol == 11 && item->typeCode == 47) {
    if (above) {
      plusAbove = item;
    } else {
      plusBelow = item;
    }
  }
  recomputeMarks();
  accents.append(item);
  return true;
}

// Builds the grace note from the clef, accidentals and key signature known at this moment, so
// those items have to be collected before it. An item of another class leaves the template silent.
bool qocPerfInterpret::prepareGrace(qocItem* item, int ticksPerQuarter) {
  const qocItemAtk* grace = dynamic_cast<const qocItemAtk*>(item);
  if (!grace) return true;
  qocPerfNote fresh;
  // Copying a fresh note first removes what the previous grace note left behind. computeKey comes
  // after the row, clef shift, accidental and signature have been set, since they describe the
  // pitch.
  graceTemplate.copyFrom(fresh);
  graceTemplate.grace = 1;
  graceTemplate.silent = 0;
  graceTemplate.row = (short)item->startRow;
  graceTemplate.clefShift = (signed char)clefShift();
  graceTemplate.accidental = (unsigned char)rowAccidental(item->startRow);
  if (const qocItemPartKey* key = dynamic_cast<const qocItemPartKey*>(partKey)) {
    graceTemplate.keySignature = key->key;
  }
  graceTemplate.key = 255;
  graceTemplate.computeKey();
  graceTemplate.velocity = grace->velocitySwitch ? grace->velocity : 0;
  graceTemplate.releaseVelocity = grace->offVelocitySwitch ? grace->offVelocity : 0;
  // A stored note value of 0 would divide by zero: it counts as the
  // default 32nd.
  const int value = grace->length > 0 ? grace->length : 32;
  // The note value divides a whole note: at 96 ticks per quarter a 32nd gives 96 * 4 / 32 = 12
  // ticks.
  graceLength = ticksPerQuarter * 4 / value;
  graceShift = grace->shiftSwitch ? grace->shift : 0;
  return true;
}

// Files one item by type code. An item in force replaces its predecessor, while ties, fermatas and
// accents gather in lists. The change flags record what arrived since the last beginPosition.
// Order matters within a position: a grace note or a mark sees just what was collected before it.
bool qocPerfInterpret::collect(qocPartPerformer* performer, int barIndex, int ticksPerQuarter,
                               int barLengthTicks, qocPerfBarRecord*, qocItem* item) {
  if (!item) return true;
  switch (item->typeCode) {
    case 6:
      signature = item;
      break;
    case 23:
      if (const qocItemX* x = dynamic_cast<const qocItemX*>(item)) xMark = (unsigned char)(x->passMask & 0xFFu);
      xPresent = 1;
      break;
    case 27:
      ties.append(item);
      break;
    case 28:
      trill = item;
      break;
    case 29:
      tremolo = item;
      break;
    case 30:
      arpeggio = item;
      break;
    case 31:
      prepareGrace(item, ticksPerQuarter);
      break;
    case 32:
      // Pedal and pedalOff exclude each other, so at most one of them contributes offsets and
      // levels to a note.
      pedal = nullptr;
      pedalOff = item;
      articulationChanged = 1;
      break;
    case 33:
      pedal = item;
      pedalOff = nullptr;
      articulationChanged = 1;
      break;
    case 35:
      dynamic = item;
      // The bar index is written into the item itself, so the dynamic can be placed later when it
      // is read from the dynamics list.
      item->startBar = barIndex;
      item->endBar = barIndex;
      dynamics.append(item);
      break;
    case 37:
    case 38:
    case 39:
      articulation = item;
      articulationChanged = 1;
      break;
    case 40:
      if (const qocItemOut* out = dynamic_cast<const qocItemOut*>(item)) {
        // The range test protects the arrays of kindCount entries. A second item of the same kind
        // at this position replaces the first.
        if (out->paramKind >= 0 && out->paramKind < kindCount) outItems[out->paramKind] = item;
      }
      articulationChanged = 1;
      break;
    case 41:
      soft = item;
      articulationChanged = 1;
      break;
    case 42:
      vibrato = item;
      articulationChanged = 1;
      break;
    case 43:
      art = item;
      if (performer) setVariations(performer->variationEntries, item->textRecord());
      articulationChanged = 1;
      break;
    case 44:
      loopItem = item;
      loopChanged = 1;
      break;
    case 45:
      accents.append(item);
      break;
    case 46:
      if (const qocItemAccent* accent = dynamic_cast<const qocItemAccent*>(item)) {
        collectMark(item, accent->symbol, 0);
      }
      break;
    case 47:
      if (const qocItemSymbol* symbol = dynamic_cast<const qocItemSymbol*>(item)) {
        collectMark(item, symbol->symbol, symbol->linePiece);
      }
      break;
    case 49:
      fermatas.append(item);
      break;
    case 57:
      clef = item;
      break;
    case 58: {
      const qocItemPartKey* now = dynamic_cast<const qocItemPartKey*>(partKey);
      const qocItemPartKey* next = dynamic_cast<const qocItemPartKey*>(item);
      // Repeating the same key signature does not count as a change; the first signature does.
      if (!now || (next && now->key != next->key)) keyChanged = 1;
      partKey = item;
      break;
    }
    case 59: {
      // One accidental is kept per row. A later one on the same row replaces the earlier, so
      // findRowAccidental has a single match.
      const int index = findRowAccidental(item->startRow);
      if (index >= 0) {
        *rowAccidentals.at(index) = item;
      } else {
        rowAccidentals.append(item);
      }
      break;
    }
    case 60: {
      const qocItemOctaveLine* line = dynamic_cast<const qocItemOctaveLine*>(item);
      // Range 2 marks the end of the line, which takes the shift out of force at once. The unison
      // line below works the same way.
      octave = line && line->range == 2 ? nullptr : item;
      break;
    }
    case 61: {
      const qocItemOctaveLine* line = dynamic_cast<const qocItemOctaveLine*>(item);
      unison = line && line->range == 2 ? nullptr : item;
      break;
    }
    case 66:
      collectRest(item, ticksPerQuarter, barLengthTicks);
      break;
    case 67:
      collectNote(item, ticksPerQuarter);
      break;
    default:
      break;
  }
  return true;
}

// Searches from the end and removes one entry. An item that is not in the list is no error.
bool qocPerfInterpret::removeAccent(qocItem* item) {
  for (int i = accents.count() - 1; i >= 0; --i) {
    if (accents.get(i) == item) {
      accents.removeAt(i);
      break;
    }
  }
  return true;
}

// Closes the old position and opens the next. Ties and the shortest rest are saved as previous
// values before they are cleared; in the other order markTies would find no earlier ties.
bool qocPerfInterpret::beginPosition(int positionValue) {
  position = positionValue;
  previousTies.assign(ties);
  previousShortestRest = shortestRest;
  positionNotes.clear();
  ties.clear();
  fermatas.clear();
  accents.clear();
  shortestRest = nullptr;
  strokeNote = nullptr;
  trill = nullptr;
  tremolo = nullptr;
  arpeggio = nullptr;
  for (int k = 0; k < kindCount; ++k) outItems[k] = nullptr;
  circleAbove = plusAbove = accentAbove = nullptr;
  circleBelow = plusBelow = accentBelow = nullptr;
  restUpper = restLower = nullptr;
  graceTemplate.silent = 1;
  graceTemplate.grace = 1;
  // A closing circle ends the open range here and not when it is collected, so the position that
  // carries the closing mark still counts as open. recomputeMarks has to follow, because it reads
  // these flags.
  if (circleAboveClose) circleAboveOpen = circleAboveClose = 0;
  if (circleBelowClose) circleBelowOpen = circleBelowClose = 0;
  recomputeMarks();
  barStart = 0;
  keyChanged = xPresent = chordChanged = transposeChanged = articulationChanged = loopChanged = 0;
  articulationMode = 0;
  minAll = minUpper = minLower = -1;
  maxAll = maxUpper = maxLower = 0;
  return true;
}

int qocPerfInterpret::findRowAccidental(int row) const {
  for (int i = 0; i < rowAccidentals.count(); ++i) {
    const qocItem* item = rowAccidentals.get(i);
    if (item && item->startRow == row) return i;
  }
  return -1;
}

// Kinds 5 and 6 share the shift of kind 1, and kinds 7 and 8 that of kind 2; their octave is added
// by octaveShiftSemitones. Kind 3 takes its shift from the row it stands on.
int qocPerfInterpret::clefShift() const {
  const qocItemClef* item = dynamic_cast<const qocItemClef*>(clef);
  if (!item) return 0;
  switch (item->clefKind) {
    case 1:
    case 5:
    case 6:
      return -6;
    case 2:
    case 7:
    case 8:
      return 6;
    case 3:
      return -item->startRow;
    default:
      return 0;
  }
}

// An alteration of 0 gets code 1, which keeps it apart from result 0, no accidental on this row. A
// note can thus tell an explicit cancel from a row that follows the key signature.
int qocPerfInterpret::rowAccidental(int row) const {
  const int index = findRowAccidental(row);
  if (index < 0) return 0;
  const qocItemNoteKey* item = dynamic_cast<const qocItemNoteKey*>(rowAccidentals.get(index));
  if (!item) return 0;
  switch (item->trans) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 5;
    case -1: return 2;
    case -2: return 4;
    default: return 0;
  }
}

// The shifts replace each other and are not added: an octave line overrides the clef's octave, and
// a unison line of kind 1 overrides both. With clef kind 5 and a two-octave line above the staff
// the result is 24, not 36.
int qocPerfInterpret::octaveShiftSemitones() const {
  int n = 0;
  if (const qocItemClef* item = dynamic_cast<const qocItemClef*>(clef)) {
    if (item->clefKind == 5 || item->clefKind == 7) n = 1;
    if (item->clefKind == 6 || item->clefKind == 8) n = -1;
  }
  // A line above the staff shifts up, one below it down.
  if (const qocItemOct* line = dynamic_cast<const qocItemOct*>(octave)) {
    n = line->side() < 0 ? line->octaves : -line->octaves;
  }
  if (const qocItemUnison* line = dynamic_cast<const qocItemUnison*>(unison)) {
    if (line->lineKind == 1) n = line->side() < 0 ? line->octaves - 1 : 1 - line->octaves;
  }
  return n * 12;
}

int qocPerfInterpret::unisonDoubling() const {
  const qocItemUnison* line = dynamic_cast<const qocItemUnison*>(unison);
  if (!line) return 0;
  return line->side() < 0 ? line->octaves * 12 : line->octaves * -12;
}

// Keys are compared exactly, not by pitch class, so the same tone in another octave counts as
// outside unless chordKeys holds it too. With no chord keys any note is outside; with no notes the
// answer is false.
bool qocPerfInterpret::playsOutsideChord(const qoPtrList<qocPerfNote*>& notes) const {
  for (int i = 0; i < notes.count(); ++i) {
    const qocPerfNote* note = notes.get(i);
    if (!note) continue;
    bool inside = false;
    for (int k = 0; k < chordKeys.count() && !inside; ++k) inside = chordKeys.get(k) == (int)note->key;
    if (!inside) return true;
  }
  return false;
}

// The list holds pointers, and the next markTies writes into those notes, so they must live until
// then.
bool qocPerfInterpret::rememberNotes(const qoPtrList<qocPerfNote*>& notes) {
  previousNotes.assign(notes);
  return true;
}

// Marks ties in both directions: on the current notes by bar position, and on the notes saved by
// rememberNotes. A position with a rest and no notes leaves the previous notes unmarked.
bool qocPerfInterpret::markTies(const qoPtrList<qocPerfNote*>& notes) {
  if (shortestRest && notes.count() == 0) return true;
  for (int i = 0; i < notes.count(); ++i) {
    qocPerfNote* note = notes.get(i);
    for (int k = 0; note && k < ties.count(); ++k) {
      if (ties.get(k) && note->barPosition == ties.get(k)->startPos) note->tied = 1;
    }
  }
  // One previous note standing at the start of an earlier tie marks all previous notes. Otherwise
  // ties collected now are matched to previous notes by row, which is skipped at a bar start.
  if (tieAtNotePosition(previousNotes, previousTies)) {
    for (int i = 0; i < previousNotes.count(); ++i) {
      if (previousNotes.get(i)) previousNotes.get(i)->tied = 1;
    }
  } else if (barStart != 1) {
    for (int k = 0; k < ties.count(); ++k) {
      if (!ties.get(k)) continue;
      qocPerfNote* note = findNoteByRow(previousNotes, ties.get(k)->startRow);
      if (note) note->tied = 1;
    }
  }
  return true;
}

qocPerfNote* qocPerfInterpret::findNoteByRow(const qoPtrList<qocPerfNote*>& notes, int row) const {
  for (int i = 0; i < notes.count(); ++i) {
    qocPerfNote* note = notes.get(i);
    if (note && note->row == row) return note;
  }
  return nullptr;
}

bool qocPerfInterpret::tieAtNotePosition(const qoPtrList<qocPerfNote*>& notes,
                                         const qoPtrList<qocItem*>& tieItems) const {
  for (int i = 0; i < notes.count(); ++i) {
    const qocPerfNote* note = notes.get(i);
    for (int k = 0; note && k < tieItems.count(); ++k) {
      if (tieItems.get(k) && note->barPosition == tieItems.get(k)->startPos) return true;
    }
  }
  return false;
}

// Replaces the defaults with the values of the part's active sound. Kinds without a parameter keep
// what they had, and without a sound nothing changes and the result is false.
bool qocPerfInterpret::loadSoundKinds(qocPart* partValue) {
  qocPartSound* setting = partValue ? partValue->activeSound() : nullptr;
  if (!setting) return false;
  qoPtrList<int> kinds;
  qocPerfBuilder::listControllerKinds(kinds);
  // The kind-to-parameter map does not depend on a binding.
  qocPartChannel mapper;
  for (int i = 0; i < kinds.count(); ++i) {
    const int kind = kinds.get(i);
    if (kind <= 0 || kind >= kindCount) continue;
    const int parameter = mapper.parameterOf(kind);
    if (parameter != 0) kindValues[kind] = setting->paramValue(parameter);
  }
  return true;
}

// An item that switches the loop off clears the clock and still returns true, because an empty
// clock is what ends a loop. A missing item or pattern returns false and leaves the record alone.
bool qocPerfInterpret::loadLoop(qocPerfLoopRecord* record) {
  const qocItemLoop* item = dynamic_cast<const qocItemLoop*>(loopItem);
  if (!item || !record) return false;
  if (item->play == 0) {
    record->clock.clear();
    return true;
  }
  const qocLoopPattern* pattern = loopPatterns ? loopPatterns->patterns.find(item->loopPattern) : nullptr;
  if (!pattern) return false;
  return pattern->fillClockForTrack(&record->clock, item->trackGroup);
}

bool qocPerfInterpret::itemsInForce(qoPtrList<qocItem*>& out) const {
  out.clear();
  for (qocItem* item : {pedal, pedalOff, articulation, vibrato, soft}) {
    if (item) out.append(item);
  }
  for (int k = 0; k < kindCount; ++k) {
    if (outItems[k]) out.append(outItems[k]);
  }
  return true;
}

// Type 2 selects by name and falls back to the unnamed entries when no name matches. Type 1 takes
// the unnamed entries directly, and other types give an empty list.
bool qocPerfInterpret::filterVariations(qoPtrList<qocPerfVariationEntry*>& out,
                                        const qoPtrList<qocPerfVariationEntry*>& records,
                                        const qocFlagText* selection) const {
  out.clear();
  if (!selection) return true;
  if (selection->type == 2) {
    for (int i = 0; i < records.count(); ++i) {
      qocPerfVariationEntry* record = records.get(i);
      if (record && record->name == selection->name) out.append(record);
    }
    if (out.count() > 0) return true;
  } else if (selection->type != 1) {
    return true;
  }
  for (int i = 0; i < records.count(); ++i) {
    qocPerfVariationEntry* record = records.get(i);
    if (record && record->name.length() == 0) out.append(record);
  }
  return true;
}

// A missing or switched-off selection keeps the earlier choice. The selection is stored as a
// pointer into its item, so that item has to outlive its use here.
bool qocPerfInterpret::setVariations(qoPtrList<qocPerfVariationEntry*> records, const qocFlagText* selection) {
  if (!selection || selection->flag == 0) return true;
  variationSelection = selection;
  if (records.count() == 0) {
    selectedVariations.clear();
    return true;
  }
  qoPtrList<qocPerfVariationEntry*> admitted;
  filterVariations(admitted, records, selection);
  selectedVariations.assign(admitted);
  return true;
}

const qocFlagText* qocPerfInterpret::accentSelection() const {
  if (accents.count() == 0 || !accents.get(0)) return nullptr;
  return accents.get(0)->textRecord();
}

// Searches from the closest match to the most general. With mode 1 and head 4 the filters tried
// are (1,4), (1,0), (0,4) and (0,0). Without a match the variation number stays untouched. The
// returned channel lives inside the entry and shares its lifetime.
qocPartChannel* qocPerfInterpret::chooseVariation(const qoPtrList<qocPerfVariationEntry*>& records,
                                                  qocItem* noteItem, int& variation) const {
  if (records.count() == 0) return nullptr;
  const qocItemNote* note = dynamic_cast<const qocItemNote*>(noteItem);
  const int head = note ? note->head : 0;
  qocPerfVariationEntry* chosen = nullptr;
  auto find = [&](int articulationFilter, int headFilter) -> qocPerfVariationEntry* {
    for (int i = 0; i < records.count(); ++i) {
      qocPerfVariationEntry* record = records.get(i);
      if (record && record->articulationFilter == articulationFilter && record->headFilter == headFilter)
        return record;
    }
    return nullptr;
  };
  if (articulationMode != 0) {
    if (head != 0) chosen = find(articulationMode, head);
    if (!chosen) chosen = find(articulationMode, 0);
  }
  if (!chosen && head != 0) chosen = find(0, head);
  if (!chosen) chosen = find(0, 0);
  if (!chosen) return nullptr;
  variation = chosen->variationNumber;
  return &chosen->channel;
}

bool qocPerfInterpret::notifyItems(int) {
  return true;
}

// Sums the offsets of the lasting items and of this position's accents. Unlike itemsInForce it
// leaves out outItems.
bool qocPerfInterpret::addVelocityOffsets(int& velocity, int& releaseVelocity) const {
  for (qocItem* item : {pedal, pedalOff, articulation, vibrato, soft}) {
    if (item) item->applyOffsets(velocity, releaseVelocity);
  }
  for (int i = 0; i < accents.count(); ++i) {
    if (accents.get(i)) accents.get(i)->applyOffsets(velocity, releaseVelocity);
  }
  return true;
}

// Takes the whole-number mean of the items that define the chosen level: 50 and 75 give 62. When
// none does, value is left alone, which lets callers preload their fallback.
bool qocPerfInterpret::averageInForce(int which, int& value) const {
  int sum = 0;
  int count = 0;
  qoPtrList<qocItem*> inForce;
  itemsInForce(inForce);
  for (int i = 0; i < inForce.count(); ++i) {
    const qocItem* item = inForce.get(i);
    if (!item) continue;
    if (which == 0 && item->flagA()) {
      sum += item->levelA();
      ++count;
    } else if (which == 1 && item->flagB()) {
      sum += item->levelB();
      ++count;
    } else if (which == 2 && item->flagC()) {
      sum += item->levelC();
      ++count;
    }
  }
  if (count == 0) return false;
  value = sum / count;
  return true;
}

// Accents that define a gate replace the mean of the items in force instead of mixing with it:
// with 80 in force and one accent of 50 the result is 50.
int qocPerfInterpret::gatePercent(int fallback) const {
  int value = fallback;
  averageInForce(0, value);
  int sum = 0;
  int count = 0;
  for (int i = 0; i < accents.count(); ++i) {
    const qocItem* item = accents.get(i);
    if (item && item->flagA()) {
      sum += item->levelA();
      ++count;
    }
  }
  if (count > 0) value = sum / count;
  return value;
}

int qocPerfInterpret::velocitySpreadOf(int fallback) const {
  return fallback;  // no item kind defines one
}

int qocPerfInterpret::timingSpreadOf(int fallback) const {
  return fallback;
}

int qocPerfInterpret::articulationGate(int fallback) const {
  int value = fallback;
  averageInForce(0, value);
  return value;
}

int qocPerfInterpret::legatoOverlap(int fallback) const {
  int value = fallback;
  averageInForce(1, value);
  return value;
}

int qocPerfInterpret::muteLength(int fallback) const {
  int value = fallback;
  averageInForce(2, value);
  return value;
}

// The value counts 256ths of a quarter note: 64 at 96 ticks per quarter is 24 ticks. The
// multiplication comes first, since dividing first would lose small values.
int qocPerfInterpret::scale256(int ticksPerQuarter, int value) const {
  return ticksPerQuarter * value / 256;
}

// Part kind 3 needs a length in either of its two voices. Both -1, nothing collected, and a length
// of 0 fail the test.
bool qocPerfInterpret::hasDuration(int partKind) const {
  if (partKind == 3) return minUpper >= 1 || minLower >= 1;
  return minAll >= 1;
}

int qocPerfInterpret::barLength(int ticksPerQuarter) const {
  if (!signature) return ticksPerQuarter * 4;
  return signature->durationTicks(ticksPerQuarter);
}

// Adds the gap between the shortest and longest length to each total: 48 and 96 add 48. Rests
// raise the overall maximum but not those of the voices, so a long rest extends just the first
// total.
bool qocPerfInterpret::extendToLongest(int& all, int& upper, int& lower) const {
  if (minAll >= 0 && minAll < maxAll) all += maxAll - minAll;
  if (minUpper >= 0 && minUpper < maxUpper) upper += maxUpper - minUpper;
  if (minLower >= 0 && minLower < maxLower) lower += maxLower - minLower;
  return true;
}

// Computes velocity first, then the end and the shifts. The base is the dynamic in force, which
// needs a channel, or else the reference velocity; offsets of items, accents and the note itself
// follow. The note's own spread settings take precedence over the channel's.
bool qocPerfInterpret::applyToNote(qocPerfNote* note, int ticksPerQuarter, int writtenStart,
                                   qocPartChannel* channel, qocItem* noteItem) const {
  if (!note) return true;
  int velocity = referenceVelocity;
  if (dynamic && channel) velocity = channel->dynamicVelocity(dynamic);
  int release = 0;
  addVelocityOffsets(velocity, release);
  const qocItemNote* own = dynamic_cast<const qocItemNote*>(noteItem);
  if (noteItem) noteItem->applyOffsets(velocity, release);
  const int channelVelocitySpread = channel ? channel->velocitySpreadSetting() : 0;
  const int channelTimingSpread = channel ? channel->timingSpreadSetting() : 0;
  note->velocitySpread =
      (short)(own && own->velFluctOn ? own->velFluct : velocitySpreadOf(channelVelocitySpread));
  note->velocity = (short)velocity;
  note->releaseVelocity = (short)release;
  note->start = note->writtenStart;
  note->end = note->writtenEnd;
  const int length = noteItem ? noteItem->durationTicks(ticksPerQuarter) : 0;
  int gate = gatePercent(0);
  // A gate of 0 means that none was given, and the end is then sought in order: legato overlap,
  // mute length, articulation gate, which defaults to 100.
  if (gate == 0) {
    const int overlap = legatoOverlap(0);
    // The fallback of -1 keeps a mute length of 0 usable as a real value.
    const int mute = overlap == 0 ? muteLength(-1) : -1;
    if (overlap != 0) {
      note->end = writtenStart + length + scale256(ticksPerQuarter, overlap);
    } else if (mute >= 0) {
      note->end = writtenStart + scale256(ticksPerQuarter, mute);
    } else {
      gate = articulationGate(100);
    }
  }
  // A quarter of 96 ticks at gate 50 ends 48 ticks after its written start. If the gate is still
  // 0, the written end stays.
  if (gate != 0) note->end = writtenStart + length * gate / 100;
  if (own && own->startShiftOn) note->start += scale256(ticksPerQuarter, own->startShift);
  if (own && own->endShiftOn) note->end += scale256(ticksPerQuarter, own->endShift);
  // Shifts or a very short gate can put the end at or before the start, so the note is given two
  // ticks. This must come after both shifts.
  if (note->end <= note->start) note->end = note->start + 2;
  note->timingSpread =
      (short)(own && own->timeFluctOn ? own->timeFluct : timingSpreadOf(channelTimingSpread));
  return true;
}
