// The placement half of the layout item sorter: the bar walk, slices,
// breath marks, texts and pedals, ties between slices and the conductor
// part's marks.

#include <new>

#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocCurveShape.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocItemPassMark.h"
#include "qocItemRest.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemSorter.h"
#include "qocLayoutSymbol.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPrintLayout.h"

static const char* const kPlaceTag = "qocLayoutItemSorter";

// The bar layout's fixed columns the sorter anchors to.
enum {
  kAnchorLineStart = 6,   // "LINE.s": a breath at position 0 of its slice
  kAnchorNoteCentre = 12,  // "NOTE.c": whole-bar and multi-bar rests
  kAnchorNoteEnd = 15,    // "NOTE.e": the bar's first slice, leftover breaths
  kAnchorLineEnd = 21     // "LINE.e": a leftover breath at position 0
};

static bool isWholeBarRestSlice(const qocItem* item) {
  return item && item->typeCode == 66 && static_cast<const qocItemRest*>(item)->isWholeRest();
}

static int noteDirection(const qocItem* item) {
  return item && item->typeCode == 67 ? static_cast<const qocItemNote*>(item)->dir : 0;
}

static bool isDrumPart(const qocPart* part) {
  return part && part->isDrum();
}

// A slice is placed only once a later column begins or the walk ends, so its items are all in the
// slots by then. The slots hold copies that fileItem makes, which is why the entries can be
// deleted at the end.
bool qocLayoutItemSorter::placeBar(qocLayoutItemBank& staff, qocBarLayout* previous,
                                   qocBarLayout& bar, int partIndex, qocPart* part_,
                                   qocPrintLayout& record) {
  qocPartLayout* layout = bar.partLayout(partIndex);
  if (!layout) {
    // Nothing to place into: the slots still follow the bar's items.
    traceLog("E:%s:%d\n", kPlaceTag, 20);
    fileAll(record);
    return false;
  }
  sortEntries();
  int lastColumn = 0;
  for (int i = 0; i < entries.count(); ++i) {
    qocItem* entry = entries.get(i);
    // lastColumn is still the column of the entry filed just before, so a cross item of this bar
    // lands in its own column and not in that of the entry after it.
    if (crossItem) {
      staff.fileMarkX(bar, bar.findOrCreateColumn(lastColumn, qocLayoutColumn::kNote), crossItem);
      crossItem = nullptr;
    }
    // Items without a note or rest wait in the slots for the next slice that has one. With a clef
    // in column 0 and notes in columns 2 and 4, reaching 2 places nothing, reaching 4 places
    // column 2 with the clef, and column 4 is placed after the loop.
    if (entry->column > lastColumn && (notes.count() || rests.count()))
      placeSlice(staff, previous, bar, partIndex, part_, lastColumn, record);
    fileItem(entry, record);
    lastColumn = entry->column;
  }
  // The last slice has no later column to trigger it. The note test is left out so that a bar
  // without notes or rests can still get its default chord and pedal.
  placeSlice(staff, previous, bar, partIndex, part_, lastColumn, record);
  if (multiRest) {
    record.noteRestSpan(multiRest->param(1));
    layout->multiRest = staff.fileBarRest(bar, bar.fixedColumn(kAnchorNoteCentre), multiRest);
    multiRest = nullptr;
  }
  // The part layout's own end of bar (layoutNotes, chainKeys) needs the
  // staff's context and the font: the print service runs it next.
  return deleteEntries();
}

