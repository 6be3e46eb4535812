/*
 * Asks whether one environment is to be deleted and leaves the answer in the dialog's result and
 * in deleteFolder; nothing is deleted here. init hands over a borrowed record, and refresh writes
 * its name and folder into the texts. The record with number 0 has no check box, and building,
 * layout, texts, presses, commands and OK each test for it, so a change to that rule must reach
 * them all.
 */
#include "qosDlgEnvDelete.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoMessageBox.h"
#include "qosEnv.h"
#include "qosToolBox.h"

static const int kDeleteLeft = 1;

enum { kDeleteFolderCheckId = 121, kDeleteDeleteId = 122, kDeleteCancelId = 123 };

qosDlgEnvDelete::qosDlgEnvDelete() : record(nullptr), deleteFolder(false) {}

qosDlgEnvDelete::~qosDlgEnvDelete() {}

bool qosDlgEnvDelete::preferredSize(int& width, int& height) {
  width = 650;
  height = 120;
  return true;
}

bool qosDlgEnvDelete::onBuildContent() {
  controls.clear();
  question.attachText(look, "", kDeleteLeft);
  location.attachText(look, "", kDeleteLeft);
  folderCheck.setOwner(look);
  folderCaption.attachText(look, "", kDeleteLeft);
  deleteButton.attachWithText(look, "削除実行");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.add(&question);
  controls.add(&location);
  // The default environment's folder goes whenever it is deleted: no box.
  if (!record || record->number != 0) controls.addWithId(&folderCheck, kDeleteFolderCheckId);
  controls.add(&folderCaption);
  controls.addWithId(&deleteButton, kDeleteDeleteId);
  controls.addWithId(&cancelButton, kDeleteCancelId);
  layoutControls();
  // refresh answers false without a record, so init has to come before the content is built.
  return refresh();
}

bool qosDlgEnvDelete::layoutControls() {
  if (!look) return false;
  int g = look->layout.cellGap;
  int h = look->layout.rowHeight;
  int x0 = contentRect.x + g;
  int y0 = contentRect.y + g;
  int W = contentRect.width - 2 * g;
  int H = contentRect.height - 2 * g;
  // Rows count from 1: with y0 10, row height 20 and gap 4, row 3 starts at 58.
  auto rowY = [&](int n) { return y0 + (n - 1) * (h + g); };
  question.setBounds(x0, rowY(1), W, h);
  location.setBounds(x0, rowY(2), W - 2 * g - 100, h);
  if (record && record->number == 0) {
    // The box gets no area, and the caption takes over its 16 pixels.
    folderCheck.setBounds(0, 0, 0, 0);
    folderCaption.setBounds(x0, rowY(3), W, h);
  } else {
    folderCheck.setBounds(x0, rowY(3), 16, h);
    folderCaption.setBounds(x0 + 16, rowY(3), W - 16, h);
  }
  int buttonHeight = h + 2 * g;
  int bottom = y0 + H - g - buttonHeight;
  // Buttons are placed from the right edge: with g 4 and x0 + W = 640, cancel starts at 546 and
  // delete at 452.
  int cancelX = x0 + W - g - 90;
  cancelButton.setBounds(cancelX, bottom, 90, buttonHeight);
  deleteButton.setBounds(cancelX - g - 90, bottom, 90, buttonHeight);
  return true;
}

bool qosDlgEnvDelete::refresh() {
  if (!record) return false;
  question.setText(qoStr("ユーザ環境「 ") + record->name + " 」を削除しますか？");
  location.setText(qoStr("場所：") + record->folder);
  folderCheck.setValue(deleteFolder ? 1 : 0);
  if (record->number == 0) {
    folderCaption.setText(
        "※ この設定は初期設定のため削除できません。「 削除実行 」を押すと上記フォルダのみ削除します。");
  } else {
    folderCaption.setText(
        "上記フォルダの削除も行う(チェックを入れない場合は必要に応じてフォルダを手動で削除してください)");
  }
  // init may run before the content window exists; then the texts are only stored.
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool qosDlgEnvDelete::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int qosDlgEnvDelete::controlsPointerDown(qoCtrlEvent* event) {
  qoCtrl* pressable[] = {&folderCheck, &deleteButton, &cancelButton};
  for (qoCtrl* control : pressable) {
    if (control == &folderCheck && record && record->number == 0) continue;
    if (control->hitTest(event->x, event->y)) {
      return trackPointer(event, control) ? 1 : 0;
    }
  }
  return 0;
}

bool qosDlgEnvDelete::controlsCommand(qoWin*, WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 0) return false;
  switch (LOWORD(wParam)) {
    case kDeleteFolderCheckId:
      if (record && record->number == 0) return false;
      // The flag holds the state and the box only shows it, so refresh must follow.
      deleteFolder = !deleteFolder;
      return refresh();
    case kDeleteDeleteId:
      // endOk may refuse and leave the dialog open; the command counts as handled either way.
      endOk();
      return true;
    case kDeleteCancelId:
      endCancel();
      return true;
    default:
      return false;
  }
}

int qosDlgEnvDelete::endOk() {
  // The default environment's folder goes with it, so its protection
  // counts as if the box were ticked.
  bool folderGoes = deleteFolder || (record && record->number == 0);
  if (record && record->lockPath && folderGoes) {
    toolBoxes().warning(hwnd, "このユーザ環境はフォルダ保護が有効のためフォルダの削除は行えません。");
    // Returning without the base's endOk keeps the dialog open. The user can untick the box and
    // confirm again; for number 0 only cancelling remains.
    return 0;
  }
  return qoWinDialogStd::endOk();
}

bool qosDlgEnvDelete::init(qosEnv* target) {
  if (!target) return false;
  record = target;
  setTitle("ユーザ環境の削除");
  return refresh();
}
