/*
 * Connects one controller of a channel to its stored value and to the message that transmits it.
 * bind looks both up from a command, set and get work on the stored value in the command's own
 * range, and load copies that value into the message for send. The offset is the difference
 * between the command's range and the stored numbers. The slot borrows the values and the message
 * and frees neither.
 */
#include "midiCtrlSlot.h"

#include "mdefChCommand.h"
#include "midiCtrlMsg.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "midiValueText.h"

midiCtrlSlot::midiCtrlSlot()
    : m_module(nullptr),
      m_port(nullptr),
      m_values(nullptr),
      m_index(0),
      m_message(nullptr),
      m_minimum(0),
      m_maximum(0),
      m_centre(0),
      m_offset(0) {}

midiCtrlSlot::~midiCtrlSlot() {}

bool midiCtrlSlot::bind(midiModule* module, int portIndex, int channel, const mdefChCommand* command) {
  // A bind that fails keeps nothing of the earlier binding.
  clear();
  m_module = module;
  if (!module || !command) return false;
  m_port = module->portAt(portIndex);
  midiModuleChannel* owner = m_port ? m_port->channelAt(channel) : nullptr;
  midiParamSetChannel* set = owner ? owner->channelSetOf(command->segment) : nullptr;
  if (set) {
    m_values = set->findArrayByItem(command->param);
    m_message = set->messages.findByNameOf(command->outForm);
  }
  m_minimum = command->low.toInt();
  m_maximum = command->high.toInt();
  m_offset = valueOffsetOf(command->offset1) + valueOffsetOf(command->offset2);
  // The default is moved into the command's range: default 64 with offset 64 gives centre 0.
  m_centre = m_values ? m_values->defaultValue() - m_offset : 0;
  m_index = command->element.toInt();
  // Limits, offset and index are filled in even when the values or the message were not found.
  return isBound();
}

bool midiCtrlSlot::clear() {
  m_module = nullptr;
  m_port = nullptr;
  m_values = nullptr;
  m_message = nullptr;
  m_index = 0;
  m_minimum = 0;
  m_maximum = 0;
  m_centre = 0;
  m_offset = 0;
  return true;
}

bool midiCtrlSlot::isBound() const {
  return m_values && m_message;
}

int midiCtrlSlot::minimum() const {
  return m_minimum;
}

int midiCtrlSlot::maximum() const {
  return m_maximum;
}

int midiCtrlSlot::centre() const {
  return m_centre;
}

int midiCtrlSlot::offset() const {
  return m_offset;
}

bool midiCtrlSlot::reclamp() {
  // Reading and writing back pulls a stored value outside the limits to the nearest one.
  return set(get());
}

bool midiCtrlSlot::set(int value) {
  if (!m_values) return false;
  // The limits apply before the offset: with -64..63, a value of 70 becomes 63.
  if (value < m_minimum) value = m_minimum;
  if (value > m_maximum) value = m_maximum;
  return m_values->setOffset(m_index, value, m_offset);
}

int midiCtrlSlot::get() const {
  return m_values ? m_values->getOffset(m_index, m_offset) : 0;
}

bool midiCtrlSlot::load() {
  if (!isBound()) return false;
  // The stored number goes in as it is, without the offset that sendValue adds.
  return m_message->setValueAt(m_index, m_values->get(m_index));
}

bool midiCtrlSlot::loadAndSend() {
  return load() && send();
}

bool midiCtrlSlot::refresh() {
  // The result is dropped: an unbound slot or a failed send still answers true.
  loadAndSend();
  return true;
}

bool midiCtrlSlot::send() {
  return isBound() && m_message->send();
}

bool midiCtrlSlot::sendValue(int value, bool sendIt) {
  if (!isBound()) return false;
  // The stored value stays untouched and the limits are not applied, so get still returns the old
  // value and a later load puts it back into the message.
  if (!m_message->setValueAt(m_index, value + m_offset)) return false;
  return sendIt ? m_message->send() : true;
}

int midiCtrlSlot::messageLength() const {
  return m_message ? m_message->messageLength() : 0;
}

bool midiCtrlSlot::copyMessage(unsigned char* buffer) const {
  // The message classes copy without testing the destination, so a null buffer is stopped here.
  return m_message && buffer && m_message->copyMessage(buffer);
}

int midiCtrlSlot::messageKind() const {
  return m_message ? m_message->kind : 0;
}
