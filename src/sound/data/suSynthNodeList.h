#pragma once
// The time-ordered entries of a synthesized tone, owned by the list, with
// the timing the tone reads from them: each entry's start and span, and
// over the enabled entries only, their positions and the gaps between them.
// Slot order of the virtual operations is part of the contract.

#include <cstdint>

#include "qoPtrList.h"
#include "suOwnedList.h"
#include "suSynthNode.h"

class suSynthNodeList {
public:
  suSynthNodeList();
  // Deletes every entry.
  virtual ~suSynthNodeList();
  suSynthNodeList(const suSynthNodeList&) = delete;
  suSynthNodeList& operator=(const suSynthNodeList&) = delete;

  virtual bool deleteAll();
  // Clones of the source's entries; an entry that cannot be cloned is
  // skipped (false).
  virtual bool copyFrom(const suSynthNodeList& source);
  // The list owns the entry; null (the entry deleted) when it cannot hold it.
  virtual suSynthNode* append(suSynthNode* entry);
  virtual suSynthNode* insertAt(int index, suSynthNode* entry);
  virtual suSynthNode* at(int index) const;
  virtual int indexOf(const suSynthNode* entry) const;
  virtual bool deleteEntry(suSynthNode* entry);
  virtual bool deleteAt(int index);
  // True when the list is not empty and entry is its last element.
  virtual bool isLast(const suSynthNode* entry) const;
  // out is cleared, then holds every enabled entry (this list keeps them).
  virtual bool collectEnabled(qoPtrList<suSynthNode*>& out) const;
  // The enabled position of the last enabled entry; 0 when none is.
  virtual double lastEnabledPosition() const;
  // Ascending by position; entries at one position keep their order.
  virtual bool sortByPosition();
  // The first start is 0, every later one its position; each span reaches
  // the next entry's position, the last one's is 200.
  virtual bool computeSpans();
  // Over the enabled entries: position, and the gap to the next enabled
  // one (0 for the last).
  virtual bool computeEnabledGaps();
  // The enabled gaps of the enabled entries among the first n.
  virtual int32_t enabledStartOf(int n) const;

  int count() const { return m_items.count(); }

private:
  suOwnedList<suSynthNode> m_items;
};
