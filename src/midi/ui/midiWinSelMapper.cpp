/*
 * Lets the user choose one output device by name, in a modal dialog with a single combo and a note
 * below it. build stores the name to start from and lays out the rows, run shows the dialog,
 * onInitDialog fills the combo, and OK makes apply copy the selected text into currentName. That
 * field is both input and result, so the caller sets it through build and reads it after run.
 */
#include "midiWinSelMapper.h"

#include <new>

#include "midiDevOut.h"
#include "midiPortOutList.h"
#include "qoTrace.h"
#include "qoWinCombo.h"

static const int kSelMapperClientWidth = 450;
static const int kSelMapperLabelWidth = 90;
static const int kSelMapperComboWidth = 300;
static const int kSelMapperDropHeight = 200;
static const int kSelMapperNoteHeight = 66;

midiWinSelMapper::midiWinSelMapper() : currentName("") {
  className = "midiWinSelMapper";
}

midiWinSelMapper::~midiWinSelMapper() {
  ::deleteOwnedItems(combos);
}

bool midiWinSelMapper::build(qoStr current) {
  currentName = current;
  title = "MIDI MAPPER の設定";
  ::deleteOwnedItems(combos);
  // The old items were added with pointers to the combos just deleted, so they must go before new
  // rows are added. This is what lets build run more than once.
  clearItems();
  clearButtons();
  qoWinCombo* combo = new (std::nothrow) qoWinCombo();
  if (!combo || !combos.insert(0, combo)) {
    delete combo;
    traceLog("E:%s:%d\n", "midiWinSelMapper", 1);
    return false;
  }
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelMapperClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  addItem(kLabelId, "参照先の音源", x, y + 4, kSelMapperLabelWidth, 22, 0x0082, SS_LEFT, nullptr);
  addItem(kComboId, "", x + kSelMapperLabelWidth, y, kSelMapperComboWidth, kSelMapperDropHeight, 0x0085,
          CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, combo);
  y = nextRow(y);
  addItem(kNoteId,
          "※ MIDI MAPPER で参照する音源を選択してください。\n\n※ この設定は楽器の音を鳴らすために必要となります。"
          "設定は後から「 Tarnwick Melvora の設定 」でも変更できます。",
          x, y + 4, kSelMapperClientWidth - 20, kSelMapperNoteHeight, 0x0082, SS_LEFT, nullptr);
  // The note is taller than a normal row, so the dialog grows by the note's own height instead of
  // going through nextRow.
  y = growHeight(y, kSelMapperNoteHeight);
  addButton(IDOK, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
  return true;
}

bool midiWinSelMapper::run(HWND parent) {
  return doModal(GetModuleHandleA(nullptr), parent);
}

bool midiWinSelMapper::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  if (combos.count() > 0) fillCombo(combos.get(0), 0);
  return done;
}

bool midiWinSelMapper::fillCombo(qoWinCombo* combo, int) {
  if (!combo) return true;
  combo->clearItems();
  midiPortOutList* ports = midiPortOutList::instance();
  // There is no "OFF" row here, so list position and combo row are the same. With the current name
  // at positions 1 and 3, found keeps row 1; with no match row 0 stays chosen.
  int chosen = 0;
  bool found = false;
  for (int i = 0; ports && i < ports->devicePorts.count(); ++i) {
    qoStr portName = ports->devicePorts.get(i)->name;
    combo->addItem(portName);
    if (!found && portName == currentName) {
      chosen = i;
      found = true;
    }
  }
  // With no device there is no text to take over, so currentName stays as it was.
  if (combo->items.count() == 0) return true;
  // A non-empty name that is not in the list shows the first device as selected, but currentName
  // keeps the old name until OK.
  combo->select(chosen);
  // OK without a change confirms the first device.
  if (currentName.length() == 0) currentName = combo->text();
  return true;
}

bool midiWinSelMapper::apply() {
  // Without a selection, as with an empty list, the index is negative and the earlier name is
  // kept.
  if (combos.count() > 0 && combos.get(0)->selectedIndex() >= 0) currentName = combos.get(0)->text();
  return true;
}

bool midiWinSelMapper::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id >= 200 && id <= 299) return true;
  // The selection is read before the base class handles the button; Cancel passes on without
  // calling apply.
  if (id == IDOK) apply();
  return qoWinDialog::onDialogCommand(wParam, lParam);
}
