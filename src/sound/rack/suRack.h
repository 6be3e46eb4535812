#pragma once
// The sound rack: one program-wide object (createGlobal, instance,
// destroyGlobal) owning the module slots in rack order, the set of module
// definitions of the module folder (suModuleFolder) and the built-in sound
// source's workstation. The score, files and windows reach a module
// through it by name. The program-wide rack answers the settings' module
// questions (qoaRackLookup). Interface thread only.

#include <atomic>

#include "mdefSet.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoaRackLookup.h"
#include "suDeviceList.h"
#include "suWs.h"

class mdefDef;
class mdefInfo;
class suRackModuleSlot;
class suRackNoteEntry;
struct HWND__;

class suRack : public qoaRackLookup {
public:
  suRack();
  suRack(const suRack&) = delete;
  suRack& operator=(const suRack&) = delete;

  ~suRack() override;
  // Takes the slot, appended; answers it (none for none).
  virtual suRackModuleSlot* addModule(suRackModuleSlot* slot);
  // Stops playback (when there are slots), then deletes every slot; true.
  virtual bool deleteAllModules();
  virtual int moduleCount() const;
  // None outside the list.
  virtual suRackModuleSlot* moduleAt(int index) const;
  // The first slot whose label (name) equals the text; none for an empty
  // text or when none matches.
  virtual suRackModuleSlot* findModuleSlot(qoStr label) const;
  // The module of a name: the first slot labelled so, else a module of the
  // definition of that name, else of that short name. A module loaded here
  // stays the rack's outside the slots and answers again for its
  // definition; none for an empty text or when nothing matches.
  virtual suRackModuleSlot* findModule(qoStr name);
  // The definition of the module findModule gives; none without it.
  virtual mdefDef* findDefinition(qoStr name);
  // The definition set reads the module folder again; true.
  virtual bool reloadDefinitions();
  // A new module (kind 1, named by its short name, owned by the caller)
  // from the file of the definition of that name, with its driver set up
  // (its ports unbound until named); none for an empty text
  // or a name the set lacks. A file that does not read shows the read
  // failure box with the reader's code and the path, and answers none.
  virtual suRackModuleSlot* loadModule(qoStr definitionName);
  // loadModule with the name of the definition of that short name.
  virtual suRackModuleSlot* loadModuleByShortName(qoStr shortName);
  // The first external MIDI module slot (kind 1) in rack order; none when
  // the rack has none.
  virtual suRackModuleSlot* firstMidiModule() const;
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

  qoPtrList<suRackModuleSlot*> modules;  // owned
  mdefSet definitions;
  // Modules findModule loaded for a definition no slot holds; owned.
  qoPtrList<suRackModuleSlot*> loadedModules;
  qoStr name;                            // the sound environment's name
  // The system's audio devices (enumerate fills them) and the devices the
  // rack's audio output and input are bound to; empty: none bound.
  suDeviceList audioOutDevices{suDeviceList::kWaveOut};
  suDeviceList audioInDevices{suDeviceList::kWaveIn};
  qoStr audioOutDevice;
  qoStr audioInDevice;
  suWs workstation;                      // the built-in sound source
  // Device marks the main window's status line shows; set by the device
  // side on its own threads, so each is read whole.
  std::atomic<bool> midiOutActivity{false};
  std::atomic<bool> midiInActivity{false};
  std::atomic<bool> audioOutRunning{false};
  std::atomic<bool> audioInRunning{false};

  // ---- Running state and note entry
  // Nothing when active (true); otherwise the note entry connects to its
  // input port, and the rack is active. True.
  virtual bool activate();
  // Only while active: the note entry disconnects, and the rack is no
  // longer active. True.
  virtual bool deactivate();
  // The main window's MIDI input receiver (not owned; none: no note entry).
  suRackNoteEntry* noteEntry = nullptr;
  bool active = false;
  // ---- end of running state and note entry

  // ---- Modules added by the user
  // A new external module from a ".mdef" file: read (a failure shows the
  // read failure box and answers none), set up, and connected in the
  // device dialog over owner; cancelling the dialog discards it. The slot
  // is appended and answered.
  virtual suRackModuleSlot* addModuleFile(qoStr path, HWND__* owner);
  // Stops playback, then destroys the slot; false outside the list.
  virtual bool removeModule(int index);
  // The slot's module state saved into the slot, or loaded back from it
  // and the ports bound again; false without a module.
  virtual bool saveModuleState(suRackModuleSlot* slot);
  virtual bool restoreModuleState(suRackModuleSlot* slot);
  // The "MIDI MAPPER" port plays through the device of that name from
  // here on: closed, renamed and opened again. False without the port.
  virtual bool setMapperReference(qoStr deviceName);
  qoStr mapperReference;  // the name last given
  // ---- end of modules added by the user

  // ---- Playback levels and rate
  // Frames per second of the rendered audio; the performance's rate.
  int sampleRate = 44100;
  // The factor every module slot scales a master level it is given by;
  // 1.0.
  double masterLevel = 1.0;
  // The built-in sound source's master volume (0.0 .. 1.0, clamped)
  // through the workstation, at once; true.
  virtual bool setEngineMasterLevel(double ratio);
  // ---- end of playback levels and rate

private:
  // A loaded module of the record's definition, made on first use.
  suRackModuleSlot* loadedModuleFor(const mdefInfo* record);
};
