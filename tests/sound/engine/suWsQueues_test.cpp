#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "suCmd.h"
#include "suCommandObject.h"
#include "suCommandTestObjects.h"
#include "suInstFile.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// An object whose destruction a test watches.
struct Watched {
  explicit Watched(std::atomic<int>* deaths) : died(deaths) {}
  ~Watched() { ++*died; }
  std::atomic<int>* died;
};

int errorLines(const qoTraceCapture& log, const std::string& line) {
  int n = 0;
  for (const std::string& m : log.messages()) n += m == line;
  return n;
}

// A workstation whose output is running: one block rendered at the test
// clock's now.
struct RunningWs {
  RunningWs() : clock(100000) {
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
    ws.render(nullptr, 64, 7, 0);
  }
  qoTestClock clock;
  suWs ws;
};

// 1024 slots take 1023 commands; one more ordinary command is refused with
// its line and destroyed, and nothing queued is lost.
TEST(suWsQueues, AFullQueueRefusesAnOrdinaryCommandWithItsLine) {
  RunningWs r;
  std::atomic<int> ran{0};
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(r.ws.postCommand(new suCountingCommand(&ran))) << i;
  EXPECT_EQ(r.ws.commands.count(), 1023);
  EXPECT_EQ(ran, 0);  // output runs: the next block drains
  qoTraceCapture log;
  EXPECT_FALSE(r.ws.postCommand(new suCountingCommand(&ran)));
  EXPECT_FALSE(r.ws.postPing(nullptr));
  EXPECT_EQ(errorLines(log, "E:suWs:1"), 2);
  EXPECT_EQ(r.ws.commands.count(), 1023);
  for (int b = 1; b <= 16; ++b) r.ws.render(nullptr, 64, 7, 64 * b);  // 64 a block
  EXPECT_EQ(ran, 1023);
  EXPECT_EQ(r.ws.commands.count(), 0);
}

// A command handing over an object is never lost: its poster waits until
// a block frees a slot; the object dies in the drain after that.
TEST(suWsQueues, ADestroyCommandWaitsForTheNextBlockOfTheDevice) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));  // output runs
  std::atomic<int> ran{0}, deaths{0};
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(d.ws.postCommand(new suCountingCommand(&ran)));
  std::atomic<bool> posted{false}, answer{false};
  std::thread poster([&] {
    answer = d.ws.postDestroy(new Watched(&deaths));
    posted = true;
  });
  // The poster keeps waiting while no block comes.
  for (int i = 0; i < 50 && !posted; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(posted);
  EXPECT_EQ(d.ws.commands.count(), 1023);
  ASSERT_EQ(1, d.fake.play(1));  // the block runs its share: slots free
  poster.join();
  EXPECT_TRUE(answer);
  EXPECT_EQ(ran, suWs::commandsPerBlock);
  EXPECT_EQ(d.ws.commands.count(), 1023 - suWs::commandsPerBlock + 1);
  // 960 left: 15 blocks, the interface freeing what they hand back between.
  ASSERT_EQ(8, d.fake.play(8));
  d.ws.freeReturnedCommands();
  ASSERT_EQ(7, d.fake.play(7));
  EXPECT_EQ(ran, 1023);
  EXPECT_EQ(d.ws.commands.count(), 0);
  // Run by the block, destroyed where the interface frees it.
  EXPECT_EQ(deaths, 0);
  EXPECT_TRUE(d.ws.freeReturnedCommands());
  EXPECT_EQ(deaths, 1);
}

