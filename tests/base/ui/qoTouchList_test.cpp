/*
 * Exercises a touch list against a real popup window and a fake touch service that logs its calls.
 * The first tests tie the window to whatever service is installed at that moment, which is shared
 * state each test has to put back. The next group feeds hand-made touch records to update and
 * reads back the event's kind, client position and flags. The last group covers the contacts,
 * which the list owns and deletes, using events that count their own deletion.
 */
#include "qoTouchList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "qoCtrl.h"
#include "qoTouchService.h"
#include "qoWin.h"

namespace {

// A touch service that records the handles it is given and answers as told.
class FakeTouchService : public qoTouchService {
public:
  // Only registerWindow answers with this. The call is recorded before the answer, so a refused
  // registration still shows up in calls.
  bool accept = true;
  std::vector<std::string> calls;

  bool registerWindow(HWND hwnd, ULONG flags) override {
    calls.push_back("register " + std::to_string((uintptr_t)hwnd) + " " + std::to_string(flags));
    return accept;
  }
  bool unregisterWindow(HWND hwnd) override {
    calls.push_back("unregister " + std::to_string((uintptr_t)hwnd));
    return true;
  }
};

// Installs a service for one test and puts the previous one back.
class InstalledService {
public:
  explicit InstalledService(qoTouchService* service) {
    // Installing does not delete the service it replaces, so a service that is a fixture member
    // can be swapped in and out. close() is no substitute here, because it deletes the installed
    // one.
    previous = qoTouchService::install(service);
  }
  ~InstalledService() { qoTouchService::install(previous); }

private:
  qoTouchService* previous;
};

// An event record that counts its deletions.
class CountedEvent : public qoCtrlEvent {
public:
  CountedEvent(int id, int* deleted) : deleted(deleted) { pointerId = id; }
  // The counter is reached through a pointer, so it has to outlive the event. The tests declare it
  // before the list whose destructor may still delete events.
  ~CountedEvent() override { ++*deleted; }
  int* deleted;
};

// A borderless popup whose client area starts at screen (100, 50).
class TouchWindow : public ::testing::Test {
protected:
  void SetUp() override {
    // WS_POPUP without a border or caption makes the client area start at the window's own corner,
    // so client position is screen position minus (100, 50).
    win.hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 100, 50, 300, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(win.hwnd, nullptr);
  }
  void TearDown() override {
    DestroyWindow(win.hwnd);
    win.hwnd = nullptr;
  }

  std::string handle() const { return std::to_string((uintptr_t)win.hwnd); }

  qoWin win;
  FakeTouchService service;
};

// Builds a touch record as Windows delivers it: x and y are in hundredths of a screen pixel, so
// 15000 means pixel 150.
TOUCHINPUT record(DWORD id, DWORD flags, LONG x, LONG y) {
  TOUCHINPUT input = {};
  input.dwID = id;
  input.dwFlags = flags;
  input.x = x;
  input.y = y;
  return input;
}

}  // namespace

// ---- registration

TEST_F(TouchWindow, WithoutATouchServiceTheWindowStaysMouseOnly) {
  // The test only means something while no service is installed, so it relies on the other tests
  // having restored the empty state.
  ASSERT_EQ(qoTouchService::instance(), nullptr);
  qoTouchList touch;
  EXPECT_FALSE(touch.registerWindow(&win));
  EXPECT_EQ(touch.registeredWindow(), nullptr);
  // With nothing registered, unregister succeeds without needing a service.
  EXPECT_TRUE(touch.unregister());
}

TEST_F(TouchWindow, RegistersAndUnregistersThroughTheService) {
  InstalledService installed(&service);
  qoTouchList touch;
  EXPECT_TRUE(touch.registerWindow(&win));
  EXPECT_EQ(touch.registeredWindow(), &win);
  EXPECT_TRUE(touch.unregister());
  EXPECT_EQ(touch.registeredWindow(), nullptr);
  EXPECT_TRUE(touch.unregister());  // nothing registered any more
  // Exactly two calls are expected: the second unregister above must not reach the service again.
  // The trailing 0 is the flags value passed on registration.
  EXPECT_EQ(service.calls, std::vector<std::string>({"register " + handle() + " 0",
                                                     "unregister " + handle()}));
}

