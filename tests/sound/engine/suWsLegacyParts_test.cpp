#include <gtest/gtest.h>

#include "../fx/suTestFx.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace suWsLegacyPartsTest {

// Rendering: what the workstation is handed to destroy waits for the
// next drain.
struct Started : suWsBlocks {
  Started() : suWsBlocks(32000.0, 64) { block(); }
  suFx* delay(const char* name) {
    suFx* unit = createEffect(ws.fxCatalog.findByLongName(qoStr("Delay")), 1, false, true);
    if (unit) unit->descriptor.name = name;
    return unit;
  }
};

// Every position of the target takes a copy of the source's unit there
// (none where the source has none or is shorter); the units it held die
// only with the next drain, as a block may still use them.
TEST(suWsLegacyParts, CopyEffectsPutsCopiesAndRetiresWhatWasThere) {
  Started s;
  suFxSet source;
  source.resize(4);
  source.set(1, s.delay("one"));
  source.set(3, s.delay("three"));
  suFxSet target;
  target.resize(13);
  bool firstDead = false, lastDead = false;
  suTestFx* first = new suTestFx(1);
  first->destroyedFlag = &firstDead;
  suTestFx* last = new suTestFx(1);
  last->destroyedFlag = &lastDead;
  target.set(1, first);
  target.set(12, last);
  ASSERT_TRUE(s.ws.copyEffects(target, source));
  const char* expected[13] = {nullptr, "one", nullptr, "three"};
  for (int i = 1; i < 13; ++i) {
    const suFx* unit = target.get(i);
    if (!expected[i]) {
      EXPECT_EQ(unit, nullptr) << i;
      continue;
    }
    ASSERT_NE(unit, nullptr) << i;
    EXPECT_NE(unit, source.get(i)) << i;
    EXPECT_STREQ(unit->descriptor.name.text(), expected[i]) << i;
    EXPECT_EQ(unit->workstation, &s.ws) << i;
    EXPECT_EQ(unit->sampleRate, 32000.0) << i;
  }
  EXPECT_FALSE(firstDead);
  EXPECT_FALSE(lastDead);
  s.ws.drainCommands();
  EXPECT_TRUE(firstDead);
  EXPECT_TRUE(lastDead);
}

// Preparing a part empties every insert position, 1 to the last; the
// units leave through the queue.
TEST(suWsLegacyParts, PreparePartEmptiesEveryInsertThroughTheQueue) {
  Started s;
  suVqsInst part;
  bool dead[13] = {};
  for (int i : {1, 6, 12}) {
    suTestFx* unit = new suTestFx(1);
    unit->destroyedFlag = &dead[i];
    part.channel.effects.set(i, unit);
  }
  ASSERT_TRUE(s.ws.preparePart(part));
  for (int i = 1; i < part.channel.effects.count(); ++i) EXPECT_EQ(part.channel.effects.get(i), nullptr) << i;
  EXPECT_FALSE(dead[1] || dead[6] || dead[12]);
  s.ws.drainCommands();
  EXPECT_TRUE(dead[1] && dead[6] && dead[12]);
}

}  // namespace suWsLegacyPartsTest
