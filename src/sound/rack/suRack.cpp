/*
 * Holds the MIDI module slots, the wave devices, the workstation and the lists of effect entries,
 * and takes them together through start, activate, deactivate and stopAll. A module is read from a
 * definition file, labelled, inserted into modules and then announced to the host (muiMain). The
 * timer thread walks the slots too, so changes to modules take m_moduleLock, and playback is asked
 * to stop before a module is removed. Effect entries point at units in the effect sets;
 * pressedItem may point at a slot or an entry, so destroySlot and clearEntries reset it before
 * they delete.
 */
#include "suRack.h"

#include <cstdio>
#include <memory>
#include <new>

#include "mdefInfo.h"
#include "midiMsgBlock.h"
#include "muiMain.h"
#include "muiSoundSide.h"
#include "qoaSettings.h"
#include "muiNameIdList.h"
#include "muiPortChoice.h"
#include "muiSlotEffectBase.h"
#include "suFxSet.h"
#include "suVqsInst.h"
#include "mdefMidi.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suTemperament.h"
#include "suModuleFolder.h"
#include "muiSlotMidi.h"
#include "muiWinSelMidi.h"
// labels
#include "muiLabelTable.h"
#include "suModuleInstanceName.h"
#include "suRackNoteEntry.h"
#include "suRackStopRequest.h"
#include "midiDevOutMapper.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiPortOutList.h"

namespace {
suRack* g_rack = nullptr;
}

suRack::suRack() {
  // The workstation's queues and default effects, once it is built.
  workstation.startUp(0);
}

suRack::~suRack() {
  // Leaves the lookup before anything is taken down, so that code asking there during the teardown
  // no longer gets this rack.
  qoaRackLookup::uninstall(this);
  // The device threads render into the workstation, which goes first.
  stopAudioOut();
  stopAudioIn();
  removeAllModules();
  clearInsEntries();
  clearMstEntries();
  clearAuxEntries();
  clearSndEntries();
  ::deleteOwnedItems(loadedModules);
}

// Appends a slot made elsewhere, without labelling it or telling the host, which insertModule
// does. When null comes back for a slot that was passed in, the list did not take it and it still
// belongs to the caller.
muiSlotMidi* suRack::addModule(muiSlotMidi* slot) {
  if (!slot) return nullptr;
  slot->ownerRack = this;
  std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
  if (!modules.insert(modules.count(), slot)) return nullptr;
  return slot;
}

// The timer thread may be sending through a module's channels until
// playback stops.
static void stopBeforeDestroying() {
  if (suRackStopRequest* stop = suRackStopRequest::instance()) stop->stopPlayback();
}

bool suRack::removeAllModules() {
  // Outside the lock: stopping may wait for the timer thread, which walks
  // the slots under it.
  if (moduleCount() > 0) stopBeforeDestroying();
  {
    std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
    while (modules.count() > 0) {
      // The slot leaves the list before it is destroyed. The lock is recursive and would let a
      // walk on this same thread in during the delete, and that walk must not meet a
      // half-destroyed slot.
      muiSlotMidi* slot = modules.get(modules.count() - 1);
      modules.removeAt(modules.count() - 1);
      destroySlot(slot);
    }
  }
  if (muiMain* host = muiMain::instance()) host->onModulesChanged();
  return true;
}

// Clears the pointers the rack keeps to the slot, then deletes it: the current slot together with
// the copy of its label, and pressedItem. The callers take the slot out of modules first and hold
// the lock.
void suRack::destroySlot(muiSlotMidi* slot) {
  if (!slot) return;
  if (slot == currentModuleSlot) {
    currentModuleSlot = nullptr;
    currentModuleLabel = qoStr("");
  }
  if (pressedItem == slot) pressedItem = nullptr;
  delete slot;
}

// Runs visit with the lock held. A visit may call the other locking methods, since the mutex is
// recursive, but it keeps other threads waiting for the whole walk. It must not remove slots:
// taking out slot 2 moves slot 3 into its place, and the walk would go on with the one after.
bool suRack::forEachModuleSlot(const std::function<void(muiSlotMidi*)>& visit) const {
  std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
  for (int i = 0; i < modules.count(); ++i)
    if (muiSlotMidi* slot = modules.get(i)) visit(slot);
  return true;
}

bool suRack::setCurrentModuleSlot(muiSlotMidi* slot) {
  // Read before the pointer is overwritten, because makeCurrent has to be told whether the slot
  // was the current one already.
  const bool wasCurrent = slot && slot == currentModuleSlot;
  currentModuleSlot = slot;
  currentModuleLabel = slot ? slot->labelText() : qoStr("");
  if (!slot) return true;
  slot->makeCurrent(wasCurrent);
  if (muiMain* host = muiMain::instance()) host->onCurrentModuleSlotChanged(slot);
  return true;
}

bool suRack::playLiveEvent(midiMsgBlock* event, bool) {
  // The rack takes over the event here. It is freed on each way out, the rejections included, so
  // the caller must not use it after the call.
  std::unique_ptr<midiMsgBlock> owned(event);
  muiSlotMidi* slot = currentModuleSlot;
  if (!event || !slot || !event->bytes || event->length <= 0) return false;
  // Up to 3 bytes of the short kind go out as one short message. A block marked short but longer
  // than that takes the long path, as do the other kinds.
  if (event->kind == midiMsgBlock::kindShort && event->length <= 3)
    return slot->sendShort(0, event->bytes, event->length);
  return slot->sendLong(0, event->bytes, event->length);
}

