/*
 * Copies and clones the binding, kind 4, and turns a control word into its type number. Clone
 * makes an empty binding and fills it through assign, so a new field needs adding only there.
 */
#include "mdefItemBinding.h"

#include <new>

#include "qoTrace.h"

mdefItemBinding::mdefItemBinding()
    : mdefKind(4),
      controlType(0),
      item(nullptr),
      text(""),
      low(""),
      high(""),
      offset1(""),
      offset2(""),
      table(nullptr) {}

mdefItemBinding::~mdefItemBinding() {}

bool mdefItemBinding::assign(const mdefKind& other) {
  // Casting the address gives null for another class instead of throwing, and the test comes
  // before the first write.
  const mdefItemBinding* source = dynamic_cast<const mdefItemBinding*>(&other);
  if (!source) {
    traceLog("E:%s:%d\n", "mdefItemBinding", 1);
    return false;
  }
  controlType = source->controlType;
  item = source->item;
  text = source->text;
  low = source->low;
  high = source->high;
  offset1 = source->offset1;
  offset2 = source->offset2;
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

int mdefItemBinding::controlTypeOfKeyword(qoStr keyword) {
  if (keyword == "fade") return 2;
  if (keyword == "sw") return 3;
  return 1;
}
