#pragma once
// One cell of a panel layout (a control's, or a variable parameter
// type's): a label, its place and size on the panel, and the binding it
// operates. The cell is the only holder of its binding and deletes it
// with itself; a copied cell holds a clone of its own.

#include "qoPtrList.h"
#include "qoRect.h"
#include "qoStr.h"

class mdefKind;
class mdefParam;
class mdefSegment;

class mdefCell {
public:
  mdefCell();
  // label copied; rect copied when given, else the empty rectangle;
  // binding (may be none) taken over.
  mdefCell(qoStr label, const qoRect* rect, mdefKind* binding);
  mdefCell(const mdefCell&) = delete;
  mdefCell& operator=(const mdefCell&) = delete;
  // Deletes the binding.
  virtual ~mdefCell();

  // Label and rectangle of other. When other has a binding, the one held
  // so far is deleted and replaced by other's clone, none when that class
  // cannot be cloned; when other has none, the binding held stays. True.
  virtual bool assign(const mdefCell& other);
  // None (logged) when it cannot be made.
  virtual mdefCell* clone() const;
  // The room the cell takes: its rectangle, and below it a caption line,
  // a taller one for a value binding whose values are named by a table.
  // True.
  virtual bool extent(int& width, int& height) const;

  qoStr label;
  qoRect rect;
  mdefKind* binding;  // owned; none
};

// A removed segment or parameter passed to the binding of every cell of a
// layout that has one. True.
bool mdefCellsForgetPrimary(const qoPtrList<mdefCell*>& cells, const mdefSegment* segment);
bool mdefCellsForgetSecondary(const qoPtrList<mdefCell*>& cells, const mdefParam* param);
