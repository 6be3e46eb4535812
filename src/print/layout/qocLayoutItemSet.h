#pragma once
// One family's bucket of an item bank (qocLayoutItemBank): the placed
// point symbols and spans of that family on a part or a printed line, with
// the steps the families need (bar-range copies, linking spans to their
// end symbols and to the spans that continue them, moving tempo marks
// over time signatures, aligning a row to one height, extents over a bar
// range, drawing). One class serves every family; the bank calls on each
// set only what its family uses. Bar numbers are bar layout indices.
//
// Ownership: a set owns its symbols and spans and the item clones they
// hold, and deletes them with itself. copyRange and takeSpanChain put in objects owned elsewhere: the
// owner of such a set empties its lists (forget) before it goes.

#include <windows.h>

#include "qoPtrList.h"
#include "qocLayoutSetModes.h"

class qoDraw;
class qocBarLayout;
class qocDrawFontVect;
class qocLayoutColumn;
class qocLayoutSpan;
class qocLayoutSymbol;
class qocPagePartRef;

class qocLayoutItemSet {
public:
  qocLayoutItemSet();
  qocLayoutItemSet(const qocLayoutItemSet&) = delete;
  qocLayoutItemSet& operator=(const qocLayoutItemSet&) = delete;
  virtual ~qocLayoutItemSet();

  // One glissando line from the span's start to its end, each end moved
  // in by its x offset, its y taken along the line through the span's
  // start and end steps (the fractions of the glissando this line shows);
  // the span's text along it. Style 2 wavy, else straight. x, y: origin.
  virtual bool drawGlissando(qoDraw* target, int x, int y, const qocLayoutSpan& span,
                             qocPagePartRef& context, qocDrawFontVect& font,
                             COLORREF colour = 0);
  // The column of a time signature that a tempo mark at position can
  // stand over: walking the bar's part layouts from 1 (0, the conductor
  // row, is skipped) and each one's staff symbols in order, a symbol
  // whose item stands before the position ends the search; a time
  // signature (6) outside kinds 19 and 25 gives its column. None without.
  virtual qocLayoutColumn* findTimeSignatureColumn(const qocBarLayout* bar, int position) const;

  virtual bool deleteSymbols();
  virtual bool deleteSpans();
  // Removes (from the last) and deletes the first match. False without.
  virtual bool deleteSymbol(qocLayoutSymbol* symbol);
  // Empties both lists without deleting: for sets of borrowed objects.
  virtual bool forget();
  // This set's symbols (not deleted) become other's of bars first..last.
  virtual bool copyRange(const qocLayoutItemSet& other, int first, int last);
  // inKeyBar = the symbol stands in bar.
  virtual bool markKeyBar(int bar);
  // Symbols by bar then item position; spans by start bar then item
  // position. Equal keys keep their order.
  virtual bool sortByPosition();
  virtual int indexOfSymbol(const qocLayoutSymbol* symbol) const;
  virtual int indexOfSpan(const qocLayoutSpan* span) const;
  // False when already there.
  virtual bool addSymbol(qocLayoutSymbol* symbol);
  virtual bool addSpan(qocLayoutSpan* span);
  // list becomes the linked spans.
  virtual bool collectLinkedSpans(qoPtrList<qocLayoutSpan*>& list) const;
  // Every symbol's absoluteY and span's y moved so that all centres meet
  // the highest (lowest) one. False, nothing moved, when empty.
  virtual bool alignToTop();
  virtual bool alignToBottom();
  // Removes every element equal to value.
  static bool removeFromList(qoPtrList<qocLayoutSpan*>& list, const qocLayoutSpan* value);
  // Moves span from list into this set with its linked end symbols, then
  // its next span and so on; a span already in this set ends the chain.
  virtual bool takeSpanChain(qoPtrList<qocLayoutSpan*>& list, qocLayoutSpan* span);
  // The largest top (bottom) of the symbols in bars first..last and of the
  // spans that overlap them; 0 without any.
  virtual int topInBars(int first, int last) const;
  virtual int bottomInBars(int first, int last) const;
  // Each active symbol's item drawn at (x + absoluteX, y + absoluteY), the
  // context given the symbol's bar first. Everything is drawn in colour.
  virtual bool drawSymbols(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x, int y,
                           qocPagePartRef& context, qocDrawFontVect& font, COLORREF colour = 0);
  // Each span's item drawn as a span glyph (end x - start x long) at
  // (x + start x, y + span y).
  virtual bool drawSpans(qoDraw* target, int x, int y, qocPagePartRef& context,
                         qocDrawFontVect& font, COLORREF colour = 0);
  virtual bool drawGlissandi(qoDraw* target, int x, int y, qocPagePartRef& context,
                             qocDrawFontVect& font, COLORREF colour = 0);
  // First match in list order, or none.
  virtual qocLayoutSymbol* symbolInColumn(const qocLayoutColumn* column) const;
  // A repeat (20) or volta (19) span starting in bar whose kind is 1 or 3.
  virtual qocLayoutSpan* repeatSpanAt(int bar) const;
  virtual qocLayoutSpan* voltaSpanAt(int bar) const;
  virtual qocLayoutSpan* spanAtColumn(const qocLayoutColumn* column) const;
  // spanAtColumn, else the first span overlapping first..last that starts
  // after bar.
  virtual qocLayoutSpan* findSpanAfter(const qocLayoutColumn* column, int first, int last,
                                       int bar) const;
  // Spans to the symbols in their end columns and to the spans that start
  // where they end. A span never becomes its own next span.
  virtual bool linkSpans();
  // spanAtColumn, else the first span starting in bar + 1 at tick 0.
  virtual qocLayoutSpan* findSpanFromNextBar(const qocLayoutColumn* column, int bar) const;
  // Each span continued by findSpanAfter (another span) links to it.
  virtual bool linkContinuations(int first, int last);
  // Tempo marks move to a time signature's column when one is found.
  virtual bool moveTempoMarks(const qoPtrList<qocBarLayout*>& bars);

  qocLayoutSetModes mode;
  qoPtrList<qocLayoutSymbol*> symbols;  // owned (see above)
  qoPtrList<qocLayoutSpan*> spans;      // owned (see above)
};
