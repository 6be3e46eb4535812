#pragma once
// The channel value control of a channel strip (kind 54): one value of a
// channel's parameter set, shown as a knob, fader or switch and sent
// through the set's controller message. It reads and writes the live
// value array on every get and set; the shown value is the stored one
// minus the display offset. bindValue takes the strip cell's binding; the
// owner then makes the sub-control of the binding's type and sizes the
// control. Interface thread only.

#include <cstdint>
#include <memory>

#include "qoCtrl.h"

class midiCtrlMsg;
class qoDragOp;
class midiModule;
class midiModuleChannel;
class midiParamValues;

class midiCtrlChannelValue : public qoCtrl {
public:
  static constexpr int kKind = 54;
  // Sub-control types.
  enum { kNone = 0, kKnob = 1, kFader = 2, kSwitch = 3 };

  // module: not owned (may be none).
  explicit midiCtrlChannelValue(midiModule* module);
  ~midiCtrlChannelValue() override;

  int minimum() override;
  int maximum() override;
  // Clamped to minimum..maximum and stored with the display offset; false
  // without a value array.
  bool setValue(int v) override;
  // The stored value minus the display offset; 0 without a value array.
  int value() override;
  // The raw stored value goes to the message, which is sent; false
  // without message or array, else the message's answer.
  virtual bool send();
  // send, then the channel is marked changed (its other views show the
  // value at their next refresh) and the document marked modified
  // through the sound side's host; the answer of send.
  bool apply() override;
  // The sub-control takes the control's rectangle however it was set.
  bool onLayout() override;
  // The sub-control with the current value and range; nothing without one.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // Binds to the value that strip cell number item names on channel: its
  // set's array and message, index, range and display offset. A cell
  // that is missing or not a channel value (or no channel) resets the
  // control: false. True when bound.
  virtual bool bindValue(int item, midiModuleChannel* channel);
  // Array, index, message, range, centre and offset 0; type 0 (the
  // sub-control is kept until releaseSubControl). True.
  virtual bool reset();
  // Destroys the sub-control; type 0. True.
  virtual bool releaseSubControl();
  // 1 knob, 2 fader, 3 switch, replacing the one before and laid over the
  // control with its colours; any other type is stored as 0 and makes
  // none. False (logged) when it cannot be made.
  virtual bool createSubControl(int type);
  // centre := the array's default value minus the offset (0 without an
  // array). True.
  virtual bool refreshCentre();
  // Starts following the pointer of the press: a knob drag (type 1) with
  // (maximum - minimum) / 128 per pixel, or a fader drag (type 2) along
  // the fader sub-control's track. The caller holds the drag (its drag
  // list) and deletes it; none for another type, a fader drag without a
  // fader, or when it cannot be made (logged).
  virtual qoDragOp* beginDrag(qoCtrlEvent* event, int type);

  midiModule* module;  // not owned
  int32_t subType;
  std::unique_ptr<qoCtrl> subControl;
  midiParamValues* values;  // not owned
  int32_t valueIndex;
  midiCtrlMsg* message;  // not owned
  int32_t minValue;
  int32_t maxValue;
  int32_t centre;
  int32_t offset;  // display offset
  midiModuleChannel* channel;  // not owned; the bound value's channel
};
