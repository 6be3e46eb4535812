#pragma once
// The part sound setting of the built-in sound source (kind 2).

#include "qocPartSound.h"

class qocPartSoundSu : public qocPartSound {
public:
  qocPartSoundSu();
  ~qocPartSoundSu() override;
  qocPartSound* clone() const override;
};
