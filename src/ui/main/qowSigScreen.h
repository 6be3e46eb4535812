#pragma once
// The beat-grouping preview of the time-signature detail dialog (qowSig):
// one row of beamed notes per note value of the signature's grouping model
// (qocSigGraphList), coarsest first, where the pointer marks the nearest
// note boundary in red and a press adds, removes or moves a split there.
// Rows stand 78 pixels apart from y = 10; the bar spans the virtual width
// less 10 pixels each side, scrolled horizontally when wider than the
// window. Interface thread only.

#include "qoWin.h"
#include "qocSigGraphList.h"

class qoDraw;

class qowSigScreen : public qoWin {
public:
  // White ground, black notes, 800 x 480 child with a client edge.
  qowSigScreen();
  ~qowSigScreen() override;

  bool onDraw(qoDrawView& view) override;
  // Nothing happens on a double click.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // With a hovered row: adds, removes or moves the split at the hovered
  // position (any button), then redraws.
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  // Finds the hovered row and split position, then redraws.
  bool onMouseMove(int x, int y, int modifiers) override;

  // Virtual width from the bar length (80 pixels an eighth, + 20), at least
  // 200 and the client width; the horizontal scroll range follows. True.
  virtual bool updateExtent();

  // The left and right pixel of a group of row `row` in absolute (unscrolled)
  // coordinates; false for a bar of no length or no such group.
  virtual bool groupSpan(int row, int group, int& left, int& right) const;
  // Sixty-fourths between two notes of a row of that note value.
  static int noteStep(int unit);

  COLORREF background;  // fill of the whole view
  COLORREF noteColour;  // heads, stems, flags and beams
  int virtualWidth;     // width of the drawn bars (the scroll extent)
  int hoverRow;         // row under the pointer, -1 for none
  int hoverPosition;    // split position under the pointer, in 64ths
  qocSigGraphList graphs;

private:
  bool drawRow(qoDraw& d, int row, int x0, int width);
  bool drawGroup(qoDraw& d, int unit, int top, int left, int right, int notes);
};
