/*
 * Owns one item; clear nulls the pointer, so repeated calls delete nothing twice.
 */
#include "qocItemMenuEntry.h"

#include "qocItem.h"

qocItemMenuEntry::qocItemMenuEntry() : column(0), row(0), item(nullptr) {}

qocItemMenuEntry::~qocItemMenuEntry() {
  clear();
}

bool qocItemMenuEntry::clear() {
  delete item;
  item = nullptr;
  return true;
}
