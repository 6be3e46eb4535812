#include <gtest/gtest.h>

#include <memory>

#include "qocItemTempo.h"

namespace {

TEST(qocItemTempo, ParametersAndTheirDefaults) {
  qocItemTempo tempo;
  EXPECT_EQ(tempo.typeCode, 8);
  EXPECT_EQ(tempo.param(1), 120);
  struct {
    int number, value, read;
  } cases[] = {{1, 96, 96}, {3, 8, 8}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {2, 7, 0}, {9, 7, 0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(tempo.setParam(c.number, c.value));
    EXPECT_EQ(tempo.param(c.number), c.read) << c.number;
  }
  // Playback divides by the tempo: none below 1 is kept.
  tempo.setParam(1, 0);
  EXPECT_EQ(tempo.tempo, 120);
  tempo.setParam(1, -5);
  EXPECT_EQ(tempo.tempo, 120);
}

TEST(qocItemTempo, CloneCopiesEveryField) {
  qocItemTempo tempo;
  tempo.name = "Allegro";
  tempo.setParam(1, 140);
  tempo.setParam(3, 4);
  tempo.setParam(4, 1);
  tempo.setParam(5, 1);
  tempo.setParam(6, 1);
  tempo.startPos = 9;
  std::unique_ptr<qocItem> copy(tempo.clone());
  qocItemTempo* same = dynamic_cast<qocItemTempo*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_TRUE(same->name == "Allegro");
  EXPECT_EQ(same->tempo, 140);
  EXPECT_EQ(same->base, 4);
  EXPECT_EQ(same->dot, 1);
  EXPECT_EQ(same->dispTempo, 1);
  EXPECT_EQ(same->dispMm, 1);
  EXPECT_EQ(same->startPos, 9);
  EXPECT_TRUE(same->onConductorPart());
  EXPECT_TRUE(same->isTempoMark());
}

}  // namespace
