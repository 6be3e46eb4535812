#pragma once
// The host interface of the sound side: the rack, the mixer and the
// built-in sound source reach the application only through the one
// installed instance (install, instance()). Every operation has a default
// that lets the sound side work with no application behind it: notices are
// ignored, queries answer null, 0, false or the empty text. The base itself
// builds the sound folders and sound-data paths, opens sound-data files,
// rewrites old instrument-kind tags and hands refresh requests to the
// sound side it is given (muiSoundSide); the application does not replace
// those.
//
// Threads: renderAudioBlock runs on the wave-output callback thread,
// captureAudioBlock on the wave-input one, the format notices on whichever
// thread sets the workstation's format; everything else on the interface
// thread. The base adds no lock.

#include <cstdint>

#include "qoBitmap.h"
#include "qoStr.h"

class muiSoundSide;
class qoChoiceList;
class qoFsFileR;
class qoFsFileW;
class qoWin;
class suInstFile;
class muiSlotMidi;
class suVqsInst;

class muiMain {
public:
  // The sound side's own record of a part's sound setting (the score's
  // part settings are unknown here): its kind (2: the built-in sound
  // source) and, for that kind, the player that holds its instrument.
  struct partSound {
    int kind;
    suVqsInst* player;
  };

  muiMain();
  muiMain(const muiMain&) = delete;
  muiMain& operator=(const muiMain&) = delete;
  // Uninstalls itself when it is the installed instance.
  virtual ~muiMain();

  // ---- The program
  // The program's instance handle, wide enough for a 64-bit one.
  virtual intptr_t instanceHandle() const;
  // Keeps the handle. True.
  virtual bool startUp(intptr_t handle);
  virtual bool shutDown();
  virtual bool setImageFolder(qoStr folder);
  virtual qoStr emptyText();
  virtual int settingValue(int which);
  virtual double zeroValue(int value);
  virtual bool applyDeviceSettings();
  virtual bool showStatusText(qoStr text);

  // ---- Notices of the rack and its modules
  virtual bool onRackChanged();
  // applyTemperament, then onModuleSlotAdded for each of the rack's module
  // slots in order (a copy of the list). True.
  virtual bool announceModuleSlots();
  virtual bool applyTemperament();
  virtual bool onModuleSlotAdded(muiSlotMidi* slot);
  virtual bool setInstrumentListMode(int mode);
  // The parent of the module windows; none here.
  virtual qoWin* mainWindow();
  // A module window changed a channel (a hold switch, a confirmed
  // instrument, an applied value): the score document is marked modified.
  // The base has no document: true.
  virtual bool markModified();
  virtual void* mainWindowPart();
  // The icon of the sound windows and instrument editors (the editor icon);
  // 0 here.
  virtual int iconResourceId();
  virtual bool onMonitorLevelChanged();
  // Wave-output thread.
  virtual bool renderAudioBlock(void* buffer, int frames, int typeCode);
  // Wave-output thread, after each rendered block (the output item's phase
  // 2). True.
  virtual bool onRenderPhase(int phase);
  // Wave-input thread.
  virtual bool captureAudioBlock(const void* buffer, int frames, double rate, int typeCode,
                                 int position);
  // Wave-input thread, before each captured block (the input item's phase
  // 1). True.
  virtual bool onCapturePhase(int phase);
  // The workstation's output or input format changed (rate, frames).
  virtual bool onOutputFormatChanged(double rate, int frames);
  virtual bool onInputFormatChanged(double rate, int frames);

  // ---- Folders and paths (the empty text when the root is empty)
  virtual qoStr soundRootFolder();
  // instrumentFolder + "\Work Preset" / "\System Preset".
  virtual qoStr workPresetFolder();
  virtual qoStr systemPresetFolder();
  // Root + "\inst", "\data", "\wave", "\ir", "\prs\fx", "\prs\amb".
  virtual qoStr instrumentFolder();
  virtual qoStr dataFolder();
  virtual qoStr waveFolder();
  virtual qoStr impulseFolder();
  virtual qoStr effectPresetFolder();
  virtual qoStr ambiencePresetFolder();
  // The ".vqsdata" file of an instrument file: below data + "\System
  // Preset" or "\Work Preset" when a ".vqsinst" / ".vqswork" file lies
  // below the matching preset folder (extension of any case, the folder
  // compared byte for byte), else beside the instrument file. Empty when
  // a folder it needs or the instrument path is empty. A ".vqsinst" file
  // below the factory preset folder has its data below the factory root's
  // "\data\System Preset" in the same way.
  virtual qoStr soundDataPath(qoStr instrumentPath);
  // The factory instruments' own sound root, shipped in the install tree
  // (its "\inst\System Preset" and "\data" as below the sound root); empty
  // in the base: then only the user's preset tree is read.
  virtual qoStr factoryRootFolder();
  // factoryRootFolder + "\inst\System Preset"; empty when the root is.
  virtual qoStr factoryPresetFolder();
  // The instrument-information list file: data + "\0006.vqsindex"; empty
  // when the data folder is.
  virtual qoStr instInfoListPath();

  // ---- Refreshing
  virtual bool refreshSoundWindows();
  // The main window's second sound panel (the one that offers pasting a
  // copied wave) refreshes; false without one, as in the base.
  virtual bool refreshSoundWindow2();
  virtual bool refreshInstrumentEditors();
  // The main window's sound panel recomputes its command states and
  // repaints (an instrument editor was hidden or shown again). True.
  virtual bool refreshSoundPanel();
  // Asks over window, instrument by instrument, whether to save each
  // modified instrument not of kind 1: Yes saves, No discards, Cancel
  // stops. 3 when the user cancelled or a save failed, else 4.
  virtual int askSaveModifiedInstruments(qoWin* window);
  // An instrument's modified flag changed: the open sound editors follow.
  // True.
  virtual bool onInstrumentModified();
  // An instrument was saved: the sound rack's instrument list shows its
  // saved state. True.
  virtual bool onInstrumentSaved(suInstFile* instrument);
  // ---- Score views
  // The score is formatted again and the main window repaints its score
  // and its instrument settings (an instrument's information was saved).
  // The base has no score: true.
  virtual bool refreshScoreViews();
  // ---- end of score views

