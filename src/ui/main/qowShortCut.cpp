/*
 * Shows the shortcut table's bindings in a modal dialog that changes nothing. The constructor lays
 * out the list and its button; refresh then has the list take the bindings, and run shows them,
 * with onInitDialog building the rows. Without a refresh before run the list is empty.
 */
#include "qowShortCut.h"

#include "qoTrace.h"

static const char* const kShortCutTag = "qowShortCut";

// Client pixels: the list at the margin over the one button.
static const int kShortCutClientWidth = 500;
static const int kShortCutListWidth = 480;
static const int kShortCutListHeight = 350;
static const int kShortCutButtonWidth = 80;
static const int kShortCutRightGroup = 2;

qowShortCut::qowShortCut() {
  className = "qowShortCut";
  title = "ショートカットキーの設定(将来ﾊﾞｰｼﾞｮﾝにて編集可能になる予定)";
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kShortCutClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  // Adds the top margin to the dialog's height; the result is dropped because y already stands
  // below that margin.
  growHeight(0, y);
  // The list window's own class (registered by run), as the other list
  // dialogs do.
  addItemNamed(kListId, "", x, y, kShortCutListWidth, kShortCutListHeight, list.className,
               WS_VSCROLL | WS_TABSTOP, &list);
  y = growHeight(y, kShortCutListHeight);
  addButton(kCancelId, "ｷｬﾝｾﾙ", kShortCutButtonWidth, kShortCutRightGroup, false);
  layoutButtons(y);
}

qowShortCut::~qowShortCut() {}

bool qowShortCut::loadBindings() {
  list.takeBindings();
  // Before run the list has no window to rebuild, and onInitDialog does it later; with the dialog
  // open the new rows appear at once.
  if (list.hwnd) list.rebuild();
  return true;
}

bool qowShortCut::refresh() { return loadBindings(); }

bool qowShortCut::run(qoWin& owner) {
  // Items are laid out only in the constructor, so once they are gone a new object is needed.
  if (items.count() == 0) {
    traceLog("E:%s:%d\n", kShortCutTag, 1);
    return false;
  }
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  list.registerClass(module);
  return doModal(module, owner.hwnd);
}

bool qowShortCut::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  list.rebuild();
  return done;
}

bool qowShortCut::onDialogCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kCancelId:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kListId:
      return true;
    // Enter arrives as id 1 and ends up here, which leaves the dialog open.
    default:
      return false;
  }
}
