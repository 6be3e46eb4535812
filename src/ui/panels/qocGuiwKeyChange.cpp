/*
 * Lets the user pick one note from a list of rows and hear it while the row is held. prepare fills
 * entries from the setting, hands the list to the grid and selects the current note; after that,
 * grid notifications reach onControlCommand, which keeps chosen in step with the selection and
 * starts or stops the sound. chosen points into entries, so it has to be dropped before the list
 * is emptied. previewNote records the note that sounds, and stopPreview is the one place that ends
 * it. Call prepare before run, and read chosenKey after it.
 */
#include "qocGuiwKeyChange.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "mdefKey.h"
#include "qoCtrl.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "qocMuiMain.h"
#include "qocPartSound.h"

static const char* const kKeyChangeTag = "qocGuiwKeyChange";

// Grid notifications the dialog acts on.
static const int kKeyChangeSelected = 8;
static const int kKeyChangeCleared = 9;
static const int kKeyChangePressed = 10;
static const int kKeyChangeReleased = 12;

static const int kKeyChangeColumnKey = 1;
static const int kKeyChangeColumnName = 2;
static const int kKeyChangeButtonWidth = 80;
static const int kKeyChangeButtonHeight = 30;

// ---- qocKeyEntry ----

qocKeyEntry::qocKeyEntry(int note, qoStr name) : note(note), name(name) {}

qocKeyEntry::~qocKeyEntry() {}

// ---- qocKeyEntryList ----

qocKeyEntryList::qocKeyEntryList() {}

qocKeyEntryList::~qocKeyEntryList() {}

int qocKeyEntryList::count() const { return (int)entries.size(); }

qocKeyEntry* qocKeyEntryList::at(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return entries[index].get();
}

qocKeyEntry* qocKeyEntryList::findNote(int note) const {
  for (const auto& entry : entries) {
    if (entry->note == note) return entry.get();
  }
  return nullptr;
}

// Compares addresses, not notes, so two rows with the same note keep separate indexes.
int qocKeyEntryList::indexOf(const qocKeyEntry* entry) const {
  if (!entry) return -1;
  for (int i = 0; i < count(); ++i) {
    if (entries[i].get() == entry) return i;
  }
  return -1;
}

qocKeyEntry* qocKeyEntryList::add(int note, qoStr name) {
  std::unique_ptr<qocKeyEntry> entry(new (std::nothrow) qocKeyEntry(note, name));
  if (!entry) {
    traceLog("E:%s:%d\n", kKeyChangeTag, 1);
    return nullptr;
  }
  // The vector may move its pointers when it grows, but the entries themselves stay put on the
  // heap, so a pointer handed out here holds until clear.
  entries.push_back(std::move(entry));
  return entries.back().get();
}

bool qocKeyEntryList::clear() {
  entries.clear();
  return true;
}

// ---- qocKeyChangeGrid ----

qocKeyChangeGrid::qocKeyChangeGrid() : entries(nullptr) {}

qocKeyChangeGrid::~qocKeyChangeGrid() {}

bool qocKeyChangeGrid::setupColumns() {
  // The old columns go first, so that building the content again does not add them twice.
  clear();
  static const textColumn specs[] = {{kKeyChangeColumnKey, "KEY", 60, 4},
                                     {kKeyChangeColumnName, "名称", 200, 1}};
  if (!addTextColumns(specs, sizeof specs / sizeof specs[0])) {
    traceLog("E:%s:%d\n", kKeyChangeTag, 2);
    return false;
  }
  setNotifyDoubleClick(true);
  return updateScroll();
}

bool qocKeyChangeGrid::setEntries(qocKeyEntryList* list) {
  entries = list;
  clearSelection();
  return updateScroll();
}

int qocKeyChangeGrid::rowCount() { return entries ? entries->count() : 0; }

bool qocKeyChangeGrid::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  qocKeyEntry* entry = entries ? entries->at(row) : nullptr;
  if (!entry || !column) return true;
  if (column->id == kKeyChangeColumnKey) {
    if (entry->note == qocGuiwKeyChange::kNoKey) {
      out = "-";
    } else {
      char digits[16];
      // Note 7 becomes "007"; the longest int takes 11 characters and a terminator, so 16 are
      // enough.
      snprintf(digits, sizeof digits, "%03d", entry->note);
      out = digits;
    }
  } else if (column->id == kKeyChangeColumnName) {
    out = entry->name;
  }
  return true;
}

bool qocKeyChangeGrid::selectEntry(const qocKeyEntry* entry) {
  int row = entries ? entries->indexOf(entry) : -1;
  bool found = row >= 0 && selectShown(row);
  // A row left selected here would be read back by selectedEntry as the choice, though it is not
  // the entry asked for.
  if (!found) clearSelection();
  return found;
}

qocKeyEntry* qocKeyChangeGrid::selectedEntry() {
  return entries ? entries->at(selection()) : nullptr;
}

// ---- qocGuiwKeyChange ----

qocGuiwKeyChange::qocGuiwKeyChange() : chosen(nullptr), setting(nullptr), previewNote(-1) {
  className = "qocGuiwKeyChange";
  title = "KEY の変更";
  qocGuiSkin* skin = qocGuiSkin::instance();
  look = skin ? &skin->darkStyle : &colours;
}

qocGuiwKeyChange::~qocGuiwKeyChange() { stopPreview(); }

