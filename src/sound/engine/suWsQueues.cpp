// The workstation's command and event queues: posting, the two drains and
// the timed workstation events.

#include <windows.h>

#include <new>
#include <thread>

#include "qoRenderThread.h"
#include "qoTrace.h"
#include "qoTraceRender.h"
#include "suCmdPool.h"
#include "suCommandObject.h"
#include "suCommandWs.h"
#include "suFx.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suSoundJob.h"
#include "suWs.h"
#include "suWsWindows.h"
#include "suWsObject.h"
#include "suWsState.h"
#include "suWsTask.h"
#include "suTapListener.h"
#include "waveSample.h"

static const char* const kWsQueueTag = "suWs";

namespace {

// The workstation's own change of what the render walks (its participant
// list, its events), run by the drain like any command. Never dropped by a
// full queue: a participant's owner deletes it once its removal is queued.
class suWsOwnCall : public suCommand {
public:
  typedef bool (suWs::*Call)(suVqsInst*);
  suWsOwnCall(Call call, suVqsInst* participant)
      : suCommand(suWs::kindOwnCall, participant), m_call(call), m_participant(participant) {}
  bool run(suWs* ws) override { return (ws->*m_call)(m_participant); }

private:
  Call m_call;
  suVqsInst* m_participant;
};

}  // namespace

bool suWs::postOwnCall(bool (suWs::*call)(suVqsInst*), suVqsInst* participant) {
  return postCommand(new suWsOwnCall(call, participant));
}

// ---- Posting

bool suWs::pushOrWait(suCommandQueue& queue, suCommand* command, bool output) {
  // A saved state is not to be lost either.
  const bool keep = command->handsOverObject() || command->kind == kindOwnCall ||
                    command->kind == suCommand::kindLoadState;
  for (;;) {
    if (queue.offer(command)) return true;
    if (!keep) {
      traceLog("E:%s:%d\n", kWsQueueTag, output ? 1 : 2);
      delete command;
      return false;
    }
    // The command holds what must be destroyed after the render is done
    // with it: wait for a block to free a slot, or drain here once output
    // has gone idle or when this thread renders the blocks itself (then no
    // other block comes to free one).
    if (output ? isOutputIdle() : isInputIdle()) {
      if (queue.capacity() == 0) {
        // No queue yet (before startUp): nothing renders, so it runs here.
        if (output) executeCommand(command);
        releaseCommand(command);
        return true;
      }
      if (!output) drainInputCommands();
    }
    if (output) {
      drainUnlessRenderedElsewhere();
      // A block's drain waits for slots of the return ring as well.
      freeReturnedCommands();
    }
    std::this_thread::yield();
  }
}

bool suWs::postCommand(suCommand* command) {
  if (!command) return false;
  if (m_drainThread.load() == GetCurrentThreadId()) {
    // Posted by a command the drain runs: it runs now, between blocks.
    executeCommand(command);
    finishCommand(command);
    return true;
  }
  freeReturnedCommands();
  if (!pushOrWait(commands, command, true)) return false;
  if (isOutputIdle()) drainIfIdle();
  return true;
}

bool suWs::freeReturnedCommands() {
  // Never on a block's drain (the ring's one taker is the interface side),
  // and one thread at a time.
  if (m_drainThread.load() == GetCurrentThreadId() && m_handBack) return false;
  if (m_freeingReturned.exchange(true)) return false;
  while (suCommand* command = returnedCommands.pop()) releaseCommand(command);
  m_freeingReturned.store(false);
  if (GetCurrentThreadId() == m_interfaceThread && !qoRenderThread::current()) {
    reportRenderRefusals();
    // The sound job's window side, which a block's drain only made due.
    soundJob.serviceInterface();
  }
  return true;
}

bool suWs::reportRenderRefusals() {
  bool clean = traceFlushRender() == 0;
  if (suCmdPool::instance().takeRefused() > 0) {
    // Events a render thread posted while every record was in use: lost,
    // as into a full queue.
    traceLog("E:%s:%d\n", kWsQueueTag, 4);
    clean = false;
  }
  int seen = 1;
  if (m_longBlock.compare_exchange_strong(seen, 2)) {
    // Blocks longer than the buses were written as silence.
    traceLog("E:%s:%d\n", kWsQueueTag, 10);
    clean = false;
  }
  for (int i = 1; i < auxPositions; ++i)
    if (suFx* unit = auxEffects.get(i)) clean = unit->reportRefusedBlocks() && clean;
  for (int i = 1; i < chainPositions; ++i) {
    if (suFx* unit = sendChain.get(i)) clean = unit->reportRefusedBlocks() && clean;
    if (suFx* unit = masterChain.get(i)) clean = unit->reportRefusedBlocks() && clean;
  }
  return clean;
}

