#pragma once
// A switchable number: a check box for the parameter's switch, a number
// box and a slider for its value within minimum..maximum. Only switch kind
// 1 makes the check box take input; kinds 0 and 2 leave the value free.

#include "qocPropField.h"

class qocPropSlider : public qocPropRowGroup {
public:
  // One row: the check box with the label text (label column wide), the
  // number box (60) and the slider (value column less 64).
  qocPropSlider(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label, int minimum,
                int maximum);
  ~qocPropSlider() override;
  // Check box: setParamSwitch unless the switch kind is 0; number box or
  // slider: setParam.
  bool onCellChanged(int id) override;
  // Check box = paramSwitch unless the switch kind is 0 (then it stays as
  // it is); number box and slider = param, shown within the range.
  bool load() override;
  // The check box takes input for switch kind 1 only; the value cells
  // unless the check box takes input and the switch is off.
  bool updateEnabled() override;

  int checkId, numberId, sliderId;
  qoCellCheck* check;    // the list's
  qoCellNumber* box;     // the list's
  qoCellSlider* slider;  // the list's
};
