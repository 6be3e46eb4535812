#pragma once
// The factory instruments of the built-in sound source: one instrument for
// each of the 16 General-MIDI families and one drum kit, filed in the space
// "Factory" of the System Preset folder. Every program code 1..128 plays
// the instrument of its family (eight programs to a family); code 129, the
// kit as a whole, plays the drum kit. The build's generator writes the set
// under these names and the workstation loads a member by them when a part
// first uses it. A table: any thread.

#include "qoStr.h"

class suFactorySet {
public:
  static constexpr int familyCount = 16;
  // The families, then the drum kit.
  static constexpr int instrumentCount = familyCount + 1;
  static constexpr int drumIndex = familyCount;
  // The drum kit's instrument code (the kit as a whole).
  static constexpr int drumCode = 129;

  // "Factory": the space below the System Preset folder.
  static const char* space();
  // The member 0 .. 16 that plays an instrument code: 1..128 their family
  // ((code - 1) / 8), 129 the drum kit; -1 for any other code.
  static int indexOf(int code);
  // The member's file title ("Piano-0001-0001"); null outside 0 .. 16.
  static const char* title(int index);
  // The code its header carries: the family's first program, 129 for the
  // kit; 0 outside.
  static int headerCode(int index);
  // The member's instrument file below a System Preset folder:
  // folder + "\Factory\" + title + ".vqsinst"; empty when the folder is
  // empty or the code has no member.
  static qoStr pathFor(const qoStr& systemPresetFolder, int code);
};
