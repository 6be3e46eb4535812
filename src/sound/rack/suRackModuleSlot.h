#pragma once
// One module slot of the sound rack: its kind (1 an external MIDI sound
// module), the name by which sound settings refer to it, and the module's
// definition.

#include "mdefDef.h"
#include "midiModuleState.h"
#include "qoStr.h"

class midiModule;
class qocMidiMsgList;

class suRackModuleSlot {
public:
  suRackModuleSlot();
  suRackModuleSlot(int kind, qoStr name);
  suRackModuleSlot(const suRackModuleSlot&) = delete;
  suRackModuleSlot& operator=(const suRackModuleSlot&) = delete;

  virtual ~suRackModuleSlot();
  // The module driver's number of output ports; without a driver the
  // definition's.
  virtual int portCount() const;
  // Whether the module brings a system editor of its own; no module kind
  // built so far does.
  virtual bool hasSystemEditor() const;

  int kind;
  qoStr name;               // the module's label
  unsigned char labelFlag;  // stored with the label
  mdefDef definition;
  // Marked by the user in the mixer's module list.
  bool mark = false;
  // The position the rack inserted it at (not updated afterwards).
  int index = 0;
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
  static int messageDelay(qoStr waitText, int kind);
  // Through the binding of that port; false when the port does not exist
  // or is unbound.
  virtual bool sendLong(int port, const unsigned char* bytes, int length);
  // Lengths 2 and 3 are sent as one short message; other lengths answer
  // true and send nothing.
  virtual bool sendShort(int port, const unsigned char* bytes, int length);
  // The driver's fade becomes ratio × the rack's master level, applied
  // here once (the
  // driver clamps it to 0.0 .. 1.0). True; false without a driver.
  virtual bool setMasterLevel(double ratio);
  // The driver sends every channel's volume again, which its fade scales.
  // False without a driver.
  virtual bool applyMasterLevel();
  // The driver's fade; 0.0 without a driver.
  virtual double masterLevel() const;
  // The driver's name; empty without one.
  virtual qoStr displayName() const;
  // The name of the output port bound to that port index; empty when the
  // index has no binding.
  virtual qoStr outputPortName(int port) const;
  // Long messages leave the bindings as they are sent, so none wait to be
  // flushed. True.
  virtual bool flushPorts();
  // The module opens its device window (its system window); false without
  // a module or when the module's windows are not there.
  virtual bool openDeviceWindow();
  // The channel of that port and channel would take the value; the
  // channels keep no such value yet. True.
  virtual bool setChannelValue(int port, int channel, int value);
  // The module monitor's keys; the slot shows no monitor yet. True.
  virtual bool noteOnDisplay(int key, int velocity);
  virtual bool noteOffDisplay(int key, int velocity);
  // The driver (owned); none: no external module behind the slot.
  midiModule* module = nullptr;
  // The module's saved state, kept by the rack.
  midiModuleState state;
  // ---- end of module driver
};
