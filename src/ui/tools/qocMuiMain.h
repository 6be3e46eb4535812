#pragma once
// The application's side of the sound source: the keyboard pictures it
// holds for the on-screen keyboard (empty until loaded from the skin
// folder), the MIDI output devices and the device settings it applies at
// start-up. One program-wide instance (createGlobal, instance()); interface
// thread only.

#include "qoBitmap.h"
#include "suDeviceList.h"

class qocMuiMain {
public:
  qocMuiMain();
  qocMuiMain(const qocMuiMain&) = delete;
  qocMuiMain& operator=(const qocMuiMain&) = delete;
  virtual ~qocMuiMain();

  // The device settings: an empty MIDI MAPPER module name lets the user
  // choose one (chooseMapperModule); a stored name, "no device" too, shows
  // nothing. True.
  virtual bool applySoundSettings();
  // Without MIDI outputs the MIDI MAPPER module name becomes "no device" and
  // the no-MIDI notice is shown without an owner: false. With outputs the
  // mapper chooser would run; it is not built yet, so the name stays empty:
  // false.
  virtual bool chooseMapperModule();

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

  // The system's MIDI outputs, asked again by chooseMapperModule.
  suDeviceList midiOutputs{suDeviceList::kMidiOut};
};
