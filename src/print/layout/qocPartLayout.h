#pragma once
// The engraving of one part inside one printed bar: its chord columns,
// the symbols of its clefs and keys and of the marks at its chords, how
// far it reaches above and below the staff's middle line, and the
// collision boxes of its notes from which the bar's columns get their
// widths. The bar layout owns one per printed part (index 0 the conductor
// part). Lengths are layout dots, y downward from the middle line.

#include "qoPtrList.h"
#include "qocLayoutBoxList.h"
#include "qocLayoutChord.h"
#include "qocNoteGrouper.h"

class qocBeamGroup;
class qocBeamSegment;
class qocItem;
class qocNoteChord;
class qocNoteChordMember;
class qocPagePartRef;
class qocPart;
class qocPartBar;
class qocScorePositionBase;
class qoGlyphMetrics;
class qocBarLayout;
class qocLayoutColumn;
class qocLayoutItemBank;
class qocLayoutItemRef;
class qocLayoutItemSorter;
class qocLayoutMark;
class qocLayoutSymbol;

class qocPartLayout {
public:
  // Every list empty, four empty key symbol entries, extents 0.
  qocPartLayout();
  qocPartLayout(const qocPartLayout&) = delete;
  qocPartLayout& operator=(const qocPartLayout&) = delete;
  // Chords first, then symbols, marks and references.
  virtual ~qocPartLayout();

  virtual bool deleteStaffSymbols();
  virtual bool deleteChordSymbols();
  virtual bool deleteMarks();
  virtual bool deleteChords();
  // Empties the extra references, deletes the extra objects and the item
  // references.
  virtual bool deleteItemRefs();
  // The ten extent and spacing members to 0.
  virtual bool resetExtents();
  // The last items of types 3, 4 and 5 among items; the flag when any.
  virtual bool readPrintControls(const qoPtrList<qocItem*>& items);
  // Kinds 3, 9, 18 and 24 fill entries 0 to 3; any other kind nothing.
  virtual bool registerKeySymbol(qocLayoutSymbol* symbol);
  // The symbol of a staff item in column (enabling it); a clef (57) takes
  // small as its parameter 3. None without item or symbol.
  virtual qocLayoutSymbol* addStaffSymbol(qocLayoutItemBank& bank, qocBarLayout& bar,
                                          qocLayoutColumn* column, qocItem* item,
                                          unsigned char small_);
  // The key signature of key (used as it is), or without one of a default
  // "part.key" item the part layout keeps, with column enabled; registered
  // and kept in the staff symbols. None when no symbol can be made.
  virtual qocLayoutSymbol* addKeySymbol(qocLayoutItemBank& bank, qocBarLayout& bar,
                                        qocLayoutColumn* column, qocItem* key);
  // One symbol per item in column (enabled), none results kept, appended
  // to the staff symbols at once; made becomes the new symbols.
  virtual bool addStaffSymbols(const qoPtrList<qocItem*>& items, qocLayoutItemBank& bank,
                               qocBarLayout& bar, qocLayoutColumn* column,
                               qoPtrList<qocLayoutSymbol*>& made);
  virtual qocLayoutSymbol* addChordSymbol(qocLayoutItemBank& bank, qocBarLayout& bar,
                                          qocLayoutColumn* column, qocItem* item);
  virtual qocLayoutMark* addMark(qocLayoutItemBank& bank, qocBarLayout& bar,
                                 qocLayoutColumn* column, qocItem* item);
  // The time the part bar's content fills (qocPartBar::itemSum); 0
  // without a part bar.
  virtual int partBarSum() const;
  // None when no chord stands there.
  virtual qocLayoutChord* chordOfColumn(const qocLayoutColumn* column) const;
  virtual qocLayoutChord* chordAtTick(int tick) const;
  virtual qocLayoutChord* chordFromTick(int tick) const;
  // A new chord of column appended to the chords (the short form: tick,
  // previous tick, bar index); none without column or memory.
  virtual qocLayoutChord* addSimpleChord(qocLayoutColumn* column, const qocBarLayout& bar);
  // The same with the sorter's clef, key and time signature and its tick
  // values: a column of rests only.
  virtual qocLayoutChord* addSimpleChord(qocLayoutItemBank& bank, qocLayoutColumn* column,
                                         qocBarLayout& bar, const qocLayoutItemSorter& sorter);
  // The chord column of the sorter's slice: its notes (split into stem-up
  // and stem-down lists when splitVoices), its arpeggio mark, the symbols
  // of the note keys and attacks it takes (removing the note keys from the
  // sorter), the sorter's tick values through the bank's column-value
  // maker and its tremolo. None without column or memory.
  virtual qocLayoutChord* addChord(qocLayoutItemBank& bank, qocLayoutColumn* column,
                                   qocBarLayout& bar, qocLayoutItemSorter& sorter,
                                   bool splitVoices);
  // The default chord takes the sorter's clef, key and time signature.
  virtual bool setDefaultChord(const qocLayoutItemSorter& sorter);
  // The tick of the latest chord before tick, or tick itself.
  virtual int previousChordTick(int tick) const;
  // The first (last) chord, or the default chord without any (or when
  // the sorter asked for it).
  virtual qocLayoutChord* firstChord();
  virtual qocLayoutChord* lastChord();
  // The default chord without chords; none (not the default chord) when
  // chords exist but none has such notes.
  virtual qocLayoutChord* lastChordWithStemUpNotes() const;
  virtual qocLayoutChord* lastChordWithStemDownNotes() const;
  virtual bool growNoteExtents(int above, int below);
  virtual bool setSpacingExtents(int above, int below);
  virtual bool growPartExtents(int above, int below);
  // Below 0 raises the extent above to -v, above 0 the extent below.
  virtual bool growBySignedExtent(int v);
  // Widths the chord of column recorded; 0 without one.
  virtual int chordRightWidth(const qocLayoutColumn* column) const;
  virtual int chordLeftWidth(const qocLayoutColumn* column) const;
  // resetExtents, empty key symbols and changes, no staff symbols.
  virtual bool reset();
  // Every staff symbol's and chord symbol's measure is the staff's; here
  // the chords lay their left sides out into the box list.
  virtual bool layoutChordsLeft(qocDrawFontVect& font);

