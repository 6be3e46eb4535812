#pragma once
// A vector outline of a drawing at (x, y): stroked with a line width or
// filled, drawn at a scale (1.0 unless set).

#include "imgItem.h"
#include "qoOutline.h"

class imgItemOutline : public imgItem {
 public:
  imgItemOutline();
  ~imgItemOutline() override;
  imgItem* clone() override;
  bool move(int dx, int dy) override;
  // x, y, the corners and every point of the outline.
  bool scale(double sx, double sy) override;
  bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
            imgData& owner) override;
  virtual bool copyFrom(const imgItemOutline& other);

  int x, y;
  int lineWidth;  // 1 unless set
  bool filled;
  double scaleFactor;  // 1.0 unless set
  qoOutline outline;
};
