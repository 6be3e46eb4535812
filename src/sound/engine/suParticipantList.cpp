/*
 * Keeps borrowed player pointers packed at the front of a preallocated slot array, where m_count
 * separates the live entries from the spare slots. setCapacity has to provide slots before add can
 * succeed. The calls that address every participant walk the first m_count slots, and none of them
 * deletes a player.
 */
#include "suParticipantList.h"

#include "qoTrace.h"
#include "suVqsInst.h"

suParticipantList::suParticipantList() : m_count(0) {}

suParticipantList::~suParticipantList() { m_slots.clear(); }

int suParticipantList::size() const { return m_count; }

int suParticipantList::capacity() const { return m_slots.count(); }

bool suParticipantList::clear() {
  // Old pointers stay in the slots, but nothing reads past m_count.
  m_count = 0;
  return true;
}

bool suParticipantList::setCapacity(int n) {
  if (n < 0) {
    traceLog("E:%s:%d\n", "suParticipantList", __LINE__);
    return false;
  }
  // With 5 entries and capacity 8, setCapacity(3) leaves 3 entries and capacity 8; a second
  // setCapacity(3) then cuts the slots to 3.
  if (m_count > n) {
    m_count = n;
    return true;
  }
  // New slots are allocated here, on the owner's side, never while adding.
  if (!m_slots.setCount(n)) {
    traceLog("E:%s:%d\n", "suParticipantList", __LINE__);
    return false;
  }
  return true;
}

suVqsInst* suParticipantList::add(suVqsInst* participant) {
  if (!participant || m_count >= m_slots.count()) return nullptr;
  *m_slots.at(m_count) = participant;
  ++m_count;
  return participant;
}

suVqsInst* suParticipantList::at(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return m_slots.get(index);
}

int suParticipantList::indexOf(const suVqsInst* participant) const {
  for (int i = 0; i < m_count; ++i) {
    if (m_slots.get(i) == participant) return i;
  }
  return -1;
}

suVqsInst* suParticipantList::removeAt(int index) {
  if (index < 0 || index >= m_count) return nullptr;
  suVqsInst* removed = m_slots.get(index);
  // Lowered first, so m_count is now the index of the last entry. Removing index 1 from A B C D
  // gives A D C; a loop that removes while walking upwards must look at the same index again.
  --m_count;
  *m_slots.at(index) = m_slots.get(m_count);
  *m_slots.at(m_count) = nullptr;
  return removed;
}

// An absent participant gives index -1, which removeAt answers with null.
suVqsInst* suParticipantList::remove(const suVqsInst* participant) { return removeAt(indexOf(participant)); }

bool suParticipantList::setFormatAll(double rate, int frames) {
  for (int i = 0; i < m_count; ++i) m_slots.get(i)->setFormat(rate, frames);
  return true;
}

int suParticipantList::longestInsertTail() const {
  int longest = 0;
  for (int i = 0; i < m_count; ++i) {
    int tail = m_slots.get(i)->insertTailFrames();
    if (tail > longest) longest = tail;
  }
  return longest;
}

bool suParticipantList::postZeroEventAll() {
  for (int i = 0; i < m_count; ++i) m_slots.get(i)->postReleaseAll();
  return true;
}

bool suParticipantList::resetAll() {
  for (int i = 0; i < m_count; ++i) m_slots.get(i)->clearAll();
  return true;
}

bool suParticipantList::resetFor(const suInstFile* instrument) {
  for (int i = 0; i < m_count; ++i) {
    suVqsInst* participant = m_slots.get(i);
    if (participant->instrument() == instrument) participant->clearAll();
  }
  return true;
}
