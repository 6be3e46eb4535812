#pragma once

#include "qoCtrl.h"

// Two-state element (kind 26): a switch that shows one of two values. A
// click does not change the value: the release reports the click to the
// window (WM_COMMAND id, 1), which sets the new value. The face is always
// 24 pixels wide, whatever the element's width.
class qoCtrlType26 : public qoCtrl {
public:
  qoCtrlType26();
  ~qoCtrlType26() override;

  // offValue = min, onValue = max.
  bool setRange(int min, int max) override;
  // Raised to offValue, then lowered to onValue.
  bool setValue(int v) override;
  int value() override;
  // Empty text: offValue; else onValue for a non-zero number, offValue for 0.
  bool setText(qoStr t) override;
  // "%d" of onValue when the value is not 0, else of offValue.
  qoStr text() override;
  // Disabled: 0. Else pressed (with notifyPress code 10 posted); 1.
  int onMouseDown(qoCtrlEvent* event) override;
  // Not pressed any more; with notifyPress code 12, then always code 1; 1.
  int onMouseUp(qoCtrlEvent* event) override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // The owner's switch face at x, y of the given size, lit when on.
  virtual bool drawSwitch(qoDraw* draw, int x, int y, int height, int width, bool on,
                          bool pressed);
  // Also report press (10) and release (12).
  virtual bool setNotifyPress(bool on);
  virtual bool drawInRect(qoDraw* draw, int originX, int originY, qoRect r);

  bool notifyPress;
  int32_t offValue;
  int32_t onValue;
  int32_t current;  // the value
  bool pressed;     // the button is down on the element
};
