#pragma once
// The sound rack: one program-wide object (createGlobal, instance,
// destroyGlobal) owning the module slots in rack order, the set of module
// definitions of the module folder (suModuleFolder) and the built-in sound
// source's workstation. The score, files and windows reach a module
// through it by name. The program-wide rack answers the settings' module
// questions (qoaRackLookup). Interface thread only.

#include <atomic>
#include <functional>
#include <mutex>

#include "mdefSet.h"
#include "qoBitmap.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoaRackLookup.h"
#include "muiAudioChoiceList.h"
#include "muiModuleSettingsStore.h"
#include "muiSelOutInfo.h"
#include "muiSlotItemAudioIn.h"
#include "muiSlotItemAudioOut.h"
#include "muiSlotItemAdd.h"
#include "muiSlotItemLabel.h"
#include "muiSlotItemPart.h"
#include "muiSlotItemSeparator.h"
#include "suWs.h"
#include "suWsGroup.h"

class mdefDef;
class midiModule;
class qoWin;
class muiSlotItem;
class muiSlotEffectBase;
class muiSlotSnd;
class muiSlotAux;
class muiSlotMst;
class muiSlotIns;
class suFx;
class suFxSet;
class suVqsInst;
class mdefInfo;
class muiNameIdList;
class midiMsgBlock;
class muiSlotMidi;
class suRackNoteEntry;

class suRack : public qoaRackLookup {
public:
  suRack();
  suRack(const suRack&) = delete;
  suRack& operator=(const suRack&) = delete;

  ~suRack() override;
  // Takes the slot, appended as it is (no label given, no notice); answers
  // it (none for none).
  virtual muiSlotMidi* addModule(muiSlotMidi* slot);
  // Stops playback (when there are slots), then deletes every slot under
  // the rack lock, neither deactivated nor saved; the current module slot
  // and the pressed item go with it. True.
  virtual bool removeAllModules();
  virtual int moduleCount() const;
  // None outside the list.
  virtual muiSlotMidi* moduleSlotAt(int index) const;
  // The first slot whose label (name) equals the text; none for an empty
  // text or when none matches.
  virtual muiSlotMidi* findModuleSlot(qoStr label) const;
  // The module of a name: the first slot labelled so, else a module of the
  // definition of that name, else of that short name. A module loaded here
  // stays the rack's outside the slots and answers again for its
  // definition; none for an empty text or when nothing matches.
  virtual muiSlotMidi* findModule(qoStr name);
  // The definition of the module findModule gives; none without it.
  virtual mdefDef* findDefinition(qoStr name);
  // The definition set reads the module folder again; true.
  virtual bool reloadDefinitions();
  // A new module (kind 1, named by its short name, owned by the caller)
  // from the file the set listed the definition of that name from (a
  // sub-folder's too), with its driver set up
  // (its ports unbound until named); none for an empty text
  // or a name the set lacks. A file that does not read shows the read
  // failure box with the reader's code and the path, and answers none.
  virtual muiSlotMidi* loadModule(qoStr definitionName);
  // loadModule with the name of the definition of that short name.
  virtual muiSlotMidi* loadModuleByShortName(qoStr shortName);
  // The first external MIDI module slot (kind 1) in rack order; none when
  // the rack has none.
  virtual muiSlotMidi* firstMidiModule() const;
  // The name of firstMidiModule; empty when the rack has none.
  qoStr defaultModuleName() const override;
  // findModuleSlot finds a slot of kind 1.
  bool hasMidiModule(qoStr name) const override;

