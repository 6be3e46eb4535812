#pragma once
// Files the items of one part bar by bar for the print layout, on copies
// it makes of them, so that printing never changes the score. The print
// service keeps one per printed part, at the part's index in its part
// list (0 the conductor part), and sets the part right after making it.
//
// A bar: beginBar, addBar (copies of the part bar's items as entries),
// spaceEntries (their note-spacing columns), then placeBar, which walks
// the entries in engraving order (column, type, position, row), files
// each into the slot or list of its kind and hands every slice (the
// entries of one column) to the part layout and the part staff (the item
// bank). The conductor sorter gets alignToNextNote and
// placeConductorMarks instead.
//
// Copies: every copy made here belongs to the item store (the print
// service's, or the sorter's own when none is given). Slots drop their
// copy without deleting it, since a part layout may still point to it;
// the store frees them all when the next layout starts. Copies that no one
// can hold any more (entries, refused kinds, replaced pedals, dynamics and
// sfz, handed conductor marks) go back to the store at once.

#include "qoPtrList.h"
#include "qocLayoutItemStore.h"

class qocBarLayout;
class qocItem;
class qocItemPoint;
class qocLayoutChord;
class qocLayoutColumn;
class qocLayoutItemBank;
class qocNoteGrouper;
class qocPart;
class qocPrintLayout;

class qocLayoutItemSorter {
public:
  // No part, every slot empty, no previous bar (-1), its own store.
  qocLayoutItemSorter();
  qocLayoutItemSorter(const qocLayoutItemSorter&) = delete;
  qocLayoutItemSorter& operator=(const qocLayoutItemSorter&) = delete;

  // Copies into store from now on (none: the sorter's own). The store
  // must outlive the sorter.
  virtual bool setStore(qocLayoutItemStore* store);
  virtual qocLayoutItemStore& itemStore();