// When output goes idle while the poster waits, the poster drains the
// queue itself and its command has run when the posting answers.
TEST(suWsQueues, AWaitingDestroyCommandDrainsItselfOnceOutputGoesIdle) {
  RunningWs r;
  std::atomic<int> ran{0}, deaths{0};
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(r.ws.postCommand(new suCountingCommand(&ran)));
  std::atomic<bool> posted{false};
  std::thread poster([&] {
    r.ws.postDestroy(new Watched(&deaths));
    posted = true;
  });
  for (int i = 0; i < 20 && !posted; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(posted);
  qoTestClock::advance(2000);
  poster.join();
  EXPECT_EQ(ran, 1023);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(r.ws.commands.count(), 0);
}

// Before the first block and once no block came for more than 1999 ms, a
// posted command has run when postCommand answers; with blocks coming it
// waits for the next block.
TEST(suWsQueues, IdleOutputRunsACommandOnThePostersThread) {
  qoTestClock clock(1000);  // small times: idle comes from "no block yet"
  suWs ws;
  ws.startUp(0);
  ws.setOutputFormat(44100.0, 16, 64);
  std::atomic<int> ran{0};
  EXPECT_TRUE(ws.isOutputIdle());
  ASSERT_TRUE(ws.postCommand(new suCountingCommand(&ran)));
  EXPECT_EQ(ran, 1);
  ws.render(nullptr, 64, 7, 0);
  const struct {
    uint32_t after;
    int ran;
  } cases[] = {{0, 1}, {1999, 1}, {2000, 2}};
  for (const auto& c : cases) {
    const int before = ran;
    ws.lastOutputTime = qoTestClock::now();
    qoTestClock::advance(c.after);
    ASSERT_TRUE(ws.postCommand(new suCountingCommand(&ran)));
    EXPECT_EQ(ran - before, c.ran - 1) << c.after;
    ws.render(nullptr, 64, 7, 0);
    EXPECT_EQ(ran - before, 1) << c.after;
  }
  // The input side keeps its own time.
  EXPECT_TRUE(ws.isInputIdle());
  std::vector<int16_t> block(64 * 2, 0);
  ws.captureBlock(block.data(), 64, 44100.0, 7);
  EXPECT_FALSE(ws.isInputIdle());
  qoTestClock::advance(2000);
  EXPECT_TRUE(ws.isInputIdle());
}

// Drains started on two threads at once run every command exactly once:
// one of them pops, the other answers false at once.
TEST(suWsQueues, RacingDrainsRunEachCommandOnce) {
  RunningWs r;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::atomic<int>> runs(100);
    for (auto& n : runs) n = 0;
    for (auto& n : runs) ASSERT_TRUE(r.ws.postCommand(new suCountingCommand(&n)));
    std::atomic<int> go{0}, refused{0};
    auto drain = [&] {
      ++go;
      while (go < 2) {
      }
      if (!r.ws.drainCommands()) ++refused;
    };
    std::thread a(drain), b(drain);
    a.join();
    b.join();
    // A drain that lost may still leave the rest to the next one.
    r.ws.drainCommands();
    for (auto& n : runs) ASSERT_EQ(n, 1) << round;
  }
}

// The output level travels as a timed event: an event before the block
// is applied before its first frame, only id 1 is queued, and a full event
// queue refuses with its line.
TEST(suWsQueues, OnlyTheOutputLevelIsQueuedAsAnEvent) {
  RunningWs r;
  EXPECT_FALSE(r.ws.postWorkstationParam(10, 2, 0.5));
  EXPECT_EQ(r.ws.events.count(), 0);
  EXPECT_TRUE(r.ws.postWorkstationParam(10, 1, 0.5));
  std::unique_ptr<suCmd> event(r.ws.events.pop());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->code, 4);
  EXPECT_EQ(event->frame, 10);
  EXPECT_EQ(static_cast<suCmdParam*>(event.get())->target, 1);
  EXPECT_EQ(static_cast<suCmdParam*>(event.get())->doubleValue(), 0.5);
  qoTraceCapture log;
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(r.ws.postWorkstationParam(1000 + i, 1, 0.1));
  EXPECT_FALSE(r.ws.postWorkstationParam(5000, 1, 0.9));
  EXPECT_EQ(errorLines(log, "E:suWs:3"), 1);
  // The refused level is not the one in force.
  EXPECT_EQ(r.ws.levelInForce(), 0.1);
}

