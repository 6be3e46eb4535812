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

class suGuiwWsWindows;
class midiMsgBlock;
class qoWin;
class qocGuiSkin;
class qocMuiMainWindow;
class qocPartSound;
class qocPartSoundSu;
class muiSlotMidi;
class muiNameIdList;

class qocMuiMain : public muiMain, public muiSoundSide, public qocScoreSound {
public:
  qocMuiMain();
  qocMuiMain(const qocMuiMain&) = delete;
  qocMuiMain& operator=(const qocMuiMain&) = delete;
  // Shuts the sound side down first.
  ~qocMuiMain() override;

  // Builds the sound side, in this order: the three rack panel pictures
  // of the interface-image folder and the eleven keyboard pictures of the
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
  // go to the workstation; last the workstation loads its saved state
  // (suWs::loadState). True (without settings nothing is copied; a damaged
  // state is logged and loads what it can).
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
  // 0.0 for every key.
  virtual double settingReal(int key);
  double zeroValue(int value) override;
  // qoWin::mainWindow().
  qoWin* mainWindow() override;
  // 101, the program's icon, which the sound windows and editors take.
  int iconResourceId() override;
  // The score document is marked modified through the application, which
  // retitles the window when the flag changes (without one, the score's
  // flag only). True.
  bool markModified() override;
  // The path service's sound folder (kind 30) into path; false (path
  // emptied) without a path service.
  virtual bool folderPath(qoStr& path);

  // ---- The settings panels' requests
  // The score document is marked modified (markModified). True.
  virtual bool setScoreModified();
  // WM_COMMAND 4003 to the main window: the instrument settings changed;
  // false without a main window.
  virtual bool notifySettingsChanged();
  // The score is laid out again and the main window redrawn; false without
  // a main window.
  virtual bool relayoutScore();
  // The main window's tools play with the setting; false without a main
  // window.
  virtual bool setCurrentSetting(qocPartSound* setting);
  // What shows or plays the setting lets it go before it is deleted; false
  // without a main window.
  virtual bool closeSettingViews(qocPartSound* setting);
  // The views of modules and channels refresh; false without a main window.
  virtual bool refreshSoundViews();

