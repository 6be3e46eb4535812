// The sound-creation job through the real workstation and its queues:
// idle output (the poster drains), output on the fake wave device (each
// block drains on the device thread), and the hand-over of the work to
// the interface thread (this test's thread, which made the job).

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoWin.h"
#include "qoWinStatus.h"
#include "suInstFile.h"
#include "suSoundJob.h"
#include "suSoundTarget.h"
#include "suSoundWork.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// What happened, in order, with the thread it happened on.
struct suJobLog {
  struct Entry {
    std::string what;
    DWORD thread;
  };
  void add(const std::string& what) {
    std::lock_guard<std::mutex> guard(lock);
    entries.push_back(Entry{what, GetCurrentThreadId()});
  }
  std::vector<std::string> names() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.what);
    return out;
  }
  DWORD threadOf(const std::string& what) {
    std::lock_guard<std::mutex> guard(lock);
    for (const Entry& e : entries)
      if (e.what == what) return e.thread;
    return 0;
  }
  std::mutex lock;
  std::vector<Entry> entries;
};

struct suJobTarget : suSoundTarget {
  explicit suJobTarget(suJobLog* to) : log(to) {}
  bool setBusy(bool busy) override {
    log->add(busy ? "busy" : "free");
    return true;
  }
  const suInstFile* instrument() const override { return &file; }
  suInstFile file;
  suJobLog* log;
};

struct suJobWork : suSoundWork {
  explicit suJobWork(suJobLog* to, bool result = true) : log(to), answer(result) {}
  bool createSound(qoWinStatus* progress) override {
    log->add("work");
    progressText = progress ? std::string(progress->message.text() ? progress->message.text() : "") : "";
    progressOpen = progress && progress->hwnd && IsWindow(progress->hwnd);
    progressWindow = progress ? progress->hwnd : nullptr;
    if (during) during();
    return answer;
  }
  suJobLog* log;
  bool answer;
  std::function<void()> during;
  std::string progressText;
  bool progressOpen = false;
  HWND progressWindow = nullptr;
};

// A player that notes its reset; it plays the instrument it is bound to.
struct suJobPlayer : suTestPlayer {
  suJobPlayer(suJobLog* to, suInstFile* plays, const char* name) : jobLog(to), label(name) {
    attachInstrument(plays);
  }
  bool clearAll() override {
    jobLog->add(std::string("reset ") + label);
    return suTestPlayer::clearAll();
  }
  suJobLog* jobLog;
  const char* label;
};

// The asking window: message-only, its procedure records every WM_COMMAND
// dispatched to it with both parameters.
struct suJobWindow {
  struct Note {
    WPARAM id;
    LPARAM value;
  };
  static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) notes().push_back(Note{wp, lp});
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  static std::vector<Note>& notes() {
    static std::vector<Note> all;
    return all;
  }
  suJobWindow() {
    notes().clear();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "suSoundJobTestWindow";
    RegisterClassA(&wc);
    win.hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                               nullptr);
  }
  ~suJobWindow() {
    DestroyWindow(win.hwnd);
    win.hwnd = nullptr;
  }
  qoWin win;
};

// Dispatches every message waiting for this thread (the relay's hand-over
// included) and answers the window's notes so far. Given a job, first
// takes what a block's drain made due, as the interface thread does where
// it frees what blocks handed back.
std::vector<suJobWindow::Note> pump(suSoundJob* job = nullptr) {
  if (job) job->serviceInterface();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  return suJobWindow::notes();
}

std::vector<WPARAM> ids(const std::vector<suJobWindow::Note>& notes) {
  std::vector<WPARAM> out;
  for (const suJobWindow::Note& n : notes) out.push_back(n.id);
  return out;
}

typedef std::vector<std::string> names;
const char* const kProgressText =
    "\x83\x54\x83\x45\x83\x93\x83\x68\x82\xF0\x8D\xEC\x90\xAC\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42";

