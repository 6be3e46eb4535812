/*
 * Holds one switch's bar data; being hidden overrides being on.
 */
#include "qocMainSwItem.h"

qocMainSwItem::qocMainSwItem() {}

qocMainSwItem::~qocMainSwItem() {}

bool qocMainSwItem::shownOn() const {
  return visible && on;
}
