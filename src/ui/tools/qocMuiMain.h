#pragma once
// The application's side of the sound source and the sound side's
// installed host (muiMain): its start-up builds the sound side (module
// folder and rack with its definitions, MIDI port lists, the rack's audio
// device lists), loads the host's twelve shared pictures from the skin
// folder (empty until then) and applies the device settings at start-up.
// It is also the sound side the host refreshes and asks: the rack's
// workstation and module slots. One program-wide instance (createGlobal,
// instance()), installed as the host; interface thread only.

#include "muiMain.h"
#include "muiSoundSide.h"
#include "qoBitmap.h"
#include "qoStr.h"
#include "suModuleFolder.h"

class qoWin;
class qocGuiSkin;

class qocMuiMain : public muiMain, public muiSoundSide {
public:
  qocMuiMain();
  qocMuiMain(const qocMuiMain&) = delete;
  qocMuiMain& operator=(const qocMuiMain&) = delete;
  // Shuts the sound side down first.
  ~qocMuiMain() override;

  // Builds the sound side, in this order: the keyboard pictures of the
  // skin folder; the module folder below the user folder; the program-wide
  // skin (qocGuiSkin), loaded from the skin folder and completed from the
  // application's interface pictures; the MIDI output ports (the mapper
  // always among them) and the MIDI input ports, each detected at once; a
  // rack that reads its definitions, with its audio output and input
  // devices. The program's instance handle is kept (instanceHandle).
  // False only when an object cannot be allocated.
  bool startUp(intptr_t instanceHandle) override;
  // Deletes what startUp made (rack, port lists, skin) and uninstalls the
  // module folder; nothing when startUp has not run. True.
  bool shutDown() override;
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
  // owner (may be none): 3 when the user cancelled or a save failed, else
  // 0 (askSaveModifiedInstruments).
  virtual int settleSoundEdits(qoWin* owner);
  // The object stays the caller's (a test's controller); answers the one
  // set before. destroyGlobal deletes only what createGlobal made.
  static qocMuiMain* setInstance(qocMuiMain* controller);
  // ---- end of unsaved edits

  static qocMuiMain* instance();
  // Replaces an earlier instance and installs it as the sound side's host;
  // false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // ---- The host's overrides
  // The path service's sound folder.
  qoStr soundRootFolder() override;
  // The rack points the MIDI mapper at the device.
  bool setMapperDevice(qoStr deviceName) override;

  // ---- The sound side (the rack's workstation and module slots)
  bool refreshWorkstationWindows() override;
  // The modules keep no windows yet: true.
  bool refreshModuleWindows() override;
  // No instrument list window yet: true.
  bool setListWindowMode(int mode) override;
  bool refreshEditorWindows() override;
  int instrumentCount() override;
  suInstFile* instrumentAt(int index) override;
  // The documents keep no edits of their own yet: never modified.
  bool isModified(suInstFile* instrument) override;
  int kindOf(suInstFile* instrument) override;
  qoStr nameOf(suInstFile* instrument) override;
  int askYesNoCancel(qoWin* owner, qoStr question) override;
  // Nothing to save yet: false.
  bool saveInstrument(suInstFile* instrument) override;
  bool discardChanges(suInstFile* instrument) override;
  bool listModuleSlots(std::vector<suRackModuleSlot*>& slots) override;

  // The keyboard pictures are muiMain's (keyboard .. pedalMask): "kb.bmp"
  // the keys of one octave, "kb-on.bmp" pressed white keys with pressed
  // black keys below, the end pieces, "kb-chip.bmp" the sheet of small
  // controls, the pedal panel, its pressed pedals and its mask.

  qoStr skinFolder;              // the user's skin folder, set by startUp
  suModuleFolder moduleFolder;   // installed by startUp
  bool started = false;          // startUp ran and shutDown has not
};
