#include "qowItemEdit.h"

#include "qocItem.h"

qowItemEdit::qowItemEdit() : qowParamWin("qowItemEdit", "記号の編集", 1) {
  list.valueWidth = 150;
}

qowItemEdit::~qowItemEdit() {}

bool qowItemEdit::clear() {
  return showItem(nullptr, 0, 0);
}

bool qowItemEdit::showItem(qocItem* item, int bar, int part) {
  list.setItemAt(item, bar, part);
  qoPtrList<int> rows;
  if (item) item->listProperties(rows);
  if (rows.count() > 0)
    open();
  else
    close();
  return true;
}

bool qowItemEdit::open() {
  list.rebuild();
  sizeToContent();
  if (hwnd) return redrawIfVisible() || true;
  return createOverScore();
}
