#include "muiWinSelOutInfo.h"

#include "qoTrace.h"

static const char* const kSelOutInfoTag = "muiWinSelOutInfo";

static const int kSelInfoClientWidth = 320;
static const int kSelInfoNameWidth = 300;

muiWinSelOutInfo::muiWinSelOutInfo() : hasChoice(false) {
  className = "muiWinSelOutInfo";
  title = "オーディオ出力デバイス";
}

muiWinSelOutInfo::~muiWinSelOutInfo() {}

bool muiWinSelOutInfo::prepare(qoStr entry) {
  if (hwnd) {
    traceLog("E:%s:%d\n", kSelOutInfoTag, 1);
    return false;
  }
  entryName = entry;
  hasChoice = false;
  chosen.clear();
  clearItems();
  clearButtons();
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelInfoClientWidth, 10);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  addItem(kNameId, entry, x, y, kSelInfoNameWidth, itemHeight(), 0x0082, 0, nullptr);
  y = growHeight(y, itemHeight() + margin());
  addButton(IDOK, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
  return true;
}

bool muiWinSelOutInfo::run(HINSTANCE instance, HWND parent) {
  if (items.count() == 0) {
    traceLog("E:%s:%d\n", kSelOutInfoTag, 2);
    return false;
  }
  return doModal(instance ? instance : GetModuleHandleA(nullptr), parent);
}

bool muiWinSelOutInfo::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDOK) {
    hasChoice = true;
    chosen = entryName;
  }
  return qoWinDialog::onDialogCommand(wParam, lParam);
}

muiWinSelInInfo::muiWinSelInInfo() {
  className = "muiWinSelInInfo";
  title = "オーディオ入力デバイス";
}

muiWinSelInInfo::~muiWinSelInInfo() {}
