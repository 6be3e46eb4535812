#pragma once
// The workstation as the sound data model sees it (suWsServices): each
// operation hands on to the workstation it was made for. The workstation
// owns one and installs it while it lives.

#include "suWsServices.h"

class suWs;

class suWsDataServices : public suWsServices {
public:
  explicit suWsDataServices(suWs& ws);
  ~suWsDataServices() override;

  suWaveList* waveList() override;
  bool progressStep(suBakeProgress* progress) override;
  const suFxDesc* fxCatalogEntry(const qoStr& source, int typeCode) override;
  // Attached to the workstation, as the units it places itself.
  bool adoptEffect(suFx* unit) override;
  // 1 the aux set, 2 the send chain, 3 the master chain.
  suFxSet* fxSet(int which) override;

private:
  suWs& m_ws;
};