// dropEvents drops every waiting workstation event (also one held for a
// later block) and resets every participant, between blocks.
TEST(suWsQueues, DropEventsClearsWaitingAndHeldEvents) {
  RunningWs r;
  suTestPlayer player(0.0);
  ASSERT_TRUE(r.ws.addParticipant(&player));
  r.ws.render(nullptr, 64, 7, 64);  // added
  ASSERT_TRUE(r.ws.postWorkstationParam(200, 1, 0.5));  // held after the next block
  r.ws.render(nullptr, 64, 7, 128);
  ASSERT_TRUE(r.ws.postWorkstationParam(300, 1, 0.25));
  EXPECT_TRUE(player.postReleaseAll());
  EXPECT_EQ(player.noteQueue().count(), 1);
  EXPECT_EQ(r.ws.levelInForce(), 0.25);
  EXPECT_TRUE(r.ws.dropEvents());
  EXPECT_EQ(r.ws.events.count(), 1);  // the drop waits for the next block
  r.ws.render(nullptr, 64, 7, 192);
  EXPECT_EQ(r.ws.events.count(), 0);
  EXPECT_EQ(player.noteQueue().count(), 0);
  // Nothing waits: the level in force is the table's, which never moved.
  EXPECT_EQ(r.ws.levelInForce(), 1.0);
  r.ws.render(nullptr, 64, 7, 256);
  r.ws.render(nullptr, 64, 7, 320);
  EXPECT_EQ(r.ws.paramValue(1), 1.0);
  r.ws.removeAllParticipants();
  r.ws.render(nullptr, 64, 7, 384);
  EXPECT_EQ(r.ws.participants.size(), 0);
}

// Listeners join and leave the tap hub between blocks; a ping runs
// nothing; a removed-and-destroyed holder dies in the drain.
TEST(suWsQueues, TapCommandsChangeTheHubBetweenBlocks) {
  RunningWs r;
  suCountingTap tap;
  ASSERT_TRUE(r.ws.postAddTap(&tap));
  EXPECT_EQ(r.ws.tap.indexOf(&tap), -1);
  r.ws.render(nullptr, 64, 7, 64);
  EXPECT_EQ(r.ws.tap.indexOf(&tap), 0);
  EXPECT_EQ(tap.outputs, 1);
  ASSERT_TRUE(r.ws.postRemoveTap(&tap));
  r.ws.render(nullptr, 64, 7, 128);
  EXPECT_EQ(r.ws.tap.indexOf(&tap), -1);
  EXPECT_EQ(tap.outputs, 1);

  struct Holder {
    explicit Holder(std::atomic<int>* d) : died(d) {}
    ~Holder() { ++*died; }
    suCountingTap listener;
    std::atomic<int>* died;
  };
  std::atomic<int> died{0};
  Holder* holder = new Holder(&died);
  ASSERT_TRUE(r.ws.postAddTap(&holder->listener));
  r.ws.render(nullptr, 64, 7, 192);
  ASSERT_TRUE(r.ws.postRemoveTapAndDestroy(holder, &holder->listener));
  EXPECT_EQ(died, 0);
  r.ws.render(nullptr, 64, 7, 256);
  EXPECT_EQ(died, 1);
  EXPECT_EQ(r.ws.tap.allListeners.count(), 0);
  EXPECT_TRUE(r.ws.postPing(nullptr));
  EXPECT_EQ(r.ws.commands.count(), 1);
  // The input side drains at its own blocks.
  r.ws.captureBlock(nullptr, 0, 44100.0, 7);
  EXPECT_TRUE(r.ws.postInputPing(nullptr));
  EXPECT_EQ(r.ws.inputCommands.count(), 1);
  r.ws.captureBlock(nullptr, 0, 44100.0, 7);
  EXPECT_EQ(r.ws.inputCommands.count(), 0);
}

// An input block being handed out while the output side's drain changes
// the hub: the drain waits for the block to end, so a listener that leaves
// is destroyed only after the input thread is out of it, and one that
// joins does not change the list under the walk. Globals: the slow
// listener's members may be gone when its block ends.
std::atomic<int> g_inputBlocksEnded{0};
std::atomic<bool> g_insideInput{false};
std::atomic<bool> g_destroyedInside{false};

class SlowInputTap : public suTapListener {
public:
  ~SlowInputTap() override {
    if (g_insideInput) g_destroyedInside = true;
  }
  bool onRawInput(const void*, int, double, int) override {
    g_insideInput = true;
    Sleep(150);
    g_insideInput = false;
    ++g_inputBlocksEnded;
    return true;
  }
  bool onRawOutput(const void*, int, double, int) override { return true; }
  bool onMonoInput(const double*, int) override { return true; }
  bool onMonoOutput(const double*, int) override { return true; }
};

