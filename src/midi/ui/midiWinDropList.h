#pragma once

#include "qoWinDropList.h"

class qoWin;

// The pop-up list of the module pages (their context menus and value
// choices): the base drop-down list opened at a point rather than under a
// field, with 20-pixel rows, no mark column and the first row highlighted
// as it opens. A click on a row posts WM_COMMAND to the target with
// wParam = id + 201 * 65536 and lParam = the row; any click outside the
// scroll bar closes it. Interface thread only.
class midiWinDropList : public qoWinDropList {
public:
  midiWinDropList();
  ~midiWinDropList() override;

  bool onDraw(qoDrawView& view) override;
  // Leaving the list clears the highlight, so a release outside chooses
  // nothing visibly; otherwise as the base.
  bool onMouseMove(int x, int y, int modifiers) override;
  // The plain window's wheel, as the pages expect.
  bool onWheel(int steps, int modifiers) override;
  int widthAtLeast(int minimum) override;

  virtual bool clearHighlight();
  // Widest item text in the list font; 0 for an empty list.
  virtual int widestItem();
  // x, y relative to the anchor window's outer rectangle; the list's top
  // left corner goes there (moved up to stay 10 pixels above the desktop's
  // bottom). At least 100 wide. False for an empty list or no anchor.
  virtual bool open(qoWin* anchor, qoWin* target, int id, int x, int y);
  virtual bool openAt(qoWin* anchor, qoWin* target, int id, int x, int y);
  // For anchors inside a dialog frame: the point is moved by the frame.
  virtual bool openInDialog(qoWin* anchor, qoWin* target, int id, int x, int y);
  using qoWinDropList::open;
  using qoWinDropList::openAt;
  using qoWinDropList::openInDialog;

  qoChoiceList& items;  // the base's entries, by the name the pages use
};
