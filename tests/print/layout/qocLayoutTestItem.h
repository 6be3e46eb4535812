#pragma once
// An item that draws nothing but a box of set extents (and glyph cells
// when asked), for measuring placed symbols and spans.

#include "imgData.h"
#include "qocItem.h"

class qocLayoutTestItem : public qocItem {
public:
  qocLayoutTestItem(int type, int alignValue) {
    typeCode = type;
    align = alignValue;
  }
  bool drawInContext(imgData& drawing, qocPagePartRef&) override {
    drawing.extendBox(-left, -top);
    drawing.extendBox(right, bottom);
    if (cells) {
      drawing.extendCellBox(-cellLeft, 0);
      drawing.extendCellBox(cellRight, 0);
    }
    return true;
  }
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) override {
    return drawInContext(drawing, context);
  }

  int left = 0, right = 0, top = 0, bottom = 0;
  bool cells = false;
  int cellLeft = 0, cellRight = 0;
};