  // ---- Sound-data files (the caller owns the stream)
  // A stream on a new file beside the sound-data path (folders made as
  // needed) that replaces the old file only when its close succeeds: a
  // failed or unfinished write keeps the old data. Null when the path is
  // empty or the folder or file cannot be made.
  virtual qoFsFileW* openSoundDataForWrite(qoStr instrumentPath);
  // Null when the path is empty or the file cannot be opened.
  virtual qoFsFileR* openSoundDataForRead(qoStr instrumentPath);
  // "ZQA-INST", "ZQ-INST" become "VQS-INST"; "ZQA-DRUM", "ZQ-DRUM" become
  // "VQS-DRUM"; others stay. True.
  virtual bool normaliseKindTag(qoStr& tag);

  // ---- Module slots
  virtual bool onCurrentModuleSlotChanged(muiSlotMidi* slot);
  virtual bool onModuleSlotRemoved(muiSlotMidi* slot);
  virtual bool fillModulePortChoices(qoChoiceList& choices, bool withOff);
  virtual bool onModulesChanged();
  virtual bool onModuleBindingsChanged();
  virtual bool setMapperDevice(qoStr deviceName);
  virtual bool refreshModuleList();
  virtual bool openCurrentModuleEditor();
  virtual bool closeCurrentModuleEditor();
  virtual int countMarkedModules();
  virtual bool onEffectNamesChanged();
  // ---- Module editor window
  // The three controller commands the module editor window's commands 404,
  // 405 and 406 reach (the last two with the command's parameter); the
  // base does nothing and answers true.
  virtual bool editorCommandA();
  virtual bool editorCommandB(intptr_t parameter);
  virtual bool editorCommandC(intptr_t parameter);
  // A module editor window closed; true.
  virtual bool onModuleWindowClosed();
  // ---- end of module editor window
  // ---- Slot items
  // The main window refreshes its panels (the slot bar is arranged again
  // after a device choice). True.
  virtual bool refreshPanels();
  // ---- end of slot items

  // ---- The selected part's sound
  // Kind 0 and no player.
  virtual partSound selectedPartSound();
  // The player when the selected part's kind is 2, else null.
  virtual suVqsInst* selectedPartSourceSetting();
  // The built-in instrument of that part: its player, which is the sound
  // side's record of it, else null.
  virtual suVqsInst* selectedPartSynthInstrument();
  // An instrument's variations, names or groups changed: the score's sound
  // settings and the main window follow. The base has none: true.
  virtual bool instrumentChanged(suInstFile* instrument);
  // Command 4003 with the value to the main window; the base has no main
  // window: true.
  virtual bool postMainCommand(intptr_t value);

  // ---- The instrument panel and the part views
  // The workstation's loaded instruments changed (loaded, read again,
  // released, made, a confirmed choice): the main window's instrument panel
  // lists them again and redraws. Any thread. The base has no panel: true.
  virtual bool instrumentsChanged();
  // The instrument panel selects the document (none: no selection), plays
  // it on the workstation's first part and redraws. True.
  virtual bool showInstrument(suInstFile* document);
  // The main window brings the part whose player this is into view in its
  // panels (the player is the sound side's record of a part setting).
  // True.
  virtual bool showPart(suVqsInst* player);
  // Whether the score plays the instrument: this program keeps no record
  // of which documents the score's parts use, so false.
  virtual bool isUsedByScore(suInstFile* document);
  // The instrument's editor window closes; the base knows no editors:
  // false.
  virtual bool closeInstrumentEditor(suInstFile* document);
  // ---- end of the instrument panel and the part views

  // ---- The sound side and the installed instance
  // Not owned; null removes it.
  muiSoundSide* setSoundSide(muiSoundSide* side);
  muiSoundSide* soundSide() const { return m_soundSide; }
  // Answers the instance installed before (not deleted); null uninstalls.
  static muiMain* install(muiMain* host);
  static muiMain* instance();

  // ---- Members, in order
  intptr_t handle;
  // Shared by the sound windows; loaded by the application's start-up.
  qoBitmap tableCheck;      // "\ctr-table-chk.bmp"
  qoBitmap keyboard;        // "\kb.bmp"
  qoBitmap keyboardOn;      // "\kb-on.bmp"
  qoBitmap keyboardLeft;    // "\kb-left.bmp"
  qoBitmap keyboardRight;   // "\kb-right.bmp"
  qoBitmap keyboardChip;    // "\kb-chip.bmp"
  qoBitmap keyboardChipMin; // "\kb-chip-min.bmp"
  qoBitmap pedal;           // "\kb-ped.bmp"
  qoBitmap pedalOn;         // "\kb-ped-on.bmp"
  qoBitmap pedalMask;       // "\kb-ped-mask.bmp"
  qoBitmap slotLed;         // "\slot-led.bmp"
  qoBitmap slotLedLamp;     // "\slot-led-lamp.bmp"
  qoWin* window;
  qoStr imageFolder;

private:
  // A folder below the root, empty when the root is.
  qoStr belowRoot(const char* tail);
  muiSoundSide* m_soundSide;
};
