/*
 * Checks the vibrato setting on its own: which generator class each type produces, and that reset,
 * copyFrom and clone cover every field. Fields are assigned directly, so the setters and their
 * limits play no part here. The generator keeps a pointer to the setting it was made from, so the
 * setting has to outlive it.
 */
#include "suToneVibrato.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "suVibratoRandom.h"
#include "suVibratoShape.h"
#include "suVibratoSine.h"

// Only types 1 and 2 have a shape; 3, 0 and -1 give a null pointer, which callers must check for.
TEST(suToneVibrato, FactoryMakesTheShapeOfTheType) {
  struct Case {
    int type;
    const std::type_info* made;
  } cases[] = {{1, &typeid(suVibratoSine)}, {2, &typeid(suVibratoRandom)},
               {3, nullptr},                {0, nullptr},
               {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    suToneVibrato v;
    v.type = c.type;
    std::unique_ptr<suVibratoShape> g = v.makeGenerator(48000.0, 1.0, 440.0, 1.0, 1.0);
    if (!c.made) {
      EXPECT_EQ(g, nullptr);
      continue;
    }
    ASSERT_TRUE(g);
    EXPECT_EQ(typeid(*g), *c.made);
    EXPECT_EQ(g->setting, &v);
    EXPECT_EQ(g->sampleRate, 48000.0);
    EXPECT_GT(g->phaseStep, 0.0);
  }
}

TEST(suToneVibrato, ResetRestoresEveryField) {
  suToneVibrato v;
  v.name = qoStr("vib");
  v.type = 2;
  v.rate = 9.0;
  v.depth = 3;
  v.range = 12.0;
  v.phase = 200.0;
  v.randomPhase = 0;
  EXPECT_TRUE(v.reset());
  EXPECT_EQ(v.name.length(), 0);
  EXPECT_EQ(v.type, 1);
  EXPECT_EQ(v.rate, 6.0);
  EXPECT_EQ(v.depth, 100);
  EXPECT_EQ(v.range, 1.0);
  EXPECT_EQ(v.phase, 0.0);
  EXPECT_EQ(v.randomPhase, 1);
}

TEST(suToneVibrato, CopiesCarryEveryField) {
  suToneVibrato a;
  a.name = qoStr("slow");
  a.type = 2;
  a.rate = 2.5;
  a.depth = 40;
  a.range = 8.0;
  a.phase = 30.0;
  a.randomPhase = 0;
  suToneVibrato b;
  ASSERT_TRUE(b.copyFrom(a));
  std::unique_ptr<suToneVibrato> c(a.clone());
  ASSERT_TRUE(c);
  // Resetting the source before the copies are read shows that they hold their own values; the
  // defaults differ from each value set above.
  a.reset();
  const suToneVibrato* copies[] = {&b, c.get()};
  for (const suToneVibrato* copy : copies) {
    EXPECT_TRUE(copy->name == "slow");
    EXPECT_EQ(copy->type, 2);
    EXPECT_EQ(copy->rate, 2.5);
    EXPECT_EQ(copy->depth, 40);
    EXPECT_EQ(copy->range, 8.0);
    EXPECT_EQ(copy->phase, 30.0);
    EXPECT_EQ(copy->randomPhase, 0);
  }
}
