#include "mdefValueBinding.h"

#include <new>

#include "qoTrace.h"

mdefValueBinding::mdefValueBinding() : mdefKind(3), segment(nullptr), param(nullptr), table(nullptr) {}

mdefValueBinding::~mdefValueBinding() {}

bool mdefValueBinding::assign(const mdefKind& other) {
  const mdefValueBinding* source = dynamic_cast<const mdefValueBinding*>(&other);
  if (!source) {
    traceLog("E:%s:%d\n", "mdefValueBinding", 1);
    return false;
  }
  segment = source->segment;
  param = source->param;
  table = source->table;
  return true;
}

mdefKind* mdefValueBinding::clone() const {
  mdefValueBinding* copy = new (std::nothrow) mdefValueBinding();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefValueBinding", 2);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool mdefValueBinding::forgetPrimary(const mdefSegment* removed) {
  if (removed && segment == removed) {
    segment = nullptr;
    param = nullptr;
  }
  return true;
}

bool mdefValueBinding::forgetSecondary(const mdefParam* removed) {
  if (removed && param == removed) param = nullptr;
  return true;
}