// The order matters: the chord must exist before breath marks are attached and ties end on it, and
// endSlice comes last because it drops the slots the other steps read. A slice without notes or
// rests keeps anchor and group null.
bool qocLayoutItemSorter::placeSlice(qocLayoutItemBank& staff, qocBarLayout* previous,
                                     qocBarLayout& bar, int partIndex, qocPart* part_, int column,
                                     qocPrintLayout& record) {
  qocPartLayout* layout = bar.partLayout(partIndex);
  if (!layout) {
    traceLog("E:%s:%d\n", kPlaceTag, 21);
    return false;
  }
  qocLayoutColumn* anchor = nullptr;
  qocLayoutChord* group = nullptr;
  qocLayoutSymbol* breaths[2] = {nullptr, nullptr};
  if (notes.count() || rests.count()) {
    barStarted = true;
    anchor = bar.findOrCreateColumn(column, qocLayoutColumn::kNote);
    qocItem** slots[2] = {&breathNegative, &breathPositive};
    for (int side = 0; side < 2; ++side) {
      qocItem*& breath = *slots[side];
      if (!breath) continue;
      // The symbol waits in breaths until the chord exists. A breath at position 0 goes to the
      // line start, one at position 5 to the slice's column.
      qocLayoutColumn* at = breath->startPos == 0 ? bar.fixedColumn(kAnchorLineStart) : anchor;
      breaths[side] = staff.fileVariantMark(bar, at, breath);
      breath = nullptr;
    }
    if (notes.count() == 0) {
      qocLayoutColumn* at =
          isWholeBarRestSlice(rests.get(0)) ? bar.findColumn(column, kAnchorNoteCentre) : anchor;
      group = layout->addSimpleChord(staff, at, bar, *this);
    } else {
      const bool drum = isDrumPart(part_);
      group = layout->addChord(staff, anchor, bar, *this, drum);
      // Needs group to be in the chord list already. A single tie in the previous slice is enough
      // to connect every row the two slices share.
      if (group && !drum && previousTies.count()) tieAcrossSlices(previous, bar, partIndex, group);
      // Called even when no note is waiting, because it also enters this slice's tied notes for
      // later slices.
      if (group && drum) resolvePendingTies(previous, bar, partIndex, group);
    }
  }
  if (group) {
    // A breath at a line column stands apart from the chord.
    for (int side = 0; side < 2; ++side) {
      qocLayoutSymbol* symbol = breaths[side];
      if (!symbol || symbol->columnKind() == kAnchorLineStart || symbol->columnKind() == kAnchorLineEnd)
        continue;
      (side == 0 ? group->breathNegative : group->breathPositive) = symbol;
    }
  }
  if (!layout->useDefaultChord && layout->chords.count() == 0 && rests.count() == 0) {
    layout->setDefaultChord(*this);
    layout->useDefaultChord = 1;
  }
  // From placeBar only the call after the loop can get here, since the calls inside it have notes
  // or rests and so set barStarted above.
  if (!barStarted) {
    barStarted = true;
    placeFirstSlice(staff, record, part_, bar);
  } else {
    placeSliceTexts(staff, record, part_, anchor, column, bar);
  }
  return endSlice(bar.layoutIndex, anchor);
}

bool qocLayoutItemSorter::placeFirstSlice(qocLayoutItemBank& staff, const qocPrintLayout& record,
                                          qocPart* part_, qocBarLayout& bar) {
  flushPedal(staff, record, part_, bar.findColumn(0, kAnchorNoteEnd), bar);
  return endSlice(bar.layoutIndex, nullptr);
}

bool qocLayoutItemSorter::flushPedal(qocLayoutItemBank& staff, const qocPrintLayout&, qocPart*,
                                     qocLayoutColumn* anchor, qocBarLayout& bar) {
  if (!pedal) return true;
  staff.filePedal(bar, anchor, pedal);
  pedal = nullptr;
  return true;
}

static int compareRows(const void* a, const void* b) {
  const qocItem* x = *static_cast<qocItem* const*>(a);
  const qocItem* y = *static_cast<qocItem* const*>(b);
  return x->startRow < y->startRow ? -1 : (x->startRow > y->startRow ? 1 : 0);
}

// Row 0 counts as positive: row -3 ends in the upper texts, row 0 in the lower ones. keep is the
// same item without const, as the lists need it.
static void bySide(const qocItem* item, qoPtrList<qocItem*>& negative,
                   qoPtrList<qocItem*>& positive, qocItem* keep) {
  (item->startRow < 0 ? negative : positive).append(keep);
}

