#pragma once

#include <cstdint>

#include "qoFrameItem.h"
#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoRect.h"
#include "qoStr.h"

// A titled group box of a control frame (item kind 1) holding child items
// laid out in rows. Its current rectangle is its inner area (inside the
// margin and below the title band); its requested rectangle is the box.
//
// A derived group adds its children in buildChildren with the add
// operations, which place each child at the row cursor (the child's offset
// in the inner area) and move the cursor right; newRow starts the next row.
// layout rebuilds the children and measures the extent; setBounds places
// the group and its children in frame coordinates.
//
// Children with groupOwned set are deleted by clearChildren (and with the
// group); the others belong to whoever made them.
class qoFrameGroup : public qoFrameItem {
public:
  qoFrameGroup();
  // clearChildren.
  ~qoFrameGroup() override;

  // Also sets it on every child.
  bool setOwnerFrame(qoWinCtrFrame* owner) override;
  // The inner area of the requested rectangle.
  bool applyRect() override;
  // The box, the title band and the dotted line under it; see drawAll for
  // the children.
  bool draw(qoDraw& draw, int originX, int originY) override;

  // Deletes the group-owned children and empties the list; true.
  virtual bool clearChildren();
  // 1: margin 2, gap 4, title band 24; 2: 0, 4, 0; others 0, 0, 0.
  virtual bool setLayoutMode(int mode);
  // Rebuilds the children (buildChildren) and measures the extent.
  virtual bool layout();
  // Places the box at (x, y, w, h) and every child at inner position +
  // offset; buttons aligned right go against the inner right edge.
  virtual bool setBounds(int x, int y, int w, int h);
  // The box (unless the margin is 0) and every child that is not hidden.
  virtual bool drawAll(qoDraw& draw, int originX, int originY);
  // The group's side-strip cell: its icon, lit while expanded.
  virtual bool drawIconCell(qoDraw& draw, int originX, int originY);
  virtual bool iconContains(int x, int y);
  // x, y relative to the group's position; the first child under it, or
  // null.
  virtual qoFrameItem* childAt(int x, int y);
  // Derived groups add their children here; true.
  virtual bool buildChildren();
  // Told of a change of a child (id, code, value): 0 clicked, 2 dragging,
  // 3 edited or drag finished, 201 chosen from a drop-down list (value =
  // row). False here.
  virtual bool onChildChanged(int itemId, int code, int value);
  // The add operations answer the item (null for a null item). The height
  // is 20 where none is given.
  virtual qoFrameItem* addChild(int width, qoFrameItem* item);
  virtual qoFrameItem* addChildSized(int itemId, int width, int height, qoFrameItem* item);
  virtual qoFrameItem* addChildWithId(int itemId, int width, qoFrameItem* item);
  // The row grows to the child's height only when growsRow is set.
  virtual qoFrameItem* addChildRow(int itemId, int width, int height, qoFrameItem* item,
                                   bool growsRow);
  // A row of its own, as wide as the group's inner area, at the start of
  // the current row; the cursor moves down by the item's height.
  virtual qoFrameItem* addFullRow(qoFrameItem* item);
  // Moves the cursor to n + 3 pixels past the row start; true.
  virtual bool indent(int n);
  // Starts the next row, rowGap (4 for -1) below the tallest child; true.
  virtual bool newRow(int rowGap);
  virtual qoFrameItem* childById(int itemId);
  // Every child with that id; true.
  virtual bool setChildDisabled(int itemId, bool flag);
  // Unchecks every radio button (kind 5) of that radio group; true.
  virtual bool clearRadioGroup(int key);
  // Checks the radio button with that id alone in its radio group; false
  // when that child is no radio button.
  virtual bool checkRadio(int key, int itemId);

  qoPtrList<qoFrameItem*> children;
  qoStr title;
  qoStr subText;
  bool expanded;           // counted by the frame; inverted by its side strip
  bool suppressed;         // left out by the frame altogether
  int32_t iconIndex;       // cell of the skin's icon sheet
  qoRect iconRect;         // side-strip cell, set by the frame
  qoSize iconSize;         // 20 x 20
  bool iconShown;
  int32_t margin;
  int32_t gap;
  int32_t titleHeight;
  int32_t indentWidth;     // added to the row start
  int32_t extentWidth;     // measured by layout (preset by the frame)
  int32_t extentHeight;
  int32_t maxHeight;       // 0 = no limit
  qoPoint cursor;          // where the next child goes
  int32_t rowHeight;       // tallest child of the current row
  bool laidOut;
  int32_t groupId;         // the frame's key for the group; set by derived groups
};
