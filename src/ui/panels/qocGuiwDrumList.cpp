#include "qocGuiwDrumList.h"

qocGuiwDrumList::qocGuiwDrumList() : part(nullptr), app(nullptr), showPads(false) {
  look = &colours;
  title = "ドラム譜の設定";
}

qocGuiwDrumList::~qocGuiwDrumList() {}

bool qocGuiwDrumList::preferredSize(int& width, int& height) {
  width = 480;
  height = 320;
  return true;
}

bool qocGuiwDrumList::bindPart(qocPart* target) {
  part = target;
  return true;
}

bool qocGuiwDrumList::bindState(qoaMain* application) {
  app = application;
  return true;
}

bool qocGuiwDrumList::openUnder(qoWin* owner) {
  if (!owner || !owner->hwnd) return false;
  return open(*owner);
}

bool qocGuiwDrumList::isOpen() const {
  return hwnd != nullptr;
}

bool qocGuiwDrumList::refreshPanel() {
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
  return true;
}

bool qocGuiwDrumList::padsShown() const {
  return showPads;
}
