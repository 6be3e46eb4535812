#pragma once
// The symbols of one printed part that are placed outside the note heads
// (tempo marks, voltas, repeats, dynamics, texts, lines and the like),
// filed into 23 family buckets. The print service keeps one per printed
// part for the whole score, at the part's index in its part list, and
// fills it while it sorts each bar's items; every printed line's staff
// keeps one of its own into which the service copies the symbols of the
// line's bars. (The older print summary calls it the part staff; its add
// operations are the file operations here: addTempoMark fileTempo,
// addChordName fileChordName, addRehearsalMark fileRehearsal, addJumpMark
// fileSegno, addEndingMark fileFine, addMultiRest fileBarRest, addBreath
// fileVariantMark, addCrossItem fileMarkX, addTextsNegative and
// addTextsPositive fileUpperText and fileLowerText, addRepeatCount
// fileRepeat.)
//
// Every symbol and span filed holds a clone of the score item, which the
// bucket owns with it: printing never changes the score (fileMarkAt takes
// the item it is given over). A line's bank borrows its copied points
// from its part's bank and never deletes them. Bar numbers are
// bar layout indices (places in the service's bar layout list).

#include <windows.h>

#include "qoPtrList.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutObjectList.h"

class qoDraw;
class qocBarLayout;
class qocDrawFontVect;
class qocItem;
class qocLayoutColumn;
class qocLayoutColumnValue;
class qocLayoutMark;
class qocLayoutSpan;
class qocLayoutSymbol;
class qocPagePartRef;
class qocPrintLayout;
class qocScaledSize;

class qocLayoutItemBank {
public:
  // The buckets; kBucketCount of them.
  enum {
    kTempo = 0,
    kVolta = 1,
    kRepeat = 2,
    kChordName = 3,
    kSegno = 4,
    kFine = 5,
    kRehearsal = 6,
    kFade = 7,
    kMarkX = 8,
    kBreath = 9,
    kBreathBelow = 10,
    kOttava = 11,
    kOttavaBelow = 12,
    kUnison = 13,
    kUnisonBelow = 14,
    kDynamic = 15,
    kUpperText = 16,
    kLowerText = 17,
    kPedal = 18,
    kMarkAt = 19,
    kBarRest = 20,
    kSlur = 21,
    kGlissando = 22,
    kBucketCount = 23
  };

  // Empty buckets with their placement pairs.
  qocLayoutItemBank();
  qocLayoutItemBank(const qocLayoutItemBank&) = delete;
  qocLayoutItemBank& operator=(const qocLayoutItemBank&) = delete;
  // The object lists, then the buckets from the last.
  virtual ~qocLayoutItemBank();