bool suWs::finishCommand(suCommand* command) {
  if (m_handBack && returnedCommands.offer(command)) return true;
  // Off a block's drain; or a ring without a slot, which the drain's
  // reserve keeps from happening (and before startUp, when nothing
  // renders).
  return releaseCommand(command);
}

bool suWs::releaseCommand(suCommand* command) {
  switch (command->kind) {
    case suCommand::kindCloseInstrument:
      if (suInstFile* instrument = static_cast<suCommandCloseInstrument*>(command)->closing())
        finishClose(instrument);
      break;
    case suCommand::kindSelect:
      if (suInstFile* instrument = static_cast<suCommandSelect*>(command)->closing()) finishClose(instrument);
      break;
    default:
      break;
  }
  // What a command holds for destruction goes with it.
  delete command;
  return true;
}

bool suWs::postInputCommand(suCommand* command) {
  if (!command) return false;
  if (!pushOrWait(inputCommands, command, false)) return false;
  if (isInputIdle()) drainInputCommands();
  return true;
}

bool suWs::postPing(void* object) {
  return postCommand(new suCommandPing(object));
}

bool suWs::postInputPing(void* object) {
  return postInputCommand(new suCommandPing(object));
}

bool suWs::postPing2(void* object) {
  return postPing(object);
}

bool suWs::postLoadState(const void* block, int size) {
  // Read here, where the texts may allocate; the blocks' part travels as
  // plain values.
  suWsState state;
  const bool whole = state.read(block, size);
  state.applyInterfacePart(*this);
  if (state.render.hasFilter || state.render.hasVolumes) {
    suCommandLoadState* command = new (std::nothrow) suCommandLoadState(state.render);
    if (!command) {
      traceLog("E:%s:%d\n", kWsQueueTag, __LINE__);
      return false;
    }
    if (!postCommand(command)) return false;
  }
  return whole;
}

bool suWs::postSetObjectValue(HWND__* window, suWsObject* object, intptr_t value) {
  if (!object) return false;
  return postCommand(new suCommandSetValue(suCommand::kindSetValue, window, object, value));
}

bool suWs::postSetMemberValue(HWND__* window, suWsObject* object, intptr_t value) {
  if (!object) return false;
  return postCommand(new suCommandSetValue(suCommand::kindSetSecondMember, window, object, value));
}

bool suWs::postSetAndApply(suWsObject* object, intptr_t value, HWND__* window, int flag) {
  return postCommand(new suCommandSetAndApply(object, value, window, flag));
}

bool suWs::postReapply(suWsObject* object) {
  // With c = 0 the rate is not used: the object's own format is applied.
  return postCommand(new suWsTask19(object, 44100.0, 0));
}

bool suWs::postApplyFormat(suWsObject* object, double rate, intptr_t c) {
  return postCommand(new suWsTask19(object, rate, c));
}

bool suWs::postSet2(suWsObject* object, intptr_t a, intptr_t b) {
  return postCommand(new suCommandSet2(object, a, b));
}

bool suWs::postAddTap(suTapListener* listener) {
  return postCommand(new suCommandTap(suCommand::kindAddTap, listener));
}

bool suWs::postRemoveTap(suTapListener* listener) {
  return postCommand(new suCommandTap(suCommand::kindRemoveTap, listener));
}

bool suWs::postCloseInstrument(suInstFile* instrument) {
  if (!instrument) return true;
  // Posted on the interface thread; the drain may destroy the document on
  // the output thread before anyone hears of it, so the list that would
  // hand it back to its part lets go now.
  if (m_windows) m_windows->forgetInstrument(instrument);
  return postCommand(new suCommandCloseInstrument(instrument));
}

bool suWs::postRelease(suWsObject* object) {
  if (!object) return false;
  return postCommand(new suCommandRelease(object));
}

bool suWs::postDeleteEffect(suFx* unit) {
  if (!unit) return false;
  return postCommand(suCommandDestroy::makeEffect(unit));
}

namespace {

// The voices of the player may still read the variation's key maps and
// waves: they go first, inside the drain, then the variation.
class suWsReleaseVariation : public suCommand {
public:
  suWsReleaseVariation(suVqsInst* player, suInstContent* variation)
      : suCommand(suWs::kindOwnCall, variation), m_player(player), m_variation(variation) {}
  // Where the command is freed, on the interface thread.
  ~suWsReleaseVariation() override { delete m_variation; }
  bool run(suWs*) override { return m_player->clearAll(); }

private:
  suVqsInst* m_player;
  suInstContent* m_variation;
};

}  // namespace

