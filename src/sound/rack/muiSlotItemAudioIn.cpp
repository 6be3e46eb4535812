#include "muiSlotItemAudioIn.h"

#include "muiMain.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suRack.h"
#include "waveDevInList.h"
#include "waveWinSetting.h"

muiSlotItemAudioIn::muiSlotItemAudioIn(suRack* owner) : muiSlotItem(0), rack(owner) {}

muiSlotItemAudioIn::~muiSlotItemAudioIn() {
  closeDevice();
}

// The rack's status mark follows the open flag.
static void markAudioInOpen(suRack* rack, bool open) {
  if (rack) rack->audioInRunning = open;
}

bool muiSlotItemAudioIn::openDevice() {
  if (open) return false;
  waveDevInList devices;
  devices.detect();
  const int id = devices.findByName(record.deviceName, &format);
  if (id < 0) {
    traceLog("E:%s:%d\n", "muiSlotItemAudioIn", 1);
    return false;
  }
  announceFormat((double)format.sampleRate, format.bitsPerSample, format.framesPerBuffer);
  if (!device.open(id, format, captureCallback, phaseCallback, this)) {
    traceLog("E:%s:%d\n", "muiSlotItemAudioIn", 2);
    return false;
  }
  open = true;
  markAudioInOpen(rack, true);
  return true;
}

bool muiSlotItemAudioIn::closeDevice() {
  device.close();
  open = false;
  markAudioInOpen(rack, false);
  return true;
}

bool muiSlotItemAudioIn::forgetOpen() {
  open = false;
  markAudioInOpen(rack, false);
  return true;
}

qoStr muiSlotItemAudioIn::kindPrefix() const {
  return record.kind == muiSelOutInfo::kWave ? qoStr("WAVE - ") : qoStr("");
}

// The sound settings dialog over owner for the chosen device, editing
// format; true on OK.
static bool askAudioInFormat(const muiSelInInfo& chosen, waveFormat& format, HWND owner) {
  waveWinSetting dialog;
  dialog.captionPrefix = chosen.displayName;
  waveDevInList devices;
  devices.detect();
  dialog.deviceFormats = devices.formatsByName(chosen.deviceName);
  dialog.format.assign(format);
  if (!dialog.doModal(GetModuleHandleA(nullptr), owner)) return false;
  format.assign(dialog.format);
  return true;
}

bool muiSlotItemAudioIn::formatDialog(const muiSelInInfo& chosen) {
  const bool wasStopped = rack ? rack->suspendAudioIn() : stopDevice();
  waveFormat chosenFormat;
  chosenFormat.assign(format);
  HWND owner = rack && rack->ownerWindow ? rack->ownerWindow->hwnd : nullptr;
  if (!askAudioInFormat(chosen, chosenFormat, owner)) {
    if (rack)
      rack->resumeAudioIn(wasStopped);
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

qoStr muiSlotItemAudioIn::deviceName() const {
  return record.deviceName.length() == 0 ? qoStr("OFF") : record.deviceName;
}

bool muiSlotItemAudioIn::switchOff() {
  if (!isStopped() && !stopDevice()) return false;
  deactivate();
  record.reset();
  return true;
}

bool muiSlotItemAudioIn::chooseDevice(const muiSelInInfo& chosen) {
  if (chosen.kind == muiSelOutInfo::kNone) return switchOff();
  if (chosen.kind == muiSelOutInfo::kWave) return formatDialog(chosen);
  return true;
}

bool muiSlotItemAudioIn::soundSettings() {
  if (record.kind != muiSelOutInfo::kNone) return formatDialog(record);
  muiMain* host = muiMain::instance();
  qoWin* main = host ? host->mainWindow() : nullptr;
  if (main)
    if (qoMessageBox* box = qoMessageBox::instance()) box->warning(main->hwnd, qoStr("デバイスが選択されていません。"));
  return false;
}

double muiSlotItemAudioIn::sampleRate() const {
  return record.kind == muiSelOutInfo::kWave ? (double)format.sampleRate : 44100.0;
}

int muiSlotItemAudioIn::blockFrames() const {
  return record.kind == muiSelOutInfo::kWave ? format.framesPerBuffer : 4096;
}

bool muiSlotItemAudioIn::startDevice() {
  if (!open) return false;
  return record.kind == muiSelOutInfo::kWave ? device.start() : true;
}

bool muiSlotItemAudioIn::stopDevice() {
  if (open && record.kind == muiSelOutInfo::kWave) return device.stop();
  return true;
}

bool muiSlotItemAudioIn::isStopped() const {
  if (open && record.kind == muiSelOutInfo::kWave) return device.isStopped();
  return true;
}

bool muiSlotItemAudioIn::announceFormat(double rate, int bits, int frames) {
  if (rack) rack->workstation.setInputFormat(rate, bits, frames);
  return true;
}

bool muiSlotItemAudioIn::activateItem() {
  if (record.kind == muiSelOutInfo::kWave && !open) openDevice();
  return true;
}

bool muiSlotItemAudioIn::deactivate() {
  if (open && record.kind == muiSelOutInfo::kWave) closeDevice();
  return true;
}

// The input has no stream position of its own: the host's position
// argument is 0.
int muiSlotItemAudioIn::captureCallback(void*, void* buffer, int frames, double rate, int typeCode) {
  if (muiMain* host = muiMain::instance()) host->captureAudioBlock(buffer, frames, rate, typeCode, 0);
  return 0;
}

int muiSlotItemAudioIn::phaseCallback(void*, int phase) {
  if (phase != 1) return 0;
  if (muiMain* host = muiMain::instance()) host->onCapturePhase(phase);
  return 0;
}
