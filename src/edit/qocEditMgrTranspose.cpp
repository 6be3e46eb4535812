// The transposition commands of the edit manager: whole-score moves by an
// interval and the switch between sounding and written pitch.

#include "qoPtrList.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocTransposeRange.h"

static const int kConductorKind = 1;
static const int kDrumKind = 3;
// Key kind 0 moves both the shown and the entered key; mode 1 keeps the
// new key within -7..7, so a key chosen on the key panel is reached as is.
static const int kKeyKind = 0;
static const int kKeyMode = 1;

int qocEditMgr::musicUnitX() {
  if (musicFont) return musicFont->unitWidth();
  qocDrawFontBmp font;
  return font.unitWidth();
}

bool qocEditMgr::transposeScore(int semitones, int fifths) {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  int last = score->bars.count() - 1;
  int unitX = musicUnitX();
  bool wasOpen = score->undo.beginGroup();
  for (int p = 1; p < score->parts.count(); ++p) {
    qocPart* part = score->getPart(p);
    if (!part || part->kind == kDrumKind) continue;
    qocUndoStep* step = score->undo.recordPartContentBefore(p, 0, last);
    score->transposeRange(qocTransposeRange(p, 0, last, kKeyKind, semitones, fifths, kKeyMode, 1,
                                            unitX));
    score->undo.completePartContent(step);
  }
  qocPart* conductor = score->getPart(0);
  if (conductor && conductor->kind == kConductorKind && last >= 0) {
    qocUndoStep* step = score->undo.recordPartContentBefore(0, 0, last);
    score->transposeChordNames(0, last, semitones, fifths);
    score->undo.completePartContent(step);
  }
  score->undo.endGroup(wasOpen);
  score->refreshAll();
  return true;
}

bool qocEditMgr::setWrittenPitchDisplay(int on) {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  unsigned char flag = on ? 1 : 0;
  unsigned char old = score->transposedDisplay ? 1 : 0;
  if (old == flag) return true;
  int last = score->bars.count() - 1;
  bool wasOpen = score->undo.beginGroup();
  // The parts the switch rewrites: transposing parts that are not drums.
  qoPtrList<qocUndoStep*> steps;
  for (int p = 1; p < score->parts.count(); ++p) {
    qocPart* part = score->getPart(p);
    if (!part || part->kind == kDrumKind || part->transposition() == 0) continue;
    qocUndoStep* step = score->undo.recordPartContentBefore(p, 0, last);
    if (step) steps.append(step);
  }
  score->undo.recordScoreSwitchChanged(old, flag);
  score->transposedDisplay = flag;
  score->switchTransposedDisplay(musicUnitX());
  for (int i = 0; i < steps.count(); ++i) score->undo.completePartContent(steps.get(i));
  score->undo.endGroup(wasOpen);
  score->refreshAll();
  return true;
}
