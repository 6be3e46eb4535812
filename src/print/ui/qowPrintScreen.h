#pragma once
// The page preview on the left of the print settings dialog. It shows the
// page image the dialog rendered (400 dpi) scaled by a zoom factor, pages
// through the laid-out score and zooms with a small tool bar along its
// bottom edge, and scrolls the page when it is dragged with any button. It
// never lays out or draws music: after every page change made by the user
// it posts WM_COMMAND (its item id, notification 0, lParam 0) to its parent,
// which renders the new current page and calls rescale. While message is
// not empty it is shown instead of the page: centred in black while busy
// (a progress note), wrapped in red otherwise (a layout error).
// Failures log one line with the tag "qowPrintScreen". Interface thread
// only.

#include "qoBitmap.h"
#include "qoPoint.h"
#include "qoStr.h"
#include "qoWin.h"

class qoToolData;
class qoToolFrame;
class qoToolPageCounter;

class qowPrintScreen : public qoWin {
public:
  // The tool bar items.
  enum {
    kFirstPageId = 1,
    kPreviousPageId = 2,
    kCounterId = 3,
    kNextPageId = 4,
    kLastPageId = 5,
    kZoomInId = 6,
    kZoomOutId = 7,
  };

  // Zoom 0.08, busy with no message, no pages; the tool bar "プレビューツール"
  // from the program's tool service (a registry of its own without one, so
  // the counter still works) laid out 32 pixels high.
  qowPrintScreen();
  // Hands the tool bar back to its registry.
  ~qowPrintScreen() override;

  // Also run when the dialog binds the window: takes the keyboard focus.
  bool onCreate() override;
  // The base layout, then the tool bar along the bottom edge, 4 pixels in.
  bool layout() override;
  bool onDraw(qoDrawView& view) override;
  // A double click acts as a button down.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // Off the tool bar a drag starts; on it the item under the pointer acts.
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;

  // The zoomed image from the page image at the current zoom (sizes
  // truncated), the scroll range from it, then a redraw. Error 223 when the
  // image cannot be made.
  virtual bool rescale();
  // Clamps the current page into the new count; true when the count
  // changed (the tool bar is laid out again and redrawn, nothing posted).
  virtual bool setPageCount(int count);
  // Page moves by the user: false when the page stays; otherwise the tool
  // bar is laid out again, the window redrawn and the parent asked for the
  // page.
  virtual bool firstPage();
  virtual bool lastPage();
  virtual bool previousPage();
  virtual bool nextPage();
  // Zero-based; 0 without pages.
  virtual int currentPage();
  // The page count - 1, never below 0.
  virtual int lastPageIndex();
  // zoom x 1.5 up to the maximum, zoom x 2 / 3 down to the minimum; then
  // rescale.
  virtual bool zoomIn();
  virtual bool zoomOut();

  // The page count the counter holds.
  int pageCount();
  // Where the zoomed image is drawn in the client area (scroll included).
  qoPoint pageOrigin();
  // Client height above the tool bar.
  int pageAreaHeight();

  qoBitmap pageImage;    // the current page as the dialog rendered it
  qoBitmap zoomedImage;  // the page image at the zoom factor
  qoStr message;         // shown instead of the page when not empty
  bool busy;             // true: message is a progress note; false: an error
  double zoom;
  double minimumZoom;  // 0.08
  double maximumZoom;  // 1.0
  qoBitmap measuring;  // 8 x 8, only to measure the tool bar's texts
  qoToolFrame* toolBar;          // owned by its registry
  qoToolPageCounter* counter;    // item 3 of the tool bar
  bool dragging;
  qoPoint dragStart;    // pointer where the drag began
  qoPoint scrollStart;  // scroll position where the drag began

private:
  // The page moved: tool bar again, redraw, the parent asked for the page.
  bool pageMoved();
  bool layoutToolBar();

  qoToolData* ownTools;  // only when the program has no tool service
};
