#include "suWsDataServices.h"

#include <gtest/gtest.h>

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
