#pragma once
// The lamp switch: a child window with an on/off state, drawn as a button
// picture ("button-on.bmp": the off image above the on image), a lamp
// ("button-on-lamp.bmp") lit while on and enabled, and the label "有効" or
// "無効". A press of any button (a double click counts as one more press)
// flips the state and posts WM_COMMAND with the switch's id to its parent;
// setState only stores and redraws, so a parent filling it from its
// settings is not told back. A disabled switch draws grey and lampless
// whatever its state. Missing pictures draw as nothing. Interface thread
// only.

#include "qoBitmap.h"
#include "qoWin.h"

class qowSwitch : public qoWin {
public:
  // Class "qowSwitch", WS_CHILD | WS_VISIBLE; both pictures loaded from
  // the image folder.
  qowSwitch();
  ~qowSwitch() override;

  bool onDraw(qoDrawView& view) override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;

  // Stores 1 for any nonzero value, redraws; posts nothing. True.
  virtual bool setState(int value);
  virtual int state();

  int on;           // 1 on, 0 off
  qoBitmap button;  // off image in the upper half, on image in the lower
  qoBitmap lamp;
  bool held;        // the button that toggled it is still down
};
