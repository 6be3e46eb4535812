#pragma once
// The application's side of the sound source: its start-up builds the
// sound side (module folder and rack with its definitions, MIDI port lists,
// the rack's audio device lists), it holds the keyboard pictures for the
// on-screen keyboard (empty until start-up loads them from the skin
// folder) and applies the device settings at start-up. One program-wide
// instance (createGlobal, instance()); interface thread only.

#include "qoBitmap.h"
#include "qoStr.h"
#include "suModuleFolder.h"

class qoWin;
class qocGuiSkin;

class qocMuiMain {
public:
  qocMuiMain();
  qocMuiMain(const qocMuiMain&) = delete;
  qocMuiMain& operator=(const qocMuiMain&) = delete;
  // Shuts the sound side down first.
  virtual ~qocMuiMain();

  // Builds the sound side, in this order: the keyboard pictures of the
  // skin folder; the module folder below the user folder; the program-wide
  // skin (qocGuiSkin), loaded from the skin folder and completed from the
  // application's interface pictures; the MIDI output ports (the mapper
  // always among them) and the MIDI input ports, each detected at once; a
  // rack that reads its definitions, with its audio output and input
  // devices. argument is meant for the rack's own start-up, which needs
  // none yet. False only when an object cannot be allocated.
  virtual bool startUp(void* argument);
  // Deletes what startUp made (rack, port lists, skin) and uninstalls the
  // module folder; nothing when startUp has not run. True.
  virtual bool shutDown();
  // The skin's style slots that the application's interface pictures fill:
  // mixer slots 32..39, dark slots 41, 45, 46 and light slot 41. False
  // (nothing filled) without a skin or without the application's pictures.
  virtual bool fillSkinSlots(qocGuiSkin* skin);

  // The device settings: an empty MIDI MAPPER module name lets the user
  // choose one (chooseMapperModule); a stored name, "no device" too, shows
  // nothing. True.
  virtual bool applySoundSettings();
  // Without MIDI output devices (the mapper port is none) the MIDI MAPPER
  // module name becomes "no device" and the no-MIDI notice is shown without
  // an owner: false. With devices the MIDI MAPPER dialog asks for the
  // device; OK stores its name and the rack points the mapper at it:
  // true; Cancel leaves the name empty: false. Without port lists the
  // devices are detected here.
  virtual bool chooseMapperModule();

  // ---- Unsaved edits of the sound editors
  // Lets the open sound editors settle their unsaved edits, asking over
  // owner (may be none): 3 when the user cancelled, else 0. No sound editor
  // keeps edits of its own yet, so nothing is asked: 0.
  virtual int settleSoundEdits(qoWin* owner);
  // The object stays the caller's (a test's controller); answers the one
  // set before. destroyGlobal deletes only what createGlobal made.
  static qocMuiMain* setInstance(qocMuiMain* controller);
  // ---- end of unsaved edits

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

  qoStr skinFolder;              // the user's skin folder, set by startUp
  suModuleFolder moduleFolder;   // installed by startUp
  bool started = false;          // startUp ran and shutDown has not
};
