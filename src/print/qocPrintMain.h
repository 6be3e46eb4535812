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
class qocLayoutItemBank;
class qocLayoutItemSorter;
class qocLayoutLine;
class qocLayoutPage;
class qocPart;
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

  // Units and outputs. preparePrint copies the record into the working
  // layout, converts its millimetres into layout dots at the record's
  // resolution, sizes the page image and runs the layout pass. False
  // (logged) when the page image refuses the sizes or the pass fails; a
  // layout error (errorCode) still answers true.
  virtual bool preparePrint(const qocPrintLayout& record);
  // The first half of the layout pass (the bar pass) and the second
  // (systems and pages), in that order.
  virtual bool buildBarLayouts();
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
  // does not fit a page.
  int errorCode;

protected:
  // The printer context of one job; the job deletes it on every path.
  // Tests answer a printer of their own.
  virtual qoDrawPrinter* newPrinter();
  // What both jobs do first: the record's paper into the printer
  // settings, the print dialog, the chosen paper read back into a copy of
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
