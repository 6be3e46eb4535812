#include "qowSelTempo.h"

#include "qoTrace.h"
#include "qocTempoList.h"

static const char* const kSelTempoTag = "qowSelTempo";

// Client 260 x 420: the list at the margin, 240 x 400; no buttons.
static const int kSelTempoClientWidth = 260;
static const int kSelTempoListWidth = 240;
static const int kSelTempoListHeight = 400;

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
  frameSizeForClient(&w, &h, kSelTempoClientWidth, 10);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  addItem(kListId, "", x, y, kSelTempoListWidth, kSelTempoListHeight, 0x0083,
          WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT,
          nullptr);
  growHeight(y, kSelTempoListHeight + margin());
  return true;
}

bool qowSelTempo::run(qoWin& owner, int x, int y) {
  if (items.count() == 0) {
    traceLog("E:%s:%d\n", kSelTempoTag, 2);
    return false;
  }
  corner.set(x, y);
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  return doModal(module, owner.hwnd);
}

bool qowSelTempo::choose(int row) {
  qocTempoList* list = qocTempoList::instance();
  if (!list || row < 0 || row >= list->entries.count()) {
    traceLog("E:%s:%d\n", kSelTempoTag, 3);
    return false;
  }
  return entry.copyFrom(*list->entries.get(row));
}

int qowSelTempo::matchingRow() const {
  qocTempoList* list = qocTempoList::instance();
  if (!list) return -1;
  int sameTempo = -1;
  for (int i = 0; i < list->entries.count(); ++i) {
    const qocTempoListEntry* candidate = list->entries.get(i);
    if (candidate->tempo != entry.tempo) continue;
    if (candidate->name == entry.name) return i;
    if (sameTempo < 0) sameTempo = i;
  }
  return sameTempo;
}

bool qowSelTempo::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  // The base centres the dialog; the caller asked for its own corner.
  moveResize(corner.x, corner.y, storedSize.width, storedSize.height, true);
  // Without a tempo list the list stays empty; Enter and Escape remain.
  if (qocTempoList* list = qocTempoList::instance()) {
    for (int i = 0; i < list->entries.count(); ++i) {
      const qocTempoListEntry* e = list->entries.get(i);
      qoStr row = strFormat("%d\t%s", e->tempo, e->name.text());
      SendDlgItemMessageA(dialog, kListId, LB_ADDSTRING, 0, (LPARAM)row.text());
    }
  }
  SendDlgItemMessageA(dialog, kListId, LB_SETCURSEL, (WPARAM)matchingRow(), 0);
  return done;
}

bool qowSelTempo::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK) {
    // A double-click below the last row selects nothing and ends nothing.
    int row = (int)SendDlgItemMessageA(hwnd, kListId, LB_GETCURSEL, 0, 0);
    if (row < 0 || !choose(row)) return true;
    EndDialog(hwnd, IDOK);
    return true;
  }
  return qoWinDialog::onDialogCommand(wParam, lParam);
}
