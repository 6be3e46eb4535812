#pragma once
// One drum of a drum part: how its notes are written (a fixed staff row
// and head shape, stem direction, ornament), which sound plays it and
// which incoming MIDI note selects it.

#include "qoStr.h"
#include "qocLevelMeter.h"
#include "qocOptNote.h"
#include "qocPartSoundRef.h"

class qocDrumKitEntry;
class qocPartSound;

class qocDrumDef {
public:
  // Flag A and B 1, row 0, cross head, stem up, no ornament (head side),
  // no sound, no variation, no received note.
  qocDrumDef();
  // The defaults, then the entry's name and drum values, and as received
  // note the drum key of the entry's sound code (60 for a code that is no
  // drum key). Flag B, instrument code and variation name keep their
  // defaults.
  explicit qocDrumDef(const qocDrumKitEntry& entry);
  qocDrumDef(const qocDrumDef&) = delete;
  qocDrumDef& operator=(const qocDrumDef&) = delete;

  virtual ~qocDrumDef();
  // The drum values, flags, instrument code and variation index to their
  // defaults and the name emptied; sound, variation name and received
  // note stay. True.
  virtual bool reset();
  // Every value of other, then its sound reference. True.
  virtual bool copyFrom(const qocDrumDef& other);
  // As copyFrom, but keeps this drum's flag A and sound reference. True.
  virtual bool copySettings(const qocDrumDef& other);
  // None when it cannot be allocated.
  virtual qocDrumDef* clone() const;
  // The active setting's fixed key; 69 without one.
  virtual int soundNote() const;
  // Stores the name, then resolveVariation; answers its result.
  virtual bool setVariationName(qoStr name);
  virtual qoStr variationName() const;
  // The stored name, "normal" when it is empty.
  virtual qoStr effectiveVariationName() const;
  virtual int variationIndex() const;
  // The index of the stored variation name (else of "normal") in the active
  // setting's instrument; index 0 and false when neither is found or there
  // is no active setting.
  virtual bool resolveVariation();
  virtual bool refresh();
  // The active setting plays its fixed key (69 without one) now, and the
  // level meter follows; false without an active setting.
  virtual bool playOn(int velocity, int variation);
  virtual bool playOff(int velocity);
  // The same at a time: the setting's timed note-on with (a, b, key, c, d)
  // and note-off with (a, b, key, c).
  virtual bool playOnAt(int a, int b, int c, int d);
  virtual bool playOffAt(int a, int b, int c);
  // From a part settings record's kit entry: name, drum values, flag B,
  // the sound code as instrument code, variation name, received note.
  // True.
  virtual bool applyKitEntry(const qocDrumKitEntry& entry);

  unsigned char flagA;
  qocPartSoundRef sound;  // the drum's sound for each sound kind
  qoStr name;             // a drum added from the panel is "New Drum"
  int row;                // staff row of the drum's notes
  int head;               // 2 black, 3 cross (the note's head codes)
  int direction;          // stem: 1 down, any other value up
  int ornament;           // 0 none, 1 accent, 2 open
  int ornamentSide;       // 1 head side, 2 flag side
  int instrumentCode;     // of the active sound, as part presets keep it
  qoStr variationNameValue;  // built-in instrument variation; empty "normal"
  unsigned char flagB;    // 0 for a drum added from the panel
  qocOptNote receivedNote;   // incoming notes with this number select the drum
  int variationIndexValue;   // set by resolveVariation
  qocLevelMeter meter;
};
