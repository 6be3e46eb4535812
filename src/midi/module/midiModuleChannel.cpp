/*
 * Keeps one channel's program, parameter values and pedals in line with the module's definition
 * and sends them out. attach has to run first, since it builds the sets and the controller table
 * that the other methods read. Program changes store mode and controllers first and end in
 * sendProgram, which looks the tone up again before sending. A dependency command passes from
 * applyCommand through selectValuesOf, which clears export flags, to applyAssignments, which
 * raises those of the chosen type, and then optionally to sendGroup. The export flags decide what
 * sendAssignment lets out.
 */
#include "midiModuleChannel.h"

#include "mdefControlBase.h"
#include "mdefDef.h"
#include "mdefDefaultProgram.h"
#include "mdefKey.h"
#include "mdefListItem.h"
#include "mdefProgram.h"
#include "mdefSegMap.h"
#include "mdefSetupBlock.h"
#include "mdefParam.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "midiChannelState.h"
#include "midiCtrlMsg.h"
#include "midiModule.h"
#include "midiParamSet.h"
#include "midiParamValues.h"

midiModuleChannel::midiModuleChannel()
    : displayChanged(false),
      module(nullptr),
      port(nullptr),
      portIndex(0),
      channel(0),
      mode(0),
      extendFx(0),
      definition(nullptr),
      tone(nullptr) {}

midiModuleChannel::~midiModuleChannel() {
  // While the destructor runs, this virtual call reaches this class's own reset, even if a derived
  // class overrides it.
  reset();
}

// The port is looked up by index, so the binding must already be in the owner's port list for the
// pointer to be set. Without an owner nothing is built and the answer is still true.
bool midiModuleChannel::attach(midiModule* owner, int index, int channelNumber) {
  module = owner;
  port = owner ? owner->portAt(index) : nullptr;
  portIndex = index;
  channel = channelNumber;
  definition = owner ? &owner->definition : nullptr;
  if (!definition) return true;

  // The sets come before the command list at the end, because each command reads its select value
  // from them and writes its items into them.
  channelSets.build(definition->chSegments.items, module, portIndex, channel);
  noteSets.build(definition->noteSegments.items, module, portIndex, channel);
  noteMessage.bindChannel(module, portIndex, channel);
  noteMessage.meter = &noteMeter;
  ctrlTable.build(module, portIndex, channel);

  // Channel 9 starts from a mode 2 default program and the others from mode 1, whatever the
  // definition's drum flag says. If no such default exists, mode and the controllers keep what
  // they had.
  const mdefDefaultProgram* start = definition->firstDefaultProgramOfMode(channel == 9 ? 2 : 1);
  if (start) {
    mode = start->mode;
    ctrlTable.set(midiCtrlTable::kProgram, start->program);
    ctrlTable.set(midiCtrlTable::kBankMsb, start->bankMsb);
    ctrlTable.set(midiCtrlTable::kBankLsb, start->bankLsb);
  }
  refreshProgramTone();
  applyCommandList(definition->chPages.items, true, false);
  return true;
}

bool midiModuleChannel::reset() {
  module = nullptr;
  port = nullptr;
  portIndex = 0;
  channel = 0;
  definition = nullptr;
  tone = nullptr;
  noteMessage.clearMessage();
  noteMessage.meter = nullptr;
  ctrlTable.release();
  channelSets.clear();
  noteSets.clear();
  return true;
}

bool midiModuleChannel::clearExport(const mdefSetupBlock* group) {
  if (!group) return true;
  for (int i = 0; i < group->steps.count(); ++i) {
    const mdefSetupStep* step = group->steps.get(i);
    // Parameters that are not variable keep their flag, so a block may mix fixed and switchable
    // steps.
    if (!step->param || !step->param->variable) continue;
    midiParamValues* values = channelValues(step->segment, step->param);
    if (values) values->setExport(false);
  }
  return true;
}

