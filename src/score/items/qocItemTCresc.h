#pragma once
// The crescendo or decrescendo written as a word and a dashed line (type code
// 52; "t.cresc", "t.decresc"): "cresc." or "decresc." in the music font's
// letters, then a dashed line to the end point. Fields, keys, parameters
// and record are the hairpin's; the word and its line stay on one row, so
// both points always share their row changes.

#include "qocItemCresc.h"

class qocItemTCresc : public qocItemCresc {
public:
  qocItemTCresc();
  ~qocItemTCresc() override;
  qocItem* clone() const override;
  // The word at (x, y), then the dashed line; a length of 0 draws 32. 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;
  // The word only in the piece that holds the start; the end handles when
  // the context shows them.
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override;
  // The word when the piece holds the start, and a line above the staff.
  bool drawInContextAlt2(imgData& drawing, qocDrawParams& context) override;
  // The word form has no line ends of its own: false, nothing drawn.
  bool drawLineStart(imgData& drawing, qocDrawArgs* params, int flag) override;
  bool drawLineEnd(imgData& drawing, qocDrawArgs* params, int flag) override;
  // Both rows follow the start row.
  bool moveStart(int positionDelta, int rowDelta) override;
  // The two rows always move together, whichever points move.
  bool movePoints(int positionDelta, int rowDelta, unsigned char moveStartPoint,
                  unsigned char moveEndPoint) override;
  int defaultSpan(qocDrawFontBase* unit) const override;
  // The given row goes to both points.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;
  // 11.
  int styleCode() const override;
};
