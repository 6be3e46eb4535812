/*
 * Runs one MIDI module from its definition: it builds ports and parameter groups, holds their
 * values and turns them into messages. setUp builds the ports, then the groups, then applies the
 * effect types to those groups; clear undoes it. The collect methods append messages to a list,
 * while the send methods and the tuning and pedal calls send at once. Effect types switch optional
 * entries in or out of export, and that export flag decides what is collected or sent. Window work
 * is passed to one shared midiModuleWindows object, which may be absent.
 */
#include "midiModule.h"

#include <windows.h>

#include <cmath>
#include <new>

#include "mdefControlBase.h"
#include "mdefListItem.h"
#include "mdefSegMap.h"
#include "mdefSetupBlock.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "midiCtrlMsg.h"
#include "midiCtrlMsgFactory.h"
#include "midiCtrlTable.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "midiModuleState.h"
#include "midiModuleWindows.h"
#include "midiMsgBlock.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "midiPortState.h"
#include "qoClock.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qocMidiMsgList.h"

// Set-up command list kinds of the definition.
enum { kSysReset = 1, kSysFx = 2, kChBasic = 3, kChExtend = 4, kChFx = 5, kChFxExtend = 6 };

// Standard controllers of the channel's controller table.
enum { kVolume = 11, kKey = 43, kTuning = 44, kScaleFirst = 45 };

static const int kModuleChannels = 16;
static const uint32_t kRefreshMs = 1000;
static const uint32_t kSilenceWaitMs = 50;
static const int kPanelWidth = 900;
static const int kPanelHeight = 538;

midiModule::midiModule()
    : name(""), selectedPort(0), selectedChannel(0), listPort(0), listChannel(0), lastRefresh(0), m_fade(1.0) {
  definition.reset();
}

midiModule::~midiModule() {
  closeWindows();
  // The panel and system window kept for this module go before its ports.
  if (midiModuleWindows* windows = midiModuleWindows::instance()) windows->moduleGoing(this);
  groups.clear();
  ::deleteOwnedItems(ports);
}

// ---- Set-up messages

// One block of the list, with the bytes copied; false when it cannot be
// had.
static bool appendBlock(qocMidiMsgList& list, qoStr name, int kind, const unsigned char* bytes, int length) {
  midiMsgBlock* block = new (std::nothrow) midiMsgBlock();
  unsigned char* out = block ? block->allocate(name, kind, length) : nullptr;
  if (!out) {
    delete block;
    traceLog("E:%s:%d\n", "midiModule", 1);
    return false;
  }
  for (int i = 0; i < length; ++i) out[i] = bytes[i];
  return list.append(block) != nullptr;
}

// Copies the control's bytes and cuts them into blocks by its kind. The control stays the
// caller's; only the temporary buffer is freed here. The flag matters for system exclusive alone,
// where it marks the block as a reset.
bool midiModule::appendMessage(qocMidiMsgList& list, qoStr name, midiCtrlMsg* control, bool flag) {
  if (!control) return false;
  const int length = control->messageLength();
  if (length <= 0) return false;
  unsigned char* bytes = new (std::nothrow) unsigned char[(size_t)length];
  if (!bytes) {
    traceLog("E:%s:%d\n", "midiModule", 2);
    return false;
  }
  control->copyMessage(bytes);
  switch (control->kind) {
    case midiCtrlMsg::kindProgram:
      appendBlock(list, name, midiMsgBlock::kindProgram, bytes, length);
      break;
    // Twelve bytes are cut at 0, 3, 6 and 9; the blocks at 0, 3 and 6 get an empty name. The test
    // on length keeps a shorter message from being read past its end.
    case midiCtrlMsg::kindRpn:
    case midiCtrlMsg::kindNrpn:
      // Four control changes; the wait belongs after the last.
      for (int i = 0; i + 3 <= length && i < 12; i += 3)
        appendBlock(list, i == 9 ? name : qoStr(""), midiMsgBlock::kindShort, bytes + i, 3);
      break;
    case midiCtrlMsg::kindSysEx:
      appendBlock(list, name, flag ? midiMsgBlock::kindReset : midiMsgBlock::kindLong, bytes, length);
      break;
    default:
      appendBlock(list, name, midiMsgBlock::kindShort, bytes, length);
      break;
  }
  delete[] bytes;
  return true;
}

