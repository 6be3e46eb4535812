#pragma once

#include <windows.h>

#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qoDraw;
class qoToolData;
class qoToolItem;

// A palette of tool items drawn inside some window: a framed box holding a
// row of items laid out left to right. It has no window of its own; the
// window that shows it places it (position, size), lays it out, draws it and
// asks it what lies under the pointer. Made and owned by qoToolData (log tag
// "qoToolFrame").
class qoToolFrame {
public:
  qoToolFrame();
  qoToolFrame(const qoToolFrame&) = delete;
  qoToolFrame& operator=(const qoToolFrame&) = delete;

  virtual ~qoToolFrame();
  // Deletes every item.
  virtual bool clearItems();
  // Takes ownership of item: it gets this frame, its registry, the id and
  // text and the size 24 x 24, and is appended. Answers the item.
  virtual qoToolItem* addItem(int id, qoStr text, qoToolItem* item);
  // A new icon button showing cell iconIndex of the icon sheet; null and
  // error 64 when it cannot be made.
  virtual qoToolItem* addIcon(int id, qoStr text, int iconIndex);
  // A new page counter; null and error 78 when it cannot be made.
  virtual qoToolItem* addPageCounter(int id, qoStr text);
  // Measures the items and places them in a row at y 4, from x 4 and 4
  // pixels apart; fitWidth makes the frame end 4 pixels after the last
  // item, fitHeight makes it 32 pixels high.
  virtual bool layoutItems(qoDraw& draw, bool fitWidth, bool fitHeight);
  // Adds the face colour inside the box, then the rounded border and the
  // items.
  virtual bool draw(qoDraw& draw);
  // Inside the frame box (right and bottom edges exclusive).
  virtual bool contains(int x, int y);
  // The first item whose box holds the point (drawing-surface coordinates);
  // null when none.
  virtual qoToolItem* itemAt(int x, int y);
  // The id of itemAt, 0 when none.
  virtual int idAt(int x, int y);

  qoPtrList<qoToolItem*> items;  // owned
  int userValue1;                // the two values and flags are kept for
  int userValue2;                // the frame's users; nothing here reads them
  qoStr name;
  bool userFlag1;  // true
  bool userFlag2;  // false
  COLORREF faceColour;
  COLORREF frameColour;
  COLORREF textColour;  // of the page counter
  qoPoint position;     // top left in the drawing surface
  qoSize size;
  qoToolData* registry;  // not owned
};
