#pragma once

#include "qoCtrl.h"

class qoWin;

// Lamp button (kind 4): a push button with a lamp image beside its caption
// that glows with its level (0.0 off .. 1.0 fully lit). Input as the push
// button: only a press released over the same enabled button reports
// WM_COMMAND (id, 1), preceded by 10 and 12 with notifyPress; the mouse
// operations answer 0.
class qoCtrlType4 : public qoCtrl {
public:
  // Empty text, margin 4, not pressed, level 0.
  qoCtrlType4();
  ~qoCtrlType4() override;

  // notifyPress, text and margin of another lamp button; false (nothing
  // copied) when other is not one.
  bool copyFrom(const qoCtrl* other) override;
  // setOwner, setText; true.
  bool attachWithText(qoColorSet* owner, qoStr text) override;
  bool setText(qoStr text) override;
  // Level 1.0 or 0.0.
  bool setState(bool on) override;
  // level >= 0.5.
  bool state() override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // Text width + mark image width + 20, measured on draw.
  int preferredWidth(qoDraw* draw) override;
  // Face, caption, mark image and its glow; false without an owner.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // The caption centred in the box less the margins, 2 pixels lower while
  // pressed.
  virtual bool drawLabel(qoDraw* draw, int x, int y, int w, int h);
  virtual bool setNotifyPress(bool on);
  virtual bool setLevel(double level);
  virtual double level();
  // As the push button's.
  virtual bool pressWith(qoWin* window, int a, int b, int c, int d);
  virtual bool releaseWith(qoWin* window, int a, int b, int c, int d);
  virtual bool releaseWindow(qoWin* window);

  qoStr label;
  int32_t margin;
  bool notifyPress;  // also report press (10) and release (12)
  bool pressed;
  double lampLevel;  // 0.0 .. 1.0
};