TEST_F(TouchWindow, ARefusedRegistrationKeepsNoWindow) {
  InstalledService installed(&service);
  service.accept = false;
  qoTouchList touch;
  EXPECT_FALSE(touch.registerWindow(&win));
  EXPECT_EQ(touch.registeredWindow(), nullptr);
}

TEST_F(TouchWindow, UnregisterFailsWhenTheServiceIsGone) {
  // Declared outside the block so that the list outlives the installed service. The failed
  // unregister then leaves the window recorded, unlike a successful one, which resets it to null.
  qoTouchList touch;
  {
    InstalledService installed(&service);
    ASSERT_TRUE(touch.registerWindow(&win));
  }
  EXPECT_FALSE(touch.unregister());
  EXPECT_EQ(touch.registeredWindow(), &win);
}

TEST(qoTouchService, InstallAnswersThePreviousServiceAndCloseDeletesIt) {
  // Allocated with new because close() deletes the installed service; a local object must not be
  // passed through here.
  qoTouchService* first = new qoTouchService();
  EXPECT_EQ(qoTouchService::install(first), nullptr);
  EXPECT_EQ(qoTouchService::instance(), first);
  EXPECT_TRUE(qoTouchService::close());
  EXPECT_EQ(qoTouchService::instance(), nullptr);
  EXPECT_TRUE(qoTouchService::close());  // nothing installed
}

TEST(qoTouchService, AFreshServiceHasNoRecords) {
  qoTouchService service;
  EXPECT_EQ(service.input(0), nullptr);
  EXPECT_EQ(service.input(-1), nullptr);
  EXPECT_EQ(service.readInputs(0, 0), 0);  // a message without records
}

// ---- turning touch records into events

struct FlagCase {
  DWORD flags;
  bool accepted;
  // The kind expected after update: 1 for down, 2 for up, 3 for move, and 0 when the record is
  // refused.
  int kind;
};

// Lets GoogleTest print the flags of a failing case in hex instead of its raw bytes. The stream is
// set back to decimal for whatever is printed next.
std::ostream& operator<<(std::ostream& out, const FlagCase& c) {
  return out << "flags 0x" << std::hex << c.flags << std::dec;
}

class TouchFlags : public TouchWindow, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(TouchFlags, KindComesFromTheFlags) {
  const FlagCase& c = GetParam();
  InstalledService installed(&service);
  qoTouchList touch;
  ASSERT_TRUE(touch.registerWindow(&win));
  qoCtrlEvent event;
  // Preset to a nonzero kind so that the refused cases prove update writes 0 rather than leaving
  // the field alone.
  event.kind = 3;
  TOUCHINPUT input = record(1, c.flags, 15000, 10000);
  EXPECT_EQ(touch.update(&event, &input), c.accepted);
  EXPECT_EQ(event.kind, c.kind);
}

// Down and up each win over a move flag in the same record. Primary and in-range alone carry no
// action, so such records are refused.
INSTANTIATE_TEST_SUITE_P(
    qoTouchList, TouchFlags,
    ::testing::Values(FlagCase{TOUCHEVENTF_DOWN, true, 1}, FlagCase{TOUCHEVENTF_UP, true, 2},
                      FlagCase{TOUCHEVENTF_MOVE, true, 3},
                      FlagCase{TOUCHEVENTF_DOWN | TOUCHEVENTF_MOVE, true, 1},
                      FlagCase{TOUCHEVENTF_UP | TOUCHEVENTF_MOVE, true, 2},
                      FlagCase{TOUCHEVENTF_MOVE | TOUCHEVENTF_PRIMARY, true, 3},
                      FlagCase{0, false, 0}, FlagCase{TOUCHEVENTF_INRANGE, false, 0},
                      FlagCase{TOUCHEVENTF_PRIMARY, false, 0}));

TEST_F(TouchWindow, UpdateWithoutARegisteredWindowIsRefused) {
  qoTouchList touch;
  qoCtrlEvent event;
  event.kind = 3;
  event.x = 9;
  TOUCHINPUT input = record(1, TOUCHEVENTF_DOWN, 15000, 10000);
  EXPECT_FALSE(touch.update(&event, &input));
  // A refusal still resets the kind, while the position keeps its old value.
  EXPECT_EQ(event.kind, 0);
  EXPECT_EQ(event.x, 9);
}

