#pragma once
// The tempo row of the tempo mark: the tempo as a short text and the "選択"
// button (fixed command id 3, handled by the list) that opens the tempo
// selection dialog.

#include "qocPropField.h"

class qocPropTempoText : public qocPropField {
public:
  // The command id of the selection button.
  static constexpr int kSelectCommand = 3;

  // One row: the label "ﾃﾝﾎﾟ", a text box 40 wide, the button 50 wide.
  qocPropTempoText(qocItemParamList* list, int& nextId, qocItem* item, int number);
  ~qocPropTempoText() override;
  bool ownsCell(int id) const override;
  // setParamText (number, the box's text).
  bool onCellChanged(int id) override;
  // The box's text = paramText (number).
  bool load() override;
  // The box always takes input.
  bool updateEnabled() override;

  int cellId;
  int number;
  qoCellTextBox* cell;  // the list's
};