TEST(suWsQueues, TheDrainWaitsForAnInputBlockInFlight) {
  RunningWs r;
  g_inputBlocksEnded = 0;
  g_insideInput = false;
  g_destroyedInside = false;
  SlowInputTap* slow = new SlowInputTap();
  ASSERT_TRUE(r.ws.postAddTap(slow));
  r.ws.render(nullptr, 64, 7, 64);
  ASSERT_EQ(r.ws.tap.indexOf(slow), 0);
  std::vector<int16_t> in(2 * 64, 3);
  suCountingTap joining;
  struct Case {
    const char* name;
    bool remove;
  } cases[] = {{"a listener joins", false}, {"the slow one leaves and dies", true}};
  int position = 128;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int ended = g_inputBlocksEnded;
    std::thread input([&] { r.ws.captureBlock(in.data(), 64, 44100.0, 7); });
    while (!g_insideInput && g_inputBlocksEnded == ended) std::this_thread::yield();
    if (c.remove)
      ASSERT_TRUE(r.ws.postRemoveTapAndDestroy(slow, slow));
    else
      ASSERT_TRUE(r.ws.postAddTap(&joining));
    r.ws.render(nullptr, 64, 7, position);  // the output thread's drain
    position += 64;
    EXPECT_EQ(g_inputBlocksEnded, ended + 1);
    input.join();
  }
  EXPECT_FALSE(g_destroyedInside);
  EXPECT_EQ(r.ws.tap.indexOf(&joining), 0);
  EXPECT_EQ(r.ws.tap.allListeners.count(), 1);
  const int ended = g_inputBlocksEnded;
  const int heard = joining.inputs;
  r.ws.captureBlock(in.data(), 64, 44100.0, 7);
  EXPECT_EQ(joining.inputs, heard + 1);
  EXPECT_EQ(g_inputBlocksEnded, ended);
  EXPECT_TRUE(r.ws.postRemoveTap(&joining));
  r.ws.render(nullptr, 64, 7, position);
}

// Postings that need an object answer false for none and post nothing;
// closing no instrument answers true.
TEST(suWsQueues, PostingsWithoutTheirObject) {
  RunningWs r;
  EXPECT_FALSE(r.ws.postSetObjectValue(nullptr, nullptr, 1));
  EXPECT_FALSE(r.ws.postSetMemberValue(nullptr, nullptr, 1));
  EXPECT_FALSE(r.ws.postRelease(nullptr));
  EXPECT_FALSE(r.ws.postDestroy((Watched*)nullptr));
  EXPECT_FALSE(r.ws.postDeleteEffect(nullptr));
  std::atomic<int> died{0};
  EXPECT_FALSE(r.ws.postCallAndDestroy(nullptr, new Watched(&died)));
  EXPECT_EQ(died, 1);  // the value is not lost either
  EXPECT_TRUE(r.ws.postCloseInstrument(nullptr));
  EXPECT_EQ(r.ws.commands.count(), 0);
}

}  // namespace

namespace {

// A command that posts another while the drain runs it: the other runs at
// once, on the drain's thread, even with the queue full.
class PostingCommand : public suCommand {
public:
  PostingCommand(std::atomic<int>* counter, std::atomic<bool>* ranAtOnce)
      : suCommand(0), m_counter(counter), m_atOnce(ranAtOnce) {}
  bool run(suWs* ws) override {
    const bool posted = ws->postCommand(new suCountingCommand(m_counter));
    *m_atOnce = posted && *m_counter == 1;
    return posted;
  }

private:
  std::atomic<int>* m_counter;
  std::atomic<bool>* m_atOnce;
};

TEST(suWsQueues, ACommandPostedFromTheDrainRunsAtOnce) {
  RunningWs r;
  std::atomic<int> ran{0}, inner{0};
  std::atomic<bool> atOnce{false};
  ASSERT_TRUE(r.ws.postCommand(new PostingCommand(&inner, &atOnce)));
  for (int i = 0; i < 1022; ++i) ASSERT_TRUE(r.ws.postCommand(new suCountingCommand(&ran)));
  EXPECT_EQ(r.ws.commands.freeSlots(), 0);
  for (int b = 1; b <= 16; ++b) r.ws.render(nullptr, 64, 7, 64 * b);
  EXPECT_EQ(inner, 1);
  EXPECT_TRUE(atOnce);
  EXPECT_EQ(ran, 1022);
  EXPECT_EQ(r.ws.commands.count(), 0);
}

}  // namespace

