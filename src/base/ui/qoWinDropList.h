#pragma once

#include <cstdint>

#include "qoChoiceList.h"
#include "qoScrollBar.h"
#include "qoWin.h"

class qoBitmap;
class qoDrawView;
class qoRect;

// Notification code (high word of wParam) of the drop-down list's result.
const int qoDropListChosen = 201;

// The list that drops down under a drawn field: a borderless topmost tool
// window opened below an anchor rectangle of another window. It shows the
// labels of its choices in rows, highlights the row under the mouse, scrolls
// when there are more rows than maxRows, and holds the mouse capture from
// creation until it is destroyed, so any click ends it. A click on a row
// posts WM_COMMAND to the target with wParam = id + 201 * 65536 and
// lParam = the row under the mouse; a click on the scroll bar only scrolls.
class qoWinDropList : public qoWin {
public:
  qoWinDropList();
  ~qoWinDropList() override;

  // Base, then captures the mouse and takes the focus.
  bool onCreate() override;
  // Releases the mouse and gives the focus back to the parent, then base.
  bool onDestroy() override;
  bool onDraw(qoDrawView& view) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;
  bool onWheel(int steps, int modifiers) override;

  // Picture of the marked row (not owned; null for none).
  virtual bool setMarkImage(qoBitmap* image);
  virtual int widthAtLeast(int minimum);
  // Widest label in the list font plus twice the mark column.
  virtual int contentWidth();
  // x, y and the w x h anchor rectangle are relative to the anchor window's
  // outer rectangle; the list opens just below it. False for an empty list.
  virtual bool open(qoWin* anchor, qoWin* target, int id, int x, int y, int w, int h,
                    int markedRow);
  // Selects the entries whose value is the text and marks the first of them.
  virtual bool openSelectingValue(qoWin* anchor, qoWin* target, int id, const qoRect& rect,
                                  qoStr value);
  // These mark the list's selected entry.
  virtual bool openAt(qoWin* anchor, qoWin* target, int id, const qoRect& rect);
  virtual bool openAtPoint(qoWin* anchor, qoWin* target, int id, int x, int y, int w, int h);
  virtual bool openInDialogAt(qoWin* anchor, qoWin* target, int id, const qoRect& rect);
  // For anchors inside a dialog frame: the rectangle is moved by the frame.
  virtual bool openInDialog(qoWin* anchor, qoWin* target, int id, int x, int y, int w, int h);
  // Scrolls so that the row sits in view (about half a page down); false for
  // a negative row.
  virtual bool ensureRowVisible(int row);

  qoChoiceList choices;   // the entries shown; owned
  int32_t iconWidth;      // mark column left of the labels, pixels
  int32_t barWidth;       // scroll bar width
  int32_t maxRows;        // most rows shown without scrolling
  int32_t rowHeight;      // pixels per row
  qoScrollBar scroll;     // vertical, in pixels
  bool needsBar;          // set by open when the entries exceed maxRows
  qoBitmap* markImage;    // not owned
  int32_t markedRow;      // row of the current value; -1 none
  int32_t hoverRow;       // row under the mouse, chosen on a click; -1 none
  qoWin* target;          // receives the result; not owned
};