  // ---- Requests to the main window (through qocMuiMainWindow, which the
  // main window installs). Without it nothing happens: the answers are
  // those of the table below (false where the target is missing).
  // The text in the main window's status line. True.
  virtual bool forwardText(qoStr text);
  // The main window's full refresh. True.
  virtual bool refreshMainWindow();
  // The keyboard pane redraws; false without a main window.
  virtual bool refreshKeyboard();
  // The main window's keyboard pane; none without a main window.
  virtual qoWin* keyboardPanel();
  virtual int keyboardState();
  // The main window's keyboard, the chord-name dialog's keyboard and the
  // MIDI-in note entry take the part (the preview setting among them);
  // false when the main keyboard refuses it or without a main window.
  virtual bool setKeyboardTarget(qocPartSound* part);
  // The built-in source's setting the keyboards preview sounds with: it
  // plays through the rack's workstation once a keyboard opens it. Exists
  // while the sound side is started; none otherwise.
  virtual qocPartSound* previewSetting();
  // The setting is this controller's preview setting (compared by
  // identity); false for none.
  virtual bool isPreviewSetting(const qocPartSound* setting) const;
  // False without a main window.
  virtual bool isSoundPanelBusy();
  virtual int soundPanelValue();
  // Each true.
  virtual bool refreshPanels();
  bool refreshSoundPanel() override;
  // The score's built-in part sound settings learn that the instrument's
  // variations changed, then the main window refreshes. True.
  bool instrumentChanged(suInstFile* instrument) override;
  // ---- Score views
  // relayoutScore, then refreshMainWindow. True.
  bool refreshScoreViews() override;
  // ---- end of score views
  // postCommandToMain.
  bool postMainCommand(intptr_t value) override;
  // ---- The instrument panel and the part views
  // The main window's instrument panel re-reads the workstation's loaded
  // instruments and redraws; called off the panel's thread (a release the
  // output thread drains) it posts the request to the panel instead. True.
  bool instrumentsChanged() override;
  // The panel selects and plays the document (selectAndUse), then redraws.
  // True (nothing without a main window or panel).
  bool showInstrument(suInstFile* document) override;
  // The score's built-in setting whose player this is comes into view in
  // the main window's setting list; the workstation's own players and the
  // preview setting belong to no row: nothing. True.
  bool showPart(suVqsInst* player) override;
  // The instrument-editor set closes the document's editor
  // (closeBySubject); false when none is open.
  bool closeInstrumentEditor(suInstFile* document) override;
  // ---- end of the instrument panel and the part views
  virtual bool notifyPanelValue(int value);
  virtual bool setSoundPanelFlag(bool flag);
  virtual bool resetSoundPanel();
  virtual bool redrawMixer();
  // Main window operation 10 (the mixer). True.
  virtual bool openMixer();
  // The rack's module with that id (muiSlotMidi::index) goes to the
  // main window's module panel. True (nothing for an unknown id).
  virtual bool showModuleInPanel(int id);
  // As showModuleInPanel, but false when no module has that id or there is
  // no main window.
  virtual bool selectModule(int id);
  // The sound windows 1 and 2 refresh when shown; false without a main
  // window.
  virtual bool refreshSoundWindow();
  bool refreshSoundWindow2() override;
  // Meter pairs of the two meter panels; then the sound panel refreshes.
  // True.
  virtual bool setMeterValue(int a, int b);
  virtual bool setMeterValue2(int a, int b);
  // Redraw requests of the sound side. True.
  virtual bool redrawAll();
  virtual bool redrawAll2();
  virtual bool redrawAll3();
  // The part display refreshes; the main window's answer, false without
  // one.
  virtual bool refreshPartList();
  // The tempo is read again and redrawn. True.
  virtual bool refreshTempoWindows();
  virtual bool refreshAllViews();
  // The tempo the main window shows; 0 without one.
  virtual double currentTempoValue();
  // Posts WM_COMMAND 4003 (the play data changed) with value as lParam
  // to the main window; false without one or when the post fails.
  virtual bool postCommandToMain(intptr_t value);
  // True; false.
  virtual bool hostFlag();
  virtual bool hostFlag2();
  // Drops onto the sound windows are taken. True.
  virtual bool acceptsDrop();

  // ---- The sound side's requests to the score, playback and main window
  // The score's temperament to the rack: its reference pitch and the
  // twelve offsets in cents / 100. True (nothing without score or rack).
  bool applyTemperament() override;
  // The main window's status text, through the playback host the
  // application installs. True.
  bool showStatusText(qoStr text) override;
  // The sound changed: the parts are asked again before the next
  // performance (the playback controller's setup mode 1), the main
  // window's switches follow and the switch strip redraws. True.
  bool onRackChanged() override;
  // The score's temperament: reference pitch and the twelve offsets in
  // cents (not divided). False without a score (target untouched).
  virtual bool readTemperament(double& referenceHz, double cents[12]);
  // The module is gone: its name leaves the main window's lists and every
  // MIDI setting of the score that plays on it; the rack then has no
  // current module. False without a module.
  virtual bool moduleRemoved(muiSlotMidi* module);
  // The rack's notice that it removes a module slot: moduleRemoved.
  bool onModuleSlotRemoved(muiSlotMidi* slot) override;
  // In clock mode 1 the event goes to the rack's live output, which takes
  // it; otherwise it is only released. The caller gives the event up
  // either way. True.
  virtual bool playChannelEvent(midiMsgBlock* event, bool on);
  // Every MIDI setting of the score on the module with that id takes the
  // module's name and the instrument number value; the score then updates
  // its parts. False when no module has that id.
  virtual bool applyModuleToParts(int id, int value);
  // The workstation's preview instruments and every built-in setting of
  // the score take the value; then WM_COMMAND 4003 (0) goes to the main
  // window: the answer of that post.
  virtual bool broadcastInstrumentValue(int value);
  // The titles of the workstation's sound windows follow their
  // instruments. True.
  virtual bool renameSoundWindows();
  // The rack's current module opens its editor and main switch 10 goes
  // on; without a current module switch 10 goes off and "音源を選択してから
  // 操作を行ってください。" is shown over the main window. True.
  virtual bool openModuleEditor();
  bool openCurrentModuleEditor() override;
  // Empties the rack's module list; false without a rack.
  virtual bool clearRackModules();
  // The rack's modules with a driver; 0 without a rack.
  virtual int moduleCount();
  // The module slot operations of the rack's editor window set; the rack
  // keeps no such set yet: false for each.
  virtual bool hasModuleSlot(int id);
  virtual bool addModuleSlot(int id);
  virtual bool removeModuleSlot(int id);
  virtual bool toggleModuleSlot(int id);
  // The rack's module whose index is id; none without a rack or module.
  static muiSlotMidi* rackModuleById(int id);
  // Sound mode 1: the rack's MIDI outputs (one entry per port of every
  // module slot, with "OFF" first when withOff); any other mode, or no
  // rack: the list emptied. True.
  static bool fillModuleEntries(muiNameIdList& list, bool withOff);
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
  // The install side's sound folder ("\system\vqs" below the install
  // folder), where the factory instruments are installed.
  qoStr factoryRootFolder() override;
  // The rack points the MIDI mapper at the device.
  bool setMapperDevice(qoStr deviceName) override;

