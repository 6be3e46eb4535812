#include "muiSlotItemAudioOut.h"

#include "muiMain.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suRack.h"
#include "waveDevOutList.h"
#include "waveWinSetting.h"

muiSlotItemAudioOut::muiSlotItemAudioOut(suRack* owner) : muiSlotItem(0), rack(owner) {}

muiSlotItemAudioOut::~muiSlotItemAudioOut() {
  closeDevice();
}

// The rack's status mark follows the open flag.
static void markAudioOutOpen(suRack* rack, bool open) {
  if (rack) rack->audioOutRunning = open;
}

bool muiSlotItemAudioOut::openDevice() {
  if (open) return false;
  waveDevOutList devices;
  devices.detect();
  const int id = devices.findByName(record.deviceName, &format);
  if (id < 0) {
    traceLog("E:%s:%d\n", "muiSlotItemAudioOut", 1);
    return false;
  }
  announceFormat((double)format.sampleRate, format.bitsPerSample, format.framesPerBuffer);
  if (!device.open(id, format, renderCallback, phaseCallback, this)) {
    traceLog("E:%s:%d\n", "muiSlotItemAudioOut", 2);
    return false;
  }
  open = true;
  lost = false;
  markAudioOutOpen(rack, true);
  return true;
}

bool muiSlotItemAudioOut::closeDevice() {
  device.close();
  open = false;
  markAudioOutOpen(rack, false);
  return true;
}

bool muiSlotItemAudioOut::dropDevice() {
  lost = true;
  device.onDeviceLost();
  open = false;
  markAudioOutOpen(rack, false);
  return true;
}

qoStr muiSlotItemAudioOut::kindPrefix() const {
  return record.kind == muiSelOutInfo::kWave ? qoStr("WAVE - ") : qoStr("");
}

// The sound settings dialog over owner for the chosen device, editing
// format; true on OK.
static bool askAudioOutFormat(const muiSelOutInfo& chosen, waveFormat& format, HWND owner) {
  waveWinSetting dialog;
  dialog.captionPrefix = chosen.displayName;
  waveDevOutList devices;
  devices.detect();
  dialog.deviceFormats = devices.formatsByName(chosen.deviceName);
  dialog.format.assign(format);
  if (!dialog.doModal(GetModuleHandleA(nullptr), owner)) return false;
  format.assign(dialog.format);
  return true;
}

bool muiSlotItemAudioOut::formatDialog(const muiSelOutInfo& chosen) {
  const bool wasStopped = rack ? rack->suspendAudioOut() : stopDevice();
  waveFormat chosenFormat;
  chosenFormat.assign(format);
  HWND owner = rack && rack->ownerWindow ? rack->ownerWindow->hwnd : nullptr;
  if (!askAudioOutFormat(chosen, chosenFormat, owner)) {
    if (rack)
      rack->resumeAudioOut(wasStopped);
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

qoStr muiSlotItemAudioOut::deviceName() const {
  return record.deviceName.length() == 0 ? qoStr("OFF") : record.deviceName;
}

bool muiSlotItemAudioOut::switchOff() {
  if (!isStopped() && !stopDevice()) return false;
  deactivate();
  record.reset();
  return true;
}

bool muiSlotItemAudioOut::chooseDevice(const muiSelOutInfo& chosen) {
  if (chosen.kind == muiSelOutInfo::kNone) return switchOff();
  if (chosen.kind == muiSelOutInfo::kWave) return formatDialog(chosen);
  return true;
}

bool muiSlotItemAudioOut::soundSettings() {
  if (record.kind != muiSelOutInfo::kNone) return formatDialog(record);
  muiMain* host = muiMain::instance();
  qoWin* main = host ? host->mainWindow() : nullptr;
  if (main)
    if (qoMessageBox* box = qoMessageBox::instance()) box->warning(main->hwnd, qoStr("デバイスが選択されていません。"));
  return false;
}

double muiSlotItemAudioOut::sampleRate() const {
  return record.kind == muiSelOutInfo::kWave ? (double)format.sampleRate : 44100.0;
}

int muiSlotItemAudioOut::blockFrames() const {
  return record.kind == muiSelOutInfo::kWave ? format.framesPerBuffer : 4096;
}

bool muiSlotItemAudioOut::dropIfOpen() {
  if (open && record.kind == muiSelOutInfo::kWave) return dropDevice();
  return true;
}

bool muiSlotItemAudioOut::startDevice() {
  if (!open) return false;
  return record.kind == muiSelOutInfo::kWave ? device.start() : true;
}

bool muiSlotItemAudioOut::stopDevice() {
  if (open && record.kind == muiSelOutInfo::kWave) return device.stop();
  return true;
}

bool muiSlotItemAudioOut::isStopped() const {
  if (open && record.kind == muiSelOutInfo::kWave) return device.isStopped();
  return true;
}

bool muiSlotItemAudioOut::announceFormat(double rate, int bits, int frames) {
  if (rack) rack->workstation.setOutputFormat(rate, bits, frames);
  return true;
}

bool muiSlotItemAudioOut::activateItem() {
  if (record.kind == muiSelOutInfo::kWave && !open) openDevice();
  return true;
}

bool muiSlotItemAudioOut::deactivate() {
  if (open && record.kind == muiSelOutInfo::kWave) closeDevice();
  return true;
}

int muiSlotItemAudioOut::renderCallback(void* user, void* buffer, int frames, int typeCode) {
  muiSlotItemAudioOut* item = static_cast<muiSlotItemAudioOut*>(user);
  if (!item || item->lost.load()) return 0;
  if (item->halted.load()) return 0;
  if (muiMain* host = muiMain::instance()) host->renderAudioBlock(buffer, frames, typeCode);
  return 0;
}

int muiSlotItemAudioOut::phaseCallback(void*, int phase) {
  if (phase != 2) return 0;
  if (muiMain* host = muiMain::instance()) host->onRenderPhase(phase);
  return 0;
}
