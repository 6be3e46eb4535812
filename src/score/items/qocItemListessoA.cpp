#include "qocItemListessoA.h"

#include <new>

#include "qoTrace.h"

qocItemListessoA::qocItemListessoA() {
  typeCode = 12;
}

qocItemListessoA::~qocItemListessoA() {}

qocItem* qocItemListessoA::clone() const {
  qocItemListessoA* copy = new (std::nothrow) qocItemListessoA();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemListessoA", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
