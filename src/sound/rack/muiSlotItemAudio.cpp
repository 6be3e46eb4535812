/*
 * Runs one direction's wave device behind a slot bar cell, from the lookup by name through
 * opening, starting, stopping and closing. A position from the drop list passes through
 * chooseListEntry and chooseDevice to formatDialog, which suspends the device, asks for a format
 * and reopens it; soundSettings enters the same dialog with the item's own record. startDevice,
 * stopDevice and isStopped consult both the open flag and the record's kind, so a device has to be
 * closed before its record changes. The derived items supply the callbacks, the workstation call
 * and the rack's flags through virtual hooks.
 */
#include "muiSlotItemAudio.h"

#include "muiAudioChoiceList.h"
#include "muiMain.h"
#include "muiSelOutInfo.h"
#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qocGuiSkin.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suRack.h"
#include "waveDevInList.h"
#include "waveDevOutList.h"
#include "waveIn.h"
#include "waveOut.h"
#include "waveWinSetting.h"

// The name is kept as a pointer, not copied, so it must outlive the item; both derived items pass
// a string literal.
template <class Record, class Device, class List>
muiSlotItemAudio<Record, Device, List>::muiSlotItemAudio(suRack* rackOwner, const char* name)
    : muiSlotItem(0), rack(rackOwner), logName(name) {}

