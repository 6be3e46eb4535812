#pragma once

#include "qoCtrl.h"
#include "qoPopupMenu.h"

class qoBitmap;

// Spin field (kind 6): two or three digits in a field with two stacked
// arrow buttons in its rightmost 16 pixels. A press on an arrow steps the
// value, clamped to the range, and posts (id, 15) when it changed. The
// element also keeps a small context menu (301 reset, 306 cancel) that its
// window shows and whose commands the window handles. Interface thread only.
class qoCtrlType6 : public qoCtrl {
public:
  // Width of the arrow buttons at the right edge, in pixels.
  static constexpr int kArrowWidth = 16;
  // Commands of the context menu.
  static constexpr int kMenuReset = 301;
  static constexpr int kMenuCancel = 306;

  qoCtrlType6();
  ~qoCtrlType6() override;

  // Only the arrow picture, from another spin field; false for other kinds.
  bool copyFrom(const qoCtrl* other) override;
  // Raised to the minimum first, then lowered to the maximum.
  bool setValue(int v) override;
  int value() override;
  // Disabled or left of the arrows: 0. Else one step, (id, 15) posted when
  // the value changed; 1.
  int onMouseDown(qoCtrlEvent* event) override;
  // Both arrows released; 1.
  int onMouseUp(qoCtrlEvent* event) override;
  // False without an arrow picture; else drawSpin at the rect minus origin.
  bool draw(qoDraw* draw, int originX, int originY) override;

  virtual bool drawSpin(qoDraw* draw, int x, int y, int w, int h);
  // Makes the context menu anew; the argument is not used.
  virtual bool buildMenu(int spare);
  // Owner, its spin arrows (image 18), the range and value, and the signed
  // display when the range reaches below 0.
  virtual bool attachSpin(qoColorSet* owner, int minimum, int maximum, int value);
  // Not owned.
  virtual bool setArrows(qoBitmap* arrows);
  virtual bool setSignedDisplay(bool on);
  // Stored as given: the value is not clamped here.
  virtual bool setRange(int minimum, int maximum, int value);
  using qoCtrl::setRange;
  // Subtracted by the upper arrow, added by the lower one.
  virtual bool setStep(int step);
  // A press from the keyboard or from code at (x, y): false while an arrow
  // is held; true with nothing changed left of the arrows; else one step
  // (nothing posted) and the window captures the mouse. The last two
  // arguments are not used.
  virtual bool pressWith(qoWin* window, int x, int y, int, int);
  // False when no arrow is held; else both released and the window lets
  // the mouse go.
  virtual bool releaseWith(qoWin* window, int, int, int, int);
  virtual bool releaseWindow(qoWin* window);

  int32_t minValue;
  int32_t maxValue;
  int32_t current;    // the value
  int32_t step;       // -1: the upper arrow counts up
  bool signedDisplay; // "+07" / "-05" rather than "07"
  qoBitmap* arrows;   // upper half the up arrow, lower half the down arrow; not owned
  bool upperHeld;
  bool lowerHeld;
  qoPopupMenu menu;

private:
  // One step by the arrow at py (relative to the rect), then clamped.
  void stepAt(int py);
};
