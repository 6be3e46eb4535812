#pragma once
// The part sound setting of an external MIDI sound module (kind 1): the
// notes go to the module, port and channel that moduleRef names. activate
// finds the rack's module slot of that name, its module's port and the
// port's channel, and binds each sound parameter kind to that channel's
// standard controller; from then on notes, controllers and programs go
// through the channel.

#include <array>

#include "mdefProgram.h"
#include "qocModuleInstRef.h"
#include "qocPartSound.h"

class midiCtrlSlot;
class midiModule;
class midiModuleChannel;
class midiModulePort;

class qocPartSoundMidi : public qocPartSound {
public:
  qocPartSoundMidi();
  // Releases nothing on the module: the owner deactivates first.
  ~qocPartSoundMidi() override;

  // ---- Connection
  // deactivate, the base assign, then moduleRef and the instrument values
  // of a MIDI other; activated again when the other was ready. True.
  bool assign(const qocPartSound& other) override;
  qocPartSound* clone() const override;
  // moduleRef names a module.
  bool isAssigned() const override;
  // Resolves slot, module, port and channel one after another; false at
  // the first one missing (what was found before stays recorded, so
  // moduleSlot and moduleNameWithPort still show the slot). Then every
  // sound parameter kind is bound to the channel's controller (kinds 1-22
  // to code kind + 3, 25-40 to kind + 2; 23 and 24 to none). True.
  bool activate() override;
  // Nothing while the ready flag is clear (false); else the parameters
  // unbound, the recorded objects dropped, the flag cleared; true.
  bool deactivate() override;
  // The slot the last activate found; none when it found none.
  muiSlotMidi* moduleSlot() const override;
  // A setting on that module drops it, ready or not (the slot is on its
  // way out), then forgets its name and port; the channel stays. True.
  bool moduleRemoved(qoStr moduleName) override;
  bool usesModule(qoStr moduleName) const override;
  // A setting on that module drops what it found, ready or not; a setting
  // on that port moves to port 0; a ready one is activated again. True.
  bool portRemoved(qoStr moduleName, int port) override;
  // on mutes or unmutes; silence has no effect here. True.
  bool setEnabled(bool on, bool silence) override;
  bool isEnabled() const override;
  bool moduleInstRef(qoStr* moduleName, int* port, int* channel) const override;
  qocModuleInstRef* moduleInstRefAddress() override;
  int channel() const override;
  bool isMidiReady() const override;

  // ---- The instrument values the score's lists keep with the setting
  // Kind, bank and program values (the name is kept); true.
  virtual bool setInstrumentValues(const mdefProgram& values);
  // The instrument's number in its module's definition; true.
  virtual bool setInstrumentNumber(int number);
  // The kind, bank and program values equal those given.
  virtual bool instrumentEquals(const mdefProgram& values) const;

  // ---- Sound parameters, through the channel's controller bound to the
  // kind; a kind without one, or a setting not ready, answers 0 or false.
  bool hasParam(int kind) const override;
  int paramDefault(int kind) const override;
  int paramMin(int kind) const override;
  int paramMax(int kind) const override;
  int paramOffset(int kind) const override;
  int paramValue(int kind) const override;
  // Stored clamped to the controller's range, then sendParam's answer.
  bool setParamValue(int kind, int value) override;
  // The message takes value + offset (the stored value stays) and is
  // sent when flush is set.
  bool sendParamRaw(int kind, int value, bool flush) override;
  int paramMessageLength(int kind) const override;
  bool copyParamMessage(int kind, unsigned char* out) const override;
  // The message's kind in the definition's form (midiCtrlMsg codes).
  int paramMessageKind(int kind) const override;
  // The stored value: performance changes only rewrite the message.
  int paramInitialValue(int kind) const override;
  // Equal-power pan of volume × expression × the last velocity; 0 and 0
  // when not ready. True.
  bool outputLevels(double* left, double* right) const override;
  // The controller bound to the kind; none outside 0..40 or unbound.
  virtual midiCtrlSlot* paramEntry(int kind) const;
  // The kind takes the channel's controller of that code (none for a code
  // outside 1..56); false for a kind outside the bound range (none before
  // activate).
  virtual bool bindParam(int kind, int code);
  // The kind's controller loads its current value and sends it; false
  // without one.
  virtual bool sendParam(int kind);