// Steps 2 to 6 of collecting a command, the control already bound: the
// entry's values written in, the bytes appended.
static bool collectBound(midiModule& module, qocMidiMsgList& list, const mdefSetupStep* command,
                         const midiParamValues* entry, midiCtrlMsg* control, bool flag) {
  // Without an entry the message stays as created and bound. The values go in before the length is
  // asked, so the length is that of the filled message. The control is deleted on both ways out,
  // so the caller must not touch it afterwards.
  if (entry)
    for (int i = 0; i < entry->count; ++i) control->setValueAt(i, entry->get(i));
  if (control->messageLength() <= 0) {
    delete control;
    return false;
  }
  module.appendMessage(list, command->value, control, flag);
  delete control;
  return true;
}

// Success does not mean that a block was added: an entry switched off for export answers true and
// appends nothing. A command with no entry at all is still collected, with the values its message
// starts with.
bool midiModule::collectCommand(qocMidiMsgList& list, const mdefSetupStep* command, bool flag) {
  if (!command) return false;
  midiParamValues* entry = entryOf(command->segment, command->param);
  if (entry && !entry->isExport()) return true;
  midiCtrlMsg* control = createControl(command->outForm);
  if (!control) return false;
  control->bindModule(this);
  return collectBound(*this, list, command, entry, control, flag);
}

// The channel form of collectCommand: values come from the channel's own arrays and the message is
// bound to port and channel. A channel that does not exist answers false before a message is
// created.
bool midiModule::collectChannelCommand(qocMidiMsgList& list, const mdefSetupStep* command, int port,
                                       int channel) {
  midiModuleChannel* state = channelAt(port, channel);
  if (!command || !state) return false;
  midiParamValues* entry = state->channelValues(command->segment, command->param);
  if (entry && !entry->isExport()) return true;
  midiCtrlMsg* control = createControl(command->outForm);
  if (!control) return false;
  control->bindChannel(this, port, channel);
  return collectBound(*this, list, command, entry, control, false);
}

// The answers of the single commands are dropped, so one that fails does not stop those after it.
// The flag passed on is true in the first pass alone, which turns its system exclusive messages
// into reset blocks.
bool midiModule::collectSystemCommands(qocMidiMsgList& list) {
  // The reset lists first, whatever their place among the others.
  for (int pass = 0; pass < 2; ++pass) {
    const int kind = pass == 0 ? kSysReset : kSysFx;
    for (int i = 0; i < definition.commandLists.count(); ++i) {
      const mdefSetupBlock* block = definition.commandLists.get(i);
      if (block->kind != kind) continue;
      for (int k = 0; k < block->steps.count(); ++k) collectCommand(list, block->steps.get(k), kind == kSysReset);
    }
  }
  return true;
}

bool midiModule::collectChannelSetup(qocMidiMsgList& list, int port, int channel) {
  for (int i = 0; i < definition.commandLists.count(); ++i) {
    const mdefSetupBlock* block = definition.commandLists.get(i);
    if (block->kind != kChBasic) continue;
    for (int k = 0; k < block->steps.count(); ++k) collectChannelCommand(list, block->steps.get(k), port, channel);
  }
  return true;
}

