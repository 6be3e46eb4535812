// The parts of old workspaces: their insert effects.
#include "suWs.h"

bool suWs::copyEffects(suFxSet&, const suFxSet&) {
  return true;  // to be built
}

bool suWs::preparePart(suVqsInst&) {
  return true;  // to be built
}