TEST_F(TouchWindow, UpdateFillsTheEventInClientPixels) {
  InstalledService installed(&service);
  qoTouchList touch;
  ASSERT_TRUE(touch.registerWindow(&win));
  qoCtrlEvent event;
  // Button and double click start out set so that the checks below show update clearing them.
  event.button = 1;
  event.doubleClick = true;
  const int shift = qoCtrlEvent::kShift;
  event.modifiers = shift;
  // 150.99 and 75.5 screen pixels, truncated, then moved to the client.
  TOUCHINPUT input = record(42, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY, 15099, 7550);
  // x: 15099 / 100 gives 150, minus 100 is 50. y: 7550 / 100 gives 75, minus 50 is 25.
  ASSERT_TRUE(touch.update(&event, &input));
  EXPECT_EQ(event.pointerId, 42);
  EXPECT_EQ(event.kind, 1);
  EXPECT_EQ(event.x, 50);
  EXPECT_EQ(event.y, 25);
  EXPECT_TRUE(event.primary);
  EXPECT_EQ(event.button, 0);
  EXPECT_FALSE(event.doubleClick);
  EXPECT_EQ(event.window, &win);
  EXPECT_EQ(event.modifiers, shift);  // not the touch record's business

  // Left of the screen: -1.5 pixels truncate toward zero to -1.
  input = record(42, TOUCHEVENTF_MOVE, -150, 5000);
  ASSERT_TRUE(touch.update(&event, &input));
  // Truncation comes before the shift to the client: -1 - 100 = -101. Rounding down would give
  // -102.
  EXPECT_EQ(event.x, -101);
  EXPECT_EQ(event.y, 0);
  EXPECT_FALSE(event.primary);
}

// ---- contacts

TEST(qoTouchList, FindsContactsByPointerId) {
  int deleted = 0;
  qoTouchList touch;
  CountedEvent* a = new CountedEvent(3, &deleted);
  CountedEvent* b = new CountedEvent(8, &deleted);
  CountedEvent* c = new CountedEvent(8, &deleted);
  EXPECT_TRUE(touch.add(a));
  EXPECT_TRUE(touch.add(b));
  EXPECT_TRUE(touch.add(c));
  EXPECT_FALSE(touch.add(nullptr));
  EXPECT_EQ(touch.count(), 3);
  EXPECT_EQ(touch.find(3), a);
  EXPECT_EQ(touch.find(8), b);  // the first one
  EXPECT_EQ(touch.find(4), nullptr);
  EXPECT_TRUE(touch.clearContacts());
  EXPECT_EQ(touch.count(), 0);
  EXPECT_EQ(deleted, 3);
}

TEST(qoTouchList, RemoveDeletesAListedContactOnce) {
  int deleted = 0;
  qoTouchList touch;
  CountedEvent* twice = new CountedEvent(1, &deleted);
  CountedEvent* other = new CountedEvent(2, &deleted);
  touch.add(twice);
  touch.add(other);
  touch.add(twice);
  // The record is listed twice, yet one call drops both entries and deletes it once: the count
  // goes from 3 to 1. An entry left behind would point to a deleted event, which the list would
  // delete again on destruction.
  EXPECT_FALSE(touch.remove(twice));  // its answer is always 0
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(touch.count(), 1);
  EXPECT_EQ(touch.find(1), nullptr);
  EXPECT_EQ(touch.find(2), other);

  // A record the list does not hold (a window's mouse record) survives.
  CountedEvent mouse(qoCtrlEvent::kMousePointer, &deleted);
  // This record lives on the stack, so deleting it here would be an error; remove must look it up
  // in the list first.
  touch.remove(&mouse);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(touch.count(), 1);
}

TEST(qoTouchList, DestructionDeletesTheContacts) {
  int deleted = 0;
  {
    qoTouchList touch;
    touch.add(new CountedEvent(1, &deleted));
    touch.add(new CountedEvent(2, &deleted));
  }
  EXPECT_EQ(deleted, 2);
}