  // None before createGlobal and after destroyGlobal.
  static suRack* instance();
  // Replaces an earlier instance, which the settings then ask; false when
  // it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<muiSlotMidi*> modules;  // owned
  mdefSet definitions;
  // Modules findModule loaded for a definition no slot holds; owned.
  qoPtrList<muiSlotMidi*> loadedModules;
  qoStr name;                            // the sound environment's name
  // ---- Audio devices
  // The wave devices the audio output and input can be bound to (rebuild
  // fills them once, at start), and the records they are bound to (kind 0:
  // none).
  muiAudioChoiceList audioOutChoices{false};
  muiAudioChoiceList audioInChoices{true};
  // The device command: a running device is stopped, the record takes the
  // chosen one (none: reset, no device) and the device, when it was
  // running, opens and starts again on the new choice. True; false when
  // the restart fails (the choice is kept, the device stays stopped).
  virtual bool chooseAudioOutDevice(const muiSelOutInfo* chosen);
  virtual bool chooseAudioInDevice(const muiSelOutInfo* chosen);
  // The item opens its bound device (unless open) and starts it; false
  // (logged) when none is bound, the system lacks it or it refuses (the
  // device is then closed).
  virtual bool startAudioOut();
  virtual bool startAudioIn();
  // Closes the device; true.
  virtual bool stopAudioOut();
  virtual bool stopAudioIn();
  // The audio items; none while the system has no wave device of that
  // direction (the mixer then shows no such item and offers no dialog).
  virtual muiSlotItemAudioOut* audioOutItem();
  virtual muiSlotItemAudioIn* audioInItem();
  // ---- end of audio devices
  suWs workstation;                      // the built-in sound source
  // Device marks the main window's status line shows; set by the device
  // side on its own threads, so each is read whole.
  std::atomic<bool> midiOutActivity{false};
  std::atomic<bool> midiInActivity{false};
  // Whether the audio items' devices are open (the items set them).
  std::atomic<bool> audioOutRunning{false};
  std::atomic<bool> audioInRunning{false};
  // The audio output and input items own the devices and their formats;
  // declared after the workstation so that they close their devices
  // before it goes. The records they are bound to are the device
  // command's.
  muiSlotItemAudioOut audioOutput{this};
  muiSlotItemAudioIn audioInput{this};
  muiSelOutInfo& audioOutDevice = audioOutput.record;
  muiSelInInfo& audioInDevice = audioInput.record;
  // ---- Slot bar cells
  // The bar's fixed cells besides the two audio items (which come first:
  // their devices close before the workstation goes). The bar places them;
  // the separator it never places.
  muiSlotItemSeparator separatorItem;
  muiSlotItemLabel labelMidi{"MIDI"};
  muiSlotItemAddMidi addMidiItem;
  muiSlotItemAddAux addAuxItem;
  muiSlotItemAddMst addMstItem;
  muiSlotItemAddIns addInsItem;
  muiSlotItemLabel labelSnd{"SND"};
  muiSlotItemLabel labelAux{"AUX"};
  muiSlotItemLabel labelMst{"MST"};
  muiSlotItemLabel labelIns{"INS"};
  muiSlotItemLabel labelOutput{"OUTPUT"};
  muiSlotItemLabel labelInput{"INPUT"};
  muiSlotItemLabel labelPart{"PART"};
  muiSlotItemPart partItem;
  // ---- end of slot bar cells

  // ---- Running state and note entry
  // Nothing when active (true). Otherwise: with the audio section shown,
  // the open audio devices start; every module slot is activated with the
  // owner window (its saved settings restored, its ports bound); the note
  // entry connects to
  // its input port; applyMidiVolume(1.0) and sendModuleVolumes; the
  // workstation recomputes its gains; the SND, AUX and MST entries show
  // the workstation's sets; the rack is active. True.
  virtual bool activate();
  // Only while active: the note entry disconnects; every module slot is
  // deactivated (its module's windows closed and ports unbound, its editor
  // closed, its settings saved); the four entry
  // lists are emptied; the audio input, then the output device closes;
  // the workstation runs what is still queued; the
  // rack is no longer active. True.
  virtual bool deactivate();
  // deactivate, removeAllModules, then the INS, MST, AUX and SND entries
  // are deleted and the workstation stops (stopWorkstation). True.
  virtual bool stopAll();
  // The audio devices close, and the workstation, with no block to come,
  // resets its players, drops its waiting events, note messages and
  // preview sounds and runs what is queued. True.
  virtual bool stopWorkstation();
  // The two sections the mixer shows, from the playback settings; the
  // main window sets them before it activates the rack. True.
  virtual bool setSectionModes(bool midi, bool audio);
  bool showMidiSection = false;
  bool showAudioSection = false;
  // The main window's MIDI input receiver (not owned; none: no note entry).
  suRackNoteEntry* noteEntry = nullptr;
  bool active = false;
  // ---- end of running state and note entry

