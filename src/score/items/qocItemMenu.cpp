/*
 * Sets a menu's default layout and deletes the entries it owns.
 */
#include "qocItemMenu.h"

#include "qocItemMenuEntry.h"

qocItemMenu::qocItemMenu() {
  cellSize.set(30, 30);
  grid.set(6, 8);
}

qocItemMenu::~qocItemMenu() {
  clear();
}

bool qocItemMenu::clear() {
  return ::deleteOwnedItems(entries);
}
