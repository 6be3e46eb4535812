#include "qocGuiwVarList.h"

qocGuiwVarList::qocGuiwVarList() : part(nullptr), app(nullptr) {
  look = &colours;
  title = "バリエーションの設定";
}

qocGuiwVarList::~qocGuiwVarList() {}

bool qocGuiwVarList::preferredSize(int& width, int& height) {
  width = 480;
  height = 240;
  return true;
}

bool qocGuiwVarList::bindPart(qocPart* target) {
  part = target;
  return true;
}

bool qocGuiwVarList::bindState(qoaMain* application) {
  app = application;
  return true;
}

bool qocGuiwVarList::openUnder(qoWin* owner) {
  if (!owner || !owner->hwnd) return false;
  return open(*owner);
}

bool qocGuiwVarList::isOpen() const {
  return hwnd != nullptr;
}

bool qocGuiwVarList::refreshPanel() {
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
  return true;
}
