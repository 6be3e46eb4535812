#include "suRack.h"

#include <new>

#include "mdefInfo.h"
#include "mdefMidi.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "suModuleFolder.h"
#include "suRackModuleSlot.h"
#include "suRackNoteEntry.h"
#include "suRackStopRequest.h"
#include "midiDevOutMapper.h"
#include "midiModule.h"
#include "midiPortOutList.h"
#include "midiWinSelDev.h"

namespace {
suRack* g_rack = nullptr;
}

suRack::suRack() {
  // The workstation's queues and default effects, once it is built.
  workstation.startUp(0);
}

suRack::~suRack() {
  qoaRackLookup::uninstall(this);
  deleteAllModules();
  ::deleteOwnedItems(loadedModules);
}

suRackModuleSlot* suRack::addModule(suRackModuleSlot* slot) {
  if (!slot || !modules.insert(modules.count(), slot)) return nullptr;
  return slot;
}

// The timer thread may be sending through a module's channels until
// playback stops.
static void stopBeforeDestroying() {
  if (suRackStopRequest* stop = suRackStopRequest::instance()) stop->stopPlayback();
}

bool suRack::deleteAllModules() {
  if (modules.count() > 0) stopBeforeDestroying();
  return ::deleteOwnedItems(modules);
}

int suRack::moduleCount() const {
  return modules.count();
}

suRackModuleSlot* suRack::moduleAt(int index) const {
  if (index < 0 || index >= modules.count()) return nullptr;
  return modules.get(index);
}

suRackModuleSlot* suRack::findModuleSlot(qoStr label) const {
  if (label.length() == 0) return nullptr;
  for (int i = 0; i < modules.count(); ++i) {
    suRackModuleSlot* slot = modules.get(i);
    if (slot && slot->name == label) return slot;
  }
  return nullptr;
}

suRackModuleSlot* suRack::loadedModuleFor(const mdefInfo* record) {
  if (!record) return nullptr;
  for (int i = 0; i < loadedModules.count(); ++i) {
    suRackModuleSlot* module = loadedModules.get(i);
    if (module && module->definition.info.name == record->name) return module;
  }
  suRackModuleSlot* module = loadModule(record->name);
  if (module && !loadedModules.insert(loadedModules.count(), module)) {
    delete module;
    traceLog("E:%s:%d\n", "suRack", 1);
    return nullptr;
  }
  return module;
}

suRackModuleSlot* suRack::findModule(qoStr name) {
  if (name.length() == 0) return nullptr;
  suRackModuleSlot* module = findModuleSlot(name);
  if (!module) module = loadedModuleFor(definitions.findByName(name));
  if (!module) module = loadedModuleFor(definitions.findByLabel(name));
  return module;
}

mdefDef* suRack::findDefinition(qoStr name) {
  suRackModuleSlot* module = findModule(name);
  return module ? &module->definition : nullptr;
}

bool suRack::reloadDefinitions() {
  suModuleFolder* folder = suModuleFolder::instance();
  definitions.loadFolder(folder ? folder->folder : qoStr(""));
  return true;
}

suRackModuleSlot* suRack::loadModule(qoStr definitionName) {
  if (definitionName.length() == 0) return nullptr;
  const mdefInfo* record = definitions.findByName(definitionName);
  if (!record) return nullptr;
  suModuleFolder* folder = suModuleFolder::instance();
  qoStr path = (folder ? folder->folder : qoStr("")) + "\\" + record->fileTitle + ".mdef";
  suRackModuleSlot* module = new (std::nothrow) suRackModuleSlot(1, "");
  midiModule* driver = module ? new (std::nothrow) midiModule() : nullptr;
  if (!driver) {
    delete module;
    traceLog("E:%s:%d\n", "suRack", 2);
    return nullptr;
  }
  // The driver is what parts, playback and the file export play through:
  // its ports exist whether or not a device is bound to them.
  module->setModule(driver);
  mdefMidi reader;
  int result = reader.load(path, module->definition);
  if (result == 0) result = reader.load(path, driver->definition);
  if (result != 0) {
    if (qoMessageBox* box = qoMessageBox::instance()) box->readFailedCode(nullptr, path, result);
    delete module;
    return nullptr;
  }
  driver->setUp();
  module->name = module->definition.info.shortName;
  driver->name = module->name;
  return module;
}

