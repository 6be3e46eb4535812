// The workstation's command and event queues: posting, the two drains and
// the timed workstation events.

#include <windows.h>

#include <new>
#include <thread>

#include "qoTrace.h"
#include "suCommandObject.h"
#include "suCommandWs.h"
#include "suFx.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suWs.h"
#include "suWsWindows.h"
#include "suWsObject.h"
#include "suWsState.h"
#include "suWsTask.h"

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
        delete command;
        return true;
      }
      if (!output) drainInputCommands();
    }
    if (output) drainUnlessRenderedElsewhere();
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
  if (isOutputIdle() && drainCommands()) freeReturnedCommands();
  return true;
}

bool suWs::freeReturnedCommands() {
  while (suCommand* command = returnedCommands.pop()) delete command;
  return true;
}

bool suWs::finishCommand(suCommand* command) {
  // The ring holds what a full queue holds, and every posting empties it
  // first; only before startUp (no ring) is it freed here, where nothing
  // renders.
  if (command->kind == suCommand::kindLoadState && returnedCommands.offer(command)) return true;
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
  ~suWsReleaseVariation() override { delete m_variation; }
  bool run(suWs*) override {
    m_player->clearAll();
    delete m_variation;
    m_variation = nullptr;
    return true;
  }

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
      if (chosen && select->closeSelected()) closeInstrument(chosen);
      return true;
    }
    case suCommand::kindCallFixed: {
      suWsObject* object = static_cast<suCommandCallFixed*>(command)->object();
      return object && object->callFixed(suCommandCallFixed::argument);
    }
    case suCommand::kindCloseInstrument:
      return closeInstrument(static_cast<suCommandCloseInstrument*>(command)->instrument());
    case suCommand::kindAddTap:
      return tap.addListener(static_cast<suCommandTap*>(command)->listener());
    case suCommand::kindRemoveTap:
      return tap.removeListener(static_cast<suCommandTap*>(command)->listener());
    case suCommand::kindLoadState:
      return suWsState::applyRenderPart(static_cast<suCommandLoadState*>(command)->part(), *this);
    default:
      // Destroying kinds destroy in run (and with the command in any case).
      return command->run(this);
  }
}

bool suWs::drainCommands() {
  // Two threads may reach here at once (the device's block, and an
  // interface posting while output looked idle): only one pops.
  if (m_drainBusy.exchange(true)) return false;
  return runDrain();
}

bool suWs::drainUnlessRenderedElsewhere() {
  if (m_drainBusy.exchange(true)) return false;
  // Decided holding the flag: a block that begins now on another thread
  // noted its thread and time before it asks for the flag, so either that
  // shows here or its drain waits for this one to end.
  if (!isOutputIdle() && m_renderThread.load() != GetCurrentThreadId()) {
    m_drainBusy.store(false);
    return false;
  }
  return runDrain();
}

bool suWs::runDrain() {
  m_drainThread.store(GetCurrentThreadId());
  // The pending sound-creation job's next stage, between blocks.
  soundJob.step(this);
  // The commands queued when the drain starts: one a poster adds meanwhile
  // waits for the next drain, so a busy poster never holds up a block.
  for (int n = commands.count(); n > 0; --n) {
    suCommand* command = commands.pop();
    if (!command) break;
    executeCommand(command);
    finishCommand(command);
  }
  m_drainThread.store(0);
  m_drainBusy.store(false);
  return true;
}

bool suWs::drainInputCommands() {
  if (m_inputDrainBusy.exchange(true, std::memory_order_acquire)) return false;
  for (int n = inputCommands.count(); n > 0; --n) {
    // Only pings travel here; anything else is dropped unrun.
    delete inputCommands.pop();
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

bool suWs::dropEvents() {
  // The render takes the events: dropping them is its work too.
  return postOwnCall(&suWs::dropEventsNow, nullptr);
}
