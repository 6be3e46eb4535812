#include "qocItemHolder.h"

#include <utility>

qocHeldItem::~qocHeldItem() {}

qocItemSource::~qocItemSource() {}

qocItemHolder::qocItemHolder() : index(-1), value(0) {}

qocItemHolder::~qocItemHolder() {
  reset();
}

bool qocItemHolder::reset() {
  object.reset();
  index = -1;
  value = 0;
  return true;
}

bool qocItemHolder::take(qocItemSource& source) {
  if (source.count() <= 0) return false;
  std::unique_ptr<qocHeldItem> next = source.takeNext();
  // A source that counts objects but hands out none leaves the holder
  // empty, so the owner never acts on the old object a second time.
  object = std::move(next);
  if (!object) return false;
  value = source.timeOf(*object);
  return true;
}

bool qocItemHolder::release() {
  object.reset();
  return true;
}
