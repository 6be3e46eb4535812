#include "suWsTask.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "suCommandTestObjects.h"
#include "suTapListener.h"
#include "suToneParams.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// A sound window's object that also answers the format operation, with
// answers the test chooses so that the task's own answer can be checked.
struct suFormatObject : suRecordingObject {
  bool applyFormat(double rate, intptr_t c) override {
    rates.push_back(rate);
    note("applyFormat", 0, c);
    return formatAnswer;
  }
  bool applyStored() override {
    note("applyStored");
    return storedAnswer;
  }
  std::vector<double> rates;
  bool formatAnswer = true;
  bool storedAnswer = true;
};

using suWsTaskWindow = suCommandWindowTest;

// Counts its deaths: the queue owns a posted task and destroys it.
struct suCountedTask3 : suWsTask3 {
  suCountedTask3(HWND window, suWsObject* object, intptr_t value, int* deaths)
      : suWsTask3(window, object, value), count(deaths) {}
  ~suCountedTask3() override { ++*count; }
  int* count;
};

}  // namespace

// Every notifying task changes its object first and then posts its id:
// nothing reaches the window procedure while the task runs.
TEST_F(suWsTaskWindow, notifyingTasksChangeThenPostTheirId) {
  struct Case {
    const char* name;
    std::function<suWsTask*(suRecordingObject*)> make;
    int kind;
    std::vector<std::string> calls;
    std::vector<WPARAM> posted;
  } cases[] = {
      {"2", [&](suRecordingObject* o) { return new suWsTask2(hwnd, o, 5); }, 2, {"setValue:5,0,0"}, {1005}},
      {"3", [&](suRecordingObject* o) { return new suWsTask3(hwnd, o, 64); }, 3,
       {"setMember:64,0,0", "refresh:0,0,0"}, {1005}},
      {"4", [&](suRecordingObject* o) { return new suWsTask4(hwnd, o, -3); }, 4,
       {"setSecondMember:-3,0,0", "refresh:0,0,0"}, {1005}},
      {"2 no window", [&](suRecordingObject* o) { return new suWsTask2(nullptr, o, 5); }, 2, {"setValue:5,0,0"}, {}},
      {"18", [&](suRecordingObject* o) { return new suWsTask18(o, 7, hwnd, 1516); }, 18,
       {"takeValue:7,0,0", "applyStored:0,0,0"}, {1516}},
      {"18 reset", [&](suRecordingObject* o) { return new suWsTask18(o, 0, hwnd, 1005); }, 18,
       {"resetSettings:0,0,0", "applyStored:0,0,0"}, {1005}},
      {"20", [&](suRecordingObject* o) { return new suWsTask20(o, -2, 9); }, 20, {"set2:-2,9,0"}, {}},
  };
  for (auto& c : cases) {
    suRecordingObject object;
    std::unique_ptr<suWsTask> task(c.make(&object));
    EXPECT_EQ(c.kind, task->kind) << c.name;
    EXPECT_EQ(static_cast<void*>(static_cast<suWsObject*>(&object)), task->target) << c.name;
    EXPECT_TRUE(task->run(nullptr)) << c.name;
    EXPECT_TRUE(nothingSent()) << c.name << ": sent, not posted";
    EXPECT_EQ(c.calls, object.calls) << c.name;
    EXPECT_EQ(c.posted, posted()) << c.name;
  }
}

TEST_F(suWsTaskWindow, tasksWithoutObjectAnswerFalseAndPostNothing) {
  std::unique_ptr<suWsTask> tasks[] = {
      std::unique_ptr<suWsTask>(new suWsTask2(hwnd, nullptr, 1)),
      std::unique_ptr<suWsTask>(new suWsTask3(hwnd, nullptr, 1)),
      std::unique_ptr<suWsTask>(new suWsTask4(hwnd, nullptr, 1)),
      std::unique_ptr<suWsTask>(new suWsTask18(nullptr, 1, hwnd, 1005)),
      std::unique_ptr<suWsTask>(new suWsTask19(nullptr, 44100.0, 1)),
      std::unique_ptr<suWsTask>(new suWsTask20(nullptr, 1, 2)),
      std::unique_ptr<suWsTask>(new suWsTask24(hwnd, 1516, nullptr)),
      std::unique_ptr<suWsTask>(new suWsTask24(hwnd, 0, nullptr)),
  };
  suWs ws;
  for (auto& task : tasks) EXPECT_FALSE(task->run(&ws)) << task->kind;
  EXPECT_TRUE(posted().empty());
}

