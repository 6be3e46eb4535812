#include "midiCtrlChannelValue.h"

#include "mdefLayoutEntry.h"
#include "mdefValueBinding.h"
#include "midiCtrlMsg.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "midiValueText.h"
#include "muiMain.h"

midiCtrlChannelValue::midiCtrlChannelValue(midiModule* module)
    : module(module),
      subType(kNone),
      values(nullptr),
      valueIndex(0),
      message(nullptr),
      minValue(0),
      maxValue(0),
      centre(0),
      offset(0) {
  kind = kKind;
}

midiCtrlChannelValue::~midiCtrlChannelValue() = default;

int midiCtrlChannelValue::minimum() { return minValue; }

int midiCtrlChannelValue::maximum() { return maxValue; }

bool midiCtrlChannelValue::setValue(int v) {
  if (!values) return false;
  // Maximum first: a definition whose range is upside down still stores
  // a value of its own range, never past either end.
  if (v > maxValue) v = maxValue;
  if (v < minValue) v = minValue;
  return values->setOffset(valueIndex, v, offset);
}

int midiCtrlChannelValue::value() {
  if (!values) return 0;
  return values->getOffset(valueIndex, offset);
}

bool midiCtrlChannelValue::send() {
  if (!message || !values) return false;
  message->setValueAt(valueIndex, values->get(valueIndex));
  return message->send();
}

bool midiCtrlChannelValue::apply() {
  const bool sent = send();
  if (muiMain* host = muiMain::instance()) host->markModified();
  return sent;
}

bool midiCtrlChannelValue::onLayout() {
  if (subControl) subControl->setRect(rect);
  return qoCtrl::onLayout();
}

bool midiCtrlChannelValue::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!subControl) return true;
  subControl->setRange(minValue, maxValue);
  subControl->setValue(value());
  return subControl->drawAt(draw, x, y, w, h);
}

bool midiCtrlChannelValue::bindValue(int item, midiModuleChannel* channel) {
  mdefLayoutEntry* entry = module ? module->definition.chStrip.get(item) : nullptr;
  mdefKind* cell = entry ? entry->binding : nullptr;
  if (!cell || cell->kind != 3 || !channel) {
    reset();
    return false;
  }
  const mdefValueBinding* binding = static_cast<const mdefValueBinding*>(cell);
  midiParamSetChannel* set = channel->channelSetOf(binding->segment);
  values = set ? set->findArrayByItem(binding->param) : nullptr;
  message = set ? set->messages.findByNameOf(binding->outForm) : nullptr;
  valueIndex = binding->element.toInt();
  minValue = binding->low.toInt();
  maxValue = binding->high.toInt();
  offset = valueOffsetOf(binding->offset1) + valueOffsetOf(binding->offset2);
  return refreshCentre();
}

bool midiCtrlChannelValue::reset() {
  values = nullptr;
  valueIndex = 0;
  message = nullptr;
  minValue = 0;
  maxValue = 0;
  centre = 0;
  offset = 0;
  subType = kNone;
  return true;
}

bool midiCtrlChannelValue::releaseSubControl() {
  subControl.reset();
  subType = kNone;
  return true;
}

bool midiCtrlChannelValue::refreshCentre() {
  centre = values ? values->defaultValue() - offset : 0;
  return true;
}