  // ---- Modules added by the user
  // The definitions are listed again and the selection dialog runs over
  // the owner window: cancelled, none. A picked definition is read into a
  // new module as loadModule reads one (a failure shows the same box and
  // answers none); confirmed without a pick, the module keeps an empty
  // definition. The module is set up and answered, not inserted: the
  // caller owns it.
  virtual muiSlotMidi* chooseModule();
  // The settings of every module, by its short name (see
  // muiModuleSettingsStore.h).
  muiModuleSettingsStore moduleSettings;
  // The slot's module writes its settings into the store's record of its
  // short name (added when there is none). True; nothing without a module.
  virtual bool saveModuleSettings(muiSlotMidi* slot);
  // The store's record of the module's short name, when there is one, is
  // read back by the module (port names stored, not bound). True.
  virtual bool restoreModuleSettings(muiSlotMidi* slot);
  // ---- Module slots by definition
  // The module (a slot, not yet in the list) becomes this rack's and is
  // labelled automatically:
  // its definition's short name, or, when a slot has that label, the short
  // name numbered "%s '%d" from 2 on. Answers it; none for none.
  virtual muiSlotMidi* createModuleSlot(muiSlotMidi* module);
  // None for an index below 0 or above the count (the caller keeps the
  // module). Otherwise the module is labelled, records the index and is
  // inserted there under the rack lock (the slots after it move up; their
  // recorded indexes stay); the host hears onModuleSlotAdded,
  // onModulesChanged and onModuleBindingsChanged. Answers the slot.
  virtual muiSlotMidi* insertModule(int index, muiSlotMidi* module);
  // The module of the definition of that name, else of that short name,
  // appended; none (after the missing-definition warning) when neither
  // exists, none (the module deleted) when it cannot be inserted.
  virtual muiSlotMidi* addModule(qoStr definitionName);
  // The port name is released first (a device serves one binding); the
  // slot's module's binding of that index then binds to it, and the host
  // hears onModuleBindingsChanged and onRackChanged. False without a
  // module or such a binding.
  virtual bool bindModulePort(muiSlotMidi* slot, int port, qoStr portName);
  // The list emptied; with withOff a first choice shown "OFF"; then one
  // choice per port of every slot's module, in order. True.
  virtual bool fillPortChoices(muiNameIdList& choices, bool withOff);
  virtual bool fillPortChoicesB(muiNameIdList& choices, bool withOff);
  // base for n <= 1, else "%s '%d" of base and n.
  static qoStr numberedLabel(qoStr base, int n);
  // The first numberedLabel(base, 1, 2, ...) no slot is labelled with.
  virtual qoStr uniqueLabel(qoStr base) const;
  // ---- end of module slots by definition

  // False outside the list. Otherwise playback stops; the module unbinds
  // its ports; the host hears onModuleSlotRemoved; the other slots'
  // automatic labels are assigned again without it; the slot is
  // deactivated (its settings saved); it is destroyed under the rack lock
  // (the current module slot and the pressed item are cleared when they
  // name it); the host hears onModulesChanged. True.
  virtual bool removeModuleAt(int index);
  // The "MIDI MAPPER" port plays through the device of that name from
  // here on: closed, renamed and opened again. False without the port.
  // First releases the device, so that no module port keeps it.
  virtual bool setMapperDevice(qoStr deviceName);
  // The name is resolved through the output port list to its device
  // name; every module port bound to that device is left unbound. True.
  virtual bool releasePortName(qoStr portName);
  qoStr mapperReference;  // the name last given
  // ---- end of modules added by the user

