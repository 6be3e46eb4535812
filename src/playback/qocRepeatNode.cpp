/*
 * Moves a cursor through groups, passes and bar records, keeping the three indexes and the three
 * pointers in step. Moves inside a pass are done by next and prev themselves; at its edge they
 * change passIndex and let settleForward or settleBackward find the next pass that holds records.
 * The searches for coda, segno and start are built on these moves, so they shift the cursor too.
 * The jumps between passes rely on commonLast, which must be computed before the cursor is used.
 */
#include "qocRepeatNode.h"

#include "qocPerfBarRecord.h"
#include "qocRepeatGroup.h"

qocRepeatNode::qocRepeatNode()
    : groupIndex(0), passIndex(0), lastPass(-1), barPos(0), group(nullptr), pass(nullptr), bar(nullptr) {}

qocRepeatNode::~qocRepeatNode() {}

bool qocRepeatNode::updateLastPass() {
  lastPass = group ? group->passes.count() - 1 : -1;
  return true;
}

qocPerfBarRecord* qocRepeatNode::assign(qoPtrList<qocRepeatGroup*> list) {
  groups.assign(list);
  return rewind();
}

// The indexes keep their old values, but with group and pass null both next and prev answer null
// until rewind or toEnd places the cursor again.
qocPerfBarRecord* qocRepeatNode::runOff() {
  group = nullptr;
  pass = nullptr;
  bar = nullptr;
  return nullptr;
}

// Makes group the one at index (none outside the list) with its lastPass.
qocPerfBarRecord* qocRepeatNode::enterGroup(int index) {
  groupIndex = index;
  group = index >= 0 && index < groups.count() ? groups.get(index) : nullptr;
  // lastPass must belong to the new group before the callers use it to choose passIndex.
  updateLastPass();
  return nullptr;
}

// From passIndex of the current group on, the first pass that holds a
// record, entering later groups as the mode says.
qocPerfBarRecord* qocRepeatNode::settleForward(int mode) {
  for (;;) {
    if (group && passIndex >= 0 && passIndex <= lastPass) {
      qocListHolder* candidate = group->passes.get(passIndex);
      if (candidate && candidate->bars.count() > 0) {
        pass = candidate;
        barPos = 0;
        return bar = pass->bars.get(0);
      }
      ++passIndex;
      continue;
    }
    if (groupIndex + 1 >= groups.count()) return runOff();
    enterGroup(groupIndex + 1);
    // The mode counts only on entering a group. Once inside, the walk goes on through the
    // remaining passes in either mode.
    passIndex = mode == modeSenza ? lastPass : 0;
  }
}

qocPerfBarRecord* qocRepeatNode::settleBackward(int mode) {
  for (;;) {
    if (group && passIndex >= 0 && passIndex <= lastPass) {
      qocListHolder* candidate = group->passes.get(passIndex);
      if (candidate && candidate->bars.count() > 0) {
        pass = candidate;
        barPos = pass->bars.count() - 1;
        return bar = pass->bars.get(barPos);
      }
      --passIndex;
      continue;
    }
    if (groupIndex <= 0) return runOff();
    enterGroup(groupIndex - 1);
    // In mode con an earlier group is entered at its first pass here too, so a walk back is not
    // the mirror image of a walk forward.
    passIndex = mode == modeSenza ? lastPass : 0;
  }
}

qocPerfBarRecord* qocRepeatNode::rewind() {
  if (groups.count() == 0) return runOff();
  enterGroup(0);
  passIndex = 0;
  return settleForward(modeCon);
}

qocPerfBarRecord* qocRepeatNode::toEnd() {
  if (groups.count() == 0) return runOff();
  enterGroup(groups.count() - 1);
  passIndex = lastPass;
  return settleBackward(modeCon);
}

qocPerfBarRecord* qocRepeatNode::next(int mode) {
  if (!group || !pass) return nullptr;
  if (++barPos < pass->bars.count()) return bar = pass->bars.get(barPos);
  ++passIndex;
  return settleForward(mode);
}

qocPerfBarRecord* qocRepeatNode::prev(int mode) {
  if (!group || !pass) return nullptr;
  if (--barPos >= 0 && barPos < pass->bars.count()) return bar = pass->bars.get(barPos);
  --passIndex;
  return settleBackward(mode);
}

qocPerfBarRecord* qocRepeatNode::findCoda(int mode, int mask) {
  // The search steps first and tests afterwards, so a coda on the current bar is not found.
  // findSegno does test the current bar.
  qocPerfBarRecord* found = next(mode);
  while (found && (found->codaWord & mask) == 0) found = next(mode);
  return found;
}

qocPerfBarRecord* qocRepeatNode::findSegno(int mode, int mask) {
  qocPerfBarRecord* found = bar;
  while (found && (found->segnoWord & mask) == 0) found = prev(modeSenza);
  // The failed search has run off the start and cleared the pointers; toStart rewinds, which makes
  // the cursor usable again.
  if (!found) return toStart(mode);
  return mode == modeSenza ? found : toFirstPass();
}

qocPerfBarRecord* qocRepeatNode::toStart(int mode) {
  qocPerfBarRecord* found = rewind();
  while (found && found->displayNumber != 1) found = next(mode);
  return found;
}

qocPerfBarRecord* qocRepeatNode::toPassAtSamePosition(int target) {
  // With passes of bars 1 2 3 and 1 2 4, commonLast is 1: a cursor at position 1 can change pass,
  // while one at position 2 stays where it is because the bars there differ.
  if (!group || !pass || barPos > group->commonLast || target < 0 || target > lastPass) return bar;
  qocListHolder* candidate = group->passes.get(target);
  if (!candidate || barPos >= candidate->bars.count()) return bar;
  passIndex = target;
  pass = candidate;
  return bar = pass->bars.get(barPos);
}

qocPerfBarRecord* qocRepeatNode::toFirstPass() {
  return toPassAtSamePosition(0);
}

qocPerfBarRecord* qocRepeatNode::toLastPass() {
  return toPassAtSamePosition(lastPass);
}

// The walks move the cursor itself and leave it run off, so a caller that needs its position must
// place it again afterwards.
qoStr qocRepeatNode::describeForward() {
  qoStr text("Con {");
  for (qocPerfBarRecord* r = rewind(); r; r = next(modeCon)) text += strFormat(" %d", r->displayNumber);
  text += " } Senza {";
  for (qocPerfBarRecord* r = rewind(); r; r = next(modeSenza)) text += strFormat(" %d", r->displayNumber);
  return text + " }";
}

qoStr qocRepeatNode::describeBackward() {
  qoStr text("Back {");
  for (qocPerfBarRecord* r = toEnd(); r; r = prev(modeCon)) text += strFormat(" %d", r->displayNumber);
  return text + " }";
}
