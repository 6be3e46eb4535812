#include "suRackModuleSlot.h"

suRackModuleSlot::suRackModuleSlot() : kind(1), labelFlag(0) {}

suRackModuleSlot::suRackModuleSlot(int kindValue, qoStr slotName)
    : kind(kindValue), name(slotName), labelFlag(0) {}

suRackModuleSlot::~suRackModuleSlot() {}

int suRackModuleSlot::portCount() const {
  return definition.portCount();
}

bool suRackModuleSlot::hasSystemEditor() const {
  return false;
}
