#pragma once
// The bracket marks of the conductor part (the ending and the repeat
// bracket): a label in a bracket over a passage. range says which ends of
// the bracket an item carries: 1 the start, 2 the end, 3 both; it spans to
// its end point when spanFlag is set. Their side, variant, context and
// laid-out line drawings are the same for both and kept here once; each
// mark draws its label, its bracket piece and its line and hooks.

#include "qocItem.h"

class qocDrawArgs;

class qocItemBracketMark : public qocItem {
public:
  ~qocItemBracketMark() override;
  // -1 above the staff (startRow <= 0), else 1.
  int side() const override;
  // The variant is range.
  bool setVariant(int variant) override;
  int variant() const override;
  bool isSpan() const override;
  bool onConductorPart() const override;
  // The bracket piece as wide as the bar's laid-out width, or the piece's
  // width in a line of bars.
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int a, int b) override;
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override;
  bool drawInContextAlt2(imgData& drawing, qocDrawParams& context) override;
  // The last piece on a laid-out line: the line and its hooks. True.
  bool drawLineEnd(imgData& drawing, qocDrawArgs* params, int flag) override;
  int propertyGroup(int number) const override;

  // The bracket's line of a laid-out piece from startX to endX at line y,
  // height above or below by side(); dash and gap from the record.
  virtual bool drawBracketLine(imgData& drawing, int startX, int endX, int y, int height,
                               int unit, int dash, int gap) = 0;
  // The short strokes at the ends of that line beside a label labelWidth
  // wide.
  virtual bool drawBracketHooks(imgData& drawing, int startX, int endX, int y, int height,
                                int unit, int labelWidth, int dash, int gap) = 0;

  int range;  // 1 start, 2 end, 3 both

protected:
  // range 1.
  qocItemBracketMark();
  // The label inside the bracket piece width wide on side c.
  virtual bool drawPiece(imgData& drawing, qocDrawFontBase* font, int width, int c) = 0;
  // The line of a laid-out piece, with its hooks when asked. True.
  bool drawLinePiece(imgData& drawing, qocDrawArgs* params, bool hooks);
};