  // ---- Playback levels and rate
  // Frames per second of the rendered audio; the performance's rate.
  int sampleRate = 44100;
  // The "MIDI 音量" fader, 0.0 .. 1.0: the factor every module slot
  // scales the volume it is given by. Playback reads it on the timer
  // thread.
  std::atomic<double> masterLevel{1.0};
  // The "AUDIO 音量" and "ﾓﾆﾀ 音量" faders, 0.0 .. 1.0.
  // The audio thread reads them while the transport writes them.
  std::atomic<double> audioLevel{1.0};
  std::atomic<double> monitorLevel{1.0};
  // Each stores 0.0 below 0 and for no number, 1.0 above 1. The MIDI
  // level then applies the volume to every slot and has the modules send
  // their volumes; the audio level applies the volume to the built-in
  // sound source. True.
  virtual bool setMidiLevel(double level, double volume);
  virtual bool setAudioLevel(double level, double volume);
  virtual bool setMonitorLevel(double level);
  // Every slot is given the volume; the slot scales it by the master
  // level once. True.
  virtual bool applyMidiVolume(double volume);
  // Every module sends every channel's volume again. True.
  virtual bool sendModuleVolumes();
  // The built-in sound source plays at audio level × volume. True.
  virtual bool applyAudioVolume(double volume);
  // The built-in sound source's master volume (0.0 .. 1.0, clamped)
  // through the workstation, at once; true.
  virtual bool setEngineMasterLevel(double ratio);
  // ---- end of playback levels and rate

  // ---- Start and the effect entries
  // The nine slot pictures from the interface-image folder (a missing
  // one stays empty, logged "not found"), then reloadDefinitions. True.
  virtual bool start(qoStr imageFolder);
  // Each section's entries are deleted and made anew on every rebuild;
  // the pressed item is cleared when it is one of those deleted.
  virtual bool clearSndEntries();
  // Reverb (place 3), Chorus (1), Delay (2), in that order. True.
  virtual bool resetSndEntries(suFxSet* set);
  virtual muiSlotSnd* addSndEntry(suFxSet* set, int code, qoStr name);
  virtual bool clearAuxEntries();
  // One entry per occupied place from 1 on (place 0 is never listed),
  // then the titles are synchronised.
  virtual bool showAuxSet(suFxSet* set);
  virtual muiSlotAux* addAuxEntry(suFxSet* set, int place);
  virtual bool syncAuxTitles();
  virtual bool clearMstEntries();
  virtual bool showMstSet(suFxSet* set);
  virtual muiSlotMst* addMstEntry(suFxSet* set, int place);
  virtual bool syncMstTitles();
  virtual bool clearInsEntries();
  // The rack knows no score: where a part's built-in sound setting would
  // be given, its player stands for it, and the player's 13-position
  // insert set is the one listed. None: nothing listed, true at once.
  virtual bool showInsSet(suVqsInst* instrument);
  // An entry of the player's insert set, the player its context; none
  // (logged) without a player.
  virtual muiSlotIns* addInsEntry(suVqsInst* instrument, int place);
  virtual bool syncInsTitles();
  // INS shown := a player is given; showInsSet; the part item and
  // shownInserts record the player. True.
  virtual bool showPartInserts(suVqsInst* instrument);
  // The pressed item becomes the first entry of the section showing the
  // unit; none for none or when no entry shows it. True.
  virtual bool pressSndEntry(const suFx* unit);
  virtual bool pressAuxEntry(const suFx* unit);
  virtual bool pressMstEntry(const suFx* unit);
  virtual bool pressInsEntry(const suFx* unit);
  qoPtrList<muiSlotSnd*> sndEntries;  // owned
  qoPtrList<muiSlotAux*> auxEntries;  // owned
  qoPtrList<muiSlotMst*> mstEntries;  // owned
  qoPtrList<muiSlotIns*> insEntries;  // owned
  suVqsInst* shownInserts = nullptr;  // the shown player (not owned)
  // The built-in source's instrument list window is open: the windows
  // then follow its choice rather than the instrument-settings list's.
  bool instrumentListOpen = false;
  virtual bool isInstrumentListOpen() const { return instrumentListOpen; }
  bool insShown = false;
  // The slot item last pressed (not owned); none.
  muiSlotItem* pressedItem = nullptr;
  // "\slot-nf.bmp", "\slot-module.bmp", "\slot-samp.bmp",
  // "\slot-synth.bmp", "\slot-wave.bmp", "\slot-fx.bmp",
  // "\slot-midi.bmp", "\slot-out.bmp", "\slot-in.bmp".
  static const int kPictureCount = 9;
  static const char* const kPictureFiles[kPictureCount];
  qoBitmap pictures[kPictureCount];
  // ---- end of start and the effect entries

