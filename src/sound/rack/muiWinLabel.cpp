/*
 * Edits a working copy of one slot's label record. setup fills result and collects the labels of
 * the other slots, run shows the dialog, and OK passes through validate, which writes the controls
 * back into result. Only a manual label is checked against the collected ones. The collection is
 * made once, in setup, so setup has to be called before each run.
 */
#include "muiWinLabel.h"

#include "qoMessageBox.h"
#include "suRack.h"
#include "muiSlotMidi.h"

static const int kWinLabelClientWidth = 340;
static const int kWinLabelTextWidth = 40;

muiWinLabel::muiWinLabel() {
  className = "muiWinLabel";
  title = "ラベルの設定";
  result.text = "default";
  result.autoLabel = 1;
}

muiWinLabel::~muiWinLabel() {}

bool muiWinLabel::setup(const muiLabelRecord& record, qoStr module, qoStr shortModuleName) {
  moduleName = module;
  shortName = shortModuleName;
  // Copied before the slots are walked, since the filter compares with result.text. For a record
  // "A" and slots "A", "A" and "B", only "B" is collected.
  result.copyFrom(record);
  otherLabels.clear();
  if (suRack* rack = suRack::instance()) {
    // The slot's own label, and any slot sharing it, stay out: keeping the
    // label must not count as a duplicate.
    rack->forEachModuleSlot([this](muiSlotMidi* slot) {
      if (!(slot->label.text == result.text)) otherLabels.append(slot->label.text);
    });
  }

  // Items and buttons are emptied first so that setup can be repeated on the same object without
  // doubling the controls.
  clearItems();
  clearButtons();
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kWinLabelClientWidth, margin());
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  const int fieldX = x + kWinLabelTextWidth;
  addItem(kLabelTextId, "ﾗﾍﾞﾙ", x, y + 4, kWinLabelTextWidth, 22, 0x0082, SS_LEFT, nullptr);
  addItem(kLabelEditId, "", fieldX, y, 140, 20, 0x0081, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
          nullptr);
  y = nextRow(y);
  addItem(kAutoCheckId, "ﾗﾍﾞﾙを自動的に割り当てる", fieldX, y, 220, 22, 0x0080,
          BS_AUTOCHECKBOX | WS_TABSTOP, nullptr);
  y = nextRow(y);
  addButton(IDOK, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
  return true;
}

bool muiWinLabel::run(HWND parent) { return doModal(GetModuleHandleA(nullptr), parent); }

bool muiWinLabel::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  qoStr caption = "ラベルの設定";
  if (moduleName.length() > 0) caption = caption + " - " + moduleName;
  title = caption;
  SetWindowTextA(dialog, caption.text());
  setItemText(kLabelEditId, result.text);
  checkItem(kAutoCheckId, result.autoLabel != 0);
  // Matches the field to the check box at the start; later clicks on the box do the same in
  // onDialogCommand.
  setItemDisabled(kLabelEditId, result.autoLabel != 0);
  return done;
}

bool muiWinLabel::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
      // Answering true without calling the base marks the command as handled and leaves the dialog
      // open for a correction.
      if (!validate()) return true;
      return qoWinDialog::onDialogCommand(wParam, lParam);
    case IDCANCEL:
      return qoWinDialog::onDialogCommand(wParam, lParam);
    case kAutoCheckId:
      // BS_AUTOCHECKBOX flips the box before BN_CLICKED is sent, so isItemChecked already gives
      // the new state.
      if (HIWORD(wParam) == BN_CLICKED) setItemDisabled(kLabelEditId, isItemChecked(kAutoCheckId));
      return true;
    default:
      return false;
  }
}

bool muiWinLabel::validate() {
  // result is overwritten even when the label is then refused, so it counts only after OK.
  result.text = itemText(kLabelEditId);
  // The short name is filled in before the duplicate test, so an emptied field can be refused too,
  // when another slot already carries that name.
  if (result.text.length() == 0) result.text = shortName;
  result.autoLabel = isItemChecked(kAutoCheckId) ? 1 : 0;
  // An automatic label is made unique afterwards by the label table.
  if (result.autoLabel) return true;
  if (!isUsed(result.text)) return true;
  qoStr text = strFormat("ラベル「 %s 」は既に他の音源で使用されています。別のラベルに変更してください。",
                         result.text.text());
  if (qoMessageBox* boxes = qoMessageBox::instance()) {
    boxes->info(hwnd, text);
  } else {
    qoMessageBoxShow(hwnd, text.text(), "", MB_OK | MB_ICONINFORMATION);
  }
  return false;
}

bool muiWinLabel::isUsed(qoStr text) {
  for (int i = 0; i < otherLabels.count(); ++i)
    if (otherLabels.get(i) == text) return true;
  return false;
}
