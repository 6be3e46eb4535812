/*
 * Holds one header column's id, title and shown flag, and derives the header's width from its
 * title when measured.
 */
#include "qocInstColumn.h"

#include "qoDraw.h"

qocInstColumn::qocInstColumn(int id, qoStr title) : id(id), title(title), visible(1) {}

qocInstColumn::~qocInstColumn() {}

bool qocInstColumn::reset() {
  id = 0;
  title = qoStr();
  visible = 1;
  return true;
}

bool qocInstColumn::measure(qoDraw* draw) {
  int width = 8;
  if (id != 0) width = (draw ? draw->textSize(title).width : 0) + 12;
  area.width = width;
  return true;
}
