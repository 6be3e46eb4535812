/*
 * Keeps variation sets in an owning list and translates between sets, names, positions and choice
 * numbers. Most operations come down to a position: look-ups answer -1 for a miss, and at and
 * deleteAt turn that into null or false, so the calls chain without checks of their own.
 */
#include "suVarSetList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoChoiceList.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suVarSet.h"

suVarSetList::suVarSetList() : m_sets("suVarSetList") {}

suVarSetList::~suVarSetList() { m_sets.deleteAll(); }

bool suVarSetList::clear() { return m_sets.deleteAll(); }

suVarSet* suVarSetList::replaceAt(int index, suVarSet* set) {
  if (!set) return nullptr;
  // Must come before the test of index: that branch deletes set, which would leave a dangling
  // entry if the list already held it.
  if (m_sets.indexOf(set) >= 0) {
    traceLog("E:%s:%d\n", "suVarSetList", __LINE__);
    return nullptr;
  }
  if (!m_sets.at(index)) {
    delete set;
    return nullptr;
  }
  return m_sets.swapAt(index, set);
}

suVarSet* suVarSetList::append(suVarSet* set) { return m_sets.append(set); }

suVarSet* suVarSetList::insertAt(int index, suVarSet* set) { return m_sets.insertAt(index, set); }

suVarSet* suVarSetList::at(int index) const { return m_sets.at(index); }

suVarSet* suVarSetList::take(int index) { return m_sets.take(index); }

suVarSet* suVarSetList::findByName(const qoStr& name) const { return at(indexByName(name)); }

int suVarSetList::indexOf(const suVarSet* set) const { return m_sets.indexOf(set); }

int suVarSetList::indexByName(const qoStr& name) const {
  for (int i = 0; i < count(); ++i) {
    if (at(i)->name == name) return i;
  }
  return -1;
}

bool suVarSetList::remove(suVarSet* set) { return deleteAt(indexOf(set)); }

bool suVarSetList::deleteAt(int index) { return m_sets.deleteAt(index); }

qoStr suVarSetList::uniqueName(const qoStr& base) const {
  // Taken in the order of their numbers, not of their texts: by text
  // "Var100" comes before "Var11", and the walk would stop at 11, a taken
  // number, once a hundred sets exist.
  std::vector<int> numbers;
  try {
    for (int i = 0; i < count(); ++i) {
      qoStr text;
      int number = 0;
      // Only names whose text part equals base count; the others leave the numbering untouched.
      splitTextNumber(at(i)->name, &text, &number);
      if (text == base) numbers.push_back(number);
    }
  } catch (const std::bad_alloc&) {
    traceLog("E:%s:%d\n", "suVarSetList", __LINE__);
  }
  std::sort(numbers.begin(), numbers.end());
  int n = 1;
  for (int k : numbers) {
    // The numbers ascend, so the first one above n proves n free. With 2 and 3 taken, 2 > 1 stops
    // at once and the answer ends in 01.
    if (k > n) break;
    ++n;
  }
  return strFormat("%s%02d", base.text(), n);
}

suVarSet* suVarSetList::defaultSet() const {
  suVarSet* set = findByName("default");
  return set ? set : at(0);
}

bool suVarSetList::fillChoices(qoChoiceList& choices) const {
  choices.clear();
  // setForChoice takes the 1 off again, so both must change together.
  for (int i = 0; i < count(); ++i) choices.add(at(i)->name, qoStr(i + 1), 0);
  return true;
}

int suVarSetList::choiceIdOf(const suVarSet* set) const { return indexOf(set) + 1; }

suVarSet* suVarSetList::setForChoice(int id) const { return at(id - 1); }
