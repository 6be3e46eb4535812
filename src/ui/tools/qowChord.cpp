#include "qowChord.h"

#include <windows.h>

#include "qocItem.h"

static const int kChordItemType = 21;

qowChord::qowChord() : item(nullptr), editFlag(0) {
  className = "qowChord";
  title = "コードネームの書き込み";
  style = WS_SYSMENU;
  exStyle = WS_EX_TOOLWINDOW;
  storedPosition.set(-1, -1);
  keyboard.model.setMode(0);
}

qowChord::~qowChord() {
  releaseItem();
}

bool qowChord::onCreate() {
  qoWin::onCreate();
  if (storedPosition.x == -1 && storedPosition.y == -1)
    centerOnDesktop();
  else
    moveTo(storedPosition.x, storedPosition.y);
  return true;
}

bool qowChord::onDestroy() {
  if (parent) SetFocus(parent);
  qoPoint at = position();
  storedPosition.set(at.x, at.y);
  return qoWin::onDestroy();
}

bool qowChord::closeKeyboard() {
  return keyboard.model.clearTarget();
}

bool qowChord::redrawChordView() {
  return redrawIfVisible() || true;
}

bool qowChord::close() {
  if (hwnd) destroyWindow();
  return true;
}

bool qowChord::releaseItem() {
  if (editFlag == 0) delete item;
  item = nullptr;
  editFlag = 0;
  return true;
}

bool qowChord::setItem(qocItem* chord) {
  // The chord it already writes is kept, not deleted under the caller.
  if (chord && chord == item && editFlag == 0) return redrawChordView();
  releaseItem();
  if (chord && chord->typeCode != kChordItemType) {
    delete chord;
    return false;
  }
  item = chord;
  return redrawChordView();
}

bool qowChord::editItem(qocItem* chord) {
  releaseItem();
  if (!chord || chord->typeCode != kChordItemType) return false;
  item = chord;
  editFlag = 1;
  return redrawChordView();
}

bool qowChord::open(qoWin* owner) {
  setTitle(editFlag ? "コードネームの編集" : "コードネームの書き込み");
  if (hwnd) return redrawChordView();
  if (!item || !owner || !owner->hwnd) return true;
  HINSTANCE module = owner->instance ? owner->instance : GetModuleHandleA(nullptr);
  return createOwned(module, owner->hwnd, SW_SHOWNA);
}
