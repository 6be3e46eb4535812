#pragma once
// Draws the line-type symbols: the repeat and ending brackets, the octave
// and unison lines and the symbol lines, each with its label placed in it.
// It has no state: an item makes one on the stack while it draws. Each
// piece empties the target and draws with the font's pen for its kind (the
// ending bracket symbolLinePen1, the repeat bracket symbolLinePen2, the
// octave lines octaveLinePen dashed by octaveDash, the symbol lines
// symbolLinePen3). The side code c is 1 for a bracket opening upwards
// (below the staff), anything else for one opening downwards; y grows
// downwards. Every piece answers true.

class imgData;
class qoSize;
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
  // The bracket pieces place the label two horizontal units in from the
  // outline's start. First piece: start hook, line, label.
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
  // Chooses the octave-line piece by where this piece lies in the whole
  // span: a middle piece is piece 2 (kind 1) without, the last piece piece 2
  // (kind 1) with the end hook; a line in one piece is piece 3, or piece 1
  // with the end hook when style is 1; the first piece is piece 1 without.
  virtual bool drawLineStyled(imgData& target, int length, double startFraction,
                              double endFraction, imgData& label, int direction, int style,
                              qocDrawFontBase* font);
  // The line pieces draw dashed, with the label at the start; direction -1
  // runs the line along the label's top (line above the staff), 1 along its
  // base. Piece 1: label, line to length, end hook when withEnd.
  virtual bool drawLinePiece1(imgData& target, int length, imgData& label, int direction,
                              bool withEnd, qocDrawFontBase* font);
  // A continuation: the label in parentheses, then the line. Kind 1 runs
  // from the origin to the right, kind 2 ends at the origin.
  virtual bool drawLinePiece2(imgData& target, int length, imgData& label, int direction,
                              int kind, bool withEnd, qocDrawFontBase* font);
  // The whole line: label, line and end hook.
  virtual bool drawLinePiece3(imgData& target, int length, imgData& label, int direction,
                              qocDrawFontBase* font);
  // Symbol pieces draw with the symbol pen. Piece 1: label, a line of length
  // from half a unit behind it, an end glyph.
  virtual bool drawSymbolPiece1(imgData& target, int length, imgData& label,
                                qocDrawFontBase* font);
  // Piece 2: label and a hooked line as the bracket pieces draw it.
  virtual bool drawSymbolPiece2(imgData& target, int length, int height, imgData& label, int c,
                                qocDrawFontBase* font);

private:
  // The label's items copied into target with its left (horizontal 1) or
  // right (2) edge at x and its top (vertical 5) or bottom (6) at y; code 12
  // puts the label's origin there.
  static void placeLabel(imgData& target, imgData& label, int x, int y, int horizontal,
                         int vertical);
  bool drawBracket(imgData& target, int length, int height, imgData* label, int c,
                   const qoSize& pen, qocDrawFontBase* font, bool startHook, bool endHook);
  // The dashed line of the octave-line pieces from x1 to x2, along top for
  // direction -1 and base otherwise, and the end hook at x2 when asked.
  static void drawDashedRun(imgData& target, int x1, int x2, int top, int base, int direction,
                            bool withEnd, qocDrawFontBase* font);
};
