// The parts of old workspaces: their insert effects.
#include "suFx.h"
#include "suFxCatalog.h"
#include "suWs.h"

bool suWs::copyEffects(suFxSet& target, const suFxSet& source) {
  for (int i = 1; i < target.count(); ++i) {
    const suFx* unit = i < source.count() ? source.get(i) : nullptr;
    suFx* copy = unit ? cloneEffect(unit) : nullptr;
    if (copy) attachObject(copy);
    // The target may be rendered: the unit it held dies after the block.
    suFx* old = target.set(i, copy);
    if (old) postDeleteEffect(old);
  }
  return true;
}

bool suWs::preparePart(suVqsInst& part) {
  // The workstation keeps no unit of its own for a part's inserts: every
  // position starts empty, and what the part held leaves through the queue.
  for (int i = 1; i < part.channel.effects.count(); ++i) clearParticipantInsert(&part, i);
  return true;
}