// A started workstation whose output never ran (idle), on the test clock.
struct suIdleWs {
  suIdleWs() : clock(100000) {
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
  }
  qoTestClock clock;
  suWs ws;
};



// With output idle each posting drains on the poster's thread: three
// postings run reset, work and finish in order, each stage at its own
// drain; only the player of the target's instrument is reset; 1407 and
// then 1408 with the work reach the window; the progress window is open
// with its text while the work runs, and closed after.
TEST(suSoundJob, IdleOutputThreePostingsRunTheStagesInOrder) {
  suIdleWs r;
  suJobWindow w;
  suJobLog log;
  suJobTarget target(&log);
  suJobWork work(&log);
  suInstFile other;
  suJobPlayer mine(&log, &target.file, "mine"), theirs(&log, &other, "theirs");
  ASSERT_TRUE(r.ws.addParticipant(&mine));
  ASSERT_TRUE(r.ws.addParticipant(&theirs));

  ASSERT_TRUE(r.ws.startSoundCreation(&w.win, &target, &work));
  EXPECT_EQ(r.ws.soundJob.stage, 1);
  EXPECT_TRUE(log.names().empty());

  ASSERT_TRUE(r.ws.postPing(nullptr));
  EXPECT_EQ(log.names(), names({"reset mine"}));
  EXPECT_EQ(r.ws.soundJob.stage, 2);
  EXPECT_TRUE(pump().empty());

  ASSERT_TRUE(r.ws.postPing(nullptr));
  EXPECT_EQ(log.names(), names({"reset mine", "busy", "work"}));
  EXPECT_EQ(log.threadOf("work"), GetCurrentThreadId());
  EXPECT_EQ(work.progressText, kProgressText);
  EXPECT_TRUE(work.progressOpen);
  EXPECT_FALSE(IsWindow(work.progressWindow));
  EXPECT_EQ(r.ws.soundJob.stage, 3);
  std::vector<suJobWindow::Note> notes = pump();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].id, 1407u);
  EXPECT_EQ(notes[0].value, 0);

  ASSERT_TRUE(r.ws.postPing(nullptr));
  EXPECT_EQ(log.names(), names({"reset mine", "busy", "work", "free"}));
  EXPECT_EQ(r.ws.soundJob.stage, 0);
  notes = pump();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].id, 1408u);
  EXPECT_EQ(notes[1].value, (LPARAM)&work);

  // Idle again: further drains change nothing.
  ASSERT_TRUE(r.ws.postPing(nullptr));
  EXPECT_EQ(log.names().size(), 4u);
  r.ws.removeParticipant(&mine);
  r.ws.removeParticipant(&theirs);
}

