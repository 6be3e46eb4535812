#pragma once
// An external MIDI sound module as playback drives it: its definition,
// its inputs (port bindings, each with sixteen channel states built from
// the definition), its master level and its setup messages. Until the
// setup comes from the definition, the module takes its setup message
// lists directly (setSystemReset, setChannelSetup, setChannelSetupExtra)
// and copies them into the lists playback collects. The sound rack's
// module slot owns the module.

#include "mdefDef.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefOutMsg;
class midiCtrlMsg;
class midiModulePort;
class midiMsgBlock;
class qocMidiMsgList;

class midiModule {
public:
  // No ports, master level 1.0, no setup messages.
  midiModule();
  midiModule(const midiModule&) = delete;
  midiModule& operator=(const midiModule&) = delete;
  // Destroys the ports (nothing is closed) and the setup messages.
  virtual ~midiModule();

  // A new binding appended, attached with the next port index (it makes
  // its channels from the definition as it stands) and bound by its
  // (empty) name; none when it cannot be made.
  virtual midiModulePort* addPort();
  virtual int portCount() const;
  // None outside the list.
  virtual midiModulePort* portAt(int index) const;
  // Every binding finds its port again by name; true.
  virtual bool bindPorts();

  // Clamped to 0.0 .. 1.0 and read back unchanged.
  virtual bool setMasterLevel(double level);
  virtual double masterLevel() const;
  // Sends the stored level to the module's scaled controllers; a module
  // without controller entries has none to send. True.
  virtual bool sendMasterLevel();

  // A new controller message for the definition's output message (the
  // caller owns and binds it); none for no entry or a kind without one.
  virtual midiCtrlMsg* createControl(const mdefOutMsg* entry);

  // Controller values of scaling kind 1 ("m.fade") times the master level,
  // truncated; other kinds unchanged.
  virtual int scaleValue(int scalingKind, int value) const;
  // The device ID system-exclusive messages carry: the lowest of the
  // definition's range, 16 for a new definition.
  virtual int firstDeviceId() const;

  // Copies of the module's messages appended to the list in sending order:
  // the system reset, the setup of one port's channel (0..15) and its
  // extended setup. A module without such messages appends nothing. False
  // when a copy cannot be made.
  virtual bool appendSystemReset(qocMidiMsgList& list) const;
  virtual bool appendChannelSetup(qocMidiMsgList& list, int port, int channel) const;
  virtual bool appendChannelSetupExtra(qocMidiMsgList& list, int port, int channel) const;

  // The module's own setup messages, until definitions supply them: a
  // copy of the message is kept (the caller keeps its own). False outside
  // the ports and channels or when the copy cannot be made.
  virtual bool addSystemReset(const midiMsgBlock& message);
  virtual bool addChannelSetup(int port, int channel, const midiMsgBlock& message);
  virtual bool addChannelSetupExtra(int port, int channel, const midiMsgBlock& message);

  qoStr name;  // the definition's name, shown for the slot
  // Declared before the ports, so it outlives their channels.
  mdefDef definition;
  qoPtrList<midiModulePort*> ports;  // owned

private:
  double m_masterLevel;
  qoPtrList<qocMidiMsgList*> m_setup;  // owned: the reset, then per port 32 lists
};
