/*
 * Builds a dialog from top to bottom around a running y: begin sets it, the rows are placed at it,
 * and endWithOkCancel moves past them to the buttons. runOnce then shows the result.
 */
#include "qowDialogRows.h"

#include <windows.h>

#include "qoTrace.h"
#include "qoWinDialog.h"

void qowDialogRows::begin(qoWinDialog& dialog, int clientWidth, int* x, int* y) {
  int w = 0;
  int h = 0;
  dialog.frameSizeForClient(&w, &h, clientWidth, 0);
  dialog.setGeometry(0, 0, w, h);
  dialog.margins(x, y);
  // The frame was sized for a client height of 0, so height is added as the layout proceeds,
  // starting with the top margin.
  dialog.growHeight(0, *y);
}

void qowDialogRows::addLabel(qoWinDialog& dialog, int id, qoStr text, int x, int y, int w, int h) {
  // With a row at y 10 the label starts at 14 and its field at 10.
  dialog.addItem(id, text, x, y + 4, w, h, 0x0082, SS_LEFT, nullptr);
}

void qowDialogRows::addField(qoWinDialog& dialog, int id, int x, int y, int w, int h) {
  dialog.addItem(id, "", x, y, w, h, 0x0081, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, nullptr);
}

void qowDialogRows::endWithOkCancel(qoWinDialog& dialog, int y, int buttonWidth) {
  y = dialog.nextRow(y);
  y = dialog.growHeight(y, 10);
  dialog.addButton(IDOK, "OK", buttonWidth, 2, true);
  dialog.addButton(IDCANCEL, "ｷｬﾝｾﾙ", buttonWidth, 2, false);
  dialog.layoutButtons(y);
}

bool qowDialogRows::runOnce(qoWinDialog& dialog, qoWin& owner, const char* tag) {
  // The base gives up the items when a run ends.
  if (dialog.items.count() == 0) {
    traceLog("E:%s:%d\n", tag, 1);
    return false;
  }
  // An owner without an instance handle falls back to the program's own module.
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  return dialog.doModal(module, owner.hwnd);
}
