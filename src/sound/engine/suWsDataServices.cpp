#include "suWsDataServices.h"

#include "suWs.h"

suWsDataServices::suWsDataServices(suWs& ws) : m_ws(ws) {}

suWsDataServices::~suWsDataServices() {}

suWaveList* suWsDataServices::waveList() { return m_ws.waveList(); }

bool suWsDataServices::progressStep(suBakeProgress* progress) {
  return m_ws.progressStep(progress);
}