bool qocGuiwKeyChange::prepare(qocPartSound* forSetting, int currentKey) {
  // The note off has to go to the setting that is sounding, so this comes before setting is
  // replaced.
  stopPreview();
  setting = forSetting;
  fillKeys(setting);
  grid.setEntries(&entries);
  grid.selectEntry(entries.findNote(currentKey));
  // Read back from the grid, so chosen ends up as none when currentKey has no row.
  onKeySelected();
  return true;
}

int qocGuiwKeyChange::chosenKey() const { return chosen ? chosen->note : (int)kNoKey; }

bool qocGuiwKeyChange::fillKeys(qocPartSound* forSetting) {
  // The grid must not show entries that are about to go.
  chosen = nullptr;
  grid.setEntries(nullptr);
  entries.clear();
  entries.add(kNoKey, "OFF");
  if (!forSetting) return false;
  const qoPtrList<mdefKey*>* keys = forSetting->programKeys();
  for (int i = 0; keys && i < keys->count(); ++i) {
    const mdefKey* key = keys->get(i);
    if (key) entries.add(key->note, key->name);
  }
  return true;
}

bool qocGuiwKeyChange::onKeySelected() {
  chosen = grid.selectedEntry();
  updateEnabled();
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool qocGuiwKeyChange::startPreview() {
  stopPreview();
  // The "OFF" entry has note 128 and fails the range check, so pressing it only silences the
  // previous note. previewNote is set after noteOn succeeds, so no note off is sent for a note
  // that never started.
  if (!setting || !chosen || chosen->note < 0 || chosen->note > 127) return false;
  if (!setting->noteOn(chosen->note, 127)) return false;
  previewNote = chosen->note;
  return true;
}

bool qocGuiwKeyChange::stopPreview() {
  if (previewNote < 0) return false;
  // Forgetting the note before sending its note off makes a second call do nothing, so endOk, run
  // and the destructor can each call this.
  int note = previewNote;
  previewNote = -1;
  if (setting) setting->noteOff(note, 0);
  return true;
}

bool qocGuiwKeyChange::updateEnabled() {
  confirmButton.setDisabled(chosen == nullptr);
  return true;
}

bool qocGuiwKeyChange::layoutControls() {
  int m = look ? look->layout.cellGap : 4;
  int x = contentRect.x + m;
  int y = contentRect.y + m;
  int w = contentRect.width - 2 * m;
  int h = contentRect.height - 2 * m;
  // The button sits on the bottom margin and the grid takes the rest, one gap above it. In a
  // content area 434 high with a gap of 4, h is 426, the button starts at 400 and the grid covers
  // 4 to 396.
  confirmButton.setBounds(x, y + h - kKeyChangeButtonHeight, kKeyChangeButtonWidth,
                          kKeyChangeButtonHeight);
  grid.setBounds(x, y, w, h - m - kKeyChangeButtonHeight);
  return true;
}

bool qocGuiwKeyChange::onControlCommand(int id, int code) {
  switch (id) {
    case kGridId:
      switch (code) {
        case kKeyChangeSelected:
        case kKeyChangeCleared:
          return onKeySelected();
        case kKeyChangePressed:
          // Sounds chosen, so the row's selection must have been reported before its press. The
          // result is ignored: a row that cannot sound still counts as handled.
          startPreview();
          return true;
        case kKeyChangeReleased:
          stopPreview();
          return true;
        default:
          return false;
      }
    case kConfirmId:
      endOk();
      return true;
    case kClearId:
      chosen = nullptr;
      endOk();
      return true;
    default:
      return false;
  }
}

bool qocGuiwKeyChange::preferredSize(int& width, int& height) {
  width = kWidth;
  height = kHeight;
  return true;
}

bool qocGuiwKeyChange::onBuildContent() {
  controls.clear();
  grid.setOwner(look);
  grid.setupColumns();
  grid.setEntries(&entries);
  // setEntries has just cleared the selection that prepare made, so it is put back from chosen.
  grid.selectEntry(chosen);
  confirmButton.attachWithText(look, "確定");
  clearButton.attachWithText(look, "OFF");
  controls.addWithId(&grid, kGridId);
  controls.addWithId(&confirmButton, kConfirmId);
  // The clear button keeps its command but stays out of the element list:
  // it is neither drawn nor pressed.
  clearButton.setId(kClearId);
  layoutControls();
  return updateEnabled();
}

int qocGuiwKeyChange::endOk() {
  stopPreview();
  if (chosen && chosen->note == kNoKey) chosen = nullptr;
  qocMuiMain* host = qocMuiMain::instance();
  if (host) host->postCommandToMain(0);
  return qoWinDialogStd::endOk();
}

int qocGuiwKeyChange::endCancel() {
  stopPreview();
  return qoWinDialogStd::endCancel();
}

int qocGuiwKeyChange::run(qoWin& owner) {
  int answer = qoWinDialogStd::run(owner);
  stopPreview();
  return answer;
}

bool qocGuiwKeyChange::drawContent(qoDraw& draw) {
  grid.draw(&draw, 0, 0);
  confirmButton.draw(&draw, 0, 0);
  return true;
}

int qocGuiwKeyChange::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (grid.hitTest(event->x, event->y)) return controls.startForward(event, &grid) ? 1 : 0;
  if (confirmButton.hitTest(event->x, event->y)) return trackPointer(event, &confirmButton) ? 1 : 0;
  return 0;
}

int qocGuiwKeyChange::controlsWheel(int steps) { return grid.scrollTo(steps); }

bool qocGuiwKeyChange::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  // The notification code is the whole lParam here, and the control id the low word of wParam.
  if (onControlCommand(LOWORD(wParam), (int)lParam)) return true;
  return qoWinDialogStd::controlsCommand(window, wParam, lParam);
}