bool midiModuleChannel::applyAssignments(const qoPtrList<mdefListItem*>& items, const mdefSegMap* map,
                                         bool setValues) {
  for (int i = 0; i < items.count(); ++i) {
    const mdefListItem* item = items.get(i);
    qoStr setName = item->setName;
    // The map redirects an item to another set: with a pair from "A" to "B", an item naming "A"
    // changes set "B". A name without a pair is used as it stands.
    const mdefSegMapPair* pair = map ? map->findPair(setName) : nullptr;
    if (pair) setName = pair->value;
    midiParamSetChannel* set = findChannelSet(setName);
    midiParamValues* values = set ? set->findArrayByName(item->number) : nullptr;
    // An item whose set or array is missing is skipped and the rest still apply.
    if (!values) continue;
    // Only optional arrays have their flag raised here; the others can still take the value below.
    if (values->optional) values->setExport(true);
    if (setValues) {
      // The item's single value fills the whole array. With setValues off only flags change, and
      // the channel is not marked changed.
      values->setAll(item->value.toInt());
      markChanged();
    }
  }
  return true;
}

bool midiModuleChannel::applyCommand(const mdefControlBase* command, bool setValues, bool sendValues) {
  if (!command) return true;
  // The class code is what makes each static_cast valid, so a code must stay tied to its one
  // class.
  if (command->classCode == 2)
    return applyPairCommand(static_cast<const mdefVarMsbLsbControl*>(command), setValues, sendValues);
  if (command->classCode == 3)
    return applySingleCommand(static_cast<const mdefVarNoControl*>(command), setValues, sendValues);
  return true;
}

bool midiModuleChannel::applyCommandList(const qoPtrList<mdefControlBase*>& commands, bool setValues,
                                         bool sendValues) {
  // Single answers are dropped, so a command that cannot apply does not stop those after it.
  for (int i = 0; i < commands.count(); ++i) applyCommand(commands.get(i), setValues, sendValues);
  return true;
}

// Steps 1 and 2 of both kinds of command: the switchable parameters
// start off, and a command that needs the channel's extended effects
// stops there while they are off. The select value, or none.
static midiParamValues* selectValuesOf(midiModuleChannel& owner, const mdefControlBase& command,
                                       const mdefSetupBlock* group, const mdefSegment* segment,
                                       const mdefParam* param) {
  // Clearing comes before the type is applied, so parameters of the type selected earlier do not
  // stay on beside those of the new one.
  owner.clearExport(group);
  if (owner.definition && owner.definition->info.useChannelExtendFx && command.extended && !owner.extendFx)
    return nullptr;
  return owner.channelValues(segment, param);
}

bool midiModuleChannel::applyPairCommand(const mdefVarMsbLsbControl* command, bool setValues, bool sendValues) {
  if (!command) return false;
  midiParamValues* select =
      selectValuesOf(*this, *command, command->selectBlock, command->selectSegment, command->selectParam);
  if (!select || !command->paramSet) return false;
  int value = select->get(0);
  // The select value packs both numbers: 300 gives MSB 2 (300 / 128) and LSB 44 (300 mod 128).
  const mdefVarMsbLsbType* type = command->paramSet->findByMsbLsb(value / 128, value % 128);
  if (!type) return false;
  applyAssignments(type->items.items, command->segMap, setValues);
  // Sending comes last so that the block goes out with the flags and values just assigned.
  if (sendValues) sendGroup(command->selectBlock);
  return true;
}

bool midiModuleChannel::applySingleCommand(const mdefVarNoControl* command, bool setValues, bool sendValues) {
  if (!command) return false;
  midiParamValues* select =
      selectValuesOf(*this, *command, command->selectBlock, command->selectSegment, command->selectParam);
  if (!select || !command->paramSet) return false;
  // Here the value is not split: 300 looks for type number 300.
  const mdefVarNoType* type = command->paramSet->findByNumber(select->get(0));
  if (!type) return false;
  applyAssignments(type->items.items, command->segMap, setValues);
  if (sendValues) sendGroup(command->selectBlock);
  return true;
}

