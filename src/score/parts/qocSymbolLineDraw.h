#pragma once
// Draws the outlines of the line-type symbols (the repeat and ending
// brackets) with their label drawing placed inside. It has no state: an
// item makes one on the stack while it draws. Each piece empties the
// target, draws its lines and places the label two horizontal units in
// from the outline's start. The side code c is 1 for a bracket opening
// upwards (below the staff), anything else for one opening downwards; y
// grows downwards.

class imgData;
class qocDrawFontBase;

class qocSymbolLineDraw {
public:
  qocSymbolLineDraw();
  virtual ~qocSymbolLineDraw();
  // The label's vertical alignment code: 5 when c is 1, else 6.
  virtual int side(int c);
  // kind 1: dx = length - 1; kind 2: dx = 1 - length; other kinds leave
  // dx. c 1: dy = height - 1, answers 5; else dy = -(height + 1), answers 6.
  virtual int offsets(int& dx, int& dy, int length, int height, int c, int kind);
  // First piece: start hook, line, label.
  virtual bool drawVoltaPiece1(imgData& target, int length, int height, imgData& label, int c,
                               qocDrawFontBase* font);
  // Last piece: line and end hook, no label.
  virtual bool drawVoltaPiece2(imgData& target, int length, int height, int c,
                               qocDrawFontBase* font);
  // Whole bracket: both hooks, line, label.
  virtual bool drawVoltaPiece3(imgData& target, int length, int height, imgData& label, int c,
                               qocDrawFontBase* font);
  virtual bool drawRepeatPiece1(imgData& target, int length, int height, imgData& label, int c,
                                qocDrawFontBase* font);
  // The end piece: kind 2 runs the line left from a hook at the origin,
  // kind 1 right to a hook at its end; the label ends two units before the
  // hook.
  virtual bool drawRepeatPiece2(imgData& target, int length, int height, imgData& label, int c,
                                int kind, qocDrawFontBase* font);
  virtual bool drawRepeatPiece3(imgData& target, int length, int height, imgData& label, int c,
                                qocDrawFontBase* font);

private:
  // The label's items copied into target with its left (horizontal 1) or
  // right (2) edge at x and its top (vertical 5) or bottom (6) at y.
  static void placeLabel(imgData& target, imgData& label, int x, int y, int horizontal,
                         int vertical);
  bool drawBracket(imgData& target, int length, int height, imgData* label, int c,
                   qocDrawFontBase* font, bool startHook, bool endHook);
};