  // ---- Programs and keys (the channel's current program)
  bool programKeyNumbers(int* programKind, int* program, int* bankMsb, int* bankLsb) const override;
  int programKind() const override;    // 0 when not ready
  int programNumber() const override;  // 1 when not ready
  int programMsb() const override;
  int programLsb() const override;
  bool programIs(int programKind, int program, int bankMsb, int bankLsb) const override;
  // The channel selects the program and sends bank MSB, bank LSB (when
  // the module has bank select) and program change in the definition's
  // forms. False when not ready, and when nothing could be sent: the
  // module has no program change or its port no device (the channel
  // holds the program all the same, and the MIDI file export writes it).
  bool selectProgram(int programKind, int program, int bankMsb, int bankLsb) override;
  bool setProgramNumber(int n) override;
  bool setProgramMsb(int n) override;
  bool setProgramLsb(int n) override;
  // The keys of the definition's current program; none without one.
  const qoPtrList<mdefKey*>* programKeys() const override;
  // "INST", "DRUM", else "-".
  bool kindText(qoStr& out) const override;
  bool programNumberText(qoStr& out) const override;  // "%03d"
  bool programMsbText(qoStr& out) const override;
  bool programLsbText(qoStr& out) const override;
  // keyCode with a fixed key; else the module's instrument map code of
  // the current program (0 without one or when not ready).
  int programCode() const override;
  // The module's percussion map code of the fixed key on the current
  // program, 130 when none; 0 when not ready.
  int keyCode() const override;
  // A drum code (130 and up) fixes the module's key of that code, a lower
  // one clears the fixed key; false when not ready.
  bool setKeyByCode(int code) override;
  bool fillInstChoice(qocInstChoice& choice) const override;

  // ---- Names and windows
  // "OFF" when not ready; else the program name, and " - " with keyName
  // when a key is fixed.
  bool displayName(qoStr& out) const override;
  // The fixed key's name in the current program, else its note text;
  // empty when not ready or without a fixed key.
  bool keyName(qoStr& out) const override;
  // "OFF" without a recorded slot; else its name, and " A", " B" ... when
  // its module has more than one port.
  bool moduleNameWithPort(qoStr& out) const override;
  bool openInstrumentWindow() override;
  bool openParamWindow() override;

  // ---- Notes
  // Note on (0x90 + channel, note 0..127, velocity 1..127) through the
  // channel, counted in its key state; false when muted or not ready.
  bool noteOn(int note, int velocity) override;
  bool noteOnVariation(int note, int velocity, int variation) override;
  // Note off (0x80 + channel, velocity 0..127); a muted setting still ends
  // its notes. False when not ready.
  bool noteOff(int note, int velocity) override;
  // A note off (velocity 0) for every key the channel holds, once per
  // press; false when not ready.
  bool releaseAll() override;
  // Hold (18), sostenuto (19) and freeze (21) set to 0 (and sent), then
  // each sent once more; false when not ready.
  bool releaseHeld() override;

  unsigned char enabled;       // 0 mutes the setting
  qocModuleInstRef moduleRef;  // module name, port and channel
  mdefProgram instrument;      // kind (mode), program, bank MSB and LSB
  int instrumentNumber;        // in the module's definition

private:
  // Found by activate; not owned. Only the slot is kept: its module,
  // port and channel are read through it at each use, because a slot
  // that reads a definition again replaces its module.
  muiSlotMidi* m_slot = nullptr;
  // The controller code each parameter kind is bound to (0: none), filled
  // while m_paramsBound.
  std::array<unsigned char, 41> m_paramCodes{};
  bool m_paramsBound = false;
  // A controller's message is filled, then sent; the keyboard (interface
  // thread) and MIDI input (its callback thread) send through the same
  // setting, so each fill-and-send holds this lock.
  qoLock m_sendLock;
  midiModule* module() const;
  midiModulePort* port() const;
  midiModuleChannel* channelObj() const;
  // The channel while ready; none otherwise. The ready flag is set only
  // by an activate that found the channel, so the flag alone is isReady.
  midiModuleChannel* readyChannel() const;
  // Drops the recorded slot and the bindings.
  void dropFound();
  bool currentProgram(mdefProgram& record) const;
  // The module's note for a drum code.
  int moduleKeyFor(int code) const;
};