bool midiModuleChannel::sendGroup(const mdefSetupBlock* group) {
  if (!group) return true;
  for (int i = 0; i < group->steps.count(); ++i) sendAssignment(group->steps.get(i));
  return true;
}

// True means that a message could be made, not that it was sent: a step whose array is missing or
// switched off stays silent and still answers true.
bool midiModuleChannel::sendAssignment(const mdefSetupStep* step) {
  if (!module || !step) return false;
  midiCtrlMsg* message = module->createControl(step->outForm);
  if (!message) return false;
  message->bindChannel(module, portIndex, channel);
  midiParamValues* values = channelValues(step->segment, step->param);
  if (values && values->isExport()) {
    for (int i = 0; i < values->count; ++i) message->setValueAt(i, values->get(i));
    message->send();
  }
  // The caller owns what createControl returns, so it is deleted here whether or not it was sent.
  delete message;
  return true;
}

bool midiModuleChannel::releasePedals() {
  noteMessage.allNotesOff();
  // The zeros go out as arguments and are not stored with set, because resendPedals reads the
  // pedal values back from the table.
  ctrlTable.sendValue(kHold, 0);
  ctrlTable.sendValue(kSostenuto, 0);
  ctrlTable.sendValue(kFreeze, 0);
  return true;
}

bool midiModuleChannel::resendPedals() {
  ctrlTable.sendValue(kHold, ctrlTable.get(kHold));
  ctrlTable.sendValue(kSostenuto, ctrlTable.get(kSostenuto));
  ctrlTable.sendValue(kFreeze, ctrlTable.get(kFreeze));
  return true;
}

bool midiModuleChannel::sendProgram() {
  if (ctrlTable.hasBank()) {
    ctrlTable.load(midiCtrlTable::kBankMsb);
    ctrlTable.load(midiCtrlTable::kBankLsb);
  }
  if (ctrlTable.hasProgram()) ctrlTable.load(midiCtrlTable::kProgram);
  // The tone is looked up even if nothing can be sent, so it follows the stored program and not
  // the device.
  refreshProgramTone();
  // The module takes a program change from the bank selected before it.
  if (ctrlTable.hasBank()) {
    ctrlTable.sendMessage(midiCtrlTable::kBankMsb);
    ctrlTable.sendMessage(midiCtrlTable::kBankLsb);
  }
  // Without the program change the module keeps the instrument it had,
  // whatever else went out.
  return ctrlTable.hasProgram() && ctrlTable.sendMessage(midiCtrlTable::kProgram);
}

bool midiModuleChannel::getProgram(mdefProgram& record) const {
  record.kind = mode;
  record.program = 0;
  record.bankMsb = 0;
  record.bankLsb = 0;
  if (!ctrlTable.hasProgram()) return true;
  if (ctrlTable.hasBank()) {
    record.bankMsb = ctrlTable.get(midiCtrlTable::kBankMsb);
    record.bankLsb = ctrlTable.get(midiCtrlTable::kBankLsb);
  }
  record.program = ctrlTable.get(midiCtrlTable::kProgram);
  return true;
}

// The entry belongs to the definition and is searched for on each call by mode, program and both
// bank numbers.
mdefProgram* midiModuleChannel::currentProgramEntry() const {
  if (!definition || !ctrlTable.hasProgram()) return nullptr;
  mdefProgram record;
  getProgram(record);
  return definition->findProgram(record.kind, record.program, record.bankMsb, record.bankLsb);
}

bool midiModuleChannel::setProgram(const mdefProgram& record) {
  mode = record.kind;
  ctrlTable.set(midiCtrlTable::kBankMsb, record.bankMsb);
  ctrlTable.set(midiCtrlTable::kBankLsb, record.bankLsb);
  ctrlTable.set(midiCtrlTable::kProgram, record.program);
  // The switch goes off before sending, so extended commands stop in selectValuesOf until it is
  // turned on again.
  if (definition && definition->info.useChannelExtendFx) extendFx = 0;
  // Marking comes before sending because the stored program has changed even when sendProgram
  // answers false.
  markChanged();
  return sendProgram();
}