// With output running each block's drain on the device thread runs one
// stage; the work is handed to this thread and runs when it dispatches
// its messages, while further blocks come and leave the job waiting; the
// first block after the work returned finishes.
TEST(suSoundJob, RunningOutputTheWorkRunsOnTheInterfaceThreadWhileBlocksComeOn) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  suJobWindow w;
  suJobLog log;
  suJobTarget target(&log);
  suJobWork work(&log);
  suJobPlayer mine(&log, &target.file, "mine");
  ASSERT_TRUE(d.ws.addParticipant(&mine));
  ASSERT_EQ(1, d.fake.play(1));  // the block takes the player in

  ASSERT_TRUE(d.ws.startSoundCreation(&w.win, &target, &work));
  ASSERT_EQ(1, d.fake.play(1));
  EXPECT_EQ(log.names(), names({"reset mine"}));
  EXPECT_NE(log.threadOf("reset mine"), GetCurrentThreadId());

  ASSERT_EQ(1, d.fake.play(1));  // makes the work due, runs nothing
  EXPECT_EQ(log.names(), names({"reset mine"}));
  EXPECT_TRUE(d.ws.soundJob.working());
  EXPECT_TRUE(d.ws.soundJob.interfaceDue());
  // Nothing of it reached a window from the device's thread.
  EXPECT_TRUE(pump().empty());
  ASSERT_EQ(2, d.fake.play(2));  // the finish waits for the work
  EXPECT_EQ(log.names(), names({"reset mine"}));
  EXPECT_EQ(d.ws.soundJob.stage, 3);

  // The work plays blocks itself: they keep coming while it runs, and
  // none of them finishes the job under it.
  int prepared = 0;
  std::vector<std::string> seenDuring;
  work.during = [&] {
    prepared = d.fake.play(3);
    seenDuring = log.names();
  };
  std::vector<suJobWindow::Note> notes = pump(&d.ws.soundJob);
  EXPECT_EQ(prepared, 3);
  EXPECT_EQ(seenDuring, names({"reset mine", "busy", "work"}));
  EXPECT_EQ(log.threadOf("work"), GetCurrentThreadId());
  EXPECT_EQ(work.progressText, kProgressText);
  EXPECT_TRUE(work.progressOpen);
  EXPECT_FALSE(d.ws.soundJob.working());
  ASSERT_EQ(ids(notes), std::vector<WPARAM>({1407}));

  // The drain after the work makes the finish due; the interface thread
  // releases the instrument and tells the window.
  ASSERT_EQ(1, d.fake.play(1));
  EXPECT_EQ(log.names(), names({"reset mine", "busy", "work"}));
  EXPECT_EQ(d.ws.soundJob.stage, 0);
  EXPECT_TRUE(d.ws.soundJob.interfaceDue());
  EXPECT_EQ(ids(pump()), std::vector<WPARAM>({1407}));
  d.ws.freeReturnedCommands();
  EXPECT_FALSE(d.ws.soundJob.interfaceDue());
  EXPECT_EQ(log.names(), names({"reset mine", "busy", "work", "free"}));
  EXPECT_EQ(log.threadOf("free"), GetCurrentThreadId());
  notes = pump();
  ASSERT_EQ(ids(notes), std::vector<WPARAM>({1407, 1408}));
  EXPECT_EQ(notes[1].value, (LPARAM)&work);
  d.ws.removeParticipant(&mine);
  ASSERT_EQ(1, d.fake.play(1));
}

// Output stops while the handed-over work waits: no block will drain, so
// the interface thread drains once the work returned and the instrument
// is released at once.
TEST(suSoundJob, HandedOverWorkFinishesItselfWhenOutputWentIdle) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  suJobWindow w;
  suJobLog log;
  suJobTarget target(&log);
  suJobWork work(&log);
  ASSERT_TRUE(d.ws.startSoundCreation(&w.win, &target, &work));
  ASSERT_EQ(2, d.fake.play(2));
  EXPECT_TRUE(d.ws.soundJob.working());
  qoTestClock::advance(2500);
  ASSERT_TRUE(d.ws.isOutputIdle());
  pump(&d.ws.soundJob);
  EXPECT_EQ(log.names(), names({"busy", "work", "free"}));
  EXPECT_EQ(log.threadOf("free"), GetCurrentThreadId());
  EXPECT_EQ(d.ws.soundJob.stage, 0);
  EXPECT_EQ(ids(pump()), std::vector<WPARAM>({1407, 1408}));
}

// Work that fails still leads to the finish on the next drain, both when
// it runs in the drain (idle output) and when it was handed over.
TEST(suSoundJob, FailingWorkStillReleasesTheInstrument) {
  {
    suIdleWs r;
    suJobWindow w;
    suJobLog log;
    suJobTarget target(&log);
    suJobWork work(&log, false);
    ASSERT_TRUE(r.ws.startSoundCreation(&w.win, &target, &work));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.ws.postPing(nullptr));
    EXPECT_EQ(log.names(), names({"busy", "work", "free"}));
    EXPECT_EQ(r.ws.soundJob.stage, 0);
    EXPECT_EQ(ids(pump()), std::vector<WPARAM>({1407, 1408}));
  }
  {
    suWsOnDevice d;
    ASSERT_TRUE(d.open());
    ASSERT_EQ(3, d.fake.play(3));
    suJobWindow w;
    suJobLog log;
    suJobTarget target(&log);
    suJobWork work(&log, false);
    ASSERT_TRUE(d.ws.startSoundCreation(&w.win, &target, &work));
    ASSERT_EQ(2, d.fake.play(2));
    pump(&d.ws.soundJob);
    ASSERT_EQ(1, d.fake.play(1));
    EXPECT_EQ(d.ws.soundJob.stage, 0);
    EXPECT_EQ(ids(pump(&d.ws.soundJob)), std::vector<WPARAM>({1407, 1408}));
    EXPECT_EQ(log.names(), names({"busy", "work", "free"}));
  }
}

