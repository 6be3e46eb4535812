/*
 * Keeps an array of controller slots indexed by controller number and routes requests by number to
 * the slot concerned. build makes the array and lets the channel commands of the module's
 * definition bind the slots, so it must run before the operations have anything to act on. They go
 * through slotAt, whose null answer (before build, after release, number out of range) makes them
 * answer 0 or false.
 */
#include "midiCtrlTable.h"

#include <new>

#include "mdefChCommand.h"
#include "mdefDef.h"
#include "midiCtrlSlot.h"
#include "midiModule.h"
#include "qoTrace.h"

midiCtrlTable::midiCtrlTable() : m_slots(nullptr), m_hasProgram(0), m_hasBank(0) {}

midiCtrlTable::~midiCtrlTable() {
  release();
}

bool midiCtrlTable::build(midiModule* module, int portIndex, int channel) {
  release();
  m_slots = new (std::nothrow) midiCtrlSlot[kLast + 1];
  if (!m_slots) {
    traceLog("E:%s:%d\n", "midiCtrlTable", 1);
    return false;
  }
  if (module) {
    const qoPtrList<mdefChCommand*>& commands = module->definition.chCommands.items;
    for (int i = 0; i < commands.count(); ++i) {
      int n = commands.get(i)->id;
      // When two commands share a number the later one wins, since bind clears the slot first.
      if (n >= kFirst && n <= kLast) m_slots[n].bind(module, portIndex, channel, commands.get(i));
    }
  }
  m_hasProgram = isBound(kProgram) ? 1 : 0;
  // Bank select counts only when both halves are bound; an MSB alone leaves the flag 0.
  m_hasBank = isBound(kBankMsb) && isBound(kBankLsb) ? 1 : 0;
  return true;
}

bool midiCtrlTable::release() {
  delete[] m_slots;
  m_slots = nullptr;
  m_hasProgram = 0;
  m_hasBank = 0;
  return true;
}

midiCtrlSlot* midiCtrlTable::slotAt(int n) const {
  if (!m_slots || n < kFirst || n > kLast) return nullptr;
  return m_slots + n;
}

bool midiCtrlTable::isBound(int n) const {
  midiCtrlSlot* slot = slotAt(n);
  return slot && slot->isBound();
}

int midiCtrlTable::minimumOf(int n) const {
  midiCtrlSlot* slot = slotAt(n);
  return slot ? slot->minimum() : 0;
}

int midiCtrlTable::maximumOf(int n) const {
  midiCtrlSlot* slot = slotAt(n);
  return slot ? slot->maximum() : 0;
}

bool midiCtrlTable::reclamp(int n) {
  midiCtrlSlot* slot = slotAt(n);
  return slot && slot->reclamp();
}

bool midiCtrlTable::set(int n, int value) {
  midiCtrlSlot* slot = slotAt(n);
  return slot && slot->set(value);
}

bool midiCtrlTable::setRaw(int n, int value) {
  midiCtrlSlot* slot = slotAt(n);
  // Raw 100 with offset 64 becomes 36 here; set clamps 36 and adds 64 again, so 100 is stored.
  return slot && slot->set(value - slot->offset());
}

int midiCtrlTable::get(int n) const {
  midiCtrlSlot* slot = slotAt(n);
  return slot ? slot->get() : 0;
}

int midiCtrlTable::getRaw(int n) const {
  midiCtrlSlot* slot = slotAt(n);
  return slot ? slot->get() + slot->offset() : 0;
}

bool midiCtrlTable::load(int n) {
  midiCtrlSlot* slot = slotAt(n);
  return slot && slot->load();
}

bool midiCtrlTable::loadAndSend(int n) {
  midiCtrlSlot* slot = slotAt(n);
  return slot && slot->loadAndSend();
}

bool midiCtrlTable::send(int n) {
  return loadAndSend(n);
}

bool midiCtrlTable::sendMessage(int n) {
  midiCtrlSlot* slot = slotAt(n);
  return slot && slot->send();
}

bool midiCtrlTable::sendValue(int n, int value) {
  midiCtrlSlot* slot = slotAt(n);
  return slot && slot->sendValue(value, true);
}

bool midiCtrlTable::setAndSend(int n, int value) {
  midiCtrlSlot* slot = slotAt(n);
  return slot && slot->set(value) && slot->loadAndSend();
}
