/*
 * Binds the shared audio item to the playback side and adds a test tone that sounds while the
 * mouse is held on the cell's picture. The device thread enters through renderCallback, which
 * checks two atomic flags before it lets the host fill the block. The test tone takes another
 * path: it is handed to the workstation's voice set, and m_soundTest only remembers which voice to
 * stop. Pressing captures the mouse, and release, lost capture or destruction ends the test.
 */
#include "muiSlotItemAudioOut.h"

#include <new>

#include "muiMain.h"
#include "qoBitmap.h"
#include "qoTrace.h"
#include "suRack.h"
#include "suTestTone.h"

muiSlotItemAudioOut::muiSlotItemAudioOut(suRack* owner) : muiSlotItemAudio(owner, "muiSlotItemAudioOut") {}

muiSlotItemAudioOut::~muiSlotItemAudioOut() {
  closeDevice();
  stopSoundTest();
}

// The lost mark goes only after a successful opening; a failed one leaves it as it was.
bool muiSlotItemAudioOut::openDevice() {
  if (!muiSlotItemAudio::openDevice()) return false;
  lost = false;
  return true;
}

bool muiSlotItemAudioOut::dropDevice() {
  // Set before the device is told, so that a callback starting from now on returns without
  // rendering while the rest is torn down.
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

bool muiSlotItemAudioOut::startSoundTest() {
  // Both onMouseDown and onDoubleClick lead here, so a test that already sounds counts as success
  // and no second tone is made.
  if (m_soundTest) return true;
  if (!rack) {
    traceLog("E:%s:%d\n", "muiSlotItemAudioOut", __LINE__);
    return false;
  }
  suWs& ws = rack->workstation;
  suTestTone* tone = new (std::nothrow) suTestTone();
  if (!tone) {
    traceLog("E:%s:%d\n", "muiSlotItemAudioOut", __LINE__);
    return false;
  }
  if (!tone->setup(ws.rateOf(1), 440.0, 1.0)) {
    traceLog("E:%s:%d\n", "muiSlotItemAudioOut", __LINE__);
    // The tone has not been handed to the voice set yet, so it is still deleted here; after play
    // it must not be.
    delete tone;
    return false;
  }
  // The set owns the tone from here, also when it refuses it.
  m_soundTest = static_cast<suTestTone*>(ws.voices.play(nullptr, 0, tone));
  if (!m_soundTest) {
    traceLog("E:%s:%d\n", "muiSlotItemAudioOut", __LINE__);
    return false;
  }
  // Captured only once the tone plays, so no failure above leaves the mouse held.
  captureMouse();
  return true;
}

bool muiSlotItemAudioOut::stopSoundTest() {
  if (!m_soundTest) return true;
  // The set deletes it at its next render; one it no longer holds (after a
  // clear) is left alone.
  if (rack) rack->workstation.voices.stop(m_soundTest);
  // Cleared before the mouse is released: should the release lead back into onCaptureLost, the
  // nested stop finds no test and returns at once.
  m_soundTest = nullptr;
  releaseMouse();
  return true;
}

bool muiSlotItemAudioOut::onCaptureLost() {
  // releaseMouse inside the stop leaves the other window's capture alone.
  stopSoundTest();
  return muiSlotItemAudio::onCaptureLost();
}

// ---- The cell in the slot bar

// suRack::kPictureFiles: [7] "\slot-out.bmp", [8] "\slot-in.bmp".
qoBitmap* muiSlotItemAudioOut::picture() {
  return rack ? &rack->pictures[7] : nullptr;
}

// The 5 is the offset at which paint draws the icon: a picture 16 wide is hit for x from 5 to 20.
bool muiSlotItemAudioOut::hitPicture(int x, int) {
  return x - 5 >= 0 && x - 5 < pictureWidth(picture());
}

bool muiSlotItemAudioOut::onDoubleClick(int x, int y, int button, int) {
  if (button == 2) return true;
  if (hitPicture(x, y))
    startSoundTest();
  else
    soundSettings();
  return true;
}

bool muiSlotItemAudioOut::onMouseDown(int x, int y, int button, int modifiers) {
  // Tested before the shared handling, so a press on the picture never opens the drop list, even
  // in a cell so narrow that the two areas overlap.
  if (button == 1 && hitPicture(x, y)) {
    startSoundTest();
    return true;
  }
  return muiSlotItemAudio::onMouseDown(x, y, button, modifiers);
}

bool muiSlotItemAudioOut::onMouseUp(int, int, int, int) {
  if (m_soundTest) stopSoundTest();
  return true;
}

bool muiSlotItemAudioOut::onMouseMove(int x, int y) {
  if (hitPicture(x, y)) return showStatus(qoStr("左クリックでサウンドテスト"));
  return muiSlotItemAudio::onMouseMove(x, y);
}

muiAudioChoiceList* muiSlotItemAudioOut::choiceList() const {
  return rack ? &rack->audioOutChoices : nullptr;
}

bool muiSlotItemAudioOut::soundTestPlaying() const { return m_soundTest != nullptr; }

bool muiSlotItemAudioOut::openWithCallbacks(int deviceId) {
  // The item itself is the user pointer that renderCallback casts back, so it has to stay alive
  // until the device is closed.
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
