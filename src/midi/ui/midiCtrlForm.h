#pragma once

#include <cstdint>

#include "midiCtrlGroup.h"
#include "qoPoint.h"
#include "qoRect.h"

class qoColorSet;

// A control group laid out in rows inside a framed area: each row is a
// label and its control, or a square control (a check box) and its label,
// placed at an insertion cursor that moves down one row step per row.
// Interface thread only.
class midiCtrlForm : public midiCtrlGroup {
public:
  midiCtrlForm();
  ~midiCtrlForm() override;

  // A one-pixel frame around the area in the owner's frame colour, then
  // the controls; everything shifted by (dx, dy).
  bool drawAll(qoDraw* draw, int dx, int dy) override;
  using midiCtrlGroup::drawAll;

  // The colour set given to every control the form places; not owned.
  virtual bool setOwner(qoColorSet* colours);
  // Then resetCursor.
  virtual bool setArea(int x, int y, int width, int height);
  // Width = the largest control right edge + margin, at least 2 x margin.
  virtual bool fitWidth();
  virtual bool setLabelWidth(int width);
  virtual int labelWidth();
  // Then resetCursor.
  virtual bool setIndent(int x, int y);
  // To the area's top left + margin + indent.
  virtual bool resetCursor();
  virtual bool advanceX(int amount);
  virtual bool nextRow();
  virtual int cursorX();
  virtual int cursorY();
  virtual bool cursor(qoPoint* out);
  virtual bool setCursorPoint(const qoPoint& point);
  virtual bool setCursor(int x, int y);
  // A label (label width) then the control (the given width) on the
  // cursor's row, then nextRow. Answers the control; null (the control
  // deleted) when the label cannot be made or the control is null.
  virtual qoCtrl* addLabelled(qoStr text, qoCtrl* control, int controlWidth);
  // The control as a square of row height, then a label of the given
  // width to its right, then nextRow. Answers as addLabelled.
  virtual qoCtrl* addCheckLabelled(qoStr text, qoCtrl* control, int labelWidth);

  qoRect area;
  qoColorSet* owner;  // not owned
  int32_t margin;
  int32_t rowHeight;
  int32_t rowStep;  // from one row's top to the next
  qoPoint indent;
  int32_t labelSpan;  // width of the labels of addLabelled
  qoPoint insertion;  // the cursor
};