bool suWs::releaseVariation(suVqsInst* player, suInstContent* variation) {
  if (!player || !variation) {
    traceLog("E:%s:%d\n", kWsQueueTag, __LINE__);
    return false;
  }
  suWsReleaseVariation* command = new (std::nothrow) suWsReleaseVariation(player, variation);
  if (!command) {
    delete variation;
    traceLog("E:%s:%d\n", kWsQueueTag, __LINE__);
    return false;
  }
  return postCommand(command);
}

namespace {

// A mark out of its wave whose loop block a preview voice may be playing:
// the voices reading the block finish between blocks, then the mark goes
// where the command is freed, on the interface thread.
class suWsRetireMark : public suCommand {
public:
  explicit suWsRetireMark(waveSample* mark) : suCommand(suWs::kindOwnCall, mark), m_mark(mark) {}
  ~suWsRetireMark() override { delete m_mark; }
  bool run(suWs* ws) override {
    const waveLoopBlock& block = m_mark->loopBlock;
    if (block.data) ws->voices.finishReaders(block.data, block.data + block.byteSize);
    return true;
  }

private:
  waveSample* m_mark;
};

}  // namespace

bool suWs::retireMark(waveSample* mark) {
  if (!mark) return false;
  suWsRetireMark* command = new (std::nothrow) suWsRetireMark(mark);
  if (!command) {
    // Without memory for the command nothing safer is left than to keep
    // the mark alive: lost, rather than freed under a voice.
    traceLog("E:%s:%d\n", kWsQueueTag, __LINE__);
    return false;
  }
  return postCommand(command);
}

// ---- Draining

bool suWs::executeCommand(suCommand* command) {
  switch (command->kind) {
    case suCommand::kindRelease: {
      suWsObject* object = static_cast<suCommandRelease*>(command)->object();
      return object && object->release();
    }
    case suCommand::kindSelect: {
      suCommandSelect* select = static_cast<suCommandSelect*>(command);
      if (!select->object()) return false;
      suInstFile* chosen = select->object()->select(select->index());
      if (chosen && select->closeSelected()) {
        letGoOfInstrument(chosen);
        select->setClosing(chosen);
      }
      return true;
    }
    case suCommand::kindCallFixed: {
      suWsObject* object = static_cast<suCommandCallFixed*>(command)->object();
      return object && object->callFixed(suCommandCallFixed::argument);
    }
    case suCommand::kindCloseInstrument: {
      suCommandCloseInstrument* close = static_cast<suCommandCloseInstrument*>(command);
      if (!close->instrument()) return false;
      letGoOfInstrument(close->instrument());
      close->markLetGo();
      return true;
    }
    // The destroying kinds: what they hold is destroyed with the command,
    // where it is freed, never on the render thread.
    case suCommand::kindDestroy:
    case suCommand::kindDestroyEffect:
      return true;
    case suCommand::kindCallAndDestroy:
    case suCommand::kindCallAndDestroy2: {
      suWsObject* object = static_cast<suCommandCallAndDestroy*>(command)->object();
      return object && object->callFixed(0);
    }
    case suCommand::kindRemoveTapAndDestroy: {
      // The listener leaves the hub now, so no later block hands data to
      // the object once it is freed.
      suTapListener* listener = static_cast<suCommandRemoveTapAndDestroy*>(command)->listener();
      if (listener) tap.removeListener(listener);
      return true;
    }
    case suCommand::kindAddTap:
      return tap.addListener(static_cast<suCommandTap*>(command)->listener());
    case suCommand::kindRemoveTap:
      return tap.removeListener(static_cast<suCommandTap*>(command)->listener());
    case suCommand::kindLoadState:
      return suWsState::applyRenderPart(static_cast<suCommandLoadState*>(command)->part(), *this);
    default:
      return command->run(this);
  }
}

bool suWs::drainCommands() {
  // Two threads may reach here at once (the device's block, and an
  // interface posting while output looked idle): only one pops.
  if (m_drainBusy.exchange(true)) return false;
  runDrain(false);
  freeReturnedCommands();
  return true;
}

bool suWs::drainForBlock() {
  if (m_drainBusy.exchange(true)) return false;
  runDrain(true);
  // An offline render on the interface thread frees there what device
  // blocks handed back before it.
  if (GetCurrentThreadId() == m_interfaceThread) freeReturnedCommands();
  return true;
}

