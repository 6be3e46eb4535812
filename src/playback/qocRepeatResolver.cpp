/*
 * Walks the bars in playing order and files each visited record into groups and passes. resolve
 * decides which bar comes next from the bar line and ending marks, while appendToGroups sees only
 * the order of arrival and opens a pass when a bar comes round again. Records must arrive with
 * passesDone clear, since a bit already set there keeps an end-repeat from going back. Each return
 * sets a new bit, so the walk comes to an end.
 */
#include "qocRepeatResolver.h"

#include <new>

#include "qoStr.h"
#include "qoTrace.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBuilder.h"
#include "qocRepeatGroup.h"

qocRepeatResolver::qocRepeatResolver(qocPerfBuilder* ownerValue) : owner(ownerValue) {}

int qocRepeatResolver::passMask(int n) {
  return n >= 0 && n <= 30 ? 1 << n : 0;
}

int qocRepeatResolver::findVolta(const qoPtrList<qocPerfBarRecord*>& list, int from, int mask) {
  if (mask == 0) return -1;
  for (int k = from < 0 ? 0 : from; k < list.count(); ++k) {
    if ((list.get(k)->voltaWord & mask) != 0) return k;
  }
  return -1;
}

int qocRepeatResolver::findRepeatStart(const qoPtrList<qocPerfBarRecord*>& list, int from) {
  // The search includes the end-repeat's own bar, so a bar that both starts and ends a repeat goes
  // back to itself.
  for (int k = from < list.count() ? from : list.count() - 1; k >= 0; --k) {
    if ((list.get(k)->barlineWord & 0x100) != 0) return k;
  }
  return 1;
}

qocRepeatGroup* qocRepeatResolver::splitPass(qoPtrList<qocRepeatGroup*>* groups, qocListHolder* pass, int barIndex) {
  qocRepeatGroup* group = new (std::nothrow) qocRepeatGroup();
  qocListHolder* moved = new (std::nothrow) qocListHolder();
  if (!group || !moved) {
    // One of the two may have been made; deleting the null one does nothing. Neither is in a list
    // yet.
    delete group;
    delete moved;
    traceLog("E:%s:%d\n", "qocRepeatResolver", __LINE__);
    return nullptr;
  }
  group->passes.append(moved);
  groups->append(group);
  int from = 0;
  while (from < pass->bars.count() && pass->bars.get(from)->barIndex != barIndex) ++from;
  for (int k = from; k < pass->bars.count(); ++k) moved->bars.append(pass->bars.get(k));
  // The moved records are taken off the old pass from its end, up to and including the one of
  // barIndex, so no record stands in both.
  while (pass->bars.count() > 0) {
    qocPerfBarRecord* removed = pass->bars.removeAt(pass->bars.count() - 1);
    if (removed->barIndex == barIndex) break;
  }
  return group;
}

bool qocRepeatResolver::appendToGroups(qoPtrList<qocRepeatGroup*>* groups, qocPerfBarRecord* record) {
  if (groups->count() == 0) {
    qocRepeatGroup* made = new (std::nothrow) qocRepeatGroup();
    if (!made) {
      traceLog("E:%s:%d\n", "qocRepeatResolver", __LINE__);
      return true;
    }
    groups->append(made);
  }
  qocRepeatGroup* group = groups->last();
  if (group->passes.count() == 0) {
    qocListHolder* made = new (std::nothrow) qocListHolder();
    if (!made) {
      traceLog("E:%s:%d\n", "qocRepeatResolver", __LINE__);
      return true;
    }
    group->passes.append(made);
  }
  qocListHolder* pass = group->passes.last();
  int count = pass->bars.count();
  if (count > 0 && record->barIndex >= pass->bars.get(0)->barIndex &&
      record->barIndex <= pass->bars.get(count - 1)->barIndex) {
    // With repeats over bars 1 2 and 3 4, the second pass holds 1 2 3 4 when bar 3 returns. The
    // split leaves 1 2 there and moves 3 4 to a new group, where the returning bar 3 opens the
    // second pass.
    if (record->barIndex != pass->bars.get(0)->barIndex) {
      group = splitPass(groups, pass, record->barIndex);
      if (!group) return true;
    }
    qocListHolder* made = new (std::nothrow) qocListHolder();
    if (!made) {
      traceLog("E:%s:%d\n", "qocRepeatResolver", __LINE__);
      return true;
    }
    group->passes.append(made);
    pass = made;
  }
  pass->bars.append(record);
  return true;
}

bool qocRepeatResolver::resolve(qoPtrList<qocRepeatGroup*>* groups, qoPtrList<qocPerfBarRecord*> input) {
  if (!groups) return true;
  // The null records a failed clone may have left would only trip the walk.
  qoPtrList<qocPerfBarRecord*> bars;
  for (int k = 0; k < input.count(); ++k) {
    if (input.get(k)) bars.append(input.get(k));
  }
  int i = 0;
  int pass = 0;  // endings taken in the current repeat
  bool afterVolta = false;
  bool cameBack = false;
  while (i < bars.count()) {
    qocPerfBarRecord* record = bars.get(i);
    if ((record->barlineWord & 0x100) != 0) {
      // A start-repeat reached by going back keeps its endings count.
      if (!cameBack) pass = 0;
      afterVolta = false;
    }
    cameBack = false;
    if (record->voltaWord != 0) {
      if (afterVolta) {
        if (owner) owner->reportError(record->displayNumber, "反復の戻り記号が見つかりません。");
        break;
      }
      // The search runs forward from this bar for the next ending in turn. With ending 1 on bar 2
      // and ending 2 on bar 3, the second time round skips bar 2, giving 1 2 1 3.
      int j = findVolta(bars, i, passMask(pass + 1));
      if (j < 0) {
        if (owner) owner->reportError(record->displayNumber, strFormat("%d 番括弧が見つかりません。", pass + 1));
        break;
      }
      ++pass;
      afterVolta = true;
      i = j;
      record = bars.get(j);
    }
    appendToGroups(groups, record);
    if ((record->barlineWord & 0x200) != 0) {
      afterVolta = false;
      int mask = passMask(pass);
      // A repeat without endings uses bit 0: the first arrival sets it and goes back, the second
      // finds it set and goes on. With endings, each has its own bit, so a bar shared by endings 1
      // and 2 goes back twice.
      if (mask != 0 && (record->passesDone & mask) == 0) {
        record->passesDone |= mask;
        i = findRepeatStart(bars, i);
        cameBack = true;
        continue;
      }
    }
    ++i;
  }
  // This waits until the walk is over, because a later split can still shorten a pass.
  for (int g = 0; g < groups->count(); ++g) {
    if (groups->get(g)) groups->get(g)->computeCommonPrefix();
  }
  return true;
}
