#include "qowBarCount.h"

#include "qoMessageBox.h"
#include "qoTrace.h"

static const char* const kBarCountTag = "qowBarCount";

// Client pixels: the label and a narrow field on one row over the buttons.
static const int kBarCountClientWidth = 250;
static const int kBarCountLabelWidth = 50;
static const int kBarCountFieldX = 60;
static const int kBarCountFieldWidth = 40;
static const int kBarCountRowHeight = 20;
static const int kBarCountButtonWidth = 80;

qowBarCount::qowBarCount() : count(4) {
  className = "qowBarCount";
  title = "小節数の指定";
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kBarCountClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  addItem(kLabelId, "小節数", x, y + 4, kBarCountLabelWidth, kBarCountRowHeight, 0x0082, SS_LEFT,
          nullptr);
  addItem(kCountId, "", kBarCountFieldX, y, kBarCountFieldWidth, kBarCountRowHeight, 0x0081,
          WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, nullptr);
  y = nextRow(y);
  y = growHeight(y, 10);
  addButton(IDOK, "OK", kBarCountButtonWidth, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", kBarCountButtonWidth, 2, false);
  layoutButtons(y);
}

qowBarCount::~qowBarCount() {}

bool qowBarCount::run(qoWin& owner) {
  // The base gives up the items when a run ends.
  if (items.count() == 0) {
    traceLog("E:%s:%d\n", kBarCountTag, 1);
    return false;
  }
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  return doModal(module, owner.hwnd);
}

bool qowBarCount::validate() {
  // Leading digits count, so "12abc" is 12 and an empty field 0.
  count = itemInt(kCountId);
  if (count > 0) return true;
  const char* text = "小節数を指定してください。";
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->warning(hwnd, text);
  else
    qoMessageBoxShow(hwnd, text, "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
  return false;
}

bool qowBarCount::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  setItemText(kCountId, strFormat("%d", count));
  return done;
}

bool qowBarCount::onDialogCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      if (validate()) EndDialog(hwnd, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    default:
      return false;
  }
}

int qowBarCount::ask(qoWin& owner) {
  qowBarCount dialog;
  return dialog.run(owner) ? dialog.count : 0;
}
