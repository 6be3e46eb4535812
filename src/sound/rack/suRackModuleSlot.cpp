#include "suRackModuleSlot.h"

suRackModuleSlot::suRackModuleSlot() : kind(1) {}

suRackModuleSlot::suRackModuleSlot(int kindValue, qoStr slotName) : kind(kindValue), name(slotName) {}

suRackModuleSlot::~suRackModuleSlot() {}

int suRackModuleSlot::portCount() const {
  return definition.portCount();
}
