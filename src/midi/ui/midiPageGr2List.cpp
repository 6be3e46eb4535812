/*
 * Points the shared group page at the attached definition's fileGroups, or null when unattached.
 */
#include "midiPageGr2List.h"

#include "mdefDef.h"

midiPageGr2List::midiPageGr2List() : midiPageGroupList(qoStr("Gr2 ﾘｽﾄ")) {}

midiPageGr2List::~midiPageGr2List() = default;

mdefGroupList* midiPageGr2List::boundList() {
  return definition ? &definition->fileGroups : nullptr;
}
