#pragma once
// A group of the user palette menu: one tab of the tab row and the cells
// shown below it while it is open. Found by its key name ("note"); its
// label is the tab text. The group owns its cells, a symbol cell its item.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qocUserMenuEntry.h"

class qoRect;
class qocDrawFontBmp;
class qocItem;
class qocUserMenuFace;

typedef qoPtrList<qocUserMenuFace*> qocUserMenuFaceList;

class qocUserMenuGroup : public qocUserMenuEntry {
public:
  qocUserMenuGroup();
  ~qocUserMenuGroup() override;

  // No cells, empty key name and label, cell width 20.
  bool reset() override;
  // A deep copy: key name, label, cell width and a clone of every cell; the
  // selected cell is not carried over. None resets. True.
  bool copyFrom(const qocUserMenuEntry* other) override;
  // labelText's width + 8, at least 20.
  int preferredWidth(qoDraw* d, int margin) override;
  // labelText centred in the given colour.
  bool draw(qoDraw* d, COLORREF textColour) override;

  // The label, or "-" for an empty one.
  virtual qoStr labelText() const;
  // Key name, label and cell width of the other group. True.
  virtual bool copyFields(const qocUserMenuGroup* other);
  // At least 10. True.
  virtual bool setCellWidth(int width);
  virtual int indexInList(qocUserMenuFaceList list, const qocUserMenuFace* cell) const;
  // Empties out, then every symbol and separator cell in order. True.
  virtual bool collectSavable(qocUserMenuFaceList& out) const;
  // Deletes every cell; no cell stays selected. True.
  virtual bool clearCells();
  // Appends the cell (owned from now on) and answers it.
  virtual qocUserMenuFace* addCell(qocUserMenuFace* cell);
  // A new symbol cell holding the item (taken over; none allowed).
  virtual qocUserMenuFace* addItem(qocItem* item);
  // A new symbol cell with the item the item factory makes from the item
  // text; a text that makes no item still adds an empty cell.
  virtual qocUserMenuFace* addItemText(qoStr text);
  // The first cell whose rect holds the point taken relative to the area
  // (right and bottom edges excluded); none when no cell does.
  virtual qocUserMenuFace* hitCell(const qoRect& area, int x, int y) const;
  virtual qocUserMenuFace* cellAt(int index) const;
  virtual int indexOfCell(const qocUserMenuFace* cell) const;
  // The cells left to right from x 0, each cellWidth and height wide before
  // it sizes itself. True.
  virtual bool layoutCells(int height, qocDrawFontBmp* font);

  qoStr groupKey;
  qoStr label;
  int cellWidth;
  qocUserMenuFaceList cells;  // owned
  qocUserMenuFace* selectedCell;  // one of cells, or none
};
