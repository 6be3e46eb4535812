#pragma once
// What the rack's audio output and input items share: a wave device kept
// by name (a device record) with the item's own stream format, opened in
// the system's list for its direction after the workstation has taken the
// format, and the sound settings dialog that reopens it with the chosen
// format. Record is the direction's device record, Device its wave device
// and List its system list; the source instantiates it for the two items.
// The items add their callbacks and what only one direction has.
// In the slot bar the item is a framed cell: its picture, the device name
// and the device's state lamp; the right end of the cell drops the list of
// the direction's devices, the right button opens the settings menu.
// Interface thread only; the device's callbacks are the items'.

#include "muiSlotItem.h"
#include "qoPopupMenu.h"
#include "qoStr.h"
#include "qoWinDropList.h"
#include "waveFormat.h"

class muiAudioChoiceList;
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
  // the record, opens again and starts; true. A wave device that then does
  // not open or start leaves the item closed: false (logged). Cancel: the
  // device runs again only if it ran before; false.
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
  bool activateItem() override;
  bool deactivate() override;

  // ---- The cell in the slot bar
  // The skin's device-state picture ("\sw-two.bmp"): the stopped state in
  // its upper half, the running state in its lower half.
  static const int kStatePicture = 56;
  // Picture width + name width + 13 + 18 (the name is deviceName).
  int measureWidth(qoDraw* surface) override;
  // The framed cell in the normal colours with the picture and the device
  // name; after the name a 13-pixel column with the state picture's upper
  // half while the device is stopped, its lower half and the lit LED
  // (added at half strength) while it runs.
  bool paint(qoDraw* target, int x, int y, int w, int h) override;
  // Right button: showMenu; left button in the drop zone: openDropList.
  // True.
  bool onMouseDown(int x, int y, int button, int modifiers) override;
  // The drop zone's hint there, else "ダブルクリックでサウンドの設定". True.
  bool onMouseMove(int x, int y) override;
  // The rack's "slot-out" or "slot-in" picture; none without a rack.
  virtual qoBitmap* picture() = 0;
  // x in [width - 22, width - 5).
  virtual bool hitDropZone(int x, int y) const;
  // The list emptied, "OFF" (value "0"), then every record of the rack's
  // choice list for the direction (value n + 1, checked when its display
  // name is the item's); opened under the item's rectangle for the owner
  // window, which hears the list command with the chosen position. True.
  virtual bool openDropList();
  // With a device: the settings command's "ｻｳﾝﾄﾞの設定", a separator and
  // "キャンセル" at the cursor for the owner window. False without a
  // device (or an owner window).
  virtual bool showMenu();
  // Position 0 switches off; n >= 1 chooses record n - 1 of the choice
  // list (none there: switches off); then the main window refreshes its
  // panels. True.
  virtual bool chooseListEntry(int position);
  // The rack's choice list of the direction; none without a rack.
  virtual muiAudioChoiceList* choiceList() const = 0;
  // The command the drop list posts (508 / 509), the settings menu
  // entry's (510 / 511) and the drop zone's hint.
  virtual int listCommand() const = 0;
  virtual int settingsCommand() const = 0;
  virtual const char* dropZoneHint() const = 0;

  qoWinDropList dropList;
  qoPopupMenu menu;
  // ---- end of the cell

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
  muiSlotItemAudio(suRack* rackOwner, const char* logName);

  // The item's own rack gives the look.
  suRack* lookRack() const override;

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
