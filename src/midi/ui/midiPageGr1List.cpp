/*
 * Points the shared group page at the attached definition's instGroups, or null when unattached.
 */
#include "midiPageGr1List.h"

#include "mdefDef.h"

midiPageGr1List::midiPageGr1List() : midiPageGroupList(qoStr("Gr1 ﾘｽﾄ")) {}

midiPageGr1List::~midiPageGr1List() = default;

mdefGroupList* midiPageGr1List::boundList() {
  return definition ? &definition->instGroups : nullptr;
}
