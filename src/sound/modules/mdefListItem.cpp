#include "mdefListItem.h"

#include <new>

#include "qoTrace.h"

mdefListItem::mdefListItem() : setName(""), number(""), label(""), value("0") {}

mdefListItem::mdefListItem(qoStr setText, qoStr numberText, qoStr labelText, qoStr valueText)
    : setName(setText), number(numberText), label(labelText), value(valueText) {}

mdefListItem::~mdefListItem() {}

bool mdefListItem::assign(const mdefListItem& other) {
  setName = other.setName;
  number = other.number;
  label = other.label;
  value = other.value;
  return true;
}

mdefListItem* mdefListItem::clone() const {
  mdefListItem* copy = new (std::nothrow) mdefListItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefListItem", 1);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}
