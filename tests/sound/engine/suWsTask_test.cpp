#include "suWsTask.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "suCommandTestObjects.h"
#include "suToneParams.h"
#include "suWs.h"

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
      std::unique_ptr<suWsTask>(new suWsTask24(hwnd, 1516, static_cast<suWsObject*>(nullptr))),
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
    EXPECT_EQ(suCommand::kindApply3, task.kind);
    EXPECT_EQ(c.answer, task.run(nullptr)) << c.rate << " " << c.c;
    EXPECT_EQ(c.calls, object.calls) << c.rate << " " << c.c;
    EXPECT_EQ(c.rates, object.rates) << c.rate << " " << c.c;
  }
}

// Kind 24 through the workstation's drain: id 0 posts 1005, the recording
// panel's 1516 posts 1516.
TEST_F(suWsTaskWindow, task24PostsItsIdOr1005) {
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  for (int id : {0, 1516}) {
    suRecordingObject object;
    ASSERT_TRUE(ws.postCommand(new suWsTask24(hwnd, id, &object)));
    EXPECT_TRUE(nothingSent());
    EXPECT_EQ(std::vector<WPARAM>{WPARAM(id ? id : 1005)}, posted()) << id;
  }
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
