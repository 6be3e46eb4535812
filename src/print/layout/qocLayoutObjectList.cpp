/*
 * Keeps lyric lines grouped by lane and draws them. addMark looks up the group for a reference's
 * lane, creates it on first use and hands it the placement. sortGroups orders the groups by key
 * and lets each sort its syllables; drawGroups then walks the list as it stands, so sorting has to
 * come first when key order matters.
 */
#include "qocLayoutObjectList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoTrace.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutLyricLine.h"

qocLayoutObjectList::qocLayoutObjectList() {}

qocLayoutObjectList::~qocLayoutObjectList() {
  clear();
}

bool qocLayoutObjectList::clear() {
  // The list holds plain pointers, so the groups are deleted while it can still reach them;
  // emptying it afterwards leaves no dangling entries.
  for (int i = 0; i < groups.count(); ++i) delete groups.get(i);
  groups.clear();
  return true;
}

bool qocLayoutObjectList::clearSlurs() {
  for (int i = 0; i < groups.count(); ++i) groups.get(i)->clearSlurs();
  return true;
}

bool qocLayoutObjectList::clearExtenders() {
  for (int i = 0; i < groups.count(); ++i) groups.get(i)->clearExtenders();
  return true;
}

bool qocLayoutObjectList::addMark(qocLayoutItemRef* reference) {
  if (!reference) return false;
  const int key = reference->itemLane();
  qocLayoutLyricLine* group = findGroup(key);
  if (!group) group = addGroup(key);
  if (!group) return false;
  // Passes the address of the placement inside the reference, not of a separate object.
  return group->addSyllable(&reference->placement);
}

qocLayoutLyricLine* qocLayoutObjectList::addGroup(int key) {
  qocLayoutLyricLine* group = new (std::nothrow) qocLayoutLyricLine(key);
  if (!group) {
    traceLog("E:%s:%d\n", "qocLayoutObjectList", 1);
    return nullptr;
  }
  groups.append(group);
  return group;
}

qocLayoutLyricLine* qocLayoutObjectList::findGroup(int key) const {
  for (int i = 0; i < groups.count(); ++i)
    if (groups.get(i)->key == key) return groups.get(i);
  return nullptr;
}

bool qocLayoutObjectList::sortGroups() {
  std::vector<qocLayoutLyricLine*> sorted;
  for (int i = 0; i < groups.count(); ++i) sorted.push_back(groups.get(i));
  // Sorts a copy of the pointers, then writes them back slot by slot through at. Stable, so groups
  // with equal keys, which direct calls to addGroup can create, keep their order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const qocLayoutLyricLine* a, const qocLayoutLyricLine* b) {
                     return a->key < b->key;
                   });
  for (int i = 0; i < groups.count(); ++i) {
    *groups.at(i) = sorted[i];
    sorted[i]->sortSyllables();
  }
  return true;
}

bool qocLayoutObjectList::drawGroups(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x,
                                     int y, int width, int style, qocDrawFontVect& font,
                                     COLORREF colour) {
  for (int i = 0; i < groups.count(); ++i) {
    qocLayoutLyricLine* group = groups.get(i);
    // A y of 100 and a baseline of 30 put all three passes of this group at 130.
    const int lineY = y + group->baseline;
    group->drawSyllables(target, bars, x, lineY, width, style, font, colour);
    group->drawSlurs(target, bars, x, lineY, font, colour);
    group->drawExtenders(target, bars, x, lineY, font, colour);
  }
  return true;
}
