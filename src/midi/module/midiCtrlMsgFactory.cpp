/*
 * Chooses the message class by the entry's kind number and hands the entry to its constructor; the
 * result is still unbound.
 */
#include "midiCtrlMsgFactory.h"

#include <new>

#include "mdefOutForm.h"
#include "midiCtrlMsgControl.h"
#include "midiCtrlMsgNrpn.h"
#include "midiCtrlMsgPitchBend.h"
#include "midiCtrlMsgProgram.h"
#include "midiCtrlMsgRpn.h"
#include "midiCtrlMsgSysEx.h"

midiCtrlMsg* midiCtrlMsgCreate(const mdefOutForm* entry) {
  if (!entry) return nullptr;
  switch (entry->kind) {
    case 3:
      // The entry's numbers differ from the message's own kind codes: entry kind 3 makes a message
      // of kind 1. A failed allocation gives null, like an unknown kind.
      return new (std::nothrow) midiCtrlMsgPitchBend(entry);
    case 4:
      return new (std::nothrow) midiCtrlMsgProgram(entry);
    case 5:
      return new (std::nothrow) midiCtrlMsgControl(entry);
    case 6:
      return new (std::nothrow) midiCtrlMsgRpn(entry);
    case 7:
      return new (std::nothrow) midiCtrlMsgNrpn(entry);
    default:
      break;
  }
  if (entry->kind >= 8 && entry->kind <= 15) return new (std::nothrow) midiCtrlMsgSysEx(entry);
  return nullptr;
}