bool qocLayoutItemSorter::placeSliceTexts(qocLayoutItemBank& staff, const qocPrintLayout& record,
                                          qocPart* part_, qocLayoutColumn* anchor, int column,
                                          qocBarLayout& bar) {
  if (!anchor) anchor = bar.findColumn(column, kAnchorNoteEnd);
  if (anchor) {
    if (dynamic) {
      staff.fileDynamic(bar, anchor, dynamic);
      dynamic = nullptr;
    }
    qoPtrList<qocItem*> negative;
    qoPtrList<qocItem*> positive;
    // These three go to the lower texts whatever their row, ahead of everything that is split by
    // row.
    if (technique) positive.append(technique);
    if (sordino) positive.append(sordino);
    if (vibrato) positive.append(vibrato);
    if (articulationText) bySide(articulationText, negative, positive, articulationText);
    // Sorting before the split keeps the rows rising on both sides: texts at 2, -1 and -4 give -4,
    // -1 upper and 2 lower. Memos are sorted apart and follow the texts even when their row is
    // smaller.
    texts.sort(compareRows);
    for (int i = 0; i < texts.count(); ++i) bySide(texts.get(i), negative, positive, texts.get(i));
    memos.sort(compareRows);
    for (int i = 0; i < memos.count(); ++i) bySide(memos.get(i), negative, positive, memos.get(i));
    for (int i = 0; i < negative.count(); ++i) staff.fileUpperText(bar, anchor, negative.get(i));
    for (int i = 0; i < positive.count(); ++i) staff.fileLowerText(bar, anchor, positive.get(i));
    // Only the pointers are dropped, as the store still owns the copies. When both lists are
    // empty, the six sources were empty already.
    if (negative.count() || positive.count()) {
      technique = sordino = vibrato = articulationText = nullptr;
      texts.clear();
      memos.clear();
    }
  }
  if (pedal) {
    staff.filePedal(bar, anchor, pedal);
    pedal = nullptr;
  }
  (void)record;
  (void)part_;
  return true;
}

// Must run before the new bar's slices are placed, because placeSlice takes any breath still in
// the slots. On false the marks stay there, and the next slice with notes or rests can take them.
bool qocLayoutItemSorter::flushBreaths(qocLayoutItemBank& staff, qocBarLayout* previous,
                                       int partIndex) {
  if (!previous || !previous->partLayout(partIndex)) return false;
  qocItem** slots[2] = {&breathNegative, &breathPositive};
  for (int side = 0; side < 2; ++side) {
    qocItem*& breath = *slots[side];
    if (!breath) continue;
    const int kind = breath->startPos == 0 ? kAnchorLineEnd : kAnchorNoteEnd;
    staff.fileVariantMark(*previous, previous->fixedColumn(kind), breath);
    breath = nullptr;
  }
  return true;
}

// A tie between group from and group to, appended to from's ties.
static qocCurveShape* makeTie(int row, int fromBar, qocLayoutColumn* fromColumn,
                              qocLayoutChord* from, int toBar, qocLayoutChord* to) {
  qocCurveShape* tie = new (std::nothrow) qocCurveShape;
  if (!tie) {
    traceLog("E:%s:%d\n", kPlaceTag, 30);
    return nullptr;
  }
  tie->stepPosition = row;
  tie->startEnd.value1 = fromBar;
  tie->startEnd.column = fromColumn;
  tie->startEnd.chord = from;
  tie->endEnd.value1 = toBar;
  tie->endEnd.column = to->column;
  tie->endEnd.chord = to;
  const int before = from->ties.count();
  from->ties.append(tie);
  // The length shows whether the tie was stored; if it was not, nothing else holds it and it is
  // deleted here.
  if (from->ties.count() != before + 1) {
    delete tie;
    traceLog("E:%s:%d\n", kPlaceTag, 31);
    return nullptr;
  }
  return tie;
}

