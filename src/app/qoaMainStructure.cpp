// The application object's side of the score's structural changes: the bulk
// change around deleted bars and the refresh after bars or pages changed.
#include "qoaMain.h"

#include "qocScore.h"

bool qoaMain::beginBulkChange() {
  bool wasOpen = bulkChange;
  bulkChange = true;
  return wasOpen;
}

bool qoaMain::endBulkChange(bool wasOpen) {
  // An outer change still holds it.
  if (wasOpen) return true;
  bulkChange = false;
  return redrawScore();
}

// The cursor is found again under the pointer by the score screen's next
// pointer movement.
bool qoaMain::afterStructureChange() {
  qocScore* score = qocScore::instance();
  if (score) score->updateAllParts();
  return relayoutScore();
}