bool midiModule::collectChannelCommands(qocMidiMsgList& list, int port, int channel) {
  const midiModuleChannel* state = channelAt(port, channel);
  const bool extended = state && state->extendFx;
  for (int i = 0; i < definition.commandLists.count(); ++i) {
    const mdefSetupBlock* block = definition.commandLists.get(i);
    // Kinds 4 and 5 pass for any channel, kind 6 only for one with extendFx set; kind 3 is left to
    // collectChannelSetup.
    if (block->kind != kChExtend && block->kind != kChFx && !(block->kind == kChFxExtend && extended)) continue;
    for (int k = 0; k < block->steps.count(); ++k) collectChannelCommand(list, block->steps.get(k), port, channel);
  }
  return true;
}

// ---- Building

bool midiModule::clear() {
  // The panel is told while the groups and ports still exist. The definition is reset last, after
  // the groups and ports that were built from it.
  if (midiModuleWindows* windows = midiModuleWindows::instance()) windows->panelCleared(this);
  groups.clear();
  deletePorts();
  definition.reset();
  return true;
}

// The order matters: applyEffects looks its entries up in the groups, so it must follow
// groups.build. Defaults are written but nothing is sent. A second call replaces the ports, as the
// old ones are deleted first.
bool midiModule::setUp() {
  deletePorts();
  for (int i = 0; i < definition.portCount(); ++i) addPort();
  groups.build(definition.sysSegments.items, this);
  applyEffects(definition.sysPages.items, true, false);
  return true;
}

// ---- Port bindings

bool midiModule::notifyPortsChanging() {
  ++portGeneration;
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows ? windows->portsChanging(this) : false;
}

bool midiModule::notifyPortsChanged() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows ? windows->portsChanged(this) : false;
}

bool midiModule::deletePorts() {
  // With no ports there is no change to tell, so neither notice goes out and the generation stays.
  // Otherwise the windows hear of it while the ports are still valid, and again once they are
  // gone.
  if (ports.count() == 0) return true;
  notifyPortsChanging();
  const bool deleted = ::deleteOwnedItems(ports);
  notifyPortsChanged();
  return deleted;
}

midiModulePort* midiModule::insertPort(int position) {
  midiModulePort* port = new (std::nothrow) midiModulePort();
  const int count = ports.count();
  // A position outside 0 to count means the end: with 2 ports, -1 and 5 both become 2.
  if (position < 0 || position > count) position = count;
  if (!port || !ports.insert(position, port)) {
    delete port;
    traceLog("E:%s:%d\n", "midiModule", 3);
    return nullptr;
  }
  port->attach(this, count);
  port->bind();
  ++portGeneration;
  return port;
}

midiModulePort* midiModule::addPort() {
  return insertPort(ports.count());
}

midiModulePort* midiModule::portAt(int index) const {
  if (index < 0 || index >= ports.count()) return nullptr;
  return ports.get(index);
}

bool midiModule::removePort(int index) {
  midiModulePort* port = portAt(index);
  if (!port) return false;
  notifyPortsChanging();
  // No window may keep a channel of the port once it is gone.
  if (midiModuleWindows* windows = midiModuleWindows::instance())
    for (int i = 0; i < port->channels.count(); ++i) windows->dropChannelWindow(this, port->channels.get(i));
  port->unbind();
  port->reset();
  // Taken out of the list before it is deleted, so that the list does not hold a dead pointer. The
  // ports behind it move down: once port 1 is removed, the old port 2 answers to 1.
  ports.removeAt(index);
  delete port;
  notifyPortsChanged();
  return true;
}

// An unknown port answers 0 as well, the same as the first port, so the answer does not prove that
// the port belongs here.
int midiModule::indexOfPort(const midiModulePort* port) const {
  for (int i = 0; i < ports.count(); ++i)
    if (ports.get(i) == port) return i;
  return 0;
}

int midiModule::portCount() const {
  return ports.count();
}

midiModuleChannel* midiModule::channelAt(int port, int channel) const {
  midiModulePort* binding = portAt(port);
  return binding ? binding->channelAt(channel) : nullptr;
}

bool midiModule::unbindPorts() {
  for (int i = 0; i < ports.count(); ++i) ports.get(i)->unbind();
  return true;
}

