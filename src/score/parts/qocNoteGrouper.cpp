#include "qocNoteGrouper.h"

qocNoteGrouper::~qocNoteGrouper() {
  clear();
}

bool qocNoteGrouper::clear() {
  ::deleteOwnedItems(groups);
  return true;
}
