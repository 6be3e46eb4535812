#pragma once
// A property edited as a one-line text: the item's parameter text.

#include "qocPropField.h"

class qocPropText : public qocPropField {
public:
  // One row: a label and a text box of the value column's width.
  qocPropText(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label);
  ~qocPropText() override;
  bool ownsCell(int id) const override;
  // setParamText (number, the box's text).
  bool onCellChanged(int id) override;
  // The box's text = paramText (number).
  bool load() override;
  // The box always takes input.
  bool updateEnabled() override;
  // true.
  virtual bool setCellWidth(int width);

  int cellId;
  int number;
  qoCellTextBox* cell;  // the list's
};
