#pragma once
// The instrument selection of an item: a switch "楽器選択", the kind
// (1 "ﾒｲﾝ" the part's main instrument, 2 "ﾊﾞﾘｴｰｼｮﾝ" a variation) as the
// parameter value, and the variation's name as the parameter text. Switch
// kinds 1 and 2 both let the check box take input.

#include "qocPropField.h"

class qocPropInstrument : public qocPropRowGroup {
public:
  // Row 1: the check box (label column wide); row 2: the label "ﾀｲﾌﾟ" and
  // the kind choice; row 3: the label "ﾊﾞﾘｴｰｼｮﾝ(ﾊﾟｰﾄ)" and the name's text
  // box, both of the value column's width.
  qocPropInstrument(qocItemParamList* list, int& nextId, qocItem* item, int number);
  ~qocPropInstrument() override;
  // Check box: setParamSwitch unless the switch kind is 0; choice:
  // setParam; text box: setParamText.
  bool onCellChanged(int id) override;
  // Check box = paramSwitch unless the switch kind is 0; choice = param;
  // text box = paramText.
  bool load() override;
  // The check box unless the switch kind is 0; the choice unless the
  // switch is there and off; the text box only while the kind is 2 and the
  // choice takes input.
  bool updateEnabled() override;

  int checkId, choiceId, textId;
  qoCellCheck* check;     // the list's
  qoCellChoice* choice;   // the list's
  qoCellTextBox* name;    // the list's
};