  // ---- A part's inserts changed
  // The part's player stands for its sound setting, as in showInsSet. When
  // the rack shows that player's inserts, every occupied position from 1
  // gets its entry again (an editor replaced or emptied one); another
  // player's changes leave the shown entries alone. True; false (logged)
  // without a player.
  virtual bool rebuildPartEffects(suVqsInst* player);
  // ---- end of a part's inserts changed

  // ---- Lookups, owner window and whole-rack commands
  // -1 when the slot is not in the rack.
  virtual int indexOfModuleSlot(const muiSlotMidi* slot) const;
  // The slot that holds the module; none.
  virtual muiSlotMidi* findSlotOfModule(const midiModule* module) const;
  // As findModuleSlot.
  virtual muiSlotMidi* findModuleSlotByLabel(qoStr label) const;
  // The first slot whose definition's short name is the text; none for an
  // empty text.
  virtual muiSlotMidi* findModuleSlotByShortName(qoStr shortName) const;
  // The first slot's label; empty without slots.
  virtual qoStr firstModuleLabel() const;
  // True while the workstation makes a sound (a sound-creation job is
  // started and has not finished); the keyboard's target list does not
  // open meanwhile. The MIDI modules of this rack never hold it busy.
  virtual bool isBusy() const;
  // The list emptied, then every slot in order. True.
  virtual bool listModuleSlots(qoPtrList<muiSlotMidi*>& list) const;
  virtual bool listHasLabel(qoPtrList<muiSlotMidi*> list, qoStr label) const;
  virtual bool hasLabel(qoStr label) const;
  // The slots show nothing of their own to refresh yet; the host hears
  // that the modules changed. True.
  virtual bool refreshModuleSlots();
  // Slots whose mark is set.
  virtual int countMarkedModules() const;
  // Every module silences its channels (notes off, pedals). True.
  virtual bool resetModules();
  // Every slot's module sends the long messages waiting on its port
  // bindings. True.
  virtual bool flushModulePorts();
  // The slot of that label has its module open its device window; false
  // when no slot has the label.
  virtual bool openModuleDeviceWindow(qoStr label);
  // The slot of that label sets the value on that channel of that port
  // binding; false when no slot has the label.
  virtual bool setModuleChannelValue(qoStr label, int port, int channel, int value);
  // Every source the workstation plays stops at once (its voices and
  // queued events go, at the start of the next block).
  virtual void silenceAudio();
  // The state of the workstation's output group 1: the level
  // applyAudioVolume gave it.
  virtual double audioGroupState() const;
  // Whether a module has one of its instrument lists open (the panel then
  // refuses to open another).
  virtual bool isInstrumentChoiceOpen() const;
  // The workstation's temperament: reference pitch, then each pitch
  // class's offset in semitones, then its frequencies again. True.
  virtual bool setTuning(double referenceHz, const double offsets[12]);
  // The warning "音源定義「 %s 」が見つかりません。" over the owner window. True.
  virtual bool reportMissingDefinition(qoStr definitionName);
  // The window the rack's boxes and dialogs are parented to (not owned).
  virtual bool setOwnerWindow(qoWin* window);
  virtual bool clearOwnerWindow();
  // Redraws it when visible; false without one.
  virtual bool redrawOwner();
  qoWin* ownerWindow = nullptr;
  // The slot items' colours (COLORREF): background, text and a frame
  // darker by 60 in each of red, green and blue.
  static const unsigned long kNormalBack = 0xF0F0F0, kNormalText = 0, kNormalFrame = 0xB4B4B4;
  static const unsigned long kSelectedBack = 0xFFF0DC, kSelectedText = 0, kSelectedFrame = 0xC3B4A0;
  // ---- end of lookups, owner window and whole-rack commands