bool suWs::drainIfIdle() {
  if (m_drainBusy.exchange(true)) return false;
  // Decided holding the flag: a block that begins now noted its time
  // before it asks for the flag, so either that shows here or its drain
  // finds the flag taken.
  if (!isOutputIdle()) {
    m_drainBusy.store(false);
    return false;
  }
  runDrain(false);
  freeReturnedCommands();
  return true;
}

bool suWs::drainUnlessRenderedElsewhere() {
  if (m_drainBusy.exchange(true)) return false;
  // Decided holding the flag, as drainIfIdle.
  if (!isOutputIdle() && m_renderThread.load() != GetCurrentThreadId()) {
    m_drainBusy.store(false);
    return false;
  }
  runDrain(false);
  freeReturnedCommands();
  return true;
}

bool suWs::runDrain(bool block) {
  const unsigned long self = GetCurrentThreadId();
  m_drainThread.store(self);
  m_handBack = block && self != m_interfaceThread;
  // The pending sound-creation job's next stage, between blocks.
  soundJob.step(this);
  // The commands queued when the drain starts: one a poster adds meanwhile
  // waits for the next drain, so a busy poster never holds up a block. A
  // block takes a bounded share, and no more than the return ring has
  // slots for: nothing it runs is freed on its thread.
  int n = commands.count();
  if (block && n > commandsPerBlock) n = commandsPerBlock;
  for (; n > 0; --n) {
    if (m_handBack && returnedCommands.freeSlots() <= returnReserve) break;
    suCommand* command = commands.pop();
    if (!command) break;
    executeCommand(command);
    finishCommand(command);
  }
  m_handBack = false;
  m_drainThread.store(0);
  m_drainBusy.store(false);
  return true;
}

bool suWs::drainInputCommands() {
  if (m_inputDrainBusy.exchange(true, std::memory_order_acquire)) return false;
  const bool interfaceSide = GetCurrentThreadId() == m_interfaceThread;
  for (int n = inputCommands.count(); n > 0; --n) {
    // Only pings travel here; anything else is dropped unrun. Off the
    // interface thread they go back to it to be freed (the ring takes
    // several posters), unless it is full.
    suCommand* command = inputCommands.pop();
    if (!command) break;
    if (interfaceSide || !returnedCommands.offer(command)) delete command;
  }
  m_inputDrainBusy.store(false, std::memory_order_release);
  return true;
}

// ---- Timed workstation events

bool suWs::postWorkstationParam(int position, int id, double value) {
  if (id != suWsParams::outputLevelId) return false;
  int32_t lo = 0, hi = 0;
  suCmd::splitDouble(value, lo, hi);
  // Counted before the event can be taken, so the level in force never
  // runs ahead of the event.
  const double before = m_lastPostedLevel.exchange(value);
  m_levelsPosted.fetch_add(1);
  if (!events.postEvent4(position, id, lo, hi)) {
    m_lastPostedLevel.store(before);
    m_levelsTaken.fetch_add(1);
    traceLog("E:%s:%d\n", kWsQueueTag, 3);
    return false;
  }
  return true;
}

double suWs::levelInForce() const {
  if (m_levelsPosted.load() != m_levelsTaken.load()) return m_lastPostedLevel.load();
  return params.value(suWsParams::outputLevelId);
}

// Counts an event leaving the queue, applied or not.
bool suWs::takeEvent(suCmd* event) {
  if (event && event->code == 4 && static_cast<suCmdParam*>(event)->target == suWsParams::outputLevelId)
    m_levelsTaken.fetch_add(1);
  delete event;
  return true;
}

bool suWs::dropEventsNow(suVqsInst*) {
  if (m_heldEvent) {
    takeEvent(m_heldEvent);
    m_heldEvent = nullptr;
  }
  while (suCmd* event = events.pop()) takeEvent(event);
  participants.resetAll();
  return true;
}

bool suWs::dropEventsIfIdle() {
  // Decided holding the drain flag, as drainIfIdle: a block that begins
  // meanwhile finds the flag taken and leaves the events alone.
  if (m_drainBusy.exchange(true)) return false;
  if (!isOutputIdle()) {
    m_drainBusy.store(false);
    return false;
  }
  if (m_heldEvent) {
    takeEvent(m_heldEvent);
    m_heldEvent = nullptr;
  }
  while (suCmd* event = events.pop()) takeEvent(event);
  m_drainBusy.store(false);
  return true;
}

bool suWs::dropEvents() {
  // The render takes the events: dropping them is its work too.
  return postOwnCall(&suWs::dropEventsNow, nullptr);
}
