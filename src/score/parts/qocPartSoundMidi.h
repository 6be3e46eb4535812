#pragma once
// The part sound setting of an external MIDI sound module (kind 1): the
// notes go to the module, port and channel that moduleRef names.

#include "qocModuleInstRef.h"
#include "qocPartSound.h"

class qocPartSoundMidi : public qocPartSound {
public:
  qocPartSoundMidi();
  ~qocPartSoundMidi() override;
  // The base assign, then moduleRef; a MIDI other is required for the
  // reference. True.
  bool assign(const qocPartSound& other) override;
  qocPartSound* clone() const override;
  // moduleRef names a module.
  bool isAssigned() const override;
  // Nothing to drop while not ready (false); else the ready flag is
  // cleared, true.
  bool deactivate() override;
  // A setting on that module forgets it (name emptied, port 0); true.
  bool moduleRemoved(qoStr moduleName) override;
  bool usesModule(qoStr moduleName) const override;
  bool setEnabled(bool on, bool silence) override;
  bool isEnabled() const override;
  // isReady: a ready MIDI setting needs its channel set up.
  bool isMidiReady() const override;

  unsigned char enabled;  // 0 mutes the setting
  qocModuleInstRef moduleRef;
};