bool midiModule::bindPorts() {
  for (int i = 0; i < ports.count(); ++i) ports.get(i)->bind();
  return true;
}

bool midiModule::setSelection(int port, int channel) {
  selectedPort = port;
  selectedChannel = channel;
  if (midiModuleWindows* windows = midiModuleWindows::instance()) windows->panelSelectionChanged(this, port, channel);
  return true;
}

void midiModule::panelSize(int* width, int* height) const {
  if (width) *width = kPanelWidth;
  if (height) *height = kPanelHeight;
}

// ---- The module panel

bool midiModule::attachPanel(int first, int second) {
  // The panel calls below hand over to the shared windows object, naming this module, so no panel
  // state is kept here. Without that object they do nothing and answer false or 0.
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->attachPanel(this, first, second);
}

bool midiModule::layoutPanel() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->layoutPanel(this);
}

bool midiModule::buildPanel(qoWin* host) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->buildPanel(this, host);
}

int midiModule::mouseEvent(qoCtrlEvent* event) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows ? windows->panelMouseEvent(this, event) : 0;
}

bool midiModule::keyDown(uint8_t key) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->panelKeyDown(this, key);
}

bool midiModule::keyUp(uint8_t key) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->panelKeyUp(this, key);
}

bool midiModule::panelCommand(int first, int second, qoStr text) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->panelCommand(this, first, second, text);
}

bool midiModule::panelQuery(int first, int second, int third) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->panelQuery(this, first, second, third) == 1;
}

bool midiModule::panelNotify(int value) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->panelNotify(this, value);
}

int midiModule::firstDeviceId() const {
  return definition.info.numberA;
}

// ---- Parameter groups and effect types

midiParamSetSystem* midiModule::findGroup(const mdefSegment* key) const {
  return groups.findByKey(key);
}

midiParamSetSystem* midiModule::findGroupByName(qoStr groupName) const {
  return groups.findByName(groupName);
}

// The way from a definition's segment and parameter to the values held for them. Null covers a
// missing group, a null parameter and a parameter without an array, so callers need a single test.
midiParamValues* midiModule::entryOf(const mdefSegment* key, const mdefParam* entry) const {
  midiParamSetSystem* group = findGroup(key);
  return group && entry ? group->findArrayByItem(entry) : nullptr;
}

// Only optional entries are switched off; the others keep their export setting whatever effect
// type is chosen. activateEntries then switches the ones of the new type back on.
bool midiModule::deactivateEntries(const qoPtrList<mdefSetupStep*>& steps) {
  for (int i = 0; i < steps.count(); ++i) {
    midiParamValues* entry = entryOf(steps.get(i)->segment, steps.get(i)->param);
    if (entry && entry->optional) entry->setExport(false);
  }
  return true;
}

// An item names its target by group and array name. The map may replace the group name; a name
// without a pair is used as it stands. Items whose array is not found are skipped.
bool midiModule::activateEntries(const qoPtrList<mdefListItem*>& items, const mdefSegMap* map, bool defaults) {
  for (int i = 0; i < items.count(); ++i) {
    const mdefListItem* item = items.get(i);
    qoStr groupName = item->setName;
    const mdefSegMapPair* pair = map ? map->findPair(groupName) : nullptr;
    if (pair) groupName = pair->value;
    midiParamSetSystem* group = findGroupByName(groupName);
    midiParamValues* entry = group ? group->findArrayByName(item->number) : nullptr;
    if (!entry) continue;
    if (entry->optional) entry->setExport(true);
    // With defaults false the entry keeps its present values and only its export changes, which
    // loadState needs.
    if (defaults) entry->setAll(item->value.toInt());
  }
  return true;
}