// Drops the slot as the current one without destroying it or taking it out of modules. The host is
// told while the slot is still current; for a slot that is not current nothing happens, and the
// answer is true as well.
bool suRack::forgetModuleSlot(muiSlotMidi* slot) {
  if (!slot || slot != currentModuleSlot) return true;
  if (muiMain* host = muiMain::instance()) host->onModuleSlotRemoved(slot);
  currentModuleSlot = nullptr;
  currentModuleLabel = qoStr("");
  return true;
}

int suRack::moduleCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
  return modules.count();
}

muiSlotMidi* suRack::moduleSlotAt(int index) const {
  std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
  if (index < 0 || index >= modules.count()) return nullptr;
  return modules.get(index);
}

// Gives the first slot with this label. An empty label finds none, even when a slot has no label.
muiSlotMidi* suRack::findModuleSlot(qoStr label) const {
  if (label.length() == 0) return nullptr;
  for (int i = 0; i < modules.count(); ++i) {
    muiSlotMidi* slot = modules.get(i);
    if (slot && slot->labelText() == label) return slot;
  }
  return nullptr;
}

// Keeps one loaded module for each definition asked for, and finds it again by the definition's
// name. These modules belong to loadedModules and are not slots of the rack: forEachModuleSlot
// does not visit them, removeAllModules leaves them alone, and the destructor frees them.
muiSlotMidi* suRack::loadedModuleFor(const mdefInfo* record) {
  if (!record) return nullptr;
  for (int i = 0; i < loadedModules.count(); ++i) {
    muiSlotMidi* module = loadedModules.get(i);
    if (module && module->moduleDefinition().info.name == record->name) return module;
  }
  muiSlotMidi* module = loadModule(record->name);
  if (module && !loadedModules.insert(loadedModules.count(), module)) {
    delete module;
    traceLog("E:%s:%d\n", "suRack", 1);
    return nullptr;
  }
  return module;
}

// Looks for a slot labelled so, then for a definition of that name, then for one with that short
// name. The first hit wins, so a slot whose label equals a definition's name hides that
// definition. The later steps may read a file, and a failed read shows a message box.
muiSlotMidi* suRack::findModule(qoStr name) {
  if (name.length() == 0) return nullptr;
  muiSlotMidi* module = findModuleSlot(name);
  if (!module) module = loadedModuleFor(definitions.findByName(name));
  if (!module) module = loadedModuleFor(definitions.findByLabel(name));
  return module;
}

// The definition is part of the module found, so the pointer holds only as long as that module
// does.
mdefDef* suRack::findDefinition(qoStr name) {
  muiSlotMidi* module = findModule(name);
  return module ? &module->moduleDefinition() : nullptr;
}

bool suRack::reloadDefinitions() {
  suModuleFolder* folder = suModuleFolder::instance();
  definitions.loadFolder(folder ? folder->folder : qoStr(""));
  return true;
}

// Reads the file anew on each call and gives a module that belongs to the caller. loadedModuleFor
// is the way to share one module between requests.
muiSlotMidi* suRack::loadModule(qoStr definitionName) {
  if (definitionName.length() == 0) return nullptr;
  const mdefInfo* record = definitions.findByName(definitionName);
  if (!record) return nullptr;
  // The file the set listed it from, which may lie in a sub-folder; a
  // record added without one is looked for in the module folder itself.
  qoStr path = definitions.pathOf(record);
  if (path.length() == 0) {
    suModuleFolder* folder = suModuleFolder::instance();
    // With the folder "C:\home\module" and the file title "GS" this gives
    // "C:\home\module\GS.mdef".
    path = (folder ? folder->folder : qoStr("")) + "\\" + record->fileTitle + ".mdef";
  }
  return readModuleFile(path);
}

// A new slot holding a new driver with an empty definition; none (logged)
// without memory.
static muiSlotMidi* rackNewModule() {
  muiSlotMidi* module = new (std::nothrow) muiSlotMidi(1, "");
  midiModule* driver = module ? new (std::nothrow) midiModule() : nullptr;
  // Serves both failures: the driver is also null when the slot could not be made, and deleting a
  // null slot does nothing.
  if (!driver) {
    delete module;
    traceLog("E:%s:%d\n", "suRack", 2);
    return nullptr;
  }
  // The driver is what parts, playback and the file export play through:
  // its ports exist whether or not a device is bound to them.
  module->setModule(driver);
  return module;
}

// The driver builds its ports and groups from its definition; the slot and
// the driver take the definition's short name until the rack labels them.
static void rackCompleteModule(muiSlotMidi* module) {
  midiModule* driver = module->module;
  driver->setUp();
  module->label.text = driver->definition.info.label;
  driver->name = module->label.text;
}

