#pragma once
// The program's one print service. It lays the score out into pages with
// the settings of a print layout record (a working copy it keeps), holds
// the result as lists of bar layouts, systems and pages, and owns the
// printer settings (the DEVMODE and DEVNAMES blocks in movable global
// memory) and the notation font sets of printing. Made at start-up right
// after the user palette menu (createGlobal, then startUp) and deleted
// after the main loop; the print settings dialog is its client.
//
// The part list refers to the score's parts; the service owns the elements
// of the other lists and the two device blocks. Sorter, part staff and
// part at one index belong together. Every print dialog goes through the
// base's print dialog (qoPrintDialogRun), so tests answer it. Log tag
// "qocPrintMain". Interface thread only.

#include "imgGlyphAdapter.h"
#include "qoBitmap.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qocBracketList.h"
#include "qocDrawFontVect.h"
#include "qocLayoutItemStore.h"
#include "qocPrintLayout.h"
#include "qocTitleBlock.h"
#include "qocVectorFontList.h"

struct HWND__;
class qocBarLayout;
class qocItem;
class qocLayoutChord;
class qocLayoutColumn;
class qocLayoutItemBank;
class qocLayoutItemRef;
class qocLayoutItemSorter;
class qocLayoutLine;
class qocLayoutMark;
class qocLayoutPage;
class qocLayoutSpan;
class qocLayoutStaff;
class qocLayoutStaffSet;
class qocLayoutSymbol;
class qocPart;
class qocScore;
class qoDrawPrinter;

class qocPrintMain {
public:
  // Empty lists, no device blocks, resolution 20 x 20, error code 0.
  qocPrintMain();
  qocPrintMain(const qocPrintMain&) = delete;
  qocPrintMain& operator=(const qocPrintMain&) = delete;

  // The conductor part, then every other part of the program's score whose
  // print flag is set, in score order; the score's brackets copied. False
  // (logged) without a score.
  virtual bool collectParts();
  // Entries of the lists; none for an index outside.
  virtual qocPart* partAt(int index);
  // Deletes every sorter. True.
  virtual bool clearSorters();
  // clearSorters, then one new sorter per part, given its part and the
  // item store. A new layout starts here: the bar layouts of the last one
  // go, then the copies they pointed to. False (logged) when a sorter
  // cannot be made.
  virtual bool makeSorters();
  virtual qocLayoutItemSorter* sorterAt(int index);
  virtual bool clearPartStaves();
  // clearPartStaves, then one new part staff per part.
  virtual bool makePartStaves();
  virtual qocLayoutItemBank* partStaffAt(int index);
  virtual bool clearBarLayouts();
  virtual bool clearSystems();
  virtual bool clearPages();
  // Entry index - 1 for 0 < index < count, else none.
  virtual qocBarLayout* previousBarLayout(int index);

  virtual ~qocPrintMain();
  // The default printer's settings, then the font sets of the vector font
  // folder. True.
  virtual bool startUp();
  virtual qocBarLayout* barLayoutAt(int index);
  // The default printer's blocks, whose paper and orientation the working
  // layout takes; without a printer zero-filled blocks, so that later
  // calls find blocks to work on. Blocks held before are freed. True.
  virtual bool useDefaultPrinter();
  // Paper code 0..4 (A3, A4, A5, B4, B5) into the device mode's paper size;
  // other codes leave it. The orientation from portrait (1 portrait, else
  // landscape). False (logged) without both blocks or when the device mode
  // cannot be locked or is too small; nothing is written then.
  virtual bool writePaperToDevice(int paper, int portrait);
  // The printer's name, paper code (unchanged for a size without a code,
  // such as letter) and portrait byte from the device mode. False (logged)
  // when it cannot be locked or is too small; the outputs are left then.
  virtual bool readPaperFromDevice(qoStr& name, int& paper, unsigned char& portrait);
  // The printer setup dialog over owner, showing the record's paper: on OK
  // the record's paper code and portrait byte are the user's (its paper
  // size follows at its next setPaper or assign). False on Cancel, the
  // record unchanged, or when the paper cannot be written (logged). The
  // service keeps the blocks the dialog answers.
  virtual bool printerDialog(HWND__* owner, qocPrintLayout& record);

