#include "qowSelTempo.h"

#include "qoTrace.h"
#include "qocTempoList.h"

static const char* const kSelTempoTag = "qowSelTempo";

// Client 260 x 420: the list at the margin, 240 x 400; no buttons.
static const int kSelTempoClientWidth = 260;
static const int kSelTempoClientHeight = 10;
static const int kSelTempoListWidth = 240;
static const int kSelTempoListHeight = 400;
static const int kSelTempoRoom = 410;

qowSelTempo::qowSelTempo() {
  className = "qowSelTempo";
  title = "テンポの選択";
}

qowSelTempo::~qowSelTempo() {}

bool qowSelTempo::prepare() {
  if (hwnd) {
    traceLog("E:%s:%d\n", kSelTempoTag, 1);
    return false;
  }
  clearItems();
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelTempoClientWidth, kSelTempoClientHeight);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  // The list window's own class (registered by run) rather than a list box
  // it would subclass: the owner-drawn list paints and takes the mouse
  // itself.
  addItemNamed(kListId, "", x, y, kSelTempoListWidth, kSelTempoListHeight, list.className,
               WS_VSCROLL | WS_TABSTOP, &list);
  growHeight(y, kSelTempoRoom);
  return true;
}

bool qowSelTempo::run(qoWin& owner, int x, int y) {
  if (items.count() == 0) {
    traceLog("E:%s:%d\n", kSelTempoTag, 2);
    return false;
  }
  corner.set(x, y);
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  list.registerClass(module);
  bool ok = doModal(module, owner.hwnd);
  list.source = nullptr;
  return ok;
}

bool qowSelTempo::choose(int row) {
  qocTempoList* tempos = qocTempoList::instance();
  if (!tempos || row < 0 || row >= tempos->entries.count()) {
    traceLog("E:%s:%d\n", kSelTempoTag, 3);
    return false;
  }
  return entry.copyFrom(*tempos->entries.get(row));
}

bool qowSelTempo::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  // The base centres the dialog; the caller asked for its own corner.
  moveResize(corner.x, corner.y, storedSize.width, storedSize.height, true);
  // Without a tempo list the list stays empty; Enter and Escape remain.
  list.source = qocTempoList::instance();
  list.rebuild();
  list.selectEntry(entry);
  return done;
}

bool qowSelTempo::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != kListId) return qoWinDialog::onDialogCommand(wParam, lParam);
  if (HIWORD(wParam) != qowSelTempoList::kRowDoubleClicked) return false;
  // A row that is gone chooses nothing and ends nothing.
  if (!choose((int)lParam)) return true;
  EndDialog(hwnd, IDOK);
  return true;
}
