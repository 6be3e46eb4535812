#pragma once

#include "suWaveMarkerSet.h"

// The selected range and the cursor of a wave view. Markers 1 and 2 are
// always active and hold the two ends of the range in either order; marker
// 0 has no role. A press and drag selects; once a range exists, hovering
// within 5 pixels of an end grabs it so that the next press drags that end
// (the marker drag of the set). The wave data keeps one for its view.
// Interface thread only.
class suWaveSelection : public suWaveMarkerSet {
public:
  // Answers of the mouse operations.
  static constexpr int kEndDragged = 1;  // a grabbed end was pressed, moved or released
  static constexpr int kSelectStarted = 6;
  static constexpr int kSelectMoved = 7;
  static constexpr int kSelectEnded = 8;
  // How far from an end, in pixels, the pointer grabs it.
  static constexpr int kGrabTolerance = 5;

  suWaveSelection();

  // Selecting or dragging an end.
  bool isBusy() const override;
  // The cursor position scales too.
  bool scale(double factor) override;
  // Cursor hidden, markers 1 and 2 at 0, no range, not selecting; the grab
  // is left alone.
  bool reset() override;
  // Press: a grabbed end starts its drag (kEndDragged); otherwise the
  // cursor goes, both ends go to the pressed sample and selecting begins
  // (kSelectStarted).
  int onMouseDown(qoCtrlEvent* event) override;
  // Dragging an end: kEndDragged. Selecting: the second end follows the
  // pointer within the visible samples, kSelectMoved. Otherwise, with a
  // range, the ends under the pointer are tried for a grab (the second
  // last, so it wins), 0.
  int onMouseMove(qoCtrlEvent* event) override;
  // An end's drag ends: kEndDragged. Selecting ends with a range when the
  // ends differ and neither is negative: kSelectEnded. Otherwise 0.
  int onMouseUp(qoCtrlEvent* event) override;

  // The cursor is shown, or a range exists.
  virtual bool hasSelectionOrCursor() const;
  // The furthest position in use: the larger end of a range (at least 0),
  // the cursor when shown; 0 for neither.
  virtual int endPosition() const;
  // The range in the wave's samples; false (outputs untouched) without one.
  virtual bool selection(int* start, int* count) const;
  // Hides the cursor; selects start .. start + count - 1, or nothing for
  // count <= 0.
  virtual bool select(int start, int count);
  // Moves the cursor when shown, else the end at the smaller position (the
  // second end when both are equal).
  virtual bool moveTo(int value);
  // Keeps the range and cursor within low .. high: a cursor outside is
  // hidden, both ends are limited, and a range whose ends then coincide is
  // dropped.
  virtual bool limit(int low, int high);
  // Resets, then shows the cursor at the position.
  virtual bool setCursor(int value);
  virtual bool hideCursor();
  // The band between the ends and the grabbed end; false (nothing drawn)
  // unless selecting or a range exists.
  virtual bool drawSelection(qoDraw* draw, COLORREF colour) const;

  bool selecting;     // a press-and-drag selection is under way
  bool hasSelection;  // markers 1 and 2 bound a range
  bool cursorShown;
  int32_t cursorPosition;  // sample index
};