bool midiModule::applyEffect(const mdefControlBase* entry, bool defaults, bool send) {
  if (!entry) return true;
  // The class code is what makes the cast valid, as static_cast does no run-time check of the
  // type. An entry with another code, or null, is passed over and still answers true.
  if (entry->classCode == 2) return applyEffectByMsbLsb(static_cast<const mdefVarMsbLsbControl*>(entry), defaults, send);
  if (entry->classCode == 3) return applyEffectByNumber(static_cast<const mdefVarNoControl*>(entry), defaults, send);
  return true;
}

bool midiModule::applyEffects(const qoPtrList<mdefControlBase*>& entries, bool defaults, bool send) {
  for (int i = 0; i < entries.count(); ++i) applyEffect(entries.get(i), defaults, send);
  return true;
}

// Switches the entries to those of the selected type: optional ones off, then the type's own on,
// then sent if asked. When no type matches the stored value, false is returned with the optional
// entries already off and nothing sent.
bool midiModule::applyEffectByMsbLsb(const mdefVarMsbLsbControl* entry, bool defaults, bool send) {
  if (!entry) return false;
  if (entry->selectBlock) deactivateEntries(entry->selectBlock->steps);
  const midiParamValues* select = entryOf(entry->selectSegment, entry->selectParam);
  if (!select || !entry->paramSet) return false;
  const int value = select->get(0);
  // The stored value holds both halves in one number: 1157 / 128 = 9 and 1157 % 128 = 5, so the
  // type with MSB 9 and LSB 5 is looked up.
  const mdefVarMsbLsbType* type = entry->paramSet->findByMsbLsb(value / 128, value % 128);
  if (!type) return false;
  activateEntries(type->items.items, entry->segMap, defaults);
  if (send && entry->selectBlock) sendEntries(entry->selectBlock->steps);
  return true;
}

bool midiModule::applyEffectByNumber(const mdefVarNoControl* entry, bool defaults, bool send) {
  if (!entry) return false;
  if (entry->selectBlock) deactivateEntries(entry->selectBlock->steps);
  const midiParamValues* select = entryOf(entry->selectSegment, entry->selectParam);
  if (!select || !entry->paramSet) return false;
  const mdefVarNoType* type = entry->paramSet->findByNumber(select->get(0));
  if (!type) return false;
  activateEntries(type->items.items, entry->segMap, defaults);
  // Sent after activation, because sendEntry passes over what is not in export.
  if (send && entry->selectBlock) sendEntries(entry->selectBlock->steps);
  return true;
}

midiCtrlMsg* midiModule::createControl(const mdefOutForm* entry) {
  return midiCtrlMsgCreate(entry);
}

bool midiModule::sendEntries(const qoPtrList<mdefSetupStep*>& steps) {
  for (int i = 0; i < steps.count(); ++i) sendEntry(steps.get(i));
  return true;
}

// Sends at once what collectCommand would append, with one difference: a step without an entry
// sends nothing here. True means that a message could be created, not that it was sent.
bool midiModule::sendEntry(const mdefSetupStep* step) {
  midiCtrlMsg* control = step ? createControl(step->outForm) : nullptr;
  if (!control) return false;
  control->bindModule(this);
  const midiParamValues* entry = entryOf(step->segment, step->param);
  if (entry && entry->isExport()) {
    for (int i = 0; i < entry->count; ++i) control->setValueAt(i, entry->get(i));
    control->send();
  }
  delete control;
  return true;
}

// ---- Module-wide settings

int midiModule::scaleValue(int scalingKind, int value) const {
  // Only kind 1 follows the fade; the product is cut towards 0, so 127 at a fade of 0.5 gives 63.
  if (scalingKind != 1) return value;
  return (int)(value * m_fade);
}

bool midiModule::flushPorts() {
  bool all = true;
  for (int p = 0; p < ports.count(); ++p)
    if (midiModulePort* port = ports.get(p); port && !port->flushLongMessages()) all = false;
  return all;
}

