#include <gtest/gtest.h>

#include "../fx/suTestFx.h"
#include "suFxWsLink.h"
#include "suWs.h"
#include "suWsTestKit.h"

// A workstation installs the units' way up: attach gives a unit its output
// format and the workstation; retire deletes it in the drain after the
// next block, not before.
TEST(suWsFxLink, UnitsAttachAndRetireThroughTheRealWorkstation) {
  qoTestClock clock(300000);
  suWs ws;
  ws.startUp(0);
  ws.setOutputFormat(48000.0, 16, 32);
  int position = 0;
  auto block = [&] {
    qoTestClock::advance(1);
    ws.render(nullptr, 32, 7, position);
    position += 32;
  };
  block();
  ASSERT_NE(nullptr, suFxWsLink::installed());

  bool dead = false;
  suTestFx* unit = new suTestFx(2);
  unit->destroyedFlag = &dead;
  EXPECT_TRUE(attachEffect(&ws, unit));
  EXPECT_EQ(&ws, unit->workstation);
  EXPECT_EQ(48000.0, unit->sampleRate);
  EXPECT_EQ(32, unit->blockFrames);
  EXPECT_NE(nullptr, unit->inputs);
  EXPECT_FALSE(attachEffect(nullptr, unit));
  EXPECT_FALSE(attachEffect(&ws, nullptr));

  EXPECT_FALSE(retireEffect(nullptr, unit));
  EXPECT_FALSE(retireEffect(&ws, nullptr));
  EXPECT_TRUE(retireEffect(&ws, unit));
  EXPECT_FALSE(dead);
  block();
  EXPECT_TRUE(dead);
}