// Without a target or without work the job finishes at once: 1408 (with
// whatever work was given) reaches the window, nothing is busied and the
// job stays idle. The workstation's operation refuses such a request
// before the job sees it.
TEST(suSoundJob, AJobThatCannotRunFinishesAtOnce) {
  struct Case {
    bool hasTarget;
    bool hasWork;
  } cases[] = {{false, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hasTarget) + std::to_string(c.hasWork));
    suIdleWs r;
    suJobWindow w;
    suJobLog log;
    suJobTarget target(&log);
    suJobWork work(&log);
    suSoundTarget* t = c.hasTarget ? &target : nullptr;
    suSoundWork* k = c.hasWork ? &work : nullptr;
    {
      qoTraceCapture trace;
      EXPECT_FALSE(r.ws.startSoundCreation(&w.win, t, k));
      const std::vector<std::string> lines = trace.messages();
      EXPECT_EQ(std::count(lines.begin(), lines.end(), "E:suWs:41"), 1);
    }
    EXPECT_TRUE(pump().empty());
    EXPECT_TRUE(r.ws.soundJob.start(&w.win, t, k));
    EXPECT_EQ(r.ws.soundJob.stage, 0);
    std::vector<suJobWindow::Note> notes = pump();
    ASSERT_EQ(ids(notes), std::vector<WPARAM>({1408}));
    EXPECT_EQ(notes[0].value, (LPARAM)k);
    // A target without work is still released.
    EXPECT_EQ(log.names(), c.hasTarget ? names({"free"}) : names());
    ASSERT_TRUE(r.ws.postPing(nullptr));
    EXPECT_EQ(log.names().size(), c.hasTarget ? 1u : 0u);
  }
}

// A second start while a job runs (waiting, at work, or handed over) is
// refused and leaves the first job as it was; once idle a new one starts.
TEST(suSoundJob, ASecondStartIsRefusedUntilTheJobEnds) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  suJobWindow w;
  suJobLog log;
  suJobTarget target(&log), second(&log);
  suJobWork work(&log), secondWork(&log);
  ASSERT_TRUE(d.ws.startSoundCreation(&w.win, &target, &work));
  for (int block = 0; block < 2; ++block) {
    EXPECT_FALSE(d.ws.startSoundCreation(&w.win, &second, &secondWork));
    EXPECT_FALSE(d.ws.soundJob.start(&w.win, nullptr, nullptr));  // not even a finish
    EXPECT_EQ(d.ws.soundJob.target, &target);
    EXPECT_EQ(d.ws.soundJob.work, &work);
    ASSERT_EQ(1, d.fake.play(1));
  }
  EXPECT_TRUE(d.ws.soundJob.working());
  EXPECT_FALSE(d.ws.startSoundCreation(&w.win, &second, &secondWork));
  pump(&d.ws.soundJob);
  ASSERT_EQ(1, d.fake.play(1));
  EXPECT_EQ(ids(pump(&d.ws.soundJob)), std::vector<WPARAM>({1407, 1408}));

  ASSERT_TRUE(d.ws.startSoundCreation(&w.win, &second, &secondWork));
  EXPECT_EQ(d.ws.soundJob.target, &second);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(1, d.fake.play(1));
  pump(&d.ws.soundJob);
  ASSERT_EQ(1, d.fake.play(1));
  std::vector<suJobWindow::Note> notes = pump(&d.ws.soundJob);
  ASSERT_EQ(ids(notes), std::vector<WPARAM>({1407, 1408, 1407, 1408}));
  EXPECT_EQ(notes[3].value, (LPARAM)&secondWork);
}