// Loads the file straight into the new driver's definition, and only after a good load lets
// rackCompleteModule build ports and groups from it. When reading fails, the user is told if a
// message box service is installed, the half-made module is deleted and null is returned. A module
// that is returned stands in no list yet and belongs to the caller.
muiSlotMidi* suRack::readModuleFile(qoStr path) {
  muiSlotMidi* module = rackNewModule();
  if (!module) return nullptr;
  mdefMidi reader;
  const int result = reader.load(path, module->module->definition);
  if (result != 0) {
    if (qoMessageBox* box = qoMessageBox::instance())
      box->readFailedCode(ownerWindow ? ownerWindow->hwnd : nullptr, path, result);
    delete module;
    return nullptr;
  }
  rackCompleteModule(module);
  return module;
}

// The dialog has three outcomes: when doModal fails there is no module, a chosen path gives the
// module read from that file, and any other state gives a module with an empty definition. Null
// may therefore also mean that the chosen file could not be read. The result is not yet in the
// rack.
muiSlotMidi* suRack::chooseModule() {
  reloadDefinitions();
  muiWinSelMidi dialog;
  if (!dialog.doModal(GetModuleHandleA(nullptr), ownerWindow ? ownerWindow->hwnd : nullptr)) return nullptr;
  if (dialog.choiceState == muiWinSelMidi::kChosen) return readModuleFile(dialog.chosenPath);
  muiSlotMidi* module = rackNewModule();
  if (module) rackCompleteModule(module);
  return module;
}

muiSlotMidi* suRack::loadModuleByShortName(qoStr shortName) {
  if (shortName.length() == 0) return nullptr;
  const mdefInfo* record = definitions.findByLabel(shortName);
  return record ? loadModule(record->name) : nullptr;
}

// Goes by rack order, so moving or removing modules can change the answer, and with it
// defaultModuleName.
muiSlotMidi* suRack::firstMidiModule() const {
  for (int i = 0; i < modules.count(); ++i) {
    muiSlotMidi* slot = modules.get(i);
    if (slot && slot->sourceKind == 1) return slot;
  }
  return nullptr;
}

qoStr suRack::defaultModuleName() const {
  muiSlotMidi* slot = firstMidiModule();
  return slot ? slot->labelText() : qoStr("");
}

bool suRack::hasMidiModule(qoStr name) const {
  muiSlotMidi* slot = findModuleSlot(name);
  return slot && slot->sourceKind == 1;
}

suRack* suRack::instance() {
  return g_rack;
}

// The earlier rack is destroyed before the new one is built, so the two do not hold the devices at
// the same time. The new rack enters the lookup only once its constructor has finished. False
// means that no rack exists.
bool suRack::createGlobal() {
  destroyGlobal();
  g_rack = new (std::nothrow) suRack();
  if (g_rack) qoaRackLookup::install(g_rack);
  return g_rack != nullptr;
}

bool suRack::destroyGlobal() {
  // Forgotten first: what the host does on the rack's last notices must not
  // reach a rack being destroyed.
  suRack* rack = g_rack;
  g_rack = nullptr;
  delete rack;
  return true;
}

bool suRack::activate() {
  if (active) return true;
  // A bound wave device opens (unless open) and plays with the audio
  // section.
  if (showAudioSection) {
    audioOutput.activateItem();
    audioOutput.startDevice();
    audioInput.activateItem();
    audioInput.startDevice();
  }
  forEachModuleSlot([this](muiSlotMidi* slot) { slot->activate(ownerWindow); });
  // No port of that name leaves note entry unconnected; the rack runs.
  if (noteEntry) {
    qoaSettings* settings = qoaSettings::instance();
    noteEntry->attach(settings ? settings->midiInputDevice : qoStr(""));
  }
  // The volume is set in the slots before sendModuleVolumes makes them send it. 1.0 leaves the
  // master level, which the slot multiplies in, unscaled.
  applyMidiVolume(1.0);
  sendModuleVolumes();
  workstation.updateGains();
  // deactivate empties the entry lists, so these three are built again from the workstation's
  // sets. The insert list depends on an instrument and comes back through showPartInserts or
  // showInsSet.
  resetSndEntries(&workstation.auxEffects);
  showAuxSet(&workstation.sendChain);
  showMstSet(&workstation.masterChain);
  active = true;
  return true;
}

bool suRack::deactivate() {
  if (!active) return true;
  // Note entry is cut off first, so that keys played during the shutdown do not reach slots that
  // are being deactivated.
  if (noteEntry) noteEntry->detach();
  forEachModuleSlot([](muiSlotMidi* slot) { slot->deactivate(); });
  // The sound windows and sounds live above the rack: its host's sound
  // side closes them.
  muiMain* host = muiMain::instance();
  if (muiSoundSide* side = host ? host->soundSide() : nullptr) {
    side->dropFirstPartSound();
    side->closeInstrumentList();
    side->closeEffectWindows();
  }
  clearSndEntries();
  clearAuxEntries();
  clearMstEntries();
  clearInsEntries();
  audioInput.deactivate();
  audioOutput.deactivate();
  // The commands still queued are run here, because the output whose blocks would have drained
  // them has just been deactivated.
  workstation.drainCommands();
  active = false;
  return true;
}

bool suRack::stopAll() {
  // Returns at once when the rack is inactive. The entry lists are therefore cleared again below,
  // for entries that were added without activate; clearing an empty list is harmless.
  deactivate();
  removeAllModules();
  clearInsEntries();
  clearMstEntries();
  clearAuxEntries();
  clearSndEntries();
  return stopWorkstation();
}

