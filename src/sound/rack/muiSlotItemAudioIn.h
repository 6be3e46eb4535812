#pragma once
// The rack's audio input item, the twin of muiSlotItemAudioOut: the
// wave-input device the built-in sound source records from, kept by name
// with its own stream format in the system's recording list; the
// workstation takes its input format. Its capture callback runs on the
// device's callback thread and hands each captured block to the host
// (muiMain::captureAudioBlock); everything else runs on the interface
// thread.

#include "muiSelOutInfo.h"
#include "muiSlotItemAudio.h"
#include "waveDevInList.h"
#include "waveIn.h"

class muiSlotItemAudioIn : public muiSlotItemAudio<muiSelInInfo, waveIn, waveDevInList> {
public:
  explicit muiSlotItemAudioIn(suRack* rack = nullptr);
  ~muiSlotItemAudioIn() override;

  // Not open; the device is left as it is. True.
  virtual bool forgetOpen();

  // ---- The cell in the slot bar
  // The rack's "slot-in" picture.
  qoBitmap* picture() override;
  // soundSettings, whichever button. True.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  muiAudioChoiceList* choiceList() const override;
  int listCommand() const override { return 509; }
  int settingsCommand() const override { return 511; }
  const char* dropZoneHint() const override { return "Audio 録音デバイスを選択します"; }
  // ---- end of the cell
  bool announceFormat(double rate, int bits, int frames) override;

  // Device thread: (buffer, frames, rate, type code) go to the host's
  // captureAudioBlock. 0.
  static int captureCallback(void* user, void* buffer, int frames, double rate, int typeCode);
  // Phase 1 (before the block) goes to the host's onCapturePhase; the
  // others are ignored. 0.
  static int phaseCallback(void* user, int phase);

protected:
  bool openWithCallbacks(int deviceId) override;
  void markOpen(bool isOpen) override;
  bool suspendInRack() override;
  void resumeInRack(bool wasStopped) override;
};