// The job keeps no window, target or work after clear; without a window
// it runs all the same and posts nothing; workStage without work fails.
TEST(suSoundJob, ClearAndAJobWithoutWindow) {
  suIdleWs r;
  suJobLog log;
  suJobTarget target(&log);
  suJobWork work(&log);
  ASSERT_TRUE(r.ws.startSoundCreation(nullptr, &target, &work));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.ws.postPing(nullptr));
  EXPECT_EQ(log.names(), names({"busy", "work", "free"}));
  EXPECT_TRUE(work.progressOpen);  // the progress window stands alone
  EXPECT_TRUE(r.ws.soundJob.clear());
  EXPECT_EQ(r.ws.soundJob.window, nullptr);
  EXPECT_EQ(r.ws.soundJob.target, nullptr);
  EXPECT_EQ(r.ws.soundJob.work, nullptr);
  EXPECT_EQ(r.ws.soundJob.stage, 0);
  EXPECT_FALSE(r.ws.soundJob.workStage());
  EXPECT_EQ(log.names().size(), 3u);
}

// A target that sees whether it was forgotten while a step on the
// device's thread used it (the reset reads its instrument there): it says
// so, yields a while, then checks it is still the job's. Its release
// comes on the interface thread (this test's).
struct suJobWatchedTarget : suSoundTarget {
  bool setBusy(bool busy) override {
    if (!busy) {
      if (GetCurrentThreadId() != interfaceThread) releasedElsewhere.fetch_add(1);
      released.fetch_add(1);
    }
    return true;
  }
  const suInstFile* instrument() const override {
    inside.store(true);
    const bool before = alive.load();
    for (int i = 0; i < 2000; ++i) std::this_thread::yield();
    if (!before || !alive.load()) usedWhileForgotten.fetch_add(1);
    inside.store(false);
    return nullptr;
  }
  DWORD interfaceThread = GetCurrentThreadId();
  std::atomic<bool> alive{false};
  mutable std::atomic<bool> inside{false};
  mutable std::atomic<int> usedWhileForgotten{0};
  std::atomic<int> released{0};
  std::atomic<int> releasedElsewhere{0};
};

// A pane that goes clears the job while the device's thread is inside the
// reset step: the clear waits for the step, so no step touches the target
// after the clear returned; and the device's steps never release it.
TEST(suSoundJob, AClearWaitsForAStepOnAnotherThread) {
  suJobLog log;
  suJobWatchedTarget target;
  suJobWork work(&log);
  suSoundJob job;
  suWs ws;
  std::atomic<bool> stop{false};
  std::thread device([&] {
    while (!stop.load()) {
      job.step(&ws);
      std::this_thread::yield();
    }
  });
  int overlapped = 0, finished = 0;
  for (int round = 0; round < 20; ++round) {
    target.alive.store(true);
    const int released = target.released.load();
    if (!job.start(nullptr, &target, &work)) {
      ADD_FAILURE() << round;
      break;
    }
    // Caught inside the reset, or the job run to its end here.
    for (int i = 0; i < 100000 && !target.inside.load() && target.released.load() == released; ++i) {
      pump(&job);
      std::this_thread::yield();
    }
    if (target.inside.load()) ++overlapped;
    else if (target.released.load() != released) ++finished;
    job.clear();
    target.alive.store(false);
    pump(&job);
  }
  stop.store(true);
  device.join();
  EXPECT_GT(overlapped, 5);
  EXPECT_EQ(0, target.usedWhileForgotten.load());
  EXPECT_EQ(0, target.releasedElsewhere.load());
  EXPECT_FALSE(job.working());
  EXPECT_EQ(20, overlapped + finished);
}

}  // namespace