bool midiModuleChannel::setDefaultProgram(int id) {
  if (!definition) return false;
  const mdefDefaultProgram* start = definition->findDefaultProgram(id);
  mdefProgram* entry =
      start ? definition->findProgram(start->mode, start->program, start->bankMsb, start->bankLsb) : nullptr;
  // The answer is setProgram's, so it is also false when the program was stored but its change
  // could not be sent.
  return entry && setProgram(*entry);
}

bool midiModuleChannel::isDrumChannel() const {
  return definition && definition->info.drumOnEveryPort && channel == 9;
}

qoStr midiModuleChannel::programName() const {
  mdefProgram* entry = currentProgramEntry();
  return entry ? entry->name : qoStr("");
}

qoStr midiModuleChannel::keyName(int key) const {
  mdefProgram* entry = currentProgramEntry();
  mdefKey* found = entry ? entry->keys.findByNumber(key) : nullptr;
  return found ? found->name : qoStr("");
}

// tone is a cached pointer and has to be looked up again whenever the mode, the program
// controllers or the entry's tone change.
bool midiModuleChannel::refreshProgramTone() {
  mdefProgram* entry = currentProgramEntry();
  tone = entry ? entry->tone : nullptr;
  return true;
}

bool midiModuleChannel::forgetTone(const mdefTone* gone) {
  // Whether the tone was held must be read first, as the refresh overwrites the pointer.
  bool held = gone && tone == gone;
  refreshProgramTone();
  // A program still naming the tone would hand it back: never keep it.
  if (gone && tone == gone) tone = nullptr;
  if (held) markChanged();
  return held;
}

mdefTone* midiModuleChannel::programTone() const {
  return tone;
}

bool midiModuleChannel::setProgramTone(mdefTone* programTone) {
  mdefProgram* entry = currentProgramEntry();
  if (!entry) return false;
  // This changes the definition's program entry, not just this channel: another channel on the
  // same program gets the new tone at its next refreshProgramTone.
  entry->tone = programTone;
  markChanged();
  return sendProgram();
}

midiParamSetChannel* midiModuleChannel::findChannelSet(qoStr name) const {
  return channelSets.findByName(name);
}

midiParamSetNote* midiModuleChannel::findNoteSet(qoStr name, int note) const {
  return noteSets.findByName(name, note);
}

midiParamValues* midiModuleChannel::channelValues(const mdefSegment* segment, const mdefParam* item) const {
  midiParamSetChannel* set = channelSetOf(segment);
  return set ? set->findArrayByItem(item) : nullptr;
}

midiParamValues* midiModuleChannel::noteValues(const mdefSegment* segment, int note, const mdefParam* item) const {
  midiParamSetNote* set = noteSetOf(segment, note);
  return set ? set->findArrayByItem(item) : nullptr;
}

midiParamSetChannel* midiModuleChannel::channelSetOf(const mdefSegment* segment) const {
  return segment ? channelSets.findByEntry(segment) : nullptr;
}

midiParamSetNote* midiModuleChannel::noteSetOf(const mdefSegment* segment, int note) const {
  return segment ? noteSets.find(segment, note) : nullptr;
}

bool midiModuleChannel::saveState(midiChannelState& record) const {
  // Mode and switch are written even when the export of values fails; only the answer tells.
  bool done = channelSets.exportValues(record.params);
  record.mode = mode;
  record.extendFx = extendFx;
  return done;
}

bool midiModuleChannel::loadState(const midiChannelState& record) {
  channelSets.importValues(record.params);
  mode = record.mode;
  // Any nonzero saved switch becomes 1.
  extendFx = record.extendFx ? 1 : 0;
  markChanged();
  // This runs after the mode is restored, since the tone lookup depends on it. Its answer is
  // dropped, so loading succeeds without a device.
  sendProgram();
  return true;
}

bool midiModuleChannel::markChanged() {
  displayChanged = true;
  return true;
}
