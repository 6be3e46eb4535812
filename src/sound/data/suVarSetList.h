#pragma once
// The variation sets of a performance instrument, in order, each owned by
// the list, with name look-up, unique names and the choice numbering the
// performance items store (position + 1, 0 for none). Removing deletes a
// set, except take and replaceAt, which hand it to the caller.

#include "qoStr.h"
#include "suOwnedList.h"

class qoChoiceList;
class suVarSet;

class suVarSetList {
public:
  suVarSetList();
  virtual ~suVarSetList();
  suVarSetList(const suVarSetList&) = delete;
  suVarSetList& operator=(const suVarSetList&) = delete;

  // Deletes every set. True.
  virtual bool clear();
  // Null for a null set. The set standing at index is answered (now the
  // caller's) with set in its place; with none there, set is deleted and
  // null answered. A set the list already holds is refused (null, nothing
  // deleted).
  virtual suVarSet* replaceAt(int index, suVarSet* set);
  virtual suVarSet* append(suVarSet* set);
  // Takes the set; null (set deleted, logged) outside 0 .. count.
  virtual suVarSet* insertAt(int index, suVarSet* set);
  // Null outside 0 .. count - 1.
  virtual suVarSet* at(int index) const;
  // Removed and answered, not deleted; null when none stands there.
  virtual suVarSet* take(int index);
  // The first set named name; null when none.
  virtual suVarSet* findByName(const qoStr& name) const;
  // -1 when absent.
  virtual int indexOf(const suVarSet* set) const;
  // The first set named name; -1 when none.
  virtual int indexByName(const qoStr& name) const;
  // Deletes the set; false when the list does not hold it.
  virtual bool remove(suVarSet* set);
  // Deletes the set at index; false when none stands there.
  virtual bool deleteAt(int index);
  // base and "%02d" of n, where n starts at 1 and every name of that base
  // whose number does not exceed n raises it by one, taken in the order of
  // their numbers: Var01, Var02, Var05 give Var03; Var01, Var01, Var02
  // give Var04. The answer is never a name the list holds.
  virtual qoStr uniqueName(const qoStr& base) const;
  // The set named "default"; else the first; null for an empty list.
  virtual suVarSet* defaultSet() const;
  // Empties choices, then every set's name under position + 1 (no "OFF").
  // True.
  virtual bool fillChoices(qoChoiceList& choices) const;
  // indexOf + 1; 0 when the list does not hold the set.
  virtual int choiceIdOf(const suVarSet* set) const;
  // at(id - 1): null for 0 and for ids beyond the list.
  virtual suVarSet* setForChoice(int id) const;

  int count() const { return m_sets.count(); }

private:
  suOwnedList<suVarSet> m_sets;
};
