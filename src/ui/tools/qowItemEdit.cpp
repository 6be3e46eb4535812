#include "qowItemEdit.h"

#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qocItem.h"

// One 32-pixel tab cell a property group; the strip at least 256 wide.
static const int kItemEditTabPixels = 32;
static const int kItemEditTabMinWidth = 256;

qowItemEdit::qowItemEdit() : qowParamWin("qowItemEdit", "記号の編集", 1) {
  list.valueWidth = 150;
  setTabStrip(kItemEditTabPixels, kItemEditTabMinWidth, "");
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
  // The program's folders are known only once it has started.
  qoaPath* paths = qoaPath::instance();
  if (tabPicturePath.length() == 0 && paths)
    setTabStrip(kItemEditTabPixels, kItemEditTabMinWidth,
                paths->folder(folderImage, false) + "\\ctr-item-page.bmp");
  list.rebuild();
  sizeToContent();
  if (hwnd) return redrawIfVisible() || true;
  return createOverScore();
}
