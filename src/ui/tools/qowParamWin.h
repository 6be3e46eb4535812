#pragma once
// What the symbol parameter window (qowCursor) and the symbol edit window
// (qowItemEdit) share: a small tool window over the main window holding an
// item parameter list, made only while shown, with its place kept between
// openings. Interface thread only.
//
// The frame that was first described for these windows is the control
// frame (qoWinCtrFrame); they keep the cell-list window they landed on and
// draw its row of page tabs here the way the control frame draws its own:
// tab code n is the 32 x 32 cell at (32 n, 0) of the tab picture, the list
// below the strip. The rows are drawn and take the pointer through the
// cell-list window; the picture cell of the first page is drawn here with
// the screen's music font.

#include "qoBitmap.h"
#include "qoWinCellList.h"
#include "qocItemParamList.h"

class qowParamWin : public qoWinCellList {
public:
  ~qowParamWin() override;
  // The window at its kept place, or centred the first time.
  bool onCreate() override;
  // Takes the focus first (an open field commits) and keeps its place.
  bool onDestroy() override;
  // The rows, the picture cell and the page tabs, when shown.
  bool onDraw(qoDrawView& view) override;
  // A press on a page tab commits an open edit and shows that page; any
  // other press goes to the rows.
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  // Below the tab strip.
  int listTop() const override;

  // Destroys the window when there is one. True.
  virtual bool close();
  // Window size from the list's content (below the tab strip, at least
  // the strip's least width) plus the frame; an existing window is
  // resized. Answers the width.
  virtual int sizeToContent();
  // Page tabs of tabPixels square cells from the picture file, the
  // content at least minWidth wide; the picture is read when the window
  // is first made (a file that cannot be read draws no tabs). True.
  virtual bool setTabStrip(int tabPixels, int minWidth, qoStr picturePath);
  // Height of the tab strip: tabPixels + 2 with tabs, else 0.
  virtual int tabStripHeight() const;
  // Index of the tab under a client point; -1 off the tabs.
  virtual int tabAt(int x, int y) const;
  // Shows the page of tab index: the list is built again for it and the
  // window takes its size. False for no such tab.
  virtual bool showTab(int index);

  qocItemParamList list;
  qoBitmap tabPictures;
  qoStr tabPicturePath;  // empty: no tab strip
  int tabPixels;         // side of a tab cell
  int tabMinWidth;       // least content width with tabs

protected:
  // A tool window of this class name and title; pageMode as the list's.
  qowParamWin(const char* windowClass, const char* windowTitle, int pageMode);
  // Makes the window over the score's window and shows it without
  // activation; with a window already this only raises it. False when
  // there is no owner window.
  bool createOverScore();
};
