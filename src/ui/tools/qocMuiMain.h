#pragma once
// The application's side of the sound source and the sound side's
// installed host (muiMain): its start-up builds the sound side (module
// folder and rack with its definitions, MIDI port lists, the rack's audio
// device lists), loads the host's twelve shared pictures (the table mark
// and the LED pair from the interface images, the nine keyboard pictures
// from the skin folder; empty until then) and becomes the score's sound
// side; it copies the sound settings in and out, passes each output block
// to the playback controller's audio target and then the workstation and
// each captured block to the workstation, and answers the sound side's
// requests to the score, playback and main window.
// It is also the sound side the host refreshes and asks: the rack's
// workstation and module slots. One program-wide instance (createGlobal,
// instance()), installed as the host; interface thread only, but for the
// audio blocks (device threads).

#include <vector>

#include "muiMain.h"
#include "muiSoundSide.h"
#include "qoBitmap.h"
#include "qoStr.h"
#include "qocScoreSound.h"
#include "suModuleFolder.h"

class qoWin;
class qocGuiSkin;

class qocMuiMain : public muiMain, public muiSoundSide, public qocScoreSound {
public:
  qocMuiMain();
  qocMuiMain(const qocMuiMain&) = delete;
  qocMuiMain& operator=(const qocMuiMain&) = delete;
  // Shuts the sound side down first.
  ~qocMuiMain() override;

  // Builds the sound side, in this order: the three rack panel pictures
  // of the interface-image folder and the nine keyboard pictures of the
  // skin folder (a missing one stays empty, logged "not found"); the
  // module folder below the user folder; the program-wide skin
  // (qocGuiSkin), loaded from the skin folder and completed from the
  // application's interface pictures; the MIDI output ports (the mapper
  // always among them) and the MIDI input ports, each detected at once; a
  // rack that loads its slot pictures and reads its definitions, with its
  // audio output and input device lists. The program's instance handle is
  // kept (instanceHandle); the controller becomes the score's sound side
  // (qocScoreSound). A second call while started does nothing. False only
  // when an object cannot be allocated.
  bool startUp(intptr_t instanceHandle) override;
  // The rack's audio devices close, then the rack, the MIDI input and
  // output port lists and the skin are deleted (their pointers cleared),
  // the module folder is uninstalled and the score's sound side given
  // back; nothing when startUp has not run, so a second call is harmless.
  // True.
  bool shutDown() override;
  // The skin's style slots that the application's interface pictures fill:
  // mixer slots 32..39, dark slots 41, 45, 46 and light slot 41. False
  // (nothing filled) without a skin or without the application's pictures.
  virtual bool fillSkinSlots(qocGuiSkin* skin);

  // The sound settings into the rack and the workstation, each step
  // marked by a trace point ("qocMuiMain" 590 .. 635): the redraw timing
  // becomes the workstation's setting record, the rights and contact texts
  // its instrument texts, the sound state name the rack's environment
  // name; an empty MIDI MAPPER module name lets the user choose one
  // (chooseMapperModule) and a stored one, other than "no device", points
  // the rack's mapper at it; the recording limit and the wave display flag
  // go to the workstation. True (without settings nothing is copied).
  virtual bool applySoundSettings();
  bool applyDeviceSettings() override;
  // The rack's environment name back into the settings' sound state name
  // and the workstation's settings record into the settings' workstation
  // state (suWsSettingsWriter). False when the record could not be
  // written (the state is then empty) or there are no settings.
  virtual bool saveSoundSettings();
  // Without MIDI output devices (the mapper port is none) the MIDI MAPPER
  // module name becomes "no device" and the no-MIDI notice is shown without
  // an owner: false. With devices the MIDI MAPPER dialog asks for the
  // device over the main window; OK stores its name and the rack points the
  // mapper at it: true; Cancel leaves the name empty: false. Without port
  // lists the devices are detected here. Trace points 559 .. 583.
  virtual bool chooseMapperModule();

  // ---- Settings the sound side asks for
  // 101.
  virtual int hostVersion() const;
  // Key 1: the settings' FFT bit count; 0 for any other key or without
  // settings.
  int settingValue(int key) override;
  // qoWin::mainWindow().
  qoWin* mainWindow() override;

  // ---- The sound side's requests to the score, playback and main window
  // The score's temperament to the rack: its reference pitch and the
  // twelve offsets in cents / 100. True (nothing without score or rack).
  bool applyTemperament() override;
  // The main window's status text, through the playback host the
  // application installs. True.
  bool showStatusText(qoStr text) override;
  // The sound changed: the parts are asked again before the next
  // performance (the playback controller's setup mode 1). True.
  bool onRackChanged() override;
  // The rack's marked module slots; 0 without a rack.
  int countMarkedModules() override;

  // ---- The audio blocks (device threads)
  // One output block: unless the playback controller's audio target is
  // held it answers the block's start and moves on by frames, dispatching
  // the events due; then the workstation renders the block at that
  // position (0 while held, or without a controller). Wave-output thread.
  virtual bool renderBlock(void* buffer, int frames, int typeCode);
  bool renderAudioBlock(void* buffer, int frames, int typeCode) override;
  // After each rendered block: nothing. True.
  bool onRenderPhase(int phase) override;
  // One captured block, scaled by the workstation's input gain (integer
  // codes clipped to full scale) into a copy the workstation captures; the
  // device's buffer stays as it was. Wave-input thread.
  virtual bool captureBlock(const void* buffer, int frames, double rate, int typeCode);
  bool captureAudioBlock(const void* buffer, int frames, double rate, int typeCode,
                         int position) override;

  // ---- The score's sound side (installed by startUp)
  // The workstation's participants reset (the built-in source stops what
  // it plays), then the sound side installed before is told too.
  bool stopSound() override;
  // What the built-in source keeps per part and per document: nothing yet
  // beyond what the sound side installed before keeps. True.
  bool dropPartState() override;
  bool releaseDocumentData() override;
  // The playback requests go to the sound side installed before (the
  // application's); true without one.
  bool stopPlayback() override;
  bool releasePerformance(qocScore* score) override;
  bool refreshSoundPanels() override;
  // The application forgets its own sound side before it goes: calls no
  // longer reach it.
  void forgetScoreSound(qocScoreSound* sound);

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
  // The score's sound side installed before startUp (the application's),
  // told after this one; not owned.
  qocScoreSound* scoreSoundBefore = nullptr;

private:
  // The scaled copy of a captured block (wave-input thread).
  std::vector<unsigned char> m_captureCopy;
};