  // ---- The layout pass over the bars (qocPrintBarPass.cpp). A layout
  // starts here: the font set chosen, the lists rebuilt, every bar's items
  // filed by the sorters and one bar layout made per counted bar. False,
  // error 16 and no bar layouts or pages when neither the symbol font nor
  // "default" is a set of the font list (nothing could be measured).
  virtual bool buildBarLayouts();
  // The set of the working layout's symbol font, else "default", to the
  // music font with the text scales and the page image. False (the font
  // left without a set) when the list has neither.
  virtual bool chooseFontSet();
  // A new bar layout for the score's bar, appended to the list, with the
  // display number; none when the score has no such bar. Reference method
  // 1 with a stored reference of 0 or less takes the bar's most used note
  // and tuplet (a width of 0 for every note column otherwise).
  virtual qocBarLayout* makeBarLayout(qocScore& score, int barIndex, int number);
  // The largest spacePartBar over the parts after the conductor part; 0
  // without one.
  virtual int spaceBarParts(qocBarLayout& bar);
  // The width (the sorter's end column) the part's entries need in the
  // bar; 0 when no part layout could be added or the part has no bar there.
  virtual int spacePartBar(qocBarLayout& bar, qocLayoutItemSorter& sorter, qocPart* part);
  // The conductor part's layout in front; its marks take the next note's
  // column. False without memory or without sorter 0.
  virtual bool alignConductorMarks(qocBarLayout& bar);

  // ---- Anchor lookups (qocPrintAnchors.cpp). Bar-list indexes address
  // the bar layouts; columns are note-spacing column numbers (a note
  // column's position).
  // The bar layout of the score bar; none when it is not laid out.
  virtual qocBarLayout* barLayoutOfScoreBar(int scoreBar);
  // The note column of the score bar's layout, else its "NOTE.e" (15) for
  // a column above 0 and its bar start (13) for others; none, index left,
  // when the score bar is not laid out.
  virtual qocLayoutColumn* locate(int& index, int scoreBar, int column);
  // The bar's fixed column of the kind; none outside the list.
  virtual qocLayoutColumn* anchorOf(int index, int kind);
  virtual qocLayoutColumn* openingAnchor(int index);  // "LINE.s" (6)
  virtual qocLayoutColumn* closingAnchor(int index);  // "LINE.e" (21)
  // The bar's x within its system; 0 outside the list.
  virtual int barOffset(int index);
  // The entry after index when it is at most lastAllowed; none.
  virtual qocBarLayout* nextBarLayout(int index, int lastAllowed);
  // The score bars of entries i and j (-1 for a missing entry). False when
  // either is missing.
  virtual bool scoreBarsOf(int& first, int& last, int i, int j);
  // The laid-out notes and rests (with their columns) of the printed parts
  // but the conductor part in the score bar, by start position, type code,
  // start row. True.
  virtual bool collectNotes(qoPtrList<qocItem*>& out, int scoreBar);
  // Columns of collectNotes' items; 0 when the bar has none.
  virtual int lastColumn(int scoreBar);
  virtual int columnAtOrAfter(int scoreBar, int position);
  virtual int columnAtOrBefore(int scoreBar, int position);
  // Without a note or rest at or before position: the bar's end column.
  virtual int columnAtOrBeforeOrEnd(int scoreBar, int position);
  // The largest column of the bar's laid-out notes and rests over all
  // printed parts; 0 when none.
  virtual int barEndColumn(int scoreBar);
  // The column of one part's laid-out chords for a position: variants 1
  // and 4 the last chord at or before it (the first chord when none), 2
  // and 3 the first chord at or after it (the last chord when none); 0
  // without chords.
  virtual int partColumn(int variant, int partIndex, int scoreBar, int position);

