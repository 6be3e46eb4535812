// The workstation's participants and effect positions. Positions are
// swapped at once on the interface thread (a block in progress keeps the
// unit it read); displaced units are destroyed by the next command drain.
// Participants join and leave through queued commands, between blocks.

#include <atomic>
#include <memory>
#include <thread>

#include "qoTrace.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suWs.h"
#include "suWsWindows.h"

static const char* const kWsSlotTag = "suWs";

// ---- Participants

bool suWs::addNow(suVqsInst* participant) {
  if (participants.indexOf(participant) >= 0) return true;
  if (participants.size() >= participants.capacity()) {
    traceLog("E:%s:%d\n", kWsSlotTag, 20);
    return false;
  }
  // Its format was set where the add was posted (addParticipant): sizing
  // its blocks allocates, which the render thread must not.
  return participants.add(participant) != nullptr;
}

bool suWs::removeNow(suVqsInst* participant) {
  return participants.remove(participant) != nullptr;
}

bool suWs::removeAllNow(suVqsInst*) {
  return participants.clear();
}

bool suWs::resetNow(suVqsInst* participant) {
  return participant->clearAll();
}

bool suWs::resetAllNow(suVqsInst*) {
  return participants.resetAll();
}

bool suWs::addParticipant(suVqsInst* participant) {
  if (!participant) return false;
  // The format is set here, on the interface thread, before the add is
  // queued. One that has it already is left alone: it may be one a block
  // is rendering (listed before), whose blocks must not move.
  if (participant->sampleRate != outFormat.rate || participant->blockSize != outFormat.frames ||
      participant->output.count != outFormat.frames)
    participant->setFormat(outFormat.rate, outFormat.frames);
  // Its notes take their voices from these from now on.
  participant->reservePools();
  return postOwnCall(&suWs::addNow, participant);
}

bool suWs::removeParticipant(suVqsInst* participant) {
  if (!participant) return false;
  return postOwnCall(&suWs::removeNow, participant);
}

bool suWs::removeAllParticipants() {
  return postOwnCall(&suWs::removeAllNow, nullptr);
}

bool suWs::resetAllParticipants() {
  return postOwnCall(&suWs::resetAllNow, nullptr);
}

bool suWs::resetParticipant(suVqsInst* participant) {
  if (!participant) return false;
  // Its voices and events belong to the render: they are dropped there.
  return postOwnCall(&suWs::resetNow, participant);
}

namespace {

// Removes a player and tells the waiting caller that the drain has run it:
// after that no block reaches the player. The state is shared, so a
// command destroyed unrun (a queue cleared at shut-down) still ends the
// wait.
class suWsUnregister : public suCommand {
public:
  suWsUnregister(suVqsInst* player, std::shared_ptr<std::atomic<int>> state)
      : suCommand(suWs::kindOwnCall, player), m_player(player), m_state(std::move(state)) {}
  ~suWsUnregister() override {
    int waiting = 0;
    m_state->compare_exchange_strong(waiting, 2);
  }
  bool run(suWs* ws) override {
    const bool removed = ws->participants.remove(m_player) != nullptr;
    m_state->store(removed ? 1 : 2, std::memory_order_release);
    return removed;
  }

private:
  suVqsInst* m_player;
  std::shared_ptr<std::atomic<int>> m_state;
};

}  // namespace

bool suWs::registerPlayer(suVqsInst* player) { return addParticipant(player); }

void suWs::awaitCommand(const std::atomic<int>& state) {
  while (state.load(std::memory_order_acquire) == 0) {
    drainUnlessRenderedElsewhere();
    // Blocks take commands only while the return ring has room.
    freeReturnedCommands();
    if (state.load(std::memory_order_acquire) == 0) std::this_thread::yield();
  }
}

bool suWs::unregisterPlayer(suVqsInst* player) {
  if (!player) return false;
  auto state = std::make_shared<std::atomic<int>>(0);
  if (!postCommand(new suWsUnregister(player, state))) return false;
  awaitCommand(*state);
  return state->load() == 1;
}

