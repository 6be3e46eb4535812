#include "suRack.h"

#include <new>

#include "suRackModuleSlot.h"

namespace {
suRack* g_rack = nullptr;
}

suRack::suRack() {}

suRack::~suRack() {
  qoaRackLookup::uninstall(this);
  deleteAllModules();
}

suRackModuleSlot* suRack::addModule(suRackModuleSlot* slot) {
  if (!slot || !modules.insert(modules.count(), slot)) return nullptr;
  return slot;
}

bool suRack::deleteAllModules() {
  return ::deleteOwnedItems(modules);
}

int suRack::moduleCount() const {
  return modules.count();
}

suRackModuleSlot* suRack::moduleAt(int index) const {
  if (index < 0 || index >= modules.count()) return nullptr;
  return modules.get(index);
}

suRackModuleSlot* suRack::findModule(qoStr name) const {
  if (name.length() == 0) return nullptr;
  for (int i = 0; i < modules.count(); ++i) {
    suRackModuleSlot* slot = modules.get(i);
    if (slot && slot->name == name) return slot;
  }
  return nullptr;
}

mdefDef* suRack::findDefinition(qoStr name) const {
  suRackModuleSlot* slot = findModule(name);
  return slot ? &slot->definition : nullptr;
}

qoStr suRack::defaultModuleName() const {
  for (int i = 0; i < modules.count(); ++i) {
    suRackModuleSlot* slot = modules.get(i);
    if (slot && slot->kind == 1) return slot->name;
  }
  return qoStr("");
}

bool suRack::hasMidiModule(qoStr name) const {
  suRackModuleSlot* slot = findModule(name);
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
