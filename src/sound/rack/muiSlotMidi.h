#pragma once
// One MIDI sound-module slot of the sound rack (item kind 7 of the slot
// bar): it owns its external module, is known to sound settings by its
// label (the label record's text) and has source kind 1. A slot without a
// module keeps a definition of its own; with one, the module's definition
// is the slot's.

#include "mdefDef.h"
#include "muiSlotModuleBase.h"
#include "qoPopupMenu.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class midiModule;
class suRack;
class qocMidiMsgList;

class muiSlotMidi : public muiSlotModuleBase {
public:
  muiSlotMidi();
  // Source kind and label text.
  muiSlotMidi(int sourceKindValue, qoStr labelText);
  muiSlotMidi(const muiSlotMidi&) = delete;
  muiSlotMidi& operator=(const muiSlotMidi&) = delete;

  ~muiSlotMidi() override;
  muiSlotMidi* rackSlot() override { return this; }
  // The module driver's number of output ports; without a driver the
  // definition's.
  int portCount() const override;
  // Whether the module's definition has system controls (the main
  // window's system-editor menu lists such modules).
  virtual bool hasSystemEditor() const;
  // The label's text: what sound settings call the slot by.
  const qoStr& labelText() const { return label.text; }
  // The module's definition when there is a module, else the slot's own.
  mdefDef& moduleDefinition();
  const mdefDef& moduleDefinition() const;

  // Used only while the slot has no module.
  mdefDef definition;
  // The MIDI output its first port plays through ("MIDI MAPPER" or a
  // device name); empty: not bound.
  qoStr firstPortDevice;

  // ---- Module driver, as playback drives it
  // The slot takes the module (an earlier one deleted); none removes it.
  // True.
  virtual bool setModule(midiModule* driver);
  // The driver's set-up messages appended to the list (its system
  // commands, a channel's basic set-up, a channel's further commands);
  // nothing without a driver. True.
  virtual bool appendSystemReset(qocMidiMsgList& list) const;
  virtual bool appendChannelSetup(qocMidiMsgList& list, int port, int channel) const;
  virtual bool appendChannelSetupExtra(qocMidiMsgList& list, int port, int channel) const;
  // Milliseconds to wait after a message: the number in the wait text when
  // it is not empty, else 50 for kinds 1 and 3, 10 for kind 2, 5 for kind
  // 4 and 0 for any other kind.
  static int parseStep(qoStr waitText, int kind);
  // Through the binding of that port; false when the port does not exist
  // or is unbound.
  virtual bool sendLong(int port, const unsigned char* bytes, int length);
  // Lengths 2 and 3 are sent as one short message; other lengths answer
  // true and send nothing.
  virtual bool sendShort(int port, const unsigned char* bytes, int length);
  // The driver's fade becomes ratio × the rack's master level, applied
  // here once (the
  // driver clamps it to 0.0 .. 1.0). True; false without a driver.
  bool setVolume(double ratio) override;
  // The driver sends every channel's volume again, which its fade scales.
  // False without a driver.
  bool sendVolume() override;
  // The driver's fade; 0.0 without a driver.
  double volume() const override;
  // The definition's name; empty without a module.
  qoStr moduleName() const override;
  // The definition's short name; empty without a module.
  qoStr moduleShortName() const override;
  // The name of the output port bound to that port index; empty when the
  // index has no binding.
  virtual qoStr outputPortName(int port) const;
  // The module's long messages sent are played out (midiModule::flushPorts);
  // true without a module.
  bool flushPorts() override;
  // The module opens its device window (its system window); false without
  // a module or when the module's windows are not there.
  virtual bool openDeviceWindow();
  // The channel of that port and channel would take the value; the
  // channels keep no such value yet. True.
  bool setChannelValue(int port, int channel, int value) override;
  // The module monitor's keys; the slot shows no monitor yet. True.
  virtual bool noteOnDisplay(int key, int velocity);
  virtual bool noteOffDisplay(int key, int velocity);
  // The driver (owned); none: no external module behind the slot.
  midiModule* module = nullptr;
  // ---- end of module driver

  // ---- Channel and instrument requests, passed to the module
  // The channel of that port and channel takes the module's program of
  // the standard instrument code value (the virtual instrument map), or,
  // when the map lacks it, the default program of the channel's mode; the
  // program is sent. False when neither is found, without such a
  // channel, or when the program could not be sent (no program change in
  // the definition, no device on the port): the channel holds it then.
  virtual bool channelProgramValue(int port, int channel, int value);
  // The standard instrument code the virtual instrument map gives for the
  // channel's current program; 0 when none.
  virtual int channelInstrumentNumber(int port, int channel) const;
  // The standard drum code the virtual percussion map gives for the key on
  // the channel's current program (or on the map's entry 2's program when
  // the map lists no key of it); 130 when anything is missing.
  virtual int channelInstrumentNumberFor(int port, int channel, int key) const;
  // The note-off velocity for the note; 60 (the definition keeps no table
  // of them).
  virtual int noteOffVelocity(int note) const;
  // Module operations; false without a module.
  virtual bool resendControls(int value);
  virtual bool sendParameterA(int first, int second, int third);
  virtual bool sendParameterB(int first, int second, int third);
  bool forwardPair(int first, int second) override;
  bool forwardOne(int value) override;