  // Every bucket forgets its points (they are not deleted: a line's bank
  // borrows them from its part's bank).
  virtual bool clearPoints();
  // The point buckets a line shows take other's points of bars first..last
  // (borrowed, see clearPoints).
  virtual bool copyBuckets(const qocLayoutItemBank& other, int first, int last);
  // objectListB becomes the item references of the part layouts at
  // partIndex of bars first..last whose lane lies in 0..laneCount - 1.
  virtual bool collectTexts(const qoPtrList<qocBarLayout*>& bars, int partIndex, int first,
                            int last, int laneCount);
  // Each part layout at partIndex of bars first..last forgets its chosen
  // bar-end symbol; one holding a multi-bar rest chooses its staff symbol
  // in a bar-end change column with the smallest left edge.
  virtual bool pickFirstEndChange(const qoPtrList<qocBarLayout*>& bars, int partIndex, int first,
                                  int last);
  // A repeat or volta span followed in the next bar by another one's
  // start is marked continued.
  virtual bool markContinuedSpans();
  virtual bool sortBuckets();
  // Before a line is laid out: every bucket in bar and position order, and
  // every link between spans and symbols dropped. A line's spans are
  // clones that carry the links of the spans they were cut from, and its
  // points are borrowed and linked again by each line that shows them, so
  // the linking steps of a layout start from nothing.
  virtual bool prepareLine();
  // The makers hand the new object to the caller, who owns it. A symbol
  // and a mark need a column: none without one, or without memory.
  virtual qocLayoutSymbol* makeSymbol(int barIndex, qocLayoutColumn* column, qocItem* item);
  virtual qocLayoutMark* makeMark(int barIndex, qocLayoutColumn* column, qocItem* item);
  // Anchors with the item's rows, the whole of a glissando; none without
  // memory.
  virtual qocLayoutSpan* makeSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                                  qocLayoutColumn* endColumn, qocItem* item);
  // Each bucket's size triple from the step size (w, h).
  virtual bool setSymbolSizes(const qocScaledSize& size);
  virtual bool setPlacementPairs();
  // The repeat spans made anew from the repeat points: each start runs to
  // the next end (kind 3), or continued to the bar before the next start,
  // or to the last bar. bars: every bar layout of the score.
  virtual bool pairRepeats(const qoPtrList<qocBarLayout*>& bars);
  // The repeat (volta) spans of source that a line of bars first..last
  // shows, as clones cut to the line.
  virtual bool clipRepeats(const qoPtrList<qocBarLayout*>& bars, const qocLayoutItemBank& source,
                           int first, int last);
  // A span of a clone of a repeat (20) from bar start's "LINE.s" to bar
  // end's "LINE.e" with the kind and continued flag; none for another
  // item, a missing bar or column. A span never ends before its start.
  virtual qocLayoutSpan* addRepeatSpan(const qoPtrList<qocBarLayout*>& bars, int start, int end,
                                       qocItem* item, int kind, unsigned char continued);
  // Each volta runs to the bar before the next one (continued); the last
  // covers its own bar (kind 1).
  virtual bool pairVoltas(const qoPtrList<qocBarLayout*>& bars);
  virtual bool clipVoltas(const qoPtrList<qocBarLayout*>& bars, const qocLayoutItemBank& source,
                          int first, int last);
  virtual qocLayoutSpan* fileVoltaSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                                       qocLayoutColumn* endColumn, qocItem* item);
  // As addRepeatSpan for a volta (19).
  virtual qocLayoutSpan* addVoltaSpan(const qoPtrList<qocBarLayout*>& bars, int start, int end,
                                      qocItem* item, int kind, unsigned char continued);
  // The symbol of the item itself (fileMarkAt) or of a clone.
  virtual qocLayoutSymbol* fileMarkAt(int barIndex, qocLayoutColumn* column, qocItem* item);
  virtual qocLayoutSymbol* fileMarkItem(int barIndex, qocLayoutColumn* column,
                                        const qocItem* item);
  // Spans of a clone of the item; none without a clone.
  virtual qocLayoutSpan* fileSlur(int startBar, int endBar, qocLayoutColumn* startColumn,
                                  qocLayoutColumn* endColumn, const qocItem* item);
  virtual qocLayoutSpan* fileGlissando(int startBar, int endBar, qocLayoutColumn* startColumn,
                                       qocLayoutColumn* endColumn, const qocItem* item);
  // Points of a clone in the bar's column for the item (columnForItem);
  // none without column or clone. Tempo marks and chord names only with
  // their print option on (the caller's test: tempo and chord, below).
  virtual qocLayoutSymbol* fileTempo(const qocBarLayout& bar, const qocItem* item);
  // The clone's start position and row become 0 first.
  virtual qocLayoutSymbol* fileVolta(const qocBarLayout& bar, const qocItem* item);
  virtual qocLayoutSymbol* fileRepeat(const qocBarLayout& bar, const qocItem* item);
  virtual qocLayoutSymbol* fileSegno(const qocBarLayout& bar, const qocItem* item);
  virtual qocLayoutSymbol* fileFine(const qocBarLayout& bar, const qocItem* item);
  virtual qocLayoutSymbol* fileChordName(const qocBarLayout& bar, const qocItem* item);
  virtual qocLayoutSymbol* fileRehearsal(const qocBarLayout& bar, const qocItem* item);
  virtual qocLayoutSpan* fileTempoSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                                       qocLayoutColumn* endColumn, const qocItem* item);
  virtual qocLayoutSpan* fileFadeSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                                      qocLayoutColumn* endColumn, const qocItem* item);
  // Points of a clone at the caller's column.
  virtual qocLayoutSymbol* fileBarRest(const qocBarLayout& bar, qocLayoutColumn* column,
                                       const qocItem* item);
  // Bucket 10 when the clone's side is 1 (below), else 9.
  virtual qocLayoutSymbol* fileVariantMark(const qocBarLayout& bar, qocLayoutColumn* column,
                                           const qocItem* item);
  virtual qocLayoutSymbol* fileMarkX(const qocBarLayout& bar, qocLayoutColumn* column,
                                     const qocItem* item);
  virtual qocLayoutSymbol* fileDynamic(const qocBarLayout& bar, qocLayoutColumn* column,
                                       const qocItem* item);
  virtual qocLayoutSymbol* fileUpperText(const qocBarLayout& bar, qocLayoutColumn* column,
                                         const qocItem* item);
  virtual qocLayoutSymbol* fileLowerText(const qocBarLayout& bar, qocLayoutColumn* column,
                                         const qocItem* item);
  virtual qocLayoutSymbol* filePedal(const qocBarLayout& bar, qocLayoutColumn* column,
                                     const qocItem* item);
  // Bucket 12 (14) when the clone's side is 1 (below), else 11 (13).
  virtual qocLayoutSpan* fileOttava(int startBar, int endBar, qocLayoutColumn* startColumn,
                                    qocLayoutColumn* endColumn, const qocItem* item);
  virtual qocLayoutSpan* fileUnison(int startBar, int endBar, qocLayoutColumn* startColumn,
                                    qocLayoutColumn* endColumn, const qocItem* item);
  virtual qocLayoutSpan* fileHairpin(int startBar, int endBar, qocLayoutColumn* startColumn,
                                     qocLayoutColumn* endColumn, const qocItem* item);
  // The three drawing phases: the staff's own symbols and lyric lines, the
  // line-wide marks over the top staff, the ending marks.
  virtual bool drawStaffSymbols(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x,
                                int y, int width, int style, qocPagePartRef& context,
                                qocDrawFontVect& font, COLORREF colour);
  virtual bool drawSystemSymbols(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x,
                                 int y, qocPagePartRef& context, qocDrawFontVect& font,
                                 COLORREF colour = 0);
  virtual bool drawEndingSymbols(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x,
                                 int y, qocPagePartRef& context, qocDrawFontVect& font,
                                 COLORREF colour = 0);
  // The display modes back to their first values: mode 1, flag 0.
  virtual bool resetModes();

  // The filing by family: a point item (tempo, volta, repeat, chord name,
  // navigation, rehearsal, "x", breath, dynamic, text, pedal, multi-bar
  // rest) goes to its bucket's filing, at column where the family takes
  // the caller's column; a family whose print option is off (tempo marks,
  // chord names, dynamics, texts, memos, technique marks, pedals) files
  // nothing. None for other families.
  virtual qocLayoutSymbol* fileItem(const qocPrintLayout& record, const qocBarLayout& bar,
                                    qocLayoutColumn* column, const qocItem* item);
  // The same for span items (long tempo changes, fades, ottava and unison
  // lines, hairpins, slurs, glissandi).
  virtual qocLayoutSpan* fileSpanItem(const qocPrintLayout& record, int startBar, int endBar,
                                      qocLayoutColumn* startColumn, qocLayoutColumn* endColumn,
                                      const qocItem* item);

  qocLayoutItemSet buckets[kBucketCount];
  unsigned char borrowsPoints;  // copyBuckets filled the copied buckets' points
  // How the staff set shows the bank (its line's settings and the part's
  // switch): display mode 1 or 2 and a second flag.
  int displayMode = 1;
  unsigned char modeFlag = 0;
  qocLayoutObjectList objectListA;
  qocLayoutObjectList objectListB;

  // The column-value maker: value (grid units) kept with its bar and
  // column. None without memory.
  virtual qocLayoutColumnValue* makeColumnValue(int barIndex, qocLayoutColumn* column, int value);

private:
  qocLayoutSymbol* filePoint(int bucket, const qocBarLayout& bar, qocLayoutColumn* column,
                             qocItem* clone);
  qocLayoutSpan* fileSpan(int bucket, int startBar, int endBar, qocLayoutColumn* startColumn,
                          qocLayoutColumn* endColumn, const qocItem* item);
  qocLayoutSpan* addBracketSpan(int bucket, int type, const qoPtrList<qocBarLayout*>& bars,
                                int start, int end, qocItem* item, int kind,
                                unsigned char continued);
  bool clipSpans(int bucket, const qoPtrList<qocBarLayout*>& bars,
                 const qocLayoutItemBank& source, int first, int last, bool dropCrossing);
};
