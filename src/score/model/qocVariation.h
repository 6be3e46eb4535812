#pragma once
// One variation of a normal part: the notes that match it (by the name the
// notation uses, by note head or by decoration) play with another sound or
// another variation of the part's sound. The part owns its variations in a
// qocVariationList.

#include "qoStr.h"
#include "qocLevelMeter.h"
#include "qocPartSoundRef.h"

class qocVariation {
public:
  // The reset values, no sound.
  qocVariation();
  qocVariation(const qocVariation&) = delete;
  qocVariation& operator=(const qocVariation&) = delete;

  virtual ~qocVariation();
  // Enabled, empty names, no conditions, index 0; the sound stays. True.
  virtual bool reset();
  // Every field but the level meter, the sound through its own copy. True.
  virtual bool copyFrom(const qocVariation& other);
  // None when it cannot be allocated.
  virtual qocVariation* clone() const;
  // A sound is set and a condition (name, note head or decoration) too.
  virtual bool isLinked() const;
  // Stores the name, then resolve.
  virtual bool setSoundVariation(qoStr name);
  virtual qoStr soundVariationName() const;
  // The name, "normal" when it is empty.
  virtual qoStr shownSoundVariation() const;
  virtual int soundVariationIndexOf() const;
  // The index of the name (else of "normal") in the active setting's
  // instrument; index 0 and false when neither or no setting.
  virtual bool resolve();
  // As resolve, but a name that is not found becomes "normal".
  virtual bool resolveOrReset();
  virtual bool refresh();
  // Forward to the active setting (false without one); a note-on lifts
  // the level meter.
  virtual bool noteOn(int note, int velocity, int variation);
  virtual bool noteOff(int note, int velocity);
  virtual bool noteOnEx(int time, int a, int note, int velocity, int variation);
  virtual bool noteOffEx(int time, int a, int note, int velocity);

  unsigned char enabled;
  qocPartSoundRef sound;
  qoStr partVariation;  // the name the part's notation uses for it
  int noteHead;         // 0 none, 2 black head, 3 cross head
  int decoration;       // 0 none, 1 accent, 2 open
  int linkC;            // copied with the variation
  qoStr soundVariation;  // variation of the sound; empty means "normal"
  int soundVariationIndex;
  qocLevelMeter level;
};
