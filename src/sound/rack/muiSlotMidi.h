#pragma once
// One MIDI sound-module slot of the sound rack (item kind 7 of the slot
// bar): it owns its external module, is known to sound settings by its
// label (the label record's text) and has source kind 1. A slot without a
// module keeps a definition of its own; with one, the module's definition
// is the slot's.

#include "mdefDef.h"
#include "muiSlotModuleBase.h"
#include "qoStr.h"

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
  // Long messages leave the bindings as they are sent, so none wait to be
  // flushed. True.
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
