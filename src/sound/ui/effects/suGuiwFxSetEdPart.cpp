/*
 * Opens the shared effect-set editor on the effect set in a player's channel and ties the window
 * to that player. openFor stores the player and the name before it calls open; the title, the
 * change notice and the owner key read them from then on.
 */
#include "suGuiwFxSetEdPart.h"

#include <cstdint>

#include "qoTrace.h"
#include "suGuiwModelGrid.h"
#include "suRack.h"
#include "suSoundUiUtil.h"
#include "suVqsInst.h"

suGuiwFxSetEdPart::suGuiwFxSetEdPart() : player(nullptr) { className = "suGuiwFxSetEdPart"; }

suGuiwFxSetEdPart::~suGuiwFxSetEdPart() {}

bool suGuiwFxSetEdPart::openFor(HWND__* target, suWs* ws, const qoStr& titleText, suVqsInst* part,
                                const qoStr& name, int at) {
  if (!part) {
    traceLog("E:%s:%d\n", "suGuiwFxSetEdPart", __LINE__);
    return false;
  }
  player = part;
  settingName = name;
  if (!open(target, ws, titleText, qoStr(""), &part->channel.effects, at, 0, 1, false, false, true))
    return false;
  return keyboard->bindSource(ws, part);
}

bool suGuiwFxSetEdPart::updateTitle() {
  // With title "Lead", setting name "Warm" and channelMode 1 this gives "Lead - Warm - MONO"; an
  // empty name drops its separator too.
  qoStr text = title;
  if (settingName.length() > 0) text = text + " - " + settingName;
  return setTitle(text + (channelMode == 2 ? " - ST" : " - MONO"));
}

bool suGuiwFxSetEdPart::notifySetChanged() {
  if (suRack* rack = suRack::instance()) rack->rebuildPartEffects(player);
  return postNotify501(notifyTarget, reinterpret_cast<intptr_t>(effectSet), positionInSet());
}

const void* suGuiwFxSetEdPart::ownerKey() const { return player; }
