/*
 * Keeps a tone's timed entries and derives their timing in separate passes. Storage and ownership
 * rest with m_items. The passes follow list order, not position, so after edits sortByPosition
 * belongs before them. lastEnabledPosition and enabledStartOf read what computeEnabledGaps stored,
 * and that stays stale until the pass runs again.
 */
#include "suSynthNodeList.h"

#include <algorithm>
#include <vector>

#include "qoTrace.h"

namespace {
// The span of the last entry, which has no next position to reach.
const int32_t kLastSpan = 200;
}  // namespace

suSynthNodeList::suSynthNodeList() : m_items("suSynthNodeList") {}

suSynthNodeList::~suSynthNodeList() {}

bool suSynthNodeList::deleteAll() { return m_items.deleteAll(); }

bool suSynthNodeList::copyFrom(const suSynthNodeList& source) {
  return m_items.copyFrom(source.m_items);
}

suSynthNode* suSynthNodeList::append(suSynthNode* entry) { return m_items.append(entry); }

suSynthNode* suSynthNodeList::insertAt(int index, suSynthNode* entry) {
  return m_items.insertAt(index, entry);
}

suSynthNode* suSynthNodeList::at(int index) const { return m_items.at(index); }

int suSynthNodeList::indexOf(const suSynthNode* entry) const { return m_items.indexOf(entry); }

bool suSynthNodeList::deleteEntry(suSynthNode* entry) { return m_items.deleteItem(entry); }

bool suSynthNodeList::deleteAt(int index) { return m_items.deleteAt(index); }

bool suSynthNodeList::isLast(const suSynthNode* entry) const {
  return count() > 0 && m_items.at(count() - 1) == entry;
}

bool suSynthNodeList::collectEnabled(qoPtrList<suSynthNode*>& out) const {
  out.clear();
  int wanted = 0;
  for (int i = 0; i < count(); ++i) {
    suSynthNode* e = m_items.at(i);
    if (!e->enabled) continue;
    out.append(e);
    ++wanted;
  }
  // append may refuse an entry, so the count tells whether out took them all.
  if (out.count() == wanted) return true;
  traceLog("E:%s:%d\n", "suSynthNodeList", __LINE__);
  return false;
}

double suSynthNodeList::lastEnabledPosition() const {
  for (int i = count() - 1; i >= 0; --i) {
    const suSynthNode* e = m_items.at(i);
    if (e->enabled) return e->enabledPosition;
  }
  return 0.0;
}

bool suSynthNodeList::sortByPosition() {
  std::vector<suSynthNode*> order;
  for (int i = 0; i < count(); ++i) order.push_back(m_items.at(i));
  std::stable_sort(order.begin(), order.end(),
                   [](const suSynthNode* a, const suSynthNode* b) { return a->position < b->position; });
  for (int i = 0; i < count(); ++i) m_items.swapAt(i, order[static_cast<size_t>(i)]);
  return true;
}

// An entry's span is known once its successor is reached, so each step fills in the one before.
// Positions 100, 350, 600 give starts 0, 350, 600 and spans 250, 250, 200.
bool suSynthNodeList::computeSpans() {
  const int n = count();
  for (int i = 0; i < n; ++i) {
    suSynthNode* e = m_items.at(i);
    if (i == 0) {
      e->start = 0;
    } else {
      e->start = e->position;
      suSynthNode* previous = m_items.at(i - 1);
      previous->span = e->position - previous->position;
    }
  }
  if (n > 0) m_items.at(n - 1)->span = kLastSpan;
  return true;
}

bool suSynthNodeList::computeEnabledGaps() {
  suSynthNode* previous = nullptr;
  for (int i = 0; i < count(); ++i) {
    suSynthNode* e = m_items.at(i);
    // A disabled entry is passed over and keeps its old enabled values, so readers must test
    // enabled first.
    if (!e->enabled) continue;
    e->enabledPosition = e->position;
    e->enabledGap = 0;
    if (previous) previous->enabledGap = e->position - previous->position;
    previous = e;
  }
  return true;
}

// n counts disabled entries too, though they add nothing. With positions 100, 200 (disabled) and
// 400, n = 2 gives 300: the distance from the first enabled entry, not from zero.
int32_t suSynthNodeList::enabledStartOf(int n) const {
  int32_t sum = 0;
  for (int i = 0; i < n && i < count(); ++i) {
    const suSynthNode* e = m_items.at(i);
    if (e->enabled) sum += e->enabledGap;
  }
  return sum;
}
