/*
 * Builds and frees the records of a saved stretch of score. The list owns its records and each
 * record owns the copies it holds, so deleting a bar, span or attachment record frees its contents
 * too. The model headers are included because delete needs the complete types.
 */
#include "qocListTriple.h"

#include <new>

#include "qocBar.h"
#include "qocItem.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScorePosition.h"

qocBarSnapshot::qocBarSnapshot() : bar(nullptr) {}

qocBarSnapshot::~qocBarSnapshot() {
  delete bar;
  ::deleteOwnedItems(contents);
}

qocSpanSnapshot::qocSpanSnapshot()
    : item(nullptr), onConductor(0), part(0), barOffset(0), startPos(0), startRow(0), spanUnits(0),
      spanRows(0) {}

qocSpanSnapshot::~qocSpanSnapshot() {
  delete item;
}

qocAttachSnapshot::qocAttachSnapshot()
    : entry(nullptr), part(0), barOffset(0), position(0), line(0), length(0), placed(nullptr) {}

// placed is only borrowed while restoring, so entry alone is deleted.
qocAttachSnapshot::~qocAttachSnapshot() {
  delete entry;
}

qocListTriple::qocListTriple() : partCopy(nullptr) {}

qocListTriple::~qocListTriple() {
  clear();
}

bool qocListTriple::clear() {
  clearBars();
  clearPart();
  clearSpans();
  return clearAttachments();
}

bool qocListTriple::clearPart() {
  delete partCopy;
  // Set to null so that a second clear, such as the destructor's, does not delete the part again.
  partCopy = nullptr;
  return true;
}

bool qocListTriple::clearBars() {
  return ::deleteOwnedItems(bars);
}

bool qocListTriple::clearSpans() {
  return ::deleteOwnedItems(spans);
}

bool qocListTriple::clearAttachments() {
  // The two views first, so nothing points into deleted records.
  startAttachments.clear();
  endAttachments.clear();
  return ::deleteOwnedItems(attachments);
}

qocBarSnapshot* qocListTriple::newBarSnapshot() {
  qocBarSnapshot* snapshot = new (std::nothrow) qocBarSnapshot();
  if (snapshot) bars.append(snapshot);
  return snapshot;
}
