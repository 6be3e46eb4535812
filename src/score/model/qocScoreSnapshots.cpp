#include <new>

#include "qocBar.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"

bool qocScore::snapshotPart(qocListTriple* container, int partIndex) {
  if (!container) return false;
  container->clear();
  qocPart* part = getPart(partIndex);
  if (!part) return false;
  container->partCopy = part->clone();
  return container->partCopy != nullptr;
}

bool qocScore::snapshotBarRange(qocListTriple* container, int first, int last) {
  if (!container) return true;
  container->clear();
  for (int i = first; i <= last; ++i) {
    qocBar* record = getBar(i);
    if (!record) continue;
    qocBarSnapshot* entry = container->newBarSnapshot();
    if (!entry) break;
    entry->bar = record->clone();
    for (int p = 0; p < parts.count(); ++p) {
      qocPart* part = parts.get(p);
      qocPartBar* content = part ? part->bars.get(i) : nullptr;
      qocPartBar* copy = content ? content->clone() : nullptr;
      if (!copy) continue;
      copy->shiftLyricBars(-first);
      entry->contents.append(copy);
    }
  }
  return true;
}