  // The key handed on through the bar: key symbols 0 and 1, the key
  // changes, then key symbols 2 and 3; each key item takes the key before
  // it as its previous key. Answers the last key.
  virtual int chainKeys(int key);
  // A reference to item at column (with its chord), appended to the item
  // references; none without memory.
  virtual qocLayoutItemRef* addItemRef(int barIndex, qocLayoutColumn* column, int value,
                                       qocItem* item);
  // References of item at every chord of its tick and at every chord
  // symbol of a note mark at its position.
  virtual bool attachItem(qocItem* item);
  virtual bool attachItems();
  // The lyric syllables of the part's bar content as item references at
  // the note columns of their ticks, each holding a syllable copy the part
  // layout owns; a syllable whose tick has no note column is left out.
  // Answers the count placed.
  int placeLyrics(const qoPtrList<qocScorePositionBase*>& lyrics, const qocBarLayout& bar);
  // The reference of the last attached item of lane key that starts after
  // position; none.
  virtual qocLayoutItemRef* lastItemRefAfter(int position, int key) const;
  virtual qocLayoutItemRef* itemRefOf(const qocItem* item) const;
  // Glissandi (type 50) of part that end in bar go to the chord at or after
  // their end position.
  virtual bool collectGlissandi(const qocPart& part, const qocBarLayout& bar);
  // Each symbol's (mark's) measure; the symbols raise the symbol extents.
  virtual bool measureStaffSymbols(qocPagePartRef& context);
  virtual bool measureChordSymbols(qocPagePartRef& context);
  virtual bool measureMarks(qocPagePartRef& context);

