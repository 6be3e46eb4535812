#pragma once
// The compound-meter row of the time signature: a check box for the item's
// parameter and the "詳細設定" button (fixed command id 1, handled by the
// list) that opens the signature's detail dialog.

#include "qocPropField.h"

class qocPropSigCompound : public qocPropField {
public:
  // The command id of the detail button.
  static constexpr int kDetailCommand = 1;

  // One row: the check box "複合拍子" of the label column's width, then the
  // button, 90 wide.
  qocPropSigCompound(qocItemParamList* list, int& nextId, qocItem* item, int number);
  ~qocPropSigCompound() override;
  bool ownsCell(int id) const override;
  // setParam (number, check state).
  bool onCellChanged(int id) override;
  // check state = param (number).
  bool load() override;
  // The check box always takes input.
  bool updateEnabled() override;

  int cellId;
  int number;
};
