/*
 * Shows one marked row per instrument kind plus OK and cancel, and keeps the pick in chosenType.
 * Building adds the controls, places them and marks the starting row. After that a press goes
 * through controlsPointerDown, which either hands a button to trackPointer or changes the choice
 * through selectType; the button ids arrive in controlsCommand, which ends the dialog. The marks
 * are set from chosenType, and the code here does not read the choice back from them.
 */
#include "suGuiwTypeSelDlg.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"

namespace {
const char* const suGuiwTypeSelDlgTag = "suGuiwTypeSelDlg";
const char* const suGuiwTypeSelDlgLabels[suGuiwTypeSelDlg::kRows] = {
    "楽器エディタ", "ｷｰﾎﾞｰﾄﾞｻﾝﾌﾟﾗｰ", "ﾊﾟｰｶｯｼｮﾝｻﾝﾌﾟﾗｰ"};
const int suGuiwTypeSelDlgMarkWidth = 16;
const int suGuiwTypeSelDlgLabelWidth = 100;
const int suGuiwTypeSelDlgButtonWidth = 70;
}  // namespace

// Indexed by row, in step with suGuiwTypeSelDlgLabels: row 1 shows the second label and stands for
// code 5. Reordering one list alone would pair a label with the wrong code.
const int suGuiwTypeSelDlg::kRowTypes[suGuiwTypeSelDlg::kRows] = {1, 5, 6};

suGuiwTypeSelDlg::suGuiwTypeSelDlg() : chosenType(1) {
  className = "suGuiwTypeSelDlg";
  title = "音源タイプの選択";
}

suGuiwTypeSelDlg::~suGuiwTypeSelDlg() {}

bool suGuiwTypeSelDlg::preferredSize(int& width, int& height) {
  if (!look) {
    traceLog("E:%s:%d\n", suGuiwTypeSelDlgTag, __LINE__);
    return false;
  }
  width = 2 * kMargin + 200;
  // Three choice rows and the button row; the margins lie above the rows, between rows and
  // buttons, and below. A row height of 20 gives 110.
  height = 3 * kMargin + 4 * look->layout.rowHeight;
  return true;
}

bool suGuiwTypeSelDlg::onBuildContent() {
  controls.clear();
  for (int i = 0; i < kRows; ++i) {
    marks[i].setOwner(look);
    labels[i].attachText(look, suGuiwTypeSelDlgLabels[i], 1);
    // Presses are taken by the dialog itself (controlsPointerDown), so the
    // marks never flip on their own.
    controls.addWithId(&marks[i], 0);
    controls.addWithId(&labels[i], 0);
  }
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  layout();
  // A code set before the dialog runs stays the starting choice; one that selectType refuses, such
  // as 9, makes the build answer false.
  return selectType(chosenType == 0 ? 1 : chosenType);
}

bool suGuiwTypeSelDlg::layout() {
  if (!look) {
    traceLog("E:%s:%d\n", suGuiwTypeSelDlgTag, __LINE__);
    return false;
  }
  const int m = kMargin;
  const int h = look->layout.rowHeight;
  const int g = look->layout.cellGap;
  for (int i = 0; i < kRows; ++i) {
    marks[i].setBounds(contentRect.x + m, contentRect.y + m + i * h, suGuiwTypeSelDlgMarkWidth, h);
    labels[i].setBounds(contentRect.x + m + suGuiwTypeSelDlgMarkWidth, contentRect.y + m + i * h,
                        suGuiwTypeSelDlgLabelWidth, h);
  }
  // The buttons are placed from the bottom right corner: in a content 220 wide, cancel starts at
  // 140 and OK at 70 less the cell gap.
  const int y = contentRect.y + contentRect.height - m - h;
  const int right = contentRect.x + contentRect.width - m;
  cancelButton.setBounds(right - suGuiwTypeSelDlgButtonWidth, y, suGuiwTypeSelDlgButtonWidth, h);
  okButton.setBounds(right - g - 2 * suGuiwTypeSelDlgButtonWidth, y, suGuiwTypeSelDlgButtonWidth, h);
  return true;
}

bool suGuiwTypeSelDlg::selectType(int type) {
  if (type < 1 || type > 8) {
    traceLog("E:%s:%d\n", suGuiwTypeSelDlgTag, __LINE__);
    return false;
  }
  chosenType = type;
  return refreshMarks();
}

bool suGuiwTypeSelDlg::refreshMarks() {
  for (int i = 0; i < kRows; ++i) marks[i].setValue(kRowTypes[i] == chosenType ? 1 : 0);
  // Until the content has a window, setting the marks is enough.
  if (content.hwnd) content.requestRedraw();
  return true;
}

int suGuiwTypeSelDlg::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  // The dialog ends at the button's release, so the release still reaches
  // the content before the dialog goes.
  if (okButton.hitTest(x, y)) return trackPointer(event, &okButton) ? 1 : 0;
  if (cancelButton.hitTest(x, y)) return trackPointer(event, &cancelButton) ? 1 : 0;
  for (int i = 0; i < kRows; ++i) {
    // Mark and label act as one target, so a press on the text chooses the row too.
    if (marks[i].hitTest(x, y) || labels[i].hitTest(x, y)) return selectType(kRowTypes[i]) ? 1 : 0;
  }
  return 0;
}

bool suGuiwTypeSelDlg::controlsCommand(qoWin*, WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kOkId:
      endOk();
      return true;
    case kCancelId:
      endCancel();
      return true;
    default:
      return false;
  }
}
