#pragma once
// The clickable rectangles (chips) of a drawn surface, each a qoArea with an
// id, and which of them lies under a point. Chips appended later lie on top
// of earlier ones. The list owns its chips (log tag "qoChipList").

#include "qoPoint.h"
#include "qoPtrList.h"

class qoArea;

class qoChipList {
public:
  qoChipList();
  qoChipList(const qoChipList&) = delete;
  qoChipList& operator=(const qoChipList&) = delete;

  // Deletes every chip.
  virtual ~qoChipList();

  // Deletes every chip and empties the list; true.
  virtual bool clear();
  // Places area at (x, y) with size w x h and appends it; the list owns it
  // from then on. Null for a null area, or (the area deleted) when it cannot
  // be appended.
  virtual qoArea* addArea(int x, int y, int w, int h, qoArea* area);
  // A new enabled chip, appended; null and error 67 when it cannot be
  // allocated.
  virtual qoArea* addChip(int id, int x, int y, int w, int h);
  // The topmost enabled chip holding the point (right and bottom edges are
  // outside): its index, -1 when none.
  virtual int indexAt(int x, int y);
  virtual qoArea* chipAt(int x, int y);
  // Null outside 0 .. count - 1.
  virtual qoArea* chipByIndex(int index);

  qoPtrList<qoArea*> chips;
  // Kept with the list for its owner; no operation uses them.
  qoPoint origin;
  qoSize extent;
};