bool suRack::stopWorkstation() {
  // A device may run while the rack is inactive (the sound settings start
  // it): no block may render into the workstation from here on.
  stopAudioOut();
  stopAudioIn();
  workstation.endOfflineOutput();
  // With no block to come, everything runs here and now: the players'
  // voices and waiting events go, the notes not yet consumed and the
  // preview sounds too, and the queued commands run and are freed.
  workstation.resetAllParticipants();
  workstation.dropEvents();
  workstation.clearMessages();
  workstation.voices.clear();
  workstation.drainCommands();
  return true;
}

bool suRack::setSectionModes(bool midi, bool audio) {
  showMidiSection = midi;
  showAudioSection = audio;
  return true;
}

// ---- Playback levels and rate

bool suRack::setEngineMasterLevel(double ratio) {
  // The comparison is negated so that NaN, which fails every ordered comparison, also ends as 0.0.
  if (!(ratio >= 0.0)) ratio = 0.0;
  if (ratio > 1.0) ratio = 1.0;
  // Not a timed event: the export sets it with no audio rendering.
  return workstation.setParam(1, ratio);
}

// ---- Modules added by the user

bool suRack::removeModuleAt(int index) {
  muiSlotMidi* slot = moduleSlotAt(index);
  if (!slot) return false;
  // The timer thread may be sending through the module until playback
  // stops.
  stopBeforeDestroying();
  if (slot->module) slot->module->unbindPorts();
  muiMain* host = muiMain::instance();
  // The host hears of the removal while the slot is still whole and has not been taken out here,
  // so it can still ask about it. onModulesChanged follows when the slot is gone.
  if (host) host->onModuleSlotRemoved(slot);
  {
    muiLabelTable labels(this);
    labels.reassignExcept(slot);
  }
  // The copy of the current label follows a current slot that was
  // relabelled: it is what the settings name the slot by.
  if (currentModuleSlot && currentModuleSlot != slot) currentModuleLabel = currentModuleSlot->labelText();
  // Its settings go to the store, so a module of its definition added
  // later takes them back.
  slot->deactivate();
  {
    std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
    // The notices may have moved it: it is taken out where it now is.
    const int at = indexOfModuleSlot(slot);
    if (at >= 0) modules.removeAt(at);
    destroySlot(slot);
  }
  if (host) host->onModulesChanged();
  return true;
}

// ---- Labels through the label table (one numbering for every caller)
qoStr suRack::numberedLabel(qoStr base, int n) { return moduleInstanceName(base, n); }

qoStr suRack::uniqueLabel(qoStr base) const {
  muiLabelTable table(this);
  return table.labelForNewModule(base);
}
// ---- end of labels through the label table

muiSlotMidi* suRack::createModuleSlot(muiSlotMidi* module) {
  if (!module) return nullptr;
  module->ownerRack = this;
  // The label is chosen while the module is still outside modules, so that the table numbers it
  // against the other slots and not against itself.
  module->label.text = uniqueLabel(module->moduleDefinition().info.label);
  module->label.autoLabel = 1;
  return module;
}

// Index may run from 0 to moduleCount(), the last meaning append. After success the module belongs
// to the rack. After a null answer it still belongs to the caller, who must free it as addModule
// does.
muiSlotMidi* suRack::insertModule(int index, muiSlotMidi* module) {
  if (!module || index < 0 || index > moduleCount()) return nullptr;
  muiSlotMidi* slot = createModuleSlot(module);
  slot->index = index;
  {
    std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
    if (!modules.insert(index, slot)) {
      traceLog("E:%s:%d\n", "suRack", 6);
      return nullptr;
    }
  }
  // Told after the lock is released, so that the timer thread does not wait for whatever the host
  // does in response.
  if (muiMain* host = muiMain::instance()) {
    host->onModuleSlotAdded(slot);
    host->onModulesChanged();
    host->onModuleBindingsChanged();
  }
  return slot;
}

// Takes the argument first as a definition's name and then as its short name, and warns the user
// only when neither gave a module. Each call adds another slot, also for a definition that is
// already in the rack.
muiSlotMidi* suRack::addModule(qoStr definitionName) {
  muiSlotMidi* module = loadModule(definitionName);
  if (!module) module = loadModuleByShortName(definitionName);
  if (!module) {
    reportMissingDefinition(definitionName);
    return nullptr;
  }
  muiSlotMidi* slot = insertModule(moduleCount(), module);
  if (!slot) delete module;
  return slot;
}

bool suRack::bindModulePort(muiSlotMidi* slot, int port, qoStr portName) {
  // Other ports on the same device let go before this one takes it, so that a device does not stay
  // bound to two module ports.
  releasePortName(portName);
  midiModulePort* binding = slot && slot->module ? slot->module->portAt(port) : nullptr;
  if (!binding) return false;
  binding->setPortName(portName);
  if (muiMain* host = muiMain::instance()) {
    host->onModuleBindingsChanged();
    host->onRackChanged();
  }
  return true;
}

