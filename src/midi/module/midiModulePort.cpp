/*
 * Ties up to sixteen channel objects to one output port that is found by name. Attaching rebuilds
 * the channels, binding looks the name up and publishes the result in an atomic pointer, and the
 * send, flush and query methods work on whatever that pointer holds at the moment. Loading a
 * record replaces the name but leaves the pointer as it was, so a bind has to follow before sends
 * reach the port the record names.
 */
#include "midiModulePort.h"

#include <new>

#include "midiChannelState.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModuleWindows.h"
#include "midiPortLookup.h"
#include "midiPortState.h"
#include "qoTrace.h"

static const int kChannels = 16;

midiModulePort::midiModulePort() : module(nullptr), portIndex(0), bound(nullptr) {}

midiModulePort::~midiModulePort() {
  reset();
}

bool midiModulePort::reset() {
  unbind();
  clearChannels();
  module = nullptr;
  return true;
}

bool midiModulePort::attach(midiModule* owner, int index) {
  module = owner;
  portIndex = index;
  // Fresh channels each time, built from the definition as it stands.
  clearChannels();
  for (int n = 0; n < kChannels; ++n) {
    midiModuleChannel* channel = createChannel();
    if (channel) channel->attach(owner, index, n);
  }
  return true;
}

bool midiModulePort::refreshMarked() {
  for (int i = 0; i < channels.count(); ++i) {
    midiModuleChannel* channel = channels.get(i);
    if (!channel || !channel->displayChanged) continue;
    // Cleared before the refresh, so a mark set while the refresh runs stays for the next call.
    channel->displayChanged = false;
    if (module) module->refreshChannel(channel);
  }
  return true;
}

bool midiModulePort::clearChannels() {
  // Windows let go first, while the channel pointers are still valid; with no windows library
  // installed the channels are simply deleted.
  if (midiModuleWindows* windows = midiModuleWindows::instance())
    for (int i = 0; i < channels.count(); ++i) windows->dropChannelWindow(module, channels.get(i));
  return ::deleteOwnedItems(channels);
}

midiModuleChannel* midiModulePort::createChannel() {
  midiModuleChannel* channel = new (std::nothrow) midiModuleChannel();
  if (!channel) {
    traceLog("E:%s:%d\n", "midiModulePort", 1);
    return nullptr;
  }
  // Taken before the insert, so the index equals the position the channel gets: the first is 0,
  // the sixteenth 15.
  channel->channel = channels.count();
  if (!channels.insert(channels.count(), channel)) {
    delete channel;
    traceLog("E:%s:%d\n", "midiModulePort", 2);
    return nullptr;
  }
  return channel;
}

midiModuleChannel* midiModulePort::channelAt(int index) const {
  if (index < 0 || index >= channels.count()) return nullptr;
  return channels.get(index);
}

bool midiModulePort::unbind() {
  bound.store(nullptr);
  return true;
}

bool midiModulePort::bind(bool) {
  midiPortLookup* lookup = midiPortLookup::instance();
  // An empty name is not looked up, and a miss stores null, which also drops an earlier binding.
  midiDevOut* found = lookup && portName.length() > 0 ? lookup->findPort(portName) : nullptr;
  bound.store(found);
  return found != nullptr;
}

bool midiModulePort::setPortName(qoStr portNameValue) {
  // Sends on another thread find no port while the name changes, and they do not read the name
  // itself.
  unbind();
  portName = portNameValue;
  return bind();
}

bool midiModulePort::isOpen() const {
  midiDevOut* port = bound.load();
  return port && port->isOpen;
}

qoStr midiModulePort::deviceName() const {
  midiDevOut* port = bound.load();
  return port ? port->deviceName : qoStr("OFF");
}

// Each send reads the binding once: a rename may clear it in between.
bool midiModulePort::sendLong(const unsigned char* bytes, int length) {
  midiDevOut* port = bound.load();
  return port && port->sendLong(bytes, length);
}

bool midiModulePort::flushLongMessages() {
  midiDevOut* port = bound.load();
  return !port || port->flushLong();
}

bool midiModulePort::sendShort(const DWORD* message) {
  midiDevOut* port = bound.load();
  return port && port->sendShort(message);
}

bool midiModulePort::save(midiPortState& record) const {
  record.clear();
  record.portName = portName;
  bool done = true;
  for (int n = 0; n < channels.count(); ++n) {
    midiChannelState* entry = record.addChannel(n);
    // A failure is remembered but the loop goes on, so the other channels are still saved.
    if (!entry || !channels.get(n)->saveState(*entry)) done = false;
  }
  return done;
}

bool midiModulePort::load(const midiPortState& record) {
  portName = record.portName;
  for (int i = 0; i < record.channels.count(); ++i) {
    const midiChannelState* entry = record.channels.get(i);
    // Found by the channel number stored in the record, not by i, so records may come in any
    // order; channels without a record keep their state.
    midiModuleChannel* channel = channelAt(entry->channel);
    if (!channel) continue;
    channel->loadState(*entry);
    // The loaded values stand; the dependency commands only switch the
    // parameters of the selected types on and send them.
    if (module) channel->applyCommandList(module->definition.chPages.items, false, true);
  }
  return true;
}
