#include "suGuiwInstPanel.h"

#include <windows.h>

suGuiwInstPanel::suGuiwInstPanel() {
  className = "suGuiwInstPanel";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

suGuiwInstPanel::~suGuiwInstPanel() {}

bool suGuiwInstPanel::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwInstPanel::setSkin(qocGuiSkin* pictures) {
  skin = pictures;
  return true;
}

int suGuiwInstPanel::preferredWidth() {
  return kWidth;
}

bool suGuiwInstPanel::setInnerRect(const qoRect& rect) {
  inner = rect;
  return true;
}

bool suGuiwInstPanel::layoutInner() {
  // The list is one column: it keeps the offered height at its own width.
  if (inner.width > kWidth) inner.width = kWidth;
  return true;
}

qoRect suGuiwInstPanel::innerRect() const {
  return inner;
}

bool suGuiwInstPanel::closeDown() {
  return true;
}

bool suGuiwInstPanel::release() {
  workstation = nullptr;
  return true;
}