bool suRack::fillPortChoices(muiNameIdList& choices, bool withOff) {
  choices.deleteAll();
  if (withOff) {
    muiPortChoice* off = new (std::nothrow) muiPortChoice();
    if (off) off->displayText = qoStr("OFF");
    choices.append(off);
  }
  forEachModuleSlot([&](muiSlotMidi* slot) {
    // A slot without a driver offers nothing. One with 4 ports gives four choices, numbered 0 to
    // 3, each of which is also given the total of 4.
    const int ports = slot->module ? slot->module->portCount() : 0;
    for (int i = 0; i < ports; ++i) {
      muiPortChoice* choice = new (std::nothrow) muiPortChoice(slot->labelText(), slot->sourceKind, ports, i);
      if (choice) choice->makeDisplayText();
      choices.append(choice);
    }
  });
  return true;
}

bool suRack::fillPortChoicesB(muiNameIdList& choices, bool withOff) {
  return fillPortChoices(choices, withOff);
}

// The record is kept under the module's short name, not its label. Two slots of one definition
// thus share a record, and the later save overwrites the earlier. A failed save is only logged,
// and the answer stays true.
bool suRack::saveModuleSettings(muiSlotMidi* slot) {
  if (!slot || !slot->module) return true;
  const qoStr key = slot->moduleShortName();
  midiModuleState* record = moduleSettings.find(key);
  if (!record) record = moduleSettings.add(key);
  if (record && !slot->module->saveState(*record)) traceLog("E:%s:%d\n", "suRack", 7);
  return true;
}

// Reads by the same key that saveModuleSettings writes. Without a record the driver keeps the
// state it has.
bool suRack::restoreModuleSettings(muiSlotMidi* slot) {
  if (!slot || !slot->module) return true;
  if (const midiModuleState* record = moduleSettings.find(slot->moduleShortName()))
    slot->module->loadState(*record);
  return true;
}

bool suRack::setMapperDevice(qoStr deviceName) {
  midiPortOutList* ports = midiPortOutList::instance();
  midiDevOutMapper* mapper = ports ? ports->findMapperPort(qoStr("MIDI MAPPER")) : nullptr;
  if (!mapper) return false;
  releasePortName(deviceName);
  mapperReference = deviceName;
  // Closed before deviceName changes, so that closing still deals with the old device and open
  // then takes the new one.
  mapper->close();
  mapper->deviceName = deviceName;
  mapper->open();
  return true;
}

// Turns the port name into its device and compares devices, so a port bound to that device under a
// different port name is released as well. Without a port list the device counts as "OFF". An
// empty port name is what leaves a port unbound.
bool suRack::releasePortName(qoStr portName) {
  midiPortOutList* ports = midiPortOutList::instance();
  const qoStr device = ports ? ports->deviceNameOf(portName) : qoStr("OFF");
  // "OFF" is what every unbound port answers: releasing it touches none.
  if (device == qoStr("OFF")) return true;
  forEachModuleSlot([&](muiSlotMidi* slot) {
    midiModule* module = slot->module;
    for (int i = 0; module && i < module->portCount(); ++i) {
      midiModulePort* binding = module->portAt(i);
      if (binding && binding->deviceName() == device) binding->setPortName(qoStr(""));
    }
  });
  return true;
}

// ---- Faders

// Below 0 and no number give 0.0, above 1 gives 1.0.
static double clampFaderLevel(double level) {
  if (!(level >= 0.0)) return 0.0;
  return level > 1.0 ? 1.0 : level;
}

bool suRack::setMidiLevel(double level, double volume) {
  // Stored before the volumes go to the slots, because the slots multiply by this level.
  masterLevel.store(clampFaderLevel(level));
  applyMidiVolume(volume);
  return sendModuleVolumes();
}

bool suRack::setAudioLevel(double level, double volume) {
  audioLevel = clampFaderLevel(level);
  return applyAudioVolume(volume);
}

bool suRack::setMonitorLevel(double level) {
  monitorLevel = clampFaderLevel(level);
  if (muiMain* host = muiMain::instance()) host->onMonitorLevelChanged();
  return true;
}

bool suRack::applyMidiVolume(double volume) {
  // The slot multiplies by the master level itself; passing volume ×
  // level here would square it.
  forEachModuleSlot([&](muiSlotMidi* slot) { slot->setVolume(volume); });
  return true;
}

bool suRack::sendModuleVolumes() {
  forEachModuleSlot([](muiSlotMidi* slot) { slot->sendVolume(); });
  return true;
}

bool suRack::applyAudioVolume(double volume) {
  // Here the rack forms the product itself: a level of 0.5 and a volume of 0.8 give 0.4. Both
  // factors lie between 0 and 1, so the product does too.
  return setEngineMasterLevel(audioLevel * clampFaderLevel(volume));
}

// ---- Start and the effect entries

const char* const suRack::kPictureFiles[suRack::kPictureCount] = {
    "\\slot-nf.bmp",   "\\slot-module.bmp", "\\slot-samp.bmp", "\\slot-synth.bmp", "\\slot-wave.bmp",
    "\\slot-fx.bmp", "\\slot-midi.bmp",   "\\slot-out.bmp",  "\\slot-in.bmp"};

bool suRack::start(qoStr imageFolder) {
  // A missing picture leaves an empty one; the bitmap logs the file.
  for (int i = 0; i < kPictureCount; ++i) pictures[i].loadFile(imageFolder + kPictureFiles[i]);
  bool loaded = reloadDefinitions();
  // The device lists show the devices present at program start.
  audioOutChoices.rebuild();
  audioInChoices.rebuild();
  return loaded;
}

