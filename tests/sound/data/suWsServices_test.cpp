/*
 * Checks the process-wide slot that holds one suWsServices object, through which static calls
 * reach the workstation's wave list and progress steps. A test double records what gets through to
 * it, and a guard object at the top of each test empties the slot and later refills it, so the
 * tests don't depend on each other's order.
 */
#include <gtest/gtest.h>

#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWsServices.h"

namespace {

// A workstation of the test's own: its wave list and the steps it saw.
class wsSvcTestServices : public suWsServices {
public:
  suWaveList waves;
  int steps = 0;
  suBakeProgress* lastProgress = nullptr;
  suWaveList* waveList() override { return &waves; }
  bool progressStep(suBakeProgress* progress) override {
    ++steps;
    lastProgress = progress;
    return true;
  }
};

// Leaves whatever services were installed before the test in place after it.
class wsSvcRestore {
public:
  // install hands back the services it replaces, so this one call both saves them and leaves the
  // slot empty for the test.
  wsSvcRestore() : m_before(suWsServices::install(nullptr)) {}
  ~wsSvcRestore() { suWsServices::install(m_before); }

private:
  suWsServices* m_before;
};

}  // namespace

TEST(suWsServices, withoutServicesTheModelSeesNoWorkstation) {
  wsSvcRestore restore;
  EXPECT_EQ(nullptr, suWsServices::installed());
  EXPECT_EQ(nullptr, suWsServices::currentWaveList());
  // The address is made up and only has to be non-null, so nothing on this path may dereference
  // it.
  EXPECT_TRUE(suWsServices::stepProgress(reinterpret_cast<suBakeProgress*>(0x10)));
}

TEST(suWsServices, installedServicesAnswerTheirWaveListAndSteps) {
  wsSvcRestore restore;
  wsSvcTestServices mine;
  EXPECT_EQ(nullptr, suWsServices::install(&mine));
  ASSERT_NE(nullptr, mine.waves.append(new suWaveItem()));
  EXPECT_EQ(&mine.waves, suWsServices::currentWaveList());
  EXPECT_EQ(1, suWsServices::currentWaveList()->count());

  // Only a render with a receiver steps.
  suBakeProgress* receiver = reinterpret_cast<suBakeProgress*>(0x20);
  // A null receiver still answers true but never reaches progressStep, so steps stays 0 until the
  // two calls below bring it to 2.
  EXPECT_TRUE(suWsServices::stepProgress(nullptr));
  EXPECT_EQ(0, mine.steps);
  EXPECT_TRUE(suWsServices::stepProgress(receiver));
  EXPECT_TRUE(suWsServices::stepProgress(receiver));
  EXPECT_EQ(2, mine.steps);
  EXPECT_EQ(receiver, mine.lastProgress);
}

TEST(suWsServices, uninstallRemovesOnlyTheInstalledServices) {
  wsSvcRestore restore;
  wsSvcTestServices first;
  wsSvcTestServices second;
  suWsServices::install(&first);
  EXPECT_EQ(&first, suWsServices::install(&second));
  // Whoever goes away leaves the other's services alone.
  EXPECT_FALSE(suWsServices::uninstall(&first));
  EXPECT_EQ(&second, suWsServices::installed());
  EXPECT_FALSE(suWsServices::uninstall(nullptr));
  EXPECT_TRUE(suWsServices::uninstall(&second));
  EXPECT_EQ(nullptr, suWsServices::installed());
}

// The base class can be used as it is, so a subclass may override just one of the two answers.
TEST(suWsServices, defaultsAnswerAsWithoutWorkstation) {
  wsSvcRestore restore;
  suWsServices plain;
  suWsServices::install(&plain);
  EXPECT_EQ(nullptr, suWsServices::currentWaveList());
  EXPECT_TRUE(suWsServices::stepProgress(reinterpret_cast<suBakeProgress*>(0x30)));
}
