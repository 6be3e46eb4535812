/*
 * Builds commands directly on the stack and calls run(nullptr), so no queue or workstation takes
 * part. A suRecordingObject logs each call as "name:a,b,c", with 0 for arguments not given, and
 * the tests compare that log with the expected order. Tests that notify use the fixture's
 * message-only window and read its queue through commands(). The remaining tests need no window
 * and check stored values and the kinds that hand over an object.
 */
#include "suCommandObject.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "suCommandTestObjects.h"

namespace {

// Every notification must be posted: nothing reaches the window while the
// command runs.
class suCommandWindow : public suCommandWindowTest {
protected:
  // The check for sent messages has to come first: posted() dispatches the queue into the same
  // procedure, which fills the handled list, and then clears that list. Reading also empties the
  // queue, so each loop pass starts from nothing.
  std::vector<WPARAM> commands() {
    EXPECT_TRUE(nothingSent());
    return posted();
  }
};

}  // namespace

// Kinds 2, 3 and 4: what the object is told, in order, and one WM_COMMAND
// 1005 to the posting window.
TEST_F(suCommandWindow, setValueKindsCallTheirMemberAndNotifyOnce) {
  struct {
    int kind;
    std::vector<std::string> calls;
  } cases[] = {
      {suCommand::kindSetValue, {"setValue:42,0,0"}},
      {suCommand::kindSetMember, {"setMember:42,0,0", "refresh:0,0,0"}},
      {suCommand::kindSetSecondMember, {"setSecondMember:42,0,0", "refresh:0,0,0"}},
  };
  for (auto& c : cases) {
    suRecordingObject object;
    suCommandSetValue command(c.kind, hwnd, &object, 42);
    EXPECT_EQ(c.kind, command.kind);
    EXPECT_EQ(&object, command.target);
    EXPECT_TRUE(command.run(nullptr)) << c.kind;
    EXPECT_EQ(c.calls, object.calls) << c.kind;
    EXPECT_EQ(std::vector<WPARAM>{1005}, commands()) << c.kind;
  }
}

// The window is alive here, so the silence comes from the null object and not from a missing
// handle.
TEST_F(suCommandWindow, setValueWithoutObjectIsFalseAndSilent) {
  for (int kind : {suCommand::kindSetValue, suCommand::kindSetMember, suCommand::kindSetSecondMember}) {
    suCommandSetValue command(kind, hwnd, nullptr, 1);
    EXPECT_FALSE(command.run(nullptr)) << kind;
  }
  EXPECT_TRUE(commands().empty());
}

// A window closed before the drain ran: the change still happens, nothing
// is posted to a dead handle.
TEST_F(suCommandWindow, closedWindowIsNotNotified) {
  suRecordingObject object;
  suCommandSetValue command(suCommand::kindSetValue, hwnd, &object, 7);
  DestroyWindow(hwnd);
  // The dead handle is kept for the direct notifyWindow calls, while the member is nulled so that
  // TearDown does not destroy the window a second time.
  HWND gone = hwnd;
  hwnd = nullptr;
  EXPECT_TRUE(command.run(nullptr));
  EXPECT_EQ(1u, object.calls.size());
  EXPECT_FALSE(suCommand::notifyWindow(gone, 1005));
  EXPECT_FALSE(suCommand::notifyWindow(nullptr, 1005));
}

TEST_F(suCommandWindow, setAndApplyTakesOrResetsThenReappliesAndPassesTheFlag) {
  // Value 0 selects resetSettings in place of takeValue, and applyStored follows in both cases.
  // Without a window the calls stay the same but 77 is not posted: {9, false} expects two calls
  // and an empty list.
  struct {
    intptr_t value;
    bool window;
    std::vector<std::string> calls;
    std::vector<WPARAM> posted;
  } cases[] = {
      {9, true, {"takeValue:9,0,0", "applyStored:0,0,0"}, {77}},
      {0, true, {"resetSettings:0,0,0", "applyStored:0,0,0"}, {77}},
      {9, false, {"takeValue:9,0,0", "applyStored:0,0,0"}, {}},
  };
  for (auto& c : cases) {
    suRecordingObject object;
    suCommandSetAndApply command(&object, c.value, c.window ? hwnd : nullptr, 77);
    EXPECT_EQ(suCommand::kindSetAndApply, command.kind);
    EXPECT_TRUE(command.run(nullptr));
    EXPECT_EQ(c.calls, object.calls) << c.value;
    EXPECT_EQ(c.posted, commands()) << c.value;
  }
  suCommandSetAndApply none(nullptr, 1, hwnd, 77);
  EXPECT_FALSE(none.run(nullptr));
  EXPECT_TRUE(commands().empty());
}

TEST(suCommand, set2CallsTheObject) {
  suRecordingObject object;
  suCommandSet2 set2(&object, -5, 6);
  EXPECT_EQ(suCommand::kindSet2, set2.kind);
  EXPECT_TRUE(set2.run(nullptr));
  // The trailing 0 is the default third argument of note(), not something the command passes.
  EXPECT_EQ(std::vector<std::string>{"set2:-5,6,0"}, object.calls);
  EXPECT_FALSE(suCommandSet2(nullptr, 1, 2).run(nullptr));
}

// The kinds the drain executes itself: run leaves the object alone and
// the accessors give the drain what it needs.
TEST(suCommand, drainKindsCarryTheirValuesAndRunNothing) {
  suRecordingObject object;
  suCommandRelease release(&object);
  suCommandSelect select(&object, 3, true);
  suCommandCallFixed fixed(&object);
  EXPECT_EQ(suCommand::kindRelease, release.kind);
  EXPECT_EQ(suCommand::kindSelect, select.kind);
  EXPECT_EQ(suCommand::kindCallFixed, fixed.kind);
  EXPECT_TRUE(release.run(nullptr));
  EXPECT_TRUE(select.run(nullptr));
  EXPECT_TRUE(fixed.run(nullptr));
  // Had run called release or callFixed, the log would hold "release:0,0,0" or a "callFixed"
  // entry.
  EXPECT_TRUE(object.calls.empty());
  EXPECT_EQ(&object, release.object());
  EXPECT_EQ(&object, select.object());
  EXPECT_EQ(3, select.index());
  EXPECT_TRUE(select.closeSelected());
  EXPECT_EQ(1, suCommandCallFixed::argument);
  EXPECT_EQ(&object, fixed.object());
  suCommandPing ping(&object);
  EXPECT_EQ(suCommand::kindPing, ping.kind);
  EXPECT_TRUE(ping.run(nullptr));
}

TEST(suCommand, handsOverObjectForTheDestroyAndRecordedKindsOnly) {
  // Kinds 0 to 26 are each compared with this list, so 13 must answer true and 12 false. A kind
  // that starts or stops handing over its object has to be changed here too.
  const int holding[] = {5, 13, 14, 15, 16, 23, 24};
  for (int kind = 0; kind <= 26; ++kind) {
    suCommand command(kind);
    bool expected = std::find(std::begin(holding), std::end(holding), kind) != std::end(holding);
    EXPECT_EQ(expected, command.handsOverObject()) << kind;
  }
}
