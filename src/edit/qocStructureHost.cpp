/*
 * Fallback answers for a host without part dialogs; choosing a part counts as cancelled.
 */
#include "qocStructureHost.h"

bool qocStructureHost::choosePart(qocPartSettings&, bool&) {
  return false;
}

bool qocStructureHost::chooseInitialInstrument(qocInstChoice&) {
  return true;
}

bool qocStructureHost::forgetPart(qocPart*) {
  return true;
}

// Drops the sound index and passes on the refresh's own result.
bool qocStructureHost::afterPartsChanged(int) {
  return afterStructureChange();
}