  // The module's system page, hosted by the module editor window: each
  // passes its arguments through the module and answers the page's
  // result; false or 0 without a module.
  bool pageSize(int& width, int& height) override;
  // The page is bound to this slot and its owner window.
  bool pageAttach() override;
  bool pageLayout(int x, int y, int width, int height) override;
  bool pageUpdate() override;
  bool pageDraw(qoDraw& target) override;
  int pagePress(qoCtrlEvent* event) override;
  int pageRelease(qoCtrlEvent* event) override;
  int pageMove(qoCtrlEvent* event) override;
  int pageWheel(int steps) override;
  bool pageTextEdited(muiWinEditor* window, int id, qoStr text) override;
  bool pageCommand(muiWinEditor* window, int command, intptr_t parameter) override;
  // ---- end of channel requests and the system page

  // ---- The slot in the bar: its box, menu, port device lists and
  // definition files
  // The slot's own commands (the bar offers them to it first).
  enum { kSaveDefinitionAs = 517, kLoadDefinitionFrom = 518 };
  // The skin's two-state picture the port lamps are cut from.
  static const int kLampPicture = 56;
  // The rack's picture of a MIDI module slot ("\slot-midi.bmp").
  static const int kIconPicture = 6;

  // max(10, the label's width) + a box per port + the icon + 19.
  int measureWidth(qoDraw* surface) override;
  // The cell in the rack's current or normal colours, the icon, the label
  // and, with a module, one box per port ("A", "B", ... and the lamp: its
  // lower half with the overlay when the port is bound, else its upper
  // half). True.
  bool paint(qoDraw* target, int x, int y, int w, int h) override;
  // Right button: the menu. Otherwise, with a module, a press inside a
  // port box posts 506 with the port index. True.
  bool onMouseDown(int x, int y, int button, int modifiers) override;
  // Over the port boxes "再生デバイスを選択します。"; elsewhere the
  // editor hint when the definition has system controls, else nothing.
  bool onMouseMove(int x, int y) override;
  // The rack's MIDI module picture; none without a rack.
  virtual qoBitmap* slotIcon() const;
  // The left edge of the port boxes: x + width - the boxes - 5; x + width
  // without a module.
  virtual int portAreaStart(int x, int width) const;
  // The menu at the cursor over the owner: 505, 514 (only with system
  // controls), 523, 524 and the cancel entry. False without an owner.
  virtual bool showMenu();
  // The device list of that port under its box: "OFF", the bound output
  // (marked) and every other output port; the choice comes back as 507.
  // False without a module or such a port.
  virtual bool openPortMenu(int port);
  // The rack binds the list's item to the port openPortMenu opened; its
  // answer. False without a module or such an item.
  virtual bool choosePortDevice(int item);
  // The output port bound to that port; empty when there is no such port.
  virtual qoStr portDeviceName(int port) const;
  // The controller number the kinds 1 .. 20 of sound settings stand for;
  // 0 for any other kind.
  static int controllerCode(int kind);
  // The definition's first feature switch; false without a module.
  virtual bool definitionFlag() const;
  int systemControlCount() const override;
  // Through the module's stored values; 0 without a module.
  int settingA() const override;
  int settingB() const override;
  bool setSettings(int first, int second) override;
  // The program name of the channel of that port; empty when either is
  // missing.
  qoStr channelText(int port, int channel) const override;
  // The module's program that plays the instrument code; empty for a code
  // outside the instrument categories or one the definition does not map.
  qoStr programName(int program) const override;
  // Kind (2 above 128, else 1), bank MSB, LSB and program of the module's
  // program that plays the code; false (1, 0, 0 given) when the definition
  // maps none or lacks the program.
  bool programAddress(int* kindOut, int* bankMsb, int* bankLsb, int* programOut,
                      int program) const override;
  // Every channel of every port: notes off and pedals, then the pedals
  // again.
  bool resetChannels() override;
  // The module's system window; false without a module.
  bool openEditor() override;
  bool closeEditor() override;
  bool openSystemEditor() override;
  bool closeSystemEditor() override;
  // Deletes the module. True.
  bool releaseModule() override;
  // 517 saveDefinitionAs, 518 loadDefinitionFrom; others are not the
  // slot's (false).
  bool onCommand(int command, LPARAM parameter) override;
  // The save dialog in the module folder, proposing the definition's name;
  // saveDefinition with the chosen path. False when cancelled.
  virtual bool saveDefinitionAs();
  // The open dialog in the module folder; loadDefinition with the chosen
  // path. False when cancelled.
  virtual bool loadDefinitionFrom();
  // Writes the module's definition; a failure shows the create-failure
  // box with its code and answers false.
  virtual bool saveDefinition(qoStr path);
  // Reads the file into a fresh module and, only when it reads whole,
  // the fresh module takes the slot's port bindings and volume and
  // replaces the old one (playback stopped, under the rack lock). A
  // failure shows the read-failure box with its code and leaves the
  // module and its definition as they were. False without a module.
  virtual bool loadDefinition(qoStr path);

  int portBoxWidth = 30;
  qoBitmap* lampSprite = nullptr;      // the skin's; not owned
  qoBitmap* activityBitmap = nullptr;  // the host's lit lamp; not owned
  qoPopupMenu menu;
  qoWinDropList deviceList;
  int openPort = 0;
  // ---- end of the slot in the bar

  // ---- Activation (muiSlotMidiActivation.cpp)
  // The slot keeps the owner window, its rack restores the module's saved
  // settings, then the module binds its ports. True.
  bool activate(qoWin* ownerWindow) override;
  // The module closes its windows and unbinds its ports, the slot closes
  // its editor, then its rack saves the module's settings. True.
  bool deactivate() override;
  // The rack whose list the slot is in (set when the rack takes or labels
  // it; not owned); none: the program-wide rack.
  suRack* ownerRack = nullptr;
  // ---- end of activation
};