bool midiModule::silence() {
  // The releases go to the channels of all ports before the wait, so a single pause of 50 ms
  // serves them together; a pause per channel would take 16 * 50 = 800 ms for one port.
  for (int p = 0; p < ports.count(); ++p)
    for (int c = 0; c < kModuleChannels; ++c)
      if (midiModuleChannel* channel = channelAt(p, c)) channel->releasePedals();
  // Lets the module finish the releases before the pedals come back.
  qoWaitMs(kSilenceWaitMs);
  for (int p = 0; p < ports.count(); ++p)
    for (int c = 0; c < kModuleChannels; ++c)
      if (midiModuleChannel* channel = channelAt(p, c)) channel->resendPedals();
  if (midiModuleWindows* windows = midiModuleWindows::instance()) windows->panelSilenced(this);
  return true;
}

bool midiModule::setFade(double value) {
  // Written as a negated test so that NaN, for which >= is false, ends as 0 instead of reaching
  // m_fade.
  if (!(value >= 0.0)) value = 0.0;
  if (value > 1.0) value = 1.0;
  m_fade = value;
  return true;
}

double midiModule::fade() const {
  return m_fade;
}

bool midiModule::resendItem11() {
  for (int p = 0; p < ports.count(); ++p)
    for (int c = 0; c < kModuleChannels; ++c)
      if (midiModuleChannel* channel = channelAt(p, c)) channel->ctrlTable.loadAndSend(kVolume);
  return true;
}

bool midiModule::setMasterTune(double frequency) {
  // The logarithm of 0, of a negative or of NaN is no offset at all.
  if (!(frequency > 0.0) || !std::isfinite(frequency)) {
    traceLog("E:%s:%d\n", "midiModule", 4);
    return false;
  }
  // Offset from 440 Hz in hundredths of a semitone, then in steps of 8192 to the semitone. For 442
  // Hz that is 7.85 cents and 643 steps; for 440 Hz both are 0.
  const double cents = 1200.0 * std::log(frequency / 440.0) / std::log(2.0);
  double scaled = std::trunc(cents * 8192.0 / 100.0);
  // A full semitone is 8192 steps, one more than the limit, so it and larger offsets end at 8191.
  // The clamp comes before the cast, since a double outside the int range has no defined
  // conversion.
  if (scaled < -8191.0) scaled = -8191.0;
  if (scaled > 8191.0) scaled = 8191.0;
  const int value = (int)scaled;
  for (int p = 0; p < ports.count(); ++p)
    for (int c = 0; c < kModuleChannels; ++c) {
      midiModuleChannel* channel = channelAt(p, c);
      if (!channel) continue;
      // The key goes back to 0 so that the tuning alone makes up the offset from 440 Hz.
      channel->ctrlTable.set(kKey, 0);
      channel->ctrlTable.loadAndSend(kKey);
      channel->ctrlTable.set(kTuning, value);
      channel->ctrlTable.loadAndSend(kTuning);
    }
  return true;
}

// Cents become steps of 64 to the semitone, cut towards 0: 50 cents give 32, and -14 cents give
// -8.96 and so -8. set then clamps to the slot's own limits. cents must hold twelve values.
bool midiModule::setScaleTune(const double cents[12]) {
  const int mode = definition.info.temperOutMode;
  for (int p = 0; p < ports.count(); ++p)
    for (int c = 0; c < kModuleChannels; ++c) {
      midiModuleChannel* channel = channelAt(p, c);
      if (!channel) continue;
      // A drum kit keeps its keys in tune.
      const bool drums = channel->mode == 2;
      for (int k = 0; k < 12; ++k) {
        const int n = kScaleFirst + k;
        channel->ctrlTable.set(n, drums ? 0 : (int)std::trunc(cents[k] * 64.0 / 100.0));
        // load is needed because sendMessage sends the message as it stands. In a mode other than
        // 1 or 2 the values are stored and loaded but not sent.
        channel->ctrlTable.load(n);
        if (mode == 1) channel->ctrlTable.sendMessage(n);
      }
      // One message carries all twelve.
      if (mode == 2) channel->ctrlTable.sendMessage(kScaleFirst);
    }
  return true;
}

