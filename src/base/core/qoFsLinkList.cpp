/*
 * Holds separately allocated links and finds them by linear scan; add accepts a repeated key, but
 * find keeps answering the earlier link.
 */
#include "qoFsLinkList.h"

#include <new>

#include "qoTrace.h"

qoFsLink::qoFsLink(int key, int start, int length, int checksum)
    : key(key), start(start), length(length), checksum(checksum) {}

qoFsLink::~qoFsLink() {}

qoFsLinkList::qoFsLinkList() {}

qoFsLinkList::~qoFsLinkList() {
  qoFsLinkList::clear();
}

bool qoFsLinkList::clear() {
  return deleteOwnedItems(links);
}

qoFsLink* qoFsLinkList::add(int key, int start, int length, int checksum) {
  qoFsLink* link = new (std::nothrow) qoFsLink(key, start, length, checksum);
  if (!link) {
    traceLog("E:%s:%d\n", "qoFsLinkList", 37);
    return nullptr;
  }
  // Success is judged by the count growing by exactly one, since append's own result is not used.
  int before = links.count();
  links.append(link);
  if (links.count() != before + 1) {
    // The list could not grow: the link would be lost.
    delete link;
    traceLog("E:%s:%d\n", "qoFsLinkList", 37);
    return nullptr;
  }
  // The list still owns this link, so the pointer is valid only until clear or destruction.
  return link;
}

qoFsLink* qoFsLinkList::find(int key) {
  for (int i = 0; i < links.count(); ++i) {
    qoFsLink* link = links.get(i);
    if (link && link->key == key) return link;
  }
  return nullptr;
}
