#include "mdefDef.h"

#include <gtest/gtest.h>

#include "mdefDefaultProgram.h"
#include "mdefKey.h"
#include "mdefParam.h"
#include "mdefProgram.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamSet.h"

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

// The entries the module state reads: lookups answer the first match or
// none, and reset deletes them with everything else.
TEST(mdefDef, StateEntryLookups) {
  mdefDef definition;
  definition.addProgram(1, 5, 1, 2, "Piano 2");
  definition.addProgram(1, 5, 1, 2, "Piano 2 again");
  definition.defaultPrograms.insert(0, new mdefDefaultProgram(7, 2, 16, 0, 0));
  definition.defaultPrograms.insert(1, new mdefDefaultProgram(8, 1, 5, 1, 2));
  definition.defaultPrograms.insert(2, new mdefDefaultProgram(9, 1, 9, 0, 0));
  EXPECT_EQ(definition.findProgram(1, 5, 1, 2), definition.instrument(0));
  EXPECT_EQ(definition.findProgram(2, 5, 1, 2), nullptr);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(1)->id, 8);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(2)->id, 7);
  EXPECT_EQ(definition.firstDefaultProgramOfMode(3), nullptr);
  EXPECT_EQ(definition.findDefaultProgram(9)->program, 9);
  EXPECT_EQ(definition.findDefaultProgram(1), nullptr);

  mdefSegment* segment = new mdefSegment(qoStr("Part"), qoStr("v.part"));
  definition.chSegments.insertAt(0, segment);
  mdefParam* first = segment->addParam(qoStr("vol"), qoStr("音量"), qoStr("n"), qoStr("100"));
  segment->addParam(qoStr("vol"), qoStr(""), qoStr("n"), qoStr(""));
  EXPECT_EQ(segment->findParam(qoStr("vol")), first);
  EXPECT_EQ(segment->findParam(qoStr("Vol")), nullptr);
  EXPECT_EQ(segment->addOutForm(nullptr), nullptr);

  mdefSegMap map(qoStr("m"));
  map.addPair(qoStr("EFX"), qoStr("fx1"));
  map.addPair(qoStr("EFX"), qoStr("fx2"));
  EXPECT_EQ(map.findPair(qoStr("EFX"))->value, qoStr("fx1"));
  EXPECT_EQ(map.findPair(qoStr("efx")), nullptr);

  mdefVarMsbLsbParamSet pairs(qoStr("p"));
  pairs.addType(1, qoStr("A"), 2, 44);
  pairs.addType(2, qoStr("B"), 2, 44);
  EXPECT_EQ(pairs.findByMsbLsb(2, 44)->name, qoStr("A"));
  EXPECT_EQ(pairs.findByMsbLsb(44, 2), nullptr);
  mdefVarNoParamSet numbers(qoStr("n"));
  numbers.addType(3, qoStr("C"))->addItem(qoStr("fx"), qoStr("01"), qoStr(""), qoStr("5"));
  EXPECT_EQ(numbers.findByNumber(3)->items.count(), 1);
  EXPECT_EQ(numbers.findByNumber(4), nullptr);

  definition.programs.get(0)->addKey(36, "BD", "Kick");
  definition.programs.get(0)->addKey(36, "BD2", "Kick 2");
  EXPECT_EQ(definition.programs.get(0)->findKey(36)->name, qoStr("Kick"));
  EXPECT_EQ(definition.programs.get(0)->findKey(35), nullptr);

  EXPECT_TRUE(definition.reset());
  EXPECT_EQ(definition.chSegments.count(), 0);
  EXPECT_EQ(definition.defaultPrograms.count(), 0);
  EXPECT_EQ(definition.instrumentCount(), 0);
}