// ---- Saved state

bool midiModule::saveState(midiModuleState& state) const {
  // Starts from an empty state and stops at the first failure; after false the state holds only
  // what was saved so far.
  state.clear();
  if (!groups.collect(state.params)) return false;
  for (int p = 0; p < ports.count(); ++p) {
    midiPortState* record = state.addPort(p);
    if (!record || !ports.get(p)->save(*record)) return false;
  }
  return true;
}

bool midiModule::loadState(const midiModuleState& state) {
  // Groups come first, because applyEffects reads the selected types from the values just loaded.
  // Defaults are off so that it does not overwrite those values, and it sends nothing.
  groups.apply(state.params);
  applyEffects(definition.sysPages.items, false, false);
  for (int i = 0; i < state.ports.count(); ++i) {
    const midiPortState* record = state.ports.get(i);
    // A record finds its port by number; one for a port the module does not have is skipped, as
    // loading adds no ports.
    if (midiModulePort* port = portAt(record->portIndex)) port->load(*record);
  }
  return true;
}

// ---- Windows

bool midiModule::openSystemWindow() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->openSystemWindow(this);
}

bool midiModule::closeSystemWindow() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->closeSystemWindow(this);
}

bool midiModule::openChannelWindow(int port, int channel) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && channelAt(port, channel) && windows->openChannelWindow(this, port, channel);
}

bool midiModule::closeChannelWindow(int port, int channel) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && channelAt(port, channel) && windows->closeChannelWindow(this, port, channel);
}

bool midiModule::closeChannelWindows() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->closeChannelWindows(this);
}

bool midiModule::closeWindows() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  if (!windows) return false;
  windows->closeInstrumentList(this);
  windows->closeSystemWindow(this);
  windows->closeChannelWindows(this);
  return true;
}

bool midiModule::openInstrumentList(int port, int channel) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  if (!windows) return false;
  if (windows->isInstrumentListOpen(this)) {
    // One list per module: the open one keeps its channel.
    qoStr notice = qoStr("MIDI 楽器の選択「 ") + definition.info.name + " 」は既に開かれています。";
    if (qoMessageBox* boxes = qoMessageBox::instance())
      boxes->info(nullptr, notice);
    else
      qoMessageBoxShow(nullptr, notice.text(), "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    return false;
  }
  return windows->openInstrumentList(this, port, channel);
}

bool midiModule::closeInstrumentList() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->closeInstrumentList(this);
}

bool midiModule::showKeyList(qoStr programName, const mdefKeyList* keys) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->showKeyList(this, programName, keys);
}

bool midiModule::keyListGoing(const mdefKeyList* keys) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->keyListGoing(this, keys);
}

bool midiModule::isInstrumentListFor(int port, int channel) {
  // listPort and listChannel count only while the list is open: they start at 0, so without that
  // test port 0, channel 0 would match with no list shown.
  return isInstrumentListOpen() && listPort == port && listChannel == channel;
}

bool midiModule::isInstrumentListOpen() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->isInstrumentListOpen(this);
}

bool midiModule::tick() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  if (!windows) return false;
  windows->panelTick(this);
  const uint32_t now = qoTimeMs();
  // After a refresh at 5000 a call at 5999 serves the panel alone, and one at 6000 refreshes
  // again. The time kept is that of the call, so a late tick is not made up for.
  if (now - lastRefresh >= kRefreshMs) {
    lastRefresh = now;
    windows->refreshChannelWindows(this);
  }
  return true;
}

bool midiModule::refreshChannel(const midiModuleChannel* channel) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  // Looks the channel up by its own numbers and demands the same object back, so a channel of
  // another module is refused. The pointer must be valid, as its numbers are read before the
  // comparison.
  if (!windows || !channel || channelAt(channel->portIndex, channel->channel) != channel) return false;
  return windows->refreshChannel(this, channel->portIndex, channel->channel);
}

