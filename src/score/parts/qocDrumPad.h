#pragma once
// One pad of the drum pad grid: the drum it shows (not owned, may be none)
// and where it is drawn. Clicking a pad previews its drum's sound.

#include "qoRect.h"
#include "qoStr.h"

class qocDrumDef;
class qocPartSound;

class qocDrumPad {
public:
  // No drum, empty rectangle, state 0.
  qocDrumPad();
  qocDrumPad(const qocDrumPad&) = delete;
  qocDrumPad& operator=(const qocDrumPad&) = delete;

  virtual ~qocDrumPad();
  // No drum, state 0. True.
  virtual bool reset();
  // The drum's name; empty without a drum.
  virtual qoStr name() const;
  // The drum's active sound setting; none without a drum.
  virtual qocPartSound* activeSound() const;
  // The drum's received note number; 60 without a drum.
  virtual int receivedNote() const;
  // The drum plays with its own variation index; false without a drum.
  virtual bool playOn(int velocity);
  virtual bool playOff(int velocity);

  qocDrumDef* drum;  // not owned
  qoRect rect;
  int state;
};