template <class Record, class Device, class List>
suRack* muiSlotItemAudio<Record, Device, List>::lookRack() const {
  return rack;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::openDevice() {
  if (open) return false;
  List devices;
  devices.detect();
  const int id = devices.findByName(record.deviceName, &format);
  if (id < 0) {
    // The number at the end of a log line tells the failures apart: 1 no device found, 2 opening
    // refused, 3 not open after the dialog, 4 not started. A refusal during formatDialog therefore
    // logs 2 and then 3.
    traceLog("E:%s:%d\n", logName, 1);
    return false;
  }
  announceFormat((double)format.sampleRate, format.bitsPerSample, format.framesPerBuffer);
  if (!openWithCallbacks(id)) {
    traceLog("E:%s:%d\n", logName, 2);
    return false;
  }
  open = true;
  markOpen(true);
  return true;
}

// Does not look at the open flag, so the destructors can call it in whatever state the item is.
// Flag and rack mark change together here, as they do in openDevice.
template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::closeDevice() {
  device.close();
  open = false;
  markOpen(false);
  return true;
}

template <class Record, class Device, class List>
qoStr muiSlotItemAudio<Record, Device, List>::kindPrefix() const {
  return record.kind == muiSelOutInfo::kWave ? qoStr("WAVE - ") : qoStr("");
}

// The sound settings dialog over owner for the chosen device of the list,
// editing format; true on OK.
template <class List>
static bool askAudioItemFormat(const muiSelOutInfo& chosen, waveFormat& format, HWND owner) {
  waveWinSetting dialog;
  dialog.captionPrefix = chosen.displayName;
  List devices;
  devices.detect();
  dialog.deviceFormats = devices.formatsByName(chosen.deviceName);
  dialog.format.assign(format);
  if (!dialog.doModal(GetModuleHandleA(nullptr), owner)) return false;
  format.assign(dialog.format);
  return true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::formatDialog(const Record& chosen) {
  // The rack's suspension where there is one, else the same by hand.
  const bool wasStopped = rack ? suspendInRack() : isStopped();
  // Without a rack nobody else pauses the device, so it is stopped here, and only if it was
  // running; wasStopped later decides whether Cancel starts it again.
  if (!rack && !wasStopped) stopDevice();
  // The dialog works on a copy, so Cancel leaves the item's own format untouched.
  waveFormat chosenFormat;
  chosenFormat.assign(format);
  HWND owner = rack && rack->ownerWindow ? rack->ownerWindow->hwnd : nullptr;
  if (!askAudioItemFormat<List>(chosen, chosenFormat, owner)) {
    if (rack)
      resumeInRack(wasStopped);
    else if (!wasStopped)
      startDevice();
    return false;
  }
  // Must come before the record is replaced: deactivate closes the device only while the record
  // still says wave. With a record of another kind already in place the old device would stay
  // open.
  deactivate();
  format.assign(chosenFormat);
  // soundSettings passes the item's own record as chosen; assigning it to itself is skipped.
  if (&chosen != &record) record.assign(chosen);
  // activateItem returns true even when openDevice failed, which is why the open flag is checked
  // below instead of its result.
  activateItem();
  if (record.kind != muiSelOutInfo::kWave) return true;
  // A device that does not open or start must not be reported as running.
  if (!open) {
    traceLog("E:%s:%d\n", logName, 3);
    return false;
  }
  // A device that opened but does not start is closed again, which also clears the rack's running
  // mark. The new record and format stay in the item.
  if (!startDevice()) {
    closeDevice();
    traceLog("E:%s:%d\n", logName, 4);
    return false;
  }
  return true;
}

template <class Record, class Device, class List>
qoStr muiSlotItemAudio<Record, Device, List>::deviceName() const {
  return record.deviceName.length() == 0 ? qoStr("OFF") : record.deviceName;
}

// The order matters: a device that refuses to stop ends the call with record and open state
// intact, and deactivate needs the record's kind, so the reset comes last. An item that is already
// closed counts as stopped and goes straight on to the reset.
template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::switchOff() {
  if (!isStopped() && !stopDevice()) return false;
  deactivate();
  record.reset();
  return true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::chooseDevice(const Record& chosen) {
  if (chosen.kind == muiSelOutInfo::kNone) return switchOff();
  if (chosen.kind == muiSelOutInfo::kWave) return formatDialog(chosen);
  // Other kinds leave the record and the device as they are.
  return true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::soundSettings() {
  if (record.kind != muiSelOutInfo::kNone) return formatDialog(record);
  muiMain* host = muiMain::instance();
  qoWin* main = host ? host->mainWindow() : nullptr;
  if (main)
    if (qoMessageBox* box = qoMessageBox::instance()) box->warning(main->hwnd, qoStr("デバイスが選択されていません。"));
  return false;
}

template <class Record, class Device, class List>
double muiSlotItemAudio<Record, Device, List>::sampleRate() const {
  return record.kind == muiSelOutInfo::kWave ? (double)format.sampleRate : 44100.0;
}

template <class Record, class Device, class List>
int muiSlotItemAudio<Record, Device, List>::blockFrames() const {
  return record.kind == muiSelOutInfo::kWave ? format.framesPerBuffer : 4096;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::startDevice() {
  if (!open) return false;
  return record.kind == muiSelOutInfo::kWave ? device.start() : true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::stopDevice() {
  if (open && record.kind == muiSelOutInfo::kWave) return device.stop();
  return true;
}

// A closed item or one without a wave device counts as stopped, so callers need no check of their
// own; paint relies on this to show the stopped state.
template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::isStopped() const {
  if (open && record.kind == muiSelOutInfo::kWave) return device.isStopped();
  return true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::activateItem() {
  if (record.kind == muiSelOutInfo::kWave && !open) openDevice();
  return true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::deactivate() {
  if (open && record.kind == muiSelOutInfo::kWave) closeDevice();
  return true;
}

// ---- The cell in the slot bar

template <class Record, class Device, class List>
int muiSlotItemAudio<Record, Device, List>::measureWidth(qoDraw* surface) {
  // With a picture 16 wide and a name 60 wide the cell is 16 + 60 + 13 + 18 = 107. paint puts the
  // state column at 16 + 60 + 13 = 89, 13 wide, so it ends at 102 and leaves 5 pixels on the
  // right. Change these numbers together with those in paint and hitDropZone.
  return pictureWidth(picture()) + textWidth(surface, deviceName()) + 13 + 18;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::paint(qoDraw* target, int x, int y, int w, int h) {
  if (!target) return false;
  // The device's cell never takes the pressed colours.
  paintCell(target, x, y, w, h, suRack::kNormalBack);
  qoBitmap* own = picture();
  const int pw = pictureWidth(own);
  drawIcon(target, x + 5, y, pw, h, own);
  const qoStr name = deviceName();
  paintName(target, x + pw + 9, y, h, name, suRack::kNormalText);
  const int column = x + pw + textWidth(target, name) + 13, columnWidth = 13;
  const bool running = !isStopped();
  qocGuiSkin* skin = qocGuiSkin::instance();
  qoBitmap* state = skin ? skin->picture(kStatePicture) : nullptr;
  // Two rows are the least that give each state a half of its own. A picture 26 high has half =
  // 13, so the running state is read from row 13 on.
  if (state && state->height() >= 2) {
    const int sw = state->width(), half = state->height() / 2;
    target->blit(column + (columnWidth - sw) / 2, y + (h - half) / 2, state, 0, running ? half : 0,
                 sw, half, 100, 100, 0);
  }
  // Drawn after the state picture so that the lamp lies on top of it; it appears even when the
  // skin has no state picture.
  if (running) {
    if (qoBitmap* lamp = ledLampPicture())
      target->blit(column + (columnWidth - lamp->width()) / 2, y + (h - lamp->height()) / 2, lamp,
                   0, 0, lamp->width(), lamp->height(), 2, 50, 0);
  }
  return true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::onMouseDown(int x, int y, int button, int) {
  if (button == 2)
    showMenu();
  else if (button == 1 && hitDropZone(x, y))
    openDropList();
  return true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::onMouseMove(int x, int y) {
  return showStatus(qoStr(hitDropZone(x, y) ? dropZoneHint() : "ダブルクリックでサウンドの設定"));
}

// x counts from the cell's left edge. In a cell 107 wide the zone is 85 to 101, which covers the
// state column at 89 to 101.
template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::hitDropZone(int x, int) const {
  return x >= size.width - 22 && x < size.width - 5;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::openDropList() {
  // Entries of an earlier opening would otherwise pile up. "OFF" has to be added first, since
  // chooseListEntry takes position 0 for it and subtracts 1 from the others.
  dropList.choices.clear();
  dropList.choices.add(qoStr("OFF"), qoStr("0"), 0);
  if (muiAudioChoiceList* list = choiceList()) {
    for (int n = 0; n < list->count(); ++n) {
      const muiSelOutInfo* choice = list->at(n);
      const bool own = choice->displayName == record.displayName;
      dropList.choices.add(choice->displayName, qoStr("") + (n + 1), own ? 1 : 0);
    }
  }
  if (owner)
    dropList.open(owner, owner, listCommand(), position.x, position.y, size.width, size.height,
                  dropList.choices.selectedIndex());
  return true;
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::showMenu() {
  if (record.kind == muiSelOutInfo::kNone || !owner || !owner->hwnd) return false;
  menu.createPopup(true);
  menu.addDrawnItem(settingsCommand(), qoStr("ｻｳﾝﾄﾞの設定"), 0);
  menu.appendSeparator();
  menu.addDrawnItem(kCancelCommand, qoStr("キャンセル"), 0);
  return menu.showAtCursor(owner->hwnd);
}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::chooseListEntry(int position) {
  muiAudioChoiceList* list = choiceList();
  // Undoes the shift made by the "OFF" entry: position 3 is record 2 of the choice list. Position
  // 0, a negative one or a missing list gives null, which switches off below.
  const muiSelOutInfo* choice = list && position >= 1 ? list->at(position - 1) : nullptr;
  if (choice) {
    Record chosen;
    chosen.assign(*choice);
    chooseDevice(chosen);
  } else {
    switchOff();
  }
  // Refreshes whatever the outcome, since even a cancelled or failed choice may have stopped or
  // closed the device.
  if (muiMain* host = muiMain::instance()) host->refreshPanels();
  return true;
}

// The method bodies are in this source and not in the header, so another combination of record,
// device and list needs its own line here to link.
template class muiSlotItemAudio<muiSelOutInfo, waveOut, waveDevOutList>;
template class muiSlotItemAudio<muiSelInInfo, waveIn, waveDevInList>;
