// The score commands' unrecorded part operations, which the undo executor
// replays part insertions and removals through.
#include "qocScoreCommands.h"

#include "qocListTriple.h"
#include "qocPart.h"
#include "qocScore.h"

// Copied bars hold one bar content per part in part order: once the part
// list changes they no longer fit it.
static void partsDiscardCopiedBars(qocScore* score) {
  score->snapshot.clearBars();
  score->snapshot.clearSpans();
  score->snapshot.clearAttachments();
}

bool qocScoreCommands::insertPartRaw(int index, int after, const qocPart* part) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  int at = index + after;
  // The conductor part stays first.
  if (!score || !part || at < 1 || at > score->parts.count()) return false;
  partsDiscardCopiedBars(score);
  if (!score->insertPartObject(at, part)) return false;
  score->refreshAll();
  score->refreshPart(at);
  finishStructureChange();
  return true;
}

bool qocScoreCommands::deletePartRaw(int index) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!score || index < 1 || !score->getPart(index)) return false;
  forgetPart(index);
  bool bulkWasOpen = beginBulk();
  score->removePart(index);
  finishStructureChange();
  endBulk(bulkWasOpen);
  return true;
}