// Resets pressedItem if it points into this list, and only then frees the entries; the other way
// round it would be left pointing at freed memory. A press in another list stays.
template <class Entry>
bool suRack::clearEntries(qoPtrList<Entry*>& entries) {
  for (int i = 0; i < entries.count(); ++i)
    if (pressedItem == entries.get(i)) pressedItem = nullptr;
  return ::deleteOwnedItems(entries);
}

// Presses the first entry that shows unit. pressedItem is shared by the lists and the slots, so
// the earlier press goes wherever it was, and a null or unlisted unit leaves nothing pressed.
template <class Entry>
bool suRack::pressEntry(qoPtrList<Entry*>& entries, const suFx* unit) {
  pressedItem = nullptr;
  for (int i = 0; unit && i < entries.count(); ++i) {
    if (entries.get(i)->effect == unit) {
      pressedItem = entries.get(i);
      break;
    }
  }
  return true;
}

// An entry numbered by its place in the list, appended; none (logged) when
// it cannot be made.
template <class Entry>
static Entry* appendRackEntry(qoPtrList<Entry*>& entries, suFxSet* set, int place) {
  Entry* entry = new (std::nothrow) Entry();
  if (!entry) {
    traceLog("E:%s:%d\n", "suRack", 4);
    return nullptr;
  }
  // The index counts entries and place counts positions in the set. With units at places 1 and 3
  // only, showSet makes entries with the indexes 0 and 1.
  entry->index = entries.count();
  entry->set = set;
  // An entry may stand without a unit, when there is no set or its place is empty.
  entry->effect = set ? set->get(place) : nullptr;
  if (!entries.insert(entries.count(), entry)) {
    delete entry;
    traceLog("E:%s:%d\n", "suRack", 5);
    return nullptr;
  }
  return entry;
}

// Replaces the list by one entry for each occupied place of the set. Place 0 is passed over: a set
// with a count of 4 is read at places 1 to 3. A null set just empties the list.
template <class Entry>
bool suRack::showSet(qoPtrList<Entry*>& entries, suFxSet* set) {
  clearEntries(entries);
  for (int place = 1; set && place < set->count(); ++place)
    if (set->get(place)) appendRackEntry(entries, set, place);
  return true;
}

bool suRack::clearSndEntries() {
  return clearEntries(sndEntries);
}

bool suRack::resetSndEntries(suFxSet* set) {
  clearSndEntries();
  // The order shown is not the order of the set: place 3 comes first and gets index 0, then place
  // 1 with index 1 and place 2 with index 2. Each is added even when its place holds no unit,
  // unlike in showSet.
  addSndEntry(set, 3, qoStr("Reverb"));
  addSndEntry(set, 1, qoStr("Chorus"));
  addSndEntry(set, 2, qoStr("Delay"));
  return true;
}

muiSlotSnd* suRack::addSndEntry(suFxSet* set, int code, qoStr name) {
  muiSlotSnd* entry = appendRackEntry(sndEntries, set, code);
  if (entry) {
    entry->fallbackName = name;
    // The code serves twice: it is the unit's place in the set and is kept as the entry's context.
    entry->context = code;
  }
  return entry;
}

bool suRack::pressSndEntry(const suFx* unit) {
  return pressEntry(sndEntries, unit);
}

bool suRack::clearAuxEntries() {
  return clearEntries(auxEntries);
}

bool suRack::showAuxSet(suFxSet* set) {
  showSet(auxEntries, set);
  return syncAuxTitles();
}

muiSlotAux* suRack::addAuxEntry(suFxSet* set, int place) {
  return appendRackEntry(auxEntries, set, place);
}

bool suRack::pressAuxEntry(const suFx* unit) {
  return pressEntry(auxEntries, unit);
}

bool suRack::clearMstEntries() {
  return clearEntries(mstEntries);
}

bool suRack::showMstSet(suFxSet* set) {
  showSet(mstEntries, set);
  return syncMstTitles();
}

muiSlotMst* suRack::addMstEntry(suFxSet* set, int place) {
  return appendRackEntry(mstEntries, set, place);
}

bool suRack::pressMstEntry(const suFx* unit) {
  return pressEntry(mstEntries, unit);
}

bool suRack::clearInsEntries() {
  return clearEntries(insEntries);
}

bool suRack::showInsSet(suVqsInst* instrument) {
  clearInsEntries();
  if (!instrument) return true;
  // Walked here and not through showSet, because each entry also needs the instrument as its
  // context. The entries point into the instrument, so they must be cleared before it is
  // destroyed.
  const suFxSet& inserts = instrument->channel.effects;
  for (int place = 1; place < inserts.count(); ++place)
    if (inserts.get(place)) addInsEntry(instrument, place);
  return syncInsTitles();
}

muiSlotIns* suRack::addInsEntry(suVqsInst* instrument, int place) {
  if (!instrument) {
    traceLog("E:%s:%d\n", "suRack", 48);
    return nullptr;
  }
  muiSlotIns* entry = appendRackEntry(insEntries, &instrument->channel.effects, place);
  if (entry) entry->context = instrument;
  return entry;
}

bool suRack::pressInsEntry(const suFx* unit) {
  return pressEntry(insEntries, unit);
}