namespace {

// Each posting of the workstation reaches its object at the next block,
// never before, in the way its kind says.
TEST(suWsQueues, EachPostingActsOnItsObjectAtTheNextBlock) {
  using Post = std::function<bool(suWs&, suRecordingObject*)>;
  const struct {
    const char* name;
    Post post;
    std::vector<std::string> calls;
  } cases[] = {
      {"value", [](suWs& ws, suRecordingObject* o) { return ws.postSetObjectValue(nullptr, o, 7); }, {"setValue:7,0,0"}},
      {"member",
       [](suWs& ws, suRecordingObject* o) { return ws.postSetMemberValue(nullptr, o, 8); },
       {"setSecondMember:8,0,0", "refresh:0,0,0"}},
      {"release", [](suWs& ws, suRecordingObject* o) { return ws.postRelease(o); }, {"release:0,0,0"}},
      {"set and apply",
       [](suWs& ws, suRecordingObject* o) { return ws.postSetAndApply(o, 0, nullptr, 0); },
       {"resetSettings:0,0,0", "applyStored:0,0,0"}},
      {"reapply", [](suWs& ws, suRecordingObject* o) { return ws.postReapply(o); }, {"applyStored:0,0,0"}},
      {"format", [](suWs& ws, suRecordingObject* o) { return ws.postApplyFormat(o, 48000.0, 2); },
       {"applyFormat:48000,2,0"}},
      {"set2", [](suWs& ws, suRecordingObject* o) { return ws.postSet2(o, 4, 5); }, {"set2:4,5,0"}},
      {"fixed", [](suWs& ws, suRecordingObject* o) { return ws.postCommand(new suCommandCallFixed(o)); },
       {"callFixed:1,0,0"}},
      {"call and destroy",
       [](suWs& ws, suRecordingObject* o) { return ws.postCallAndDestroy2(o, new std::string("x")); },
       {"callFixed:0,0,0"}},
  };
  for (const auto& c : cases) {
    RunningWs r;
    suRecordingObject object;
    ASSERT_TRUE(c.post(r.ws, &object)) << c.name;
    EXPECT_TRUE(object.calls.empty()) << c.name;
    r.ws.render(nullptr, 64, 7, 64);
    EXPECT_EQ(object.calls, c.calls) << c.name;
  }
}

// Closing an instrument in the drain resets the players playing it and
// takes it out of the open instruments, which destroys it; one that was
// never listed is destroyed directly. A selection with its close flag
// closes what the selection yields.
TEST(suWsQueues, ClosingInstrumentsRunsInTheDrain) {
  struct Counted : suInstFile {
    explicit Counted(int* d) : deaths(d) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
  };
  struct Selector : suRecordingObject {
    suInstFile* chosen = nullptr;
    suInstFile* select(int index) override {
      note("select", index);
      return chosen;
    }
  };
  RunningWs r;
  int deaths = 0;
  Counted* listed = new Counted(&deaths);
  r.ws.openInstruments.append(listed);
  suTestPlayer player;
  player.attachInstrument(listed);
  ASSERT_TRUE(r.ws.addParticipant(&player));
  r.ws.render(nullptr, 64, 7, 64);
  ASSERT_TRUE(player.postReleaseAll());
  ASSERT_TRUE(r.ws.postCloseInstrument(listed));
  ASSERT_TRUE(r.ws.postCloseInstrument(new Counted(&deaths)));
  EXPECT_EQ(deaths, 0);
  r.ws.render(nullptr, 64, 7, 128);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(r.ws.openInstruments.count(), 0);
  EXPECT_EQ(player.noteQueue().count(), 0);
  player.attachInstrument(nullptr);

  Selector selector;
  selector.chosen = new Counted(&deaths);
  r.ws.openInstruments.append(selector.chosen);
  ASSERT_TRUE(r.ws.postCommand(new suCommandSelect(&selector, 3, false)));
  r.ws.render(nullptr, 64, 7, 192);
  EXPECT_EQ(deaths, 2);
  ASSERT_TRUE(r.ws.postCommand(new suCommandSelect(&selector, 4, true)));
  r.ws.render(nullptr, 64, 7, 256);
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(selector.calls, (std::vector<std::string>{"select:3,0,0", "select:4,0,0"}));
  r.ws.removeAllParticipants();
  r.ws.render(nullptr, 64, 7, 320);
}

}  // namespace

