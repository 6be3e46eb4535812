/*
 * Checks the commands that carry a tap listener and the one that removes a listener and then
 * destroys the object containing it. A death counter and the hub's indexOf show the outcome: -1
 * once the listener is out, and one more death per meter. The removal is tried both by running the
 * command directly on a workstation and by posting through one.
 */
#include "suCommandTap.h"

#include <gtest/gtest.h>

#include <memory>

#include "suAudioTap.h"
#include "suTapListener.h"
#include "suWs.h"

namespace {

struct suQuietListener : suTapListener {
  bool onRawInput(const void*, int, double, int) override { return true; }
  bool onRawOutput(const void*, int, double, int) override { return true; }
  bool onMonoInput(const double*, int) override { return true; }
  bool onMonoOutput(const double*, int) override { return true; }
};

// A meter window: its listener is a member, the window goes with it.
struct suMeterLike {
  // The counter belongs to the test and outlives the meter, so it can still be read after the
  // meter is gone.
  explicit suMeterLike(int* deaths) : died(deaths) {}
  ~suMeterLike() { ++*died; }
  suQuietListener listener;
  int* died;
};

}  // namespace

TEST(suCommandTap, carriesTheListenerForTheDrain) {
  suQuietListener listener;
  suCommandTap add(suCommand::kindAddTap, &listener), remove(suCommand::kindRemoveTap, &listener);
  EXPECT_EQ(suCommand::kindAddTap, add.kind);
  EXPECT_EQ(suCommand::kindRemoveTap, remove.kind);
  EXPECT_EQ(&listener, add.listener());
  EXPECT_EQ(&listener, remove.listener());
  // The listener is a local of this test, so the command may only borrow it.
  EXPECT_FALSE(add.handsOverObject());
}

// The listener leaves the workstation's hub before its object dies.
TEST(suCommandRemoveTapAndDestroy, listenerLeavesTheHubThenTheObjectDies) {
  int deaths = 0;
  suWs ws;
  suMeterLike* meter = new suMeterLike(&deaths);
  ASSERT_TRUE(ws.tap.addListener(&meter->listener));
  ASSERT_GE(ws.tap.indexOf(&meter->listener), 0);
  // Taken while the meter lives, since meter->listener can't be reached once run has destroyed it.
  suQuietListener* listener = &meter->listener;
  std::unique_ptr<suCommandRemoveTapAndDestroy> command(suCommandRemoveTapAndDestroy::make(meter, listener));
  ASSERT_TRUE(command);
  EXPECT_EQ(suCommand::kindRemoveTapAndDestroy, command->kind);
  EXPECT_TRUE(command->handsOverObject());
  EXPECT_TRUE(command->run(&ws));
  EXPECT_EQ(-1, ws.tap.indexOf(listener));
  EXPECT_EQ(1, deaths);
  // Deleting a command that has already run must leave the count at 1.
  command.reset();
  EXPECT_EQ(1, deaths);
  // The type is spelled out because nullptr gives the template nothing to deduce from.
  EXPECT_EQ(nullptr, suCommandRemoveTapAndDestroy::make<suMeterLike>(nullptr, nullptr));
}

// Through the workstation with output idle: the posting has run when it
// returns, and a command never run still destroys its object.
TEST(suCommandRemoveTapAndDestroy, runsThroughTheWorkstationAndNeverLosesTheObject) {
  int deaths = 0;
  suWs ws;
  ws.startUp(0);
  suMeterLike* meter = new suMeterLike(&deaths);
  ASSERT_TRUE(ws.postAddTap(&meter->listener));
  // Being in the hub first is what gives the later -1 its meaning.
  ASSERT_GE(ws.tap.indexOf(&meter->listener), 0);
  suQuietListener* listener = &meter->listener;
  ASSERT_TRUE(ws.postRemoveTapAndDestroy(meter, listener));
  EXPECT_EQ(-1, ws.tap.indexOf(listener));
  EXPECT_EQ(1, deaths);
  // Deleted without running and with no listener, the command still takes its meter along, raising
  // the count from 1 to 2.
  delete suCommandRemoveTapAndDestroy::make(new suMeterLike(&deaths), nullptr);
  EXPECT_EQ(2, deaths);
}
