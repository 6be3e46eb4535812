/*
 * Asks for one number in a modal dialog. The constructor lays out the items, onInitDialog writes
 * count into the field, and OK has validate read it back before the dialog may end. ask wraps one
 * whole cycle for callers that need only the number.
 */
#include "qowBarCount.h"

#include "qoMessageBox.h"
#include "qowDialogRows.h"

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
  int x = 0;
  int y = 0;
  // begin has to come first because it sets x and y for the row, and endWithOkCancel last because
  // it places the buttons below y. The field's x is fixed, so the 50-pixel label stays clear of it
  // at 60 only while the margin x is at most 10.
  qowDialogRows::begin(*this, kBarCountClientWidth, &x, &y);
  qowDialogRows::addLabel(*this, kLabelId, "小節数", x, y, kBarCountLabelWidth, kBarCountRowHeight);
  qowDialogRows::addField(*this, kCountId, kBarCountFieldX, y, kBarCountFieldWidth, kBarCountRowHeight);
  qowDialogRows::endWithOkCancel(*this, y, kBarCountButtonWidth);
}

qowBarCount::~qowBarCount() {}

bool qowBarCount::run(qoWin& owner) {
  return qowDialogRows::runOnce(*this, owner, kBarCountTag);
}

bool qowBarCount::validate() {
  // Leading digits count, so "12abc" is 12 and an empty field 0.
  count = itemInt(kCountId);
  // count is already overwritten here, so after a refused entry and a cancel it holds the refused
  // number; read it only when run answered true.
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
  // 0 cannot be mistaken for an entry, since validate lets only counts above 0 end with OK.
  return dialog.run(owner) ? dialog.count : 0;
}
