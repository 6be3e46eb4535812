#pragma once
// The tone groups of a main key node, in order, each owned by the list.
// Tones refer to their group by address; a copied node's tones find theirs
// by position (refs). A group's key is the address of its shape curve.

#include "qoStr.h"
#include "suOwnedList.h"
#include "suTone.h"

class qoChoiceList;
class suToneGroup;
class waveCurve;

class suToneGroupList {
public:
  suToneGroupList();
  virtual ~suToneGroupList();
  suToneGroupList(const suToneGroupList&) = delete;
  suToneGroupList& operator=(const suToneGroupList&) = delete;

  // Deletes every group. True.
  virtual bool clear();
  // clear, then a clone of every group of other. False (logged) when one
  // cannot be cloned (the others are copied).
  virtual bool copyFrom(const suToneGroupList& other);
  virtual suToneGroup* append(suToneGroup* group);
  // Takes the group; null (group deleted, logged) outside 0 .. count.
  virtual suToneGroup* insertAt(int index, suToneGroup* group);
  // Null outside 0 .. count - 1.
  virtual suToneGroup* at(int index) const;
  // Removed and answered, not deleted; null when none stands there.
  virtual suToneGroup* take(int index);
  // -1 when absent.
  virtual int indexOf(const suToneGroup* group) const;
  // The first group named name; -1 when none.
  virtual int findByName(const qoStr& name) const;
  // Deletes the group; false when the list does not hold it.
  virtual bool remove(suToneGroup* group);
  // Deletes the group at index; false when none stands there.
  virtual bool removeAt(int index);
  // The group's shape curve; null when none stands there.
  virtual const waveCurve* keyAt(int index) const;
  // -1 for a null key; else the group whose shape curve it is, -1 when none.
  virtual int indexOfKey(const waveCurve* key) const;
  // Empties choices, then "OFF" under 0 and every name under index + 1.
  // True.
  virtual bool fillChoices(qoChoiceList& choices) const;

  // The groups in order, for copying tones between nodes. True.
  bool refs(suToneGroupRefs& out) const;
  int count() const { return m_groups.count(); }

private:
  suOwnedList<suToneGroup> m_groups;
};
