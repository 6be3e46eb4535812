/*
 * Binds the shared audio item to the recording side: the rack's input flag, input choice list and
 * the workstation's input format. The device is opened with two static callbacks, which pass
 * captured blocks and the phase before them to the host. They ignore their user pointer and find
 * the host through muiMain::instance, dropping the block when there is none.
 */
#include "muiSlotItemAudioIn.h"

#include "muiMain.h"
#include "qoBitmap.h"
#include "suRack.h"

muiSlotItemAudioIn::muiSlotItemAudioIn(suRack* owner) : muiSlotItemAudio(owner, "muiSlotItemAudioIn") {}

muiSlotItemAudioIn::~muiSlotItemAudioIn() {
  closeDevice();
}

// Clears the flag without calling device.close, so a later openDevice is not turned away as
// already open.
bool muiSlotItemAudioIn::forgetOpen() {
  open = false;
  markOpen(false);
  return true;
}

bool muiSlotItemAudioIn::announceFormat(double rate, int bits, int frames) {
  if (rack) rack->workstation.setInputFormat(rate, bits, frames);
  return true;
}

bool muiSlotItemAudioIn::openWithCallbacks(int deviceId) {
  return device.open(deviceId, format, captureCallback, phaseCallback, this);
}

void muiSlotItemAudioIn::markOpen(bool isOpen) {
  if (rack) rack->audioInRunning = isOpen;
}

// Uses the rack unchecked: formatDialog calls this and resumeInRack only when there is one.
bool muiSlotItemAudioIn::suspendInRack() {
  return rack->suspendAudioIn();
}

void muiSlotItemAudioIn::resumeInRack(bool wasStopped) {
  rack->resumeAudioIn(wasStopped);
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

// ---- The cell in the slot bar

qoBitmap* muiSlotItemAudioIn::picture() {
  return rack ? &rack->pictures[8] : nullptr;
}

bool muiSlotItemAudioIn::onDoubleClick(int, int, int, int) {
  soundSettings();
  return true;
}

muiAudioChoiceList* muiSlotItemAudioIn::choiceList() const {
  return rack ? &rack->audioInChoices : nullptr;
}
