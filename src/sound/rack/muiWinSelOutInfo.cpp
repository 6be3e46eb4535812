/*
 * Offers the rack's audio devices in a drop-down list below a fixed "OFF" entry. buildDialog
 * stores the preselected entry and lays out the controls, onInitDialog fills the list, and OK
 * turns the selected position back into record. A null record stands for "OFF", both going in and
 * coming out. The recording dialog has its own title and takes its entries from audioInChoices
 * instead of audioOutChoices.
 */
#include "muiWinSelOutInfo.h"

#include "muiAudioChoiceList.h"
#include "muiSelOutInfo.h"
#include "suRack.h"

static const int kSelInfoClientWidth = 410;
static const int kSelInfoLabelWidth = 60;
static const int kSelInfoComboWidth = 250;
static const int kSelInfoDropHeight = 200;

muiWinSelOutInfo::muiWinSelOutInfo() : record(nullptr) {
  className = "muiWinSelOutInfo";
  title = "AUDIO 再生デバイスの設定";
}

muiWinSelOutInfo::~muiWinSelOutInfo() {}

muiAudioChoiceList* muiWinSelOutInfo::choices() const {
  suRack* rack = suRack::instance();
  return rack ? &rack->audioOutChoices : nullptr;
}

bool muiWinSelOutInfo::buildDialog(muiSelOutInfo* preselected) {
  // Kept as a pointer, not a copy. The preselection works by comparing addresses, so the caller
  // has to pass an entry of the list that choices returns, or null.
  record = preselected;
  clearItems();
  clearButtons();
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelInfoClientWidth, 10);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  addItem(kLabelId, "ﾃﾞﾊﾞｲｽ名", x, y + 4, kSelInfoLabelWidth, 22, 0x0082, SS_LEFT, nullptr);
  // For a drop-down combo box the height includes the opened list, hence 200 rather than the
  // height of one row.
  addItem(kComboId, "", x + kSelInfoLabelWidth, y, kSelInfoComboWidth, kSelInfoDropHeight, 0x0085,
          CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, &combo);
  y = nextRow(y);
  y = growHeight(y, 10);
  addButton(IDOK, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
  return true;
}

bool muiWinSelOutInfo::run(HWND parent) {
  return doModal(GetModuleHandleA(nullptr), parent);
}

bool muiWinSelOutInfo::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  fillDevices(&combo);
  return done;
}

bool muiWinSelOutInfo::fillDevices(qoWinCombo* box) {
  if (!box) return true;
  box->clearItems();
  box->addItem("OFF");
  // Position 0 is "OFF", so this also covers a null record, one no longer in the list, and a
  // missing rack.
  int chosen = 0;
  muiAudioChoiceList* list = choices();
  for (int i = 0; list && i < list->count(); ++i) {
    muiSelOutInfo* entry = list->at(i);
    box->addItem(entry->displayName);
    // "OFF" shifts the devices by one: the entry at i = 2 stands at position 3. Testing chosen for
    // 0 keeps the first match.
    if (entry == record && chosen == 0) chosen = i + 1;
  }
  box->select(chosen);
  return true;
}

bool muiWinSelOutInfo::applyChoice() {
  int position = combo.selectedIndex();
  muiAudioChoiceList* list = choices();
  // Undoes the shift of fillDevices: position 3 reads entry 2. "OFF", a negative position or a
  // missing rack gives null.
  record = position > 0 && list ? list->at(position - 1) : nullptr;
  return true;
}

bool muiWinSelOutInfo::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
      // The choice is read before the base ends the dialog, while the combo box still exists.
      if (!applyChoice()) return true;
      return qoWinDialog::onDialogCommand(wParam, lParam);
    case IDCANCEL:
      return qoWinDialog::onDialogCommand(wParam, lParam);
    default:
      return false;
  }
}

muiWinSelInInfo::muiWinSelInInfo() {
  className = "muiWinSelInInfo";
  title = "AUDIO 録音デバイスの設定";
}

muiWinSelInInfo::~muiWinSelInInfo() {}

muiAudioChoiceList* muiWinSelInInfo::choices() const {
  suRack* rack = suRack::instance();
  // Null without a rack, as for playback; the list then offers only "OFF".
  return rack ? &rack->audioInChoices : nullptr;
}
