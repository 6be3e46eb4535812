#pragma once
// The rectangle selection of select mode: the user drags a rectangle over
// one page of the score and every item, span-item end point and lyric
// whose anchor point lies inside it is selected. The selection keeps two
// owned lists of references (the items and lyrics stay the score's), draws
// nothing itself and offers what works on the whole selection: delete,
// move by one step, hit test and cancel.
//
// Coordinates are layout pixels of the score strip (qocScoreLayout.cpp);
// positions are position units, rows staff rows. States: 0 idle,
// 1 dragging a rectangle, 2 selection made. Interface thread only.

#include "qoPtrList.h"
#include "qoRect.h"

class qocDrawFontBase;
class qocItem;
class qocItemRef;
class qocLyricRef;
class qocPage;
class qocScorePositionBase;

class qocSelection {
public:
  qocSelection();
  qocSelection(const qocSelection&) = delete;
  qocSelection& operator=(const qocSelection&) = delete;

  // The items of the part's bar whose anchor lies in the rectangle; the
  // origin is added to every anchor. True (nothing for a missing part or
  // bar).
  virtual bool collectBarItems(int rowIndex, int partIndex, int barIndex, int originX,
                               int originY);
  // The part's span items with an end point in the rectangle, each clipped
  // to the page. True.
  virtual bool collectSpanItems(int rowIndex, int partIndex, int originX, int originY);
  // The lyrics of the part's bar on the lines it shows. True.
  virtual bool collectBarLyrics(int rowIndex, int partIndex, int barIndex, int originX,
                                int originY);
  // clear.
  virtual ~qocSelection();
  // Deletes every reference (never the referenced items). True.
  virtual bool clear();
  virtual bool clearItemRefs();
  virtual bool clearLyricRefs();
  // A reference with the item's position and row and both selected flags
  // set, appended; none when it cannot be allocated.
  virtual qocItemRef* addItemRef(int rowIndex, int partIndex, int barIndex, int spanLength,
                                 int spanRowOffset, qocItem* item);
  // A reference to the lyric with its extent and linked entry, appended;
  // none when it cannot be allocated.
  virtual qocLyricRef* addLyricRef(int rowIndex, int partIndex, int barIndex,
                                   qocScorePositionBase* lyric);
  // Selects afresh what the rectangle covers on the page: the conductor
  // part, then every shown part. False without a page; true (nothing
  // selected) without shown parts. An empty result makes the state idle.
  virtual bool collect(int originX, int originY);
  // The page the next drag belongs to: its bars and its bounds, copied (the
  // layout renews the score's page records). None forgets it: false.
  virtual bool setPage(const qocPage* page);
  virtual bool hasSelection() const;
  // The smallest and largest row index and bar of the lyric references;
  // false when there are none.
  virtual bool lyricBounds(int& firstRow, int& lastRow, int& firstBar, int& lastBar) const;
  // Ends any state: the parts of selected lyrics lay their lyrics out again
  // over the selected bars, both lists are emptied, every field returns to
  // 0 and the application updates its edit commands. True.
  virtual bool cancel();
  // Both lists emptied; a rectangle starts at (x, y). True.
  virtual bool beginDrag(int x, int y);
  // While dragging: the point clamped to the page bounds ends the
  // rectangle. True.
  virtual bool dragTo(int x, int y);
  // While dragging: a rectangle without width or height cancels, any
  // other selects what it covers. True.
  virtual bool endDrag();
  // Removes every selected lyric, item and span item through the score's
  // recording removals, as one undo group, then cancels, refreshes the
  // score and redraws it. True (also with nothing selected); false without
  // a score.
  virtual bool deleteSelected();
  // Moves every selected item, selected span end and lyric (with the entry
  // its range reaches to) by dx positions and dy rows (lines for lyrics),
  // or nothing at all when one of them would leave its bar, its part's rows
  // or its part's lyric lines: false then. True with nothing selected.
  // Records no undo step.
  virtual bool moveSelected(int dx, int dy);
  // Only with a selection made: the point lies in the rectangle.
  virtual bool contains(int x, int y) const;
  // Forgets the lyric entry the score is about to delete, also as a
  // range's far end. True.
  virtual bool forgetLyric(const qocScorePositionBase* entry);

  qoPtrList<qocItemRef*> itemRefs;    // owned
  qoPtrList<qocLyricRef*> lyricRefs;  // owned
  int state;
  int anchorX;  // where the drag began
  int anchorY;
  int currentX;  // the last drag point, clamped to the page
  int currentY;
  qoRect rect;  // normalised: left and top the smaller, sizes |current - anchor| + 1
  unsigned char hasPage;
  int pageFirstBar;  // the page's header bar
  int pageLastBar;   // its closing bar
  int boundLeft;     // the page's extent on the strip, inclusive
  int boundTop;
  int boundRight;
  int boundBottom;
  qocDrawFontBase* musicFont;  // not owned; none: a default screen font
};
