#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "qoRect.h"

class qoCtrlEvent;
class qoDraw;
class qoScrollBar;

// One mark on the sample axis of a wave view.
class suWaveMarker {
public:
  suWaveMarker();

  bool active;       // false: not drawn, not grabbed, not part of a range
  int32_t position;  // sample index
};

// Numbered markers on the samples a wave view shows across a rectangle of
// pixels: the mapping between samples and pixels, the drawing of markers
// and of the band between two of them, and the drag of a marker. The view
// keeps its scroll state in a qoScrollBar (position = first visible sample,
// total = samples of the wave, page = visible samples), which the set reads
// and never owns; without one the view shows nothing. The view hands over
// its mouse events and reads the answer codes; nothing is posted. Index 0
// also means "no marker grabbed", so marker 0 is never dragged.
// Interface thread only.
class suWaveMarkerSet {
public:
  // Answers of the mouse operations.
  static constexpr int kMarkerMoving = 14;
  static constexpr int kMarkerMoved = 15;

  suWaveMarkerSet();
  virtual ~suWaveMarkerSet();
  suWaveMarkerSet(const suWaveMarkerSet&) = delete;
  suWaveMarkerSet& operator=(const suWaveMarkerSet&) = delete;

  // n new markers, inactive at 0, replace the old ones; nothing for n <= 0.
  virtual bool create(int n);
  virtual bool clear();
  // The markers only; view, range and drag state stay.
  virtual bool copyFrom(const suWaveMarkerSet& other);
  virtual bool setView(int x, int y, int width, int height, const qoScrollBar* range);
  virtual bool setView(const qoRect& area, const qoScrollBar* range);
  // A marker drag is under way.
  virtual bool isBusy() const;
  // Null outside the list.
  virtual suWaveMarker* marker(int index);
  // These four answer false for a missing marker.
  virtual bool setActive(int index, bool on);
  virtual bool isActive(int index) const;
  virtual bool setPosition(int index, int position);
  // The position limited to the visible samples.
  virtual bool setVisiblePosition(int index, int position);
  // 0 for a missing marker.
  virtual int position(int index) const;
  // Every position becomes position x factor, truncated.
  virtual bool scale(double factor);
  // The column of an active marker. False for a missing or inactive marker
  // (x untouched) and, with x written, for one the view does not show;
  // true with x inside the view's columns.
  virtual bool markerX(int index, int* x) const;
  // Every marker inactive at 0; no drag, no grab.
  virtual bool reset();
  // rangeBetween over the wave's samples (none without a range record).
  virtual bool rangeBetweenInWave(int* start, int* count, int index1, int index2) const;
  // The samples from the smaller to the larger position of two active
  // markers, both limited to 0 .. total - 1. False (outputs untouched)
  // unless both exist and are active, their positions differ and
  // total >= 2.
  virtual bool rangeBetween(int* start, int* count, int total, int index1, int index2) const;
  // The columns between two active markers, limited to the view's. False
  // (outputs untouched) unless the view shows part of them.
  virtual bool pixelRange(int* x, int* width, int index1, int index2) const;
  // 0 without visible samples, view width or samples; else limited to
  // 0 .. total - 1.
  virtual int xToSample(int x) const;
  // 0 without visible samples or view width. Rounded down, so a sample just
  // before the first visible one lies left of the view.
  virtual int sampleToX(int position) const;
  // To the view's columns x .. x + width - 1.
  virtual int limitX(int x) const;
  // To the visible samples first .. first + visible - 1 (0 without a range
  // record).
  virtual int limitToVisible(int position) const;
  // |column of position - x| <= tolerance; offset = that column - x.
  virtual bool isNear(int position, int x, int tolerance, int* offset) const;
  // The largest position of an active marker; 0 when none is active.
  virtual int lastActivePosition() const;
  // Grabs an active marker (index 1 and up) whose column lies within the
  // tolerance of x, keeping the pointer's offset from it; false (grab
  // unchanged) otherwise.
  virtual bool grab(int index, int x, int tolerance);
  virtual bool drawGrabbed(qoDraw* draw, COLORREF colour) const;
  // A column over the view's height, the colour added onto the surface;
  // false when the marker is not shown.
  virtual bool drawMarker(qoDraw* draw, int index, COLORREF colour) const;
  // The band of pixelRange over the view's height, added the same way.
  virtual bool drawRange(qoDraw* draw, int index1, int index2, COLORREF colour) const;
  // With a marker grabbed the drag starts: kMarkerMoving; else 0.
  virtual int onMouseDown(qoCtrlEvent* event);
  // Dragging: the grabbed marker follows the pointer (offset kept) within
  // the visible samples, kMarkerMoving. Otherwise the grab is dropped, 0.
  virtual int onMouseMove(qoCtrlEvent* event);
  // Dragging: the drag ends, kMarkerMoved; else 0.
  virtual int onMouseUp(qoCtrlEvent* event);

  std::vector<suWaveMarker> markers;
  qoRect view;
  const qoScrollBar* range;  // not owned; null: nothing shown
  bool dragging;
  int32_t grabbed;     // index of the grabbed marker; 0 none
  int32_t grabOffset;  // marker column - pointer x at the grab

protected:
  // position x factor truncated, kept within the int range.
  static int scaledPosition(int position, double factor);
  // First visible sample, total and visible samples; all 0 without a record.
  void rangeValues(int* first, int* total, int* visible) const;
};