namespace {

// What a take-out found, shared by the command and its waiting caller, so
// that it outlives a command freed early (or destroyed unrun: state 2).
struct suWsTakenPlayers {
  std::atomic<int> state{0};
  int count = 0;
  suVqsInst* players[suWs::participantCapacity] = {};
};

// Takes every player of an instrument out of the render, silenced, between
// two blocks. The players are found there: the list changes only where the
// drain runs, and a joining queued before has run by then.
class suWsTakeOutPlayers : public suCommand {
public:
  suWsTakeOutPlayers(const suInstFile* instrument, std::shared_ptr<suWsTakenPlayers> taken)
      : suCommand(suWs::kindOwnCall), m_instrument(instrument), m_taken(std::move(taken)) {}
  ~suWsTakeOutPlayers() override {
    int waiting = 0;
    m_taken->state.compare_exchange_strong(waiting, 2);
  }
  bool run(suWs* ws) override {
    for (int i = ws->participants.size() - 1; i >= 0; --i) {
      suVqsInst* player = ws->participants.at(i);
      if (!player || player->instrument() != m_instrument) continue;
      ws->participants.removeAt(i);
      player->clearAll();
      if (m_taken->count < suWs::participantCapacity) m_taken->players[m_taken->count++] = player;
    }
    m_taken->state.store(1, std::memory_order_release);
    return true;
  }

private:
  const suInstFile* m_instrument;
  std::shared_ptr<suWsTakenPlayers> m_taken;
};

}  // namespace

bool suWs::takeOutPlayersOf(const suInstFile* instrument, std::vector<suVqsInst*>& out) {
  out.clear();
  if (!instrument) return true;
  auto taken = std::make_shared<suWsTakenPlayers>();
  if (!postCommand(new suWsTakeOutPlayers(instrument, taken))) return false;
  awaitCommand(taken->state);
  out.assign(taken->players, taken->players + taken->count);
  return true;
}

bool suWs::takeBackPlayer(suVqsInst* player) { return resetParticipant(player); }

const suTemperament* suWs::keyFrequencies(int32_t instrumentNumber) { return temperamentFor(instrumentNumber); }

bool suWs::showParamWindow(suVqsInst* player, int, const char* title, bool) {
  return player && m_windows && m_windows->openParamWindow(player, title ? title : "");
}

bool suWs::isPreviewInstrument(const suInstFile* object) const {
  return object && object == previews[0].instrument();
}

// ---- Effect positions

bool suWs::attachObject(suFx* unit) {
  if (!unit) return false;
  unit->setFormat(outFormat.rate, outFormat.frames);
  unit->setWorkstation(this);
  return true;
}

bool suWs::setDefaultAuxEffects() {
  // Reverb on aux 3, chorus on aux 1, delay on aux 2, when the catalogue
  // offers them.
  const struct {
    int code;
    int position;
  } defaults[] = {{5, 3}, {6, 1}, {7, 2}};
  for (const auto& d : defaults) {
    const suFxDesc* entry = fxCatalog.findByCatalogCode(d.code);
    if (!entry) continue;
    suFx* unit = createEffect(entry, 2, true, false);
    if (unit) setAuxEffect(d.position, unit);
  }
  return true;
}

suFx* suWs::swapIn(suFxSet& set, int i, suFx* unit) {
  if (i < 0 || i >= set.count()) return nullptr;
  return set.set(i, unit);
}

bool suWs::setEffect(suFxSet& set, int i, suFx* unit) {
  if (i < 1 || i >= set.count()) {
    traceLog("E:%s:%d\n", kWsSlotTag, 21);
    return false;
  }
  attachObject(unit);
  suFx* old = set.set(i, unit);
  if (old) postDeleteEffect(old);
  return true;
}

bool suWs::clearEffect(suFxSet& set, int i) {
  if (i < 0 || i >= set.count()) return false;
  suFx* old = set.take(i);
  if (old) postDeleteEffect(old);
  return true;
}

bool suWs::shiftChainFrom(suFxSet& set, int a, int b) {
  int j = set.prevFree(a);  // 0: no position is free
  if (j < 1) return false;
  while (b < j) {
    set.set(j, set.take(j - 1));
    --j;
  }
  return true;
}

bool suWs::copyEffectSet(suFxSet& destination, const suFxSet& source) {
  for (int i = 0; i < destination.count(); ++i) {
    const suFx* unit = i < source.count() ? source.get(i) : nullptr;
    suFx* copy = unit ? cloneEffect(unit) : nullptr;
    if (copy) attachObject(copy);
    suFx* old = destination.set(i, copy);
    if (old) postDeleteEffect(old);
  }
  return true;
}

