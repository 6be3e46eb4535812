#pragma once
// The rack's audio output item: the wave-output device the built-in sound
// source plays through. It keeps its device by name (a device record) and
// its own stream format; opening tells the workstation the format first,
// then opens the device of that name with the item's render and phase
// callbacks. The render callback runs on the device's callback thread and
// hands each block to the host (muiMain::renderAudioBlock); everything else
// runs on the interface thread. The cell and menus come with the slot bar.

#include <atomic>

#include "muiSelOutInfo.h"
#include "muiSlotItem.h"
#include "qoStr.h"
#include "waveFormat.h"
#include "waveOut.h"

class suRack;

class muiSlotItemAudioOut : public muiSlotItem {
public:
  // The rack whose workstation takes the format and whose owner window
  // parents the dialog (not owned; none: neither).
  explicit muiSlotItemAudioOut(suRack* rack = nullptr);
  // Closes the device first: its callbacks reach this item.
  ~muiSlotItemAudioOut() override;

  // False when already open. The device of the record's name that plays
  // the format is looked up in the system's playback list (none: false,
  // logged); the workstation takes the format; the device opens with the
  // item's callbacks (refused: false, logged). Open, no longer lost; true.
  virtual bool openDevice();
  // Closes the device; not open. True.
  virtual bool closeDevice();
  // The device vanished: marked lost (the render callback writes nothing
  // from here on), the device forgets it without the driver; not open.
  virtual bool dropDevice();
  // "WAVE - " for a wave device, else empty.
  virtual qoStr kindPrefix() const;
  // The sound settings dialog over the rack's owner window with the
  // record's display name, the device's formats and a copy of the item's
  // format. OK: the device closes, the item takes the dialog's format and
  // the record, opens again and starts; true. Cancel: the device runs
  // again only if it ran before; false.
  virtual bool formatDialog(const muiSelOutInfo& chosen);
  // The record's device name; "OFF" when it has none.
  virtual qoStr deviceName() const;
  // The running device stops and closes, the record is reset. False when
  // the device does not stop.
  virtual bool switchOff();
  // Kind 0 switches off; a wave device goes through formatDialog; other
  // kinds: true.
  virtual bool chooseDevice(const muiSelOutInfo& chosen);
  // The property command: formatDialog with the item's own record; false
  // without a device.
  virtual bool soundSettings();
  // The format's for a wave device, else 44100.0 and 4096.
  virtual double sampleRate() const;
  virtual int blockFrames() const;
  // dropDevice when open on a wave device; true.
  virtual bool dropIfOpen();
  // False when not open; the device starts.
  virtual bool startDevice();
  // Stops an open device; true.
  virtual bool stopDevice();
  // True unless an open device runs.
  virtual bool isStopped() const;
  // The workstation's output format (rate, bits, frames). True.
  virtual bool announceFormat(double rate, int bits, int frames);
  // The rack becoming active opens a wave device that is not open;
  // inactive closes it. True.
  virtual bool activateItem();
  virtual bool deactivate();

  // Device thread. Nothing while the device is lost; otherwise, unless
  // halted, (buffer, frames, type code) go to the host's
  // renderAudioBlock. 0.
  static int renderCallback(void* user, void* buffer, int frames, int typeCode);
  // Phase 2 (after the block) goes to the host's onRenderPhase; the
  // others are ignored. 0.
  static int phaseCallback(void* user, int phase);

  suRack* rack;
  muiSelOutInfo record;
  waveFormat format;
  waveOut device;
  bool open = false;
  // Read on the device thread, written on the interface thread.
  std::atomic<bool> lost{false};    // the device vanished
  std::atomic<bool> halted{false};  // blocks are not rendered
};
