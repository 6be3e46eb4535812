/*
 * Fills the four-message parameter form with the NRPN controllers.
 */
#include "midiCtrlMsgNrpn.h"

#include "mdefOutForm.h"
#include "midiValueText.h"

midiCtrlMsgNrpn::midiCtrlMsgNrpn(const mdefOutForm* entry) : midiCtrlMsgRpn(entry, kindNrpn, 98, 99) {
  // The shared constructor leaves scaling unset.
  if (entry) scalingKind = scalingKindOf(entry->option);
}
