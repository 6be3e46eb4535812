/*
 * Opens the effect-set editor on the effects of one item and titles it from that item's label for
 * the unit's current position, so the title can follow a moved unit.
 */
#include "suGuiwFxSetEdInst.h"

#include "qoTrace.h"
#include "qoWin.h"
#include "suFxSetItem.h"

suGuiwFxSetEdInst::suGuiwFxSetEdInst() : record(nullptr) { className = "suGuiwFxSetEdInst"; }

suGuiwFxSetEdInst::~suGuiwFxSetEdInst() {}

bool suGuiwFxSetEdInst::openFor(qoWin* target, suWs* ws, suFxSetItem* item, int at) {
  if (!item) {
    traceLog("E:%s:%d\n", "suGuiwFxSetEdInst", __LINE__);
    return false;
  }
  // Stored before open, which calls updateTitle and so needs the record.
  record = item;
  return open(target ? target->hwnd : nullptr, ws, item->listLabel(at), qoStr(""), &item->effects, at, 0, 1,
              false, false, false);
}

bool suGuiwFxSetEdInst::updateTitle() {
  if (!record) return suGuiwFxSetEd::updateTitle();
  const int p = positionInSet();
  if (p <= 0) return false;
  return setTitle(record->listLabel(p) + (channelMode == 2 ? " - ST" : " - MONO"));
}

const void* suGuiwFxSetEdInst::ownerKey() const { return record; }