  // The note layout of the bar (qocPartLayoutNotes.cpp): every beam group
  // of the note grouper into its columns, its tremolos placed, the boxes of
  // its stems, flags, heads, ledger lines, dots and parentheses into the
  // box list, the heads' widths into the columns, the note extents raised;
  // then every chord's left side. part may be none (a five-line staff).
  virtual bool layoutNotes(qocPagePartRef& context, const qocPart* part, qocBarLayout& bar,
                           qocDrawFontVect& font);
  // The column of a grouped chord: "NOTE.c" for a whole-bar rest, else the
  // note column of its position (made when missing).
  virtual qocLayoutColumn* groupedColumn(qocBarLayout& bar, const qocNoteChord& chord);
  // Largest head extents and, when the chord leaves the staff (a above,
  // b below the middle line), the ledger overhangs (the font's gap).
  virtual bool chordHeadExtents(int& left, int& right, int& ledgerLeft, int& ledgerRight,
                                const qocNoteChord& chord, int a, int b, qocDrawFontVect& font);
  virtual bool addChordBoxes(qocLayoutColumn* column, const qocPart* part,
                             const qocNoteChord& chord, int direction, qocDrawFontVect& font);
  virtual bool addHeadBoxes(qocLayoutColumn* column, const qocPart* part,
                            const qocNoteChord& chord, const qocNoteChordMember& member, int left,
                            int right, int displacedLeft, int displacedRight, int direction,
                            qocDrawFontVect& font);
  // The ledger range from line fromLine (in lines from the middle) to the
  // note step toStep, one step past it.
  virtual bool addLedgerBoxes(qocLayoutColumn* column, int fromLine, int toStep, int leftX,
                              int rightX, qocDrawFontVect& font);
  virtual bool addParenthesisBoxes(qocLayoutColumn* column, int y, int displacedLeft,
                                   int displacedRight, int headKind, int value,
                                   qocDrawFontVect& font);
  virtual bool addGroupStemBoxes(qocBarLayout& bar, qocBeamGroup& group, qocDrawFontVect& font);
  virtual bool addStemAndFlagBoxes(qocLayoutColumn* column, const qocNoteChord& chord,
                                   int direction, qocDrawFontVect& font);
  virtual bool addBeamedStemBoxes(qocBarLayout& bar, qocBeamGroup& group,
                                  const qocBeamSegment& segment, qocDrawFontVect& font);
  // Nothing when the stem would start at a rest glyph.
  virtual bool addStemBoxes(qocLayoutColumn* column, int headY, int endY, int direction,
                            qoGlyphMetrics* highest, qoGlyphMetrics* lowest,
                            qocDrawFontVect& font);
  virtual bool placeGroupTremolos(qocBarLayout& bar, qocBeamGroup& group, qocDrawFontVect& font);
  virtual bool placeChordTremolo(qocBarLayout& bar, const qocNoteChord& chord, int direction,
                                 qocDrawFontVect& font);
  // Tremolos on the stems under one beam; the beam moves away by the
  // largest shortfall and the tremolos with it.
  virtual bool fitBeamTremolos(qocBarLayout& bar, qocBeamGroup& group, qocBeamSegment& segment,
                               qocDrawFontVect& font);
  // Every grouped chord takes its column's x.
  virtual bool applyColumnPositions(qocBarLayout& bar);

  int noteExtentAbove;
  int noteExtentBelow;
  int symbolExtentAbove;
  int symbolExtentBelow;
  int extentAbove;
  int extentBelow;
  int secondExtentBelow;
  int reservedExtent;
  int spacingAbove;
  int spacingBelow;
  unsigned char hasPrintControls;
  qocItem* printUnits;  // "pr.units" (type 3); not owned
  qocItem* printRest;   // "pr.rest" (type 4)
  qocItem* printShow;   // "pr.show" (type 5)
  qoPtrList<qocItem*> attachedItems;          // not owned
  qoPtrList<qocLayoutChord*> chords;          // owned
  // Further references kept with the item references and deleted with
  // them; the layout pass makes none yet.
  qoPtrList<qocLayoutItemRef*> extraObjects;  // owned
  qoPtrList<qocLayoutItemRef*> itemRefs;      // owned
  qoPtrList<qocLayoutItemRef*> extraRefs;     // not owned: texts run on from earlier bars
  qoPtrList<qocItem*> lyricItems;             // owned: the syllables of placeLyrics
  qoPtrList<qocLayoutSymbol*> chordSymbols;   // owned
  qoPtrList<qocLayoutSymbol*> staffSymbols;   // owned
  qoPtrList<qocItem*> defaultKeys;            // owned: items of addKeySymbol without a key
  qoPtrList<qocLayoutMark*> marks;            // owned
  qoPtrList<int> integerList;  // values of no set use; emptied with the layout
  int barIndex;
  qocLayoutChord defaultChord;
  unsigned char useDefaultChord;
  qocPartBar* partBar;  // this part's content of the bar; set by the print service, not owned
  qoPtrList<qocLayoutSymbol*> keySymbols;  // four entries, null when empty
  qoPtrList<qocLayoutSymbol*> keyChanges;  // not owned
  qocLayoutSymbol* multiRest;              // the item bank's
  qocLayoutSymbol* firstEndChange;         // not owned
  int carriedKey;
  qocLayoutBoxList boxes;  // x relative to the column; value 1 heads and stems, 2 the rest
  qocNoteGrouper noteGrouper;
  // Two flags of no set use, clear from construction.
  unsigned char trailingFlag1;
  unsigned char trailingFlag2;
};