static bool isOuter(const qoPtrList<qocItem*>& list, const qocItem* item) {
  return list.count() && (list.get(0) == item || list.get(list.count() - 1) == item);
}

bool qocLayoutItemSorter::tieAcrossSlices(qocBarLayout* previous, qocBarLayout& bar,
                                          int partIndex, qocLayoutChord* group) {
  if (!group || bar.layoutIndex < previousBarNumber) return false;
  qocLayoutChord* start = nullptr;
  if (bar.layoutIndex > previousBarNumber) {
    qocPartLayout* before = previous ? previous->partLayout(partIndex) : nullptr;
    if (!before) return true;
    start = before->lastChord();
  } else {
    qocPartLayout* layout = bar.partLayout(partIndex);
    if (!layout || layout->chords.count() < 2) return false;
    // group is already the last chord, so its predecessor is at count - 2: index 1 of 3 chords.
    start = layout->chords.get(layout->chords.count() - 2);
  }
  // The shorter slice leads the walk; the owner follows the walk's side.
  const bool currentLeads = previousNotes.count() > notes.count();
  const qoPtrList<qocItem*> outer(currentLeads ? notes : previousNotes);
  const qoPtrList<qocItem*> inner(currentLeads ? previousNotes : notes);
  for (int j = 0; j < outer.count(); ++j) {
    for (int k = 0; k < inner.count(); ++k) {
      if (outer.get(j)->startRow != inner.get(k)->startRow) continue;
      const qocItem* earlier = currentLeads ? inner.get(k) : outer.get(j);
      const qocItem* later = currentLeads ? outer.get(j) : inner.get(k);
      qocCurveShape* tie = makeTie(earlier->startRow, previousBarNumber, previousColumnAnchor,
                                   start, bar.layoutIndex, group);
      if (!tie) continue;
      tie->reference = currentLeads ? group : start;
      // An end at the first or last note of its slice gets mode 0, so in a slice of three only the
      // middle note keeps the mode a new curve has.
      if (isOuter(previousNotes, earlier)) tie->startEnd.mode = 0;
      if (isOuter(notes, later)) tie->endEnd.mode = 0;
    }
  }
  return true;
}

// Waiting notes are matched before this slice's own are added, so a note cannot become its own
// end. A note whose chord is not found, or whose row has no note here, stays in the list for later
// slices.
bool qocLayoutItemSorter::resolvePendingTies(qocBarLayout* previous, qocBarLayout& bar,
                                             int partIndex, qocLayoutChord* group) {
  if (!group || bar.layoutIndex < previousBarNumber) return false;
  // Backwards, because removeAt shifts only notes already visited.
  for (int p = pendingTieNotes.count() - 1; p >= 0; --p) {
    qocItem* waiting = pendingTieNotes.get(p);
    qocLayoutChord* holder = bar.findChord(partIndex, waiting);
    if (!holder && previous) holder = previous->findChord(partIndex, waiting);
    if (!holder) continue;
    qocItem* match = noteAtRow(waiting->startRow);
    if (!match) continue;
    // Removed before the tie is made, so a tie that fails for lack of memory is given up and not
    // tried again.
    pendingTieNotes.removeAt(p);
    qocCurveShape* tie = makeTie(waiting->startRow, previousBarNumber, holder->column, holder,
                                 bar.layoutIndex, group);
    if (!tie) continue;
    const int direction = noteDirection(waiting);
    tie->pending = 1;
    // Note direction -1 gives tie direction 1 and the negative list, 1 gives -1 and the positive
    // list. Direction 0 also gives -1, but that tie is only in the holder's general list.
    tie->direction = direction == -1 ? 1 : -1;
    tie->reference = holder;
    if (direction == -1) holder->tiesNegative.append(tie);
    else if (direction == 1) holder->tiesPositive.append(tie);
  }
  for (int t = 0; t < ties.count(); ++t)
    if (qocItem* note = nearestNote(ties.get(t))) pendingTieNotes.append(note);
  return true;
}