  virtual bool setColumn(qoPtrList<qocItem*> list, int column);
  // Position - 1; from position 0 the end of the bar before (stepBackBar).
  virtual bool stepBackTick(qocItemPoint& point);
  // Bar - 1 at its last position; before bar 0: bar 0, position 0.
  virtual bool stepBackBar(qocItemPoint& point);
  // The bar's last position (length - 1, at least 0) from the score's bar
  // list; false, point unchanged, without the score or the bar.
  virtual bool moveToBarEnd(qocItemPoint& point, int bar);
  // The note of notes nearest the tie in its direction (-1: rows at or
  // below it, +1: at or above); the earlier on equal distance; none.
  virtual qocItem* nearestNote(const qocItem* tie) const;
  // Deletes every entry (leaving the slots, deletes the open lines).
  virtual ~qocLayoutItemSorter();
  virtual bool deleteEntries();
  // A copy of every item, its start and end bar set to bar, as entries.
  virtual bool addEntries(int bar, qoPtrList<qocItem*> items);
  // Column, type code, start position, start row.
  virtual bool sortEntries();
  virtual bool hasNoNotesOrRests() const;
  virtual bool removeRests();
  // A bar without multi-bar rest, rest or note gets "rest\tlen=1" after
  // its last entry (largest start position + 1). True.
  virtual bool addWholeRestIfEmpty();
  // Conductor sorter: every mark that aligns to the next note (of any
  // sorter from index 1 on) takes that note's column, or endColumn after
  // the last one. A whole-bar rest at column 0 is not a note here.
  virtual bool alignToNextNote(qoPtrList<qocLayoutItemSorter*> sorters, int endColumn);
  // The marks take their notes, the engine gives every entry its column,
  // note marks take their note's column, then sortEntries. Answers the
  // engine's end column.
  virtual int spaceEntries(qocNoteGrouper& engine, qoPtrList<qocItem*> list, int value,
                           bool drum);
  // A bar that is not counted: every entry filed, then deleted.
  virtual bool fileAll(const qocPrintLayout& record);
  // The bar walk (see the class comment). False, the entries only filed
  // and deleted, when bar holds no part layout for partIndex.
  virtual bool placeBar(qocLayoutItemBank& staff, qocBarLayout* previous, qocBarLayout& bar,
                        int partIndex, qocPart* part, qocPrintLayout& record);
  // Ends the octave and unison lines still open (at their start).
  virtual bool closeLines();
  // Conductor sorter: hands the bar's marks to the conductor's staff;
  // what it does not take is carried into the next bar at position 0.
  virtual bool placeConductorMarks(qocLayoutItemBank& staff, qocBarLayout& bar, qocPart* part,
                                   qocPrintLayout& record);
  // Breath marks left after the last slice of the previous bar: into that
  // bar at "NOTE.e" (15), or "LINE.e" (21) for one at position 0. False
  // without a part layout there.
  virtual bool flushBreaths(qocLayoutItemBank& staff, qocBarLayout* previous, int partIndex);
  // addEntries with the part's content of bar; false when it has none.
  virtual bool addBar(qocPart* part, int bar);
  virtual bool clearOctaveLines();
  virtual bool setOpenOctave(const qocItem* item);
  // A marker of range 1 opens a line, 2 ends it, 3 ends it and opens the
  // next; none closes the open line at its start. False for an end marker
  // without an open line, or a restart that continues the same line.
  virtual bool octaveMarker(const qocItem* item);
  virtual bool closeOctaveSegment(const qocItem* open, const qocItem* item);
  // Same octave count and side.
  virtual bool sameOctaveLine(const qocItem* a, const qocItem* b) const;
  virtual bool clearUnisonLines();
  virtual bool setOpenUnison(const qocItem* item);
  virtual bool unisonMarker(const qocItem* item);
  virtual bool closeUnisonSegment(const qocItem* open, const qocItem* item);
  virtual bool sameUnisonLine(const qocItem* a, const qocItem* b) const;
  // Dynamic, texts, memos, technique, sordino, vibrato and articulation
  // texts at anchor (or the bar's "NOTE.e"), then a pending pedal.
  virtual bool placeSliceTexts(qocLayoutItemBank& staff, const qocPrintLayout& record,
                               qocPart* part, qocLayoutColumn* anchor, int column,
                               qocBarLayout& bar);
  virtual bool flushPedal(qocLayoutItemBank& staff, const qocPrintLayout& record, qocPart* part,
                          qocLayoutColumn* anchor, qocBarLayout& bar);
  // A bar's first slice without notes or rests: only a pending pedal, at
  // the bar's "NOTE.e".
  virtual bool placeFirstSlice(qocLayoutItemBank& staff, const qocPrintLayout& record,
                               qocPart* part, qocBarLayout& bar);
  // The slice filed at column: breath marks, the chord of its notes (with
  // its ties) or of its rests, the bar-start items, texts; then endSlice.
  // False without a part layout for partIndex.
  virtual bool placeSlice(qocLayoutItemBank& staff, qocBarLayout* previous, qocBarLayout& bar,
                          int partIndex, qocPart* part, int column, qocPrintLayout& record);
  // Ordinary parts: every note of the previous slice tied to the note of
  // its row in this one (group is this slice's chord). False when bar
  // lies before the previous slice's bar or, in the same bar, no chord
  // precedes group.
  virtual bool tieAcrossSlices(qocBarLayout* previous, qocBarLayout& bar, int partIndex,
                               qocLayoutChord* group);
  // Drum parts: waiting notes meet a note of their row here; then the
  // slice's ties choose the notes that wait next. False when bar lies
  // before the previous slice's bar.
  virtual bool resolvePendingTies(qocBarLayout* previous, qocBarLayout& bar, int partIndex,
                                  qocLayoutChord* group);
  virtual qocItem* attackAtRow(int row) const;
  // The first note of notes whose start row is row; none.
  virtual qocItem* noteAtRow(int row) const;
  // Largest start position, at least 0.
  virtual int maxStartPosition(qoPtrList<qocItem*> items) const;
  virtual bool beginBar();
  // Files a copy of entry into the slot or list of its kind, unless the
  // record's option for the kind is off. True.
  virtual bool fileItem(const qocItem* entry, const qocPrintLayout& record);
  // The slice becomes the previous one; the slice slots are dropped.
  virtual bool endSlice(int barNumber, qocLayoutColumn* anchor);
  // The marks drawn at a note, in stacking order: staccatos, mezzo
  // staccatos, tenutos, both staccatissimos, trill, accents2, accents,
  // symbols, sfz, fermatas.
  virtual bool collectOrnaments(qoPtrList<qocItem*>& list) const;

