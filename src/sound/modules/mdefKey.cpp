#include "mdefKey.h"

#include <new>

#include "qoTrace.h"

mdefKey::mdefKey() : note(0), display(""), name("") {}

mdefKey::mdefKey(int noteValue, qoStr displayText, qoStr nameText)
    : note(noteValue), display(displayText), name(nameText) {}

mdefKey::~mdefKey() {}

bool mdefKey::assign(const mdefKey& other) {
  note = other.note;
  display = other.display;
  name = other.name;
  return true;
}

mdefKey* mdefKey::clone() const {
  mdefKey* copy = new (std::nothrow) mdefKey();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefKey", 1);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}
