#pragma once
// What the rack's audio output and input items share: a wave device kept
// by name (a device record) with the item's own stream format, opened in
// the system's list for its direction after the workstation has taken the
// format, and the sound settings dialog that reopens it with the chosen
// format. Record is the direction's device record, Device its wave device
// and List its system list; the source instantiates it for the two items.
// The items add their callbacks and what only one direction has.
// Interface thread only; the device's callbacks are the items'.

#include "muiSlotItem.h"
#include "qoStr.h"
#include "waveFormat.h"

class suRack;

template <class Record, class Device, class List>
class muiSlotItemAudio : public muiSlotItem {
public:
  // False when already open. The device of the record's name that takes
  // the format is looked up in the system's list (none: false, logged);
  // the workstation takes the format; the device opens with the item's
  // callbacks (refused: false, logged). Open; true.
  virtual bool openDevice();
  // Closes the device; not open. True.
  virtual bool closeDevice();
  // "WAVE - " for a wave device, else empty.
  virtual qoStr kindPrefix() const;
  // The sound settings dialog over the rack's owner window with the
  // record's display name, the device's formats and a copy of the item's
  // format. OK: the device closes, the item takes the dialog's format and
  // the record, opens again and starts; true. Cancel: the device runs
  // again only if it ran before; false.
  virtual bool formatDialog(const Record& chosen);
  // The record's device name; "OFF" when it has none.
  virtual qoStr deviceName() const;
  // The running device stops and closes, the record is reset. False when
  // the device does not stop.
  virtual bool switchOff();
  // Kind 0 switches off; a wave device goes through formatDialog; other
  // kinds: true.
  virtual bool chooseDevice(const Record& chosen);
  // The property command: formatDialog with the item's own record; without
  // a device a warning over the main window and false.
  virtual bool soundSettings();
  // The format's for a wave device, else 44100.0 and 4096.
  virtual double sampleRate() const;
  virtual int blockFrames() const;
  // False when not open; the device starts.
  virtual bool startDevice();
  // Stops an open device; true.
  virtual bool stopDevice();
  // True unless an open device runs.
  virtual bool isStopped() const;
  // The workstation's format for the item's direction (rate, bits,
  // frames). True.
  virtual bool announceFormat(double rate, int bits, int frames) = 0;
  // The rack becoming active opens a wave device that is not open;
  // inactive closes it. True.
  virtual bool activateItem();
  virtual bool deactivate();

  suRack* rack;
  Record record;
  waveFormat format;
  Device device;
  bool open = false;

protected:
  // The rack (not owned; none: no workstation, no owner window, the item
  // suspends its own device) and the class name the item's log lines
  // carry. The items close the device in their own destructors: closing
  // reaches their hooks.
  muiSlotItemAudio(suRack* owner, const char* logName);

  // The device of that id opens with the item's callbacks.
  virtual bool openWithCallbacks(int deviceId) = 0;
  // The rack's running mark for the direction follows the open flag.
  virtual void markOpen(bool isOpen) = 0;
  // The rack's suspension for the direction: whether the device was
  // stopped, and running it again.
  virtual bool suspendInRack() = 0;
  virtual void resumeInRack(bool wasStopped) = 0;

private:
  const char* const logName;
};
