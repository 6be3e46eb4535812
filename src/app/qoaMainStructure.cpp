// The application object's side of the score's structural changes: the bulk
// change around deleted bars or parts, the refresh after bars, pages or
// parts changed, and the questions the commands ask over the main window.
#include "qoaMain.h"

#include "qocPerfBuilder.h"
#include "qocGuiwSelInst.h"
#include "qocInstChoice.h"
#include "qocScore.h"
#include "qowAddPart.h"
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
  return refreshAfterEdit();
}

bool qoaMain::choosePart(qocPartSettings& chosen, bool& addSound) {
  qowMain* frame = qowMain::instance();
  if (!frame || !frame->hwnd) return false;
  return qowAddPart::choosePart(*frame, chosen, addSound);
}

bool qoaMain::chooseInitialInstrument(qocInstChoice& choice) {
  qowMain* frame = qowMain::instance();
  if (!frame || !frame->hwnd) return false;
  qocGuiwSelInst dialog;
  dialog.choice.assign(&choice);
  if (!dialog.run(frame->hwnd)) return false;
  choice.assign(&dialog.choice);
  return true;
}

bool qoaMain::forgetPart(qocPart* part) {
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  if (builder) builder->forgetPart(part);
  return releaseCurrentPart(part);
}

// The instrument list has no row selection yet to show the new part's
// setting with; its rows are rebuilt, which lists it.
bool qoaMain::afterPartsChanged(int soundIndex) {
  afterStructureChange();
  qowMain* frame = qowMain::instance();
  if (!frame) return true;
  frame->refreshBracketsAndPartShow();
  frame->instListRefresh();
  // The setting made for a new part is the one the user works on next.
  qocScore* score = qocScore::instance();
  if (score && soundIndex >= 0) {
    frame->instSettings.selectSetting(score->soundSetting(soundIndex));
    frame->instSettings.announceToMainWindow();
    frame->instSettings.redrawIfVisible();
  }
  return true;
}
