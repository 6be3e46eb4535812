#pragma once

#include <windows.h>

#include <cstdint>

class qoDraw;

// Scroll model and bar painter of the drawn lists: a position inside a total
// extent of which page units are visible. It has no window; its owner calls
// it from its own pointer handlers and while drawing. Units are whatever the
// owner counts in (the lists use pixels).
//
// The plain setters store what they are given; clampPosition, fitPage and
// the to* moves keep 0 <= position and position + page <= total (when
// total >= page). Nothing here logs or fails.
class qoScrollBar {
public:
  qoScrollBar();
  virtual ~qoScrollBar();

  // Position, total and page; not the flag or the drag state.
  virtual bool copyFrom(const qoScrollBar& other);
  virtual bool setTotal(int value);
  virtual bool setPosition(int value);
  // Stores the page, then fitPage.
  virtual bool setPage(int value);
  virtual bool clampPosition();
  // Limits the page to the total, then clampPosition.
  virtual bool fitPage();
  // Something to scroll: total > 0 and total > page.
  virtual bool isScrollable();
  virtual bool toStart();
  virtual bool toEnd();
  virtual bool toMiddle();
  // Track and shaded thumb with grip ridges; nothing when not scrollable.
  virtual bool drawVertical(qoDraw& draw, int x, int y, int w, int h, COLORREF trackColour,
                            COLORREF thumbColour);
  virtual bool drawHorizontal(qoDraw& draw, int x, int y, int w, int h, COLORREF trackColour,
                              COLORREF thumbColour);
  // Thumb start and length on a bar of length pixels; only for a scrollable
  // state (they divide by the total).
  virtual int thumbOffset(int length);
  virtual int thumbLength(int length);
  virtual bool setFlag(bool value);
  // pixel: the pointer coordinate along the bar when the thumb is pressed.
  virtual bool beginDrag(int pixel);
  // Moves the position by the dragged distance on a bar of length pixels;
  // nothing without a drag or with length <= 0.
  virtual bool dragTo(int length, int pixel);
  virtual bool endDrag();

  int32_t position;           // first visible unit
  int32_t total;              // extent of the content
  int32_t page;               // visible units
  bool flag;                  // kept for the owner; never read here
  bool dragging;              // a thumb drag is under way
  int32_t dragStartPosition;  // position when the drag began
  int32_t dragStartPixel;     // pointer coordinate when the drag began
};
