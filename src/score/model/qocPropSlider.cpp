/*
 * Shows one parameter value in both a number box and a slider, with a check box for its switch in
 * the same row. A change to either value cell writes the same parameter, and load() brings the two
 * back into step.
 */
#include "qocPropSlider.h"

#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"

qocPropSlider::qocPropSlider(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label,
                             int minimum, int maximum)
    : qocPropRowGroup(list, item, number, nextId), check(nullptr), box(nullptr), slider(nullptr) {
  checkId = nextId;
  check = addCheck(list, nextId, label, list->labelWidth);
  numberId = nextId;
  box = addNumber(list, nextId, 60, minimum, maximum);
  sliderId = nextId;
  // 60 for the box, a gap of 4 and this width fill the value column: 200 leaves the slider 136.
  slider = addSlider(list, nextId, list->valueWidth - 64, minimum, maximum);
  list->endRow();
  lastId = nextId - 1;
}

qocPropSlider::~qocPropSlider() {}

bool qocPropSlider::onCellChanged(int id) {
  if (id == checkId) {
    if (check && item->paramSwitchKind(number) != 0) item->setParamSwitch(number, (unsigned char)check->value());
  } else if (id == numberId) {
    if (box) item->setParam(number, box->value());
  } else if (id == sliderId) {
    if (slider) item->setParam(number, slider->value());
  }
  return true;
}

bool qocPropSlider::load() {
  if (check && item->paramSwitchKind(number) != 0) check->setValue(item->paramSwitch(number));
  int value = item->param(number);
  if (slider) slider->setValue(value);
  if (box) box->setValue(value);
  return true;
}

bool qocPropSlider::updateEnabled() {
  unsigned char kind = item->paramSwitchKind(number);
  // Kind 2 shows the switch as fixed: like kind 0, the value stays free.
  bool checkTakesInput = kind != 0 && kind != 2;
  enable(check, checkTakesInput);
  // With switch 0, kind 1 disables box and slider, while kinds 0 and 2 leave them enabled.
  bool valuesOn = !(checkTakesInput && item->paramSwitch(number) == 0);
  enable(box, valuesOn);
  enable(slider, valuesOn);
  return true;
}
