#include "suCommandWs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// The command keeps its own copy of the values the blocks read: the state
// it was made from may go at once.
TEST(suCommandLoadState, keepsItsOwnCopyOfTheValues) {
  std::unique_ptr<suWsState> state(new suWsState);
  state->render.hasFilter = true;
  state->render.lowPassOn = true;
  state->render.lowPassHz = 900.0;
  state->render.hasVolumes = true;
  state->render.masterVolume = -0.5;
  suCommandLoadState command(state->render);
  state.reset();
  EXPECT_EQ(suCommand::kindLoadState, command.kind);
  EXPECT_TRUE(command.part().hasFilter);
  EXPECT_TRUE(command.part().lowPassOn);
  EXPECT_EQ(900.0, command.part().lowPassHz);
  EXPECT_TRUE(command.part().hasVolumes);
  EXPECT_EQ(-0.5, command.part().masterVolume);
  EXPECT_FALSE(command.handsOverObject());
}

TEST(suCommandCloseInstrument, carriesTheInstrumentForTheDrain) {
  suInstFile* instrument = reinterpret_cast<suInstFile*>(0x1000);
  suCommandCloseInstrument command(instrument);
  EXPECT_EQ(suCommand::kindCloseInstrument, command.kind);
  EXPECT_EQ(instrument, command.instrument());
  EXPECT_TRUE(command.handsOverObject());
}
