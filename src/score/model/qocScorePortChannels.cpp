// The score fills the port and channel grid of the panel that chooses the
// playback module: which channels of that module are drums and which the
// score's parts already play on.
#include "mdefDef.h"
#include "muiSlotMidi.h"
#include "qocPartSound.h"
#include "qocPartSoundRef.h"
#include "qocPortChannelList.h"
#include "qocPortChannelSlot.h"
#include "qocScore.h"
#include "suRack.h"

bool qocScore::fillPortChannels(qocPortChannelList& list, qoStr moduleName) {
  list.deleteAll();
  suRack* rack = suRack::instance();
  muiSlotMidi* module = rack ? rack->findModule(moduleName) : nullptr;
  if (!module) return true;
  list.build(module->portCount());
  // The rule a module channel itself follows: channel 9 of a definition
  // that plays drums there on every port.
  bool drumChannel = module->sourceKind == 1 && module->moduleDefinition().drumOnEveryPort();
  for (int i = 0; i < list.count(); ++i) {
    qocPortChannelSlot* slot = list.get(i);
    slot->name = module->channelText(slot->port, slot->channel);
    if (drumChannel && slot->channel == 9) slot->drum = 1;
  }
  qoPtrList<qocPartSoundRef*> refs;
  collectPartSoundRefs(refs);
  for (int i = 0; i < refs.count(); ++i) {
    qocPartSoundRef* ref = refs.get(i);
    qocPartSound* setting = ref->kind == 1 ? ref->activeSetting() : nullptr;
    qoStr name;
    int port = 0;
    int channel = 0;
    if (!setting || !setting->moduleInstRef(&name, &port, &channel) || name != moduleName) continue;
    qocPortChannelSlot* slot = list.slotAt(port, channel);
    // A channel outside 0-15 would land on another port's slot.
    if (slot && channel >= 0 && channel < qocPortChannelList::kChannels) slot->inUse = 1;
  }
  return list.refreshAll();
}
