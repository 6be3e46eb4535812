#include "suWsDataServices.h"

#include "suWs.h"

suWsDataServices::suWsDataServices(suWs& ws) : m_ws(ws) {}

suWsDataServices::~suWsDataServices() {}

suWaveList* suWsDataServices::waveList() { return m_ws.waveList(); }

bool suWsDataServices::progressStep(suBakeProgress* progress) {
  return m_ws.progressStep(progress);
}

const suFxDesc* suWsDataServices::fxCatalogEntry(const qoStr& source, int typeCode) {
  return m_ws.fxCatalog.findBySource(source, typeCode);
}

bool suWsDataServices::adoptEffect(suFx* unit) { return m_ws.attachObject(unit); }

suFxSet* suWsDataServices::fxSet(int which) {
  switch (which) {
    case 1: return &m_ws.auxEffects;
    case 2: return &m_ws.sendChain;
    case 3: return &m_ws.masterChain;
    default: return nullptr;
  }
}
