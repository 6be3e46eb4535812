#pragma once
// The rack's audio output item: the wave-output device the built-in sound
// source plays through, kept by name with its own stream format in the
// system's playback list; the workstation takes its output format. The
// render callback runs on the device's callback thread and hands each
// block to the host (muiMain::renderAudioBlock); everything else runs on
// the interface thread. The cell and menus come with the slot bar.

#include <atomic>

#include "muiSelOutInfo.h"
#include "muiSlotItemAudio.h"
#include "waveDevOutList.h"
#include "waveOut.h"

class suTestTone;

class muiSlotItemAudioOut : public muiSlotItemAudio<muiSelOutInfo, waveOut, waveDevOutList> {
public:
  // The rack whose workstation takes the format and whose owner window
  // parents the dialog (not owned; none: neither).
  explicit muiSlotItemAudioOut(suRack* rack = nullptr);
  // Closes the device first: its callbacks reach this item; then stops
  // the sound test (the rack's workstation outlives this item).
  ~muiSlotItemAudioOut() override;

  // As the shared opening; an opened device is no longer lost.
  bool openDevice() override;
  // The device vanished: marked lost (the render callback writes nothing
  // from here on), the device forgets it without the driver; not open.
  virtual bool dropDevice();
  // dropDevice when open on a wave device; true.
  virtual bool dropIfOpen();
  bool announceFormat(double rate, int bits, int frames) override;

  // The sound test: a 440 Hz sine peaking at half scale among the
  // workstation's preview voices, at its output rate, until
  // stopSoundTest; the item takes the mouse, so that the release reaches
  // it. Sounding already: nothing more. False (logged, nothing captured)
  // without a rack, or when the tone cannot be made or played.
  virtual bool startSoundTest();
  // The test tone stopped (it goes from the next block on) and the mouse
  // released. True.
  virtual bool stopSoundTest();
  virtual bool soundTestPlaying() const;
  // Another window took the mouse while the test sounded: the test ends.
  bool onCaptureLost() override;

  // ---- The cell in the slot bar
  // The rack's "slot-out" picture.
  qoBitmap* picture() override;
  // x - 5 in [0, picture width).
  virtual bool hitPicture(int x, int y);
  // Right button: nothing; on the picture: startSoundTest; elsewhere
  // soundSettings. True.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // Left button on the picture: startSoundTest; else as the shared item.
  bool onMouseDown(int x, int y, int button, int modifiers) override;
  // stopSoundTest while a test sounds. True.
  bool onMouseUp(int x, int y, int button, int modifiers) override;
  // Over the picture "左クリックでサウンドテスト", else as the shared item.
  bool onMouseMove(int x, int y) override;
  muiAudioChoiceList* choiceList() const override;
  int listCommand() const override { return 508; }
  int settingsCommand() const override { return 510; }
  const char* dropZoneHint() const override { return "Audio 再生デバイスを選択します"; }
  // ---- end of the cell

  // Device thread. Nothing while the device is lost; otherwise, unless
  // halted, (buffer, frames, type code) go to the host's
  // renderAudioBlock. 0.
  static int renderCallback(void* user, void* buffer, int frames, int typeCode);
  // Phase 2 (after the block) goes to the host's onRenderPhase; the
  // others are ignored. 0.
  static int phaseCallback(void* user, int phase);

  // Read on the device thread, written on the interface thread.
  std::atomic<bool> lost{false};    // the device vanished
  std::atomic<bool> halted{false};  // blocks are not rendered

protected:
  // Owned by the workstation's voice set once played; none while no test
  // sounds.
  suTestTone* m_soundTest = nullptr;

  bool openWithCallbacks(int deviceId) override;
  void markOpen(bool isOpen) override;
  bool suspendInRack() override;
  void resumeInRack(bool wasStopped) override;
};