// At the same position the smaller type code comes first, so type 8 precedes type 19; rows do not
// count.
static int compareMarkOrder(const void* a, const void* b) {
  const qocItem* x = *static_cast<qocItem* const*>(a);
  const qocItem* y = *static_cast<qocItem* const*>(b);
  if (x->startPos != y->startPos) return x->startPos < y->startPos ? -1 : 1;
  if (x->typeCode != y->typeCode) return x->typeCode < y->typeCode ? -1 : 1;
  return 0;
}

bool qocLayoutItemSorter::placeConductorMarks(qocLayoutItemBank& staff, qocBarLayout& bar,
                                              qocPart*, qocPrintLayout& record) {
  // The loop walks this copy, so marks put back into entries for the next bar are not met again in
  // this pass.
  qoPtrList<qocItem*> marks(entries);
  entries.clear();
  marks.sort(compareMarkOrder);
  for (int i = 0; i < marks.count(); ++i) {
    qocItem* item = marks.get(i);
    const int type = item->typeCode;
    if (type == 7) {
      const int display = item->param(1);
      // The first text and the last figure in mark order are kept; the others, and those with
      // another display value, are discarded.
      if (display == 1 && !rehearsalText) {
        rehearsalText = item;
      } else if (display == 2) {
        itemStore().discard(rehearsalFigure);
        rehearsalFigure = item;
      } else {
        itemStore().discard(item);
      }
      continue;
    }
    const bool tempo = type == 8 || type == 9 || type == 11 || type == 12;
    // A mark switched off is discarded here; otherwise it would be carried from bar to bar like
    // one the staff refused.
    if ((tempo && !record.showTempo) || (type == 21 && !record.showChordNames)) {
      itemStore().discard(item);
      continue;
    }
    qocLayoutSymbol* symbol = nullptr;
    bool offered = true;
    if (tempo) {
      symbol = staff.fileTempo(bar, item);
    } else if (type >= 13 && type <= 15) {
      symbol = staff.fileFine(bar, item);
      if (bar.endBarline == 0) bar.endBarline = 1;
    } else if (type >= 16 && type <= 18) {
      symbol = staff.fileSegno(bar, item);
      // Segno passes 1, 2, 4, 8 become mark bits 0x10 to 0x80; a coda 0x4.
      if (type == 16) bar.flags |= (static_cast<qocItemPassMark*>(item)->passMask & 0xFu) << 4;
      if (type == 18) bar.flags |= 0x4u;
    } else if (type == 19) {
      symbol = staff.fileVolta(bar, item);
      record.noteVoltaNumber();
    } else if (type == 20) {
      symbol = staff.fileRepeat(bar, item);
    } else if (type == 21) {
      symbol = staff.fileChordName(bar, item);
    } else {
      offered = false;
    }
    if (offered && symbol) {
      // This deletes the mark, so the symbol must not keep a pointer to it.
      itemStore().discard(item);
    } else {
      // Not taken: offered again in the next bar.
      item->startPos = 0;
      entries.append(item);
    }
  }
  // The figure wins over the text, and borrows its wording when it has none, because only one mark
  // is filed per bar.
  if (rehearsalFigure && rehearsalText && rehearsalFigure->paramText(2).length() == 0)
    rehearsalFigure->setParamText(2, rehearsalText->paramText(2));
  qocItem* mark = rehearsalFigure ? rehearsalFigure : rehearsalText;
  if (mark) staff.fileRehearsal(bar, mark);
  // discard accepts null, so an absent mark needs no test. The slots are then emptied, or the next
  // bar would read deleted marks.
  itemStore().discard(rehearsalFigure);
  itemStore().discard(rehearsalText);
  rehearsalFigure = nullptr;
  rehearsalText = nullptr;
  return true;
}
