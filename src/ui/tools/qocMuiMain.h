#pragma once
// The application's side of the sound source: here only the keyboard
// pictures it holds for the on-screen keyboard. They stay empty until the
// pictures are loaded from the skin folder. One program-wide instance
// (createGlobal, instance()); interface thread only.

#include "qoBitmap.h"

class qocMuiMain {
public:
  qocMuiMain();
  qocMuiMain(const qocMuiMain&) = delete;
  qocMuiMain& operator=(const qocMuiMain&) = delete;
  virtual ~qocMuiMain();

  static qocMuiMain* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // The eight keyboard pictures, in this order.
  qoBitmap kbOctave;      // "kb.bmp": the white and black keys of one octave
  qoBitmap kbPressed;     // "kb-on.bmp": pressed white keys, pressed black keys below
  qoBitmap kbLeft;        // "kb-left.bmp": the left end piece
  qoBitmap kbRight;       // "kb-right.bmp": the right end piece
  qoBitmap kbChips;       // "kb-chip.bmp": the sheet of small controls
  qoBitmap kbPedals;      // "kb-ped.bmp": the pedal panel
  qoBitmap kbPedalsOn;    // "kb-ped-on.bmp": the pressed pedals
  qoBitmap kbPedalMask;   // "kb-ped-mask.bmp": the pedal mask
};
