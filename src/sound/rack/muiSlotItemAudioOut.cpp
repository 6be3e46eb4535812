#include "muiSlotItemAudioOut.h"

#include "muiMain.h"
#include "suRack.h"

muiSlotItemAudioOut::muiSlotItemAudioOut(suRack* owner) : muiSlotItemAudio(owner, "muiSlotItemAudioOut") {}

muiSlotItemAudioOut::~muiSlotItemAudioOut() {
  closeDevice();
}

bool muiSlotItemAudioOut::openDevice() {
  if (!muiSlotItemAudio::openDevice()) return false;
  lost = false;
  return true;
}

bool muiSlotItemAudioOut::dropDevice() {
  lost = true;
  device.onDeviceLost();
  open = false;
  markOpen(false);
  return true;
}

bool muiSlotItemAudioOut::dropIfOpen() {
  if (open && record.kind == muiSelOutInfo::kWave) return dropDevice();
  return true;
}

bool muiSlotItemAudioOut::announceFormat(double rate, int bits, int frames) {
  if (rack) rack->workstation.setOutputFormat(rate, bits, frames);
  return true;
}

bool muiSlotItemAudioOut::openWithCallbacks(int deviceId) {
  return device.open(deviceId, format, renderCallback, phaseCallback, this);
}

void muiSlotItemAudioOut::markOpen(bool isOpen) {
  if (rack) rack->audioOutRunning = isOpen;
}

bool muiSlotItemAudioOut::suspendInRack() {
  return rack->suspendAudioOut();
}

void muiSlotItemAudioOut::resumeInRack(bool wasStopped) {
  rack->resumeAudioOut(wasStopped);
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
