#include "suWsDataServices.h"

#include <gtest/gtest.h>

#include <memory>

#include "suWaveGen.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWs.h"
#include "suWsServices.h"

namespace {

// Puts back whatever services were installed before the test.
class wsDataSvcRestore {
public:
  explicit wsDataSvcRestore(suWsServices* start) : m_before(suWsServices::install(start)) {}
  ~wsDataSvcRestore() { suWsServices::install(m_before); }

private:
  suWsServices* m_before;
};

class wsDataSvcOwn : public suWsServices {
public:
  suWaveList waves;
  suWaveList* waveList() override { return &waves; }
};

}  // namespace

// The data model reaches the workstation's own wave list and progress step
// through the services the workstation installs, and loses them with it.
TEST(suWsDataServices, workstationServesTheDataModelWhileItLives) {
  wsDataSvcRestore restore(nullptr);
  {
    suWs ws;
    ASSERT_NE(nullptr, suWsServices::installed());
    EXPECT_EQ(&ws.waves, suWsServices::currentWaveList());
    suWaveItem* first = ws.waves.append(new suWaveItem());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, suWsServices::currentWaveList()->at(0));

    suBakeProgress* receiver = reinterpret_cast<suBakeProgress*>(0x40);
    EXPECT_TRUE(suWsServices::stepProgress(receiver));
    EXPECT_TRUE(suWsServices::stepProgress(nullptr));  // no receiver: no step
    EXPECT_TRUE(suWsServices::stepProgress(receiver));
    EXPECT_EQ(2, ws.progressSteps);
  }
  EXPECT_EQ(nullptr, suWsServices::installed());
  EXPECT_EQ(nullptr, suWsServices::currentWaveList());
}

TEST(suWsDataServices, servicesInstalledBeforeTheWorkstationStay) {
  wsDataSvcOwn own;
  wsDataSvcRestore restore(&own);
  {
    suWs ws;
    EXPECT_EQ(&own, suWsServices::installed());
    EXPECT_EQ(&own.waves, suWsServices::currentWaveList());
  }
  EXPECT_EQ(&own, suWsServices::installed());
}

// Generators the workstation makes: the codec's kinds, pitched by the
// first table for a note; a noise generator without a wave of its own
// reads the workstation's first wave through the installed services.
TEST(suWsDataServices, workstationCreatesGeneratorsOfTheCodecKinds) {
  wsDataSvcRestore restore(nullptr);
  suWs ws;
  const char* names[] = {"suSpectrumGen", "suNoiseGen", "suBasicWaveGen", "suPcmGen",
                         "suDiscGen"};
  for (int kind = 1; kind <= 5; ++kind) {
    std::unique_ptr<suWaveGen> gen(ws.createWaveGen(kind));
    ASSERT_NE(nullptr, gen) << names[kind - 1];
    EXPECT_EQ(kind, gen->kind) << names[kind - 1];
    EXPECT_DOUBLE_EQ(440.0, gen->baseFrequency);
  }
  for (int kind : {0, 6, -1}) EXPECT_EQ(nullptr, ws.createWaveGen(kind)) << kind;

  ws.temperaments[0].setDefaults();
  std::unique_ptr<suWaveGen> a4(ws.createWaveGenForNote(3, 69));
  ASSERT_NE(nullptr, a4);
  EXPECT_DOUBLE_EQ(440.0, a4->baseFrequency);
  std::unique_ptr<suWaveGen> c4(ws.createWaveGenForNote(1, 60));
  ASSERT_NE(nullptr, c4);
  EXPECT_NEAR(261.6256, c4->baseFrequency, 1e-4);
  EXPECT_DOUBLE_EQ(ws.temperaments[0].noteFrequency(60), c4->baseFrequency);
  EXPECT_EQ(nullptr, ws.createWaveGenForNote(7, 60));
  EXPECT_EQ(nullptr, ws.createWaveGenForNote(1, 128));
  EXPECT_EQ(nullptr, ws.createWaveGenForNote(1, -1));

  std::unique_ptr<suWaveGen> noise(ws.createWaveGen(2));
  ASSERT_NE(nullptr, noise);
  EXPECT_EQ(nullptr, noise->effectiveWave());
  suWaveItem* first = ws.waves.append(new suWaveItem());
  ws.waves.append(new suWaveItem());
  EXPECT_EQ(first, noise->effectiveWave());
  suWaveItem own;
  ASSERT_TRUE(noise->setReferenceWave(&own));
  EXPECT_EQ(&own, noise->effectiveWave());
}