// Kind 19: a rate with c = 0 is ignored (the target's own stored format
// is applied again); otherwise the format operation takes the rate whole.
// Either way the task answers what the target answered.
TEST(suWsTask19, appliesTheRateOrReappliesTheStoredFormat) {
  struct {
    double rate;
    intptr_t c;
    bool answer;
    std::vector<std::string> calls;
    std::vector<double> rates;
  } cases[] = {
      {44100.0, 0, true, {"applyStored:0,0,0"}, {}},
      {44100.0, 0, false, {"applyStored:0,0,0"}, {}},
      {48000.5, 2, true, {"applyFormat:0,2,0"}, {48000.5}},
      {96000.0, -1, false, {"applyFormat:0,-1,0"}, {96000.0}},
  };
  for (auto& c : cases) {
    suFormatObject object;
    object.formatAnswer = object.storedAnswer = c.answer;
    suWsTask19 task(&object, c.rate, c.c);
    EXPECT_EQ(suCommand::kindApplyFormat, task.kind);
    EXPECT_EQ(c.answer, task.run(nullptr)) << c.rate << " " << c.c;
    EXPECT_EQ(c.calls, object.calls) << c.rate << " " << c.c;
    EXPECT_EQ(c.rates, object.rates) << c.rate << " " << c.c;
  }
}

namespace {

// A recorded object the recording panel hands over: it notes the record it
// attaches to, whether the window already had its notification by then,
// and its death.
struct suRecordedObject : suWsObject {
  suRecordedObject(HWND w, int* deaths) : window(w), died(deaths) {}
  ~suRecordedObject() override {
    if (died) ++*died;
  }
  bool attachSettings(const suWsSharedSettings* s) override {
    MSG msg;
    notifiedFirst = PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) != 0;
    settings = s;
    return true;
  }
  HWND window;
  int* died;
  const suWsSharedSettings* settings = nullptr;
  bool notifiedFirst = false;
};

}  // namespace

// Kind 24 through the workstation's drain: the recorded list takes the
// object, the object attaches to the workstation's settings record before
// the window hears of it, and the window is posted its id: 1005 for 0, the
// recording panel's 1516 as it stands.
TEST_F(suWsTaskWindow, task24KeepsTheObjectAttachesItAndPostsItsId) {
  struct {
    int id;
    WPARAM posted;
  } cases[] = {{0, 1005}, {1516, 1516}};
  int deaths = 0;
  {
    suWs ws;
    ASSERT_TRUE(ws.startUp(0));
    int held = 0;
    for (auto& c : cases) {
      suRecordedObject* object = new suRecordedObject(hwnd, &deaths);
      suWsTask24* task = new suWsTask24(hwnd, c.id, object);
      EXPECT_EQ(24, task->kind);
      EXPECT_EQ((int)c.posted, task->id());
      ASSERT_TRUE(ws.postCommand(task));  // idle: drained before the answer
      EXPECT_EQ(++held, ws.recorded.count()) << c.id;
      EXPECT_TRUE(ws.recorded.contains(object)) << c.id;
      EXPECT_EQ(&ws.instrumentMember, object->settings) << c.id;
      EXPECT_FALSE(object->notifiedFirst) << c.id;
      EXPECT_TRUE(nothingSent());
      EXPECT_EQ(std::vector<WPARAM>{c.posted}, posted()) << c.id;
    }
    EXPECT_EQ(0, deaths);  // the queue destroyed the tasks, not the objects
  }
  EXPECT_EQ(2, deaths);  // the workstation's list destroyed both
}

// A task 24 that never runs (a queue cleared at shut-down) destroys the
// object it was handed; once the list has it, the task no longer owns it.
TEST_F(suWsTaskWindow, task24OwnsItsObjectUntilTheListTakesIt) {
  int deaths = 0;
  delete new suWsTask24(hwnd, 1516, new suRecordedObject(hwnd, &deaths));
  EXPECT_EQ(1, deaths);

  suWs ws;
  suRecordedObject* object = new suRecordedObject(hwnd, &deaths);
  {
    suWsTask24 task(hwnd, 1516, object);
    ASSERT_TRUE(task.run(&ws));
    EXPECT_EQ(nullptr, task.object());
    EXPECT_FALSE(task.run(&ws));  // nothing left to hand over
  }
  EXPECT_EQ(1, deaths);
  EXPECT_TRUE(ws.recorded.release(object));
  delete object;
  EXPECT_EQ(2, deaths);
  EXPECT_EQ(std::vector<WPARAM>{1516}, posted());
}

