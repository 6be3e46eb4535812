#include "midiCtrlMsgNrpn.h"

#include "mdefOutMsg.h"
#include "midiValueText.h"

midiCtrlMsgNrpn::midiCtrlMsgNrpn(const mdefOutMsg* entry) : midiCtrlMsgRpn(entry, kindNrpn, 98, 99) {
  if (entry) scalingKind = scalingKindOf(entry->tail);
}