suRackModuleSlot* suRack::loadModuleByShortName(qoStr shortName) {
  if (shortName.length() == 0) return nullptr;
  const mdefInfo* record = definitions.findByLabel(shortName);
  return record ? loadModule(record->name) : nullptr;
}

suRackModuleSlot* suRack::firstMidiModule() const {
  for (int i = 0; i < modules.count(); ++i) {
    suRackModuleSlot* slot = modules.get(i);
    if (slot && slot->kind == 1) return slot;
  }
  return nullptr;
}

qoStr suRack::defaultModuleName() const {
  suRackModuleSlot* slot = firstMidiModule();
  return slot ? slot->name : qoStr("");
}

bool suRack::hasMidiModule(qoStr name) const {
  suRackModuleSlot* slot = findModuleSlot(name);
  return slot && slot->kind == 1;
}

suRack* suRack::instance() {
  return g_rack;
}

bool suRack::createGlobal() {
  destroyGlobal();
  g_rack = new (std::nothrow) suRack();
  if (g_rack) qoaRackLookup::install(g_rack);
  return g_rack != nullptr;
}

bool suRack::destroyGlobal() {
  delete g_rack;
  g_rack = nullptr;
  return true;
}

bool suRack::activate() {
  if (active) return true;
  // No port of that name leaves note entry unconnected; the rack runs.
  if (noteEntry) noteEntry->attach();
  active = true;
  return true;
}

bool suRack::deactivate() {
  if (!active) return true;
  if (noteEntry) noteEntry->detach();
  active = false;
  return true;
}

// ---- Playback levels and rate

bool suRack::setEngineMasterLevel(double ratio) {
  if (!(ratio >= 0.0)) ratio = 0.0;
  if (ratio > 1.0) ratio = 1.0;
  // Not a timed event: the export sets it with no audio rendering.
  return workstation.setParam(1, ratio);
}

// ---- Modules added by the user

suRackModuleSlot* suRack::addModuleFile(qoStr path, HWND__* owner) {
  suRackModuleSlot* slot = new (std::nothrow) suRackModuleSlot(1, "");
  midiModule* module = slot ? new (std::nothrow) midiModule() : nullptr;
  if (!module) {
    delete slot;
    traceLog("E:%s:%d\n", "suRack", 3);
    return nullptr;
  }
  slot->setModule(module);
  mdefMidi reader;
  int result = reader.load(path, module->definition);
  if (result == 0) result = reader.load(path, slot->definition);
  if (result != 0) {
    if (qoMessageBox* box = qoMessageBox::instance()) box->readFailedCode(owner, path, result);
    stopBeforeDestroying();
    delete slot;
    return nullptr;
  }
  module->setUp();
  module->name = module->definition.info.shortName;
  slot->name = module->name;
  midiWinSelDev dialog;
  if (!dialog.build(module) || !dialog.run(owner) || !addModule(slot)) {
    stopBeforeDestroying();
    delete slot;
    return nullptr;
  }
  return slot;
}

bool suRack::removeModule(int index) {
  suRackModuleSlot* slot = moduleAt(index);
  if (!slot) return false;
  stopBeforeDestroying();
  modules.removeAt(index);
  delete slot;
  return true;
}

bool suRack::saveModuleState(suRackModuleSlot* slot) {
  if (!slot || !slot->module) return false;
  slot->state.name = slot->name;
  return slot->module->saveState(slot->state);
}

bool suRack::restoreModuleState(suRackModuleSlot* slot) {
  if (!slot || !slot->module) return false;
  slot->module->loadState(slot->state);
  return slot->module->bindPorts();
}

bool suRack::setMapperReference(qoStr deviceName) {
  midiPortOutList* ports = midiPortOutList::instance();
  midiDevOutMapper* mapper = ports ? ports->findMapperPort(qoStr("MIDI MAPPER")) : nullptr;
  if (!mapper) return false;
  mapperReference = deviceName;
  mapper->close();
  mapper->deviceName = deviceName;
  mapper->open();
  return true;
}