// The tone editor's path: a task 3 posted to an idle workstation from
// another thread runs there at once (the drain on the posting thread), is
// destroyed by the queue, and the window's thread finds 1005 in its queue
// afterwards; the posting thread never waited for the window.
TEST_F(suWsTaskWindow, task3PostedFromAnotherThreadRunsAndNotifiesThisWindow) {
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  ASSERT_TRUE(ws.isOutputIdle());
  suRecordingObject object;
  int deaths = 0;
  bool accepted = false;
  std::thread poster([&] { accepted = ws.postCommand(new suCountedTask3(hwnd, &object, 100, &deaths)); });
  poster.join();
  EXPECT_TRUE(accepted);
  EXPECT_EQ(1, deaths);
  EXPECT_EQ((std::vector<std::string>{"setMember:100,0,0", "refresh:0,0,0"}), object.calls);
  EXPECT_TRUE(nothingSent());
  EXPECT_EQ(std::vector<WPARAM>{1005}, posted());
}

namespace {

// What the tone editor hands a playback slider's task 3: the edited tone's
// parameter set under the slider's identifier, on the 0 .. 127 scale.
struct suToneSlider : suWsObject {
  suToneSlider(suToneParams& set, int sliderId) : params(set), id(sliderId) {}
  bool setMemberValue(intptr_t n) override { return params.setScaled(id, (int)n); }
  bool refresh() override { return params.refresh(); }
  suToneParams& params;
  int id;
};

}  // namespace

// The four playback sliders (expression 27, accent 37, tone 48, noise 59)
// through an idle workstation's drain: the tone holds the value (only that
// level changes), reads it back on the slider's scale, and a value past the
// slider's end stops at 1.0; the window hears 1005 once per change.
TEST_F(suWsTaskWindow, playbackSlidersReachTheToneThroughTask3) {
  struct {
    int id;
    int n;
    double value;
    int readBack;
  } cases[] = {
      {27, 127, 1.0, 127}, {37, 64, 64.0 / 127.0, 64}, {48, 0, 0.0, 0}, {59, 200, 1.0, 127}, {27, 1, 1.0 / 127.0, 1},
  };
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  for (auto& c : cases) {
    suToneParams params;
    suToneSlider slider(params, c.id);
    ASSERT_TRUE(ws.postCommand(new suWsTask3(hwnd, &slider, c.n)));
    EXPECT_NEAR(c.value, params.value(c.id), 1e-12) << c.id << " " << c.n;
    EXPECT_EQ(c.readBack, params.scaled(c.id)) << c.id << " " << c.n;
    for (int other : {27, 37, 48, 59}) {
      if (other == c.id) continue;
      EXPECT_EQ(1.0, params.value(other)) << c.id << " changed " << other;
    }
    EXPECT_TRUE(nothingSent());
    EXPECT_EQ(std::vector<WPARAM>{1005}, posted()) << c.id;
  }
}

namespace {

struct suQuietTap : suTapListener {
  bool onRawInput(const void*, int, double, int) override { return true; }
  bool onRawOutput(const void*, int, double, int) override { return true; }
  bool onMonoInput(const double*, int) override { return true; }
  bool onMonoOutput(const double*, int) override { return true; }
};

// A meter that is itself its sound object, and says when it dies.
struct suDyingTap : suQuietTap {
  explicit suDyingTap(int* deaths) : died(deaths) {}
  ~suDyingTap() override { ++*died; }
  int* died;
};

}  // namespace

