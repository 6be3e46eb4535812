// The tone editor's analysers (taps feeding an edit state's analysis set)
// and the time axis its curves container reads.
#include <new>
#include <thread>

#include "qoTrace.h"
#include "suAnalysisSet.h"
#include "suAnalysisTap.h"
#include "suCommandDestroy.h"
#include "suTapListener.h"
#include "suTone.h"
#include "suWs.h"

namespace {

const char* const kAnalysersTag = "suWsAnalysers";

bool analysersFail(int line) {
  traceLog("E:%s:%d\n", kAnalysersTag, line);
  return false;
}

// Run by the drain: the new analyser joins the hub. Its set's engines
// took their size and rates on the interface thread before (sizing them
// allocates), while no analyser of the set was in the hub.
class suWsAnalyserJoin : public suCommand {
public:
  explicit suWsAnalyserJoin(suTapListener* analyser) : suCommand(suWs::kindOwnCall, analyser), m_analyser(analyser) {}
  bool run(suWs* ws) override { return ws->tap.addListener(m_analyser); }

private:
  suTapListener* m_analyser;  // the workstation's
};

// Never dropped by a full queue: the drain takes the analyser out of the
// hub and the poster learns that it ran (1) or was dropped unrun (2, a
// queue cleared at the workstation's end, when no block runs either); the
// analyser is destroyed with the command, where it is freed.
class suWsAnalyserStop : public suCommand {
public:
  suWsAnalyserStop(suTapListener* analyser, std::shared_ptr<std::atomic<int>> state)
      : suCommand(suWs::kindOwnCall, analyser), m_analyser(analyser), m_owned(analyser), m_state(std::move(state)) {}
  ~suWsAnalyserStop() override {
    int waiting = 0;
    m_state->compare_exchange_strong(waiting, 2);
  }
  bool run(suWs* ws) override {
    const bool ok = ws->tap.removeListener(m_analyser);
    m_state->store(1, std::memory_order_release);
    return ok;
  }

private:
  suTapListener* m_analyser;
  suOwnedObject m_owned;
  std::shared_ptr<std::atomic<int>> m_state;
};

}  // namespace

std::shared_ptr<std::atomic<int>> suWs::postAnalyserStop(size_t entry) {
  suTapListener* analyser = m_analysers[entry].second;
  m_analysers.erase(m_analysers.begin() + entry);
  auto state = std::make_shared<std::atomic<int>>(0);
  // The stop owns the analyser from here: posting destroys it even when
  // the command cannot be made into the queue.
  suWsAnalyserStop* stop = new (std::nothrow) suWsAnalyserStop(analyser, state);
  if (!stop) {
    // Without memory the analyser stays in the hub (its set must outlive
    // it): kept listed, so the workstation's end still deletes it.
    m_analysers.emplace_back(nullptr, analyser);
    analysersFail(__LINE__);
    return nullptr;
  }
  if (!postCommand(stop)) {
    analysersFail(__LINE__);
    return nullptr;
  }
  return state;
}

suTapListener* suWs::buildAnalyser(int bits, suAnalysisSet* set) {
  if (!set || bits < suAnalysisSet::kMinBits || bits > suAnalysisSet::kMaxBits) {
    analysersFail(__LINE__);
    return nullptr;
  }
  // The old analyser has left the hub before the engines are sized here.
  if (analyserOf(set) && !stopAnalysis(set)) {
    analysersFail(__LINE__);
    return nullptr;
  }
  // The rates are the devices' now, which may differ from the last build's.
  if (outFormat.rate > 0.0) set->engines[0].setSampleRate(outFormat.rate);
  if (inFormat.rate > 0.0) set->engines[1].setSampleRate(inFormat.rate);
  set->setBits(bits);
  suAnalysisTap* analyser = new (std::nothrow) suAnalysisTap(set);
  suWsAnalyserJoin* join = analyser ? new (std::nothrow) suWsAnalyserJoin(analyser) : nullptr;
  if (!join) {
    delete analyser;
    analysersFail(__LINE__);
    return nullptr;
  }
  // Listed before posting: while output is idle the join runs inside
  // postCommand, and the hub then holds an analyser the list must know.
  m_analysers.emplace_back(set, analyser);
  if (!postCommand(join)) {
    // Own calls are never refused while the queue can be waited on.
    analysersFail(__LINE__);
    return nullptr;
  }
  return analyser;
}

bool suWs::stopAnalysis(suAnalysisSet* set) {
  if (!set) return analysersFail(__LINE__);
  size_t entry = m_analysers.size();
  for (size_t i = 0; i < m_analysers.size(); ++i)
    if (m_analysers[i].first == set) entry = i;
  if (entry == m_analysers.size()) return true;
  std::shared_ptr<std::atomic<int>> state = postAnalyserStop(entry);
  if (!state) return false;
  // The owner may free the set on return: wait until no block feeds it.
  while (state->load(std::memory_order_acquire) == 0) {
    drainUnlessRenderedElsewhere();
    // Blocks take commands only while the return ring has room.
    freeReturnedCommands();
    if (state->load(std::memory_order_acquire) == 0) std::this_thread::yield();
  }
  return true;
}

suTapListener* suWs::analyserOf(const suAnalysisSet* set) const {
  if (!set) return nullptr;
  for (const auto& entry : m_analysers)
    if (entry.first == set) return entry.second;
  return nullptr;
}

bool suWs::update(int mode, suTone* layer) {
  if (mode != 2) return analysersFail(__LINE__);
  if (!layer) return true;
  if (soundJob.working()) return false;
  // The durations read the scaled starts, which otherwise only a sound
  // creation lays out: a frame moved since would not count.
  return layer->setDuration(1.0);
}
