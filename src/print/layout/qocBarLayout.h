#pragma once
// The print layout of one bar of the score across all printed parts: 27
// fixed columns (barlines, clef, key and time changes, the note area) and
// one note column per note position, spaced in proportion to duration,
// then widened where links between columns ask for room, then placed from
// the bar's start x. The print service makes one per bar it lays out and
// keeps them in bar order. Lengths are layout dots, positions grid units
// (resolution units per whole note).

#include "qoPtrList.h"
#include "qocLayoutLinkList.h"

class qocDrawFontVect;
class qocItem;
class qocLayoutBoxList;
class qocLayoutChord;
class qocLayoutColumn;
class qocLayoutItemRef;
class qocPartBar;
class qocPartLayout;
class qocPrintLayout;
class qoDraw;

class qocBarLayout {
public:
  enum { kFixedCount = 27, kNoteRow = 27 };

  // 27 fixed columns, no note columns or part layouts, layoutIndex,
  // barIndex and creationValue 0, resolution 256, the three note-value
  // pairs 8.0 and 1.
  qocBarLayout();
  qocBarLayout(const qocBarLayout&) = delete;
  qocBarLayout& operator=(const qocBarLayout&) = delete;
  // Part layouts, columns, links.
  virtual ~qocBarLayout();

  virtual bool clearColumns();
  // Any of the three fixed columns has content or space of 1 or more.
  virtual bool anyColumnUsed(int a, int b, int c) const;
  virtual bool deletePartLayouts();
  virtual qocPartLayout* insertPartLayout(int index);
  virtual qocPartLayout* appendPartLayout();
  virtual qocPartLayout* partLayout(int index) const;
  // Part layout i reads the print controls of items[i] (parts 0..).
  virtual bool readPartPrintControls(const qoPtrList<qoPtrList<qocItem*>*>& items);
  // The bar's whole layout over its own part layouts 1.. (each with its
  // spacing extents already given): groups, barlines, order, marks, note
  // spacing, end changes, width, chord links (without scaling), content
  // links. minimumByScaling: the shortest note gets at least the minimum.
  virtual bool layout(const qocPrintLayout& record, bool minimumByScaling, qocDrawFontVect& font);
  // stretchNotes(extra), then finishWidth without the minimum.
  virtual bool widen(int extra, const qocPrintLayout& record, qocDrawFontVect& font);
  virtual bool stretchNotes(int amount);
  virtual bool applyLinks();
  // False when columns is empty (the fallback, if any, takes it all).
  virtual bool shareEqually(qocLayoutColumn* fallback, const qoPtrList<qocLayoutColumn*>& columns,
                            int amount);
  virtual bool shareProportionally(qocLayoutColumn* fallback,
                                   const qoPtrList<qocLayoutColumn*>& columns, int amount);
  virtual int columnIndexOf(int position, int kind);
  // Anchor classes 3 and 6 to "LINE.e", 1, 2, 5 and 7 to "LINE.s", others
  // to the note column at the item's position (never created here).
  virtual qocLayoutColumn* columnForItem(const qocItem* item) const;
  virtual qocLayoutColumn* columnAt(int kind, int index) const;
  virtual qocLayoutColumn* column(int kind) const;
  virtual qocLayoutColumn* findColumn(int position, int kind) const;
  virtual qocLayoutColumn* nextNoteColumn(const qocLayoutColumn* column) const;
  virtual qocLayoutColumn* noteColumn(int position);
  virtual qocLayoutColumn* firstNoteColumn() const;
  virtual qocLayoutColumn* lastNoteColumn() const;
  virtual qocLayoutColumn* fixedColumn(int kind) const;
  virtual qocLayoutColumn* findOrCreateColumn(int position, int kind);
  virtual qocLayoutColumn* noteColumnAt(int index) const;
  virtual qocLayoutChord* findChord(int part, const qocItem* key) const;
  virtual int fixedColumnX(int kind) const;
  virtual bool collectNoteColumns(qoPtrList<qocLayoutColumn*>& list, int from, int to) const;
  virtual bool addNoteColumns(qoPtrList<qocLayoutColumn*>& list, int from, int to) const;
  virtual bool addNoteColumnsFrom(qoPtrList<qocLayoutColumn*>& list, int from) const;
  virtual bool addNoteColumnsBefore(qoPtrList<qocLayoutColumn*>& list, int to) const;
  virtual int leadInWidth() const;
  virtual int leadInDistance() const;
  virtual int firstNoteOffset(int& x) const;
  // The largest partBarSum of the part layouts 1.., at least 0.
  virtual int maxPartBarSum() const;
  virtual bool ensureDistance(int from, int to, int distance);
  virtual bool ensureDistanceAlt(int from, int to, int distance);
  virtual bool stretchRange(int from, int to, int amount);
  virtual bool resetColumns();
  // spaceAfter summed over note columns with from <= position < to.
  virtual int noteWidth(int from, int to) const;
  virtual int noteWidthAlt(int from, int to) const;
  virtual int barlineDistance() const;
  virtual int linkEndOrdinal() const;
  // A resolution of 0 or less (a damaged file) counts as 256; with the
  // scaling flag a shortest note of 0 or less skips the scaling.
  virtual bool spaceNoteColumns(int base, int minimum, bool minimumByScaling,
                                qocDrawFontVect& font);
  virtual bool addChordLinks(int minimum, qocDrawFontVect& font);
  virtual bool addContentLinks(qocDrawFontVect& font);
  // Lyric syllables and other texts of the item references: a link where
  // a text and its neighbour (or the bar's end) need more than the notes.
  virtual bool addTextLinks(qocLayoutLinkList& list, qocDrawFontVect& font);
  // A text run on from an earlier bar keeps room before its follower: from
  // the bar's start to the column where it ends (its end resolved through
  // part's bar content). True when it added a link.
  virtual bool addRunOnLink(qocLayoutLinkList& list, const qocPartLayout& part,
                            const qocLayoutItemRef& reference, qocDrawFontVect& font);
  // A text's end is resolved through part's bar content
  // (qocPartBar::gridPosition): an end between notes names the next one.
  // Nothing without column, item or part bar. True when it added a link or
  // when the text starts in another bar.
  virtual bool addLyricLink(qocLayoutLinkList& list, const qocPartLayout& part,
                            const qocLayoutItemRef& reference, const qocLayoutItemRef* next,
                            qocDrawFontVect& font);
  // Only when item answers 3 for flag (its parameter): need = column's
  // headRight + a staff space + the two half gaps + reference's left reach;
  // above column's spaceAfter a link from column to the note column of
  // item's end as resolver (the part bar) resolves it. True when it added
  // a link.
  virtual bool addFollowerLink(qocLayoutLinkList& list, const qocPartBar& resolver,
                               const qocItem& item, qocLayoutColumn* column, int flag,
                               const qocLayoutItemRef& reference, qocDrawFontVect& font);
  virtual bool addTextEdgeLinks(qocLayoutLinkList& list, qocDrawFontVect& font);
  virtual bool addMarkLinks(qocLayoutLinkList& list, qocLayoutBoxList& boxes);
  virtual bool addMarkPairLink(qocLayoutLinkList& list, const qoPtrList<class qocLayoutBox*>& right,
                               const qoPtrList<class qocLayoutBox*>& left,
                               qocLayoutColumn* start, qocLayoutColumn* end);
  virtual bool placeEndChanges(qocDrawFontVect& font);
  virtual bool addMarkEndLink(qocLayoutLinkList& list, qocLayoutBoxList& boxes);
  virtual bool finishWidth(const qocPrintLayout& record, qocDrawFontVect& font, bool enforce);
  virtual bool computeWidth(const qocPrintLayout& record, bool enforce);
  // Places the ordered columns from startX; answers the end x.
  virtual int placeColumns();
  // The column map for checking a layout: a row per kind, note columns in
  // row 27, x = the given x + the column's x times scale; rows as high as
  // "あ" in "ＭＳ Ｐゴシック" of size points.
  virtual bool drawColumnMap(qoDraw& target, int x, int y, int size, double scale);
  // One mark of the map: geometry is x, row y, space before, space after
  // and row height; number -1 leaves it off the label. Answers the mark's
  // right end.
  virtual int drawColumnMark(qoDraw& target, const int geometry[5], const char* label, int number,
                             unsigned long colour);  // COLORREF
  // Kind name of the map ("" for 0).
  static const char* kindName(int kind);

