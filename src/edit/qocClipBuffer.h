#pragma once
// The copy buffer of the edit manager: copies of cut or copied items and
// lyrics, and where their trial placement stands in paste mode. The records
// read from the system clipboard land here too. The buffer owns its entries.

#include "qoPtrList.h"

class qocClipItemEntry;
class qocClipLyricEntry;

class qocClipBuffer {
public:
  qocClipBuffer();
  qocClipBuffer(const qocClipBuffer&) = delete;
  qocClipBuffer& operator=(const qocClipBuffer&) = delete;

  // Deletes every item and lyric entry; true.
  virtual bool clearCopies();
  // Forgets the trial placement; true.
  virtual bool clearPlacement();
  virtual ~qocClipBuffer();
  // clearPlacement, then clearCopies; true.
  virtual bool clear();
  // Places the content at a shown part position, bar index and tick (the
  // edit cursor's); true.
  virtual bool place(int partPosition, int bar, int tick);
  // Moves the placement by rows; the content only moves up and down, so the
  // horizontal amount is not used. True.
  virtual bool shiftRows(int dx, int dy);

  qoPtrList<qocClipItemEntry*> items;    // owned, in copy order
  qoPtrList<qocClipLyricEntry*> lyrics;  // owned, in copy order
  bool placed;                           // a placement stands
  int placePart, placeBar, placeTick;    // where it stands
  int placeRows;                         // rows moved since it was placed
};
