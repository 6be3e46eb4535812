#pragma once
// The part sound setting of an external MIDI sound module (kind 1): the
// notes go to the module, port and channel that moduleRef names.

#include "mdefProgram.h"
#include "qocModuleInstRef.h"
#include "qocPartSound.h"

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
  // name (true); false otherwise.
  bool activate() override;
  // Nothing to drop while not ready (false); else the ready flag is
  // cleared, true.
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

  unsigned char enabled;  // 0 mutes the setting
  qocModuleInstRef moduleRef;  // module name, port and channel
  mdefProgram instrument;      // kind (mode), program, bank MSB and LSB
  int instrumentNumber;        // in the module's definition
};
