/*
 * Holds a symbol with its data blocks and an owned list of key/value properties. Reading fills the
 * numbers and blocks only; keyword, numbers and properties keep what they had. The lookups scan
 * the list from the front.
 */
#include "qofDataRec148.h"

#include <new>

#include "qoTrace.h"

qofDataRec148::Property::Property() {}

qofDataRec148::Property::Property(qoStr key, qoStr value) : key(key), value(value) {}

qofDataRec148::Property::~Property() {}

qofDataRec148::qofDataRec148() : itemIndex(0), offset(0), unit(0), numbers() {}

qofDataRec148::~qofDataRec148() {
  deleteOwnedItems(properties);
}

// Copies by hand because the list holds owned pointers: a memberwise copy would leave two records
// deleting the same properties.
qoDataRecord* qofDataRec148::clone() const {
  qofDataRec148* r = new (std::nothrow) qofDataRec148();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec148", 1);
    return nullptr;
  }
  r->itemIndex = itemIndex;
  r->offset = offset;
  r->unit = unit;
  r->keyword = keyword;
  r->numbers[0] = numbers[0];
  r->numbers[1] = numbers[1];
  bool copied = r->data1.copyFrom(data1) == 0 && r->data2.copyFrom(data2) == 0 && r->data3.copyFrom(data3) == 0;
  // The loop ends at the first failed allocation; null entries are skipped, so the copy's list can
  // be shorter.
  for (int i = 0; copied && i < properties.count(); ++i) {
    const Property* p = properties.get(i);
    if (!p) continue;
    Property* q = new (std::nothrow) Property(p->key, p->value);
    if (!q) copied = false;
    else r->properties.append(q);
  }
  if (!copied) {
    traceLog("E:%s:%d\n", "qofDataRec148", 2);
    // The destructor also frees the properties appended so far.
    delete r;
    return nullptr;
  }
  return r;
}

bool qofDataRec148::read(qoFsFmt& stream) {
  itemIndex = stream.readInt16();
  offset = stream.readInt32();
  unit = stream.readInt32();
  stream.readStream(data1);
  stream.readStream(data2);
  stream.readStream(data3);
  return true;
}

qoStr qofDataRec148::valueOf(qoStr key) const {
  for (int i = 0; i < properties.count(); ++i) {
    const Property* p = properties.get(i);
    if (p && p->key == key) return p->value;
  }
  return qoStr("");
}

// Tells a missing key from one whose value is empty, which valueOf cannot.
bool qofDataRec148::hasKey(qoStr key) const {
  for (int i = 0; i < properties.count(); ++i) {
    const Property* p = properties.get(i);
    if (p && p->key == key) return true;
  }
  return false;
}
