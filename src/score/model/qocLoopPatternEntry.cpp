/*
 * Keeps named track groups for a loop pattern and loads one of them into a target, one row per
 * sound setting. The entry owns its groups, while the settings they list belong to others and must
 * outlive them.
 */
#include "qocLoopPatternEntry.h"

#include <new>

#include "qoTrace.h"

qocLoopTrackGroup::qocLoopTrackGroup() {}

qocLoopTrackGroup::~qocLoopTrackGroup() {}

qocLoopPatternEntry::qocLoopPatternEntry() {}

qocLoopPatternEntry::~qocLoopPatternEntry() {
  ::deleteOwnedItems(groups);
}

qocLoopTrackGroup* qocLoopPatternEntry::addGroup(qoStr groupName) {
  qocLoopTrackGroup* group = new (std::nothrow) qocLoopTrackGroup();
  const int before = groups.count();
  if (group) groups.append(group);
  // The count shows whether the append took hold; if not, the group is still owned here and is
  // deleted.
  if (!group || groups.count() != before + 1) {
    delete group;
    traceLog("E:%s:%d\n", "qocLoopPatternEntry", __LINE__);
    return nullptr;
  }
  group->name = groupName;
  return group;
}

qocLoopTrackGroup* qocLoopPatternEntry::findGroup(qoStr groupName) const {
  for (int i = 0; i < groups.count(); ++i) {
    qocLoopTrackGroup* group = groups.get(i);
    if (group && group->name == groupName) return group;
  }
  return nullptr;
}

bool qocLoopPatternEntry::fillPattern(qocLoopPatternTarget* target, qoStr text) const {
  const qocLoopTrackGroup* group = findGroup(text);
  // Checked before the clear, so an unknown name leaves the target as it was. A row refused later
  // leaves the earlier rows in place.
  if (!target || !group) return false;
  target->clear();
  for (int i = 0; i < group->outputs.count(); ++i) {
    if (!target->addRow(group->outputs.get(i))) return false;
  }
  return true;
}
