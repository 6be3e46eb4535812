/*
 * A child window one column wide that keeps its workstation, skin and rectangle: the rectangle is
 * stored as offered, narrowed by the layout step, and only then read back at its final width.
 */
#include "suGuiwVqsList.h"

#include <windows.h>

suGuiwVqsList::suGuiwVqsList() {
  className = "suGuiwVqsList";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

suGuiwVqsList::~suGuiwVqsList() {}

bool suGuiwVqsList::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwVqsList::setSkin(qocGuiSkin* pictures) {
  skin = pictures;
  return true;
}

int suGuiwVqsList::preferredWidth() {
  return kWidth;
}

bool suGuiwVqsList::setInnerRect(const qoRect& rect) {
  inner = rect;
  return true;
}

// Works on the stored rectangle, so it must follow setInnerRect; a narrower one is not widened.
bool suGuiwVqsList::layoutInner() {
  // The list is one column: it keeps the offered height at its own width.
  if (inner.width > kWidth) inner.width = kWidth;
  return true;
}

qoRect suGuiwVqsList::innerRect() const {
  return inner;
}

bool suGuiwVqsList::closeDown() {
  return true;
}

// Only the workstation pointer is cleared; skin and rectangle stay set.
bool suGuiwVqsList::release() {
  workstation = nullptr;
  return true;
}
