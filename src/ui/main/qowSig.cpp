#include "qowSig.h"

#include "qoTrace.h"

static const char* const kSigTag = "qowSig";
static const int kSigTypeCode = 6;

// Client pixels: the preview at the margin, the button row below it.
static const int kSigClientWidth = 700;
static const int kSigScreenWidth = 680;
static const int kSigScreenHeight = 340;
static const int kSigScreenRoom = 350;
static const int kSigButtonWidth = 80;

qowSig::qowSig() : hasCopy(false) {
  className = "qowSig";
  title = "拍子の詳細設定";
}

qowSig::~qowSig() {}

bool qowSig::prepare(const qocItem& item) {
  if (hwnd) {
    traceLog("E:%s:%d\n", kSigTag, 1);
    return false;
  }
  if (item.typeCode != kSigTypeCode) {
    traceLog("E:%s:%d\n", kSigTag, 2);
    return false;
  }
  sig.copyFrom(item);
  hasCopy = true;
  // A signature the model refuses (denominator 0) shows no rows; the
  // model logs it.
  screen.graphs.setup(sig);
  screen.hoverRow = -1;
  screen.updateExtent();
  screen.redraw();

  clearItems();
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSigClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  // The preview's own class (made by run), not a button the preview would
  // subclass: the window procedure then is the preview's from the start.
  addItemNamed(kScreenId, "", x, y, kSigScreenWidth, kSigScreenHeight, screen.className,
               WS_BORDER | WS_HSCROLL | WS_TABSTOP, &screen);
  // The margin above the preview and the preview itself.
  y = growHeight(0, kSigScreenRoom);
  addButton(IDOK, "OK", kSigButtonWidth, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", kSigButtonWidth, 2, false);
  layoutButtons(y);
  return true;
}

bool qowSig::run(qoWin& owner, int x, int y) {
  if (items.count() == 0) {
    traceLog("E:%s:%d\n", kSigTag, 3);
    return false;
  }
  corner.set(x, y);
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  screen.registerClass(module);
  return doModal(module, owner.hwnd);
}

const qocItemSig* qowSig::edited() const { return hasCopy ? &sig : nullptr; }

bool qowSig::store() {
  return screen.graphs.applyTo(sig);
}

bool qowSig::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  // The base centres the dialog; the caller asked for its own corner.
  moveResize(corner.x, corner.y, storedSize.width, storedSize.height, true);
  screen.updateExtent();
  screen.redraw();
  return done;
}

bool qowSig::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  // Only OK writes the edited grouping.
  if (LOWORD(wParam) == IDOK) store();
  return qoWinDialog::onDialogCommand(wParam, lParam);
}
