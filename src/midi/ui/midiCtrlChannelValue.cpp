/*
 * Connects one table cell to a channel's stored parameter and to the message that carries it, and
 * draws it as a knob, fader or switch. createSubControl chooses the look, while bindValue moves
 * the control from channel to channel; after that setValue stores a value and apply sends it. With
 * no value bound, reading gives 0 and storing or sending answers false.
 */
#include "midiCtrlChannelValue.h"

#include <new>

#include "mdefLayoutEntry.h"
#include "mdefValueBinding.h"
#include "midiCtrlMsg.h"
#include "midiFaderDrag.h"
#include "midiKnobDrag.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "midiValueText.h"
#include "muiMain.h"
#include "qoTrace.h"
#include "midiSkinSubControl.h"
#include "qowSkinImageLabel.h"
#include "qowSkinSlider.h"
#include "qowSkinToggle.h"

midiCtrlChannelValue::midiCtrlChannelValue(midiModule* module)
    : module(module),
      subType(kNone),
      values(nullptr),
      valueIndex(0),
      message(nullptr),
      minValue(0),
      maxValue(0),
      centre(0),
      offset(0),
      channel(nullptr) {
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
  // With low 10 and high 5, the value 7 first becomes 5 and then 10.
  if (v < minValue) v = minValue;
  return values->setOffset(valueIndex, v, offset);
}

int midiCtrlChannelValue::value() {
  if (!values) return 0;
  return values->getOffset(valueIndex, offset);
}

// Sends the element as stored, read without the offset that value and setValue pass along.
bool midiCtrlChannelValue::send() {
  if (!message || !values) return false;
  message->setValueAt(valueIndex, values->get(valueIndex));
  return message->send();
}

// Meant to follow setValue, which only stores. The channel and the host are marked even when there
// was no message to send; the answer alone tells the difference.
bool midiCtrlChannelValue::apply() {
  const bool sent = send();
  // The channel's other views show the new value at their next refresh.
  if (channel && values) channel->markChanged();
  if (muiMain* host = muiMain::instance()) host->markModified();
  return sent;
}

bool midiCtrlChannelValue::onLayout() {
  if (subControl) subControl->setRect(rect);
  return qoCtrl::onLayout();
}

bool midiCtrlChannelValue::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  (void)w;
  (void)h;
  if (!subControl || !draw) return true;
  // The sub-control lies over this control: the same origin draws it here.
  const int originX = rect.x - x, originY = rect.y - y;
  const int v = value();
  // The casts rely on createSubControl setting subType together with the matching sub-control.
  switch (subType) {
    case kKnob:
      return static_cast<qowSkinImageLabel*>(subControl.get())
          ->drawAtOrigin(draw, originX, originY, minValue, maxValue, v);
    case kFader:
      return static_cast<qowSkinSlider*>(subControl.get())
          ->drawAtOrigin(draw, originX, originY, minValue, maxValue, v);
    case kSwitch:
      return static_cast<qowSkinToggle*>(subControl.get())
          ->drawAtOrigin(draw, originX, originY, minValue, maxValue, v);
    default:
      return true;
  }
}

bool midiCtrlChannelValue::bindValue(int item, midiModuleChannel* bound) {
  mdefLayoutEntry* entry = module ? module->definition.chStrip.get(item) : nullptr;
  mdefKind* cell = entry ? entry->binding : nullptr;
  // reset drops the earlier pointers, so a failed binding cannot leave the control writing to the
  // channel bound before.
  if (!cell || cell->kind != 3 || !bound) {
    reset();
    return false;
  }
  midiModuleChannel* channel = bound;
  this->channel = bound;
  const mdefValueBinding* binding = static_cast<const mdefValueBinding*>(cell);
  // A channel without this set leaves values and message null. The binding still succeeds, because
  // reading, storing and sending check for null themselves.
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
  // The sub-control itself stays, but without a subType drawAt paints nothing until
  // createSubControl runs again.
  subType = kNone;
  channel = nullptr;
  return true;
}

bool midiCtrlChannelValue::releaseSubControl() {
  subControl.reset();
  subType = kNone;
  return true;
}

bool midiCtrlChannelValue::refreshCentre() {
  // A default of 64 with an offset of 64 gives a centre of 0. bindValue calls this last because it
  // needs the new values and offset.
  centre = values ? values->defaultValue() - offset : 0;
  return true;
}

bool midiCtrlChannelValue::createSubControl(int type) {
  releaseSubControl();
  // The old sub-control is already gone here, so a type outside this range leaves the cell blank
  // and counts as success.
  if (type < kKnob || type > kSwitch) return true;
  qoCtrl* made = midiMakeSkinSubControl(type);
  if (!made) {
    traceLog("E:%s:%d\n", "midiCtrlChannelValue", 1);
    return false;
  }
  subControl.reset(made);
  subType = type;
  if (owner) made->setOwner(owner);
  made->setRect(rect);
  return true;
}

// The caller owns the drag it gets. A switch gets none, since the table toggles it on the press.
qoDragOp* midiCtrlChannelValue::beginDrag(qoCtrlEvent* event, int type) {
  if (!event) return nullptr;
  if (type == kKnob) {
    midiKnobDrag* drag = new (std::nothrow) midiKnobDrag();
    if (!drag) {
      traceLog("E:%s:%d\n", "midiCtrlChannelValue", 2);
      return nullptr;
    }
    // Dividing by 128.0 keeps the fraction: a range of 0 to 127 gives about 0.99, where integer
    // division would give 0. A knob starts from the pointer's y, a fader from its x.
    drag->start(event, this, nullptr, 0, 0, (maxValue - minValue) / 128.0, event->y);
    return drag;
  }
  // The track is the fader's own: without one there is nothing to follow.
  if (type == kFader && subType == kFader && subControl) {
    midiFaderDrag* drag = new (std::nothrow) midiFaderDrag();
    if (!drag) {
      traceLog("E:%s:%d\n", "midiCtrlChannelValue", 3);
      return nullptr;
    }
    drag->start(event, this, nullptr, 0, 0, static_cast<qowSkinSlider*>(subControl.get()), event->x);
    return drag;
  }
  return nullptr;
}
