#pragma once
// The detached description of a part (names, staff, clef, transposition,
// instrument code, lyrics, and the drum kit of a drum part or the
// variations of a normal part): what presets hold, what the add-part
// dialog edits and what the score makes a new part from.

#include "qoStr.h"
#include "qocDrumKit.h"
#include "qocVariationSettingsList.h"

class qocPartSettings {
public:
  // Empty texts, kit and variations, then reset.
  qocPartSettings();
  qocPartSettings(const qocPartSettings&) = delete;
  qocPartSettings& operator=(const qocPartSettings&) = delete;

  virtual ~qocPartSettings();
  // Every field to its default, the kit and the variations emptied; the
  // three texts stay. True.
  virtual bool reset();
  // The texts, every field, then the kit and the variations. True.
  virtual bool copyFrom(const qocPartSettings& other);
  // Stores the staff kind and sets the staff geometry: 2 five lines, 3 one
  // line, 4 the fourth kind; 1 and every other value give no staff at all
  // (unlike a part, which keeps its geometry for an unknown kind). True.
  virtual bool setStaffKind(int kind);
  // Kind 3.
  virtual bool isDrum() const;

  qoStr presetName;  // file title of the preset file; not reset
  qoStr name;
  qoStr shortName;
  int kind;       // 2 normal, 3 drum; 0 not set
  int staffKind;  // 1..4
  int clefCode;   // 1 "clef.g" ... 8 "clef.f.d"; 1 by default (a new part has 0)
  int clefPosition;  // row of the starting clef
  int transposition;  // semitones (normal parts)
  int chordOctave;    // (normal parts)
  int instrumentCode;
  int ledgerAbove;
  int ledgerBelow;
  int showLyrics;
  int lyricLineCount;
  int ownDynamics;
  qocDrumKit drumKit;                  // drums of a drum part
  qocVariationSettingsList variations;  // variations of a normal part
  int staffFlag;  // staff geometry as setStaffKind gives it
  int linesAbove;
  int linesBelow;
  int extentAbove;
  int extentBelow;
};
