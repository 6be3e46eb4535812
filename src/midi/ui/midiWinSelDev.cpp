/*
 * Builds a modal dialog with one combo row per port of a module and writes the chosen port names
 * back to the bindings on OK. A successful prepare or build must come before run: build creates
 * the combos and registers them as dialog items, onInitDialog fills them once the dialog window
 * exists, and onDialogCommand calls apply. The row index ties the steps together: combo i, its
 * control ids and the module's port i belong to each other.
 */
#include "midiWinSelDev.h"

#include <new>

#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiPortOutList.h"
#include "qoTrace.h"
#include "qoWinCombo.h"

static const int kSelDevClientWidth = 410;
static const int kSelDevLabelWidth = 60;
static const int kSelDevComboWidth = 250;
static const int kSelDevDropHeight = 200;

midiWinSelDev::midiWinSelDev() : module(nullptr) {
  className = "midiWinSelDev";
}

midiWinSelDev::~midiWinSelDev() {
  ::deleteOwnedItems(combos);
}

bool midiWinSelDev::build(midiModule* owner) {
  // A second build would append its rows to those of the first, so an object serves one module
  // only.
  if (module || !owner) {
    traceLog("E:%s:%d\n", "midiWinSelDev", 1);
    return false;
  }
  module = owner;
  title = qoStr("MIDI デバイスの設定 - ") + owner->definition.info.name;
  for (int i = 0; i < owner->portCount(); ++i) {
    qoWinCombo* combo = new (std::nothrow) qoWinCombo();
    // A combo that did not get into the list is deleted here; those already inserted are left to
    // the destructor.
    if (!combo || !combos.insert(combos.count(), combo)) {
      delete combo;
      traceLog("E:%s:%d\n", "midiWinSelDev", 2);
      return false;
    }
  }
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelDevClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  for (int i = 0; i < combos.count(); ++i) {
    char label[16];
    // Row 0 reads A, row 2 reads C. Even in UTF-8 the text takes 15 of the 16 bytes with its
    // terminator.
    wsprintfA(label, "ﾎﾟｰﾄ %c", 'A' + i);
    addItem(kLabelId + i, label, x, y + 4, kSelDevLabelWidth, 22, 0x0082, SS_LEFT, nullptr);
    addItem(kComboId + i, "", x + kSelDevLabelWidth, y, kSelDevComboWidth, kSelDevDropHeight, 0x0085,
            CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, combos.get(i));
    y = nextRow(y);
  }
  y = growHeight(y, 10);
  addButton(IDOK, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
  return true;
}

bool midiWinSelDev::prepare(midiModule* owner) {
  if (!owner || owner->portCount() <= 0) return false;
  return build(owner);
}

bool midiWinSelDev::run(HWND parent) {
  return doModal(GetModuleHandleA(nullptr), parent);
}

bool midiWinSelDev::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  for (int i = 0; i < combos.count(); ++i) fillCombo(combos.get(i), i);
  return done;
}

bool midiWinSelDev::fillCombo(qoWinCombo* combo, int index) {
  if (!combo) return true;
  combo->clearItems();
  combo->addItem("OFF");
  const midiModulePort* binding = module ? module->portAt(index) : nullptr;
  midiPortOutList* ports = midiPortOutList::instance();
  // chosen is a combo row, not a list position: "OFF" takes row 0, so the port at position 2 is
  // row 3. A bound name that matches no port leaves "OFF" selected.
  int chosen = 0;
  for (int i = 0; ports && i < ports->allPorts.count(); ++i) {
    qoStr portName = ports->allPorts.get(i)->name;
    combo->addItem(portName);
    if (binding && binding->portName == portName) chosen = i + 1;
  }
  combo->select(chosen);
  return true;
}

bool midiWinSelDev::resetUnshownCombo() {
  qoWinCombo unshown;
  unshown.clearItems();
  return true;
}

bool midiWinSelDev::apply() {
  for (int i = 0; i < combos.count(); ++i) {
    midiModulePort* binding = module ? module->portAt(i) : nullptr;
    if (!binding) continue;
    qoWinCombo* combo = combos.get(i);
    // The binding lets go while it still carries its old name and binds again under the new one.
    // Unchanged rows go through this as well.
    binding->unbind();
    const int chosen = combo->selectedIndex();
    // Row 0 is "OFF" and -1 means no selection; both give an empty name.
    binding->portName = chosen > 0 ? combo->text() : qoStr("");
    binding->bind();
  }
  return true;
}

bool midiWinSelDev::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Notifications of the row combos end here, because their selections are read only in apply.
  if (id >= 200 && id <= 299) return true;
  if (id == IDOK) apply();
  return qoWinDialog::onDialogCommand(wParam, lParam);
}
