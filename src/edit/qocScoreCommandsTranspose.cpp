// The score commands that transpose: the whole score, one part, a part's
// new transposing interval, and the switch between sounding and written
// pitch. Each part's change is one step 31 holding the part before and
// after (also a part only bar 1's new key column moved), with bar 1's
// change of length, in one group; written pitch moves a transposing part's notes and keys by minus
// its interval, so that switching on and off again gives every note back.
#include "qocScoreCommands.h"

#include <cstring>
#include <vector>

#include "qoByteBuffer.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocTransposeRange.h"
#include "qocUndo.h"

static const int kTransposeNormalKind = 2;
// Key kind 0 moves the shown and the entered key alike; wrap mode 1 keeps
// the new key within -7..7, so a key chosen on the key panel is reached.
static const int kTransposeKeyKind = 0;
static const int kTransposeKeyWrap = 1;
static const unsigned char kTransposeItems = 1;

// Whether the part's bar 1 holds the same items as the copy's: the same
// count and, in order, each at the same place with its stored image alike
// (the image leaves the place out).
static bool transposeSameFirstBar(const qocPart* copy, const qocPart* part) {
  const qocPartBar* before = copy ? copy->bar(1) : nullptr;
  const qocPartBar* now = part ? part->bar(1) : nullptr;
  if (!before || !now) return before == now;
  if (before->items.count() != now->items.count()) return false;
  for (int i = 0; i < now->items.count(); ++i) {
    const qocItem* was = before->items.get(i);
    const qocItem* is = now->items.get(i);
    if (was->typeCode != is->typeCode || was->startPos != is->startPos ||
        was->startRow != is->startRow) {
      return false;
    }
    qoByteBuffer a;
    qoByteBuffer b;
    was->writeBinary(a);
    is->writeBinary(b);
    if (a.size != b.size || (a.size > 0 && std::memcmp(a.data, b.data, a.size) != 0)) return false;
  }
  return true;
}

namespace {

// Transposing lays bar 1 out again for the widest key column: any part's
// bar-1 items may move, plain keys there may go and bar 1's length may
// change. So every part after the conductor part is recorded before the
// command, and kept afterwards when the command transposed it or its bar 1
// changed; a change of bar 1's length is a step of its own. Used inside
// the command's undo group.
class TransposeRecording {
public:
  explicit TransposeRecording(qocScore* score) : m_score(score) {
    qocBar* first = score->getBar(1);
    m_firstLength = first ? first->length : 0;
    int last = score->bars.count() - 1;
    for (int p = 1; p < score->parts.count(); ++p) {
      m_steps.push_back(score->undo.recordPartContentBefore(p, 0, last));
    }
    m_transposed.assign(m_steps.size(), false);
  }
  TransposeRecording(const TransposeRecording&) = delete;
  TransposeRecording& operator=(const TransposeRecording&) = delete;

  // The command changes this part's content itself.
  void transposes(int part) {
    if (part >= 1 && part - 1 < (int)m_transposed.size()) m_transposed[part - 1] = true;
  }
  void complete() {
    for (size_t i = 0; i < m_steps.size(); ++i) {
      qocUndoStep* step = m_steps[i];
      if (!step) continue;
      const qocPart* copy = step->snapshotBefore ? step->snapshotBefore->partCopy : nullptr;
      if (m_transposed[i] || !transposeSameFirstBar(copy, m_score->getPart(step->part))) {
        m_score->undo.completePartContent(step);
      } else {
        m_score->undo.withdrawPartContent(step);
      }
    }
    m_steps.clear();
    qocBar* first = m_score->getBar(1);
    if (first && first->length != m_firstLength) {
      m_score->undo.recordBarLengthChanged(1, first->length - m_firstLength);
    }
  }

private:
  qocScore* m_score;
  int m_firstLength;
  std::vector<qocUndoStep*> m_steps;  // index part - 1; none where nothing is recorded
  std::vector<bool> m_transposed;
};

}  // namespace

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
  TransposeRecording recording(score);
  for (int p = 1; p < score->parts.count(); ++p) {
    if (score->getPart(p)->kind != kTransposeNormalKind) continue;
    recording.transposes(p);
    transposeNotes(p, semitones, keySteps);
  }
  recording.complete();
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
  bool wasOpen = score->undo.beginGroup();
  TransposeRecording recording(score);
  recording.transposes(part);
  transposeNotes(part, semitones, keySteps);
  recording.complete();
  score->undo.endGroup(wasOpen);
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
  bool wasOpen = score->undo.beginGroup();
  TransposeRecording recording(score);
  recording.transposes(part);
  target->setTransposition(newInterval);
  if (shift != 0) transposeNotes(part, shift, 0);
  recording.complete();
  score->undo.endGroup(wasOpen);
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
  bool wasOpen = score->undo.beginGroup();
  TransposeRecording recording(score);
  for (int p = 1; p < score->parts.count(); ++p) {
    qocPart* part = score->getPart(p);
    int interval = part->transposition();
    if (part->kind != kTransposeNormalKind || interval % 12 == 0) continue;
    recording.transposes(p);
    transposeNotes(p, flag ? -interval : interval, 0);
  }
  recording.complete();
  score->undo.recordScoreSwitchChanged(old, flag);
  score->transposedDisplay = flag;
  score->undo.endGroup(wasOpen);
  recomputeParts(score);
  relayoutScore();
  return true;
}
