#include "qocPartSoundMidi.h"

#include <gtest/gtest.h>

#include "qocPartSoundSu.h"
#include "suRack.h"
#include "suRackModuleSlot.h"

TEST(qocPartSoundMidi, BindsOnlyToAModuleOfTheRack) {
  qocPartSoundMidi setting;
  setting.moduleRef.name = "MS-GS";
  EXPECT_FALSE(setting.activate());  // no rack
  ASSERT_TRUE(suRack::createGlobal());
  EXPECT_FALSE(setting.activate());
  suRack::instance()->addModule(new suRackModuleSlot(1, "MS-GS"));
  EXPECT_TRUE(setting.activate());
  EXPECT_TRUE(setting.isReady());
  EXPECT_TRUE(setting.deactivate());
  EXPECT_FALSE(setting.deactivate());
  suRack::destroyGlobal();
}

TEST(qocPartSoundMidi, InstrumentValuesCopyAndForget) {
  qocPartSoundMidi setting;
  setting.moduleRef.name = "MS-GS";
  setting.moduleRef.port = 1;
  setting.setInstrumentValues(mdefProgram(2, 16, 3, 4, "Room"));
  setting.setInstrumentNumber(7);
  EXPECT_TRUE(setting.instrumentEquals(mdefProgram(2, 16, 3, 4, "")));
  EXPECT_FALSE(setting.instrumentEquals(mdefProgram(1, 16, 3, 4, "")));
  EXPECT_STREQ(setting.instrument.name.text(), "新規");  // values only

  qocPartSound* copy = setting.clone();
  qocPartSoundMidi* midi = dynamic_cast<qocPartSoundMidi*>(copy);
  ASSERT_NE(midi, nullptr);
  EXPECT_TRUE(midi->instrumentEquals(setting.instrument));
  EXPECT_EQ(midi->instrumentNumber, 7);
  delete copy;

  setting.ready = 1;
  setting.moduleRemoved("Other");
  EXPECT_EQ(setting.instrumentNumber, 7);
  setting.moduleRemoved("MS-GS");
  EXPECT_EQ(setting.ready, 0);
  EXPECT_STREQ(setting.moduleRef.name.text(), "");
  EXPECT_EQ(setting.moduleRef.port, 0);
  EXPECT_EQ(setting.instrumentNumber, 0);
}

TEST(qocPartSoundSu, SelectionAndValueTravelWithCopies) {
  qocPartSoundSu setting;
  setting.setBuiltinSelection(12);
  setting.setInstrumentValue(-3);
  EXPECT_TRUE(setting.activate());
  qocPartSound* copy = setting.clone();
  qocPartSoundSu* su = dynamic_cast<qocPartSoundSu*>(copy);
  ASSERT_NE(su, nullptr);
  EXPECT_EQ(su->builtinSelection, 12);
  EXPECT_EQ(su->instrumentValue, -3);
  EXPECT_EQ(su->ready, 0);
  delete copy;
  EXPECT_TRUE(setting.deactivate());
  EXPECT_FALSE(setting.deactivate());
}
