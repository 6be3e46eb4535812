#include "qowSig.h"

#include "qoTrace.h"

static const char* const kSigTag = "qowSig";
static const int kSigTypeCode = 6;

// Client pixels: two labelled number fields over the button row.
static const int kSigClientWidth = 220;
static const int kSigLabelWidth = 60;
static const int kSigFieldWidth = 60;
static const int kSigButtonWidth = 80;
static const int kSigNumeratorLabelId = 1011;
static const int kSigDenominatorLabelId = 1012;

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

  clearItems();
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSigClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  // The labels' texts: short and plain, until the preview replaces them.
  addItem(kSigNumeratorLabelId, "分子", x, y + 3, kSigLabelWidth, 18, 0x0082, SS_LEFT, nullptr);
  addItem(kNumeratorId, "", x + kSigLabelWidth, y, kSigFieldWidth, itemHeight(), 0x0081,
          WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, nullptr);
  y = nextRow(y);
  addItem(kSigDenominatorLabelId, "分母", x, y + 3, kSigLabelWidth, 18, 0x0082, SS_LEFT, nullptr);
  addItem(kDenominatorId, "", x + kSigLabelWidth, y, kSigFieldWidth, itemHeight(), 0x0081,
          WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, nullptr);
  y = nextRow(y);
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
  return doModal(module, owner.hwnd);
}

const qocItemSig* qowSig::edited() const { return hasCopy ? &sig : nullptr; }

bool qowSig::store() {
  sig.setParam(1, itemInt(kNumeratorId));
  sig.setParam(2, itemInt(kDenominatorId));
  return true;
}

bool qowSig::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  // The base centres the dialog; the caller asked for its own corner.
  moveResize(corner.x, corner.y, storedSize.width, storedSize.height, true);
  setItemText(kNumeratorId, strFormat("%d", sig.param(1)));
  setItemText(kDenominatorId, strFormat("%d", sig.param(2)));
  return done;
}

bool qowSig::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDOK) {
    store();
    EndDialog(hwnd, IDOK);
    return true;
  }
  return qoWinDialog::onDialogCommand(wParam, lParam);
}