// Rebuilds the list only when the inserts on show are this player's. For another player there is
// nothing to redo, which counts as success.
bool suRack::rebuildPartEffects(suVqsInst* player) {
  if (!player) {
    traceLog("E:%s:%d\n", "suRack", __LINE__);
    return false;
  }
  if (!insShown || shownInserts != player) return true;
  return showInsSet(player);
}

// Makes this instrument's inserts the ones on show and records it in shownInserts, which
// rebuildPartEffects compares with. Null empties the list and turns the later rebuilds off.
bool suRack::showPartInserts(suVqsInst* instrument) {
  insShown = instrument != nullptr;
  showInsSet(instrument);
  shownInserts = instrument;
  partItem.player = instrument;
  return true;
}

// An entry takes its open editor window's title once the sound windows'
// editor sets exist; the host hears that the names may have changed.
static bool noteEffectNamesChanged() {
  if (muiMain* host = muiMain::instance()) host->onEffectNamesChanged();
  return true;
}

bool suRack::syncAuxTitles() {
  return noteEffectNamesChanged();
}

bool suRack::syncMstTitles() {
  return noteEffectNamesChanged();
}

bool suRack::syncInsTitles() {
  return noteEffectNamesChanged();
}

// ---- Audio suspension

bool suRack::suspendAudioOut() {
  // The answer has to be handed to resumeAudioOut. A device that was stopped already gives true
  // and stays stopped on resuming; a running one gives false and is started again.
  const bool wasStopped = audioOutput.isStopped();
  if (!wasStopped) audioOutput.stopDevice();
  return wasStopped;
}

bool suRack::resumeAudioOut(bool wasStopped) {
  if (!wasStopped) audioOutput.startDevice();
  return true;
}

bool suRack::suspendAudioIn() {
  const bool wasStopped = audioInput.isStopped();
  if (!wasStopped) audioInput.stopDevice();
  return wasStopped;
}

bool suRack::resumeAudioIn(bool wasStopped) {
  if (!wasStopped) audioInput.startDevice();
  return true;
}

double suRack::audioOutRate() const {
  return audioOutput.sampleRate();
}

double suRack::audioInRate() const {
  return audioInput.sampleRate();
}

// ---- Lookups, owner window and whole-rack commands

int suRack::indexOfModuleSlot(const muiSlotMidi* slot) const {
  // The index holds only until the list next changes. removeModuleAt therefore asks for it under
  // the same lock with which it removes.
  std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
  for (int i = 0; slot && i < modules.count(); ++i)
    if (modules.get(i) == slot) return i;
  return -1;
}

muiSlotMidi* suRack::findSlotOfModule(const midiModule* module) const {
  std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
  for (int i = 0; module && i < modules.count(); ++i)
    if (modules.get(i)->module == module) return modules.get(i);
  return nullptr;
}

// The three tests overlap on purpose: the stage may be back at 0 while the job's finish still
// waits for the interface thread.
bool suRack::isBusy() const {
  // From the job's start until its finish has run (on the interface
  // thread, also when a block's drain only made it due).
  return workstation.soundJob.stage.load() != 0 || workstation.soundJob.working() ||
         workstation.soundJob.interfaceDue();
}

muiSlotMidi* suRack::findModuleSlotByLabel(qoStr label) const {
  return findModuleSlot(label);
}

// Compares the short name in the definition, not the slot's label. Of two modules with the same
// definition the first in rack order is given.
muiSlotMidi* suRack::findModuleSlotByShortName(qoStr shortName) const {
  if (shortName.length() == 0) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(m_moduleLock);
  for (int i = 0; i < modules.count(); ++i)
    if (modules.get(i)->moduleDefinition().info.label == shortName) return modules.get(i);
  return nullptr;
}

qoStr suRack::firstModuleLabel() const {
  muiSlotMidi* first = moduleSlotAt(0);
  return first ? first->labelText() : qoStr("");
}

// Copies the pointers, not the slots. The lock is free again on return, so the list is good only
// until a module is removed.
bool suRack::listModuleSlots(qoPtrList<muiSlotMidi*>& list) const {
  list.clear();
  return forEachModuleSlot([&](muiSlotMidi* slot) { list.insert(list.count(), slot); });
}

bool suRack::listHasLabel(qoPtrList<muiSlotMidi*> list, qoStr label) const {
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i) && list.get(i)->labelText() == label) return true;
  return false;
}

bool suRack::hasLabel(qoStr label) const {
  qoPtrList<muiSlotMidi*> list;
  listModuleSlots(list);
  return listHasLabel(list, label);
}

bool suRack::refreshModuleSlots() {
  if (muiMain* host = muiMain::instance()) host->onModulesChanged();
  return true;
}

int suRack::countMarkedModules() const {
  int marked = 0;
  forEachModuleSlot([&](muiSlotMidi* slot) { marked += slot->mark ? 1 : 0; });
  return marked;
}

bool suRack::flushModulePorts() {
  return forEachModuleSlot([](muiSlotMidi* slot) { slot->flushPorts(); });
}

bool suRack::openModuleDeviceWindow(qoStr label) {
  muiSlotMidi* slot = findModuleSlotByLabel(label);
  if (!slot) return false;
  slot->openDeviceWindow();
  return true;
}

bool suRack::setModuleChannelValue(qoStr label, int port, int channel, int value) {
  muiSlotMidi* slot = findModuleSlotByLabel(label);
  if (!slot) return false;
  slot->setChannelValue(port, channel, value);
  return true;
}

