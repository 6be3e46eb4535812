#include "qocCursor.h"

#include "qocItem.h"

qocCursor::qocCursor() : partPosition(0), partIndex(0), barIndex(0), tick(0), row(0), item(nullptr) {}

qocCursor::~qocCursor() {
  delete item;
}

bool qocCursor::moveItem(int dx, int dy) {
  if (item) item->moveStart(dx, dy);
  return true;
}
