#pragma once
// A property chosen from a list: the item's parameter value is the value
// of the selected entry. The item adds the entries (value, display text)
// to cell in display order right after making the field.

#include "qocPropField.h"

class qocPropChoice : public qocPropField {
public:
  // One row: a label and a choice of the value column's width; without a
  // label text, no label and a choice stretched over the whole row.
  qocPropChoice(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label);
  ~qocPropChoice() override;
  bool ownsCell(int id) const override;
  // setParam (number, the selected entry's value).
  bool onCellChanged(int id) override;
  // Selects the entry of param (number), else the first entry; the item
  // keeps its value until the user picks one.
  bool load() override;
  // The choice always takes input.
  bool updateEnabled() override;
  // true.
  virtual bool setCellWidth(int width);

  int cellId;
  int number;
  qoCellChoice* cell;  // the list's
};
