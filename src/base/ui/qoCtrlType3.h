#pragma once

#include "qoCtrl.h"

class qoWin;

// Push button (kind 3): a caption in the owner's text box, drawn sunken
// while pressed. A click reports WM_COMMAND (id, 1) to the window, preceded
// by 10 at the press and 12 at the release when notifyPress is set. Only a
// press released over the same enabled button is a click; a release
// elsewhere, or on a disabled button, reports nothing.
class qoCtrlType3 : public qoCtrl {
public:
  // Empty text, margin 4, not pressed, no press notifications.
  qoCtrlType3();
  explicit qoCtrlType3(qoStr text);
  ~qoCtrlType3() override;

  // notifyPress, text and margin of another push button; false (nothing
  // copied) when other is not one.
  bool copyFrom(const qoCtrl* other) override;
  // setOwner, setText; true.
  bool attachWithText(qoColorSet* owner, qoStr text) override;
  bool setText(qoStr text) override;
  // Disabled: 0, nothing changes. Else pressed (posting 10 with
  // notifyPress); 1.
  int onMouseDown(qoCtrlEvent* event) override;
  // Not pressed any more. After a press and over the enabled button:
  // posts 12 with notifyPress, then 1. 1 after a press, else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  // Text width + 20, measured on draw.
  int preferredWidth(qoDraw* draw) override;
  // The owner's text box; false without an owner.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // Draws nothing; true.
  virtual bool drawLabel(qoDraw* draw, int x, int y, int w, int h);
  virtual bool setNotifyPress(bool on);
  // Presses the button and captures the mouse for window (when given);
  // false when already pressed or disabled. The four ints are unused.
  virtual bool pressWith(qoWin* window, int a, int b, int c, int d);
  // Releases it and the window's capture; false when not pressed.
  virtual bool releaseWith(qoWin* window, int a, int b, int c, int d);
  virtual bool releaseWindow(qoWin* window);

  qoStr label;
  int32_t margin;
  bool notifyPress;  // also report press (10) and release (12)
  bool pressed;
};
