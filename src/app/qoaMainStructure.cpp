// The application object's side of the score's structural changes: the bulk
// change around deleted bars and the refresh after bars or pages changed.
#include "qoaMain.h"

#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocScore.h"
#include "qowBarCount.h"
#include "qowMain.h"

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

bool qoaMain::bulkChangeOpen() {
  return bulkChange;
}

int qoaMain::askBarCount() {
  qowMain* frame = qowMain::instance();
  if (!frame || !frame->hwnd) return 0;
  return qowBarCount::ask(*frame);
}

bool qoaMain::afterStructureChange() {
  qocScore* score = qocScore::instance();
  if (score) score->updateAllParts();
  relayoutScore();
  // The cursor's part and bar records may be gone: it looks again under
  // the last pointer point (the screen's scroll offsets only matter to
  // drags, and none outlives a structural change).
  qocEditMgr* editor = qocEditMgr::instance();
  if (editor) {
    qocDrawFontBmp defaultFont;
    editor->cursor.retrack(0, 0, editor->musicFont ? editor->musicFont : &defaultFont);
  }
  return true;
}
