#pragma once
// One drum's place on the drum staff, drawn in a cell of the drum list
// grid: the drum's note symbol from the interface bitmaps, the staff (one
// line or five), ledger lines and a cross at the drum's note position.
// The staff is shifted by 8 pixels steps so that positions far off the
// staff stay inside the cell. Draws, never owns, the drum.

#include <windows.h>

#include "qoCtrl.h"

class qocDrumDef;

class qocGuiwDrumStaffCell : public qoCtrl {
public:
  static constexpr COLORREF kBackground = 0xFAFAFA;
  static constexpr COLORREF kSelectedBackground = 0xFAF0DC;

  qocGuiwDrumStaffCell();
  ~qocGuiwDrumStaffCell() override;
  // No drum, staff kind 0. True.
  virtual bool clearCell();
  // Staff kind (3 one line, else five lines), the drum (none draws
  // nothing) and whether its row is selected. True.
  virtual bool setCell(int staffKind, qocDrumDef* drum, bool selected);
  // The whole cell in the rectangle; nothing without a drum. True.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool draw(qoDraw* draw, int originX, int originY) override;

  // The middle line's y for a note position in a cell at y, h high.
  static int middleLine(int y, int h, int position);
  // The ledger positions a note position needs (outside the staff only),
  // nearest the staff first, stopping at the first outside the cell.
  static int ledgerPositions(int staffKind, int position, int y, int h, int out[], int capacity);

  int staffKind;
  qocDrumDef* drum;  // not owned
  bool selected;
  COLORREF lineColour;          // the background less 50 each
  COLORREF selectedLineColour;  // the selected background less 50 each
  COLORREF markColour;
};
