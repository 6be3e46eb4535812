#include "qocJumpResolver.h"

#include "qoTrace.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBuilder.h"
#include "qocRepeatGroup.h"
#include "qocRepeatNode.h"
#include "qocScore.h"

static const int forceCon = 0x10000000;
static const int forceSenza = 0x20000000;

qocJumpResolver::qocJumpResolver(qocPerfBuilder* ownerValue) : owner(ownerValue) {}

bool qocJumpResolver::appendPlayed(qoPtrList<qocPerfBarRecord*>* output, qocPerfBarRecord* record) {
  if (!output || !record) return true;
  record->passNumber = (short)(record->passNumber + 1);
  qocPerfBarRecord* copy = record->clone();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocJumpResolver", __LINE__);
    return true;
  }
  output->append(copy);
  return true;
}

int qocJumpResolver::passMask(int n) {
  return n >= 0 && n <= 30 ? 1 << n : 0;
}

// The score's repeat method, overridden by a forcing bit of the jump's word
// (senza tested last, so it wins when both are set).
int qocJumpResolver::modeFor(int word) const {
  int mode = owner && owner->score && owner->score->repeatMethod == 1 ? qocRepeatNode::modeSenza
                                                                      : qocRepeatNode::modeCon;
  if (word & forceCon) mode = qocRepeatNode::modeCon;
  if (word & forceSenza) mode = qocRepeatNode::modeSenza;
  return mode;
}

bool qocJumpResolver::resolve(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocRepeatGroup*> groups) {
  if (!output) return true;
  const int jumpSelector = owner ? owner->jumpSelector : 0;
  qocRepeatNode cursor;
  int mode = qocRepeatNode::modeCon;
  int dsCount = 0;         // numbered D.S. jumps taken
  bool jumping = false;    // a D.C. or D.S. taken and no To Coda since
  // The cursor steps over empty groups and passes: a walk that stopped at
  // the first bar leaves no group, and the play order stays empty.
  qocPerfBarRecord* bar = cursor.assign(groups);
  while (bar) {
    appendPlayed(output, bar);
    if (bar->fine && jumping && dsCount == jumpSelector) break;

    if (bar->toWord != 0) {
      bool taken = false;
      int codaMask = 0;
      if (bar->toWord & 1) {
        if (jumping && (bar->toTaken & 1) == 0) {
          taken = true;
          bar->toTaken |= 0x1F;
          bar->dsTaken |= 0x1E;
          codaMask = 1;
        }
      } else {
        int m = passMask(dsCount);
        if (jumping && (bar->toWord & m) != 0 && (bar->toTaken & m) == 0) {
          taken = true;
          bar->dsTaken |= 1;
          bar->toTaken |= 1 | m;
          codaMask = m;
        }
      }
      if (taken) {
        jumping = false;
        mode = qocRepeatNode::modeCon;
        bar = cursor.findCoda(mode, codaMask);
        continue;
      }
    }

    // D.C. and D.S. act only on the last pass through a repeated section.
    if (cursor.passIndex >= cursor.lastPass) {
      if (bar->dcWord != 0) {
        if (bar->jumpTaken & 1) {
          jumping = false;
          mode = qocRepeatNode::modeCon;
        } else {
          jumping = true;
          bar->jumpTaken |= 1;
          mode = modeFor(bar->dcWord);
          bar = cursor.toStart(mode);
          continue;
        }
      }
      if (bar->dsWord != 0) {
        if (bar->dsWord & 1) {
          if (bar->dsTaken & 1) {
            jumping = false;
            mode = qocRepeatNode::modeCon;
          } else {
            jumping = true;
            bar->jumpTaken |= 1;
            bar->dsTaken |= 0x1F;
            bar->toTaken |= 0x1E;
            mode = modeFor(bar->dsWord);
            bar = cursor.findSegno(mode, 1);
            continue;
          }
        } else {
          int m = passMask(dsCount + 1);
          if ((bar->dsWord & m) != 0 && (bar->dsTaken & m) == 0) {
            jumping = true;
            bar->jumpTaken |= 1;
            bar->dsTaken |= 1 | m;
            bar->toTaken |= 1;
            ++dsCount;
            mode = modeFor(bar->dsWord);
            bar = cursor.findSegno(mode, m);
            continue;
          }
        }
      }
    }
    bar = cursor.next(mode);
  }
  return true;
}