namespace {

// Before startUp the queues have no slots: an ordinary command is refused,
// while a player's arrival and a destruction run at once (nothing renders
// yet), instead of waiting for a slot that never comes.
TEST(suWsQueues, BeforeStartUpWhatMustNotBeLostRunsAtOnce) {
  qoTestClock clock(5000);
  suWs ws;
  ws.setOutputFormat(44100.0, 16, 64);
  std::atomic<int> ran{0}, deaths{0};
  qoTraceCapture log;
  EXPECT_FALSE(ws.postCommand(new suCountingCommand(&ran)));
  EXPECT_EQ(errorLines(log, "E:suWs:1"), 1);
  suTestPlayer player;
  EXPECT_TRUE(ws.addParticipant(&player));
  EXPECT_EQ(ws.participants.size(), 1);
  EXPECT_TRUE(ws.postDestroy(new Watched(&deaths)));
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(ws.removeParticipant(&player));
  EXPECT_EQ(ws.participants.size(), 0);
}

}  // namespace

namespace {
// A command that holds the drain running it until the test lets it go.
class suHeldCommand : public suCommand {
public:
  suHeldCommand(std::atomic<bool>* entered, std::atomic<bool>* release)
      : suCommand(0), m_entered(entered), m_release(release) {}
  bool run(suWs*) override {
    *m_entered = true;
    while (!*m_release) std::this_thread::yield();
    return true;
  }

private:
  std::atomic<bool>* m_entered;
  std::atomic<bool>* m_release;
};
}  // namespace

// Output resumes while the interface thread drains (output looked idle):
// the block does not wait for that drain. It writes silence and tells no
// listener, so it never walks what the drain is changing; what is queued
// runs at the next block.
TEST(suWsQueues, ABlockNeverWaitsForADrainOnTheInterfaceThread) {
  qoTestClock clock(1000);
  suWs ws;
  ws.startUp(0);
  ws.setOutputFormat(44100.0, 16, 64);
  ASSERT_TRUE(ws.isOutputIdle());
  suCountingTap tap;
  ASSERT_TRUE(ws.postAddTap(&tap));  // idle: joins at once
  std::atomic<bool> entered{false}, release{false};
  std::thread poster([&] { ws.postCommand(new suHeldCommand(&entered, &release)); });
  while (!entered) std::this_thread::yield();
  std::atomic<int> ran{0};
  ASSERT_TRUE(ws.postCommand(new suCountingCommand(&ran)));  // queued: a drain runs
  std::vector<int16_t> block(2 * 64, 7);
  std::thread([&] { ws.render(block.data(), 64, 7, 0); }).join();  // returns at once
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t v) { return v == 0; }));
  EXPECT_EQ(tap.outputs, 0);
  EXPECT_EQ(ran, 0);
  release = true;
  poster.join();
  std::thread([&] { ws.render(block.data(), 64, 7, 64); }).join();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(tap.outputs, 1);
  ASSERT_TRUE(ws.postRemoveTap(&tap));
  std::thread([&] { ws.render(block.data(), 64, 7, 128); }).join();
  ws.freeReturnedCommands();
}

namespace {

// Notes its number into a list when it runs (one drain at a time) and the
// thread that frees it.
class suNumberedCommand : public suCommand {
public:
  suNumberedCommand(int n, std::vector<int>* order, std::vector<DWORD>* freedOn)
      : suCommand(0), m_n(n), m_order(order), m_freedOn(freedOn) {}
  ~suNumberedCommand() override {
    if (m_freedOn) m_freedOn->push_back(GetCurrentThreadId());
  }
  bool run(suWs*) override {
    m_order->push_back(m_n);
    return true;
  }

private:
  int m_n;
  std::vector<int>* m_order;
  std::vector<DWORD>* m_freedOn;
};

// An object whose destruction notes its thread.
struct suThreadNoted {
  explicit suThreadNoted(std::vector<DWORD>* to) : freedOn(to) {}
  ~suThreadNoted() { freedOn->push_back(GetCurrentThreadId()); }
  std::vector<DWORD>* freedOn;
};

}  // namespace

