/*
 * Keeps midiMsgBlock pointers in a qoPtrList and owns them from the moment they are passed in, so
 * a message that append or insertAt cannot place is deleted here and must not be used again by the
 * caller.
 */
#include "qocMidiMsgList.h"

#include "midiMsgBlock.h"

qocMidiMsgList::qocMidiMsgList() : wordA(0), wordB(0) {}

qocMidiMsgList::~qocMidiMsgList() {
  deleteOwnedItems();
}

bool qocMidiMsgList::deleteOwnedItems() {
  // The leading :: is needed because this member hides the global function of the same name.
  return ::deleteOwnedItems(items);
}

midiMsgBlock* qocMidiMsgList::append(midiMsgBlock* message) {
  if (!message) return nullptr;
  int before = items.count();
  items.append(message);
  // Only the count shows whether the list grew.
  if (items.count() != before + 1) {
    delete message;
    return nullptr;
  }
  return message;
}

bool qocMidiMsgList::insertAt(int index, midiMsgBlock* message) {
  if (!message) return false;
  if (index < 0 || index > items.count() || !items.insert(index, message)) {
    delete message;
    return false;
  }
  return true;
}

midiMsgBlock* qocMidiMsgList::at(int index) const {
  if (index < 0 || index >= items.count()) return nullptr;
  return items.get(index);
}

bool qocMidiMsgList::deleteAt(int index) {
  if (index < 0 || index >= items.count()) return false;
  delete items.removeAt(index);
  return true;
}

int qocMidiMsgList::indexOf(const midiMsgBlock* message) const {
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i) == message) return i;
  return -1;
}

int qocMidiMsgList::count() const {
  return items.count();
}
