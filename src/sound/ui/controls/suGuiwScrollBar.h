#pragma once

#include "qoCtrl.h"
#include "qoScrollBar.h"

// The two drawn scroll bars of the sound windows (kind 25); the window sets
// and reads their scroll state directly.
//
// suGuiwScrollBar scrolls a view, vertically when its area is narrower than
// high, else horizontally. Only its far band (the last corner-size columns
// of a vertical bar, rows of a horizontal one) can be grabbed; each drag
// step that moves the position posts (id, 2 x 65536 + change mod 65536),
// the release (id, 3), whatever the id. Interface thread only.
class suGuiwScrollBar : public qoCtrl {
public:
  suGuiwScrollBar();

  // Scroll state, corner size and both flags; false for another kind.
  bool copyFrom(const qoCtrl* other) override;
  // With visibleFollowsLength, the visible amount becomes the larger side.
  bool onLayout() override;
  // 1 when the press grabbed the thumb, else 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // While dragging: 1, after posting the change when there is one; else 0.
  int onMouseMove(qoCtrlEvent* event) override;
  // While dragging: the drag ends, 3 is posted, 2; else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // cornerSize: a horizontal bar as thick as a crossing one, all of it
  // grabbable.
  int preferredHeight(qoDraw* draw) override;

  virtual bool isVertical() const;
  // (x, y) relative to the area. False with nothing to scroll, outside the
  // far band, or when the bar has no length to drag over.
  virtual bool grab(int x, int y);
  // The box just outside the bar where a crossing bar ends: below a
  // vertical bar, right of a horizontal one.
  virtual bool drawCorner(qoDraw* draw, COLORREF colour);

  qoScrollBar scroll;
  int32_t cornerSize;        // 16: the thickness of a crossing bar
  bool customLook;           // false: a line and a flat thumb instead of the state's bar
  bool visibleFollowsLength; // false
};

// A thin horizontal bar that only moves its thumb (kind 25): the window
// reads the position. Total 1000 and not opaque at construction; it posts
// nothing. Interface thread only.
class suGuiwThinScrollBar : public qoCtrl {
public:
  suGuiwThinScrollBar();

  // Scroll state and thumb height; false for another kind.
  bool copyFrom(const qoCtrl* other) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  // Ends any drag; 2 in every case.
  int onMouseUp(qoCtrlEvent* event) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // False above the bottom thumb-height rows or when the bar has no width.
  virtual bool grab(int x, int y);

  qoScrollBar scroll;
  int32_t thumbHeight;  // 5
};
