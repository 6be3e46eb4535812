// The score commands that transpose: the whole score, one part, a part's
// new transposing interval, and the switch between sounding and written
// pitch. Each part's change is one step 31 holding the part before and
// after; written pitch moves a transposing part's notes and keys by minus
// its interval, so that switching on and off again gives every note back.
#include "qocScoreCommands.h"

#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocTransposeRange.h"
#include "qocUndo.h"

static const int kTransposeNormalKind = 2;
// Key kind 0 moves the shown and the entered key alike; wrap mode 1 keeps
// the new key within -7..7, so a key chosen on the key panel is reached.
static const int kTransposeKeyKind = 0;
static const int kTransposeKeyWrap = 1;
static const unsigned char kTransposeItems = 1;

// Every part's links, keys and bar states, then its bars regrouped and
// laid out.
static void recomputeParts(qocScore* score) {
  score->refreshAll();
  score->updateAllParts();
}

int qocScoreCommands::musicUnitX() {
  if (m_editor.musicFont) return m_editor.musicFont->unitWidth();
  qocDrawFontBmp font;
  return font.unitWidth();
}

int qocScoreCommands::writtenShift(int interval) {
  qocScore* score = qocScore::instance();
  if (!score || !score->transposedDisplay || interval % 12 == 0) return 0;
  return -interval;
}

bool qocScoreCommands::transposeNotes(int part, int semitones, int keySteps) {
  qocScore* score = qocScore::instance();
  qocPart* target = score->getPart(part);
  if (!target) return false;
  // Each segment moves from the key its notes are entered in: a shown key
  // that differs (a display form) would move them by the wrong interval.
  target->updateTransposedKeys(false);
  int last = score->bars.count() - 1;
  return score->transposeRange(qocTransposeRange(part, 0, last, kTransposeKeyKind, semitones,
                                                 keySteps, kTransposeKeyWrap, kTransposeItems,
                                                 musicUnitX()));
}

bool qocScoreCommands::transposeScore(int semitones, int keySteps) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!score) return false;
  int last = score->bars.count() - 1;
  bool wasOpen = score->undo.beginGroup();
  for (int p = 1; p < score->parts.count(); ++p) {
    if (score->getPart(p)->kind != kTransposeNormalKind) continue;
    qocUndoStep* step = score->undo.recordPartContentBefore(p, 0, last);
    transposeNotes(p, semitones, keySteps);
    score->undo.completePartContent(step);
  }
  // The conductor part's chord names follow the keys.
  if (score->getPart(0) && last >= 0) {
    qocUndoStep* step = score->undo.recordPartContentBefore(0, 0, last);
    score->transposeChordNames(0, last, semitones, keySteps);
    score->undo.completePartContent(step);
  }
  score->undo.endGroup(wasOpen);
  recomputeParts(score);
  return true;
}

bool qocScoreCommands::transposePart(int part, int semitones, int keySteps) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocPart* target = score ? score->getPart(part) : nullptr;
  if (!target || target->kind != kTransposeNormalKind) return false;
  qocUndoStep* step = score->undo.recordPartContentBefore(part, 0, score->bars.count() - 1);
  transposeNotes(part, semitones, keySteps);
  score->undo.completePartContent(step);
  recomputeParts(score);
  return true;
}

bool qocScoreCommands::changePartTransposition(int part, int oldInterval, int newInterval,
                                               int apply) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!score) return false;
  if (!apply) return true;
  qocPart* target = score->getPart(part);
  if (!target || target->kind != kTransposeNormalKind) return false;
  // From the old written form to the new one: a part that becomes (or
  // stops being) a whole-octave instrument is not written apart.
  int shift = writtenShift(newInterval) - writtenShift(oldInterval);
  qocUndoStep* step = score->undo.recordPartContentBefore(part, 0, score->bars.count() - 1);
  target->setTransposition(newInterval);
  if (shift != 0) transposeNotes(part, shift, 0);
  score->undo.completePartContent(step);
  recomputeParts(score);
  return true;
}

bool qocScoreCommands::setWrittenPitchDisplay(int on) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!score) return false;
  unsigned char flag = on ? 1 : 0;
  unsigned char old = score->transposedDisplay ? 1 : 0;
  if (old == flag) return true;
  int last = score->bars.count() - 1;
  bool wasOpen = score->undo.beginGroup();
  for (int p = 1; p < score->parts.count(); ++p) {
    qocPart* part = score->getPart(p);
    int interval = part->transposition();
    if (part->kind != kTransposeNormalKind || interval % 12 == 0) continue;
    qocUndoStep* step = score->undo.recordPartContentBefore(p, 0, last);
    transposeNotes(p, flag ? -interval : interval, 0);
    score->undo.completePartContent(step);
  }
  score->undo.recordScoreSwitchChanged(old, flag);
  score->transposedDisplay = flag;
  score->undo.endGroup(wasOpen);
  recomputeParts(score);
  relayoutScore();
  return true;
}