  // ---- Spanning symbols (qocPrintSpans.cpp): cut into one piece per
  // system, filed in the span buckets of the system's staff rows (a row's
  // span list is its item bank).
  virtual bool attachSpanningItems();
  // The staff row of a system (row 0 the conductor row) and its part's
  // index; none past the last row.
  virtual qocLayoutItemBank* systemRow(qocLayoutLine& system, int row, int& partIndex);
  // Octave and unison segments of the part's sorter, then its span items
  // (tempo lines and hairpins only with their show options).
  virtual bool attachRowSpans(qocLayoutItemBank& row, int partIndex, int first, int last);
  // A piece cut at the system's ends: a cut start at first's opening
  // anchor with fraction fs, a cut end at last's closing anchor with fe;
  // an uncut end keeps its anchor and takes 0 (1). The anchors' flags say
  // whether the piece starts (ends) here.
  virtual bool clipSpan(qocLayoutSpan& piece, int first, int last, double fs, double fe);
  // The end style (the span's short end) only when the piece ends here.
  virtual bool clipSpanWithStyle(qocLayoutSpan& piece, int first, int last, double fs, double fe,
                                 bool endStyle);
  virtual bool attachSlur(qocLayoutItemBank& row, int partIndex, const qocItem* item, int first,
                          int last);
  virtual bool attachGlissando(qocLayoutItemBank& row, int partIndex, const qocItem* item,
                               int first, int last);
  virtual bool attachHairpin(qocLayoutItemBank& row, int partIndex, const qocItem* item,
                             int first, int last);
  virtual bool attachTempoLine(qocLayoutItemBank& row, int partIndex, const qocItem* item,
                               int first, int last);
  virtual bool attachFade(qocLayoutItemBank& row, int partIndex, const qocItem* item, int first,
                          int last);
  virtual bool attachOctaveSegment(qocLayoutItemBank& row, int partIndex, const qocItem* segment,
                                   int first, int last);
  virtual bool attachUnisonSegment(qocLayoutItemBank& row, int partIndex, const qocItem* segment,
                                   int first, int last);
  // A piece from the opening anchor of the item's start bar to the closing
  // anchor of its end bar (both bar-list indexes) when it touches the
  // system; false otherwise.
  virtual bool attachSpanPiece(qocLayoutItemBank& row, const qocItem* item, int first, int last);
  // Pairs of a start note and an end note (at most capacity): the longer
  // list loses the notes farthest from the item's row on its side. The
  // number of pairs.
  virtual int pairGlissandoNotes(const qocItem** starts, const qocItem** ends, int capacity,
                                 const qoPtrList<qocItem*>& startNotes,
                                 const qoPtrList<qocItem*>& endNotes, const qocItem* item);
  // Item references whose item runs on into a later laid-out bar join that
  // bar's part layout's incoming references. True.
  virtual bool linkForwardElements();
  virtual bool linkForwardElement(int partIndex, qocLayoutItemRef& element);
  // The bar-start records of the system breaking are chords (clef, key,
  // time signature): clef by value and type, key by its key byte, time
  // signatures pairwise by value and flags.
  virtual bool sameFirstStartItem(const qocLayoutChord* a, const qocLayoutChord* b);
  virtual bool sameSecondStartItem(const qocLayoutChord* a, const qocLayoutChord* b);
  virtual bool secondStartItemClear(const qocLayoutChord* a);
  virtual bool sameStartItemLists(const qocLayoutChord* a, const qocLayoutChord* b);