  int layoutIndex;    // place in the service's bar layout list
  int barIndex;       // in the score's bar list
  int creationValue;  // handed in by the service and kept
  int startX;         // layout dots
  int width;          // layout dots
  int startBarline;
  int endBarline;
  unsigned int flags;  // bit 0 opens a repeat, bit 1 closes one
  qoPtrList<qocPartLayout*> partLayouts;    // owned; 0 is the conductor part
  qoPtrList<qocLayoutColumn*> fixedColumns;  // owned; element k has kind k
  qoPtrList<qocLayoutColumn*> noteColumns;   // owned
  qoPtrList<qocLayoutColumn*> orderedColumns;  // left to right; not owned
  int resolution;      // grid units per whole note
  int barLength;       // grid units
  double shortestValue;
  int shortestCount;
  double frequentValue;
  int frequentCount;
  double spacingValue;
  int spacingCount;
  qocLayoutLinkList links;
  // The room the print service leaves before this bar in its line (0, or
  // the separation gap; never before a line's first bar).
  int gapBefore = 0;
  // Written by the system breaking: 0 the system's only bar, 1 its first,
  // 2 a middle and 3 its last bar (a section start counts as a first bar).
  int positionCode = 0;
  // The bar-line kinds drawn, after neighbouring lines are joined.
  int shownStartBarline = 0;
  int shownEndBarline = 0;

private:
  bool makeFixedColumns();
  bool orderColumns();
  int gridResolution() const;
};
