#include "mdefItemBinding.h"

#include <new>

#include "qoTrace.h"

mdefItemBinding::mdefItemBinding() : mdefKind(4), table(nullptr) {}

mdefItemBinding::~mdefItemBinding() {}

bool mdefItemBinding::assign(const mdefKind& other) {
  const mdefItemBinding* source = dynamic_cast<const mdefItemBinding*>(&other);
  if (!source) {
    traceLog("E:%s:%d\n", "mdefItemBinding", 1);
    return false;
  }
  table = source->table;
  return true;
}

mdefKind* mdefItemBinding::clone() const {
  mdefItemBinding* copy = new (std::nothrow) mdefItemBinding();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefItemBinding", 2);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}
