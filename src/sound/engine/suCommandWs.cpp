#include "suCommandWs.h"

#include <cstring>

#include "suParticipantList.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsObject.h"

suCommandLoadState::suCommandLoadState(const void* block, int size) : suCommand(kindLoadState) {
  if (block && size > 0) {
    m_block.resize((size_t)size);
    std::memcpy(m_block.data(), block, (size_t)size);
  }
}

suCommandCloseInstrument::suCommandCloseInstrument(suInstFile* instrument)
    : suCommand(kindCloseInstrument, instrument), m_instrument(instrument) {}

suCommandRetune::suCommandRetune(HWND window, int id, const void* key, suWsObject* keyObject)
    : suCommand(kindRetune, keyObject), m_window(window), m_id(id), m_key(key), m_keyObject(keyObject) {}

bool suCommandRetune::run(suWs* ws) {
  if (!m_key || !m_keyObject || !ws) return false;
  // The drain runs between blocks, where the render's players may be
  // reset directly.
  for (int i = 0; i < ws->participants.size(); ++i) {
    suVqsInst* participant = ws->participants.at(i);
    if (participant && participant->ownerKey == m_key) participant->reset();
  }
  m_keyObject->setTemperament(ws->temperamentFor(0));
  notifyWindow(m_window, m_id ? m_id : defaultId);
  return true;
}