  // The chord builders' two tests on the note keys (type 59) they take:
  // the first a key at the current position on the row of one of the
  // slice's notes, the second any other key at the current position.
  virtual bool takesNoteKey(const qocItem* item) const;
  virtual bool takesStrayNoteKey(const qocItem* item) const;

  qocPart* part;  // not owned
  qoPtrList<qocItem*> entries;
  qoPtrList<qocItem*> noteKeys;  // type 59 of the bar; builders remove what they take
  qoPtrList<qocItem*> attacks;   // type 31 at the current position
  qoPtrList<qocItem*> notes;     // type 67 of the slice
  qoPtrList<qocItem*> rests;     // type 66 of the slice
  qocItem* clef;                 // type 57, or none
  qocItem* partKey;              // type 58, or none
  qoPtrList<qocItem*> timeSignature;  // at most one type 6 item
  qocItem* arpeggio;                  // type 30, or none
  qocItem* breathNegative;            // type 48 not on side +1
  qocItem* breathPositive;
  qocItem* multiRest;        // type 65
  qocItem* rehearsalFigure;  // conductor: type 7 shown as a figure
  qocItem* rehearsalText;    // conductor: the bar's first type 7 shown as text
  qocItem* chordName;        // 21
  qocItem* dynamic;          // 35
  qocItem* technique;        // 37, 38, 39
  qocItem* sordino;          // 41
  qocItem* vibrato;          // 42
  qocItem* pedal;            // 32, 33
  qocItem* articulationText;  // 43
  qoPtrList<qocItem*> memos;  // 62
  qoPtrList<qocItem*> texts;  // 36
  qocItem* crossItem;         // 23, placed with the next entry
  qocItem* tremolo;           // 29
  qocItem* trill;             // 28
  qocItem* sforzando;         // 45
  qoPtrList<qocItem*> ties;   // 27 of the slice
  // Accents (46) by symbol code.
  qoPtrList<qocItem*> staccatos;        // 3
  qoPtrList<qocItem*> mezzoStaccatos;   // 2
  qoPtrList<qocItem*> tenutos;          // 1
  qoPtrList<qocItem*> staccatissimos1;  // 4
  qoPtrList<qocItem*> staccatissimos2;  // 5
  qoPtrList<qocItem*> accents2;         // 7
  qoPtrList<qocItem*> accents;          // 6
  qoPtrList<qocItem*> symbols;          // 47
  qoPtrList<qocItem*> fermatas;         // 49
  qocItem* openOctave;  // the marker (60) that opened the current line
  qoPtrList<qocItem*> octaveSegmentsNegative;  // finished segments, side -1
  qoPtrList<qocItem*> octaveSegmentsPositive;  // side +1
  qocItem* openUnison;                         // 61
  qoPtrList<qocItem*> unisonSegmentsNegative;
  qoPtrList<qocItem*> unisonSegmentsPositive;
  qoPtrList<qocItem*> previousNotes;
  int previousBarNumber;  // the previous slice's bar layout number; -1 none
  qocLayoutColumn* previousColumnAnchor;  // not owned
  qoPtrList<qocItem*> previousTies;
  qoPtrList<qocItem*> pendingTieNotes;  // drum parts: notes waiting for a tie's end
  int currentPosition;  // the entry being filed; the slice the chord builders read
  int attackPosition;   // where attacks was last restarted
  bool barStarted;      // the bar's first slice was placed

private:
  bool markerOf(const qocItem* item, qocItem*& open, qoPtrList<qocItem*>& negative,
                qoPtrList<qocItem*>& positive, bool unison);
  bool closeSegment(const qocItem* open, const qocItem* item, qocItem*& openSlot,
                    qoPtrList<qocItem*>& negative, qoPtrList<qocItem*>& positive, bool unison);
  bool replaceOpen(qocItem*& slot, const qocItem* item);
  bool clearLines(qocItem*& open, qoPtrList<qocItem*>& negative, qoPtrList<qocItem*>& positive);
  bool discardAll(qoPtrList<qocItem*>& list);
  bool discard(qocItem* item);
  qocItem* copyOf(const qocItem* item);

  qocLayoutItemStore m_ownStore;
  qocLayoutItemStore* m_store;  // not owned unless it is m_ownStore
};
