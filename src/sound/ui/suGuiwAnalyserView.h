#pragma once

#include "qoCtrl.h"
#include "qoPoint.h"
#include "suGuiwFilterView.h"
#include "suGuiwScrollBar.h"
#include "suTemperament.h"
#include "suValueNames.h"

class qoColorSet;
class suAnalysisSet;
class suWs;

// The frequency display of the analyser panel and the sampler's analyser
// strip: up to four spectra of the attached analysis over the frequency
// graph's grid, with an optional range bar under it that scrolls the
// visible stretch of the axis. The axis is logarithmic (unit 1/1000
// octave) or linear (unit 1 Hz), as the analysis says; the visible start
// and width are written back to the analysis. Presses outside the bar and
// the filter handles drag a cursor whose position the owner reads from
// pointerX / pointerY. Posts (id, 6 / 7 / 8) for the cursor's press, move
// and release, (id, 17) for a hover inside the view, and the range bar's
// (id, 2 x 65536 + step) and (id, 3). Interface thread only.
class suGuiwAnalyserView : public qoCtrl {
public:
  static constexpr int kRangeBarHeight = 14;
  // MIDI notes whose frequencies, an octave further out, bound the log axis.
  static constexpr int kLowNote = 11;
  static constexpr int kHighNote = 116;

  suGuiwAnalyserView();
  ~suGuiwAnalyserView() override;

  // The pointer relative to the display: x held to 0 .. 0.9999999, y to
  // 0 .. 1. False, nothing stored, when the display has no width or height.
  virtual bool setPointer(int x, int y);
  // Not owned; its first tuning, curve colour and output filter are used.
  virtual bool attachWorkstation(suWs* station);
  // Not owned; null detaches. Sets the analysis's log-axis bounds and
  // takes its axis kind, total, width and start.
  virtual bool attachAnalysis(suAnalysisSet* set);
  // Range model width := trunc(w x 1000).
  virtual bool setWidthUnits(double w);
  virtual bool updateTotal();
  virtual bool applyWidth();
  // Log axis: whole octaves of the analysis's width x 1000; linear: the
  // hertz of its width code; 0 without an analysis.
  virtual int widthUnits();
  virtual bool applyStart();
  // The range bar's start into the analysis (clamped there on the linear
  // axis) and back into the bar and the display.
  virtual bool startChanged();
  virtual int startUnits();
  // display left + trunc(width x r), held inside the display.
  virtual int xOfRatio(double r);
  // A vertical line across the display at the ratio, with the label at its
  // top right of the line, or left of it when it would cross the right edge.
  virtual bool drawCursor(qoDraw* draw, double ratio, qoStr label, COLORREF colour);
  // The range bar shows while its model's flag is set; placing reads it.
  virtual bool showRangeBar(bool on);

  bool setOwner(qoColorSet* owner) override;
  bool setId(int id) override;
  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool isBusy() override;
  // Ends the bar's, a band's or the cursor's drag as the holder lets the
  // pointer go; posts nothing.
  bool releasePresses() override;

  qoColorSet* style;           // the skin's dark style unless an owner is given
  COLORREF backColour;
  COLORREF gridColour;         // background + 80
  COLORREF fourthColour;       // the track curve
  suGuiwFilterView display;
  suGuiwScrollBar rangeBar;
  int32_t rangeBarHeight;      // kRangeBarHeight
  bool rangeBarVisible;        // rangeBar.scroll.flag when last placed
  suWs* workstation;
  suAnalysisSet* analysis;
  bool logAxis;
  bool cursorDragging;
  bool barDragging;
  bool bandDragging;
  qoPoint pressPoint;
  double pointerX;             // 0 .. 0.9999999
  double pointerY;             // 0 .. 1

private:
  const suTemperament* tuning();
  bool takeColours();
  // Shows start .. start + width units in the display.
  bool showWindow(int start, int width);
  bool drawCurves(qoDraw* draw);
  suTemperament plainTuning;   // equal temperament when no workstation is attached
  suValueNames valueNames;
};