  // Units and outputs. preparePrint copies the record into the working
  // layout, converts its millimetres into layout dots at the record's
  // resolution, sizes the page image and runs the layout pass. False
  // (logged) when the page image refuses the sizes or the pass fails; a
  // layout error (errorCode) still answers true.
  virtual bool preparePrint(const qocPrintLayout& record);
  // L mm in layout dots at R dots per inch: trunc(L x R / 25.4 + 0.5), as
  // the page image sizes its page.
  static int toDots(double mm, double resolution);
  // The second half of the layout pass (systems and pages), after
  // buildBarLayouts: false when the systems cannot be built (no pages
  // then). A layout error (13 to 16) shows in errorCode.
  virtual bool buildPages();
  // Draws page (0-based) into the page image, which is emptied first.
  // False, with an empty image, for a page outside the page list, and
  // (logged) when a system, bar, staff row or cell the page needs is
  // missing.
  virtual bool layoutPage(int page);
  // The content rectangle of a page on image (its printable area): the
  // gutter, when on, moves the origin of the pages on the binding side
  // (parity = page index mod 2) and narrows every page.
  virtual bool pageOrigin(qoDraw* image, int parity, int& x, int& y);
  virtual bool pageArea(qoDraw* image, int& width, int& height);
  // The page number format with 'n' the number and 'm' the total; an
  // empty format gives the number alone.
  virtual qoStr pageNumberText(int number, int total);
  // A page text in the rectangle at a position code (0 none, 1 outer top,
  // 2 outer bottom, 3 centre top, 4 centre bottom), the outer side found
  // from the page layout method and the parity. The font's points are
  // scaled by scale.
  virtual bool drawPageText(qoDraw* image, int x, int y, int width, int height, int parity,
                            int position, qoStr text, double scale, const qoFontSpec& font,
                            COLORREF colour);
  // The page number and the two free texts whose positions are set.
  virtual bool drawPageTexts(int pageIndex, int x, int y, int width, int height);
  // ---- Systems of a page (qocPrintMainSystem.cpp). x and y are page
  // dots; a system's x is its first bar's left edge, its y the top of its
  // first staff row's space above. Each answers false (logged) when a bar
  // layout, column, cell or tie end it needs is missing, and draws nothing
  // of that piece.
  // One system: part names and staves, bar by bar and row by row the bar
  // number, notes, ties, placed symbols, strokes, the multi-bar rest, the
  // segment hooks and bar lines, the system's own items, then its
  // brackets when it has two staves or more.
  virtual bool drawSystem(qocLayoutLine& system, int x, int y, int pageWidth);
  // Names right-aligned before the system's second indent and the part-name
  // gap, and the staff runs of every row.
  virtual bool drawPartNames(qoDraw* image, int x, int y, qocLayoutLine& system, COLORREF colour);
  // Placement 1 the first bar of each system, 2 every bar, 3 every bar at
  // its closing column, 4 every tenth bar (indexes 9, 19, ...); bar 0 only
  // with 3. y is the top of the row's extent.
  virtual bool drawBarNumber(qoDraw* image, int x, int y, const qocScaledSize& small,
                             qocLayoutLine& system, int bar, int number, int placement,
                             COLORREF colour);
  // An arch from x1 to x2: direction 1 bows below, others above.
  virtual bool drawTie(qoDraw* image, int x1, int x2, int y, int height, int direction,
                       COLORREF colour);
  // A tie whose end lies on a later system ends at its start bar's closing
  // column.
  virtual bool drawTies(qoDraw* image, int x, int y, const qoPtrList<qocLayoutChord*>& chords,
                        COLORREF colour);
  // At a system's first bar: the ties of the last chord of the bar before
  // (row `row`), from the opening column to this bar's first chord.
  virtual bool drawCarriedTies(qoDraw* image, int x, int y, qocLayoutLine& system, int row,
                               int bar, COLORREF colour);
  // The same for a drum part: the last tied chord of each of its voices.
  virtual bool drawCarriedDrumTies(qoDraw* image, int x, int y, qocLayoutLine& system, int row,
                                   int bar, COLORREF colour);
  // The arpeggio strokes whose column is enabled: a wavy line over each
  // mark's line top..bottom at its column, with the arrow when the item's
  // direction (parameter 1) is 1 (downward).
  virtual bool drawStrokes(imgGlyphAdapter* image, int x, int y,
                           const qoPtrList<qocLayoutMark*>& strokes, COLORREF colour);
  // The bar with its end strokes between the bar's columns 13 and 15 (less
  // the font's inset, and the following symbol's left extent), at least
  // as long as the count, which stands above it.
  virtual bool drawMultiBarRest(qoDraw* image, int x, int y, int bar, const qocLayoutSymbol* rest,
                                const qocLayoutSymbol* following, COLORREF colour);
  // Around the row's "x" marks of the bar: an opening hook at each mark, a
  // closing one before every mark but the first and before column 15.
  virtual bool drawSegmentHooks(qoDraw* image, int x, int y, int bar, qocLayoutStaff& row,
                                COLORREF colour);
  // A vertical stroke a step beyond top and bottom, its ends bent outward
  // one unit to the right (opening) or to the left (closing).
  virtual bool drawOpenHook(qoDraw* image, int x, int top, int bottom, COLORREF colour);
  virtual bool drawCloseHook(qoDraw* image, int x, int top, int bottom, COLORREF colour);
  // Two hooks of the page drawing that take five values and do nothing.
  // True.
  virtual bool spareHook1(int a, int b, int c, int d, int e);
  virtual bool spareHook2(int a, int b, int c, int d, int e);
  // Active symbols whose column is enabled, each drawn by its item.
  virtual bool drawPlacedSymbols(qoDraw* image, int x, int y, qocLayoutStaff& row, int bar,
                                 const qoPtrList<qocLayoutSymbol*>& symbols, COLORREF colour);
  // The opening and closing bar lines of one bar over top..bottom, with
  // their repeat dots on the row at y when marks is set.
  virtual bool drawBarLines(qoDraw* image, int x, int y, int top, int bottom, int bar,
                            bool marks, COLORREF colour);
  // The system line at x over the part rows, the shown brackets and
  // braces, and both again at every restart of the staves.
  virtual bool drawSystemBrackets(qoDraw* image, int x, int y, qocLayoutLine& system,
                                  COLORREF colour);

