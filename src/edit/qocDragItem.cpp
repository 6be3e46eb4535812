/*
 * Sets up an empty drag record; destroying it leaves the item alive.
 */
#include "qocDragItem.h"

qocDragItem::qocDragItem()
    : partIndex(0), barIndex(0), position(0), row(0), startSelected(0), endSelected(0),
      item(nullptr) {}

qocDragItem::~qocDragItem() {}
