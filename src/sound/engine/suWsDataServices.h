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
  // A tone player of its own for this one pass: the node at key 69 of a
  // table whose reference is the node's pitch, full velocity and levels,
  // gain 1.0; a and b go to the player's forward.
  bool renderNode(suKeyNode* node, double rate, int32_t a, int32_t b, double* block, int32_t frames) override;
  const suFxDesc* fxCatalogEntry(const qoStr& source, int typeCode) override;
  // Attached to the workstation, as the units it places itself.
  bool adoptEffect(suFx* unit) override;
  // Through the command queue: destroyed on this thread after the next
  // block's drain, once no note start can read its curve.
  bool destroyAfterRender(suToneGroup* group) override;
  // 1 the aux set, 2 the send chain, 3 the master chain.
  suFxSet* fxSet(int which) override;
  // The workstation's first temperament table, the one its key nodes are
  // pitched by.
  const suTemperament* temperament() override;
  // Documents, contents, the work folder and the file-name advice are the
  // workstation's.
  suInstFile* createInstrument(int kind) override;
  suInstContent* newContent(const qoStr& name) override;
  qoStr workInstFolder() override;
  bool confirmSaveName(qoWin* caller, const qoStr& path) override;

  // ---- The workstation's instrument catalogue
  // The catalogue entry's data flag; false, flag untouched, when the
  // catalogue has no entry of path.
  bool infoDataFlag(const qoStr& path, int& flag) override;
  // The entry of path replaced by one read from the file now there, the
  // catalogue sorted and its index saved: the save's answer.
  bool refreshInstInfo(const qoStr& path) override;
  bool saveInstInfoList() override;

  // Through the workstation's command queue (suWs::retireMark).
  bool retireMark(waveSample* mark) override;

private:
  suWs& m_ws;
};
