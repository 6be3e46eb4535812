#pragma once
// The large drawn control of the temperament panel: a table of the twelve
// notes (graph mark, name, interval above the current key, frequency,
// absolute cents, a correction bar dragged with the mouse, the correction
// as a number, an optional integer ratio), a circle-of-fifths chart of the
// corrections and a strip with the waveforms of the marked notes, with three
// small controls for the bars' cent range, the graph's frequency and its
// colouring. It owns the temperament it edits; the panel copies the score's
// into it and back. Changes go to the window as posted commands: 5433 a
// value changed, then 5434 when the sound must follow. Interface thread.

#include <windows.h>

#include "qoBitmap.h"
#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qocTemper.h"
#include "qocTemperColouring.h"

class qoDraw;
class qoWin;

class qocGuiwTemperChart : public qoCtrlPanel {
public:
  // Column numbers of columns[]: ten table columns, the chart square and
  // the graph strip.
  static const int kGraphMarkColumn = 0;
  static const int kAbsoluteColumn = 4;
  static const int kBarColumn = 5;
  static const int kCorrectionColumn = 6;
  static const int kNumeratorColumn = 7;
  static const int kDenominatorColumn = 9;
  static const int kChartSquare = 10;
  static const int kGraphStrip = 11;
  static const int kColumnCount = 12;

  qocGuiwTemperChart();
  ~qocGuiwTemperChart() override;

  // createControls.
  bool setOwner(qoColorSet* style) override;
  // The pointer press; 1 when taken. Not taken while a bar is dragged.
  int onMouseDown(qoCtrlEvent* event) override;
  // 1 while a bar is dragged (the bar follows), else 0.
  int onMouseMove(qoCtrlEvent* event) override;
  // 1 when it ends a drag, else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  // layout: columns, controls and the graph from the bounds.
  bool onLayout() override;
  // paint at the bounds.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // Stores the style as owner and gives it to the six sub-controls with
  // their texts and command numbers. True.
  virtual bool createControls(qoColorSet* style);
  // Places the columns, the chart square, the sub-controls and the graph
  // strip inside the bounds, then renders the graph. True.
  virtual bool layout();
  // A committed in-place editor text; true when the number is one of
  // 5444..5449 (a cell number with no active row is taken and ignored).
  virtual bool onTextCommitted(qoWin* window, int command, qoStr text);
  virtual bool paint(qoDraw& target);
  // The fields show the cent range and the graph frequency, the check box
  // the colouring. True.
  virtual bool refreshControls();
  // One note's bar: the value within minimum..maximum (a value beyond
  // them is drawn at the end, without a knob) and the ratio's marker.
  virtual bool drawCorrectionBar(qoDraw& target, int note, int x, int y, int width, int knobHalf,
                                 double value, double minimum, double maximum, bool hasRatio,
                                 double ratioDeviation);
  virtual bool drawCircleChart(qoDraw& target, int centreX, int centreY, int radius);
  // The table row 0..11 at y; -1 outside.
  virtual int rowAt(int y);
  virtual bool cellRect(qoRect& out, const qoRect& column, int row);
  // The palette colour of the note's colour number; palette[0] for a
  // number outside 0..10.
  virtual COLORREF noteColour(int note);
  // The interval name of the note above the current key; bold for the
  // chord tones (root, M3, P5, 7). False when the note has none.
  virtual bool intervalLabel(int note, qoStr& text, bool& bold);
  // Posts 5433 to the window, then 5434 when withSound. True; false
  // without a window.
  virtual bool notifyChanged(qoWin* window, bool withSound);
  // The waveforms of the marked notes into the graph surface; a strip
  // less than a pixel wide leaves no surface. True.
  virtual bool renderGraph();

  // The colouring the chart shows and edits: the chart's own until a
  // holder hands it one (null: the chart's own again). True.
  virtual bool setNoteSet(qocTemperColouring* set);

  qocTemper temperament;  // what the chart shows and edits
  COLORREF faceColour;    // bar knobs
  COLORREF barColour;
  COLORREF gridColour;    // black-key bands, spokes, reference polygon, axis
  int rowHeight;
  int knobHalf;
  int chartRadius;
  int labelDistance;
  int graphHeight;
  qoCtrlType1 rangeLabel;
  qoCtrlType20 rangeField;      // 5448
  qoCtrlType1 frequencyLabel;
  qoCtrlType20 frequencyField;  // 5449
  qoCtrlType1 colouringLabel;
  qoCtrlType24 colouringBox;    // 5450
  qoRect columns[kColumnCount];
  qoBitmap graph;               // the rendered strip
  bool graphReady;              // the surface holds a rendering
  COLORREF palette[11];
  unsigned char dragging;
  int activeRow;
  qocTemperColouring* notes;    // never null
  qocTemperColouring ownNotes;

private:
  int tableTop() const;
};