void suRack::silenceAudio() {
  workstation.resetAllParticipants();
}

// Reads back parameter 1, the one setEngineMasterLevel sets, so after a fader move it is the
// product of level and volume.
double suRack::audioGroupState() const {
  return workstation.paramValue(1);
}

bool suRack::resetModules() {
  return forEachModuleSlot([](muiSlotMidi* slot) {
    if (slot->module) slot->module->silence();
  });
}

bool suRack::isInstrumentChoiceOpen() const {
  bool open = false;
  forEachModuleSlot([&](muiSlotMidi* slot) {
    // The walk cannot end early; open is set and not reset, so one open list anywhere is enough.
    if (slot->module && slot->module->isInstrumentListOpen()) open = true;
  });
  return open;
}

// offsets holds twelve values, for the indexes 0 to 11; null sets all twelve to 0.0. The reference
// and the offsets are all in place before recompute is called once. Without a temperament nothing
// is changed and the answer is still true.
bool suRack::setTuning(double referenceHz, const double offsets[12]) {
  suTemperament* temperament = workstation.temperamentFor(0);
  if (!temperament) return true;
  temperament->setReference(referenceHz);
  for (int i = 0; i < 12; ++i) temperament->setOffset(i, offsets ? offsets[i] : 0.0);
  temperament->recompute();
  return true;
}

bool suRack::reportMissingDefinition(qoStr definitionName) {
  // The message says that the sound module definition of this name was not found. Without a
  // message box service nothing is shown.
  if (qoMessageBox* box = qoMessageBox::instance())
    box->warning(ownerWindow ? ownerWindow->hwnd : nullptr,
                 qoStr("音源定義「 ") + definitionName + qoStr(" 」が見つかりません。"));
  return true;
}

// The window is only referred to and not owned; the rack does not delete it. With null, message
// boxes and the module dialog are given no owner.
bool suRack::setOwnerWindow(qoWin* window) {
  ownerWindow = window;
  return true;
}

bool suRack::clearOwnerWindow() {
  ownerWindow = nullptr;
  return true;
}

bool suRack::redrawOwner() {
  if (!ownerWindow) return false;
  ownerWindow->redrawIfVisible();
  return true;
}

// ---- Audio devices

static const char* const kRackDeviceTag = "suRack";

// Starts the output only when its record names a wave device. A device that is open already is
// kept and merely started.
bool suRack::startAudioOut() {
  if (audioOutput.record.kind != muiSelOutInfo::kWave) return false;
  if (!audioOutput.open && !audioOutput.openDevice()) {
    traceLog("E:%s:%d\n", kRackDeviceTag, 901);
    return false;
  }
  if (!audioOutput.startDevice()) {
    // Closed also when it was open before the call, so that a failed start does not leave a silent
    // device held.
    audioOutput.closeDevice();
    traceLog("E:%s:%d\n", kRackDeviceTag, 902);
    return false;
  }
  return true;
}

bool suRack::startAudioIn() {
  if (audioInput.record.kind != muiSelOutInfo::kWave) return false;
  if (!audioInput.open && !audioInput.openDevice()) {
    traceLog("E:%s:%d\n", kRackDeviceTag, 903);
    return false;
  }
  // As for the output, an input that will not start is closed again; 903 in the log means it did
  // not open, 904 that it did not start.
  if (!audioInput.startDevice()) {
    audioInput.closeDevice();
    traceLog("E:%s:%d\n", kRackDeviceTag, 904);
    return false;
  }
  return true;
}

bool suRack::stopAudioOut() {
  return audioOutput.closeDevice();
}

bool suRack::stopAudioIn() {
  return audioInput.closeDevice();
}

bool suRack::chooseAudioOutDevice(const muiSelOutInfo* chosen) {
  const bool wasRunning = audioOutput.open;
  // The device is closed while the record still describes it; only then is the record replaced.
  if (wasRunning) stopAudioOut();
  if (chosen)
    audioOutput.record.assign(*chosen);
  else
    audioOutput.record.reset();
  // A device that was not running is only recorded, not started. After a running one, choosing
  // none succeeds with the output closed, and any other choice gives the result of starting the
  // new device. False thus means that the old device is closed and the new one does not run.
  return !wasRunning || audioOutput.record.kind == muiSelOutInfo::kNone || startAudioOut();
}

bool suRack::chooseAudioInDevice(const muiSelOutInfo* chosen) {
  const bool wasRunning = audioInput.open;
  if (wasRunning) stopAudioIn();
  if (chosen)
    audioInput.record.assign(*chosen);
  else
    audioInput.record.reset();
  // The input follows the same rule as the output: it is restarted only if it was open before and
  // the new record is not kNone.
  return !wasRunning || audioInput.record.kind == muiSelOutInfo::kNone || startAudioIn();
}

// Null stands for an empty choice list. The item itself is a member of the rack, so the pointer
// must not be deleted or kept beyond the rack.
muiSlotItemAudioOut* suRack::audioOutItem() {
  return audioOutChoices.count() > 0 ? &audioOutput : nullptr;
}

muiSlotItemAudioIn* suRack::audioInItem() {
  return audioInChoices.count() > 0 ? &audioInput : nullptr;
}