  // ---- Audio suspension
  // Work that must not overlap a device callback is bracketed by these:
  // suspend answers whether the device was already stopped (and stops it
  // when not); resume starts it again unless told it was. True.
  virtual bool suspendAudioOut();
  virtual bool resumeAudioOut(bool wasStopped);
  virtual bool suspendAudioIn();
  virtual bool resumeAudioIn(bool wasStopped);
  // The items' sample rates; 44100.0 without a wave device.
  virtual double audioOutRate() const;
  virtual double audioInRate() const;
  // ---- end of audio suspension

  // ---- Current module slot and the rack lock
  // The slot the mixer works on (one of the module slots, not owned) and
  // a copy of its label; null and empty for none, with no notice. A slot
  // is told whether it already was the current one (makeCurrent), then
  // the host hears onCurrentModuleSlotChanged. True.
  virtual bool setCurrentModuleSlot(muiSlotMidi* slot);
  // A channel event played live (the MIDI clock): the current module
  // slot sends its bytes on its first port, a short message when it is
  // one, else a long one. The rack takes the event and deletes it. False
  // without an event, a current slot or bytes.
  virtual bool playLiveEvent(midiMsgBlock* event, bool on);
  // Only when the slot is the current one: the host hears
  // onModuleSlotRemoved, then none is current. True.
  virtual bool forgetModuleSlot(muiSlotMidi* slot);
  muiSlotMidi* currentModuleSlot = nullptr;
  qoStr currentModuleLabel;
  // Playback's set-up walks the slots on the timer thread while the
  // interface thread inserts and deletes them: both hold this lock, so a
  // walk never meets a slot being deleted. Recursive, for a visit that
  // asks the rack again.
  std::recursive_mutex& moduleLock() const { return m_moduleLock; }
  // Each slot in order, under the rack lock. True.
  bool forEachModuleSlot(const std::function<void(muiSlotMidi*)>& visit) const;
  // ---- end of current module slot and the rack lock

private:
  mutable std::recursive_mutex m_moduleLock;
  // Deletes the slot; the current slot and pressed item pointers are
  // cleared when they name it. The caller holds the lock and has taken it
  // off the list.
  void destroySlot(muiSlotMidi* slot);
  // A new module (a slot holding it, not in the list) read from the
  // definition file at path and set up; a file that does not read shows
  // the read failure box over the owner window and answers none.
  muiSlotMidi* readModuleFile(qoStr path);
  // Deletes the entries, clearing the pressed item when it is one.
  template <class Entry>
  bool clearEntries(qoPtrList<Entry*>& entries);
  template <class Entry>
  bool pressEntry(qoPtrList<Entry*>& entries, const suFx* unit);
  template <class Entry>
  bool showSet(qoPtrList<Entry*>& entries, suFxSet* set);
  // A loaded module of the record's definition, made on first use.
  muiSlotMidi* loadedModuleFor(const mdefInfo* record);
};
