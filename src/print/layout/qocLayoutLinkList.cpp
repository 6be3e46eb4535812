/*
 * Collects the width demands between pairs of columns and puts them in the order shortest distance
 * first. addLinkBetween goes through addLink and then notes the two placements, so every link is
 * created, counted and owned in one place. Sorting is a separate step, and links added after it
 * simply stand at the end.
 */
#include "qocLayoutLinkList.h"

#include <new>

#include "qoTrace.h"
#include "qocItemPlacement.h"
#include "qocLayoutColumn.h"

qocLayoutLinkList::qocLayoutLinkList() {}

qocLayoutLinkList::~qocLayoutLinkList() {
  clear();
}

bool qocLayoutLinkList::clear() {
  for (int i = 0; i < links.count(); ++i) delete links.get(i);
  links.clear();
  return true;
}

qocLayoutLink* qocLayoutLinkList::addLink(qocLayoutColumn* start, qocLayoutColumn* end, int width,
                                          int endOrdinal) {
  qocLayoutLink* link = new (std::nothrow) qocLayoutLink;
  const int before = links.count();
  if (link) links.append(link);
  // The link is handed out only if the list really took it. Otherwise it is deleted here.
  if (!link || links.count() != before + 1) {
    delete link;
    traceLog("E:%s:%d\n", "qocLayoutLinkList", 1);
    return nullptr;
  }
  // Start ordinal 2 and end ordinal 5 give distance 3. Without an end column and with endOrdinal
  // 8, the distance is 6.
  const int from = start ? start->ordinal : 0;
  const int to = end ? end->ordinal : endOrdinal;
  link->startColumn = start;
  link->endColumn = end;
  link->distance = to - from;
  link->width = width;
  return link;
}

qocLayoutLink* qocLayoutLinkList::addLinkBetween(const qocItemPlacement* start,
                                                 const qocItemPlacement* end, int width,
                                                 int endOrdinal) {
  qocLayoutLink* link = addLink(start ? start->column : nullptr, end ? end->column : nullptr,
                                width, endOrdinal);
  if (link) {
    link->startRef = start;
    link->endRef = end;
  }
  return link;
}

static bool linkBefore(const qocLayoutLink* a, const qocLayoutLink* b) {
  // Links given as distance and width, 1/10, 2/5 and 1/30, sort to 1/30, 1/10, 2/5.
  if (a->distance != b->distance) return a->distance < b->distance;
  return a->width > b->width;
}

bool qocLayoutLinkList::sortLinks() {
  // Insertion sort keeps equal links in order; a bar has few links.
  for (int i = 1; i < links.count(); ++i) {
    qocLayoutLink* link = links.get(i);
    int j = i;
    // The comparison is strict, so a link stops behind its equal. The moving link is held in a
    // local because the shift overwrites its slot.
    while (j > 0 && linkBefore(link, links.get(j - 1))) {
      *links.at(j) = links.get(j - 1);
      --j;
    }
    *links.at(j) = link;
  }
  return true;
}
