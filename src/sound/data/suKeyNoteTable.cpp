/*
 * Keeps one owned node pointer per note, null where a note has none. Nodes enter through setAt or
 * as clones through copyFrom, and leave through take or clear. A node may sit in one slot only,
 * since clear deletes the pointer of each slot in turn. The queries and whole-table calls walk the
 * notes upward and skip empty slots, so nodes are met in ascending note order.
 */
#include "suKeyNoteTable.h"

#include "qoTrace.h"
#include "suKeyNode.h"
#include "suSoundUiUtil.h"

static bool isNote(int32_t note) { return note >= 0 && note < suKeyNoteTable::kNoteCount; }

suKeyNoteTable::suKeyNoteTable() {
  for (int32_t n = 0; n < kNoteCount; ++n) m_nodes[n] = nullptr;
}

suKeyNoteTable::~suKeyNoteTable() { clear(); }

// A null node empties the slot, which is how take works. The old node comes back undeleted, so a
// caller that drops the result leaks it.
suKeyNode* suKeyNoteTable::setAt(int32_t note, suKeyNode* node) {
  if (!isNote(note)) {
    delete node;
    return nullptr;
  }
  suKeyNode* old = m_nodes[note];
  m_nodes[note] = node;
  return old;
}

bool suKeyNoteTable::copyFrom(const suKeyNoteTable& other) {
  // Clearing first would delete the very nodes a copy of itself must clone.
  if (&other == this) return true;
  clear();
  bool ok = true;
  for (int32_t n = 0; n < kNoteCount; ++n) {
    if (!other.m_nodes[n]) continue;
    // A failed clone leaves this note empty and the loop goes on, so later notes are still copied.
    m_nodes[n] = other.m_nodes[n]->clone();
    if (!m_nodes[n]) {
      traceLog("E:%s:%d\n", "suKeyNoteTable", __LINE__);
      ok = false;
    }
  }
  return ok;
}

bool suKeyNoteTable::clear() {
  for (int32_t n = 0; n < kNoteCount; ++n) {
    suKeyNode* node = m_nodes[n];
    // Emptied first, so a destructor never meets a node being deleted.
    m_nodes[n] = nullptr;
    delete node;
  }
  return true;
}

// Both bounds are inclusive, and at() still checks the table's own limits: low 0, high 200 and
// note 150 give null.
suKeyNode* suKeyNoteTable::atInRange(int32_t low, int32_t high, int32_t note) const {
  if (note < low || note > high) return nullptr;
  return at(note);
}

suKeyNode* suKeyNoteTable::at(int32_t note) const { return isNote(note) ? m_nodes[note] : nullptr; }

suKeyNode* suKeyNoteTable::take(int32_t note) { return setAt(note, nullptr); }

int32_t suKeyNoteTable::count() const {
  int32_t k = 0;
  for (int32_t n = 0; n < kNoteCount; ++n)
    if (m_nodes[n]) ++k;
  return k;
}

int32_t suKeyNoteTable::indexOf(const suKeyNode* node) const {
  if (!node) return -1;
  for (int32_t n = 0; n < kNoteCount; ++n)
    if (m_nodes[n] == node) return n;
  return -1;
}

// The answer high is ambiguous: it means either an enabled node there or none found, so the caller
// must look at that note. With low 60 and high 72, start 50 begins at 60, while start 73 skips the
// loop and answers 72. The answer is the high passed in, not the limited last.
int32_t suKeyNoteTable::nextEnabled(int32_t low, int32_t high, int32_t start) const {
  // Past note 127 no node exists: a damaged range must not walk on.
  const int32_t last = high < kNoteCount - 1 ? high : kNoteCount - 1;
  for (int32_t n = start > low ? start : low; n <= last; ++n) {
    const suKeyNode* node = at(n);
    if (node && node->enabled) return n;
  }
  return high;
}

int32_t suKeyNoteTable::countKind(int32_t kind) const {
  int32_t k = 0;
  for (int32_t n = 0; n < kNoteCount; ++n)
    if (m_nodes[n] && m_nodes[n]->kind == kind) ++k;
  return k;
}

int32_t suKeyNoteTable::totalSize() const {
  int32_t sum = 0;
  for (int32_t n = 0; n < kNoteCount; ++n)
    if (m_nodes[n]) sum += m_nodes[n]->size();
  return sum;
}

// A node that fails to bake does not stop the others; it only turns the result false.
bool suKeyNoteTable::bakeAll(suBakeProgress* progress) {
  bool ok = true;
  for (int32_t n = 0; n < kNoteCount; ++n)
    if (m_nodes[n] && !m_nodes[n]->bakeIfNeeded(progress)) ok = false;
  return ok;
}

bool suKeyNoteTable::anyCollected() const {
  for (int32_t n = 0; n < kNoteCount; ++n)
    if (m_nodes[n] && m_nodes[n]->enabled && m_nodes[n]->collectFlag) return true;
  return false;
}

bool suKeyNoteTable::collect(qoPtrList<void*>& list, int32_t record[4]) {
  bool ok = true;
  for (int32_t n = 0; n < kNoteCount; ++n) {
    suKeyNode* node = m_nodes[n];
    if (!node) continue;
    // Set before the node's own collect, so that its entries can carry this note. The list gets a
    // copy because the same record is overwritten for the next note.
    record[1] = n;
    if (node->collectFlag && !appendCopy16(list, record)) {
      traceLog("E:%s:%d\n", "suKeyNoteTable", __LINE__);
      ok = false;
    }
    if (!node->collect(list, record)) ok = false;
  }
  record[1] = -1;
  return ok;
}

bool suKeyNoteTable::relay1(int32_t a, int32_t b, int32_t c) {
  for (int32_t n = 0; n < kNoteCount; ++n)
    if (m_nodes[n]) m_nodes[n]->relay1(a, b, c);
  return true;
}

bool suKeyNoteTable::relay2(int32_t a, int32_t b, int32_t c) {
  for (int32_t n = 0; n < kNoteCount; ++n)
    if (m_nodes[n]) m_nodes[n]->relay2(a, b, c);
  return true;
}