  // The page image's page replayed into target, sized to width x height
  // and filled with the paper colour first; a page that cannot be drawn
  // leaves the paper only. False (logged) without a surface.
  virtual bool renderPage(qoBitmap* target, int width, int height, int page);
  // One page as a test print on the printer the user chooses. False on
  // Cancel (quietly), on a refused preparation, a layout error or a
  // missing page (their text shown over owner), and (logged) when the
  // document or the page cannot be started.
  virtual bool printJob(HWND__* owner, const qocPrintLayout& record, int page);
  // Pages first..last (none when first > last) as one job, then the notice
  // "印刷が完了しました。". False as printJob, and when a page cannot be
  // drawn, started or ended: the job ends there and no notice shows.
  virtual bool printJobWithNotice(HWND__* owner, const qocPrintLayout& record, int first,
                                  int last);

  // ---- Line groups of a staff row (qocPrintSystems.cpp): the texts of
  // the row's cells in the system's bars, one group per lane.
  virtual bool collectLines(qocLayoutItemBank& row, int partIndex, int first, int last);
  // Texts that run on to a later text (their follower) draw an extender
  // to it when their start lies in the system; the groups' extenders are
  // made anew.
  virtual bool collectLinkedLines(qocLayoutItemBank& row, int partIndex, int first, int last);

  // ---- System breaking (qocPrintSystems.cpp). Widths are layout dots.
  // The bars into systems of the width: false with error 13 without bars,
  // 14 when a system cannot take one bar or a fixed count is too wide (the
  // systems made so far stay).
  virtual bool buildSystems(imgGlyphAdapter& page, int width);
  // Only the last two bars of the range change while a system grows.
  virtual bool layoutBarRange(qocLayoutStaffSet& rows, int first, int last);
  // Position codes 0 only bar, 1 first, 2 middle, 3 last; a bar that opens
  // a section (flag bit 2) behaves as a system's first bar and gets a
  // 10 mm gap before it.
  virtual bool classifyBars(qocLayoutStaffSet& rows, int first, int from, int last);
  virtual bool layoutBarParts(qocLayoutStaffSet& rows, int bar, int code);
  // The start symbols (clef, key, time) of one row's cell of the bar at
  // its opening, inside it and at its closing.
  virtual bool layoutPartBar(qocLayoutItemBank& staff, qocLayoutStaff& row, int bar, int code);
  // The natural layout and width of bars from..to.
  virtual bool measureBars(qocLayoutStaffSet& rows, int from, int to);
  virtual int barsWidth(int first, int last);
  // The widest part name (and bracket name) with the part-name gap; 0
  // when no row has a name.
  virtual int partNameWidth(qocLayoutStaffSet& rows, imgGlyphAdapter& page, double scale,
                            int style, int flag);
  virtual bool placeSystemParts(qocLayoutStaffSet& rows, int first, int last);
  // The bar played after bar i (repeats and jumps by its flags); none
  // after the last.
  virtual qocBarLayout* followingBar(int i);
  virtual qocBarLayout* followingPreviousBar(int i);
  // From bar n down, the first whose flags share a bit with mask; bar 0.
  virtual qocBarLayout* findMarkedBar(int n, unsigned int mask);

