/*
 * Keeps tone groups in order and finds them by position, by name or by the address of their curve.
 * Ownership and range checks are left to the owned list, to which most calls are passed straight
 * on. The searches made here run from the front and answer the first match.
 */
#include "suToneGroupList.h"

#include "qoChoiceList.h"
#include "suToneGroup.h"

suToneGroupList::suToneGroupList() : m_groups("suToneGroupList") {}

suToneGroupList::~suToneGroupList() { m_groups.deleteAll(); }

bool suToneGroupList::clear() { return m_groups.deleteAll(); }

bool suToneGroupList::copyFrom(const suToneGroupList& other) { return m_groups.copyFrom(other.m_groups); }

suToneGroup* suToneGroupList::append(suToneGroup* group) { return m_groups.append(group); }

suToneGroup* suToneGroupList::insertAt(int index, suToneGroup* group) { return m_groups.insertAt(index, group); }

suToneGroup* suToneGroupList::at(int index) const { return m_groups.at(index); }

suToneGroup* suToneGroupList::take(int index) { return m_groups.take(index); }

int suToneGroupList::indexOf(const suToneGroup* group) const { return m_groups.indexOf(group); }

int suToneGroupList::findByName(const qoStr& name) const {
  for (int i = 0; i < count(); ++i) {
    if (m_groups.at(i)->name == name) return i;
  }
  return -1;
}

bool suToneGroupList::remove(suToneGroup* group) { return m_groups.deleteItem(group); }

bool suToneGroupList::removeAt(int index) { return m_groups.deleteAt(index); }

// The key points into the group itself, so it is valid only as long as the group lives.
const waveCurve* suToneGroupList::keyAt(int index) const {
  const suToneGroup* group = at(index);
  return group ? &group->curve : nullptr;
}

// Addresses are compared, not contents: two groups with equal curves stay distinct, and a clone's
// curve is not found in the list of its original.
int suToneGroupList::indexOfKey(const waveCurve* key) const {
  if (!key) return -1;
  for (int i = 0; i < count(); ++i) {
    if (&m_groups.at(i)->curve == key) return i;
  }
  return -1;
}

bool suToneGroupList::fillChoices(qoChoiceList& choices) const {
  choices.clear();
  choices.add("OFF", "0", 0);
  // Number 0 is taken by OFF, so the group at index 0 is listed under 1 and a chosen number n
  // means index n - 1.
  for (int i = 0; i < count(); ++i) choices.add(m_groups.at(i)->name, qoStr(i + 1), 0);
  return true;
}

bool suToneGroupList::refs(suToneGroupRefs& out) const {
  out.clear();
  for (int i = 0; i < count(); ++i) out.append(m_groups.at(i));
  return true;
}