bool suWs::clearParticipantInserts(suVqsInst* participant) {
  if (!participant) return false;
  for (int i = 1; i < insertPositions; ++i) clearParticipantInsert(participant, i);
  return true;
}

bool suWs::replaceParticipantInsert(suVqsInst* participant, int i, suFx* unit) {
  if (!participant) return false;
  return setEffect(participant->channel.effects, i, unit);
}

suFx* suWs::detachParticipantInsert(suVqsInst* participant, int i) {
  return participant ? swapIn(participant->channel.effects, i, nullptr) : nullptr;
}

bool suWs::clearParticipantInsert(suVqsInst* participant, int i) {
  return participant && clearEffect(participant->channel.effects, i);
}

bool suWs::copyParticipantInserts(suVqsInst* participant, suFxSet& source) {
  if (!participant) return false;
  for (int i = 1; i < insertPositions && i < participant->channel.effects.count(); ++i) {
    // A unit has one owner: it leaves the source.
    suFx* unit = i < source.count() ? source.take(i) : nullptr;
    if (unit) attachObject(unit);
    suFx* old = participant->channel.effects.set(i, unit);
    if (old) postDeleteEffect(old);
  }
  return true;
}

bool suWs::clearAuxEffects() {
  for (int i = 1; i < auxPositions; ++i) clearAuxEffect(i);
  return true;
}

bool suWs::setAuxEffect(int i, suFx* unit) {
  return setEffect(auxEffects, i, unit);
}

bool suWs::clearAuxEffect(int i) {
  return clearEffect(auxEffects, i);
}

bool suWs::clearSendChain() {
  for (int i = 1; i < chainPositions; ++i) clearSendEffect(i);
  return true;
}

bool suWs::setSendEffect(int i, suFx* unit) {
  return setEffect(sendChain, i, unit);
}

bool suWs::shiftSendChain(int i) {
  return shiftSendChainFrom(sendChain.count(), i);
}

bool suWs::shiftSendChainFrom(int a, int b) {
  return shiftChainFrom(sendChain, a, b);
}

suFx* suWs::detachSendEffect(int i) {
  return swapIn(sendChain, i, nullptr);
}

bool suWs::clearSendEffect(int i) {
  return clearEffect(sendChain, i);
}

bool suWs::clearMasterChain() {
  for (int i = 1; i < chainPositions; ++i) clearMasterEffect(i);
  return true;
}

bool suWs::setMasterEffect(int i, suFx* unit) {
  return setEffect(masterChain, i, unit);
}

bool suWs::shiftMasterChain(int i) {
  return shiftMasterChainFrom(masterChain.count(), i);
}

bool suWs::shiftMasterChainFrom(int a, int b) {
  return shiftChainFrom(masterChain, a, b);
}

suFx* suWs::detachMasterEffect(int i) {
  return swapIn(masterChain, i, nullptr);
}

bool suWs::clearMasterEffect(int i) {
  return clearEffect(masterChain, i);
}

suFx* suWs::swapAuxEffect(int i, suFx* unit) {
  return swapIn(auxEffects, i, unit);
}

suFx* suWs::takeAuxEffect(int i) {
  return swapIn(auxEffects, i, nullptr);
}

suFx* suWs::auxEffect(int i) const {
  return i >= 0 && i < auxEffects.count() ? auxEffects.get(i) : nullptr;
}

suFx* suWs::swapSendEffect(int i, suFx* unit) {
  return swapIn(sendChain, i, unit);
}

suFx* suWs::takeSendEffect(int i) {
  return swapIn(sendChain, i, nullptr);
}

suFx* suWs::sendEffect(int i) const {
  return i >= 0 && i < sendChain.count() ? sendChain.get(i) : nullptr;
}

suFx* suWs::swapMasterEffect(int i, suFx* unit) {
  return swapIn(masterChain, i, unit);
}

suFx* suWs::takeMasterEffect(int i) {
  return swapIn(masterChain, i, nullptr);
}

suFx* suWs::masterEffect(int i) const {
  return i >= 0 && i < masterChain.count() ? masterChain.get(i) : nullptr;
}
