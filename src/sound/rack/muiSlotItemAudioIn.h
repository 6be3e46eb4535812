#pragma once
// The rack's audio input item, the twin of muiSlotItemAudioOut: the
// wave-input device the built-in sound source records from, kept by name
// with its own stream format. Its capture callback runs on the device's
// callback thread and hands each captured block to the host
// (muiMain::captureAudioBlock); everything else runs on the interface
// thread.

#include "muiSelOutInfo.h"
#include "muiSlotItem.h"
#include "qoStr.h"
#include "waveFormat.h"
#include "waveIn.h"

class suRack;

class muiSlotItemAudioIn : public muiSlotItem {
public:
  explicit muiSlotItemAudioIn(suRack* rack = nullptr);
  ~muiSlotItemAudioIn() override;

  // As the output item's, over the system's recording list and the
  // workstation's input format.
  virtual bool openDevice();
  virtual bool closeDevice();
  // Not open; the device is left as it is. True.
  virtual bool forgetOpen();
  virtual qoStr kindPrefix() const;
  virtual bool formatDialog(const muiSelInInfo& chosen);
  virtual qoStr deviceName() const;
  virtual bool switchOff();
  virtual bool chooseDevice(const muiSelInInfo& chosen);
  virtual bool soundSettings();
  virtual double sampleRate() const;
  virtual int blockFrames() const;
  virtual bool startDevice();
  virtual bool stopDevice();
  virtual bool isStopped() const;
  // The workstation's input format (rate, bits, frames). True.
  virtual bool announceFormat(double rate, int bits, int frames);
  virtual bool activateItem();
  virtual bool deactivate();

  // Device thread: (buffer, frames, rate, type code) go to the host's
  // captureAudioBlock. 0.
  static int captureCallback(void* user, void* buffer, int frames, double rate, int typeCode);
  // Phase 1 (before the block) goes to the host's onCapturePhase; the
  // others are ignored. 0.
  static int phaseCallback(void* user, int phase);

  suRack* rack;
  muiSelInInfo record;
  waveFormat format;
  waveIn device;
  bool open = false;
};
