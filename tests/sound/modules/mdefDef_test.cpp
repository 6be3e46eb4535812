#include "mdefDef.h"

#include <gtest/gtest.h>

#include "mdefProgram.h"

TEST(mdefDef, InstrumentValuesAndNamesByNumber) {
  mdefDef definition;
  definition.addProgram(1, 0, 0, 0, "Piano 1");
  definition.addProgram(2, 0, 0, 0, "Standard");
  definition.addProgram(1, 48, 8, 1, "Strings");
  ASSERT_EQ(definition.instrumentCount(), 3);

  mdefProgram values;
  ASSERT_TRUE(definition.instrumentValues(2, values));
  EXPECT_EQ(values.mode, 1);
  EXPECT_EQ(values.program, 48);
  EXPECT_EQ(values.bankMsb, 8);
  EXPECT_EQ(values.bankLsb, 1);
  EXPECT_TRUE(values.equals(*definition.instrument(2)));

  // A number outside the list leaves the values as they were.
  for (int number : {-1, 3}) {
    EXPECT_FALSE(definition.instrumentValues(number, values)) << number;
    EXPECT_EQ(values.program, 48);
    EXPECT_EQ(definition.instrument(number), nullptr);
  }

  const struct {
    int kind, number;
    const char* name;
  } names[] = {{1, 0, "Piano 1"}, {2, 1, "Standard"}, {2, 0, ""}, {1, 1, ""}, {1, 7, ""}};
  for (const auto& c : names) {
    EXPECT_STREQ(definition.instrumentName(c.kind, c.number).text(), c.name) << c.kind << "," << c.number;
  }
}

TEST(mdefDef, PortsDrumFlagAndReset) {
  mdefDef definition;
  EXPECT_EQ(definition.portCount(), 1);
  EXPECT_FALSE(definition.drumOnEveryPort());
  definition.info.portCount = -3;
  EXPECT_EQ(definition.portCount(), 0);
  definition.info.portCount = 2;
  definition.info.drumOnEveryPort = 1;
  definition.addProgram(1, 0, 0, 0, "Piano 1");
  EXPECT_EQ(definition.portCount(), 2);
  EXPECT_TRUE(definition.drumOnEveryPort());

  EXPECT_TRUE(definition.reset());
  EXPECT_EQ(definition.instrumentCount(), 0);
  EXPECT_EQ(definition.portCount(), 1);
  EXPECT_STREQ(definition.info.name.text(), "新規 MIDI 音源");
  EXPECT_STREQ(definition.info.shortName.text(), "NewMIDI");
}

TEST(mdefProgram, EqualityIgnoresTheName) {
  mdefProgram a(2, 16, 0, 0, "Room");
  mdefProgram b(2, 16, 0, 0, "Other");
  EXPECT_TRUE(a.equals(b));
  const struct {
    int mode, program, msb, lsb;
  } others[] = {{1, 16, 0, 0}, {2, 17, 0, 0}, {2, 16, 1, 0}, {2, 16, 0, 1}};
  for (const auto& c : others) {
    mdefProgram other(c.mode, c.program, c.msb, c.lsb, "Room");
    EXPECT_FALSE(a.equals(other)) << c.mode << c.program << c.msb << c.lsb;
  }
  mdefProgram copy;
  copy.assign(b);
  EXPECT_TRUE(copy.equals(a));
  EXPECT_STREQ(copy.name.text(), "Other");
}
