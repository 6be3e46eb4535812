#pragma once
// The part sound setting of an external MIDI sound module (kind 1): the
// notes go to the module, port and channel that moduleRef names.

#include <array>

#include "mdefProgram.h"
#include "qocModuleInstRef.h"
#include "qocPartSound.h"

class midiCtrlSlot;
class midiModuleChannel;

class qocPartSoundMidi : public qocPartSound {
public:
  qocPartSoundMidi();
  ~qocPartSoundMidi() override;
  // The base assign, then moduleRef and the instrument; a MIDI other is
  // required for those. True.
  bool assign(const qocPartSound& other) override;
  qocPartSound* clone() const override;
  // moduleRef names a module.
  bool isAssigned() const override;
  // Binds to its module: ready when the sound rack has a module of its
  // name (true); false otherwise. When the module has the port and channel
  // that moduleRef names, every sound parameter kind is bound to that
  // channel's standard controller (kinds 1-22 to controller kind + 3,
  // 25-40 to kind + 2; 23 and 24 to none).
  bool activate() override;
  // Nothing to drop while not ready (false); else the ready flag is
  // cleared and the parameters unbound, true.
  bool deactivate() override;
  // A setting on that module releases it and forgets it (name emptied,
  // port 0, instrument number 0); true.
  bool moduleRemoved(qoStr moduleName) override;
  bool usesModule(qoStr moduleName) const override;
  bool setEnabled(bool on, bool silence) override;
  bool isEnabled() const override;
  // isReady: a ready MIDI setting needs its channel set up.
  bool isMidiReady() const override;
  // The instrument's kind, bank and program values (the name is kept);
  // true.
  virtual bool setInstrumentValues(const mdefProgram& values);
  // The instrument's number in its module's definition; true.
  virtual bool setInstrumentNumber(int number);
  // The kind, bank and program values equal those given.
  virtual bool instrumentEquals(const mdefProgram& values) const;

  // ---- Playback
  // The slot activate found; none while not ready.
  muiSlotMidi* moduleSlot() const override;
  bool moduleInstRef(qoStr* moduleName, int* port, int* channel) const override;
  // Note on (status 0x90 + channel, note 0..127, velocity 1..127) through
  // the module's port; false when muted, not ready or nothing was sent.
  bool noteOn(int note, int velocity) override;
  bool noteOnVariation(int note, int velocity, int variation) override;
  // Note off (0x80 + channel, velocity 0..127); a muted setting still ends
  // its notes. False when not ready or nothing was sent.
  bool noteOff(int note, int velocity) override;
  // A note off (velocity 0) for every key held down, once per press; the
  // keys are then up. False when not ready.
  bool releaseAll() override;
  // Hold (18), sostenuto (19) and freeze (21) set to 0 (and sent), then
  // each sent once more; false when not ready.
  bool releaseHeld() override;
  // Sound parameters, through the channel's controller bound to the kind;
  // a kind without a bound controller (or a setting not ready) answers
  // false or 0.
  bool hasParam(int kind) const override;
  int paramDefault(int kind) const override;
  int paramMin(int kind) const override;
  int paramMax(int kind) const override;
  int paramOffset(int kind) const override;
  int paramValue(int kind) const override;
  // Stored clamped to the controller's range, then sendParam's answer.
  bool setParamValue(int kind, int value) override;
  // The controller bound to the kind; none outside 0..40 or unbound.
  virtual midiCtrlSlot* paramEntry(int kind) const;
  // The kind takes the channel's controller of that code (none for a code
  // outside 1..56); false for a kind outside 0..40 or without a channel.
  virtual bool bindParam(int kind, int code);
  // The kind's controller sends its current value; false without one.
  virtual bool sendParam(int kind);
  // ---- end of playback

  unsigned char enabled;  // 0 mutes the setting
  qocModuleInstRef moduleRef;  // module name, port and channel
  mdefProgram instrument;      // kind (mode), program, bank MSB and LSB
  int instrumentNumber;        // in the module's definition

private:
  muiSlotMidi* m_slot = nullptr;  // found by activate; not owned
  // The controller code each parameter kind is bound to (0: none). Codes,
  // not the controllers themselves: the channel is looked up at each use,
  // so a port the module drops leaves nothing dangling here.
  std::array<unsigned char, 41> m_paramCodes{};
  midiModuleChannel* moduleChannel() const;
  // How often each key was pressed and not yet released.
  unsigned char m_held[128] = {};
  bool sendNote(int status, int note, int velocity);
};
