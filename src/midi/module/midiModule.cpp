#include "midiModule.h"

#include <cstring>
#include <new>

#include "midiCtrlMsgFactory.h"
#include "midiModulePort.h"
#include "midiMsgBlock.h"
#include "qocMidiMsgList.h"

// Setup lists: index 0 the system reset, then per port 16 channel setups
// followed by 16 extended setups.
static const int kListsPerPort = 32;

static int setupIndex(int port, int channel, bool extra) {
  return 1 + port * kListsPerPort + (extra ? 16 : 0) + channel;
}

static bool appendCopy(qocMidiMsgList& list, const midiMsgBlock& message) {
  midiMsgBlock* copy = new (std::nothrow) midiMsgBlock();
  if (!copy) return false;
  unsigned char* bytes = copy->allocate(message.waitText, message.kind, message.length);
  if (!bytes) {
    delete copy;
    return false;
  }
  if (message.length > 0) std::memcpy(bytes, message.bytes, (size_t)message.length);
  return list.append(copy) != nullptr;
}

static bool appendAllOf(qocMidiMsgList& list, const qocMidiMsgList* from) {
  if (!from) return true;
  for (int i = 0; i < from->count(); ++i)
    if (!appendCopy(list, *from->at(i))) return false;
  return true;
}

midiModule::midiModule() : m_masterLevel(1.0) {
  m_setup.append(new (std::nothrow) qocMidiMsgList());
}

midiModule::~midiModule() {
  ::deleteOwnedItems(ports);
  ::deleteOwnedItems(m_setup);
}

midiModulePort* midiModule::addPort() {
  midiModulePort* port = new (std::nothrow) midiModulePort();
  if (!port) return nullptr;
  int before = m_setup.count();
  for (int i = 0; i < kListsPerPort; ++i) m_setup.append(new (std::nothrow) qocMidiMsgList());
  int count = ports.count();
  ports.append(port);
  if (ports.count() != count + 1 || m_setup.count() != before + kListsPerPort) {
    // Undo what was added, so the lists keep their layout.
    while (m_setup.count() > before) delete m_setup.removeAt(m_setup.count() - 1);
    if (ports.count() == count + 1) ports.removeAt(count);
    delete port;
    return nullptr;
  }
  port->attach(this, count);
  port->bind();
  return port;
}

int midiModule::portCount() const {
  return ports.count();
}

midiModulePort* midiModule::portAt(int index) const {
  if (index < 0 || index >= ports.count()) return nullptr;
  return ports.get(index);
}

bool midiModule::bindPorts() {
  for (int i = 0; i < ports.count(); ++i) ports.get(i)->bind();
  return true;
}

bool midiModule::setMasterLevel(double level) {
  if (!(level >= 0.0)) level = 0.0;
  if (level > 1.0) level = 1.0;
  m_masterLevel = level;
  return true;
}

double midiModule::masterLevel() const {
  return m_masterLevel;
}

bool midiModule::sendMasterLevel() {
  return true;
}

midiCtrlMsg* midiModule::createControl(const mdefOutMsg* entry) {
  return midiCtrlMsgCreate(entry);
}

int midiModule::scaleValue(int scalingKind, int value) const {
  if (scalingKind != 1) return value;
  return (int)(value * m_masterLevel);
}

int midiModule::firstDeviceId() const {
  return definition.info.numberA;
}

bool midiModule::appendSystemReset(qocMidiMsgList& list) const {
  return appendAllOf(list, m_setup.count() > 0 ? m_setup.get(0) : nullptr);
}

bool midiModule::appendChannelSetup(qocMidiMsgList& list, int port, int channel) const {
  if (port < 0 || port >= ports.count() || channel < 0 || channel > 15) return true;
  return appendAllOf(list, m_setup.get(setupIndex(port, channel, false)));
}

bool midiModule::appendChannelSetupExtra(qocMidiMsgList& list, int port, int channel) const {
  if (port < 0 || port >= ports.count() || channel < 0 || channel > 15) return true;
  return appendAllOf(list, m_setup.get(setupIndex(port, channel, true)));
}

bool midiModule::addSystemReset(const midiMsgBlock& message) {
  qocMidiMsgList* list = m_setup.count() > 0 ? m_setup.get(0) : nullptr;
  return list && appendCopy(*list, message);
}

bool midiModule::addChannelSetup(int port, int channel, const midiMsgBlock& message) {
  if (port < 0 || port >= ports.count() || channel < 0 || channel > 15) return false;
  qocMidiMsgList* list = m_setup.get(setupIndex(port, channel, false));
  return list && appendCopy(*list, message);
}

bool midiModule::addChannelSetupExtra(int port, int channel, const midiMsgBlock& message) {
  if (port < 0 || port >= ports.count() || channel < 0 || channel > 15) return false;
  qocMidiMsgList* list = m_setup.get(setupIndex(port, channel, true));
  return list && appendCopy(*list, message);
}