// The kinds the drain carries out itself, each posted under its task name
// to an idle workstation (drained before the post answers): what the drain
// did to the target, and what it destroyed.
TEST(suWsTaskDrain, processorKindsActOnTheirTargets) {
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  suRecordingObject object;
  suQuietTap listener;
  int deaths = 0;

  struct {
    const char* name;
    std::function<suWsTask*()> make;
    int kind;
    std::vector<std::string> calls;
    int deaths;  // destroyed so far
    int listeners;
  } cases[] = {
      {"5", [&] { return new suWsTask5(new suDoomed(&deaths)); }, 5, {}, 1, 0},
      {"10", [&] { return new suWsTask10(&object); }, 10, {"release:0,0,0"}, 1, 0},
      {"14", [&] { return new suWsTask14(new suDoomed(&deaths)); }, 14, {}, 2, 0},
      {"15", [&] { return new suWsTask15(&object, new suDoomed(&deaths)); }, 15, {"callFixed:0,0,0"}, 3, 0},
      {"16", [&] { return new suWsTask16(&object, new suDoomed(&deaths)); }, 16, {"callFixed:0,0,0"}, 4, 0},
      {"16 without target", [&] { return new suWsTask16(nullptr, new suDoomed(&deaths)); }, 16, {}, 5, 0},
      {"21", [&] { return new suWsTask21(&listener); }, 21, {}, 5, 1},
      {"22", [&] { return new suWsTask22(&listener); }, 22, {}, 5, 0},
      {"25", [&] { return new suWsTask25(&object); }, 25, {}, 5, 0},
  };
  for (auto& c : cases) {
    object.calls.clear();
    suWsTask* task = c.make();
    EXPECT_EQ(c.kind, task->kind) << c.name;
    ASSERT_TRUE(ws.postCommand(task)) << c.name;
    EXPECT_EQ(0, ws.commands.count()) << c.name;
    EXPECT_EQ(c.calls, object.calls) << c.name;
    EXPECT_EQ(c.deaths, deaths) << c.name;
    EXPECT_EQ(c.listeners, ws.tap.allListeners.count()) << c.name;
  }

  // Kind 23: the target's own sound object leaves the list, then it dies.
  deaths = 0;
  suDyingTap* meter = new suDyingTap(&deaths);
  ASSERT_TRUE(ws.postCommand(new suWsTask21(meter)));
  ASSERT_EQ(1, ws.tap.allListeners.count());
  ASSERT_TRUE(ws.postCommand(new suWsTask23(meter)));
  EXPECT_EQ(0, ws.tap.allListeners.count());
  EXPECT_EQ(1, deaths);
}

// The second queue acts on kind 25 only: anything else posted there is
// dropped unrun at the next captured block.
TEST(suWsTaskDrain, secondQueueRunsNothingButItsCheck) {
  qoTestClock clock(100000);
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  ASSERT_TRUE(ws.setInputFormat(44100.0, 16, 64));
  ws.captureBlock(nullptr, 0, 44100.0, 7);  // input runs: posts wait
  std::atomic<int> ran{0};
  ASSERT_TRUE(ws.postInputCommand(new suWsTask25(nullptr)));
  ASSERT_TRUE(ws.postInputCommand(new suCountingCommand(&ran)));
  EXPECT_EQ(2, ws.inputCommands.count());
  ws.captureBlock(nullptr, 0, 44100.0, 7);
  EXPECT_EQ(0, ws.inputCommands.count());
  EXPECT_EQ(0, ran);
}

// The workstation's two kind-19 postings queue a suWsTask19: the reapply
// passes 44100.0 and 0 (so the object's own format is applied), the other
// its rate whole.
TEST(suWsTaskDrain, formatPostingsQueueTask19) {
  qoTestClock clock(100000);
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 64));
  ws.render(nullptr, 64, 7, 0);  // output runs: posts wait in the queue
  struct {
    std::function<bool(suWs&, suWsObject*)> post;
    double rate;
    intptr_t c;
    std::string call;
  } cases[] = {
      {[](suWs& w, suWsObject* o) { return w.postReapply(o); }, 44100.0, 0, "applyStored:0,0,0"},
      {[](suWs& w, suWsObject* o) { return w.postApplyFormat(o, 22050.5, 3); }, 22050.5, 3, "applyFormat:22050,3,0"},
  };
  for (auto& c : cases) {
    suRecordingObject object;
    ASSERT_TRUE(c.post(ws, &object));
    std::unique_ptr<suCommand> queued(ws.commands.pop());
    suWsTask19* task = dynamic_cast<suWsTask19*>(queued.get());
    ASSERT_TRUE(task) << c.call;
    EXPECT_EQ(19, task->kind);
    EXPECT_EQ(c.rate, task->rate());
    EXPECT_EQ(c.c, task->value());
    EXPECT_TRUE(task->run(&ws));
    EXPECT_EQ(std::vector<std::string>{c.call}, object.calls);
  }
}
