#pragma once
// The drawn piano keyboard bound to one part sound setting: a clicked key
// plays on the setting and the switch button works its hold pedal (sound
// parameter kind 18), toggling between the pedal's minimum and maximum.
// While no setting is bound every hook answers what the plain keyboard
// does (nothing, false or 0). The setting is not owned: whoever binds it
// unbinds it before the setting goes away.

#include "suGuiwKeyboard.h"

class qocPartSound;

class qocPartSoundKeyboard : public suGuiwKeyboard {
public:
  // The sound parameter kind of the hold pedal.
  static constexpr int kHoldKind = 18;

  qocPartSoundKeyboard();
  ~qocPartSoundKeyboard() override;

  // The keyboard's unbinding, then no setting.
  bool unbind() override;
  int switchNumber() override;
  bool keyOn(int key, int velocity) override;
  bool keyOff(int key, int velocity) override;
  int variationCount() override;
  int switchOffValue(int kind) override;
  int switchOnValue(int kind) override;
  int switchDefaultValue(int kind) override;
  bool setSwitch(int kind, int value) override;
  int switchValue(int kind) override;

  // Another setting (null included) first unbinds the one bound; the same
  // one changes nothing. True.
  virtual bool setSetting(qocPartSound* other);

  qocPartSound* setting;  // not owned; null while unbound
};