// 1000 commands queued while the device plays: each block runs at most
// commandsPerBlock of them, the rest wait for the next blocks, and all of
// them run once, in the order they were posted.
TEST(suWsQueues, ABlockRunsABoundedShareAndLeavesTheRestInOrder) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  std::vector<int> order;
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(d.ws.postCommand(new suNumberedCommand(i, &order, nullptr)));
  int blocks = 0;
  while (order.size() < 1000u && blocks < 40) {
    ASSERT_EQ(1, d.fake.play(1));
    ++blocks;
    EXPECT_EQ(order.size(), std::min<size_t>(1000u, (size_t)blocks * suWs::commandsPerBlock)) << blocks;
    d.ws.freeReturnedCommands();
  }
  EXPECT_EQ(blocks, (1000 + suWs::commandsPerBlock - 1) / suWs::commandsPerBlock);
  ASSERT_EQ(order.size(), 1000u);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(order[(size_t)i], i);
  EXPECT_EQ(d.ws.commands.count(), 0);
}

// Nothing a device block runs is freed on the device's thread: the
// commands and what the destroying kinds hand over wait in the return ring
// and are freed where the interface passes next (here: its next posting).
TEST(suWsQueues, NothingADeviceBlockRunsIsFreedOnItsThread) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  std::vector<int> order;
  std::vector<DWORD> freedOn;
  suRecordingObject object;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(d.ws.postCommand(new suNumberedCommand(i, &order, &freedOn)));
  ASSERT_TRUE(d.ws.postDestroy(new suThreadNoted(&freedOn)));
  ASSERT_TRUE(d.ws.postCallAndDestroy(&object, new suThreadNoted(&freedOn)));
  struct Holder {
    explicit Holder(std::vector<DWORD>* to) : noted(to) {}
    suCountingTap listener;
    suThreadNoted noted;
  };
  Holder* holder = new Holder(&freedOn);
  ASSERT_TRUE(d.ws.postAddTap(&holder->listener));
  ASSERT_TRUE(d.ws.postRemoveTapAndDestroy(holder, &holder->listener));
  ASSERT_EQ(1, d.fake.play(1));
  EXPECT_EQ(order.size(), 20u);
  EXPECT_EQ(object.calls, (std::vector<std::string>{"callFixed:0,0,0"}));
  EXPECT_EQ(d.ws.tap.allListeners.count(), 0);
  EXPECT_TRUE(freedOn.empty());
  EXPECT_EQ(d.ws.returnedCommands.count(), 24);
  ASSERT_TRUE(d.ws.postPing(nullptr));  // the interface passes
  EXPECT_EQ(d.ws.returnedCommands.count(), 0);
  ASSERT_EQ(freedOn.size(), 23u);
  for (DWORD thread : freedOn) EXPECT_EQ(thread, GetCurrentThreadId());
  ASSERT_EQ(1, d.fake.play(1));
}

// A block takes no more commands than the return ring has slots for
// (keeping its reserve): while the interface frees nothing the rest wait,
// and once it frees they run.
TEST(suWsQueues, ABlockTakesNoMoreThanTheReturnRingHolds) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  std::atomic<int> ran{0};
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(d.ws.postCommand(new suCountingCommand(&ran)));
  ASSERT_EQ(17, d.fake.play(17));
  const int room = suWs::queueCapacity - 1 - suWs::returnReserve;
  EXPECT_EQ(ran, room);
  EXPECT_EQ(d.ws.returnedCommands.count(), room);
  EXPECT_EQ(d.ws.commands.count(), 1023 - room);
  EXPECT_TRUE(d.ws.freeReturnedCommands());
  ASSERT_EQ(1, d.fake.play(1));
  EXPECT_EQ(ran, 1023);
  d.ws.freeReturnedCommands();
}
