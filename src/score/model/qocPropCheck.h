#pragma once
// A property shown as one check box: the item's parameter value 1 checked,
// 0 not.

#include "qocPropField.h"

class qocPropCheck : public qocPropField {
public:
  // One row: the check box with the label text, the label column wide;
  // with indent set the row starts at the value column.
  qocPropCheck(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label,
               bool indent);
  ~qocPropCheck() override;
  bool ownsCell(int id) const override;
  // setParam (number, check state).
  bool onCellChanged(int id) override;
  // check state = param (number).
  bool load() override;
  // The check box always takes input.
  bool updateEnabled() override;
  // Moves the check box to x and gives it the width; true.
  virtual bool setPlacement(int x, int width);

  int cellId;
  int number;
  qoCellCheck* cell;  // the list's
};
