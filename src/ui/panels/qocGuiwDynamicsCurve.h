#pragma once
// The velocity curve of a dynamics definition as a drawn chart: the filled
// curve from the softest to the loudest mark with the row of marks under
// it. Dragging up or down in the left, middle or right third of the chart
// changes the start value, the curve rate or the end value of the bound
// definition at once; the window holding the control hears (id, 14) while
// a value moves and (id, 15) when the drag ends. Interface thread only.

#include <memory>
#include <vector>

#include "qoCtrl.h"

class qocDrawFontBase;
class qocDynamicsDef;
class qocItem;

class qocGuiwDynamicsCurve : public qoCtrl {
public:
  // Hovered or dragged zones.
  static constexpr int kZoneNone = 0;
  static constexpr int kZoneStart = 3;
  static constexpr int kZoneEnd = 4;
  static constexpr int kZoneRate = 5;

  qocGuiwDynamicsCurve();
  ~qocGuiwDynamicsCurve() override;

  // The chart is (x + 40, y + 10, w - 80, h - 60) and becomes the rect: the
  // value labels use the margin on the left, the marks the one below.
  bool setBounds(int x, int y, int w, int h) override;
  bool setRect(const qoRect& r) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // Press on a zone: the drag starts and the pointer is captured.
  int onMouseDown(qoCtrlEvent* event) override;
  // Dragging: the zone's value follows, two pixels a step; otherwise the
  // zone under the pointer becomes the hovered one (0: nothing taken).
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;

  // The definition shown and edited (not owned; none draws an empty
  // chart); the curve is reset.
  virtual bool bind(qocDynamicsDef* definition);
  // No drag, no hovered zone, the marks made anew.
  virtual bool reset();
  // The chart: fill, curve, hovered label, value lines, marks, frame.
  virtual bool drawChart(qoDraw* draw);
  // Deletes the mark items.
  virtual bool clearMarks();
  // The marks of the bound definition's counts, softest first: "p" x p
  // count down to "p", "mp", "mf", "f" up to "f" x f count. A mark that
  // cannot be made ends the list there (false).
  virtual bool rebuildMarks();
  // Centres and rows of the marks for the current chart and font: mark j
  // of k at chart left + width x j / (k - 1), one mark at the left edge; a
  // mark whose left edge comes less than 10 pixels after the right edge
  // of an upper one before it goes 20 pixels lower. True.
  virtual bool placeMarks();
  // The zone under the point; kZoneNone outside the chart.
  virtual int zoneAt(int x, int y) const;
  // The definition's value of a zone; 0 without one.
  virtual int zoneValue(int zone) const;
  // The texts of the marks in order.
  std::vector<qoStr> markTexts() const;

  qocDynamicsDef* definition;  // not owned
  int minValue;                // 0
  int maxValue;                // 127
  qoRect zones[3];             // start, curve rate, end
  int hovered;                 // kZone...
  bool dragging;
  int dragStartValue;
  int dragStartHeight;         // pointer y - chart top at the press
  // The music font the marks draw with; none: the screen's.
  qocDrawFontBase* musicFont;
  std::vector<int> markCentres;  // by placeMarks
  std::vector<int> markLowered;  // 1: the mark sits in the lower row
  std::vector<std::unique_ptr<qocItem>> marks;  // the mark items, owned

private:
  qocDrawFontBase* font() const;
};
