// A variation taken out of an instrument is handed to the workstation's
// queue: the player it may sound through lets go of its notes first, then
// the variation is destroyed, both inside the next drain.
#include <gtest/gtest.h>

#include "../../base/core/qoTestClock.h"
#include "../../base/core/qoTraceCapture.h"
#include "suInstContent.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

class suWsWatchedContent : public suInstContent {
public:
  explicit suWsWatchedContent(bool* flag) : gone(flag) {}
  ~suWsWatchedContent() override { *gone = true; }
  bool* gone;
};

struct suWsReleaseRig {
  suWsReleaseRig() : clock(200000) {
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
  }
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, 64, 7, position);
    position += 64;
  }
  qoTestClock clock;
  suWs ws;
  int position = 0;
};

TEST(suWsReleaseVariation, TheNextDrainSilencesThePlayerThenDestroysTheVariation) {
  suWsReleaseRig r;
  r.block();  // output runs: commands wait for the next block
  suVqsInst player;
  bool gone = false;
  ASSERT_TRUE(player.playNote(60, 100));
  ASSERT_EQ(player.noteQueue().count(), 1);
  ASSERT_TRUE(r.ws.releaseVariation(&player, new suWsWatchedContent(&gone)));
  EXPECT_FALSE(gone);
  EXPECT_EQ(player.noteQueue().count(), 1);
  r.block();
  EXPECT_TRUE(gone);
  EXPECT_EQ(player.noteQueue().count(), 0);
}

TEST(suWsReleaseVariation, WhileOutputIsIdleItRunsAtOnce) {
  suWsReleaseRig r;
  suVqsInst player;
  bool gone = false;
  ASSERT_TRUE(r.ws.releaseVariation(&player, new suWsWatchedContent(&gone)));
  EXPECT_TRUE(gone);
}

TEST(suWsReleaseVariation, NothingIsTakenWithoutPlayerOrVariation) {
  suWsReleaseRig r;
  suVqsInst player;
  bool gone = false;
  suWsWatchedContent variation(&gone);
  qoTraceCapture log;
  EXPECT_FALSE(r.ws.releaseVariation(nullptr, &variation));
  EXPECT_FALSE(r.ws.releaseVariation(&player, nullptr));
  EXPECT_FALSE(gone);
  EXPECT_EQ(log.messages().size(), 2u);
  EXPECT_EQ(r.ws.commands.count(), 0);
}

}  // namespace