  // ---- The sound side (the rack's workstation and module slots)
  bool refreshWorkstationWindows() override;
  // The modules keep no windows yet: true.
  bool refreshModuleWindows() override;
  // No instrument list window yet: true.
  bool setListWindowMode(int mode) override;
  bool refreshEditorWindows() override;
  // An open instrument list gives its choice back (the part's instrument
  // returns) and closes (the rack is deactivating). True.
  bool closeInstrumentList() override;
  // The SND, AUX and MST editors, the main-parameter and the ambience
  // windows close (the rack is deactivating). True.
  bool closeEffectWindows() override;
  int instrumentCount() override;
  suInstFile* instrumentAt(int index) override;
  // The document's modified flag.
  bool isModified(suInstFile* instrument) override;
  int kindOf(suInstFile* instrument) override;
  qoStr nameOf(suInstFile* instrument) override;
  int askYesNoCancel(qoWin* owner, qoStr question) override;
  // The rack's workstation saves it (false without a rack).
  bool saveInstrument(suInstFile* instrument) override;
  bool discardChanges(suInstFile* instrument) override;
  bool listModuleSlots(std::vector<muiSlotMidi*>& slots) override;
  // The rack's workstation; null without a rack.
  suWs* rackWorkstation() override;

  // The keyboard pictures are muiMain's (keyboard .. pedalMask): "kb.bmp"
  // the keys of one octave, "kb-on.bmp" pressed white keys with pressed
  // black keys below, the end pieces, "kb-chip.bmp" the sheet of small
  // controls, the pedal panel, its pressed pedals and its mask. The
  // interface's keyboard takes its octave and pressed keys from these two
  // instead, whose black keys lie where its hit test finds them:
  qoBitmap panelKeys;    // "\kb-panel.bmp", one 113-pixel octave
  qoBitmap panelKeysOn;  // "\kb-panel-on.bmp", pressed white keys over pressed black keys

  qoStr skinFolder;              // the user's skin folder, set by startUp
  suModuleFolder moduleFolder;   // installed by startUp
  bool started = false;          // startUp ran and shutDown has not
  // The score's sound side installed before startUp (the application's),
  // told after this one; not owned.
  qocScoreSound* scoreSoundBefore = nullptr;

private:
  // The preview setting, made by startUp and deleted by shutDown once no
  // keyboard plays it.
  qocPartSoundSu* m_preview = nullptr;
  // The sound windows' side of the workstation and of the rack, made by
  // startUp right after the rack and deleted by shutDown before it.
  suGuiwWsWindows* m_soundWindows = nullptr;
  // The scaled copy of a captured block (wave-input thread).
  std::vector<unsigned char> m_captureCopy;
};
