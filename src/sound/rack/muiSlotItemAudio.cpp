#include "muiSlotItemAudio.h"

#include "muiMain.h"
#include "muiSelOutInfo.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suRack.h"
#include "waveDevInList.h"
#include "waveDevOutList.h"
#include "waveIn.h"
#include "waveOut.h"
#include "waveWinSetting.h"

template <class Record, class Device, class List>
muiSlotItemAudio<Record, Device, List>::muiSlotItemAudio(suRack* owner, const char* name)
    : muiSlotItem(0), rack(owner), logName(name) {}

template <class Record, class Device, class List>
bool muiSlotItemAudio<Record, Device, List>::openDevice() {
  if (open) return false;
  List devices;
  devices.detect();
  const int id = devices.findByName(record.deviceName, &format);
  if (id < 0) {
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
  if (!rack && !wasStopped) stopDevice();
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
  deactivate();
  format.assign(chosenFormat);
  if (&chosen != &record) record.assign(chosen);
  activateItem();
  startDevice();
  return true;
}

template <class Record, class Device, class List>
qoStr muiSlotItemAudio<Record, Device, List>::deviceName() const {
  return record.deviceName.length() == 0 ? qoStr("OFF") : record.deviceName;
}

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

template class muiSlotItemAudio<muiSelOutInfo, waveOut, waveDevOutList>;
template class muiSlotItemAudio<muiSelInInfo, waveIn, waveDevInList>;