  // ---- Justification and vertical spacing (qocPrintJustify.cpp).
  virtual int naturalSystemWidth(qocLayoutLine& system);
  // The width shared over the bars, the remainder dot by dot from the
  // first; a negative extra narrows every bar alike.
  virtual bool spreadBarsEvenly(qocLayoutLine& system, int width);
  // As spreadBarsEvenly, but a short system keeps at most the width of
  // its bar count at the average bar width.
  virtual bool fitShortSystem(qocLayoutLine& system, int width);
  // Displayed bar-line kinds: a closing repeat before an opening one shows
  // as 6 and 5, a plain line before an opening repeat vanishes, and so on.
  virtual bool joinBarLines(int first, int last);
  // The rows of the systems stacked with the line and system spacing;
  // answers the total height.
  virtual int stackSystems(const qoPtrList<qocLayoutLine*>& list);
  virtual qocLayoutStaff* spaceBetween(qocLayoutStaff* upper, qocLayoutStaff* lower, int gap,
                                       bool fixed);
  // The free height of each page shared between its systems, never more
  // than its bottom space, the last page never more than the earlier.
  virtual bool spreadSystems(imgGlyphAdapter& page, int height);

  // ---- Title, lengths and pagination (qocPrintPages.cpp).
  virtual bool buildSimpleTitle(qocTitleBlock& block, const qoStr& title, const qoStr& rights);
  virtual bool paginate(imgGlyphAdapter& page, int height);
  virtual bool paginateFixedCount(imgGlyphAdapter& page, int height);
  virtual bool paginateByHeight(imgGlyphAdapter& page, int height);
  virtual qocLayoutPage* addPage(int first, int last, int height, int top, int bottom);

  static qocPrintMain* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoStr printerName;
  void* deviceMode;   // HGLOBAL of the DEVMODE; none until useDefaultPrinter
  void* deviceNames;  // HGLOBAL of the DEVNAMES
  qocVectorFontList fontList;
  qocPrintLayout layout;  // the working copy; the layout pass writes its run-time values
  qocTitleBlock titleBlock;  // printed on the first page
  qocDrawFontVect musicFont;
  imgGlyphAdapter pageImage;  // one page in layout dots
  double resolutionX;  // of the page image, dots per inch
  double resolutionY;
  // The page frame in layout dots.
  int leftMarginDots;
  int rightMarginDots;
  int topMarginDots;
  int bottomMarginDots;
  int headerSpaceDots;
  int footerSpaceDots;
  int gutterWidthDots;
  int widestSystem;
  qoBitmap bitmap;  // used when pages are rendered
  qocBracketList brackets;  // the score's, from collectParts
  qoPtrList<qocPart*> parts;  // not owned
  qoPtrList<qocLayoutItemSorter*> sorters;
  // Every item copy the sorters make; freed when the next layout starts
  // (makeSorters) and when the service ends.
  qocLayoutItemStore itemCopies;
  qoPtrList<qocLayoutItemBank*> partStaves;
  qoPtrList<qocBarLayout*> barLayouts;
  qoPtrList<qocLayoutPage*> pages;
  qoPtrList<qocLayoutLine*> systems;
  // 0 none, 13 no print data, 14 a bar does not fit a system, 15 a system
  // does not fit a page, 16 no notation font set.
  int errorCode;

protected:
  // The bar number's text through the music font (a seam for tests).
  virtual bool drawBarNumberText(qoDraw* image, int x, int y, const qocScaledSize& small,
                                 const qoStr& text, COLORREF colour);
  // The printer context of one job; the job deletes it on every path.
  // Tests answer a printer of their own.
  virtual qoDrawPrinter* newPrinter();
  // What both jobs do first: the record's paper into the printer
  // settings, the print dialog (the settings blocks it answered kept as the
  // service's), the chosen paper read back into a copy of
  // the record, the copy laid out and the printer told its paper size in
  // its dots. None (a layout error shown, failures logged with the given
  // lines) when the job cannot go on; the caller deletes the printer.
  virtual qoDrawPrinter* beginJob(HWND__* owner, const qocPrintLayout& record, int paperLine,
                                  int readLine);
  // The page drawn into the page image; false with the layout error (or,
  // for a page that cannot be drawn, "no print data") shown.
  virtual bool drawJobPage(HWND__* owner, int page);
  // The page image at the printer's resolution, its corner on the sheet's.
  virtual bool replayOnPrinter(qoDrawPrinter* printer);
  // The layout error's text (the product's message for the code) in a
  // warning box over owner.
  virtual bool showLayoutError(HWND__* owner, int code);
  // After a print dialog: the blocks it answered become the service's; a
  // block it replaced is freed unless the dialog freed it already.
  void keepDialogBlocks(void* mode, void* names);
  // Frees both blocks (each once) and forgets them.
  void releaseDeviceBlocks();
};
