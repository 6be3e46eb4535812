#pragma once
// The part sound setting of the built-in sound source (kind 2).

#include "qocPartSound.h"

class qocPartSoundSu : public qocPartSound {
public:
  qocPartSoundSu();
  ~qocPartSoundSu() override;
  // The base assign, then the selection and the instrument value of a
  // built-in other. True.
  bool assign(const qocPartSound& other) override;
  qocPartSound* clone() const override;
  // Binds to its instrument of the built-in source: ready; true.
  bool activate() override;
  // Nothing to drop while not ready (false); else not ready, true.
  bool deactivate() override;
  // The instrument's switch; the setting keeps it until built-in
  // instruments exist. True.
  bool setEnabled(bool on, bool silence) override;
  bool isEnabled() const override;
  // The built-in instrument chosen by its number; true.
  virtual bool setBuiltinSelection(int number);
  // The value handed to the setting's instrument; true.
  virtual bool setInstrumentValue(int value);

  // ---- Playback: timed messages to the rack's workstation (none: false)
  // False while not ready. The variation travels as the note's flags.
  bool postNoteOn(int time, int voice, int note, int velocity, int variation) override;
  bool postNoteOff(int time, int voice, int note, int velocity) override;
  bool postParam(int time, int kind, int value) override;
  // ---- end of playback

  int builtinSelection;
  int instrumentValue;
  unsigned char enabled = 1;  // 0 mutes the setting
};
