#include "imgItemLine.h"

imgItemLine::imgItemLine()
    : x1(0), y1(0), x2(0), y2(0), dashLength(0), gapLength(0), solidWhenShort(false) {
  pen.set(1, 1);
}

imgItemLine::~imgItemLine() {}