bool midiModule::refreshMarkedChannels() {
  for (int i = 0; i < ports.count(); ++i) ports.get(i)->refreshMarked();
  return true;
}

bool midiModule::notifyChannelWindows(int value) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->notifyChannelWindows(this, value);
}

// ---- The slot's settings pair

bool midiModule::setSettings(int first, int second) {
  settingA = first;
  settingB = second;
  return true;
}

// ---- The system page

bool midiModule::pageSize(int& width, int& height) {
  // The page calls follow the pattern of the panel calls: this module is named to the windows
  // object, whose absence gives false or 0.
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->pageSize(this, width, height);
}

bool midiModule::pageAttach(qoWin* owner, void* host) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->pageAttach(this, owner, host);
}

bool midiModule::pageLayout(int x, int y, int width, int height) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->pageLayout(this, x, y, width, height);
}

bool midiModule::pageUpdate() {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->pageUpdate(this);
}

bool midiModule::pageDraw(qoDraw& target) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->pageDraw(this, target);
}

int midiModule::pagePress(qoCtrlEvent* event) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows ? windows->pagePress(this, event) : 0;
}

int midiModule::pageRelease(qoCtrlEvent* event) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows ? windows->pageRelease(this, event) : 0;
}

int midiModule::pageMove(qoCtrlEvent* event) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows ? windows->pageMove(this, event) : 0;
}

int midiModule::pageWheel(int steps) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows ? windows->pageWheel(this, steps) : 0;
}

bool midiModule::pageTextEdited(qoWin* editor, int id, qoStr text) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->pageTextEdited(this, editor, id, text);
}

bool midiModule::pageCommand(qoWin* editor, int command, intptr_t parameter) {
  midiModuleWindows* windows = midiModuleWindows::instance();
  return windows && windows->pageCommand(this, editor, command, parameter);
}

// ---- Requests the rack's slot passes on

bool midiModule::resendControls(int) {
  // The argument is ignored. Reset and effect lists go out in the order of the definition, not
  // resets first as in collectSystemCommands, and sendEntry leaves out entries not in export.
  for (int i = 0; i < definition.commandLists.count(); ++i) {
    const mdefSetupBlock* block = definition.commandLists.get(i);
    if (block->kind == kSysReset || block->kind == kSysFx) sendEntries(block->steps);
  }
  return true;
}

// Every channel of every port sends the lists the filter takes.
static bool moduleSendChannelLists(midiModule& module, bool (*takes)(int kind, bool extended)) {
  // The filter is a plain function pointer, so the lambdas passed to it must not capture anything.
  // It is asked per channel, since extendFx may differ from one channel to the next.
  for (int p = 0; p < module.portCount(); ++p)
    for (int c = 0; c < kModuleChannels; ++c) {
      midiModuleChannel* channel = module.channelAt(p, c);
      if (!channel) continue;
      for (int i = 0; i < module.definition.commandLists.count(); ++i) {
        const mdefSetupBlock* block = module.definition.commandLists.get(i);
        if (takes(block->kind, channel->extendFx != 0)) channel->sendGroup(block);
      }
    }
  return true;
}

bool midiModule::sendParameterA(int, int, int) {
  return moduleSendChannelLists(*this, [](int kind, bool) { return kind == kChBasic; });
}

bool midiModule::sendParameterB(int, int, int) {
  // The choice of lists here must stay the same as in collectChannelCommands, or the lists sent at
  // once would differ from those collected.
  return moduleSendChannelLists(*this, [](int kind, bool extended) {
    return kind == kChExtend || kind == kChFx || (kind == kChFxExtend && extended);
  });
}

bool midiModule::forwardPair(int, int) {
  return true;
}

bool midiModule::forwardOne(int) {
  return true;
}
