/*
 * Passes what the sound data model asks on to the workstation behind m_ws, which must outlive this
 * object, as the reference is all it holds. Most calls are a single hand-over whose answer goes
 * back unchanged. Two do work here: renderNode plays a node through a player of its own, and
 * refreshInstInfo swaps one catalogue entry and saves the index.
 */
#include "suWsDataServices.h"

#include "suInstInfo.h"
#include "suKeyNode.h"
#include "suNoteRecord.h"
#include "suTemperament.h"
#include "suToneGroup.h"
#include "suTonePlayer.h"
#include "suWs.h"

suWsDataServices::suWsDataServices(suWs& ws) : m_ws(ws) {}

suWsDataServices::~suWsDataServices() {}

suWaveList* suWsDataServices::waveList() { return m_ws.waveList(); }

bool suWsDataServices::progressStep(suBakeProgress* progress) {
  return m_ws.progressStep(progress);
}

bool suWsDataServices::renderNode(suKeyNode* node, double rate, int32_t a, int32_t b, double* block,
                                  int32_t frames) {
  // Nothing to render counts as success and leaves the block untouched; false comes only from a
  // failed setup.
  if (!node || !block || frames < 1) return true;
  // Key 69 sounds at the table's reference: the node's own pitch.
  suTemperament table;
  table.setReference(node->getPitch());
  table.recompute();
  const suNoteRecord note(69, 1.0);
  // Declared after table and note, so it is destroyed before them and cannot outlive what setup
  // was handed.
  suTonePlayer player;
  if (!player.setup(node, rate, 1.0, &table, note)) return false;
  player.forward(a, b);
  player.start();
  player.renderMono(block, frames);
  player.stop();
  return true;
}

const suFxDesc* suWsDataServices::fxCatalogEntry(const qoStr& source, int typeCode) {
  return m_ws.fxCatalog.findBySource(source, typeCode);
}

bool suWsDataServices::adoptEffect(suFx* unit) { return m_ws.attachObject(unit); }

bool suWsDataServices::destroyAfterRender(suToneGroup* group) {
  if (!group) return true;
  // The answer tells whether the command was posted, not that the group is already gone.
  return m_ws.postDestroy(group);
}

suFxSet* suWsDataServices::fxSet(int which) {
  switch (which) {
    case 1: return &m_ws.auxEffects;
    case 2: return &m_ws.sendChain;
    case 3: return &m_ws.masterChain;
    default: return nullptr;
  }
}

const suTemperament* suWsDataServices::temperament() { return m_ws.temperamentFor(0); }

suInstFile* suWsDataServices::createInstrument(int kind) { return m_ws.createInstrumentDocument(kind); }

suInstContent* suWsDataServices::newContent(const qoStr& name) { return m_ws.createInstrument(name); }

qoStr suWsDataServices::workInstFolder() { return m_ws.workPresetFolder(); }

bool suWsDataServices::confirmSaveName(qoWin* caller, const qoStr& path) {
  return m_ws.checkInstrumentFileName(caller, path);
}

// ---- The workstation's instrument catalogue

bool suWsDataServices::infoDataFlag(const qoStr& path, int& flag) {
  const suInstInfo* entry = m_ws.instInfo.findByPath(path);
  if (!entry) return false;
  flag = entry->dataFlag;
  return true;
}

bool suWsDataServices::refreshInstInfo(const qoStr& path) {
  suInstInfoList& list = m_ws.instInfo;
  // The old entry goes before the file is read, so path is not listed twice. If no entry can be
  // read, path simply stays out of the saved index.
  if (suInstInfo* old = list.findByPath(path)) list.remove(old);
  suInstInfo* entry = list.readInfo(path);
  if (entry && !list.append(entry)) delete entry;
  list.sort();
  return list.saveIndex();
}

bool suWsDataServices::saveInstInfoList() { return m_ws.instInfo.saveIndex(); }

bool suWsDataServices::retireMark(waveSample* mark) { return m_ws.retireMark(mark); }
